// Every registered form as it meets the eye and the keyboard in the main
// window, with the manager logged in: one Alt letter per control, fields
// that take no input look so, and the form opens inside the main window's
// client area at the screen sizes the finance staff use.

#include "platform/grid/StringGrid.h"
#include "program/ProgramRuns.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/ShellMessages.h"
#include "treasury/Saldo.h"
#include "treasury/chequeT.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

namespace {

using FormsInTheWindow = vkd::test::LoggedInProgram;
using vkd::test::forEveryForm;

// Every caption that gives its control an Alt shortcut, as Qt reads it.
struct Mnemonic {
    QString control;
    QString caption;
};

QMap<int, QList<Mnemonic>> mnemonicsOf(QWidget& form) {
    QMap<int, QList<Mnemonic>> by;
    const auto add = [&by](const QWidget* w, const QString& caption) {
        const int key = QKeySequence::mnemonic(caption)[0].toCombined();
        if (key != 0) by[key] << Mnemonic{w->objectName(), caption};
    };
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->window() != &form) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b, b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            add(l, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g, g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) add(t, t->tabText(i));
    }
    return by;
}

// Whatever state enables them: a button switched on later must not share
// the letter of one in sight.
TEST_F(FormsInTheWindow, NoTwoControlsOfAWindowShareAnAltLetter) {
    QStringList shared;
    forEveryForm([&](const QString& name, QWidget& form) {
        const auto by = mnemonicsOf(form);
        for (auto it = by.begin(); it != by.end(); ++it) {
            if (it.value().size() < 2) continue;
            QStringList controls;
            for (const Mnemonic& m : it.value()) controls << m.control + QStringLiteral(" \"") + m.caption + u'"';
            shared << name + QStringLiteral(": ") + controls.join(QStringLiteral(", "));
        }
    });
    EXPECT_TRUE(shared.isEmpty()) << shared.join(u'\n').toStdString();
}

// The cheque form's "&Cópia Cheque" and "&Cancelamento": the later one
// takes its next free letter, and Alt+A presses it.
TEST_F(FormsInTheWindow, TheChequeFormsSecondCButtonTakesItsNextFreeLetter) {
    QWidget* form = openForm("T_cheque");
    ASSERT_NE(form, nullptr);
    auto* copy = form->findChild<QAbstractButton*>(QStringLiteral("copia"));
    auto* cancel = form->findChild<QAbstractButton*>(QStringLiteral("Excluir"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("&Cópia Cheque"));
    EXPECT_EQ(cancel->text(), QStringLiteral("C&ancelamento"));
    form->close();
}

// The transfer cheque printed on the matrix printer asks for the left
// margin; the box shows its question over the field, not only in its title
// bar.
TEST_F(FormsInTheWindow, TheChequePrintShowsItsQuestionAboveItsField) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    pasta_sistema = folder.path();
    rota_impressao = folder.filePath(QStringLiteral("impressora"));
    tipo_impressora = "1";
    QStringList shown;
    messages->lookAtInputBoxes([&shown](QDialog& box) {
        for (const QLabel* l : box.findChildren<QLabel*>())
            if (l->isVisible()) shown << l->text();
    });
    messages->answerInput(QStringLiteral("0"));
    auto* form = openForm<TT_chequeT>("T_chequeT");
    ASSERT_NE(form, nullptr);
    typeInto(form->Ecodi, QStringLiteral("001"));
    typeInto(form->ncheque, QStringLiteral("777"));
    typeInto(form->bancoT, QStringLiteral("237"));
    typeInto(form->valor, QStringLiteral("1000"));
    typeInto(form->emi, QStringLiteral("15032024"));
    typeInto(form->fav, QStringLiteral("VIAÇÃO ALTO JACARANDÁ LTDA"));
    QTest::mouseClick(form->Incluir, Qt::LeftButton);
    ASSERT_EQ(messages->inputs(), QStringList{QStringLiteral("Você quer imprimir o CHEQUE, agora ?|Margem esquerda|0")})
        << messages->texts().join(u'/').toStdString();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Você quer imprimir o CHEQUE, agora ?"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Margem esquerda"))) << shown[0].toStdString();
    form->close();
}

// "Saldos Bancário" with February's transfer of 3,000.00 out of bank 001:
// its grid writes a negative with its sign (the grid's cells are written as
// "#,##0.00"), its totals put it in brackets (every money field of the form
// shows ",0.00;(,0.00)"), each as the form's own layout has it.
TEST_F(FormsInTheWindow, TheBalanceSheetsGridSignsANegativeAndItsTotalsBracketIt) {
    auto* form = openForm<TT_saldo>("T_saldo");
    ASSERT_NE(form, nullptr);
    typeInto(form->ano, QStringLiteral("2024"));
    typeInto(form->mes, QStringLiteral("02"));
    typeInto(form->banco, QStringLiteral("001"));
    ASSERT_EQ(messages->texts(), QStringList{});
    EXPECT_EQ(form->Lanca->cell(TT_saldo::C_TRANSFERENCIAS, 20), QStringLiteral("-3,000.00"));
    EXPECT_EQ(form->t3->text(), QStringLiteral("(3,000.00)"));
    form->close();
}

