// Every total row of a grid form stands under its column, and every title
// of a grid without a title row over its column, whatever width the
// program's type gives the column: a figure read under the wrong heading is
// a wrong figure.

#include "platform/grid/StringGrid.h"
#include "program/ProgramRuns.h"
#include "shell/CurrencyEdit.h"
#include "treasury/Saldo.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QTableView>

namespace {

using TotalsUnderColumns = vkd::test::LoggedInProgram;

// A box of a form and the title of the column it belongs to; a box without
// a name is found by its text (a title over a grid without a title row,
// whose column is given by its place).
struct Box {
    const char* name;
    const char* column;
    int place = -1;
};
struct Case {
    const char* form;
    const char* grid;
    std::vector<Box> boxes;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"T_saldo", "Lanca", {{"t1", "ENTRADAS"}, {"t2", "SAÍDAS"}, {"t3", "TRANSFERÊNCIAS"}}},
        {"T_docum3", "Lanca", {{"vtot1", "VALOR"}, {"vtot2", "DESCONTO"}, {"vtot3", "LÍQUIDO"}}},
        {"imp_bilheteria", "DBGrid1", {{"rec", "RECEITA"}, {"des", "DESPESA"}}},
        {"T_Vodrik", "Lanca", {{"DATA", "DATA", 0}, {"VALOR", "VALOR", 1}}},
    };
    return all;
}

int columnTitled(const QTableView& grid, const QString& title) {
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == title) return c;
    return -1;
}

QWidget* boxOf(QWidget& form, const Box& box) {
    if (auto* w = form.findChild<QWidget*>(QString::fromLatin1(box.name))) return w;
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(box.name)) return l;
    return nullptr;
}

// Where each box stands against its column, on the screen.
QStringList astray(QWidget& form, const Case& c) {
    QStringList out;
    auto* grid = form.findChild<QTableView*>(QString::fromLatin1(c.grid));
    if (!grid) return {QStringLiteral("%1: no grid %2").arg(c.form, c.grid)};
    const QHeaderView* header = grid->horizontalHeader();
    for (const Box& b : c.boxes) {
        const int col = b.place >= 0 ? b.place : columnTitled(*grid, QString::fromUtf8(b.column));
        QWidget* box = boxOf(form, b);
        if (col < 0 || !box) {
            out << QStringLiteral("%1: no %2 or no column %3").arg(c.form, b.name, QString::fromUtf8(b.column));
            continue;
        }
        const int left = grid->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(col), 0)).x();
        const int right = left + header->sectionSize(col);
        const int boxLeft = box->mapToGlobal(QPoint(0, 0)).x();
        const int boxRight = boxLeft + box->width();
        if (!box->isVisible() || std::abs(boxLeft - left) > 1 || std::abs(boxRight - right) > 1)
            out << QStringLiteral("%1: %2 at %3..%4, its column %5 at %6..%7")
                       .arg(c.form, b.name)
                       .arg(boxLeft)
                       .arg(boxRight)
                       .arg(QString::fromUtf8(b.column))
                       .arg(left)
                       .arg(right);
    }
    return out;
}

TEST_F(TotalsUnderColumns, EveryTotalAndTitleStandsUnderItsColumnAtEverySizeAndType) {
    vkd::shell::FormRegistry& registry = vkd::shell::FormRegistry::instance();
    QStringList wrong;
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 800)}) {
        window->setGeometry(0, 24, screen.width(), screen.height() - 24);
        QApplication::processEvents();
        for (const Case& c : cases()) {
            QWidget* form = openForm(c.form);
            ASSERT_NE(form, nullptr) << c.form;
            QApplication::processEvents();
            for (const QString& a : astray(*form, c)) wrong << QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height()) + a;
            // A larger type widens the fitted columns: the boxes follow.
            auto* grid = form->findChild<QTableView*>(QString::fromLatin1(c.grid));
            QFont larger = grid->font();
            larger.setPointSizeF(larger.pointSizeF() * 1.3);
            grid->setFont(larger);
            QApplication::processEvents();
            for (const QString& a : astray(*form, c)) wrong << QStringLiteral("larger type ") + a;
            form->close();
            if (registry.lifetime(QString::fromLatin1(c.form)) == vkd::shell::FormRegistry::Lifetime::OnDemand) delete form;
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// "Saldos Bancário", bank 341 in the current month: the ticket office's
// 5,600.00 are entries, and read as entries.
TEST_F(TotalsUnderColumns, TheBalanceSheetsEntriesStandUnderEntradas) {
    window->setGeometry(0, 24, 1024, 768 - 24);
    auto* form = openForm<TT_saldo>("T_saldo");
    ASSERT_NE(form, nullptr);
    typeInto(form->ano, QStringLiteral("2024"));
    typeInto(form->mes, QStringLiteral("03"));
    typeInto(form->banco, QStringLiteral("341"));
    ASSERT_EQ(messages->texts(), QStringList{});
    ASSERT_EQ(form->t1->text(), QStringLiteral("5,600.00"));
    const QHeaderView* header = form->Lanca->horizontalHeader();
    const QPoint centre = form->t1->mapToGlobal(form->t1->rect().center());
    const int col = header->logicalIndexAt(form->Lanca->viewport()->mapFromGlobal(centre).x());
    EXPECT_EQ(form->Lanca->model()->headerData(col, Qt::Horizontal).toString(), QStringLiteral("ENTRADAS"));
    form->close();
}

}  // namespace
