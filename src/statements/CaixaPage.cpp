#include "statements/CaixaPage.h"

#include "ledger/AccountType.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "shell/Generic.h"
#include "statements/CaixaFigures.h"
#include "statements/StatementTexts.h"
#include "statements/CaixaTexts.h"

namespace vkd::statements {

using namespace vkd::report;

namespace {
constexpr double kWidth = 190;
}

void setUpCaixaReport(Report& report) {
    report.title = caixa::texts::ReportTitle;
    report.page.paper = Paper::A4;
    report.page.orientation = Orientation::Portrait;
    report.printIfEmpty = true;
}

void addCaixaHeading(Band& band, const QString& makerLabel) {
    band.addLabel(QStringLiteral("empresa"), {0, 0, 125, 5}, {}).setBold().setPointSize(10);
    band.addLabel(makerLabel, {130, 0, 60, 4}, {}).alignRight().setPointSize(7);
    band.addLabel(QStringLiteral("produto"), {0, 5, 28, 4}, QStringLiteral("Quovantila"));
    band.addLabel(QStringLiteral("titulo"), {28, 5, 122, 6}, {}).alignCenter().setBold().setPointSize(11);
    band.addLabel(QStringLiteral("l_emissao"), {150, 5, 18, 4}, QStringLiteral("Emissão:"));
    band.addSystemData(QStringLiteral("emissao"), {168, 5, 22, 4}, SystemField::Date).alignRight();
    band.addLabel(QStringLiteral("l_pagina"), {150, 9, 18, 4}, QStringLiteral("Página:"));
    band.addSystemData(QStringLiteral("pagina"), {168, 9, 22, 4}, SystemField::PageNumber).alignRight();
    band.addShape({0, 13.5, kWidth, 1}, ShapeKind::HorizontalLine);
}

void addCaixaHeads(Band& band, double top, const std::vector<CaixaHead>& heads) {
    Element& strip = band.addShape({0, top, kWidth, 6}, ShapeKind::Rectangle);
    strip.setBackground(15262695);
    strip.penWidth = 0.1;
    for (const CaixaHead& h : heads) {
        Element& e = band.addLabel(h.name, {h.x, top + 1, h.width, 4}, h.text).setBold();
        if (h.right) e.alignRight();
    }
}

void fillCaixaHeading(Report& report, const QString& makerLabel) {
    report.element(makerLabel).setText(nome_software);
    report.element(QStringLiteral("empresa")).setText(nome_empresa.trimmed());
}

Element& addFigure(Band& band, const QString& name, double x, double width) {
    return band.addLabel(name, {x, 0.5, width, 4}, {}).alignRight();
}

void showAccountLine(Band& band, const QString& prefix, const AccountLine& line) {
    const Money values[] = {line.day, line.month, line.forecast, line.balance};
    for (int i = 0; i < 4; ++i) band.find(prefix + QString::number(i + 2))->setText(Formata_Valor(values[i], 0));
}

CaixaAccounts caixaAccounts() {
    vkd::db::Query q;
    const vkd::db::Dialect& d = q.connection().dialect();
    const QString expense = vkd::ledger::expenseTypeCondition();
    q.add(QStringLiteral("SELECT C_EM, C_CO, C_DE, C_TIPO, C_AGRUP, C_SEQ, C_COD2,"));
    q.add(QStringLiteral("  R.AC_COD AS R_COD, R.AC_DES AS R_DES, X.AC_COD AS X_COD, X.AC_DES AS X_DES"));
    q.add(QStringLiteral("FROM VKDCONTA"));
    // A revenue account is headed by its grouper, an expense account by
    // the grouper of its grouper's first three characters.
    q.add(QStringLiteral("LEFT JOIN VKDAGRUPACONTAS R ON R.AC_COD = C_AGRUP"));
    q.add(QStringLiteral("LEFT JOIN VKDAGRUPACONTAS X ON X.AC_COD = ") +
          d.concat({d.substring(QStringLiteral("C_AGRUP"), 1, 3), QStringLiteral("'00'")}));
    q.add(QStringLiteral("WHERE C_EM = :CHART AND C_RE = :NORMAL"));
    // The revenue page orders by C_SEQ within a grouper, the expense page not.
    q.add(QStringLiteral("ORDER BY C_EM, C_TIPO, C_AGRUP, CASE WHEN ") + expense +
          QStringLiteral(" THEN 0 ELSE C_SEQ END, C_CO"));
    q.bind(QStringLiteral("CHART"), kChartCompany).bind(QStringLiteral("NORMAL"), QStringLiteral("0"));
    q.open();
    CaixaAccounts out;
    for (Row& row : vkd::reports::reportRows(q)) {
        const bool isExpense = vkd::ledger::isExpenseType(row.value(QStringLiteral("C_TIPO")).toString());
        const QString p = isExpense ? QStringLiteral("X_") : QStringLiteral("R_");
        row.insert(QStringLiteral("AC_COD"), row.value(p + QStringLiteral("COD")));
        row.insert(QStringLiteral("AC_DES"), row.value(p + QStringLiteral("DES")));
        for (const char* n : {"R_COD", "R_DES", "X_COD", "X_DES"}) row.remove(QString::fromLatin1(n));
        (isExpense ? out.expense : out.revenue).push_back(std::move(row));
    }
    return out;
}

}  // namespace vkd::statements
