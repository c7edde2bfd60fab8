#include "schema/revenues/Revenues.h"

namespace vkd::schema::revenues {

std::vector<Table> tables() {
    std::vector<Table> list{
        // The cash-flow grid's print buffer: one row per printed grid row,
        // per company and user, with the label and value of eight pairs.
        Table{"VKDFLUXOCAIXA_TEMP",
              [] {
                  std::vector<Column> c = {Col::chr("F_EMP", 3).required(), Col::chr("F_USU", 10).required(),
                                           Col::chr("F_MES", 2).required(), Col::chr("F_ANO", 4).required(),
                                           Col::integer("F_SEQ").required()};
                  for (int p = 0; p < 8; ++p) {
                      c.push_back(Col::varchr(QStringLiteral("F_CP%1_D").arg(p), 40));
                      c.push_back(Col::money(QStringLiteral("F_CP%1_V").arg(p)));
                  }
                  return c;
              }(),
              {"F_EMP", "F_USU", "F_MES", "F_ANO", "F_SEQ"}, {}},
        // The cash-flow report's work rows, one per printed line of the last
        // run of any user; no key (every insert gives all eleven values).
        Table{"VKDFLUXO_TEMP",
              {Col::chr("F_EMP", 3).required(), Col::date("F_DAT").required(), Col::chr("F_DOC", 20),
               Col::money("F_VL1"), Col::money("F_VL2"), Col::money("F_VL3"), Col::money("F_VL4"),
               Col::money("F_VL5"), Col::money("F_VL6"), Col::varchr("F_DES", 100), Col::chr("F_SEQ", 1)},
              {}, {}},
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

        // What each row of a ticket-office import added to which month row:
        // the movement's company, day and document, the month row's company
        // and bank, the day column and the amount. The reversal takes back
        // from here, whatever the office's bank or the account's type say by
        // then.
        Table{"VKDBILDEP",
              {Col::chr("BD_EMP", 3), Col::date("BD_DAT"), Col::varchr("BD_DOC", 20),
               Col::chr("BD_SEMP", 3).required(), Col::chr("BD_SBAN", 3).required(),
               Col::varchr("BD_COL", 7).required(), Col::money("BD_VAL").required()},
              {"BD_EMP", "BD_DAT", "BD_DOC"}, {}},
        // One row per company, locked by every ticket-office import and
        // reversal of the company's days, so that they run one at a time.
        Table{"VKDBILIMP", {Col::chr("BI_EMP", 3)}, {"BI_EMP"}, {}},
        // What each inclusion of the receivables integration wrote: the
        // company's instalment of one origin ("N" invoices, "V" vouchers)
        // posted on one date, and the movement it posted (bank, account,
        // document, amount; M_PAR 0). The rerun guard, the exclusion and the
        // cash-flow report find an instalment's receipt here, whatever the
        // billing row or another movement of the same document say.
        Table{"VKDRECINT",
              {Col::chr("RI_EMP", 3), Col::integer("RI_NUM"), Col::integer("RI_PAR"), Col::chr("RI_ORI", 1),
               Col::date("RI_DAT"), Col::chr("RI_BAN", 3).required(), Col::varchr("RI_CON", 5).required(),
               Col::varchr("RI_DOC", 20).required(), Col::money("RI_VAL").required()},
              {"RI_EMP", "RI_NUM", "RI_PAR", "RI_ORI", "RI_DAT"}, {}},

        // Lines module (read only here). A line's revenue account is L_OFI;
        // L_ORG beginning "Estado (" marks an intermunicipal line; L_PRE is
        // the line's prefix, shown by the daily-availability pages.
        Table{"RECLINHA",
              {Col::chr("L_EMP", 3), Col::varchr("L_COD", 10), Col::varchr("L_DES", 40), Col::integer("L_LIS"),
               Col::chr("L_OFI", 5), Col::varchr("L_ORG", 40), Col::varchr("L_SE1", 10), Col::varchr("L_PRE", 10)},
              {"L_EMP", "L_COD"}, {}},
        // Which vehicle ran which line (RECLINHA.L_COD) on which day; read
        // by the daily-availability fleet count.
        Table{"RECTROCA",
              {Col::chr("T_EMP", 3), Col::date("T_DAT"), Col::varchr("T_CAR", 8), Col::varchr("T_LIN", 10)},
              {"T_EMP", "T_DAT", "T_CAR", "T_LIN"}, {}},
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
    for (Table& t : siblingTables()) list.push_back(std::move(t));
    return list;
}

}  // namespace vkd::schema::revenues
