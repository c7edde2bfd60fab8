#pragma once

// The main window on a fresh database with the demo rows, shown and active
// offscreen, with the scripted message service. The log-in is driven as a
// user does it: type into a field, Tab out of it, click "&Seguir".

#include "demo/DemoDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "platform/ui/FormFixture.h"
#include "schema/Schema.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/ShellForms.h"
#include "shell/Vkd.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace vkd::test {

class MainWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        demo::writeDemoDatabase(db());
        messages = std::make_unique<ScriptedMessages>();
        registerForms();
        window = std::make_unique<TMenuPrinc>();
        beforeShow();
        window->show();
        ASSERT_TRUE(activate(window.get()));
    }
    void TearDown() override {
        window.reset();
        shell::FormRegistry::instance().reset();
        messages.reset();
        DbTest::TearDown();
    }

    // Registrations the window's menu sees; before the window is built.
    virtual void registerForms() { registerShellForms(); }
    // Runs between building the window and its first showing.
    virtual void beforeShow() {}

    // Types into `field` (after putting the focus there) and tabs out of it.
    void typeInto(QWidget* field, const QString& text) {
        vkd::ui::returnFocus(field);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    void clickSeguir() { QTest::mouseClick(window->Seguir, Qt::LeftButton); }

    void logIn(const QString& empresa, const QString& usuario, const QString& senha) {
        typeInto(window->cod_emp, empresa);
        typeInto(window->cod_usu, usuario);
        typeInto(window->senha2, senha);
        clickSeguir();
    }

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<TMenuPrinc> window;
};

}  // namespace vkd::test
