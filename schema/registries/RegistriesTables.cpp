#include "schema/registries/Registries.h"

namespace vkd::schema::registries {

namespace {

// Accounting and module account codes: as wide as the account masks, like
// the other association tables.
constexpr int kAccountCode = 5;

}  // namespace

std::vector<Table> tables() {
    return {
        // Suppliers of the whole suite (stock module). The columns this
        // module writes, in the documented order; F_QUE_10 exists unused.
        Table{"ESTFORNE",
              join({{Col::chr("F_CO", 6), Col::varchr("F_NO", 40), Col::varchr("F_FA", 30), Col::integer("F_GRUPO"),
                     Col::integer("F_PESSOA"), Col::varchr("F_EN", 40), Col::chr("F_NUM", 6),
                     Col::varchr("F_COMPL", 20), Col::varchr("F_BA", 20), Col::varchr("F_CI", 20),
                     Col::chr("F_MUN", 7), Col::chr("F_CE", 8), Col::chr("F_UF", 2), Col::varchr("F_TE", 100),
                     Col::varchr("F_CT", 100), Col::varchr("F_EMAIL", 100), Col::chr("F_SPED", 1),
                     Col::varchr("F_CG", 18), Col::varchr("F_IE", 15), Col::varchr("F_CL", 20), Col::chr("F_SI", 1),
                     Col::varchr("F_OBS1", 200), Col::varchr("F_OBS2", 200), Col::chr("F_CC", kAccountCode),
                     Col::chr("F_DESP", kAccountCode), Col::money("F_MULTA1"), Col::chr("F_MULTA2", 1),
                     Col::chr("F_MULTA3", 1), Col::integer("F_MULTA4"), Col::money("F_MORA1"), Col::chr("F_MORA2", 1),
                     Col::chr("F_MORA3", 1), Col::chr("F_CFOP", 4)},
                    Col::series(Col::chr, 1, "F_QUE_", 1, 10),
                    Col::series(Col::varchr, 200, "F_QUE_OBS", 1, 3, 1)}),
              {"F_CO"},
              // The look-up by name.
              {{"F_NO", "F_CO"}}},
        // A supplier's accounting and expense accounts: one row per company.
        Table{"ESTFORNE_ASSOC",
              {Col::chr("FA_EMP", 3), Col::chr("FA_FOR", 6), Col::chr("FA_CCO", kAccountCode),
               Col::chr("FA_CDE", kAccountCode), Col::chr("FA_PCO", 3)},
              {"FA_EMP", "FA_FOR"}},
        // Municipalities (billing module; read only).
        Table{"PROMUNICIPIO", {Col::chr("M_CODIGO", 7), Col::chr("M_ESTADO", 2), Col::varchr("M_DESCRICAO", 60)},
              {"M_CODIGO"}},

        // Clients of each registry company, and the holidays of all
        // companies (receivables module).
        Table{"RECCLIEN",
              {Col::chr("C_EMP", 3), Col::chr("C_COD", 6), Col::varchr("C_NOM", 40), Col::varchr("C_END", 40),
               Col::varchr("C_BAI", 20), Col::varchr("C_CID", 20), Col::chr("C_CEP", 8), Col::varchr("C_EST", 20),
               Col::varchr("C_TEL", 13), Col::varchr("C_CON", 20), Col::varchr("C_CGC", 18),
               Col::varchr("C_IES", 10)},
              {"C_EMP", "C_COD"}},
        Table{"RECFERIA", {Col::date("F_DA"), Col::varchr("F_FE", 30)}, {"F_DA"}},

        // Economic indices and their values by validity period; the third
        // and fourth columns are written empty and read by nobody.
        Table{"VKDCADINDICE", {Col::chr("CI_COD", 2), Col::varchr("CI_DES", 20), Col::varchr("CI_OBS", 20)},
              {"CI_COD"}},
        Table{"VKDMOVINDICE",
              {Col::chr("MI_COD", 2), Col::date("MI_DA1"), Col::date("MI_DA2"), Col::varchr("MI_OBS", 20),
               Col::money("MI_REF")},
              {"MI_COD", "MI_DA1"}},

        // Additions and discounts typed on payable documents.
        Table{"VKDVALORES",
              {Col::chr("V_COD", 4), Col::varchr("V_DES", 30), Col::integer("V_TIP"), Col::chr("V_PCO", 3),
               Col::chr("V_CON", kAccountCode), Col::integer("V_FOR"), Col::chr("V_SINAL", 1),
               Col::integer("V_NAT")},
              {"V_COD"}},
    };
}

}  // namespace vkd::schema::registries
