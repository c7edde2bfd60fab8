#pragma once

#include <QString>
#include <optional>

// The bank reads the treasury forms share.
namespace vkd::treasury {

struct BankRow {
    QString name;         // B_DE
    QString exclusiveTo;  // B_CTB2: the company the bank is exclusive to, or empty
};

// The VKDBANCO row of `code`: the registry company's when it has one, else
// the first other company's.
std::optional<BankRow> findBank(const QString& code);

// Why the current company may not move money on a bank exclusive to `owner`
// (B_CTB2): "Banco exclusivo para a Empresa " and that company; empty when
// `owner` is blank or the current company.
QString exclusiveRefusal(const QString& owner);

// The transfer form's rule: the same, except that the companies whose name
// holds "QUENDARA" or "SOLPENT" may move money on another company's bank.
QString transferExclusiveRefusal(const BankRow& bank);

// "code  name" of the registry company's bank, trimmed; empty when the
// registry company has no such bank.
QString bankCell(const QString& code);

}  // namespace vkd::treasury
