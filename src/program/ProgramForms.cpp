#include "program/ProgramForms.h"

#include "masterdata/MasterdataForms.h"
#include "payables/PayablesForms.h"
#include "reports/ReportForms.h"
#include "shell/ShellForms.h"
#include "statements/StatementForms.h"
#include "treasury/TreasuryForms.h"

void registerProgramForms() {
    registerShellForms();
    registerMasterdataForms();
    registerPayablesForms();
    registerTreasuryForms();
    registerReportForms();
    registerStatementForms();
}
