#pragma once

#include "reports/ReportDialog.h"
#include "reports/uqr_bordero.h"

#include <QStringList>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class TDataEdit;
class TIntEdit;
class TTextEdit;

namespace vkd::db {
class Query;
}

// "Emissão do Borderô de Pagamentos": the payment order a company hands to
// its bank, by due-date period and bank, or by the number of a bordereau
// (CLASS_BORDERO "S"); the graphic form Tqr_bordero (preview not modal,
// `copias` copies) or the text report ".008" (89 columns). Every run that
// opened its selection stores a typed number as the company's last one.
// Created per use; the menu shows it modally.
class Tvkd_bordero : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "008"
    static constexpr int kWidth = 89;
    static constexpr int kFirstLine = 19;
    static const QString kColumnHeads;

    explicit Tvkd_bordero(QWidget* parent = nullptr);

    TDataEdit* emissao;
    TIntEdit* copias;
    TTextEdit* bordero;
    QGroupBox* periodo;
    TDataEdit* dat1;
    TDataEdit* dat2;
    TTextEdit* banco;
    QLineEdit* de;
    QLineEdit* en;
    QLineEdit* na;
    QLineEdit* cc;
    QRadioButton* ordem1;
    QRadioButton* ordem2;

    Tqr_bordero qr_bordero;

    void FormActivate() override;
    void todas_as_empresasClick() override;
    void dat1Exit(QWidget* sender);
    void bancoExit();
    void borderoExit();
    void copiasExit();

    // The mode read at activation or at the last company switch.
    bool numberMode() const { return parameters_.numberMode; }
    // The selection the dialog's fields describe.
    vkd::reports::BorderoSelection selection() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;
    void done(int result) override;

private:
    void readParameters();
    void applyMode();
    void enableButtons();
    bool holdsDate(const TDataEdit* edit) const;
    void Proximo_Dia_Util(TDataEdit* edit, bool askFirst);
    void refuseAtTheEnd(TDataEdit* edit);
    void Grava_Bordero();
    QStringList Cabecalho(int page) const;

    vkd::reports::BorderoParameters parameters_;
    QString city_;  // of the run being written
};
