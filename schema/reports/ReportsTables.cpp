#include "schema/reports/Reports.h"

namespace vkd::schema::reports {

std::vector<Table> tables() {
    return {
        // One row per day of a layout-2 bank statement, numbered from 1 per
        // run; the rows of a registry company and bank live until the next
        // graphic statement of that bank. As the schema-upgrade script
        // creates it.
        Table{"VKDEXTRATO_TEMP2",
              {Col::chr("ET_EMP", 3), Col::chr("ET_BAN", 3), Col::date("ET_DAT"), Col::integer("ET_SEQ"),
               Col::money("ET_SIN"), Col::money("ET_CRE"), Col::money("ET_DEB"), Col::money("ET_TRA"),
               Col::money("ET_SFI"), Col::chr("ET_CHE", 6), Col::chr("ET_SIT", 1), Col::chr("ET_DOC", 20),
               Col::varchr("ET_HIS", 80)},
              {"ET_EMP", "ET_BAN", "ET_DAT", "ET_SEQ"}},
    };
}

// Work rows are written by the reports alone.
void demoRows(db::Connection&) {}

}  // namespace vkd::schema::reports
