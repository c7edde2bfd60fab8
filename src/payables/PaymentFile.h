#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// The bank payment file: 240-character records (file header, batch header,
// one segment J per title, batch trailer, file trailer), each followed by
// CR LF, in the program's 8-bit encoding.
namespace vkd::payables::payment_file {

inline constexpr int kRecordLength = 240;

// The paying company and account, as both headers carry them.
struct Payer {
    QString cnpj;         // 14 digits
    QString companyName;  // nome_empresa
    QString address;      // E_LOG
    QString city;         // E_CID
    QString postalCode;   // E_CEP
    QString agency;       // 5 digits
    QString account;      // 13 digits: 12 of the account and its check digit
    QString bankName;     // B_DE
};

// One title to pay.
struct Title {
    QString supplier;  // D_FOR
    QString document;  // D_DOC
    int instalment = 0;
    QString payee;     // F_NO
    QDate due;
    Money value;       // D_VAL
    Money discounts;   // D_DSC
    Money advances;    // D_MUL
    Money additions;   // D_JUR
    QString barLine;   // D_BAR
};

// An amount as a count of cents, any fraction of a cent dropped.
int64_t cents(Money amount);
// The CNPJ digits of a masked "99.999.999/9999-99".
QString cnpjDigits(const QString& masked);

QString fileHeader(const Payer& payer, const QDateTime& generated);
QString batchHeader(const Payer& payer);
// Why the title cannot go into the file, or nothing when it can: no or a
// short typeable line, a negative amount, or an amount (nominal, discounts
// and advances, additions, payment) beyond the 15 digits of cents of its
// field.
std::optional<QString> unfit(const Title& title);
// The payment value in cents: nominal less discounts and advances plus
// additions.
int64_t paymentCents(const Title& title);
// The segment of a title that is not unfit.
QString segmentJ(const Title& title, int number);
QString batchTrailer(int records, int64_t totalCents);
QString fileTrailer(int records);

struct Request {
    QString company;  // empresa_atual
    QString companyName;
    QString bank;     // paying bank code
    QString bankName;
    QString agency;
    QString account;
    QDate from;
    QDate to;
    QString folder;
    QString fileName;
};

struct Result {
    QString path;
    int segments = 0;
    int64_t totalCents = 0;
    QStringList skipped;  // one line per title left out
};

// Checks the request, reads the company, the document types and the titles,
// and writes the file under a new name that is renamed to its own only once
// complete. `progress(done, total)` is called before each title. A title
// that is unfit, or that would carry the batch total beyond what Money
// holds, is left out and listed in `skipped`. Throws WriteRefused for a
// request that cannot be served (nothing is written then) and TextFileError
// when the file cannot be written; either way no file is left under the
// name.
Result generate(const Request& request, const QDateTime& generated,
                const std::function<void(int, int)>& progress = {});

}  // namespace vkd::payables::payment_file
