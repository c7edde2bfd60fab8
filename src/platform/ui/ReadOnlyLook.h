#pragma once

namespace vkd::ui {

// Every read-only line edit of the program is grounded in the style's window
// colour, the ground the style gives a field that takes no input, and goes
// back to its own ground when it takes input again; its text stays as
// readable as a typed field's. The edit field of a combo or spin box keeps
// its box's look. Installed once for the whole program; every form does.
void keepReadOnlyLook();

}  // namespace vkd::ui
