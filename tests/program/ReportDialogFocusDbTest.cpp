// A report dialog opens with the focus on its first field: what the user
// types at once goes there, ahead of the output options.

#include "program/ProgramRuns.h"
#include "reports/R_cheque.h"
#include "reports/ReportDialog.h"
#include "shell/Data.h"
#include "statements/R_caixa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using vkd::shell::FormRegistry;

class ReportDialogFocus : public vkd::test::LoggedInProgram {
protected:
    // Gives the dialog shown and active, or null when it is not registered or did not become
    // active; without activation the focus widget could not be trusted to be the dialog's.
    template <class Dialog>
    Dialog* opened(const char* name) {
        auto* d = FormRegistry::instance().get<Dialog>(QString::fromLatin1(name));
        if (!d) return nullptr;
        // Only an OnDemand dialog is taken over; holding any other would delete it while the
        // registry still keeps it.
        owned_.reset(FormRegistry::instance().lifetime(QString::fromLatin1(name)) == FormRegistry::Lifetime::OnDemand
                         ? d
                         : nullptr);
        d->show();
        return vkd::test::activate(d) ? d : nullptr;
    }
    // Keys as the user types them, into whatever holds the focus.
    static void typeAtOnce(const char* keys) {
        // The focus is asked for again before Return, since typing can move it to another field.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Frees the dialog when the fixture is destroyed, which comes after TearDown, so a failed
    // ASSERT does not leak it.
    std::unique_ptr<QWidget> owned_;
};

TEST_F(ReportDialogFocus, TheChequesDialogTakesTheBankTypedAtOnce) {
    auto* d = opened<Tvkd_cheque>("vkd_cheque");
    ASSERT_NE(d, nullptr);
    typeAtOnce("001");
    EXPECT_EQ(d->banco->text(), "001");
    // The bank's description is filled only if the typed code reached the bank field and was
    // accepted there.
    EXPECT_FALSE(d->des_ban->text().isEmpty());
    EXPECT_TRUE(d->visualizar->isEnabled());
}

TEST_F(ReportDialogFocus, TheAvailabilityDialogTakesTheDateTypedAtOnce) {
    auto* d = opened<Tvkd_caixa>("vkd_caixa");
    ASSERT_NE(d, nullptr);
    typeAtOnce("01032024");
    // Eight digits go in and the field shows them with separators: 01032024 becomes 01/03/2024.
    EXPECT_EQ(d->dat1->text(), "01/03/2024");
    EXPECT_TRUE(d->visualizar->isEnabled());
}

// No dialog with fields of its own opens on the output options.
TEST_F(ReportDialogFocus, EveryReportDialogWithFieldsOpensOnOneOfThem) {
    FormRegistry& registry = FormRegistry::instance();
    for (const QString& name : registry.names()) {
        QWidget* w = registry.get(name);
        auto* d = qobject_cast<vkd::reports::ReportDialog*>(w);
        if (!d) {
            // Asking the registry may have created this form, so an OnDemand one is freed even
            // though it is no report dialog.
            if (w && registry.lifetime(name) == FormRegistry::Lifetime::OnDemand) delete w;
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        d->show();
        ASSERT_TRUE(vkd::test::activate(d));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The output controls of the base dialog, compared by pointer with the widget that holds
        // the focus.
        const QList<QWidget*> frame{d->tipo_imp, d->impressao, d->consolidar, d->visualizar, d->imprimir};
        EXPECT_FALSE(frame.contains(focus)) << focus->objectName().toStdString();
        d->close();
        if (registry.lifetime(name) == FormRegistry::Lifetime::OnDemand) delete d;
        messages->clear();
    }
}

}  // namespace
