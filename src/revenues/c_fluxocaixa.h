#pragma once

#include "platform/core/Money.h"
#include "platform/ui/Form.h"
#include "revenues/CashFlowBooks.h"
#include "revenues/CashFlowWeeks.h"

#include <QColor>
#include <QDate>
#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class CashFlowSheet;

namespace vkd::grid {
class StringGrid;
struct DrawCell;
}  // namespace vkd::grid

// "Fluxo de Caixa": a month week by week, and one week day by day, in one
// read-only grid. View columns draw the label and the value of their hidden
// data pair; every amount is stored as the text shown, so the printout reads
// the grid back. Created by its menu item, shown modally, freed on closing;
// reads only.
class TT_fluxocaixa : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_fluxocaixa(QWidget* parent = nullptr);
    ~TT_fluxocaixa() override;

    // The grid's columns: view columns and the label column of their pair
    // (the value column follows it). Week 6 stands after the daily columns,
    // hidden unless the month has a sixth block.
    static constexpr int kColumns = 42;
    static constexpr int kWeekViews[7] = {0, 1, 2, 3, 4, 5, 39};
    static constexpr int kWeekPairs[7] = {6, 8, 10, 12, 14, 16, 40};
    static constexpr int kFirstDayView = 18;
    static constexpr int kFirstDayPair = 25;
    static constexpr int kFirstPayableRow = 14;

    QComboBox* mes;
    QComboBox* ano;
    QPushButton* filtro4;
    QPushButton* imprimir;
    QPushButton* btdocumentos;
    QPushButton* btreceita;
    QPushButton* bttransferencias;
    QPushButton* btcaixa;
    QPushButton* btcaixaprov;
    vkd::grid::StringGrid* consulta;
    QLabel* aguarde;

    void filtro4Click();
    void consultaSelectCell(int col, int row);
    void imprimirClick();

    // The printout of what the grid shows: the buffer rows written for the
    // month of the last computation, and the report over them.
    void writePrintBuffer();
    std::unique_ptr<CashFlowSheet> buildReport() const;

    bool dailyView() const { return daily_; }
    int ultimaLinha() const { return ultima_linha; }
    // The value of a grid cell as the printout reads it ("-1,234.56").
    static vkd::Money Valor_Numerico(const QString& text);
    // The colour the grid draws a value cell in: dark red with a "-".
    static QColor valueColor(const QString& text);

private:
    friend class Busy;
    void Monta_Compromissos(int L, int V, const QDate& from, const QDate& to);
    void Alinha_Totais();
    void Ajusta_Colunas(char view);
    void Monta_Semana(int week);
    void consultaDrawCell(const vkd::grid::DrawCell& cell);
    void setBusy(bool busy);
    void openForm(const char* instance);
    void ensureRow(int row);
    void put(int L, int row, const QString& label, const vkd::Money* value = nullptr);
    int pairOf(int viewCol) const;

    // Kept between handlers.
    QDate ultimo_dia;
    std::array<vkd::Money, 6> saldo_anterior{};
    vkd::Money acumulado;
    int ultima_linha = 0;
    int semana_atual = 0;
    bool daily_ = false;
    bool computed_ = false;
    std::vector<vkd::revenues::WeekBlock> blocks_;
    vkd::revenues::CashFlowMonth month_;
    vkd::revenues::OpenPayables payables_;
    // The competence of the last computation, which the printout prints.
    QString printedMonth_, printedAbbrev_, printedYear_;
};
