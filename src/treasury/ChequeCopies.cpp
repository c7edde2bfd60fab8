/*
 * Turns the cheques a bank issued in a period into printed copies, one page per cheque.
 * chequesForCopies folds the joined rows of cheques and instalments into one entry per cheque,
 * chequeCopyLines lays those entries out as fixed-width text, and printChequeCopies stores that
 * text and prints it. The layout also reads the program-wide nome_empresa and impressao_normal,
 * which must be set before the lines are built.
 */
#include "treasury/ChequeCopies.h"

#include "ledger/DocumentRow.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "reports/TextReport.h"
#include "shell/Generic.h"

namespace vkd::treasury {

namespace {

// Sets the page width of 90 columns; the padding in the header lines is counted to end there, as
// in 40 + 31 + 9 + 10 for the company and issue date.
const QString kRule(90, u'-');
const QString kBlankLine = QStringLiteral(" ");

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString blanks(int n) { return QString(n, u' '); }

}  // namespace

std::vector<CopiedCheque> chequesForCopies(const QString& company, const QString& bank, const ChequeCopyRange& range,
                                           db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT C.C_EM, C.C_BA, C.C_NU, C.C_VA, C.C_FA, C.C_DE, C.C_DS, C.C_CA,"));
    q.add(QStringLiteral("D.D_FOR, D.D_DOC, D.D_PAR, D.D_VAL, D.D_JUR, D.D_DSC, D.D_MUL, D.D_VEN, F.F_NO"));
    q.add(QStringLiteral("FROM VKDCHEQU C"));
    q.add(QStringLiteral("LEFT JOIN VKDDOCUM D ON D.D_EMP = C.C_EM AND D.D_BAN = C.C_BA AND D.D_CHE = C.C_NU"));
    // Belongs to the join condition: in the WHERE clause it would drop a cheque whose only matches
    // are bordereau instalments. NULL needs its own test because NULL <> 'S' is not true in SQL.
    q.add(QStringLiteral("AND (D.D_BORDERO IS NULL OR D.D_BORDERO <> 'S')"));
    q.add(QStringLiteral("LEFT JOIN ESTFORNE F ON F.F_CO = D.D_FOR"));
    q.add(QStringLiteral("WHERE C.C_EM = :EM AND C.C_BA = :BA AND C.C_DE >= :D1 AND C.C_DE <= :D2"));
    q.bind(QStringLiteral("EM"), company).bind(QStringLiteral("BA"), bank);
    q.bind(QStringLiteral("D1"), range.from).bind(QStringLiteral("D2"), range.to);
    if (!range.first.trimmed().isEmpty()) {
        q.add(QStringLiteral("AND C.C_NU >= :N1"));
        // C_NU is compared as six-digit text, so a typed 123 must become 000123. A blank limit
        // leaves its end of the range open.
        q.bind(QStringLiteral("N1"), Zeros_Esquerda(range.first.trimmed(), 6));
    }
    if (!range.last.trimmed().isEmpty()) {
        q.add(QStringLiteral("AND C.C_NU <= :N2"));
        q.bind(QStringLiteral("N2"), Zeros_Esquerda(range.last.trimmed(), 6));
    }
    // Keeps the rows of one cheque adjacent, which the grouping below relies on.
    q.add(QStringLiteral("ORDER BY C.C_EM, C.C_BA, C.C_DE, C.C_NU, D.D_FOR, D.D_DOC, D.D_PAR"));
    q.open();
    std::vector<CopiedCheque> out;
    for (; !q.eof(); q.next()) {
        auto f = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
        const QString number = f("C_NU").asString();
        // Company and bank are fixed by the query, so a new number alone starts an entry: rows
        // 000101, 000101, 000102 give two entries, with two instalments and one.
        if (out.empty() || out.back().cheque.number != number) {
            CopiedCheque c;
            c.cheque.company = f("C_EM").asString();
            c.cheque.bank = f("C_BA").asString();
            c.cheque.number = number;
            c.cheque.value = f("C_VA").asMoney();
            c.cheque.payee = f("C_FA").asString();
            c.cheque.issued = f("C_DE").asDate();
            c.cheque.description = f("C_DS").asString();
            c.cheque.cancelled = f("C_CA").asString();
            out.push_back(std::move(c));
        }
        // A null supplier means the join found no instalment; the cheque stays, with an empty
        // list.
        if (f("D_FOR").isNull()) continue;
        CopiedInstalment i;
        i.supplier = f("D_FOR").asString();
        i.supplierName = f("F_NO").asString();
        i.document = f("D_DOC").asString();
        i.net = ledger::netValue(f("D_VAL").asMoney(), f("D_JUR").asMoney(), f("D_DSC").asMoney(), f("D_MUL").asMoney());
        i.due = f("D_VEN").asDate();
        out.back().instalments.push_back(std::move(i));
    }
    return out;
}

QStringList chequeCopyLines(const std::vector<CopiedCheque>& cheques, const ChequeBank& bank, const QTime& now) {
    QStringList out;
    const QString time = now.toString(QStringLiteral("hh:mm:ss"));
    for (const CopiedCheque& copied : cheques) {
        const Cheque& c = copied.cheque;
        const QString& description = c.description;
        out << QString(QChar(18)) + QChar(27) + QStringLiteral("0") << impressao_normal.str() << kRule;
        out << Completa_Espacos(nome_empresa, 40) + blanks(31) + QStringLiteral("EMISSAO: ") + dateText(c.issued);
        out << QStringLiteral("QUOVANTILA") + blanks(64) + QStringLiteral("TRALVIN SOFTWARE");
        out << QStringLiteral("COPIA DE CHEQUE") + blanks(67) + time;
        out << kRule << kBlankLine;
        out << QStringLiteral("Banco .....: ") + bank.number + QStringLiteral(" - ") + bank.name;
        out << QStringLiteral("Agencia ...: ") + Completa_Espacos(bank.agency, 10) + blanks(41) +
                   QStringLiteral("Valor.....:") + blanks(2) + Formata_Valor(c.value, 13);
        out << QStringLiteral("C/C .......: ") + Completa_Espacos(bank.account, 10) + blanks(41) +
                   QStringLiteral("Cheque No.:") + blanks(9) + c.number;
        out << QStringLiteral("Favorecido.: ") + c.payee;
        // The second line is indented by the label's 13 columns. A description of 70 characters
        // prints as 60 and 10, and text past 80 is left out.
        out << QStringLiteral("Descricao .: ") + description.left(60);
        out << blanks(13) + description.mid(60, 20);
        out << kRule;
        out << QStringLiteral("FORNEC DESCRICAO") + blanks(28) + QStringLiteral("DOCUMENTO") + blanks(21) +
                   QStringLiteral("VALOR VENCIMENTO");
        out << kBlankLine;
        // With a six-character supplier the columns meet the heading and the rule: 6 + 1 + 36 + 1
        // + 20 + 1 + 14 + 1 + 10 = 90.
        for (const CopiedInstalment& i : copied.instalments)
            out << i.supplier + u' ' + Completa_Espacos(i.supplierName.left(36), 36) + u' ' +
                       Completa_Espacos(i.document, 20) + u' ' + Formata_Valor(i.net, 14) + u' ' + dateText(i.due);
        out << kBlankLine << kRule << kBlankLine;
        out << QStringLiteral("Autorizado por :") + blanks(23) + QStringLiteral("Visto :");
        out << kBlankLine << kRule << kBlankLine;
        // A form feed ends each cheque, the last included, so no two share a page.
        out << QString(QChar(12));
    }
    return out;
}

void printChequeCopies(const std::vector<CopiedCheque>& cheques, const ChequeBank& bank, const QString& title) {
    PrivateTextFileWriter file(reports::textReportPath(QStringLiteral("101")));
    for (const QString& line : chequeCopyLines(cheques, bank, vkd::now().time())) file.writeLine(line);
    file.commit();
    // This flag is shared with the rest of the program, so it is set here and not taken as an
    // earlier print left it.
    condensado = false;
    Imprime_Arquivo(file.content(), title);
}

}  // namespace vkd::treasury
