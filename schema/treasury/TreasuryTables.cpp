#include "schema/treasury/Treasury.h"

namespace vkd::schema::treasury {

std::vector<Table> tables() {
    return {
        // The movement book of banks and cash. A movement is addressed by
        // company, date, bank, account, document and instalment.
        Table{"VKDCAIXA",
              {Col::chr("M_EMP", 3), Col::date("M_DAT"), Col::chr("M_BAN", 3), Col::varchr("M_CON", 5),
               Col::varchr("M_DOC", 20), Col::varchr("M_DES", 60), Col::money("M_VAL"), Col::chr("M_FOR", 6),
               Col::chr("M_STA", 1), Col::varchr("M_VKD", 20), Col::chr("M_CHE", 6), Col::date("M_DAT2"),
               Col::integer("M_PAR"), Col::chr("M_INTEG", 1)},
              {"M_EMP", "M_DAT", "M_BAN", "M_CON", "M_DOC", "M_PAR"},
              // One bank's movements of a period (its statement, its month
              // row's recalculation), not every bank's.
              {{"M_EMP", "M_BAN", "M_DAT"}}},

        // One row per registry company, bank, year and month: the opening
        // balance and the deposits, withdrawals and net transfers of each day.
        Table{"VKDSALDO",
              join({{Col::chr("S_EMP", 3), Col::chr("S_BAN", 3), Col::integer("S_ANO"), Col::integer("S_MES"),
                     Col::chr("S_STA", 1), Col::money("S_SAL")},
                    Col::series(Col::money, "S_DEP", 1, 31),
                    Col::series(Col::money, "S_SAQ", 1, 31),
                    Col::series(Col::money, "S_TRA", 1, 31)}),
              {"S_EMP", "S_BAN", "S_ANO", "S_MES"},
              // Every bank's row of one month, in bank order (the closing,
              // the trial balance), not every month of every bank.
              {{"S_EMP", "S_ANO", "S_MES", "S_BAN"}}},

        // Month states of the registry company: "AB" open, "FE" closed.
        Table{"VKDCOMPE",
              {Col::chr("C_EMP", 3), Col::integer("C_ANO"), Col::integer("C_MES"), Col::chr("C_SIT", 2)},
              {"C_EMP", "C_ANO", "C_MES"}},

        // Transfers between banks of a company: the receiving bank (T_BAD),
        // the paying bank (T_BAS) and the document that addresses the
        // transfer on its date.
        Table{"VKDTRANS",
              {Col::chr("T_EMP", 3), Col::date("T_DAT"), Col::chr("T_BAD", 3), Col::chr("T_BAS", 3),
               Col::varchr("T_DES", 30), Col::money("T_VAL"), Col::chr("T_DOC", 10), Col::chr("T_INTEG", 1)},
              {"T_EMP", "T_DAT", "T_DOC"}},

        // Cheques issued, inserted by position: the column order is part of
        // the format. C_BR (two blanks) is read by nothing.
        Table{"VKDCHEQU",
              {Col::chr("C_EM", 3), Col::chr("C_BA", 3), Col::chr("C_NU", 6), Col::money("C_VA"),
               Col::varchr("C_FA", 50), Col::date("C_DE"), Col::chr("C_FO", 6), Col::varchr("C_ND", 20),
               Col::chr("C_BR", 2), Col::chr("C_CA", 1), Col::chr("C_CO", 1), Col::chr("C_CD", 1),
               Col::varchr("C_DS", 80)},
              {"C_EM", "C_BA", "C_NU"}},
    };
}

}  // namespace vkd::schema::treasury
