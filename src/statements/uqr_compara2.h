#pragma once

#include "statements/uqr_compara.h"

// The month's movement of each revenue account, grouped by the account's
// first character.
class Tqr_compara2 : public CompareReport {
public:
    explicit Tqr_compara2(const Tvkd_compara& dialog);

protected:
    QString codeField() const override { return QStringLiteral("C_CO"); }
    QString descriptionField() const override { return QStringLiteral("C_DE"); }
    vkd::statements::CompareSource source() const override { return vkd::statements::CompareSource::Revenue; }
};
