// Look-ups over a table longer than a page of the grid: the supplier
// look-up reads its rows a page at a time as the grid scrolls, in the order
// and with the filter the server applies.

#include "MasterdataFixture.h"
#include "masterdata/Fornec2.h"
#include "platform/db/Transaction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace {

using namespace vkd::test;
using vkd::masterdata::CallerAnswer;
using vkd::masterdata::LookupCallers;
using vkd::masterdata::LookupChoice;
using vkd::masterdata::LookupForm;
using vkd::masterdata::LookupModel;

constexpr int kPage = LookupModel::kPageRows;
// Two and a half pages.
constexpr int kSuppliers = kPage * 5 / 2;

// Supplier i (1..kSuppliers): code "00000i"; odd ones are "AUTO PEÇAS", even
// ones "POSTO", numbered backwards so that the names sort against the codes;
// every tenth suspended.
QString code(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }
QString name(int i) { return QStringLiteral("%1 %2").arg(i % 2 ? "AUTO PEÇAS" : "POSTO").arg(1000 - i); }

class LookupPages : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        vkd::db::Transaction tx(db());
        for (int i = 1; i <= kSuppliers; ++i)
            row("ESTFORNE", {{"F_CO", code(i)}, {"F_NO", name(i)}, {"F_SI", i % 10 ? "L" : "S"}});
        tx.commit();
        form = std::make_unique<TT_fornec2>();
        form->show();
        ASSERT_TRUE(activate(form.get()));
    }
    void TearDown() override {
        form.reset();
        MasterdataTest::TearDown();
    }

    QStringList codes() {
        QStringList out;
        for (int r = 0; r < lookup().model().rows(); ++r) out << lookup().model().row(r).text("F_CO");
        return out;
    }
    // Drags the scroll bar to its end, as far as the rows read so far go.
    void scrollDown() {
        QApplication::processEvents();
        lookup().DBGrid1->verticalScrollBar()->setValue(lookup().DBGrid1->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    void scrollToEnd() {
        for (int before = -1; before != lookup().model().rows();) {
            before = lookup().model().rows();
            scrollDown();
        }
    }

    std::unique_ptr<TT_fornec2> form;
    TT_fornec2& lookup() { return *form; }
};

QStringList codesWhere(const std::function<bool(int)>& keep) {
    QStringList out;
    for (int i = 1; i <= kSuppliers; ++i)
        if (keep(i)) out << code(i);
    return out;
}

TEST_F(LookupPages, OpeningReadsOnePageAndScrollingReadsTheNextUpToTheLastRow) {
    EXPECT_EQ(lookup().model().rows(), kPage);
    EXPECT_TRUE(lookup().model().canFetchMore({}));
    EXPECT_TRUE(lookup().BitBtn1->isEnabled());

    scrollDown();
    EXPECT_EQ(lookup().model().rows(), 2 * kPage);
    scrollDown();
    EXPECT_EQ(lookup().model().rows(), kSuppliers);
    EXPECT_FALSE(lookup().model().canFetchMore({}));
    scrollDown();
    EXPECT_EQ(codes(), codesWhere([](int) { return true; }));  // each once, in order

    // A row of the last page answers the caller like any other.
    QString key, shownName;
    QLineEdit field;
    LookupCallers::registerAnswer("T_fornec2", u'X', &field, CallerAnswer{[&](const LookupChoice& c) {
                                      key = c.key;
                                      shownName = c.text("F_NO");
                                      return true;
                                  },
                                  {}});
    origem_consulta = "X";
    chooseAndOk(lookup(), 0, code(kSuppliers - 1));
    EXPECT_EQ(key, code(kSuppliers - 1));
    EXPECT_EQ(shownName, name(kSuppliers - 1));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LookupPages, ATitleClickOrdersEveryPageOnTheServer) {
    scrollDown();
    lookup().DBGrid1TitleClick(1);  // by name
    ASSERT_EQ(lookup().model().rows(), kPage);
    scrollToEnd();
    QStringList autoPecas = codesWhere([](int i) { return i % 2 == 1; });
    QStringList postos = codesWhere([](int i) { return i % 2 == 0; });
    std::reverse(autoPecas.begin(), autoPecas.end());
    std::reverse(postos.begin(), postos.end());
    EXPECT_EQ(codes(), autoPecas + postos);

    // Equal situations keep the code's order from page to page.
    lookup().DBGrid1TitleClick(3);
    scrollToEnd();
    EXPECT_EQ(codes(), codesWhere([](int i) { return i % 10 != 0; }) + codesWhere([](int i) { return i % 10 == 0; }));
}

TEST_F(LookupPages, FiltersAreTheServersOnEveryPage) {
    QTest::keyClicks(lookup().razao, "POSTO");
    QTRY_COMPARE_WITH_TIMEOUT(lookup().model().row(0).text("F_CO"), code(2), 2000);
    EXPECT_EQ(lookup().model().rows(), kPage);
    scrollToEnd();
    EXPECT_EQ(codes(), codesWhere([](int i) { return i % 2 == 0; }));

    lookup().si->setCurrentIndex(3);  // "Suspenso"
    emit lookup().si->activated(3);
    EXPECT_EQ(codes(), codesWhere([](int i) { return i % 10 == 0; }));
    EXPECT_FALSE(lookup().model().canFetchMore({}));
}

}  // namespace
