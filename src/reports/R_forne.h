#pragma once

#include "reports/ListingDialog.h"

class QComboBox;
class QRadioButton;

namespace vkd::db {
class Query;
}

// "Emissão do Cadastro de Fornecedores": the suppliers, simple or complete,
// of one situation or all, as a text listing (".005", 124 columns) or as the
// graphic forms Tqr_fornec1 (simple) and Tqr_fornec2 (complete).
class Tvkd_forn : public vkd::reports::ListingDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "005"
    static constexpr int kWidth = 124;
    static const QString kColumnHeads;
    static const QString kAddressHeads;

    explicit Tvkd_forn(QWidget* parent = nullptr);

    QRadioButton* tipo1;  // "Relatório Simples"
    QRadioButton* tipo2;  // "Relatório Completo"
    QComboBox* si;        // "<todos>", "Cancelado", "Liberado", "Suspenso"

    // Focus on "&Cancelar"; the buttons only when there is a supplier.
    void FormActivate() override;

    bool complete() const;
    // The F_SI letter chosen in `si`; empty for "<todos>".
    QString situation() const;
    // The suppliers of the chosen situation, by code, with every column the
    // listings print.
    void openSuppliers(vkd::db::Query& query) const;

    // The CNPJ or CPF column of the text listing, 19 characters: a CNPJ as
    // "99.999.999/9999-99", a CPF as "999.999.999-99", anything else as
    // stored, each blank-filled to 18 and followed by a blank; 19 blanks
    // when there is none.
    static QString documentColumn(const QString& F_CG);

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    QStringList Cabecalho(int page) const;
};
