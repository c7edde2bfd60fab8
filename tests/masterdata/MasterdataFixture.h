#pragma once

// Master-data forms on a fresh database, driven offscreen as a user does it:
// type into a field and Tab out of it, click buttons, answer the questions
// through the scripted message service. Look-ups are modal: arm
// whenLookupOpens() before the click that opens one.

#include "masterdata/LookupCallers.h"
#include "masterdata/LookupForm.h"
#include "masterdata/MasterdataForms.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/FormFixture.h"
#include "platform/ui/ModalWatch.h"
#include "schema/DemoRows.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }

namespace vkd::test {

class MasterdataTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        messages = std::make_unique<ScriptedMessages>();
        registerMasterdataForms();
        empresa_atual = "001";
        empresa_cadastros = "001";
        nome_empresa = QString("VIAÇÃO ALTO JACARANDÁ LTDA").leftJustified(40);
        plano_contas = "001";
        mascara_conta = "9999";
        mascara_conta_contabil = "9999";
        origem_consulta = "";
    }
    void TearDown() override {
        lookups_.finish();
        shell::FormRegistry::instance().reset();
        masterdata::LookupCallers::reset();
        messages.reset();
        DbTest::TearDown();
    }

    void row(const QString& table, const schema::Row& values) { schema::insertRow(db(), table, values); }

    // Types into `field` (after putting the focus there) and tabs out of it.
    static void typeInto(QWidget* field, const QString& text) {
        ui::returnFocus(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Near the left edge: radio buttons and check boxes take clicks only on
    // their indicator and text.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
    }

    // A whole-run or modeless form, shown and active.
    template <class Form>
    static void showActive(Form& form) {
        form.show();
        ASSERT_TRUE(activate(&form));
    }

    // Once a look-up is shown modally, brings it to the front (its
    // activation runs) and hands it to `act`, which must close it. A look-up
    // that does not open fails the test.
    void whenLookupOpens(std::function<void(masterdata::LookupForm&)> act) {
        lookups_.whenOpens<masterdata::LookupForm>(std::move(act), "the look-up");
    }
    // The row of the look-up whose key column shows `key`, made current.
    static void choose(masterdata::LookupForm& lookup, int column, const QString& text) {
        for (int r = 0; r < lookup.model().rows(); ++r) {
            if (lookup.model().cellText(r, column) == text) {
                lookup.DBGrid1->selectRow(r);
                return;
            }
        }
        ADD_FAILURE() << "no row shows " << text.toStdString();
    }
    static void chooseAndOk(masterdata::LookupForm& lookup, int column, const QString& text) {
        choose(lookup, column, text);
        click(lookup.BitBtn1);
    }

    std::unique_ptr<ScriptedMessages> messages;

private:
    ModalWatch lookups_;
};

}  // namespace vkd::test