bool isField(const QLineEdit* e) {
    return !qobject_cast<const QAbstractSpinBox*>(e->parentWidget()) &&
           !qobject_cast<const QComboBox*>(e->parentWidget());
}

TEST_F(FormsInTheWindow, FieldsThatTakeNoInputLookReadOnly) {
    QStringList white;
    int readOnly = 0;
    forEveryForm([&](const QString& name, QWidget& form) {
        const auto look = [&] {
            for (QLineEdit* e : form.findChildren<QLineEdit*>()) {
                if (!e->isVisible() || !isField(e)) continue;
                const QPalette& p = e->palette();
                const bool grounded =
                    p.color(QPalette::Active, QPalette::Base) == p.color(QPalette::Active, QPalette::Window);
                if (e->isReadOnly()) ++readOnly;
                if (e->isReadOnly() && !grounded)
                    white << name + u'/' + e->objectName() + QStringLiteral(" is read-only but white");
                if (!e->isReadOnly() && e->isEnabled() && grounded)
                    white << name + u'/' + e->objectName() + QStringLiteral(" takes input but looks read-only");
            }
        };
        look();
        for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                look();
            }
            tabs->setCurrentIndex(0);
        }
    });
    EXPECT_GT(readOnly, 0);
    white.removeDuplicates();
    EXPECT_TRUE(white.isEmpty()) << white.join(u'\n').toStdString();
}

// The document register's totals of its other values take no input.
TEST_F(FormsInTheWindow, TheDocumentsDiscountsAdditionsAndAdvancesLookReadOnly) {
    QWidget* form = openForm("T_docum");
    ASSERT_NE(form, nullptr);
    for (const char* name : {"des", "jur", "mul"}) {
        auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_TRUE(e->isReadOnly()) << name;
        EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base),
                  e->palette().color(QPalette::Active, QPalette::Window))
            << name;
    }
    form->close();
}

// The main window as a clerk has it on a screen of 1280×800 and of
// 1024×768, less its title bar: every form opens within its client area,
// between the menu and the status bar.
TEST_F(FormsInTheWindow, EveryFormOpensInsideTheMainWindowsClientArea) {
    for (const QSize screen : {QSize(1280, 800), QSize(1024, 768)}) {
        window->setGeometry(0, 24, screen.width(), screen.height() - 24);
        QApplication::processEvents();
        const QWidget* central = window->centralWidget();
        const QRect area(central->mapToGlobal(QPoint(0, 0)), central->size());
        ASSERT_GT(area.top(), window->menuBar()->mapToGlobal(QPoint(0, 0)).y());
        QStringList outside;
        forEveryForm([&](const QString& name, QWidget& form) {
            // A window that opens maximised (the report viewer) covers the screen.
            if (form.isMaximized()) return;
            if (area.contains(form.frameGeometry())) return;
            // What holds the form wider or taller than the area.
            QStringList grids;
            for (const QTableView* g : form.findChildren<QTableView*>())
                if (g->isVisible())
                    grids << QStringLiteral("%1 at least %2x%3")
                                 .arg(g->objectName())
                                 .arg(g->minimumWidth())
                                 .arg(g->minimumHeight());
            outside << QStringLiteral("%1: %2,%3 %4x%5 (minimum %6x%7; %8)")
                           .arg(name)
                           .arg(form.frameGeometry().x())
                           .arg(form.frameGeometry().y())
                           .arg(form.frameGeometry().width())
                           .arg(form.frameGeometry().height())
                           .arg(form.minimumSizeHint().width())
                           .arg(form.minimumSizeHint().height())
                           .arg(grids.join(QStringLiteral(", ")));
        });
        EXPECT_TRUE(outside.isEmpty()) << "client area " << area.width() << "x" << area.height() << " at " << area.x()
                                       << "," << area.y() << ":\n"
                                       << outside.join(u'\n').toStdString();
    }
}

// A window manager cuts a title wider than its bar ("Digitação de
// Outra...eitas"): each form is wide enough for its title, the program's
// name after it, in bold beside the bar's icon and three buttons.
TEST_F(FormsInTheWindow, EveryFormIsWideEnoughForItsTitle) {
    QApplication::setApplicationDisplayName(ShellMessages::TituloAplicacao);
    window->setGeometry(0, 24, 1024, 768 - 24);
    QApplication::processEvents();
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QStringList cut;
    forEveryForm([&](const QString& name, QWidget& form) {
        if (form.isMaximized() || form.windowTitle().isEmpty()) return;
        QString title = form.windowTitle();
        if (!title.contains(QApplication::applicationDisplayName()))
            title += QStringLiteral(" \u2014 ") + QApplication::applicationDisplayName();
        const int needed = metrics.horizontalAdvance(title) + 8 * metrics.height();
        if (form.width() < needed) cut << QStringLiteral("%1: \"%2\" %3 < %4").arg(name, title).arg(form.width()).arg(needed);
    });
    QApplication::setApplicationDisplayName(QString());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
