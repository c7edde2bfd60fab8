/*
 * Supplies the bank page with its columns and source. The three overrides test the same check box,
 * so they must change together: a source with the other choice's field names would mislabel the
 * rows. The 0 turns groups off.
 */
#include "statements/uqr_compara1.h"

#include "statements/R_compara.h"

#include <QCheckBox>

Tqr_compara1::Tqr_compara1(const Tvkd_compara& dialog)
    : CompareReport(dialog, QStringLiteral("BANCOS"), {QStringLiteral("QRBand2"), QStringLiteral("QRBand4"), 0}) {}

QString Tqr_compara1::codeField() const {
    return dialog_.agrup->isChecked() ? QStringLiteral("A_COD") : QStringLiteral("B_CO");
}
QString Tqr_compara1::descriptionField() const {
    return dialog_.agrup->isChecked() ? QStringLiteral("A_DES") : QStringLiteral("B_DE");
}
vkd::statements::CompareSource Tqr_compara1::source() const {
    return dialog_.agrup->isChecked() ? vkd::statements::CompareSource::Groupers : vkd::statements::CompareSource::Banks;
}
