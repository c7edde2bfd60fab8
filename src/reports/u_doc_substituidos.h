#pragma once

#include "reports/DocumentsDialog.h"

#include <QStringList>
#include <vector>

// "Emissão de Documentos x Substituidos ": the instalments of the current
// company, each with the instalments of its supplier that it substitutes;
// always the graphic form Tqr_substituidos (preview not modal), whatever
// tipo_imp shows. Created for each use.
class Tvkd_doc_substituidos : public DocumentsDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const std::vector<QStringList>& sorts();  // per order

    explicit Tvkd_doc_substituidos(QWidget* parent = nullptr);

    // The company switch, then the first order, the dates and the supplier
    // range are forgotten.
    void todas_as_empresasClick() override;

    vkd::reports::DocumentFilter selection() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;
};
