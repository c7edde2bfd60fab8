/*
 * Calls the registration function of each subsystem in turn, the shell's first, so one call covers
 * the forms of all seven.
 */
#include "program/ProgramForms.h"

#include "masterdata/MasterdataForms.h"
#include "payables/PayablesForms.h"
#include "reports/ReportForms.h"
#include "revenues/RevenueForms.h"
#include "shell/ShellForms.h"
#include "statements/StatementForms.h"
#include "treasury/TreasuryForms.h"

void registerProgramForms() {
    registerShellForms();
    registerMasterdataForms();
    registerPayablesForms();
    registerTreasuryForms();
    registerRevenueForms();
    registerReportForms();
    registerStatementForms();
}
