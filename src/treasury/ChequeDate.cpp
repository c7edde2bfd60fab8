/*
 * Decides which issue date a cheque gets, asking the user before it moves a date off a weekend or
 * holiday. checkIssueDateField reads the field, runs the date through checkedIssueDate and writes
 * the outcome back. An invalid date is the sole sign of refusal between the two, and it makes the
 * field empty itself and take the focus again.
 */
#include "treasury/ChequeDate.h"

#include "ledger/PostingService.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/Data.h"
#include "treasury/ChequeTexts.h"
#include "treasury/FormParts.h"

namespace vkd::treasury {

namespace {

QString shown(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

bool moveAsked(const QDate& d, const QString& what) {
    return ui::confirm(texts::perguntaDiaUtil(shown(d), what), ui::Buttons::OkCancel, ui::MessageKind::Information);
}

// A date whose working day the calendar cannot hold: refused as the date
// field refuses an impossible date.
QDate refusedAtTheEnd() {
    ui::showMessage(TDataEdit::kIncoherentMessage);
    ui::beep();
    return {};
}

}  // namespace

QDate checkedIssueDate(const QDate& typed, const ledger::HolidayTest& isHoliday) {
    if (!typed.isValid()) return {};
    if (!ledger::businessDayInReach(typed)) return refusedAtTheEnd();
    const ledger::PostingService posting(ledger::PostingOptions::cheque());
    if (!posting.Verifica_Mes_Aberto(typed, ui::MessageKind::Warning)) return {};
    QDate d = typed;
    const int weekday = d.dayOfWeek();
    if (weekday == Qt::Sunday || weekday == Qt::Saturday) {
        // Sunday skips one day and Saturday two, so both start from Monday, and nextBusinessDay
        // goes on if that is a holiday. Any answer but OK keeps the typed date.
        if (moveAsked(d, weekday == Qt::Sunday ? texts::eDomingo : texts::eSabado))
            d = ledger::nextBusinessDay(d.addDays(weekday == Qt::Sunday ? 1 : 2), isHoliday);
    } else if (isHoliday(d) && moveAsked(d, texts::eFeriado)) {
        d = ledger::nextBusinessDay(d.addDays(1), isHoliday);
    }
    if (!d.isValid()) return refusedAtTheEnd();
    // The move may cross into another month: Saturday 31/08/2024 becomes Monday 02/09/2024, so
    // September must be open too.
    if (!posting.Verifica_Mes_Aberto(d, ui::MessageKind::Information)) return {};
    return d;
}

void checkIssueDateField(TDataEdit* field) {
    const QDate typed = dateOf(field);
    if (!typed.isValid()) return;
    const QDate checked = checkedIssueDate(typed);
    field->setText(checked.isValid() ? shown(checked) : QString());
    if (!checked.isValid()) ui::returnFocus(field);
}

}  // namespace vkd::treasury
