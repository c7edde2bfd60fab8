#pragma once

#include "platform/core/Money.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TDataEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}

// "Conciliação Bancária": the movements of one bank and period of the
// current company, each set to a reconciliation state; a movement paid by
// cheque flags its cheque as well. No balance changes. Whole run, modeless
// from the menu; bank look-up letter "K".
class TT_conciliacao : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_conciliacao(QWidget* parent = nullptr);

    QWidget* Panel1;
    TTextEdit* banco;
    QToolButton* item1;  // "Consulta Banco"
    QLabel* des_ban;
    TDataEdit* dat1;
    TDataEdit* dat2;
    TDataEdit* d_con;
    QRadioButton* ch1;
    QRadioButton* ch2;
    QRadioButton* ch3;
    QRadioButton* ch4;
    QRadioButton* ch5;
    vkd::grid::StringGrid* DBGrid1;
    QPushButton* BitBtn3;  // "&Ok"
    // The state panel.
    QGroupBox* status;
    QLabel* cabec;
    QRadioButton* c1;
    QRadioButton* c2;
    QRadioButton* c3;
    QRadioButton* c4;
    QPushButton* cancelar;  // "&Retorna"

    enum Column { C_DATA, C_CHEQUE, C_DESCRICAO, C_CREDITO, C_DEBITO, C_SIT, C_CONCILIACAO };

    // C_CA, C_CO, C_CD of a cheque as listed.
    struct ChequeFlags {
        QString cancelled, reconciled, returned;
    };
    // One listed movement: its key, its cheque and what the list shows. A
    // state is written only on the movement (and cheque) as listed.
    struct Movement {
        QString company, bank, account, document, cheque, description, state;
        QDate date, reconciled;
        int instalment = 0;
        bool expense = false;  // the account's C_TIPO is "3": a debit
        vkd::Money amount;     // M_VAL
        QString value;         // M_VAL as Formata_Valor writes it
        std::optional<ChequeFlags> chequeFlags;  // its VKDCHEQU row, when there is one
    };
    const std::vector<Movement>& movements() const { return rows_; }
    bool listOpen() const { return open_; }

    void FormActivate() override;
    void bancoExit();
    void dat1Exit();
    void item1Click();
    void DBGrid1DblClick(int row);
    // The state button pressed (c1 .. c4 as "0" .. "3").
    void c1Click(QRadioButton* sender);
    void cancelarClick();
    void BitBtn3Click();

    // The caption of a state for the list's "SIT" column.
    static QString situationText(const QString& state);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString filterState() const;
    void showPanel(bool on);
    void selectState(const QString& state);
    // The movement's state, and its cheque's flags, in one transaction, only
    // while both are as listed (ledger::ChangedMeanwhile otherwise).
    void writeState(const Movement& m, const QString& state, const QDate& reconciled);
    void writeCheque(const Movement& m, const QString& state, const QString& cheque);
    [[noreturn]] void refuseChanged(const Movement& m) const;
    // The list read again, on `m`'s row when it is still listed; the panel closed.
    void listAgainAt(const Movement& m);

    std::vector<Movement> rows_;
    bool open_ = false;
    int panelRow_ = -1;  // the movement the state panel was opened on
};
