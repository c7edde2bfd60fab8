#pragma once

// Registers the treasury's forms in the form registry (start-up and tests).
void registerTreasuryForms();
