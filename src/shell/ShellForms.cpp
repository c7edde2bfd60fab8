/*
 * Adds the shell's forms to the form registry, the about box directly and the others through their
 * own register functions.
 */
#include "shell/ShellForms.h"

#include "shell/AboutBox.h"
#include "shell/C_Visual.h"
#include "shell/FormRegistry.h"
#include "shell/Param.h"
#include "shell/u_check_tables.h"

void registerShellForms() {
    using vkd::shell::FormRegistry;
    FormRegistry::instance().add(QStringLiteral("AboutBox"), FormRegistry::Lifetime::OnDemand,
                                 [] { return new TAboutBox; });
    registerViewerForm();
    registerParamForm();
    registerCheckTablesForm();
}
