#include "schema/revenues/Revenues.h"

namespace vkd::schema::revenues {

std::vector<Table> tables() {
    return {
        // Forecast revenue per client, date and document (inserted by
        // position: the column order is part of the format).
        Table{"VKDRECEI",
              {Col::chr("R_EMP", 3), Col::date("R_DAT"), Col::chr("R_CLI", 6), Col::chr("R_DOC", 10),
               Col::varchr("R_DES", 40), Col::money("R_VAL")},
              {"R_EMP", "R_DAT", "R_CLI", "R_DOC"}, {}},
        // Other revenue per date and shift (1 to 9).
        Table{"VKDOUTRASREC",
              {Col::chr("OR_EMP", 3).required(), Col::date("OR_DAT").required(), Col::integer("OR_TUR").required(),
               Col::money("OR_VLR").required()},
              {"OR_EMP", "OR_DAT", "OR_TUR"}, {}},

        // Lines module (read only here). A line's revenue account is L_OFI;
        // L_ORG beginning "Estado (" marks an intermunicipal line; L_PRE is
        // the line's prefix, shown by the daily-availability pages.
        Table{"RECLINHA",
              {Col::chr("L_EMP", 3), Col::varchr("L_COD", 10), Col::varchr("L_DES", 40), Col::integer("L_LIS"),
               Col::chr("L_OFI", 5), Col::varchr("L_ORG", 40), Col::varchr("L_SE1", 10), Col::varchr("L_PRE", 10)},
              {"L_EMP", "L_COD"}, {}},
        Table{"RECSECAO", {Col::varchr("S_COD", 10), Col::varchr("S_DES", 40)}, {"S_COD"}, {}},
        // Revenue per line and day: kind 0 revenue, 1 deduction, 2 electronic
        // transport vouchers.
        Table{"RECRECEI",
              {Col::chr("R_EMP", 3), Col::date("R_DAF"), Col::varchr("R_LIN", 10), Col::integer("R_TIP"),
               Col::money("R_VLR")},
              {"R_EMP", "R_DAF", "R_LIN", "R_TIP"}, {}},
        // Economic indicators and inflation indices by day, read by the
        // monthly trial balance (entered outside this module).
        Table{"VKDINDIC",
              join({{Col::date("I_DAT")}, Col::series(Col::money, "I_IND", 1, 5, 1),
                    Col::series(Col::money, "I_INF", 1, 5, 1)}),
              {"I_DAT"}, {}},
        // Per-line deductions per day.
        Table{"CONTROLE",
              {Col::chr("C_EMP", 3), Col::varchr("C_LIN", 10), Col::date("C_DAT"), Col::money("C_VAL")},
              {"C_EMP", "C_LIN", "C_DAT"}, {}},
    };
}

}  // namespace vkd::schema::revenues
