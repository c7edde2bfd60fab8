#pragma once

#include "platform/core/Money.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TIntEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::report {
class Report;
}

// "Resumo de Movimentação Diário": the declared day totals of a month of
// the current company, the processing of a day's trip sheets into the
// lines of its fiscal summary, and the print panel with the day summary,
// the output register book and its terms. One use, modal, on top.
class TT_Vodrik : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_Vodrik(QWidget* parent = nullptr);

    QGroupBox* gb1;
    QComboBox* pmes;
    QComboBox* pano;
    QGroupBox* gb2;
    QComboBox* pdia;
    TCurrencyEdit* vlr;
    QPushButton* Alterar;
    QGroupBox* gb3;
    vkd::grid::StringGrid* Lanca;  // row n: day n + 1
    QFrame* gb4;
    QPushButton* Imprimir;
    QPushButton* Limpar;
    QPushButton* Sair;

    QFrame* impressao;
    QToolButton* Label3;  // "X"
    QTabWidget* paginas;
    TDataEdit* data1;
    TIntEdit* num;
    QLineEdit* ser;
    QPushButton* processar;
    QPushButton* malvre;
    TDataEdit* d1;
    TDataEdit* d2;
    TIntEdit* n_livro;
    TIntEdit* n_pag;
    QComboBox* termo;
    TDataEdit* emissao;
    TTextEdit* nlivro;
    TTextEdit* nfolhas;
    QPushButton* imp1;  // "&Visualizar"
    QPushButton* imp2;  // "&Imprimir"
    QProgressBar* status;

    void FormActivate() override;
    void pmesClick();
    void pdiaClick();
    void LancaDblClick(int col, int row);
    void AlterarClick();
    void LimparClick();
    void SairClick();
    void ImprimirClick();
    void Label3Click();
    void data1Exit();
    void d1Exit();
    void termoExit();
    // The processing of the day in data1; the closing message only when
    // the button started it.
    void processarClick(bool fromButton = true);
    void malvreClick();
    void imp1Click(QObject* sender);

    // Whether a run of days is going on.
    bool running() const { return running_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The chosen day of the day editor; invalid when a choice is missing.
    QDate chosenDay() const;
    void printSummary(bool preview);
    void printBook(bool preview);
    void printTerm(bool preview);
    void present(vkd::report::Report& report, bool preview);

    bool running_ = false;
    // The day's total as the editor showed it: nothing when it showed none.
    std::optional<vkd::Money> shown_;
};
