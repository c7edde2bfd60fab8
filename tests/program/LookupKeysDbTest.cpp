// Code fields with a look-up button open the same look-up by F2, on the demo
// rows with the manager logged in.

#include "platform/db/Query.h"
#include "platform/ui/ModalWatch.h"
#include "program/ProgramRuns.h"

#include <QDialog>
#include <QTabWidget>
#include <functional>

namespace {

using vkd::shell::FormRegistry;

// The using declaration makes typeInto public, because the `before` steps are lambdas outside the
// class that get the fixture by reference.
class LookupKeys : public vkd::test::LoggedInProgram {
public:
    using MainWindowTest::typeInto;
};

// The default members let a row name just a form and a field. `before` is called without a check,
// so a row that only needs `setting` passes an empty lambda to reach the fourth member.
struct KeyCase {
    const char* form;
    const char* field;
    // What the user has typed before (a bank before its cheque).
    std::function<void(LookupKeys&, QWidget& form)> before = [](LookupKeys&, QWidget&) {};
    // A setting the form needs, written before it opens.
    const char* setting = nullptr;
};

QWidget* child(QWidget& form, const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); }

TEST_F(LookupKeys, F2InACodeFieldOpensItsLookup) {
    // The field is looked up when the step runs, not when the table is built, since the form does
    // not exist until then.
    const auto typed = [](const char* field, const char* text) {
        return [field, text](LookupKeys& t, QWidget& form) {
            t.typeInto(child(form, field), QString::fromLatin1(text));
        };
    };
    // Pages count from 0, so onPage(1) turns to the second tab. ASSERT_NE leaves only the lambda
    // here; the test itself goes on to its own checks.
    const auto onPage = [](int page) {
        return [page](LookupKeys&, QWidget& form) {
            auto* pages = form.findChild<QTabWidget*>(QStringLiteral("paginas"));
            ASSERT_NE(pages, nullptr);
            pages->setCurrentIndex(page);
        };
    };
    const std::vector<KeyCase> cases = {
        {"T_docum", "conta"},
        {"T_docum", "valores_cod"},
        {"T_docum", "cheque", typed("banco", "001")},
        {"T_docum2", "fornec1"},
        {"T_docum2", "fornec2"},
        {"T_docum2", "ban1"},
        {"T_docum2", "ban2"},
        {"T_docum2", "con1"},
        {"T_docum2", "con2"},
        {"T_caixa", "conta"},
        {"T_cheque", "ncheque", typed("Ecodi", "001")},
        {"T_chequeT", "ncheque", typed("Ecodi", "001")},
        {"T_receita2", "conta"},
        {"T_cad_bordero2", "doc", [](LookupKeys&, QWidget&) {}, "UPDATE CTBPARA2 SET CLASS_BORDERO = 'S' WHERE C_COD = '001'"},
        {"T_bancos", "Ecodi"},
        {"T_bancos", "pco", onPage(1)},
        {"T_contas", "Ecodi"},
        {"T_fornec", "Ecodi"},
        {"T_fornec", "mun"},
        {"T_agrupador_contas", "Ecodi"},
        {"T_cad_valores", "cod"},
    };
    FormRegistry& registry = FormRegistry::instance();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field);
        // Written before the registry is asked for the form, and not taken back here.
        if (c.setting) {
            vkd::db::Query q(db());
            q.setSql(QString::fromLatin1(c.setting));
            q.execute();
        }
        QWidget* form = registry.get(QString::fromLatin1(c.form));
        ASSERT_NE(form, nullptr);
        form->show();
        ASSERT_TRUE(vkd::test::activate(form));
        c.before(*this, *form);
        QWidget* field = child(*form, c.field);
        ASSERT_NE(field, nullptr);
        // A field on a tab page that is not in front reports isVisible() false, which is why `pco`
        // turns the page first.
        ASSERT_TRUE(field->isEnabled() && field->isVisible());
        vkd::ui::returnFocus(field);
        {
            // Armed before the key is sent: a modal look-up would hold keyClick until the handler
            // rejects it.
            vkd::test::ModalWatch lookup;
            bool opened = false;
            lookup.whenOpens<QDialog>(
                [&opened](QDialog& d) {
                    opened = true;
                    d.reject();
                },
                "the look-up");
            QTest::keyClick(field, Qt::Key_F2);
            lookup.finish();
            EXPECT_TRUE(opened);
        }
        form->close();
        // The caller owns an OnDemand form; the others stay with the registry.
        if (registry.lifetime(QString::fromLatin1(c.form)) == FormRegistry::Lifetime::OnDemand) delete form;
        messages->clear();
    }
}

}  // namespace
