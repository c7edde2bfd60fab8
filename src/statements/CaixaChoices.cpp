/*
 * Turns the typed date into a QDate or an exception, and tests the company's name for a fixed
 * word.
 */
#include "statements/CaixaChoices.h"

#include "platform/core/DayText.h"
#include "shell/Generic.h"
#include "statements/CaixaTexts.h"

namespace vkd::statements {

QDate CaixaChoices::date() const {
    const QString text = dateText.trimmed();
    QDate d = vkd::dayFromText(text);
    if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    // The message quotes the text as typed, before trimming.
    if (!d.isValid()) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(dateText));
    return d;
}

bool isVelra() { return nome_empresa.str().contains(caixa::kVelra); }

}  // namespace vkd::statements
