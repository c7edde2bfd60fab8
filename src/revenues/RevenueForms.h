#pragma once

// Registers the revenue forms with the form registry under their instance
// names: "T_Vodrik" (created per use). Called once at start-up, and by
// tests.
void registerRevenueForms();
