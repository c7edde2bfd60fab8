#pragma once

// Registers the report dialogs of this library with the form registry under
// their instance names ("vkd_ban", "vkd_con", "vkd_his", "vkd_forn"), each
// created per use. Called once at start-up, and by tests.
void registerReportForms();
