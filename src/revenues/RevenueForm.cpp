/*
 * Gives the revenue forms their common window, company list and date checks. Choosing a company in
 * the list and switching it elsewhere both end in LimparClick, which each derived form supplies;
 * the second path refills the list first. Activation also refills the list, before the derived
 * form's activated() runs.
 */
#include "revenues/RevenueForm.h"

#include "ledger/PostingService.h"
#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "shell/CompanyChoice.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vkd::revenues {

RevenueForm::RevenueForm(const QString& instance, const QString& caption, QWidget* parent)
    : vkd::ui::Form(parent), todas_as_empresas(masterdata::named(new QComboBox(this), "todas_as_empresas")) {
    setObjectName(instance);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Tab passes over the list; only a click gives it the focus.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    body_ = new QVBoxLayout(this);
    // The window follows the layout's size hint, so it grows with whatever a derived form adds to
    // body().
    body_->setSizeConstraint(QLayout::SetFixedSize);
    body_->addWidget(todas_as_empresas);
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    vkd::shell::onCompanySwitched(this, [this] {
        fillCompanyList();
        LimparClick();
    });
}

void RevenueForm::FormActivate() {
    fillCompanyList();
    activated();
}

void RevenueForm::fillCompanyList() { vkd::shell::fillCompanyList(todas_as_empresas); }

void RevenueForm::todas_as_empresasClick() {
    if (vkd::shell::switchToChosenCompany(todas_as_empresas)) LimparClick();
}

// A date mask with no digits, "  /  /    ", trims to exactly "/  /".
bool RevenueForm::filled(const TDataEdit* field) { return field->text().trimmed() != QLatin1String("/  /"); }

QDate RevenueForm::dateOf(const TDataEdit* field) {
    return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy"));
}

bool RevenueForm::postingDateAccepted(TDataEdit* field, const ledger::PostingService& rule) {
    const QDate date = dateOf(field);
    // The month is checked only once the retroactive limit has passed.
    if (rule.Verifica_Retroativo(date, ui::MessageKind::Warning) && rule.Verifica_Mes_Aberto(date, ui::MessageKind::Warning))
        return true;
    field->setText(QString());
    ui::returnFocus(field);
    return false;
}

QPushButton* RevenueForm::button(const char* name, const QString& caption) {
    auto* b = masterdata::named(new QPushButton(caption, this), name);
    b->setAutoDefault(false);
    return b;
}

void RevenueForm::closeEvent(QCloseEvent* event) {
    // Runs before the base class handles the event, whatever that then does with it.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}

}  // namespace vkd::revenues
