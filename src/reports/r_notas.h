#pragma once

#include "reports/ReportDialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class TDataEdit;

// "Emissão de Notas Fiscais Integradas": the stock-entry invoices of the
// current company and the chosen warehouse that entered in a period and
// wait to become payable documents, supplier by supplier with a total each,
// the grand total and a summary per account on a page of its own; only
// the text report ".015" (128 columns). Created per use; the menu shows it
// modally.
class Tvkd_notas : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kTitle;
    static const QString kExtension;  // "015"
    static constexpr int kWidth = 128;
    static const QString kListingHeads;
    static const QString kSummaryHeads;

    explicit Tvkd_notas(QWidget* parent = nullptr);

    QComboBox* todos_os_almox;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QCheckBox* resumo;

    void FormActivate() override;
    void dat1Exit();
    // The warehouse of this listing: the one chosen, almox_atual when the
    // list is empty.
    QString warehouse() const;

protected:
    void textOutput(vkd::reports::Destination destination) override;
    void done(int result) override;

private:
    QStringList Cabecalho(int page) const;

    bool summaryPages_ = false;
};
