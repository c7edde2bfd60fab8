/*
 * Lists the accounts of one accounting plan for picking. The constructor takes the company's plan
 * as the start value and builds the code filter and the columns; buildQuery() reads both the plan
 * and the filter when the query is made. A plan handed over with setPlan() therefore has to arrive
 * before that.
 */
#include "masterdata/C_conta.h"

#include "masterdata/Widgets.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/Generic.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;

namespace {

// Synthetic accounts carry "0000" in characters 11 to 14 of the classifier.
bool isGroupAccount(const LookupRow& r) { return r.text(QStringLiteral("C_CL")).mid(10, 4) == QLatin1String("0000"); }

}  // namespace

TTcco2::TTcco2(QWidget* parent)
    : LookupForm(QStringLiteral("Tcco2"), QStringLiteral("Consulta de Conta Contabil"), parent),
      cod(new vkd::ui::MaskedEdit(QStringLiteral("9999;0; "))),
      plan_(plano_contas.trimmed()) {
    cod->setObjectName(QStringLiteral("cod"));
    QGroupBox* filter = vkd::masterdata::group(QStringLiteral(" Filtro "), this);
    auto* filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(vkd::masterdata::caption(QStringLiteral("A partir do Codigo:"), filter));
    filterLayout->addWidget(cod);
    filterLayout->addStretch(1);
    filterRow()->addWidget(filter);
    // Group accounts stand out by a smaller offset (2 instead of 20) and bold type. A classifier
    // ending its first 14 characters in "0000" is one; a shorter classifier yields fewer than four
    // characters there and counts as an ordinary account.
    setColumns({LookupColumn::of(QStringLiteral("C_CO"), QStringLiteral("CÓDIGO"),
                                 {QStringLiteral("C_PC"), QStringLiteral("C_CO")})
                    .wide(70),
                LookupColumn::of(QStringLiteral("C_CL"), QStringLiteral("CLASSIFICADOR"),
                                 {QStringLiteral("C_PC"), QStringLiteral("C_CL")})
                    .wide(120),
                LookupColumn::drawn(QStringLiteral("DESCRIÇÃO"),
                                    [](const LookupRow& r) { return r.text(QStringLiteral("C_DE")); },
                                    {QStringLiteral("C_PC"), QStringLiteral("C_DE")})
                    .at([](const LookupRow& r) { return isGroupAccount(r) ? 2 : 20; })
                    .inBold(isGroupAccount)
                    .wide(300),
                LookupColumn::of(QStringLiteral("C_SPED_CONTA"), QStringLiteral("SPED"), {QStringLiteral("C_PC")})
                    .wide(100)},
               QStringLiteral("C_CO"), 1);
    setEscapeReturns(true);
    onExit(cod, [this] { codExit(); });
    resize(660, 420);
}

// Leaving the filter goes the way of a click on a column title, with the same number that
// setColumns() gets last.
void TTcco2::codExit() { DBGrid1TitleClick(1); }

void TTcco2::buildQuery(vkd::db::Query& q) {
    // The columns drawn by functions read C_CL and C_DE from the row, so both must stay in this
    // list.
    q.add(QStringLiteral("SELECT C_PC, C_CO, C_LA, C_CL, C_DE, C_SPED_CONTA FROM CTBCONTA"));
    q.add(QStringLiteral("WHERE C_PC = :PLANO AND C_LA = :ANALITICA"));
    q.bind(QStringLiteral("PLANO"), plan_).bind(QStringLiteral("ANALITICA"), QStringLiteral("0"));
    // A blank filter adds no condition and lists the whole plan; "1200" starts the list at account
    // 1200 itself.
    const QString from = cod->text().trimmed();
    if (!from.isEmpty()) {
        q.add(QStringLiteral("AND C_CO >= :COD"));
        q.bind(QStringLiteral("COD"), from);
    }
}
