#include "schema/suite/Suite.h"

namespace vkd::schema::suite {

std::vector<Table> tables() {
    return {
        // Companies of the group (accounting module).
        Table{"CTBEMPR2",
              {Col::chr("E_CO", 3), Col::varchr("E_NO", 40), Col::chr("E_PCO", 3), Col::chr("E_CGC", 18),
               Col::varchr("E_LOG", 60), Col::varchr("E_CID", 20), Col::chr("E_CEP", 9), Col::varchr("E_NO2", 60),
               Col::varchr("E_REG", 20), Col::date("E_FUN"), Col::varchr("E_NOC", 40), Col::varchr("E_CRC", 20),
               Col::varchr("E_RNO", 40), Col::varchr("E_RCI", 14), Col::chr("E_ATIVA1", 1), Col::chr("E_ATIVA2", 1)},
              {"E_CO"}},

        // The module's parameters, one row per company (shared with accounting).
        Table{"CTBPARA2",
              {Col::chr("C_COD", 3), Col::date("G_COM"), Col::chr("G_ALR", 1), Col::integer("G_TOL"),
               Col::chr("G_AUT", 1), Col::varchr("G_MOS", 10), Col::varchr("G_MOP", 10), Col::varchr("C_BORDERO", 8),
               Col::chr("C_TIP_DOC", 2), Col::varchr("C_DES1", 110), Col::varchr("C_DES2", 110),
               Col::varchr("C_DES3", 110), Col::chr("BAIXA1", 1), Col::chr("BAIXA2", 1), Col::chr("BAIXA3", 1),
               Col::chr("CLASS_BORDERO", 1), Col::chr("C_NOR", 1), Col::varchr("C_CON", 5), Col::chr("C_TED", 1),
               Col::chr("C_AUT", 1), Col::chr("C_NF_ALTERA", 1), Col::chr("MASK_FOR", 6), Col::chr("MASK_CT_CONT1", 5),
               Col::chr("MASK_CT_CONT2", 15), Col::chr("MASK_VKD_CONT1", 5), Col::chr("MULTI_EMPRESA", 1),
               Col::chr("E_EXIBE_CARACT", 1)},
              {"C_COD"}},

        // Users of the suite: password as the suite stores it, this module's
        // 160-character rights string and the ten companies the user may enter.
        Table{"USUARIOS",
              join({{Col::chr("U_COD", 10), Col::varchr("U_NOM", 40), Col::chr("U_SEN", 10), Col::chr("U_LIB", 1),
                     Col::varchr("U_SI03", 160)},
                    Col::series(Col::chr, 3, "U_EMP", 1, 10, 1)}),
              {"U_COD"}},

        // Warehouses (stock module).
        Table{"ESTALMOX", {Col::chr("A_CO", 3), Col::varchr("A_NO", 40)}, {"A_CO"}},

        // Company logos, JPEG.
        Table{"LOGOMAR", {Col::chr("L_COD", 3), Col::blob("L_IMA")}, {"L_COD"}},

        // Friendly texts for the codes found in database error messages.
        Table{"MENINTEG", {Col::varchr("I_COD", 30), Col::varchr("I_DES", 250)}, {"I_COD"}},

        // The ticket-office module's daily summary per office: card sales
        // (two amounts), transport-card sales and requisition sales.
        Table{"BIL_RESUMO_BILHETERIA",
              {Col::chr("BP_EMP", 3), Col::date("BP_DAT"), Col::chr("BP_BIL", 6), Col::money("BP_D_CAR1"),
               Col::money("BP_D_CAR2"), Col::money("BP_D_VLR3"), Col::money("BP_D_VLR7")},
              {"BP_EMP", "BP_DAT", "BP_BIL"}},

        // Audit trail: the seven values in this order, no key.
        Table{"AUDITORI",
              {Col::chr("A_USU", 10), Col::chr("A_SIS", 3), Col::date("A_DAT"), Col::chr("A_HOR", 5),
               Col::varchr("A_TAB", 30), Col::chr("A_OPE", 1), Col::varchr("A_TXT", 500)},
              {}},
    };
}

}  // namespace vkd::schema::suite
