/*
 * Fills the registry tables with a fixed set of demonstration rows. The entry point at the end
 * passes one connection to a filler per subject; each filler keeps its rows in the code and
 * inserts them by column name, and none reads back what another wrote. Rows are tied by code
 * alone: suppliers name municipalities of the first list, and the payables demo rows name
 * suppliers and other values kept here. The dates are literals of 2024 and 2025, so the result
 * does not depend on the clock.
 */
#include "schema/DemoRows.h"
#include "schema/registries/Registries.h"

#include "platform/core/Money.h"

#include <QDate>

namespace vkd::schema::registries {

namespace {

// Each entry is code, state and name by position. The municipality codes of the suppliers come
// from this list, so a code removed here must also leave the suppliers that carry it.
void municipalities(db::Connection& c) {
    const char* const list[][3] = {
        {"3304557", "RJ", "RIO DE JANEIRO"}, {"3303302", "RJ", "NITEROI"},       {"3304904", "RJ", "SAO GONCALO"},
        {"3301702", "RJ", "DUQUE DE CAXIAS"}, {"3303906", "RJ", "PETROPOLIS"},   {"3550308", "SP", "SAO PAULO"},
        {"3509502", "SP", "CAMPINAS"},        {"3106200", "MG", "BELO HORIZONTE"}, {"3136702", "MG", "JUIZ DE FORA"},
        {"4314902", "RS", "PORTO ALEGRE"},
    };
    for (const auto& m : list)
        insertRow(c, "PROMUNICIPIO", {{"M_CODIGO", m[0]}, {"M_ESTADO", m[1]}, {"M_DESCRICAO", m[2]}});
}

void suppliers(db::Connection& c) {
    struct Supplier {
        const char* code;
        const char* name;
        const char* trade;
        int group;   // 0 "Comum", 1 "Compras ", 2 "Quovantila", 3 "Outros"
        int person;  // 0 company, 1 person
        const char* street;
        const char* number;
        const char* district;
        const char* city;
        const char* municipality;
        const char* postcode;
        const char* state;
        const char* document;  // CNPJ or CPF with its literals
        const char* situation;
        const char* expense;  // module account 0301..0304
        const char* ledger;   // accounting account of plan 001
    };
    // The payables demo documents use A-0001, A-0002 and B-0001 with the expense accounts given
    // here (0301, 0302 and 0303), so change both together. The entries cover the four groups, both
    // kinds of person and the situations L, S and C.
    const Supplier list[] = {
        {"A-0001", "AUTO POSTO ESTRELA DO NORTE LTDA", "POSTO ESTRELA", 0, 0, "AV. BRASIL", "15200", "PENHA",
         "RIO DE JANEIRO", "3304557", "21012000", "RJ", "11.222.333/0001-81", "L", "0301", "2101"},
        {"A-0002", "AUTOPECAS RODOVIA DO SOL S/A", "RODOPECAS", 1, 0, "RUA DA ESTRADA", "410", "CENTRO", "NITEROI",
         "3303302", "24020000", "RJ", "33.444.555/0001-81", "L", "0302", "2101"},
        {"B-0001", "BRASILUZ DISTRIBUIDORA DE ENERGIA S/A", "BRASILUZ", 0, 0, "PRACA XV", "20", "CENTRO",
         "RIO DE JANEIRO", "3304557", "20010010", "RJ", "55.666.777/0001-81", "L", "0303", "2101"},
        {"F-0001", "FAZENDA NACIONAL", "RECEITA FEDERAL", 3, 0, "", "", "", "BRASILIA", "", "", "DF", "", "L", "0304",
         "2102"},
        {"F-0002", "FERRAGENS MONTE VERDE LTDA", "MONTE VERDE", 0, 0, "RUA SETE", "88", "CENTRO", "PETROPOLIS",
         "3303906", "25610000", "RJ", "77.888.999/0001-81", "S", "0302", "2101"},
        // The reports print a document's own description for this one.
        {"F-0003", "FORNECEDORES DIVERSOS", "DIVERSOS", 2, 0, "", "", "", "", "", "", "RJ", "", "L", "0304", "2101"},
        {"P-0001", "PAULO ROBERTO DE ALMEIDA", "", 1, 1, "RUA DAS PALMEIRAS", "12", "ICARAI", "NITEROI", "3303302",
         "24230000", "RJ", "123.456.789-09", "L", "0302", "2101"},
        {"P-0002", "SERRALHERIA PEDRA BRANCA LTDA", "PEDRA BRANCA", 0, 0, "ESTRADA DO CAMPINHO", "1500", "CAMPO GRANDE",
         "RIO DE JANEIRO", "3304557", "23070220", "RJ", "12.345.678/0001-95", "C", "0302", "2101"},
    };
    for (const Supplier& s : list) {
        Row row{{"F_CO", s.code}, {"F_NO", s.name}, {"F_FA", s.trade}, {"F_GRUPO", s.group},
                {"F_PESSOA", s.person}, {"F_EN", s.street}, {"F_NUM", s.number}, {"F_COMPL", ""},
                {"F_BA", s.district}, {"F_CI", s.city}, {"F_MUN", s.municipality}, {"F_CE", s.postcode},
                {"F_UF", s.state}, {"F_TE", "(21) 2555-0100"}, {"F_CT", "DEPTO. COMERCIAL"},
                {"F_EMAIL", "contato@fornecedor.com.br"}, {"F_SPED", "S"}, {"F_CG", s.document}, {"F_IE", ""},
                {"F_CL", "A"}, {"F_SI", s.situation}, {"F_OBS1", ""}, {"F_OBS2", ""}, {"F_CC", s.ledger},
                {"F_DESP", s.expense}, {"F_MULTA1", Money::fromUnits(20000)}, {"F_MULTA2", "N"}, {"F_MULTA3", "S"},
                {"F_MULTA4", 1}, {"F_MORA1", Money::fromUnits(3300)}, {"F_MORA2", "S"}, {"F_MORA3", "S"},
                {"F_CFOP", "1933"}, {"F_QUE_01", "1"}};
        // The number is padded to two digits to match the table's columns: 2 gives F_QUE_02, 10
        // gives F_QUE_10. F_QUE_01 is already in the row, hence the start at 2.
        for (int q = 2; q <= 10; ++q) row.push_back({QStringLiteral("F_QUE_%1").arg(q, 2, 10, QLatin1Char('0')), "2"});
        for (int o = 1; o <= 3; ++o) row.push_back({QStringLiteral("F_QUE_OBS%1").arg(o), ""});
        insertRow(c, "ESTFORNE", row);
        // The key is company plus supplier, so each company needs its own row. Both repeat the two
        // accounts of the ESTFORNE row just inserted.
        for (const char* company : {"001", "002"})
            insertRow(c, "ESTFORNE_ASSOC",
                      {{"FA_EMP", company}, {"FA_FOR", s.code}, {"FA_CCO", s.ledger}, {"FA_CDE", s.expense},
                       {"FA_PCO", "001"}});
    }
}

void clients(db::Connection& c) {
    struct Client {
        const char* company;
        const char* code;
        const char* name;
        const char* city;
        const char* state;
        const char* document;
    };
    // The key is company plus code, so C-0001 can be a school in 001 and a club in 002. The
    // revenue demo forecast names the one of 001. States are written in full here, unlike the
    // suppliers' two-letter F_UF.
    const Client list[] = {
        {"001", "C-0001", "COLEGIO SAO JOAQUIM", "RIO DE JANEIRO", "RIO DE JANEIRO", "41.526.374/0001-22"},
        {"001", "C-0002", "CONSTRUTORA HORIZONTE LTDA", "NITEROI", "RIO DE JANEIRO", "90.234.567/0001-15"},
        {"001", "M-0001", "METALURGICA SANTA RITA S/A", "JUIZ DE FORA", "MINAS GERAIS", "12.345.678/0001-95"},
        {"001", "T-0001", "TURISMO SERRA AZUL LTDA", "PETROPOLIS", "RIO DE JANEIRO", "33.444.555/0001-81"},
        {"002", "C-0001", "CLUBE DOS BANCARIOS", "SAO PAULO", "SAO PAULO", "55.666.777/0001-81"},
    };
    for (const Client& k : list)
        insertRow(c, "RECCLIEN",
                  {{"C_EMP", k.company}, {"C_COD", k.code}, {"C_NOM", k.name}, {"C_END", "AV. PRINCIPAL 100"},
                   {"C_BAI", "CENTRO"}, {"C_CID", k.city}, {"C_CEP", "20000000"}, {"C_EST", k.state},
                   {"C_TEL", "0021-255-5010"}, {"C_CON", "FINANCEIRO"}, {"C_CGC", k.document},
                   {"C_IES", "12.345.678"}});
}

void holidays(db::Connection& c) {
    // Month times 100 plus day, so 1225 is 25 December. January is 101, not 0101, because a
    // leading zero would make the literal octal.
    const std::pair<int, const char*> fixed[] = {
        {101, "CONFRATERNIZACAO UNIVERSAL"}, {421, "TIRADENTES"}, {501, "DIA DO TRABALHO"},
        {907, "INDEPENDENCIA DO BRASIL"},    {1012, "NOSSA SENHORA APARECIDA"}, {1102, "FINADOS"},
        {1115, "PROCLAMACAO DA REPUBLICA"},  {1225, "NATAL"},
    };
    // Division and remainder undo the packing: 421 / 100 is 4 and 421 % 100 is 21, giving 21
    // April. F_DA is the whole key, so a date has room for one holiday.
    for (int year : {2024, 2025})
        for (const auto& [monthDay, name] : fixed)
            insertRow(c, "RECFERIA", {{"F_DA", QDate(year, monthDay / 100, monthDay % 100)}, {"F_FE", name}});
    // These days move with Easter and cannot join the fixed list: Carnival falls 47 days before it
    // and Good Friday two. Easter of 31 March 2024 gives 13 February and 29 March.
    insertRow(c, "RECFERIA", {{"F_DA", QDate(2024, 2, 13)}, {"F_FE", "CARNAVAL"}});
    insertRow(c, "RECFERIA", {{"F_DA", QDate(2024, 3, 29)}, {"F_FE", "PAIXAO DE CRISTO"}});
    insertRow(c, "RECFERIA", {{"F_DA", QDate(2025, 3, 4)}, {"F_FE", "CARNAVAL"}});
}

void indices(db::Connection& c) {
    insertRow(c, "VKDCADINDICE", {{"CI_COD", "01"}, {"CI_DES", "IGP-M"}, {"CI_OBS", ""}});
    insertRow(c, "VKDCADINDICE", {{"CI_COD", "02"}, {"CI_DES", "DOLAR COMERCIAL"}, {"CI_OBS", ""}});
    struct Period {
        const char* code;
        QDate from;
        QDate to;  // invalid: still open
        qint64 units;
    };
    // The periods of one index follow on without gap or overlap: the first of 01 ends on 31
    // January and the second starts on 1 February, ending on the 29th as 2024 is a leap year.
    const Period periods[] = {
        {"01", QDate(2024, 1, 1), QDate(2024, 1, 31), 10520},
        {"01", QDate(2024, 2, 1), QDate(2024, 2, 29), 10604},
        {"01", QDate(2024, 3, 1), QDate(), 10671},
        {"02", QDate(2024, 1, 1), QDate(), 49125},
    };
    for (const Period& p : periods)
        insertRow(c, "VKDMOVINDICE",
                  {{"MI_COD", p.code}, {"MI_DA1", p.from}, {"MI_DA2", p.to}, {"MI_OBS", ""},
                   {"MI_REF", Money::fromUnits(p.units)}});
}

void otherValues(db::Connection& c) {
    struct Value {
        const char* code;
        const char* name;
        int kind;  // 0 addition, 1 discount
        const char* account;
        int posting;  // 0 on inclusion, 1 on settlement, 2 both, 3 never
        const char* sign;
        int nature;  // position in the nature list
    };
    // Additions carry sign D and discounts C. Codes 0002 and 0003 must keep their kinds: the
    // payables demo types 12.50 and 3.00 on them for its energy bill, whose document row holds the
    // same amounts in D_JUR and D_DSC.
    const Value list[] = {
        {"0001", "MULTA POR ATRASO", 0, "4104", 1, "D", 6},
        {"0002", "JUROS DE MORA", 0, "4104", 1, "D", 7},
        {"0003", "DESCONTO OBTIDO", 1, "3201", 1, "C", 5},
        {"0004", "IRRF RETIDO NA FONTE", 1, "2102", 0, "C", 1},
        {"0005", "TARIFA BANCARIA", 0, "4104", 2, "D", 12},
    };
    for (const Value& v : list)
        insertRow(c, "VKDVALORES",
                  {{"V_COD", v.code}, {"V_DES", v.name}, {"V_TIP", v.kind}, {"V_PCO", "001"}, {"V_CON", v.account},
                   {"V_FOR", v.posting}, {"V_SINAL", v.sign}, {"V_NAT", v.nature}});
}

}  // namespace

// The inserts do not look for existing rows and the keys are fixed, so a second run offers the
// same keys again. Municipalities go in before the suppliers that cite them.
void demoRows(db::Connection& connection) {
    municipalities(connection);
    suppliers(connection);
    clients(connection);
    holidays(connection);
    indices(connection);
    otherValues(connection);
}

}  // namespace vkd::schema::registries
