/*
 * Fills the master data tables with a small, fixed set of linked rows for the demo. Each function
 * keeps its rows in local arrays and passes them one by one to insertRow, which matches values to
 * columns by name. Rows refer to each other by code: banks and module accounts name accounting
 * accounts from plans(), and each has a grouper from its own list. The table definitions carry no
 * foreign keys, so a changed code must be changed by hand wherever it is repeated.
 */
#include "schema/DemoRows.h"
#include "schema/masterdata/Masterdata.h"

#include "platform/core/Money.h"

namespace vkd::schema::masterdata {

namespace {

// Writes two accounting plans and their accounts. The key of CTBCONTA is plan plus code, which is
// why 1000 can stand in both 001 and 002.
void plans(db::Connection& c) {
    insertRow(c, "CTBPLANO", {{"PC_CO", "001"}, {"PC_DE", "PLANO DE CONTAS PADRÃO"}});
    insertRow(c, "CTBPLANO", {{"PC_CO", "002"}, {"PC_DE", "PLANO DE CONTAS GERENCIAL"}});

    struct Account {
        const char* plan;
        const char* code;
        const char* analytic;  // C_LA: "0" takes postings
        const char* classifier;
        const char* name;
        const char* sped;
    };
    // The accounts that banks() and accounts() point to are ones with "0" in the third field. Rows
    // with "1" head a group, as 1000 does for 1101 and 1111.
    const Account accounts[] = {
        {"001", "1000", "1", "1.1.01.01.0000", "DISPONÍVEL", "1.01.01"},
        {"001", "1101", "0", "1.1.01.01.0001", "CAIXA GERAL", "1.01.01.01"},
        {"001", "1111", "0", "1.1.01.02.0001", "BANCO FEDERAL DE FOMENTO C/C", "1.01.01.02"},
        {"001", "1112", "0", "1.1.01.02.0002", "BANCO CENTRO-SUL C/C", "1.01.01.02"},
        {"001", "1113", "0", "1.1.01.02.0003", "BANCO TRIUNFO C/C", "1.01.01.02"},
        {"001", "2000", "1", "2.1.01.01.0000", "FORNECEDORES", "2.01.01"},
        {"001", "2101", "0", "2.1.01.01.0001", "FORNECEDORES NACIONAIS", "2.01.01.01"},
        {"001", "2102", "0", "2.1.01.01.0002", "IMPOSTOS A RECOLHER", "2.01.01.03"},
        {"001", "3000", "1", "3.1.01.01.0000", "RECEITAS OPERACIONAIS", "3.01.01"},
        {"001", "3101", "0", "3.1.01.01.0001", "RECEITA DE PASSAGENS", "3.01.01.01"},
        {"001", "3102", "0", "3.1.01.01.0002", "RECEITA DE FRETAMENTO", "3.01.01.01"},
        {"001", "3201", "0", "3.2.01.01.0001", "RENDIMENTOS DE APLICAÇÕES", "3.01.03.01"},
        {"001", "4000", "1", "4.1.01.01.0000", "CUSTOS OPERACIONAIS", "3.02.01"},
        {"001", "4101", "0", "4.1.01.01.0001", "COMBUSTÍVEIS E LUBRIFICANTES", "3.02.01.01"},
        {"001", "4102", "0", "4.1.01.01.0002", "PEÇAS E ACESSÓRIOS", "3.02.01.01"},
        {"001", "4103", "0", "4.1.01.01.0003", "ENERGIA ELÉTRICA", "3.02.01.02"},
        {"001", "4104", "0", "4.1.01.01.0004", "IMPOSTOS E TAXAS", "3.02.01.03"},
        {"001", "4105", "0", "4.1.01.01.0005", "SALÁRIOS E ORDENADOS", "3.02.01.04"},
        {"001", "4106", "0", "4.1.01.01.0006", "DESPESAS BANCÁRIAS", "3.02.01.05"},
        {"002", "1000", "1", "1.1.00.00.0000", "DISPONIBILIDADES", "1.01"},
        {"002", "1010", "0", "1.1.01.00.0001", "BANCOS CONTA MOVIMENTO", "1.01.01.02"},
        {"002", "2010", "0", "2.1.01.00.0001", "CONTAS A PAGAR", "2.01.01.01"},
        {"002", "3010", "0", "3.1.01.00.0001", "RECEITAS DE TRANSPORTE", "3.01.01.01"},
        {"002", "4010", "0", "4.1.01.00.0001", "DESPESAS DE OPERAÇÃO", "3.02.01.01"},
    };
    for (const Account& a : accounts)
        insertRow(c, "CTBCONTA",
                  {{"C_PC", a.plan}, {"C_CO", a.code}, {"C_LA", a.analytic}, {"C_CL", a.classifier},
                   {"C_DE", a.name}, {"C_SPED_CONTA", a.sped}});
}

// Writes the bank groupers, four banks for each of three companies, their accounting links, and
// six clearing accounts for company 001. Codes must be unique within a company, since VKDBANCO is
// keyed by B_EM and B_CO.
void banks(db::Connection& c) {
    insertRow(c, "VKDAGRUP", {{"A_COD", "001"}, {"A_DES", "BANCOS OFICIAIS"}});
    insertRow(c, "VKDAGRUP", {{"A_COD", "002"}, {"A_DES", "BANCOS PRIVADOS"}});
    insertRow(c, "VKDAGRUP", {{"A_COD", "003"}, {"A_DES", "CAIXAS INTERNOS"}});

    struct Bank {
        const char* code;
        const char* name;
        const char* grouper;
        const char* agency;
        const char* account;
        const char* layout;
        const char* ledger;  // accounting account in plan 001
        // "S" marks the treasury's cash box, "N" a real bank; the loop below also derives the
        // address and reconciliation fields from it.
        const char* cash;
    };
    const Bank list[] = {
        {"001", "BANCO FEDERAL DE FOMENTO", "001", "3310", "45012-7", "1", "1111", "N"},
        {"237", "BANCO CENTRO-SUL", "002", "0412", "118830-2", "2", "1112", "N"},
        {"341", "BANCO TRIUNFO", "002", "7720", "09915-4", "4", "1113", "N"},
        {"999", "CAIXA DA TESOURARIA", "003", "", "", "1", "1101", "S"},
    };
    // Registries are not multi-company in the demo, so each company keeps
    // the same banks under its own code.
    for (const char* company : {"001", "002", "003"}) {
        for (const Bank& b : list) {
            // Compares the text, because == on two char pointers would compare addresses.
            const bool cash = QString::fromLatin1(b.cash) == QLatin1String("S");
            // A cash box has no address, contact, contract or bank number, so 999 gets empty text
            // there, with B_NE "E" and B_CONCILIA "N". The other three banks share one address and
            // get "N" and "S".
            insertRow(c, "VKDBANCO",
                      {{"B_EM", company}, {"B_CO", b.code}, {"B_SEQ", b.code}, {"B_DE", b.name}, {"B_AGR", b.grouper},
                       {"B_EN", cash ? "" : "AV. BORGES DE MEDEIROS 1500"}, {"B_BA", cash ? "" : "CENTRO"},
                       {"B_CI", cash ? "" : "PORTO ALEGRE"}, {"B_CE", cash ? "" : "90020025"},
                       {"B_UF", cash ? "" : "RIO GRANDE DO SUL"}, {"B_CT", cash ? "" : "GERÊNCIA DE CONTAS"},
                       {"B_TE", cash ? "" : "5132104400"}, {"B_NB", cash ? "" : b.code}, {"B_NA", b.agency},
                       {"B_CC", b.account}, {"B_CONTRATO", cash ? "" : "000120"}, {"B_NE", cash ? "E" : "N"},
                       {"B_LY", b.layout}, {"B_CTB1", b.ledger}, {"B_CTB2", ""}, {"B_CAIXA", b.cash},
                       {"B_CONCILIA", cash ? "N" : "S"}, {"B_FLUXO", "S"}});
        }
    }
    // VKDBANCO_ASSOC has no company column and is keyed by bank and plan. Writing these rows
    // inside the company loop would repeat the key on the second company.
    for (const Bank& b : list) insertRow(c, "VKDBANCO_ASSOC", {{"BA_BAN", b.code}, {"BA_PCO", "001"}, {"BA_CON", b.ledger}});

    // The banks the multiple transfers are wired to, kept by 001 (whose
    // ticket office has a summary): the card, RioCard and requisition
    // accounts, and the accounts of offices 000002, 000003 and 000005.
    const std::pair<const char*, const char*> clearing[] = {
        {"010", "CARTÃO DE CRÉDITO"},         {"011", "RIOCARD"},
        {"012", "REQUISIÇÃO"},                {"100", "BILHETERIA 000002 - RODOVIÁRIA"},
        {"101", "BILHETERIA 000003 - CENTRO"}, {"102", "BILHETERIA 000005 - AEROPORTO"},
    };
    // These codes must differ from 001, 237, 341 and 999, which company 001 already holds. They
    // carry no accounting account, so they get no row in VKDBANCO_ASSOC. The address columns are
    // not named here and are left to the database.
    for (const auto& [code, name] : clearing)
        insertRow(c, "VKDBANCO",
                  {{"B_EM", "001"}, {"B_CO", code}, {"B_SEQ", code}, {"B_DE", name}, {"B_AGR", "003"},
                   {"B_NB", ""}, {"B_NA", ""}, {"B_CC", ""}, {"B_NE", "N"}, {"B_LY", "1"}, {"B_CTB1", ""},
                   {"B_CTB2", ""}, {"B_CAIXA", "N"}, {"B_CONCILIA", "N"}, {"B_FLUXO", "N"}});
    // Gives bank 001 a second link, to account 1010 in plan 002; the loop above covered plan 001.
    insertRow(c, "VKDBANCO_ASSOC", {{"BA_BAN", "001"}, {"BA_PCO", "002"}, {"BA_CON", "1010"}});
}

// Writes the module's chart of accounts, its links to the accounting plans and one month of
// forecast, all under company 001 where the table has a company column.
void accounts(db::Connection& c) {
    const std::pair<const char*, const char*> groupers[] = {
        {"00100", "RECEITAS OPERACIONAIS"},   {"00200", "RECEITAS NÃO OPERACIONAIS"},
        {"00300", "DESPESAS OPERACIONAIS"},   {"00400", "DESPESAS ADMINISTRATIVAS"},
        {"00900", "TRANSFERÊNCIAS ENTRE BANCOS"},
    };
    for (const auto& [code, name] : groupers) insertRow(c, "VKDAGRUPACONTAS", {{"AC_COD", code}, {"AC_DES", name}});

    struct Account {
        const char* code;
        const char* name;
        const char* type;     // C_TIPO: 1 operational revenue, 2 other revenue, 3 expense
        const char* balance;  // C_BALANCO
        const char* grouper;
        // The position within the grouper, not within the two-character group: 0303 starts with 03
        // but is number 1 of grouper 00400, and 5100 follows there as number 3.
        int order;
        // Empty for synthetic rows and for the transfer pseudo-accounts, which have no accounting
        // account.
        const char* provision;  // plan 001
        const char* payment;
        // Rows that leave out this last field get "A", so just the heading rows spell it out.
        const char* kind = "A";  // C_SIN_ANA: "S" a synthetic row heading its two-character group
    };
    // Every group of the trial balance has its synthetic row ("00" after
    // the group); the expense groups 51 and 73 lie in the range the trial
    // balance takes its percentages from (5100 to 8099).
    const Account chart[] = {
        {"0100", "RECEITAS OPERACIONAIS", "1", "1", "00100", 0, "", "", "S"},
        {"0101", "RECEITA DE PASSAGENS", "1", "1", "00100", 1, "3101", "1111"},
        {"0102", "RECEITA DE FRETAMENTO", "1", "1", "00100", 2, "3102", "1111"},
        {"0200", "RECEITAS NÃO OPERACIONAIS", "2", "3", "00200", 0, "", "", "S"},
        {"0201", "RENDIMENTOS DE APLICAÇÕES", "2", "3", "00200", 1, "3201", "1112"},
        {"0300", "DESPESAS OPERACIONAIS", "3", "4", "00300", 0, "", "", "S"},
        {"0301", "COMBUSTÍVEIS E LUBRIFICANTES", "3", "4", "00300", 1, "2101", "4101"},
        {"0302", "PEÇAS E ACESSÓRIOS", "3", "4", "00300", 2, "2101", "4102"},
        {"0303", "ENERGIA ELÉTRICA", "3", "4", "00400", 1, "2101", "4103"},
        {"0304", "IMPOSTOS E TAXAS", "3", "4", "00400", 2, "2102", "4104"},
        {"5100", "DESPESAS COM PESSOAL", "3", "4", "00400", 3, "", "", "S"},
        {"5101", "SALÁRIOS E ORDENADOS", "3", "4", "00400", 4, "2101", "4105"},
        {"7300", "DESPESAS FINANCEIRAS", "3", "4", "00400", 5, "", "", "S"},
        {"7301", "TARIFAS BANCÁRIAS", "3", "4", "00400", 6, "2101", "4106"},
        // Pseudo-accounts of the two rows of a transfer between banks.
        {"000T", "TRANSFERÊNCIA - BANCO RECEBEDOR", "1", "0", "00900", 1, "", ""},
        {"999T", "TRANSFERÊNCIA - BANCO PAGADOR", "3", "0", "00900", 2, "", ""},
    };
    for (const Account& a : chart) {
        // The row is built in three steps because the monthly amounts sit in the middle; insertRow
        // names each column, so the order is for reading.
        Row row{{"C_EM", "001"}, {"C_CO", a.code}, {"C_DE", a.name}, {"C_PR", Money()}, {"C_US", "0"},
                {"C_RE", "0"}, {"C_SN", "0"}, {"C_CTB1", a.provision}, {"C_CTB2", a.payment}, {"C_TIPO", a.type},
                {"C_INV", "N"}};
        // The first amount column is plain C_PR, so the numbered ones start at 2. They have no
        // leading zero, to match the series in the table definition: C_PR2 up to C_PR12.
        for (int month = 2; month <= 12; ++month) row.push_back({QStringLiteral("C_PR%1").arg(month), Money()});
        // C_COD2 repeats the account's own code. C_RELAT_DESP is "0" for type 3 and "1" otherwise,
        // so 0301 gets "0" and 0101 gets "1".
        row.insert(row.end(), {{"C_VLR1", Money()}, {"C_VLR2", Money()}, {"C_INTEGRA", "0"}, {"C_BALANCO", a.balance},
                               {"C_SIN_ANA", a.kind}, {"C_AGRUP", a.grouper}, {"C_COD2", a.code}, {"C_SEQ", a.order},
                               {"C_RELAT_DESP", a.type == QLatin1String("3") ? "0" : "1"}});
        insertRow(c, "VKDCONTA", row);
        // Tests the first character, so an empty code skips the link. Of the 16 accounts, nine get
        // one: five synthetic rows and two transfer rows do not. The link holds the same pair as
        // C_CTB1 and C_CTB2.
        if (*a.provision)
            insertRow(c, "VKDCONTA_ASSOC",
                      {{"CA_CON", a.code}, {"CA_PCO", "001"}, {"CA_CON1", a.provision}, {"CA_CON2", a.payment}});
    }
    // Account 0101 is also linked in plan 002, under a second key, to that plan's own codes 3010
    // and 1010.
    insertRow(c, "VKDCONTA_ASSOC", {{"CA_CON", "0101"}, {"CA_PCO", "002"}, {"CA_CON1", "3010"}, {"CA_CON2", "1010"}});

    // January forecast of the passenger revenue: weekdays heavier than weekends.
    Row forecast{{"CP_EMP", "001"}, {"CP_COD", "0101"}, {"CP_MES", "01"}};
    // The weekend is a pattern on the day number, as the forecast has a month but no year. Days 6,
    // 7, 13, 14, 20, 21, 27 and 28 get 8500 times 10000 units, the other 23 get 12500 times 10000.
    // Days are padded to two digits to match CP_V01 to CP_V31.
    for (int day = 1; day <= 31; ++day)
        forecast.push_back({QStringLiteral("CP_V%1").arg(day, 2, 10, QLatin1Char('0')),
                            Money::fromUnits((day % 7 == 0 || day % 7 == 6 ? 8500 : 12500) * qint64(10000))});
    insertRow(c, "VKDCONTA_PREVISTO", forecast);
}

// Writes seven document types chosen so that each classification and each posting value occurs at
// least once.
void documentTypes(db::Connection& c) {
    struct Type {
        const char* code;
        const char* name;
        const char* substitutes;
        const char* classification;  // 0 title, 1 utility, 2 tax, 3 other
        const char* advance;
        int posting;                 // 0 registration, 1 settlement, 2 both, 3 never
        const char* abbreviation;
    };
    // For posting, 02 stands for registration, 05 for never and 06 for both, and the rest post at
    // settlement. Type 03 is the one that substitutes, and 07 the one marked as an advance.
    const Type types[] = {
        {"01", "NOTA FISCAL", "N", "0", "N", 1, "NF"},
        {"02", "DUPLICATA", "N", "0", "N", 0, "DUP"},
        {"03", "BOLETO BANCÁRIO", "S", "0", "N", 1, "BOL"},
        {"04", "CONTA DE ENERGIA", "N", "1", "N", 1, "ENE"},
        {"05", "CONTA DE TELEFONE", "N", "1", "N", 3, "TEL"},
        {"06", "IMPOSTOS FEDERAIS", "N", "2", "N", 2, "IMP"},
        {"07", "ADIANTAMENTO A FORNECEDOR", "N", "3", "S", 1, "ADT"},
    };
    for (const Type& t : types)
        insertRow(c, "VKDHISTO",
                  {{"H_CO", t.code}, {"H_DE", t.name}, {"H_SU", t.substitutes}, {"H_CL", t.classification},
                   {"H_ANTECIPA", t.advance}, {"H_FOR", t.posting}, {"H_SIG", t.abbreviation}});
}

}  // namespace

// Plans come first because the later steps name their accounts. It opens no transaction of its
// own, relying on insertDemoRows for that, and expects empty tables, since a second run would
// repeat the primary keys.
void demoRows(db::Connection& connection) {
    plans(connection);
    banks(connection);
    accounts(connection);
    documentTypes(connection);
}

}  // namespace vkd::schema::masterdata
