/*
 * Builds the account look-up window: its filters, its six columns and the SQL that fills them. The
 * constructor lays out the type list and the description box once and ties both to a new query on
 * the description column. buildQuery reads the two filters as they stand when it runs, so no
 * filter state is kept apart from the widgets. exitSender then tells which object counts as the
 * sender towards the form that opened the look-up.
 */
#include "masterdata/Contas2.h"

#include "masterdata/PseudoAccounts.h"
#include "masterdata/Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;

namespace {

// Zero-based place of the DESCRIÇÃO column in the setColumns list below; inserting a column before
// it means changing this number too.
constexpr int kDescriptionColumn = 3;

// The closure keeps its own QString of the field name, so the column does not depend on the
// pointer passed in.
LookupColumn fieldAt(const char* field, const QString& title, int offset, QStringList order) {
    const QString name = QString::fromLatin1(field);
    return LookupColumn::drawn(title, [name](const LookupRow& r) { return r.text(name); }, std::move(order)).at(offset);
}

}  // namespace

TT_contas2::TT_contas2(QWidget* parent)
    : LookupForm(QStringLiteral("T_contas2"), QStringLiteral("Consulta de Contas"), parent),
      tipo(new QComboBox(this)),
      desc(new QLineEdit(this)) {
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo->addItems({QStringLiteral("<todas as contas>"), QStringLiteral("Receita Operacional"),
                    QStringLiteral("Receita Não Operacional"), QStringLiteral("Despesas")});
    tipo->setCurrentIndex(0);
    desc->setObjectName(QStringLiteral("desc"));
    desc->setMaxLength(40);
    QHBoxLayout* filters = filterRow();
    filters->addWidget(tipo);
    filters->addWidget(vkd::masterdata::caption(QStringLiteral("Descrição:"), this));
    filters->addWidget(desc, 1);

    const QString em = QStringLiteral("C_EM");
    const QString co = QStringLiteral("C_CO");
    setColumns({fieldAt("C_AGRUP", QString(), 5, {em, QStringLiteral("C_AGRUP"), co})
                    .filled(QColor(Qt::lightGray))
                    .wide(45),
                fieldAt("C_SIN_ANA", QString(), 5, {em, QStringLiteral("C_SIN_ANA"), co}).wide(25),
                fieldAt("C_CO", QStringLiteral("CÓDIGO"), 10, {em, co}).wide(70),
                LookupColumn::drawn(QStringLiteral("DESCRIÇÃO"),
                                    [](const LookupRow& r) { return r.text(QStringLiteral("C_DE")); },
                                    {em, QStringLiteral("C_DE")})
                    .at([](const LookupRow& r) { return r.text(QStringLiteral("C_SIN_ANA")) == QLatin1String("S") ? 2 : 10; })
                    .wide(300),
                fieldAt("CA_CON1", QStringLiteral("PROVISÃO"), 10, {}).wide(80),
                fieldAt("CA_CON2", QStringLiteral("PAGAMENTO"), 10, {}).wide(80)},
               co, kDescriptionColumn);
    // activated comes only from the user's choice, even of the entry already shown, and not from
    // setCurrentIndex.
    on(tipo, qOverload<int>(&QComboBox::activated), [this] { DBGrid1TitleClick(kDescriptionColumn); });
    requeryAfterTyping(desc, kDescriptionColumn);
    resize(720, 440);
}

void TT_contas2::buildQuery(vkd::db::Query& q) {
    // One statement: each account with its association of the lowest plan.
    q.add(QStringLiteral("SELECT C.C_EM, C.C_CO, C.C_DE, C.C_TIPO, C.C_SIN_ANA, C.C_AGRUP, A.CA_CON1, A.CA_CON2"));
    // The LEFT JOIN keeps accounts that have no association; their CA_CON1 and CA_CON2 come back
    // null.
    q.add(QStringLiteral("FROM VKDCONTA C LEFT JOIN VKDCONTA_ASSOC A ON A.CA_CON = C.C_CO"));
    // Without the MIN an account tied to three plans would be listed three times.
    q.add(QStringLiteral("  AND A.CA_PCO = (SELECT MIN(M.CA_PCO) FROM VKDCONTA_ASSOC M WHERE M.CA_CON = C.C_CO)"));
    q.add(QStringLiteral("WHERE C.C_EM = :EMP AND C.C_CO <> :RECEBEDOR AND C.C_CO <> :PAGADOR AND C.C_CO <> :CHEQUE"));
    q.bind(QStringLiteral("EMP"), QStringLiteral("001"))
        .bind(QStringLiteral("RECEBEDOR"), QStringLiteral("000T"))
        .bind(QStringLiteral("PAGADOR"), QStringLiteral("999T"))
        .bind(QStringLiteral("CHEQUE"), vkd::masterdata::pseudo_account::kChequeWithoutInstalments);
    // The position in the list is the stored type code, so the order of addItems matters:
    // Despesas, at index 3, asks for C_TIPO 3. Index 0 adds no condition.
    if (tipo->currentIndex() > 0) {
        q.add(QStringLiteral("AND C.C_TIPO = :TIPO"));
        q.bind(QStringLiteral("TIPO"), QString::number(tipo->currentIndex()));
    }
    const QString typed = desc->text().trimmed();
    if (!typed.isEmpty()) {
        q.add(QStringLiteral("AND ") + beginsWith(QStringLiteral("C_DE"), QStringLiteral("DESCR")));
        q.bind(QStringLiteral("DESCR"), prefixPattern(typed));
    }
}

QObject* TT_contas2::exitSender(QChar letter) {
    // The supplier registry and the invoice import hear from the form itself.
    return letter == u'L' || letter == u'M' ? static_cast<QObject*>(this) : static_cast<QObject*>(BitBtn1);
}
