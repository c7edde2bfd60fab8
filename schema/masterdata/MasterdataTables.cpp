#include "schema/masterdata/Masterdata.h"

namespace vkd::schema::masterdata {

namespace {

// Accounting account codes in the association tables: as wide as the
// account masks (up to five characters), not the four of older databases.
constexpr int kAccountCode = 5;

}  // namespace

std::vector<Table> tables() {
    return {
        // Accounting plans and accounts (accounting module; read here).
        Table{"CTBPLANO", {Col::chr("PC_CO", 3), Col::varchr("PC_DE", 40)}, {"PC_CO"}},
        Table{"CTBCONTA",
              {Col::chr("C_PC", 3), Col::chr("C_CO", kAccountCode), Col::chr("C_LA", 1), Col::chr("C_CL", 15),
               Col::varchr("C_DE", 40), Col::varchr("C_SPED_CONTA", 30)},
              {"C_PC", "C_CO"}},

        // Banks of each registry company.
        Table{"VKDBANCO",
              {Col::chr("B_EM", 3), Col::chr("B_CO", 3), Col::chr("B_SEQ", 3), Col::varchr("B_DE", 40),
               Col::chr("B_AGR", 3), Col::varchr("B_EN", 40), Col::varchr("B_BA", 20), Col::varchr("B_CI", 20),
               Col::chr("B_CE", 8), Col::varchr("B_UF", 20), Col::varchr("B_CT", 30), Col::varchr("B_TE", 13),
               Col::chr("B_NB", 3), Col::chr("B_NA", 5), Col::chr("B_CC", 10), Col::chr("B_CONTRATO", 6),
               Col::chr("B_NE", 1), Col::chr("B_LY", 1), Col::chr("B_CTB1", kAccountCode), Col::chr("B_CTB2", 3),
               Col::chr("B_CAIXA", 1), Col::chr("B_CONCILIA", 1), Col::chr("B_FLUXO", 1)},
              {"B_EM", "B_CO"}},
        // The accounting account of a bank code in each plan, for every company.
        Table{"VKDBANCO_ASSOC",
              {Col::chr("BA_BAN", 3), Col::chr("BA_PCO", 3), Col::chr("BA_CON", kAccountCode).required()},
              {"BA_BAN", "BA_PCO"}},
        Table{"VKDAGRUP", {Col::chr("A_COD", 3), Col::varchr("A_DES", 40)}, {"A_COD"}},

        // The module's chart of accounts, always under company "001".
        Table{"VKDCONTA",
              join({{Col::chr("C_EM", 3), Col::chr("C_CO", 5), Col::varchr("C_DE", 40), Col::money("C_PR"),
                     Col::chr("C_US", 1), Col::chr("C_RE", 1), Col::chr("C_SN", 1), Col::chr("C_CTB1", kAccountCode),
                     Col::chr("C_CTB2", kAccountCode), Col::chr("C_TIPO", 1), Col::chr("C_INV", 1)},
                    Col::series(Col::money, "C_PR", 2, 12, 1),
                    {Col::money("C_VLR1"), Col::money("C_VLR2"), Col::chr("C_INTEGRA", 1), Col::chr("C_BALANCO", 1),
                     Col::chr("C_SIN_ANA", 1), Col::chr("C_AGRUP", 5), Col::chr("C_COD2", 5), Col::integer("C_SEQ"),
                     Col::chr("C_RELAT_DESP", 1)}}),
              {"C_EM", "C_CO"}},
        // Daily forecast of an account for a calendar month.
        Table{"VKDCONTA_PREVISTO",
              join({{Col::chr("CP_EMP", 3), Col::chr("CP_COD", 5), Col::chr("CP_MES", 2)},
                    Col::series(Col::money, "CP_V", 1, 31)}),
              {"CP_EMP", "CP_COD", "CP_MES"}},
        Table{"VKDCONTA_ASSOC",
              {Col::chr("CA_CON", 5), Col::chr("CA_PCO", 3), Col::chr("CA_CON1", kAccountCode).required(),
               Col::chr("CA_CON2", kAccountCode).required()},
              {"CA_CON", "CA_PCO"}},
        Table{"VKDAGRUPACONTAS", {Col::chr("AC_COD", 5), Col::varchr("AC_DES", 40)}, {"AC_COD"}},

        // Document types.
        Table{"VKDHISTO",
              {Col::chr("H_CO", 2), Col::varchr("H_DE", 30), Col::chr("H_SU", 1), Col::chr("H_CL", 1),
               Col::chr("H_ANTECIPA", 1), Col::integer("H_FOR"), Col::varchr("H_SIG", 5)},
              {"H_CO"}},
    };
}

}  // namespace vkd::schema::masterdata
