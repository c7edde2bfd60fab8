#pragma once

#include "reports/ListingDialog.h"

// "Emissão do Cadastro de Bancos": the banks of the registry company as a
// text listing (".001"), or the banks of every company as a graphic one.
class Tvkd_ban : public vkd::reports::ListingDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "001"
    static constexpr int kWidth = 80;

    explicit Tvkd_ban(QWidget* parent = nullptr);

    // Focus on "&Cancelar"; the buttons only when there is a bank to list.
    void FormActivate() override;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    QStringList Cabecalho(int page) const;
};
