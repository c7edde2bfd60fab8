#pragma once

// Master-data forms with the main window on the demo database and a user
// logged in as a user does it: the log-in state (masks, company list of the
// main window, plan) is the real one.

#include "demo/DemoDatabase.h"
#include "MasterdataFixture.h"
#include "schema/Schema.h"
#include "shell/Vkd.h"

namespace vkd::test {

class LoggedInTest : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        demo::writeDemoDatabase(db());
        beforeLogIn();
        window = std::make_unique<TMenuPrinc>();
        window->show();
        ASSERT_TRUE(activate(window.get()));
        typeInto(window->cod_emp, "1");
        typeInto(window->cod_usu, "gerente");
        typeInto(window->senha2, "ger123");
        QTest::mouseClick(window->Seguir, Qt::LeftButton);
        ASSERT_TRUE(window->loggedIn());
        messages->clear();
    }
    void TearDown() override {
        window.reset();
        MasterdataTest::TearDown();
    }
    // Changes to the demo rows that the log-in must see.
    virtual void beforeLogIn() {}

    // A whole-run form of the registry, shown and active.
    template <class Form>
    Form* open(const char* instance) {
        auto* form = shell::FormRegistry::instance().get<Form>(QString::fromLatin1(instance));
        if (form) {
            form->show();
            if (!activate(form)) return nullptr;
        }
        return form;
    }

    std::unique_ptr<TMenuPrinc> window;
};

}  // namespace vkd::test
