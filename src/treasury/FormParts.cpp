/*
 * Helpers for the treasury forms that turn a field's text into a date, run the posting checks on a
 * date and fill in the next cheque number.
 */
#include "treasury/FormParts.h"

#include "ledger/PostingService.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"
#include "platform/ui/MessageService.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeTexts.h"

#include <QComboBox>
#include <QLineEdit>

namespace vkd::treasury {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

bool transferDateAccepted(const QDate& date) {
    const ledger::PostingService posting(ledger::PostingOptions::fullRule());
    // The second check runs only if the first passes, so a closed month does not bring both
    // warnings.
    return posting.Verifica_Mes_Aberto(date, ui::MessageKind::Warning) &&
           posting.Verifica_Retroativo(date, ui::MessageKind::Warning);
}

void proposeNextChequeNumber(QLineEdit* field, const QString& issued) {
    const QString next = nextChequeNumber(issued);
    if (next.isEmpty()) vkd::ui::showMessage(texts::semProximoCheque(issued.trimmed()));
    field->setText(next);
}

}  // namespace vkd::treasury
