/*
 * Builds the supplier search window, with two filters above a grid of ESTFORNE rows keyed by F_CO.
 * buildQuery turns whatever the filters hold when it is called into conditions and bound values,
 * so the widgets themselves are the only filter state.
 */
#include "masterdata/Fornec2.h"

#include "masterdata/Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

using vkd::masterdata::LookupColumn;

TT_fornec2::TT_fornec2(QWidget* parent)
    : LookupForm(QStringLiteral("T_fornec2"), QStringLiteral("Consulta de Fornecedores"), parent),
      razao(vkd::masterdata::named(new QLineEdit(this), "razao")),
      si(vkd::masterdata::named(new QComboBox(this), "si")) {
    razao->setMaxLength(40);
    si->addItems({QStringLiteral("<todos>"), QStringLiteral("Cancelado"), QStringLiteral("Liberado"),
                  QStringLiteral("Suspenso")});
    QHBoxLayout* filters = filterRow();
    filters->addWidget(vkd::masterdata::caption(QStringLiteral("Razão Social/Nome:"), this));
    filters->addWidget(razao, 1);
    filters->addWidget(vkd::masterdata::caption(QStringLiteral("Situação:"), this));
    filters->addWidget(si);
    setColumns({LookupColumn::of(QStringLiteral("F_CO"), QStringLiteral("CODIGO")).wide(60),
                LookupColumn::of(QStringLiteral("F_NO"), QStringLiteral("RAZÃO SOCIAL/NOME")).wide(280),
                LookupColumn::of(QStringLiteral("F_FA"), QStringLiteral("NOME FANTASIA")).wide(180),
                LookupColumn::of(QStringLiteral("F_SI"), QStringLiteral("SIT")).wide(35),
                LookupColumn::of(QStringLiteral("F_CG"), QStringLiteral("CNPJ")).wide(130)},
               QStringLiteral("F_CO"));
    requeryAfterTyping(razao, 0);
    // activated fires for a choice made by the user, not for setCurrentIndex, so the reset in
    // FormActivate does not run this handler.
    on(si, qOverload<int>(&QComboBox::activated), [this] { DBGrid1TitleClick(0); });
    resize(760, 440);
}

void TT_fornec2::FormActivate() {
    si->setCurrentIndex(0);
    LookupForm::FormActivate();
}

void TT_fornec2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT F_CO, F_NO, F_FA, F_SI, F_CG FROM ESTFORNE"));
    QStringList conditions;
    const QString name = razao->text().trimmed();
    if (!name.isEmpty()) {
        conditions << beginsWith(QStringLiteral("F_NO"), QStringLiteral("RAZAO"));
        q.bind(QStringLiteral("RAZAO"), prefixPattern(name));
    }
    if (si->currentIndex() > 0) {
        conditions << QStringLiteral("F_SI = :SI");
        q.bind(QStringLiteral("SI"), si->currentText().left(1));
    }
    if (!conditions.isEmpty()) q.add(QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")));
}
