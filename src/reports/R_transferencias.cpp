/*
 * Asks for a period and opens the graphic form of the bank transfers. Both date fields share one
 * exit handler, which sets the output buttons from the two dates together; the output method
 * checks the period again before it builds the report from this dialog.
 */
#include "reports/R_transferencias.h"

#include "reports/RequiredPeriod.h"
#include "reports/uqr_transferencias.h"
#include "shell/Data.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace vkd::reports;

const QString Tvkd_transferencias::kCaption = QStringLiteral("Emissão das Transferências entre Bancos");

Tvkd_transferencias::Tvkd_transferencias(QWidget* parent) : ReportDialog(kCaption, Paths::GraphicOnly, parent) {
    setObjectName(QStringLiteral("vkd_transferencias"));
    addCompanyList();
    auto* period = new QGroupBox(QStringLiteral(" Período "), this);
    auto* grid = new QGridLayout(period);
    dat1 = new TDataEdit(period);
    dat2 = new TDataEdit(period);
    dat1->setObjectName(QStringLiteral("dat1"));
    dat2->setObjectName(QStringLiteral("dat2"));
    for (TDataEdit* e : {dat1, dat2}) {
        e->setTag(1);  // left empty it stays empty, and the buttons stay off
        e->setFixedWidth(90);
        onExit(e, [this] { dat1Exit(); });
    }
    grid->addWidget(new QLabel(QStringLiteral("Data Inicial:"), period), 0, 0);
    grid->addWidget(dat1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Final:"), period), 1, 0);
    grid->addWidget(dat2, 1, 1);
    grid->setColumnStretch(2, 1);
    body()->addWidget(period);
    // Runs the handler once by hand, so the buttons match the dates before the user leaves a
    // field.
    dat1Exit();
}

void Tvkd_transferencias::dat1Exit() { enableForPeriod(*this, dat1, dat2); }

void Tvkd_transferencias::graphicOutput(Destination destination) {
    // Output ends here without a message from this method when the period is not filled. Otherwise
    // the report is a local object that lives until present returns.
    if (!periodFilled(dat1, dat2)) return;
    Tqr_transferencias report(*this);
    present(report.Relat, destination);
}
