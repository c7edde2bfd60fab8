#pragma once

// Registers the shell's own forms in the form registry (start-up and tests).
void registerShellForms();
