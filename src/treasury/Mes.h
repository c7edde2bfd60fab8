#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TTextEdit;

// "Abertura/Fechamento de Mês": shows the state of a month of the registry
// company and opens or closes it, carrying each bank's balance into the
// month rows (treasury/MonthCarry.h). Whole run, shown modelessly; its month
// look-up is "T_mes2", caller letter "A".
class TT_mes : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_mes(QWidget* parent = nullptr);

    TTextEdit* ano;        // "Exercício:"
    TTextEdit* mes;        // "Mês:"
    QToolButton* BitBtn1;  // "Consulta Competência"
    QGroupBox* status;     // " Status "
    QLabel* situacao;
    QPushButton* Abrir;   // "&Abertura"
    QPushButton* Fechar;  // "&Fechamento"
    QPushButton* Limpar;  // "&Limpar"
    QPushButton* Sair;    // "&Sair"

    void FormActivate() override;
    // Run on leaving `ano` or `mes`, and by the look-up.
    void anoExit();
    void BitBtn1Click();
    void AbrirClick();
    void FecharClick();
    void LimparClick();
    void SairClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Year and month as typed; false when they do not name a month.
    bool typedMonth(int& year, int& month) const;
};
