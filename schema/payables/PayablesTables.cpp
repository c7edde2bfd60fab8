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
              {"D_EMP", "D_FOR", "D_DOC", "D_PAR"},
              // A company's instalments due, or paid, in a period: the
              // reports and the cash flow read a month of a long archive.
              {{"D_EMP", "D_VEN"}, {"D_EMP", "D_PAG"}}},

        // The other values (additions and discounts) typed on one instalment.
        Table{"VKDVALORES_DETALHES",
              {Col::chr("O_EMP", 3), Col::chr("O_FOR", 6), Col::varchr("O_DOC", 20), Col::integer("O_PAR"),
               Col::chr("O_COD", 4), Col::money("O_VLR"), Col::chr("O_STA", 1)},
              {"O_EMP", "O_FOR", "O_DOC", "O_PAR", "O_COD"}},

        // The accounts a user may type documents on; a user without rows may
        // use every account. Kept by the suite's administration, read here.
        Table{"VKDUSU_CONTAS", {Col::varchr("UC_USU", 10), Col::varchr("UC_CON", 5)}, {"UC_USU", "UC_CON"}},

        // Invoices of the stock module, 42 columns in the order its writers
        // insert them. The module names only some of them; the others carry
        // our names (what their written value is). Typed invoices are D_TIP
        // "0"; D_SIT "1" once a payable document holds them (D_VKD).
        Table{"ESTENTRA",
              {Col::chr("D_EMP", 3),      Col::chr("D_ALM", 3),      Col::date("D_ENT"),       Col::date("D_EMI"),
               Col::chr("D_FOR", 6),      Col::chr("D_DOC", 10),     Col::varchr("D_SER", 3),  Col::money("D_VAL"),
               Col::money("D_ICM"),       Col::money("D_IPI"),       Col::money("D_DES"),      Col::chr("D_TIP", 1),
               Col::chr("D_SIT", 1),      Col::chr("D_CEN", 4),      Col::varchr("D_CON", 5),  Col::varchr("D_VKD", 20),
               Col::date("D_VEN"),        Col::money("V_FRE"),       Col::money("V_SEG"),      Col::money("V_OUT"),
               Col::money("D_BIC"),       Col::money("D_VIC"),       Col::varchr("D_OBS", 60), Col::money("D_BST"),
               Col::money("D_VST"),       Col::money("D_PES"),       Col::chr("D_ATV", 1),     Col::varchr("D_NAT", 40),
               Col::varchr("D_CFO", 5),   Col::varchr("D_PLA", 8),   Col::varchr("D_REF", 10), Col::integer("D_QTV"),
               Col::varchr("D_CHV", 44),  Col::money("D_PIS"),       Col::money("D_COF"),      Col::money("D_CSL"),
               Col::money("D_IRR"),       Col::money("D_INS"),       Col::money("D_ISS"),      Col::varchr("D_OB2", 60),
               Col::integer("D_TIPO"),    Col::chr("D_IMP", 1)},
              {"D_EMP", "D_ALM", "D_TIP", "D_FOR", "D_DOC"}},

        // The instalments of a stock invoice, kept by the stock module.
        Table{"EST_NF_VENCIMENTOS",
              {Col::chr("V_EMP", 3), Col::chr("V_FOR", 6), Col::chr("V_DOC", 10), Col::integer("V_SEQ"),
               Col::date("V_VEN"), Col::integer("V_TIP"), Col::integer("V_DIAS"), Col::money("V_VLR")},
              {"V_EMP", "V_FOR", "V_DOC", "V_SEQ"}},

        // The social-security withholding of a service invoice, one row per
        // invoice of ESTENTRA (NFC_DOC blank-filled to 10).
        Table{"CTBREINF_NF_COMPL",
              join({{Col::chr("NFC_EMP", 3), Col::chr("NFC_ALM", 3), Col::chr("NFC_FOR", 6), Col::chr("NFC_DOC", 10),
                     Col::date("NFC_EMI"), Col::chr("NFC_SER", 3), Col::chr("NFC_TIP", 9), Col::chr("NFC_IND", 1)},
                    Col::series(Col::money, "NFC_VLR", 1, 9, 1)}),
              {"NFC_EMP", "NFC_ALM", "NFC_FOR", "NFC_DOC"}},
    };
}

}  // namespace vkd::schema::payables
