/*
 * Lists the clients of the company in empresa_cadastros, starting at the letter of the chosen tab.
 * A tab change goes through DBGrid1TitleClick(0), and buildQuery reads the letter from the tab
 * bar.
 */
#include "masterdata/con_clientes.h"

#include "shell/Generic.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>

using vkd::masterdata::LookupColumn;

TT_con_cliente::TT_con_cliente(QWidget* parent)
    : LookupForm(QStringLiteral("T_con_cliente"), QStringLiteral("Consulta de Clientes"), parent),
      TabSet1(new QTabBar(this)) {
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setFocusPolicy(Qt::NoFocus);
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) TabSet1->addTab(QString(QChar(letter)));
    filterRow()->addWidget(TabSet1);
    const QString emp = QStringLiteral("C_EMP");
    setColumns({LookupColumn::of(QStringLiteral("C_COD"), QStringLiteral("CODIGO"), {emp, QStringLiteral("C_COD")})
                    .wide(70),
                LookupColumn::of(QStringLiteral("C_NOM"), QStringLiteral("DESCRIÇÃO"), {emp, QStringLiteral("C_NOM")})
                    .wide(320)},
               QStringLiteral("C_COD"));
    // Connected after the tabs are added, since the first addTab already makes a tab current and
    // emits currentChanged.
    on(TabSet1, &QTabBar::currentChanged, [this] { TabSet1Click(); });
    resize(620, 420);
}

void TT_con_cliente::FormActivate() {
    // Without the blocker, going back to tab A could run TabSet1Click before the base form has
    // activated.
    const QSignalBlocker quiet(TabSet1);
    TabSet1->setCurrentIndex(0);
    LookupForm::FormActivate();
}

void TT_con_cliente::TabSet1Click() { DBGrid1TitleClick(0); }

void TT_con_cliente::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT C_EMP, C_COD, C_NOM FROM RECCLIEN WHERE C_EMP = :EMP AND C_COD >= :LETRA"));
    // An index of -1 (no current tab) counts as 0, "A"; index 12 gives "M".
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str())
        .bind(QStringLiteral("LETRA"), TabSet1->tabText(std::max(0, TabSet1->currentIndex())));
}
