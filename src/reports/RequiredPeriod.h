#pragma once

class TDataEdit;

namespace vkd::reports {

class ReportDialog;

// Whether neither date edit shows the empty mask.
bool periodFilled(const TDataEdit* from, const TDataEdit* to);

// The date check of the dialogs whose period must be given whole:
// "&Visualizar" and "&Imprimir" are enabled exactly when both date edits
// hold a date. Dialogs run it when either date edit is left.
void enableForPeriod(ReportDialog& dialog, const TDataEdit* from, const TDataEdit* to);

}  // namespace vkd::reports
