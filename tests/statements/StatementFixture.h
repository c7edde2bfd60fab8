#pragma once

// Statements and charts on a fresh database: the log-in state the reports
// read (as the report-dialog tests set it), the forms opened through the
// form registry as the menu opens them, and rows of the chart of accounts,
// its groupers, suppliers and the movement book written by the test.

#include "masterdata/LookupCallers.h"
#include "masterdata/LookupForm.h"
#include "masterdata/MasterdataForms.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/FormFixture.h"
#include "reports/ListingFixture.h"
#include "schema/DemoRows.h"
#include "statements/StatementForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

namespace vkd::statements::test {

inline Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

struct Movement {
    QString date;  // dd/mm/yyyy
    QString bank, account, document, description;
    const char* amount;
    QString supplier = QString();
    QString company = QStringLiteral("001");
};

class StatementTest : public vkd::reports::test::ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerMasterdataForms();
        registerStatementForms();
        mascara_fornecedor = ">c-9999;1; ";
        mascara_conta = "9999";
        origem_consulta = "";
    }
    void TearDown() override {
        masterdata::LookupCallers::reset();
        ListingTest::TearDown();
    }

    // A row of the chart of accounts (company "001" unless told).
    void account(const QString& code, const QString& name, const char* type, const char* grouper,
                 const char* inReports = "0", const char* chart = "001", const char* cashReports = "0") {
        schema::insertRow(db(), "VKDCONTA",
                          {{"C_EM", chart}, {"C_CO", code}, {"C_DE", name}, {"C_TIPO", type}, {"C_RE", cashReports},
                           {"C_SN", "0"}, {"C_AGRUP", grouper}, {"C_RELAT_DESP", inReports}, {"C_SIN_ANA", "A"}});
    }
    void grouper(const char* code, const QString& name) {
        schema::insertRow(db(), "VKDAGRUPACONTAS", {{"AC_COD", code}, {"AC_DES", name}});
    }
    void supplier(const char* code, const QString& name) {
        schema::insertRow(db(), "ESTFORNE", {{"F_CO", code}, {"F_NO", name}, {"F_SI", "L"}});
    }
    void movement(const Movement& m) {
        schema::insertRow(db(), "VKDCAIXA",
                          {{"M_EMP", m.company},
                           {"M_DAT", QDate::fromString(m.date, "dd/MM/yyyy")},
                           {"M_BAN", m.bank},
                           {"M_CON", m.account},
                           {"M_DOC", m.document},
                           {"M_DES", m.description},
                           {"M_VAL", money(m.amount)},
                           {"M_FOR", m.supplier.isEmpty() ? QStringLiteral("      ") : m.supplier},
                           {"M_STA", "0"},
                           {"M_PAR", 0}});
    }

    // A whole-run form of the registry, shown and active.
    template <class Form>
    Form* openWholeRun(const char* instance) {
        auto* form = shell::FormRegistry::instance().get<Form>(QString::fromLatin1(instance));
        if (!form) return nullptr;
        form->show();
        return vkd::test::activate(form) ? form : nullptr;
    }

    // Near the left edge: radio buttons and check boxes take clicks only on
    // their indicator and text.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
    }

    // Types into `field` (after putting the focus there) and tabs out of it.
    static void typeInto(QWidget* field, const QString& text) {
        ui::returnFocus(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

// Runs `inside` on the preview window that `open` brings up (modal or not),
// then closes it so that `open` returns. False when none came up.
inline bool whilePreview(const std::function<void()>& open,
                         const std::function<void(vkd::report::PreviewWindow&)>& inside) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<vkd::report::PreviewWindow*>(w);
            if (!preview || !preview->isVisible() || seen) continue;
            seen = true;
            poll.stop();
            inside(*preview);
            preview->close();
            return;
        }
    });
    poll.start();
    open();
    return seen;
}

// Runs `act` on the look-up that `open` shows modally, after its
// activation; `act` chooses a row or closes it.
inline bool withLookup(const std::function<void()>& open, const std::function<void(masterdata::LookupForm&)>& act) {
    return vkd::reports::test::whileModal(open, [&](QWidget* w) {
        auto* lookup = qobject_cast<masterdata::LookupForm*>(w);
        ASSERT_TRUE(lookup);
        ASSERT_TRUE(vkd::test::activate(lookup));
        act(*lookup);
    });
}

// Chooses the row whose `column` shows `text` and presses "&Ok".
inline void chooseAndOk(masterdata::LookupForm& lookup, int column, const QString& text) {
    for (int r = 0; r < lookup.model().rows(); ++r)
        if (lookup.model().cellText(r, column) == text) {
            lookup.DBGrid1->selectRow(r);
            QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no row shows " << text.toStdString();
}

}  // namespace vkd::statements::test
