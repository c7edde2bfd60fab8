#include "statements/CaixaChoices.h"

#include "shell/Generic.h"
#include "statements/CaixaTexts.h"

namespace vkd::statements {

namespace {

// "dd/mm/yyyy" as the date edit gives it, read by position; anything else
// (or no such day) is left to Qt's parser, whose answer stands.
QDate typedDate(const QString& text) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') return {};
    int n[8];
    const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text[at[i]].unicode();
        if (c < u'0' || c > u'9') return {};
        n[i] = c - u'0';
    }
    return QDate(n[4] * 1000 + n[5] * 100 + n[6] * 10 + n[7], n[2] * 10 + n[3], n[0] * 10 + n[1]);
}

}  // namespace

QDate CaixaChoices::date() const {
    if (parsed_.isValid() && parsedText_ == dateText) return parsed_;
    const QString text = dateText.trimmed();
    QDate d = typedDate(text);
    if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(dateText));
    parsedText_ = dateText;
    parsed_ = d;
    return d;
}

bool isVelra() { return nome_empresa.str().contains(caixa::kVelra); }

}  // namespace vkd::statements
