#pragma once

// Registers the master-data forms in the form registry under their instance
// names (T_bancos, T_banco2, ...), so the menu and later subsystems reach
// them by name. Called by main at start-up and by tests.
void registerMasterdataForms();
