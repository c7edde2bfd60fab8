/*
 * Turns up to three counts of days into due dates and gives the first to the opener. Leaving a
 * days field first checks that the counts rise, then computes the date of that field, while a
 * click on a base-date button computes all three again under the new rule. Both go through
 * computeDate, which reads the emission date from data0, so the opener must have written it before
 * the user enters days. The Ok button looks up the registered answer, writes the first date
 * through it and closes the form.
 */
#include "payables/vencimentos.h"

#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "platform/core/Calendar.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::payables::BaseRule;
namespace texts = vkd::payables::texts;

namespace {

// Without a focus policy the tab order skips the date, so the user moves from one days field to
// the next.
TDataEdit* readOnlyDate(const char* name, QWidget* parent) {
    auto* d = named(new TDataEdit(parent), name);
    d->setTag(1);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

// Three characters bound the count at 999 days.
TIntEdit* daysField(const char* name, QWidget* parent) {
    auto* e = named(new TIntEdit(parent), name);
    e->setMaxLength(3);
    e->setMaximumWidth(50);
    return e;
}

}  // namespace

TT_vencimentos::TT_vencimentos(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_vencimentos"));
    setWindowTitle(QStringLiteral("Vencimento(s)"));
    data0 = readOnlyDate("data0", this);
    dias1 = daysField("dias1", this);
    data1 = readOnlyDate("data1", this);
    dias2 = daysField("dias2", this);
    data2 = readOnlyDate("data2", this);
    dias3 = daysField("dias3", this);
    data3 = readOnlyDate("data3", this);
    // Only the first count can be typed when the form is built.
    dias2->setEnabled(false);
    dias3->setEnabled(false);
    auto* base = new QGroupBox(this);
    exc1 = named(new QRadioButton(QStringLiteral("Data de Emissão"), base), "exc1");
    exc2 = named(new QRadioButton(QStringLiteral("Fora o Mês"), base), "exc2");
    exc3 = named(new QRadioButton(QStringLiteral("Fora a Quinzena"), base), "exc3");
    exc4 = named(new QRadioButton(QStringLiteral("Fora a Semana"), base), "exc4");
    auto* baseLayout = new QVBoxLayout(base);
    // The four buttons share one parent, so Qt keeps exactly one of them checked once a choice is
    // made.
    for (QRadioButton* b : {exc1, exc2, exc3, exc4}) baseLayout->addWidget(b);
    exc1->setChecked(true);
    BitBtn3 = named(new QPushButton(QStringLiteral("&Ok"), this), "BitBtn3");
    BitBtn1 = named(new QPushButton(QStringLiteral("&Retorna"), this), "BitBtn1");
    // In a dialog, an auto-default button would be pressed by Enter from a field and could close
    // the form early.
    for (QPushButton* b : {BitBtn3, BitBtn1}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Data de Emissão:"), this), 0, 0);
    grid->addWidget(data0, 0, 2);
    const std::tuple<const char*, TIntEdit*, TDataEdit*> rows[] = {
        {"1º Vencimento:", dias1, data1}, {"2º Vencimento:", dias2, data2}, {"3º Vencimento:", dias3, data3}};
    int r = 1;
    for (const auto& [label, days, date] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
        grid->addWidget(days, r, 1);
        grid->addWidget(date, r, 2);
        ++r;
    }
    auto* fields = new QHBoxLayout;
    fields->addLayout(grid);
    fields->addWidget(base);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The lambda keeps its own copy of the field pointer, so one handler serves three fields and
    // knows which was left.
    for (TIntEdit* days : {dias1, dias2, dias3}) onExit(days, [this, days] { diasExit(days); });
    for (QRadioButton* b : {exc1, exc2, exc3, exc4}) onClick(b, [this] { excClick(); });
    onClick(BitBtn3, [this] { BitBtn3Click(); });
    onClick(BitBtn1, [this] { reject(); });
}

// Clears the counts and their dates but not data0, which belongs to the opener.
void TT_vencimentos::FormActivate() {
    for (TIntEdit* days : {dias1, dias2, dias3}) days->setValue(0);
    for (TDataEdit* date : {data1, data2, data3}) date->setText(QString());
    exc1->setChecked(true);
    dias1->setFocus();
}

// The last branch covers exc1 and also the case of no button checked.
BaseRule TT_vencimentos::rule() const {
    return exc2->isChecked()   ? BaseRule::NextMonth
           : exc3->isChecked() ? BaseRule::NextFortnight
           : exc4->isChecked() ? BaseRule::NextWeek
                               : BaseRule::Emission;
}

// Zero days or an invalid emission date mean nothing to compute: the result is true and the text
// of the date stays as it was. Only a date past the calendar gives false, so callers can treat
// false as a refusal.
bool TT_vencimentos::computeDate(TIntEdit* days, TDataEdit* date) {
    const QDate emission = vkd::payables::dateOf(data0);
    if (days->Value() <= 0 || !emission.isValid()) return true;
    const QDate due = vkd::payables::baseDate(emission, rule()).addDays(days->Value());
    date->setText(vkd::inCalendar(due) ? vkd::payables::dateText(due) : QString());
    return vkd::inCalendar(due);
}

void TT_vencimentos::diasExit(TIntEdit* field) {
    // Counts must rise strictly, and a zero count is left out: 30 and 30 is refused, while 30, 0
    // and 60 passes because the second test compares 0 with 60. The later field of the pair is
    // cleared, whichever was left: 40 in dias1 over 30 in dias2 clears dias2.
    if (dias2->Value() > 0 && dias1->Value() >= dias2->Value()) {
        vkd::ui::showMessage(texts::datasProgressivas);
        dias2->setValue(0);
        vkd::ui::returnFocus(dias2);
    } else if (dias3->Value() > 0 && dias2->Value() >= dias3->Value()) {
        vkd::ui::showMessage(texts::datasProgressivas);
        dias3->setValue(0);
        vkd::ui::returnFocus(dias3);
    }
    const std::pair<TIntEdit*, TDataEdit*> pairs[] = {{dias1, data1}, {dias2, data2}, {dias3, data3}};
    // A field cleared above now holds zero, so computeDate returns true and no second message
    // follows.
    for (const auto& [days, date] : pairs)
        if (days == field && !computeDate(days, date)) vkd::payables::refuseDuePastTheEnd(days);
}

// Every date past the calendar goes with its days; the first is refused.
void TT_vencimentos::excClick() {
    const std::pair<TIntEdit*, TDataEdit*> pairs[] = {{dias1, data1}, {dias2, data2}, {dias3, data3}};
    TIntEdit* refused = nullptr;
    for (const auto& [days, date] : pairs) {
        if (computeDate(days, date)) continue;
        days->setValue(0);
        if (!refused) refused = days;
    }
    if (refused) vkd::payables::refuseDuePastTheEnd(refused);
}

void TT_vencimentos::BitBtn3Click() {
    // The date is handed over only for a positive first count and caller "1"; otherwise the form
    // just closes as accepted.
    if (dias1->Value() > 0 && origem_consulta.str() == QLatin1String("1")) {
        const auto answer = vkd::shell::LookupCallers::find(QStringLiteral("T_vencimentos"), u'1');
        const vkd::shell::LookupChoice choice{data1->text(), BitBtn3, [](const QString&) { return QString(); }, {}};
        // Focus moves on only after the write has succeeded, and next may give no widget.
        if (answer && answer->write(choice) && answer->next)
            if (QWidget* next = answer->next()) next->setFocus();
    }
    accept();
}
