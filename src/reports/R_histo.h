#pragma once

#include "reports/ListingDialog.h"

// "Emissão do Cadastro de Tipo de Documento": the document types as a text
// listing (".003"); there is no graphic form.
class Tvkd_his : public vkd::reports::ListingDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "003"
    static constexpr int kWidth = 80;

    explicit Tvkd_his(QWidget* parent = nullptr);

    // Focus on "&Cancelar"; the buttons only when there is a type to list.
    void FormActivate() override;

protected:
    void textOutput(vkd::reports::Destination destination) override;

private:
    QStringList Cabecalho(int page) const;
};
