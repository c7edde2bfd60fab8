#pragma once

#include <QString>

// A supplier (or client) code field's text under mascara_fornecedor.
namespace vkd::masterdata {

// Whether the field holds a code: not empty, not only the mask's hyphen.
bool supplierTyped(const QString& text);

// The code as the register stores it: letter and hyphen with four digits
// (">c-9999;1; "), six digits ("999999;1; "), any other mask as typed; "-"
// or nothing stays as it is.
QString normalisedSupplier(const QString& typed);

}  // namespace vkd::masterdata
