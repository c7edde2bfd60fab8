#include "treasury/FormParts.h"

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

void proposeNextChequeNumber(QLineEdit* field, const QString& issued) {
    const QString next = nextChequeNumber(issued);
    if (next.isEmpty()) vkd::ui::showMessage(texts::semProximoCheque(issued.trimmed()));
    field->setText(next);
}

}  // namespace vkd::treasury
