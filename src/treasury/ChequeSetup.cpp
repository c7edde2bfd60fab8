/*
 * Reads the company's cheque settings, the drawn bank and the company's place from the database,
 * and holds the small text rules of cheque entry. Each read opens its own query with bound values
 * and takes the first row, and a missing row comes back as an empty result, not as an error.
 * drawnBankRefusal turns the outcome of readChequeBank into the message for the user.
 */
#include "treasury/ChequeSetup.h"

#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "treasury/Banks.h"
#include "treasury/TreasuryTexts.h"

namespace vkd::treasury {

std::optional<ChequeParameters> readChequeParameters(const QString& company) {
    db::Query q;
    q.add(QStringLiteral("SELECT G_MOS, G_MOP, BAIXA2, C_NOR, C_CON, C_TED FROM CTBPARA2 WHERE C_COD = :COD"));
    q.bind(QStringLiteral("COD"), company);
    q.open();
    if (q.eof()) return std::nullopt;
    auto text = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    return ChequeParameters{text("G_MOS").trimmed(), text("G_MOP").trimmed(), text("BAIXA2"),
                            text("C_NOR") == QLatin1String("B"), text("C_CON"), text("C_TED")};
}

std::optional<DrawnBank> readChequeBank(const QString& code) {
    db::Query q;
    q.add(QStringLiteral("SELECT B_DE, B_NB, B_LY, B_NA, B_CC, B_CI, B_CTB2 FROM VKDBANCO WHERE B_EM = :EM AND B_CO = :CO"));
    // Banks are searched under empresa_cadastros, not the current company, so the same code
    // registered under another company is not found.
    q.bind(QStringLiteral("EM"), empresa_cadastros.str()).bind(QStringLiteral("CO"), code);
    q.open();
    if (q.eof()) return std::nullopt;
    auto text = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    // The city is cut and then filled to exactly 15, the width the date line of the cheque face
    // counts on: "NITEROI" gets eight blanks.
    return DrawnBank{text("B_DE"), text("B_NB"), text("B_LY"), text("B_NA"), text("B_CC"),
                      Completa_Espacos(text("B_CI").left(15), 15), text("B_CTB2")};
}

QString drawnBankRefusal(const std::optional<DrawnBank>& bank) {
    // A missing bank is settled first, as exclusiveTo can be read only from a row that was found.
    return bank ? exclusiveRefusal(bank->exclusiveTo) : texts::bancoNaoEncontrado;
}

CompanyPlace readCompanyPlace(const QString& company) {
    db::Query q;
    q.add(QStringLiteral("SELECT E_CID, E_CGC FROM CTBEMPR2 WHERE E_CO = :CO"));
    q.bind(QStringLiteral("CO"), company);
    q.open();
    if (q.eof()) return {};
    return {q.fieldByName(QStringLiteral("E_CID")).asString(), q.fieldByName(QStringLiteral("E_CGC")).asString()};
}

// Reads back through transferChequeDestination only for a three-digit code: "033" gives "T_033"
// and returns as "033", but "33" gives "T_33", which is too short.
QString transferChequeDocument(const QString& destination) { return QStringLiteral("T_") + destination.trimmed(); }

std::optional<QString> transferChequeDestination(const QString& documentText) {
    const QString t = documentText.trimmed();
    // Five characters are the prefix of two plus the three of the bank, so mid(2, 3) below takes
    // the whole remainder.
    if (!t.startsWith(QLatin1String("T_")) || t.size() != 5) return std::nullopt;
    const QString bank = t.mid(2, 3);
    for (QChar c : bank)
        if (!c.isDigit()) return std::nullopt;
    return bank;
}

bool issueYearTyped(const QString& dateText) {
    // In "05/03/2024" position 6 holds the "2" of the year. Shorter text yields a null character,
    // which counts as no year and avoids reading past the end.
    const QChar first = dateText.size() > 6 ? dateText.at(6) : QChar();
    return first == u'1' || first == u'2';
}

}  // namespace vkd::treasury
