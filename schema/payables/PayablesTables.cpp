#include "schema/payables/Payables.h"

namespace vkd::schema::payables {

std::vector<Table> tables() {
    return {
        // One instalment of one payable document. Every writer inserts the 31
        // values by position, so the column order is part of the format.
        Table{"VKDDOCUM",
              {Col::chr("D_EMP", 3), Col::chr("D_FOR", 6), Col::varchr("D_DOC", 20), Col::chr("D_HIS", 2),
               Col::date("D_EMI"), Col::date("D_DIG"), Col::date("D_VEN"), Col::money("D_VAL"),
               Col::varchr("D_CON", 5), Col::chr("D_CHE", 6), Col::varchr("D_SUB", 20), Col::chr("D_BAN", 3),
               Col::varchr("D_DES", 80), Col::chr("D_STA", 1), Col::money("D_JUR"), Col::money("D_DSC"),
               Col::date("D_PAG"), Col::chr("D_APR", 1), Col::chr("D_BAR", 54), Col::chr("D_BORDERO", 1),
               Col::money("D_MUL"), Col::money("D_JUR2"), Col::money("D_MUL2"), Col::date("D_MUL3"),
               Col::integer("D_PAR"), Col::chr("D_IND", 2), Col::varchr("D_ANTECIPACAO", 20), Col::integer("D_CTB"),
               Col::chr("D_INTEG_PROV", 1), Col::chr("D_INTEG_PAGT", 1), Col::varchr("D_USU", 10)},
              {"D_EMP", "D_FOR", "D_DOC", "D_PAR"}},
    };
}

}  // namespace vkd::schema::payables
