/*
 * Writes a bank payment file of fixed-width records for the open titles of one company and paying
 * bank that fall due in a period. generate checks the request, reads the payer and the titles
 * together, and then writes the file header, the batch header, one segment for each title that
 * fits, and the two trailers. A title that does not fit is listed with its reason in the result
 * and leaves no gap in the numbering. The counts and the total kept in the result feed the
 * trailers, so these must be written last.
 */
#include "payables/PaymentFile.h"

#include "payables/WriteRefused.h"
#include "platform/core/FixedRecord.h"
#include "platform/core/TextFile.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <vector>

namespace vkd::payables::payment_file {

namespace {

// Eight digits without separators: 5 March 2024 becomes 05032024. An invalid date would give an
// empty text and shorten the record. Due dates are always present, because the BETWEEN in
// selectTitles drops rows without one.
const QString kDate = QStringLiteral("ddMMyyyy");

// Compares with the ASCII digits, because QChar::isDigit also accepts the digits of other scripts,
// which do not belong in the file.
bool allDigits(const QString& text, int length) {
    if (text.size() != length) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The account part shared by both headers: CNPJ to company name.
void payerColumns(FixedRecord& r, const Payer& p) {
    // Fills 84 columns in both headers. The account is cut as 12 digits plus the check digit,
    // which works because check has already required 13 digits.
    r.text(p.cnpj, 14)
        .blanks(20)
        .zeroFilled(p.agency, 5)
        .blanks(1)
        .text(p.account.left(12), 12)
        .blanks(1)
        .text(p.account.mid(12, 1), 1)
        .text(p.companyName, 30);
}

// A stored postal code keeps its hyphen ("90010-000"); the bank takes the
// eight digits.
QString postalDigits(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits;
}

constexpr int kAmountWidth = 15;  // the segment's amount fields, in cents
constexpr int64_t kCentUnits = Money::kScale / 100;

// The segment's amounts in units of Money, summed wider so that no stored
// values can wrap round.
struct Amounts {
    __int128 value, discounts, additions, payment;
};
// Advances are reported within the discounts, as the segment has no field of their own for them. A
// value of 1000.00 with discounts 50.00, advances 100.00 and additions 20.00 gives discounts
// 150.00 and payment 870.00, so the four fields agree with each other.
Amounts amountsOf(const Title& t) {
    const __int128 value = t.value.units(), discounts = t.discounts.units(), advances = t.advances.units(),
                   additions = t.additions.units();
    return {value, discounts + advances, additions, value - discounts + additions - advances};
}

constexpr int64_t kFieldLimitCents = 999'999'999'999'999;  // 15 digits
bool fitsField(__int128 units) { return units / kCentUnits <= kFieldLimitCents; }

// The batch total may grow only as far as Money holds it, which the final
// message shows; the trailer's 18 digits hold more.
constexpr int64_t kTotalLimitCents = std::numeric_limits<int64_t>::max() / kCentUnits;

}  // namespace

int64_t cents(Money amount) { return amount.units() / (Money::kScale / 100); }

QString cnpjDigits(const QString& masked) {
    // Digits are picked by position, so the number must come with its mask: "12.345.678/0001-95"
    // gives "12345678000195". Padding to 18 makes a short or empty value yield blanks and keeps
    // the result at 14 characters.
    const QString m = masked.leftJustified(18, u' ');
    return m.mid(0, 2) + m.mid(3, 3) + m.mid(7, 3) + m.mid(11, 4) + m.mid(16, 2);
}

QString fileHeader(const Payer& payer, const QDateTime& generated) {
    FixedRecord r(kRecordLength);
    r.constant(u"34100000      0402");
    payerColumns(r, payer);
    r.text(payer.bankName, 30)
        .blanks(10)
        .constant(u"1")
        .constant(generated.date().toString(kDate))
        .constant(generated.time().toString(QStringLiteral("HHmmss")))
        .constant(u"000000000")
        .constant(u"00000")
        .blanks(69);
    return r.finish();
}

QString batchHeader(const Payer& payer) {
    QString address = payer.address.left(30);
    // Each mark is replaced by one blank, so the address keeps the length it was cut to.
    address.replace(u',', u' ').replace(u'-', u' ');
    FixedRecord r(kRecordLength);
    r.constant(u"34100011C2031030 2");
    payerColumns(r, payer);
    r.blanks(30)
        .blanks(10)
        .text(address, 30)
        .constant(u"00000")
        .blanks(15)
        .text(payer.city, 20)
        .zeroFilled(postalDigits(payer.postalCode), 8)
        .constant(u"RJ")
        .blanks(8)
        .blanks(10);
    return r.finish();
}

// Returns the reason a title cannot be written, or nothing if it can. Trailing blanks do not
// count, so a padded empty line is reported as missing and one of 53 characters as incomplete.
// Negative amounts are tested before the upper limit, which fitsField alone would let through. A
// payment of zero passes.
std::optional<QString> unfit(const Title& t) {
    QString bar = t.barLine;
    while (bar.endsWith(u' ')) bar.chop(1);
    if (bar.isEmpty()) return QStringLiteral("sem linha digitável");
    if (bar.size() < 54) return QStringLiteral("linha digitável incompleta");
    const Amounts a = amountsOf(t);
    for (__int128 units : {a.value, a.discounts, a.additions, a.payment})
        if (units < 0) return QStringLiteral("valor negativo");
    for (__int128 units : {a.value, a.discounts, a.additions, a.payment})
        if (!fitsField(units)) return QStringLiteral("valor acima do limite do arquivo (9,999,999,999,999.99)");
    return std::nullopt;
}

// The narrowing is sound only for a title that unfit has accepted, since that bounds the payment
// to 15 digits.
int64_t paymentCents(const Title& t) { return int64_t(amountsOf(t).payment / kCentUnits); }

QString segmentJ(const Title& t, int number) {
    const QString bar = t.barLine.leftJustified(54, u' ');
    // Characters n to n + length - 1 of the typeable line.
    auto at = [&](int n, int length) { return bar.mid(n - 1, length); };
    // The 25 digits of the free field, without the dots, blanks and check digits of the typeable
    // line: positions 6, 11, 12, 18, 24, 25, 31, 37 and 38 are left out. The pieces are 1 + 4 + 5
    // + 5 + 5 + 5 characters.
    const QString freeField = at(5, 1) + at(7, 4) + at(13, 5) + at(19, 5) + at(26, 5) + at(32, 5);
    const Amounts a = amountsOf(t);
    const auto inCents = [](__int128 units) { return int64_t(units / kCentUnits); };
    FixedRecord r(kRecordLength);
    r.constant(u"34100013")
        .number(number, 5)
        .constant(u"J000")
        .text(at(1, 3), 3)
        .text(at(4, 1), 1)
        .text(at(39, 1), 1)
        .text(at(41, 4), 4)
        .text(at(45, 10), 10)
        .text(freeField, 25)
        .text(t.payee, 30)
        .constant(t.due.toString(kDate))
        .number(inCents(a.value), kAmountWidth)
        .number(inCents(a.discounts), kAmountWidth)
        .number(inCents(a.additions), kAmountWidth)
        .constant(t.due.toString(kDate))
        .number(inCents(a.payment), kAmountWidth)
        .constant(u"000000000000000")
        .text(t.document, 20)
        .blanks(13)
        .blanks(15)
        .blanks(10);
    return r.finish();
}

QString batchTrailer(int records, int64_t totalCents) {
    FixedRecord r(kRecordLength);
    r.constant(u"34100015         ")
        .number(records, 6)
        .number(totalCents, 18)
        .constant(u"000000000000000000")
        .blanks(171)
        .blanks(10);
    return r.finish();
}

QString fileTrailer(int records) {
    FixedRecord r(kRecordLength);
    r.constant(u"34199999         000001").number(records, 6).blanks(211);
    return r.finish();
}

namespace {

void check(const Request& q) {
    if (!q.from.isValid() || !q.to.isValid())
        throw WriteRefused(QStringLiteral("Informe as datas de vencimento inicial e final."));
    if (q.bank.trimmed().isEmpty()) throw WriteRefused(QStringLiteral("Informe o banco pagador."));
    if (!allDigits(q.agency, 5)) throw WriteRefused(QStringLiteral("A agência deve ter 5 dígitos."));
    if (!allDigits(q.account, 13))
        throw WriteRefused(QStringLiteral("A conta deve ter 13 dígitos (12 da conta e o dígito verificador)."));
    const QString name = q.fileName.trimmed();
    // A slash or a dot name would lead out of the chosen folder or name a folder itself.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/'))
        throw WriteRefused(QStringLiteral("Nome de arquivo inválido: ") + q.fileName);
    if (q.folder.isEmpty() || !QFileInfo(q.folder).isDir())
        throw WriteRefused(QStringLiteral("Pasta não encontrada: ") + q.folder);
}

void selectPayer(db::Query& e, const Request& q) {
    e.add(QStringLiteral("SELECT E_CGC, E_LOG, E_CID, E_CEP FROM CTBEMPR2 WHERE E_CO = :EMP"));
    e.bind(QStringLiteral("EMP"), q.company);
}

// The payer from `e` opened.
Payer payerOf(const db::Query& e, const Request& q) {
    if (e.eof())
        throw WriteRefused(QStringLiteral("Empresa ") + q.company +
                           QStringLiteral(" não cadastrada. Arquivo não gerado."));
    Payer p;
    p.cnpj = cnpjDigits(e.fieldByName(QStringLiteral("E_CGC")).asString());
    p.address = e.fieldByName(QStringLiteral("E_LOG")).asString();
    p.city = e.fieldByName(QStringLiteral("E_CID")).asString();
    p.postalCode = e.fieldByName(QStringLiteral("E_CEP")).asString();
    p.companyName = q.companyName;
    p.agency = q.agency;
    p.account = q.account;
    p.bankName = q.bankName;
    return p;
}

// The titles due in the period, open, of the paying bank: those of a
// document type of class "0" (a type that is not registered is none).
void selectTitles(db::Query& d, const Request& q) {
    d.add(QStringLiteral("SELECT D_FOR, D_DOC, D_PAR, D_VEN, D_VAL, D_DSC, D_MUL, D_JUR, D_BAR, F_NO"));
    d.add(QStringLiteral("FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = D_HIS AND H_CL = :CLASSE"));
    d.add(QStringLiteral("WHERE D_EMP = :EMP AND D_VEN BETWEEN :DE AND :ATE AND D_PAG IS NULL AND D_BAN = :BAN"));
    // This order is also the order of the segments and their numbers in the file.
    d.add(QStringLiteral("ORDER BY D_EMP, D_VEN, F_NO, D_FOR, D_DOC, D_PAR"));
    d.bind(QStringLiteral("EMP"), q.company)
        .bind(QStringLiteral("DE"), q.from)
        .bind(QStringLiteral("ATE"), q.to)
        .bind(QStringLiteral("BAN"), q.bank)
        .bind(QStringLiteral("CLASSE"), QStringLiteral("0"));
}

// The titles from `d` opened.
std::vector<Title> titlesOf(db::Query& d) {
    std::vector<Title> out;
    for (; !d.eof(); d.next()) {
        Title t;
        t.supplier = d.fieldByName(QStringLiteral("D_FOR")).asString();
        t.document = d.fieldByName(QStringLiteral("D_DOC")).asString();
        t.instalment = d.fieldByName(QStringLiteral("D_PAR")).asString().toInt();
        t.payee = d.fieldByName(QStringLiteral("F_NO")).asString();
        t.due = d.fieldByName(QStringLiteral("D_VEN")).asDate();
        t.value = d.fieldByName(QStringLiteral("D_VAL")).asMoney();
        t.discounts = d.fieldByName(QStringLiteral("D_DSC")).asMoney();
        t.advances = d.fieldByName(QStringLiteral("D_MUL")).asMoney();
        t.additions = d.fieldByName(QStringLiteral("D_JUR")).asMoney();
        t.barLine = d.fieldByName(QStringLiteral("D_BAR")).asString();
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

Result generate(const Request& request, const QDateTime& generated, const std::function<void(int, int)>& progress) {
    check(request);
    // Both reads in one exchange with the server.
    db::Query payerRead, titlesRead;
    selectPayer(payerRead, request);
    selectTitles(titlesRead, request);
    db::runTogether({{payerRead, true}, {titlesRead, true}});
    const Payer payer = payerOf(payerRead, request);
    const std::vector<Title> list = titlesOf(titlesRead);

    Result result;
    result.path = QDir(request.folder).filePath(request.fileName.trimmed());
    // Opened after the payer is known, so a refused request or an unregistered company ends before
    // the file is touched.
    PrivateTextFileWriter file(result.path);
    file.writeLine(fileHeader(payer, generated));
    file.writeLine(batchHeader(payer));
    const int total = static_cast<int>(list.size());
    for (int i = 0; i < total; ++i) {
        if (progress) progress(i, total);
        const Title& t = list[static_cast<size_t>(i)];
        std::optional<QString> why = unfit(t);
        // Written as a subtraction because adding the payment to the total first could overflow.
        // The total stays within the limit, so the difference is never negative. A later, smaller
        // title may still fit.
        if (!why && paymentCents(t) > kTotalLimitCents - result.totalCents)
            why = QStringLiteral("total do arquivo acima do limite");
        if (why) {
            result.skipped << t.supplier.trimmed() + QStringLiteral(" ") + t.document.trimmed() +
                                  QStringLiteral(" parcela ") + QString::number(t.instalment) +
                                  QStringLiteral(": ") + *why;
            continue;
        }
        file.writeLine(segmentJ(t, result.segments + 1));
        ++result.segments;
        result.totalCents += paymentCents(t);
    }
    if (progress) progress(total, total);
    // The batch counts its own header and trailer, the file two records more. With three titles of
    // which one is skipped there are 2 segments, so the trailers say 4 and 6. Without titles they
    // say 2 and 4.
    file.writeLine(batchTrailer(result.segments + 2, result.totalCents));
    file.writeLine(fileTrailer(result.segments + 4));
    file.commit();
    return result;
}

}  // namespace vkd::payables::payment_file
