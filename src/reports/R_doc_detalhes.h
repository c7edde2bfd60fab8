#pragma once

#include "reports/DocumentsDialog.h"
#include "reports/u_doc_detalhes.h"

#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;

// "Emissão de Documentos - Detalhes": the instalments of the current company
// by supplier, typing date or due date with principal, discount, interest,
// fine and net total, a subtotal per group and the totals; the graphic form
// Tqr_doc_detalhes (preview not modal) or the text report ".006" (131
// columns). Lives for the whole run; the menu shows it modally.
class Tvkd_doc_detalhes : public DocumentsDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "006"
    static constexpr int kWidth = 131;
    static const QString kColumnHeads;

    struct Ordering {
        QString keyColumn;
        QString textTitle;
        QString subtitle;
        QStringList sort;
        // The graphic group footer's caption, from the group's last row.
        std::function<QString(const vkd::report::Row&)> footer;
    };
    static const std::vector<Ordering>& orderings();

    explicit Tvkd_doc_detalhes(QWidget* parent = nullptr);

    QCheckBox* apres;  // "Apresentar Descrição/CNPJ/Banco": a second line on the graphic report

    Tqr_doc_detalhes qr_doc_detalhes;

    // The company switch, then the first order, the dates and the supplier
    // range are forgotten.
    void todas_as_empresasClick() override;

    const Ordering& ordering() const { return orderings()[size_t(order())]; }
    vkd::reports::DocumentFilter selection(bool graphic) const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    QStringList Cabecalho(int page) const;
};
