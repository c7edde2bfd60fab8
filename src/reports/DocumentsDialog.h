#pragma once

#include "reports/DocumentSelection.h"
#include "reports/ReportDialog.h"

#include <QHash>
#include <vector>

class QGridLayout;
class QGroupBox;
class TDataEdit;

// The dialogs of the document reports: the orders in " Ordem de Emissão "
// (each with the date column its range filters), the supplier, bank and
// account ranges, the date range labelled after the order, and the
// situation. Closing ticks the first order again and clears the dates and
// the supplier, bank and account ranges.
class DocumentsDialog : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    struct Order {
        QString caption;     // "Fornecedor"
        QString dateColumn;  // "D_VEN"
        QString fromLabel, toLabel;
    };

    static const QStringList kSituations;  // "Documentos em Aberto", "... Pagos", "... em Aberto e Pagos"

    std::vector<QRadioButton*> ordens;  // ordem1, ordem2, ...
    QGroupBox* filtro;                  // " Filtro "
    vkd::ui::MaskedEdit* fornec1;
    vkd::ui::MaskedEdit* fornec2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    TTextEdit* con1;
    TTextEdit* con2;
    QLabel* p1;
    QLabel* p2;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QComboBox* situacao;

    // The frame's activation, then the focus on the first order.
    void FormActivate() override;
    // The date labels of the checked order.
    void ordem1Click();
    // The position of the checked order in the dialog's table.
    int order() const;

protected:
    // `names` are the object names of the order buttons, in table order.
    DocumentsDialog(const QString& caption, Paths paths, const QStringList& names, std::vector<Order> orders,
                    vkd::reports::DocumentSituation situation, QWidget* parent);

    // The dialog's choices as the selection takes them (the checked order's
    // date column; no sort, no user, nothing left out).
    vkd::reports::DocumentFilter filter() const;

    // A row of the filter group: a caption and its field.
    void addFilterRow(const QString& caption, QWidget* field, QLabel* label = nullptr);
    // A look-up button beside a field already in the filter group.
    void addBeside(QWidget* field, QWidget* button);
    // The first order ticked, the dates and the supplier, bank and account
    // ranges cleared.
    void forgetRanges();
    // The first order ticked, the dates and the supplier range cleared.
    void forgetPeriodAndSupplier();

    void done(int result) override;

private:
    std::vector<Order> orders_;
    QGridLayout* grid_;
    QHash<QWidget*, QLayout*> cells_;
};
