/*
 * Lists municipalities for choice, narrowed by a state box placed in the filter row. The
 * constructor fills the box before wiring its signal, and buildQuery reads the box each time it
 * runs, so the statement follows the state shown at that moment.
 */
#include "masterdata/con_municipios.h"

#include "masterdata/Estados.h"
#include "masterdata/Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>

using vkd::masterdata::LookupColumn;

TT_municipios::TT_municipios(QWidget* parent)
    : LookupForm(QStringLiteral("T_municipios"), QStringLiteral("Consulta Municípios"), parent),
      uf(vkd::masterdata::named(new QComboBox(this), "uf")) {
    uf->addItem(QStringLiteral("<todos>"));
    uf->addItems(vkd::masterdata::kEstados);
    uf->setCurrentText(QStringLiteral("RJ"));
    QHBoxLayout* filters = filterRow();
    filters->addWidget(vkd::masterdata::caption(QStringLiteral("UF:"), this));
    filters->addWidget(uf);
    filters->addStretch(1);
    setColumns({LookupColumn::of(QStringLiteral("M_ESTADO"), QStringLiteral("UF"),
                                 {QStringLiteral("M_ESTADO"), QStringLiteral("M_CODIGO")})
                    .wide(40),
                LookupColumn::of(QStringLiteral("M_CODIGO"), QStringLiteral("CÓDIGO")).wide(80),
                LookupColumn::of(QStringLiteral("M_DESCRICAO"), QStringLiteral("DESCRIÇÃO")).wide(320)},
               QStringLiteral("M_CODIGO"));
    // `activated` comes only from a choice by the user, so setting "RJ" above does not set it off.
    // The choice is handled as a click on the title of column 0.
    on(uf, qOverload<int>(&QComboBox::activated), [this] { DBGrid1TitleClick(0); });
}

void TT_municipios::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT M_CODIGO, M_ESTADO, M_DESCRICAO FROM PROMUNICIPIO"));
    if (uf->currentIndex() > 0) {
        q.add(QStringLiteral("WHERE M_ESTADO = :UF"));
        q.bind(QStringLiteral("UF"), uf->currentText());
    }
}
