#pragma once

// Registers the statements and charts with the form registry under their
// instance names: "vkd_analit" (whole run), "Qvl_g_PgtoEfetuado" and
// "Qvl_g_contas" (each created per use). Called once at start-up, and by
// tests.
void registerStatementForms();
