#include "schema/DemoRows.h"
#include "schema/payables/Payables.h"

#include "platform/core/Clock.h"
#include "platform/core/Money.h"

#include <QDate>

namespace vkd::schema::payables {

namespace {

// A typeable line with nothing typed: the five masks' blanks and dots.
const QString kEmptyBarLine = QStringLiteral("     .     ") + QLatin1Char(' ') + QStringLiteral("     .      ") +
                              QLatin1Char(' ') + QStringLiteral("     .      ") + QLatin1Char(' ') + QLatin1Char(' ') +
                              QLatin1Char(' ') + QString(14, QLatin1Char(' '));

Money amount(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

struct Document {
    const char* company;
    const char* supplier;
    const char* number;
    int instalment;
    const char* type;
    int emittedDay;  // day offsets from the first of the current month (negative: the month before)
    int dueDay;
    const char* value;
    const char* additions;
    const char* discounts;
    const char* account;
    const char* bank;
    const char* description;
};

// The demo months are the current one and the previous one; nothing is
// typed after the first of the current month, so no date lies after today.
// Every instalment is written open: the demo's books (src/demo) pay "NF
// 4512" and the advance "ADT 0001" through the settlement, "NF 3310" of 002
// by a settling cheque, put "DUP 3120" of 002 on a bordereau and "NF 7730"
// of 003 on a cheque that does not settle.
const Document kDocuments[] = {
    {"001", "A-0001", "NF 1001", 1, "01", -3, 20, "1250.00", "0", "0", "0301", "001", "OLEO DIESEL S10 - 2.500 LITROS"},
    {"001", "A-0002", "DUP 2207", 1, "02", -10, 20, "300.00", "0", "0", "0302", "237", "PNEUS E CAMARAS 1/3"},
    {"001", "A-0002", "DUP 2207", 2, "02", -10, 50, "300.00", "0", "0", "0302", "237", "PNEUS E CAMARAS 2/3"},
    {"001", "A-0002", "DUP 2207", 3, "02", -10, 80, "300.00", "0", "0", "0302", "237", "PNEUS E CAMARAS 3/3"},
    {"001", "B-0001", "ENERGIA 0031", 1, "04", -5, 10, "845.30", "12.50", "3.00", "0303", "001",
     "ENERGIA ELETRICA DA GARAGEM CENTRAL"},
    {"001", "A-0002", "NF 4512", 1, "01", -20, -3, "2180.40", "0", "0", "0302", "237", "PECAS E ACESSORIOS"},
    // An advance that no document deducts yet: once paid, the register offers it.
    {"001", "A-0001", "ADT 0001", 1, "07", -15, -15, "500.00", "0", "0", "0301", "001",
     "ADIANTAMENTO PARA COMBUSTIVEL"},
    {"002", "A-0001", "NF 3310", 1, "01", -12, -6, "1480.00", "0", "0", "0301", "237", "OLEO DIESEL S10 - 3.000 LITROS"},
    {"002", "A-0002", "DUP 3120", 1, "02", -8, 15, "410.00", "0", "0", "0302", "237", "PASTILHAS DE FREIO 1/2"},
    {"002", "A-0002", "DUP 3120", 2, "02", -8, 45, "410.00", "0", "0", "0302", "237", "PASTILHAS DE FREIO 2/2"},
    {"003", "B-0001", "NF 7730", 1, "04", -4, 12, "632.80", "0", "0", "0303", "001", "ENERGIA ELETRICA DA GARAGEM DE LONDRINA"},
};

}  // namespace

void demoRows(db::Connection& c) {
    const QDate today = vkd::now().date();
    const QDate first = today.addDays(1 - today.day());
    const auto day = [&first](int offset) { return first.addDays(offset); };
    for (const Document& d : kDocuments) {
        insertRow(c, "VKDDOCUM",
                  {{"D_EMP", d.company}, {"D_FOR", d.supplier}, {"D_DOC", d.number}, {"D_HIS", d.type},
                   {"D_EMI", day(d.emittedDay)}, {"D_DIG", day(std::max(d.emittedDay, -1))}, {"D_VEN", day(d.dueDay)},
                   {"D_VAL", amount(d.value)}, {"D_CON", d.account}, {"D_CHE", "      "},
                   {"D_SUB", QString(d.instalment > 1 || QLatin1String(d.number).startsWith(QLatin1String("DUP")) ? 10 : 20,
                                     QLatin1Char(' '))},
                   {"D_BAN", d.bank}, {"D_DES", d.description}, {"D_STA", "0"},
                   {"D_JUR", amount(d.additions)}, {"D_DSC", amount(d.discounts)},
                   {"D_PAG", QDate()}, {"D_APR", "N"}, {"D_BAR", kEmptyBarLine},
                   {"D_BORDERO", "N"}, {"D_MUL", Money()}, {"D_JUR2", Money()}, {"D_MUL2", Money()},
                   {"D_MUL3", QDate()}, {"D_PAR", d.instalment}, {"D_IND", "00"}, {"D_ANTECIPACAO", ""},
                   {"D_CTB", 0}, {"D_INTEG_PROV", "N"}, {"D_INTEG_PAGT", "N"}, {"D_USU", "GERENTE"}});
    }
    // The other values of the energy bill.
    for (const auto& [code, value] : {std::pair{"0002", "12.50"}, std::pair{"0003", "3.00"}})
        insertRow(c, "VKDVALORES_DETALHES",
                  {{"O_EMP", "001"}, {"O_FOR", "B-0001"}, {"O_DOC", "ENERGIA 0031"}, {"O_PAR", 1}, {"O_COD", code},
                   {"O_VLR", amount(value)}, {"O_STA", "0"}});

    // The limited user types documents on the fuel and parts accounts only.
    for (const char* account : {"0301", "0302"})
        insertRow(c, "VKDUSU_CONTAS", {{"UC_USU", "OPERADOR"}, {"UC_CON", account}});

    // Invoices of the central warehouse: the first became "NF 1001", the
    // other two wait for a document.
    struct Invoice {
        const char* supplier;
        const char* number;
        int emittedDay;
        int dueDay;
        const char* value;
        const char* account;
        const char* document;  // the payable document holding it; empty: waiting
    };
    const Invoice invoices[] = {
        {"A-0001", "1001", -3, 20, "1250.00", "0301", "NF 1001"},
        {"A-0002", "4530", -2, 28, "615.90", "0302", ""},
        {"A-0002", "4531", -1, 28, "98.40", "0302", ""},
    };
    for (const Invoice& i : invoices) {
        Row row{{"D_EMP", "001"}, {"D_ALM", "001"}, {"D_ENT", day(std::max(i.emittedDay, -1))},
                {"D_EMI", day(i.emittedDay)}, {"D_FOR", i.supplier}, {"D_DOC", i.number}, {"D_SER", "A"},
                {"D_VAL", amount(i.value)}, {"D_ICM", amount("12.00")}, {"D_IPI", Money()}, {"D_DES", Money()},
                {"D_TIP", "0"}, {"D_SIT", *i.document ? "1" : "0"}, {"D_CEN", "    "}, {"D_CON", i.account},
                {"D_VKD", i.document}, {"D_VEN", day(i.dueDay)}};
        for (const char* zero : {"V_FRE", "V_SEG", "V_OUT", "D_BIC", "D_VIC"}) row.push_back({zero, Money()});
        row.push_back({"D_OBS", ""});
        for (const char* zero : {"D_BST", "D_VST", "D_PES"}) row.push_back({zero, Money()});
        row.push_back({"D_ATV", "S"});
        for (const char* empty : {"D_NAT", "D_CFO", "D_PLA", "D_REF"}) row.push_back({empty, ""});
        row.push_back({"D_QTV", 0});
        row.push_back({"D_CHV", ""});
        for (const char* zero : {"D_PIS", "D_COF", "D_CSL", "D_IRR", "D_INS", "D_ISS"}) row.push_back({zero, Money()});
        row.push_back({"D_OB2", ""});
        row.push_back({"D_TIPO", 0});
        row.push_back({"D_IMP", "N"});
        insertRow(c, "ESTENTRA", row);
    }
}

}  // namespace vkd::schema::payables
