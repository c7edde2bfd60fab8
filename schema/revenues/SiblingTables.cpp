#include "schema/revenues/Revenues.h"

namespace vkd::schema::revenues {

std::vector<Table> siblingTables() {
    return {
        // Ticket-office module (read only here): the detail lines of each
        // office and day, and the offices with their bank, twelve accounts
        // and the switch that admits each account's lines.
        Table{"BILDETALHES",
              {Col::chr("D_EMP", 3), Col::date("D_DAT"), Col::chr("D_BIL", 6), Col::chr("D_CON", 5),
               Col::integer("D_SEQ"), Col::integer("D_TIP"), Col::varchr("D_OBS", 20), Col::varchr("D_DES", 60),
               Col::money("D_VLR")},
              {"D_EMP", "D_DAT", "D_BIL", "D_SEQ"}, {}},
        Table{"BILAGENT",
              join({{Col::chr("A_COD", 6), Col::varchr("A_DES", 40), Col::chr("P_BANCO", 3)},
                    Col::series(Col::chr, 5, "P_REC", 1, 4, 1), Col::series(Col::chr, 5, "P_DES", 1, 8, 1),
                    Col::series(Col::chr, 1, "P_SN", 1, 12, 1)}),
              {"A_COD"}, {}},

        // Billing module (read only here): invoices and voucher invoices, one
        // row per instalment, their clients and the billing parameters.
        Table{"PROFATUR",
              {Col::chr("F_EMP", 3),           Col::integer("F_NUM"),        Col::integer("F_PAR"),
               Col::integer("F_NF").required(), Col::chr("F_CLI", 6).required(), Col::integer("F_END").required(),
               Col::date("F_DAT"),             Col::chr("F_FOR", 2).required(), Col::chr("F_CON", 2).required(),
               Col::money("F_VLR"),            Col::date("F_VEN"),           Col::chr("F_SIT", 1),
               Col::date("F_PAG"),             Col::chr("F_OCO", 2),         Col::chr("F_COM", 2),
               Col::chr("F_CRE", 1),           Col::money("F_JUR"),          Col::money("F_DSC"),
               Col::chr("F_BANCO", 3),         Col::chr("F_CONTA", 4),       Col::varchr("F_BANCO_EMISSOR", 25),
               Col::integer("F_PEDIDO").required(), Col::integer("F_OBRA").required(), Col::money("F_TARIFA"),
               Col::money("F_FRETE"),          Col::varchr("F_OBS", 255),    Col::integer("F_ISS_RETIDO"),
               Col::integer("F_BENEFICIO")},
              {"F_EMP", "F_NUM", "F_PAR"},
              // The invoices due in a period (the cash flow).
              {{"F_EMP", "F_VEN"}}},
        Table{"PROFATUR_VALE",
              {Col::chr("FV_EMP", 3), Col::integer("FV_NUM"), Col::integer("FV_PAR"), Col::chr("FV_CLI", 6),
               Col::money("FV_VLR"), Col::money("FV_JUR"), Col::money("FV_DSC"), Col::date("FV_PAG"),
               Col::chr("FV_BANCO", 3), Col::chr("FV_CONTA", 4)},
              {"FV_EMP", "FV_NUM", "FV_PAR"}, {}},
        Table{"PROCLIEN", {Col::chr("C_EMP", 3), Col::chr("C_COD", 6), Col::varchr("C_DES", 60)}, {"C_EMP", "C_COD"}, {}},
        Table{"PROPARAM", {Col::chr("P_EMP", 3), Col::chr("P_EMP_ORIGEM", 3)}, {"P_EMP"}, {}},

        // Payroll module (read only here): the payroll movements of a month,
        // what each adds (F_TPR) and takes off (F_TDE); read by the trial
        // balance's statement page.
        Table{"FOLMOVIM", {Col::chr("F_ANO", 4), Col::chr("F_MES", 2), Col::money("F_TPR"), Col::money("F_TDE")}, {}, {}},
    };
}

}  // namespace vkd::schema::revenues
