#pragma once

// Registers the payables forms in the form registry (start-up and tests).
void registerPayablesForms();
