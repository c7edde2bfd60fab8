#pragma once

// Registers the report dialogs of this library with the form registry under
// their instance names ("vkd_ban", "vkd_docum", "vkd_bordero", "vkd_notas",
// ...). Called once at start-up, and by tests.
void registerReportForms();
