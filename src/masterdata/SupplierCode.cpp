/*
 * Tells a typed supplier code from an empty field and brings it to its stored form according to
 * the mask in mascara_fornecedor.
 */
#include "masterdata/SupplierCode.h"

#include "masterdata/LetterCode.h"
#include "shell/Generic.h"

namespace vkd::masterdata {

bool supplierTyped(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("-");
}

QString normalisedSupplier(const QString& typed) {
    if (!supplierTyped(typed)) return typed;
    if (mascara_fornecedor.str() == letter_code::kMask) return letter_code::normalised(typed);
    // The mask must match exactly, its trailing blank included.
    if (mascara_fornecedor.str() == QLatin1String("999999;1; ")) return Zeros_Esquerda(typed.trimmed(), 6);
    return typed;
}

}  // namespace vkd::masterdata
