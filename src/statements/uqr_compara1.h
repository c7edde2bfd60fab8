#pragma once

#include "statements/uqr_compara.h"

// The month-end positions of the registry company's banks, or of the bank
// groupers when "Agrupados" is ticked.
class Tqr_compara1 : public CompareReport {
public:
    explicit Tqr_compara1(const Tvkd_compara& dialog);

protected:
    QString codeField() const override;
    QString descriptionField() const override;
    vkd::statements::CompareSource source() const override;
};
