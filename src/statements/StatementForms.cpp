#include "statements/StatementForms.h"

#include "shell/FormRegistry.h"
#include "statements/R_analit.h"

void registerStatementForms() {
    using vkd::shell::FormRegistry;
    FormRegistry& r = FormRegistry::instance();
    r.add(QStringLiteral("vkd_analit"), FormRegistry::Lifetime::WholeRun, [] { return new Tvkd_analit; });
}
