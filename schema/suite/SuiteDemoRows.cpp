#include "schema/DemoRows.h"
#include "schema/suite/Suite.h"

#include "platform/core/Clock.h"
#include "platform/core/Money.h"

#include <QDate>

namespace vkd::schema::suite {

namespace {

struct Company {
    const char* code;
    const char* name;
    const char* cnpj;
    const char* address;
    const char* city;
    const char* cep;
    const char* retroactive;  // G_ALR: "1" accepts retroactive entries
    const char* chequeSettles;  // BAIXA2: "S" a cheque pays its instalments
};

// 003's name carries the word of the VELRA rules (the fleet on the
// daily-availability revenue page, the line controls, the bordereau
// without signatures), so the demo shows them too.
const Company kCompanies[] = {
    {"001", "VIAÇÃO ALTO JACARANDÁ LTDA", "12.345.678/0001-95", "AV. DAS PALMEIRAS 1200", "PORTO ALEGRE", "90010-000", "1", "N"},
    {"002", "EXPRESSO MARAVILHA DO SUL LTDA", "98.765.432/0001-98", "RUA DOS TROPEIROS 455", "CURITIBA", "80020-100", "1", "S"},
    {"003", "TRANSPORTES VELRA SERRANA S/A", "45.612.378/0001-84", "RODOVIA DO CAFÉ KM 12", "LONDRINA", "86010-200", "0", "N"},
};

void companies(db::Connection& c) {
    for (const Company& e : kCompanies) {
        insertRow(c, "CTBEMPR2",
                  {{"E_CO", e.code}, {"E_NO", e.name}, {"E_PCO", "001"}, {"E_CGC", e.cnpj}, {"E_LOG", e.address},
                   {"E_CID", e.city}, {"E_CEP", e.cep}, {"E_NO2", e.name}, {"E_REG", QStringLiteral("4320%1").arg(e.code)},
                   {"E_FUN", QDate(1987, 3, 16)}, {"E_NOC", "HELENA CASTANHEIRA"}, {"E_CRC", "RS-045123/O-7"},
                   {"E_RNO", "OTÁVIO BRANDÃO LEME"}, {"E_RCI", "123.456.789-09"}, {"E_ATIVA1", "S"}, {"E_ATIVA2", "S"}});
        insertRow(c, "CTBPARA2",
                  {{"C_COD", e.code}, {"G_COM", QDate(2024, 1, 2)}, {"G_ALR", e.retroactive}, {"G_TOL", 5},
                   {"G_AUT", "0"}, {"G_MOS", "REAL"}, {"G_MOP", "REAIS"}, {"C_BORDERO", "000000"}, {"C_TIP_DOC", ""},
                   {"C_DES1", "Solicitamos a V.Sas. efetuar os pagamentos abaixo relacionados,"},
                   {"C_DES2", "debitando o valor total em nossa conta corrente."}, {"C_DES3", "Atenciosamente,"},
                   {"BAIXA1", "N"}, {"BAIXA2", e.chequeSettles}, {"BAIXA3", "N"}, {"CLASS_BORDERO", "N"}, {"C_NOR", "C"},
                   {"C_CON", "COM1"}, {"C_TED", "N"}, {"C_AUT", "N"}, {"C_NF_ALTERA", "N"}, {"MASK_FOR", "A-9999"},
                   {"MASK_CT_CONT1", "9999"}, {"MASK_CT_CONT2", "9.9.99.99.9999"}, {"MASK_VKD_CONT1", "9999"},
                   {"MULTI_EMPRESA", "N"}, {"E_EXIBE_CARACT", "S"}});
    }
}

// Positions (from 1) of the rights string that the limited user lacks:
// the parameters, the bank groupers, the bank payment file, the monthly menu
// and the yearly purge.
constexpr int kLimitedOff[] = {8, 9, 29, 41, 42, 43, 141};

QString limitedRights() {
    QString rights(160, QLatin1Char('1'));
    for (int position : kLimitedOff) rights[position - 1] = QLatin1Char('0');
    return rights;
}

void user(db::Connection& c, const char* code, const char* name, const char* storedPassword, const QString& rights,
          const QStringList& companies) {
    Row row{{"U_COD", code}, {"U_NOM", name}, {"U_SEN", storedPassword}, {"U_LIB", "S"}, {"U_SI03", rights}};
    for (int slot = 1; slot <= 10; ++slot)
        row.push_back({QStringLiteral("U_EMP%1").arg(slot), slot <= companies.size() ? companies[slot - 1] : QString()});
    insertRow(c, "USUARIOS", row);
}

void users(db::Connection& c) {
    // U_SEN holds the password as the suite stores it: upper case, blanks
    // removed, zero-filled on the left to ten characters.
    user(c, "GERENTE", "MARIANA TAVARES DE AZEVEDO", "0000GER123", QString(160, QLatin1Char('1')),
         {"001", "002", "003"});
    user(c, "OPERADOR", "JOÃO PEDRO SANTARÉM", "0000OPE123", limitedRights(), {"001", "002"});
}

void warehouses(db::Connection& c) {
    insertRow(c, "ESTALMOX", {{"A_CO", "001"}, {"A_NO", "ALMOXARIFADO CENTRAL"}});
    insertRow(c, "ESTALMOX", {{"A_CO", "002"}, {"A_NO", "ALMOXARIFADO DA GARAGEM"}});
    insertRow(c, "ESTALMOX", {{"A_CO", "003"}, {"A_NO", "ALMOXARIFADO DE PEÇAS"}});
}

void errorTexts(db::Connection& c) {
    const char* const duplicate = "Registro já cadastrado. Verifique o código informado.";
    const char* const locked = "Registro em uso por outro usuário. Tente novamente em instantes.";
    const char* const missing = "Campo obrigatório não informado.";
    // A value beyond a column: SQLSTATE 22003, and the servers' own codes.
    const char* const overflow = "Valor acima do limite que o banco de dados pode gravar. Nada foi gravado.";
    const std::pair<const char*, const char*> rows[] = {
        {"ORA-00001", duplicate},
        {"23505", duplicate},
        {"2627", duplicate},
        {"UNIQUE constraint failed", duplicate},
        {"ORA-00054", locked},
        {"55P03", locked},
        {"ORA-01400", missing},
        {"23502", missing},
        {"ORA-02292", "Registro não pode ser excluído: existem lançamentos que dependem dele."},
        {"22003", overflow},
        {"ORA-01438", overflow},
        {"ORA-01426", overflow},
        {"8115", overflow},
    };
    for (const auto& [code, text] : rows) insertRow(c, "MENINTEG", {{"I_COD", code}, {"I_DES", text}});
}

}  // namespace

// The ticket-office summary of the first day of the current month (office
// "000003": card sales in two amounts, no transport-card sales, requisitions).
void ticketOffice(db::Connection& c) {
    const QDate today = vkd::now().date();
    insertRow(c, "BIL_RESUMO_BILHETERIA",
              {{"BP_EMP", "001"}, {"BP_DAT", today.addDays(1 - today.day())}, {"BP_BIL", "000003"},
               {"BP_D_CAR1", vkd::Money::parseOrThrow(u"1200.00")}, {"BP_D_CAR2", vkd::Money::parseOrThrow(u"350.50")},
               {"BP_D_VLR3", vkd::Money()}, {"BP_D_VLR7", vkd::Money::parseOrThrow(u"240.00")}});
}

void demoRows(db::Connection& connection) {
    companies(connection);
    ticketOffice(connection);
    users(connection);
    warehouses(connection);
    errorTexts(connection);
}

}  // namespace vkd::schema::suite
