#pragma once

// Every form of every subsystem, registered in the form registry under its
// instance name: the one registration that start-up runs before the main
// window builds its menu, and that the tests run to check what the program
// offers. A subsystem whose forms are built adds its one line here.
void registerProgramForms();
