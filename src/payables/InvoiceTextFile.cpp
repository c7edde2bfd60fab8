/*
 * Cuts an invoice line into its fields, converts them and decides what becomes of the line.
 * classify drives this: it gets raw texts from fields, converts them through date and value, and
 * stops at the first check that settles the verdict. Suppliers and existing documents are looked
 * up through the callbacks in Checks. The invoice is filled only for an accepted line.
 */
#include "payables/InvoiceTextFile.h"

#include "payables/PayablesTexts.h"

namespace vkd::payables::invoice_file {

namespace {

// Positions are 1-based, as the layout gives them.
QString at(const QString& line, int first, int length) {
    // The padding keeps every field at its full width, so a line that ends early yields blanks,
    // which the digit checks then refuse.
    return line.mid(first - 1, length).leftJustified(length, u' ');
}

// Only 0 to 9 pass; digits of other scripts, signs and blanks do not.
bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool hasControl(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

}  // namespace

Fields fields(const QString& line) {
    const QString read = line.left(kReadWidth);
    Fields f;
    f.company = at(read, 1, 3);
    // "Z" at position 6 and "123" at 7-9 give "Z-0123".
    f.supplier = at(read, 6, 1) + QStringLiteral("-0") + at(read, 7, 3);
    f.number = at(read, 14, 10).trimmed();
    f.emitted = at(read, 28, 6);
    f.entered = at(read, 37, 6);
    f.whole = at(read, 45, 7);
    f.cents = at(read, 53, 2);
    f.due = at(read, 57, 6);
    return f;
}

std::optional<QDate> date(const QString& mmddyy) {
    if (mmddyy.size() != 6 || !allDigits(mmddyy)) return std::nullopt;
    // "030524" becomes 5 March 2024; "023024" has six digits but no such day exists, so it gives
    // nothing.
    const QDate d(2000 + mmddyy.mid(4, 2).toInt(), mmddyy.left(2).toInt(), mmddyy.mid(2, 2).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<Money> value(const QString& whole, const QString& cents) {
    if (whole.size() != 7 || cents.size() != 2 || !allDigits(whole) || !allDigits(cents)) return std::nullopt;
    // "0001234" and "56" join to 123456 cents, at 100 units each. Nine digits cannot overflow the
    // 64-bit number.
    return Money::fromUnits((whole + cents).toLongLong() * 100);
}

Outcome classify(const QString& line, const Checks& checks) {
    const Fields f = fields(line);
    Outcome out;
    const auto reject = [&out](const QString& reason) {
        out.verdict = Verdict::Rejected;
        out.reason = reason;
        return out;
    };
    // Tested before anything else, so that faults in another company's line are never reported.
    if (f.company != checks.company) {
        out.verdict = Verdict::OtherCompany;
        return out;
    }
    const auto entered = date(f.entered);
    if (!entered) return reject(texts::dataDigitacaoInvalida);
    // Both ends of the range are included. This comes before the remaining checks, so a line
    // outside the range is not rejected for its other fields.
    if (*entered < checks.from || *entered > checks.to) {
        out.verdict = Verdict::OutOfRange;
        return out;
    }
    // Without this callback no supplier counts as known and the line is rejected; without
    // documentExists the duplicate check is passed over.
    if (!checks.supplierKnown || !checks.supplierKnown(f.supplier)) return reject(texts::fornecedorNaoCadastrado);
    // An invoice without a number, or with characters no number has, cannot
    // become a document.
    if (f.number.isEmpty() || hasControl(f.number)) return reject(texts::numeroDocumentoInvalido);
    if (checks.documentExists && checks.documentExists(f.supplier, f.number)) return reject(texts::documentoJaExiste);
    const auto emitted = date(f.emitted);
    if (!emitted) return reject(texts::dataEmissaoInvalida);
    const auto due = date(f.due);
    if (!due) return reject(texts::dataVencimentoInvalida);
    const auto amount = value(f.whole, f.cents);
    if (!amount) return reject(texts::valorDocumentoInvalido);
    // value accepts digits only, so no negative amount can reach this point.
    if (amount->isZero()) return reject(texts::valorDocumentoZero);
    out.verdict = Verdict::Accepted;
    out.invoice = {f.supplier, f.number, *entered, *emitted, *due, *amount};
    return out;
}

QString shown(const QString& line) {
    QString out = line.left(kReadWidth);
    // Replaced one for one, so the remaining characters keep their positions.
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u'?';
    return out;
}

}  // namespace vkd::payables::invoice_file
