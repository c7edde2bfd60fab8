#include "schema/summary/Summary.h"

namespace vkd::schema::summary {

std::vector<Table> tables() {
    return {
        // The declared total of the ticket-office sales of a company's day.
        Table{"BILVODRIK", {Col::chr("J_EMP", 3), Col::date("J_DAT"), Col::money("J_VLR")}, {"J_EMP", "J_DAT"}},

        // The lines of a day's fiscal summary, numbered from 0 per company
        // and day.
        Table{"MAPAS_TEMP",
              {Col::chr("TT_EMP", 3), Col::date("TT_DAT"), Col::integer("TT_SEQ"), Col::chr("TT_TIP", 1),
               Col::chr("TT_SER", 2), Col::integer("TT_INI"), Col::integer("TT_FIM"), Col::money("TT_VLR"),
               Col::varchr("TT_CTA", 20), Col::varchr("TT_CFOP", 5), Col::money("TT_BASE"), Col::money("TT_ALIQ"),
               Col::money("TT_ICMS"), Col::money("TT_ISEN"), Col::money("TT_OUTR")},
              {"TT_EMP", "TT_DAT", "TT_SEQ"}},

        // Ticket office: one trip sheet per departure, line, direction and
        // section of a day, with the range of tickets it issued.
        Table{"BILMAPAT",
              {Col::chr("T_EMP", 3), Col::date("T_DAT"), Col::chr("T_HOR", 5), Col::varchr("T_LIN", 10),
               Col::chr("T_SEN", 1), Col::varchr("T_SEC", 5), Col::chr("T_TIP", 1), Col::chr("T_SER", 2),
               Col::integer("T_INI"), Col::integer("T_ENC")},
              {"T_EMP", "T_DAT", "T_HOR", "T_LIN", "T_SEN", "T_SEC"}},

        // Ticket office: the passenger and fare lines of a trip sheet, a
        // count and a unit value each.
        Table{"BILMAPAS",
              {Col::chr("S_EMP", 3), Col::date("S_DAT"), Col::chr("S_HOR", 5), Col::varchr("S_LIN", 10),
               Col::chr("S_SEN", 1), Col::varchr("S_SEC", 5), Col::integer("S_TRA_PAS"), Col::money("S_TRA_TAR"),
               Col::integer("S_TRA_SEG"), Col::money("S_TRA_SEGU"), Col::integer("S_TRA_TUT"),
               Col::money("S_TRA_TUTU"), Col::integer("S_TRA_PED"), Col::money("S_TRA_PEDU"),
               Col::integer("S_TRA_OUT"), Col::money("S_TRA_OUTU")},
              {},
              {{"S_EMP", "S_DAT", "S_HOR", "S_LIN", "S_SEN", "S_SEC"}}},
    };
}

}  // namespace vkd::schema::summary
