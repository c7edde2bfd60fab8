#pragma once

// Registers the report dialogs of this library with the form registry under
// their instance names ("vkd_ban", "vkd_docum", "vkd_bordero", "vkd_ext",
// ...), each created per use or kept for the whole run as its report says.
// Called once at start-up, and by tests.
void registerReportForms();
