// Enter walks a form's fields as Tab does, and from the last field it
// reaches the button that does the form's job: never one that gives the form
// up, nor back to a field already passed.

#include "payables/g_pagtos.h"
#include "platform/ui/ExitRule.h"
#include "program/ProgramRuns.h"
#include "treasury/Cheque2.h"
#include "treasury/Mes.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

using EnterOrder = vkd::test::LoggedInProgram;

// A control Tab stops at in `form` now.
bool isStop(const QWidget* w, const QWidget& form) {
    return w->window() == &form && w->isEnabled() && w->isVisibleTo(&form) && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

bool isField(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The buttons that cancel, leave or empty the form.
bool givesUp(const QWidget* w) {
    const auto* b = qobject_cast<const QPushButton*>(w);
    if (!b) return false;
    const QString text = b->text().remove(u'&');
    static const QStringList giving = {QStringLiteral("Cancelar"), QStringLiteral("Sair"), QStringLiteral("Retorna"),
                                       QStringLiteral("Limpar")};
    return giving.contains(text);
}

QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = QStringLiteral(" '%1'").arg(b->text());
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) + text;
}

// Every button the form may enable on: a job is done once its fields are filled.
void enableButtons(QWidget& form) {
    for (QPushButton* b : form.findChildren<QPushButton*>()) b->setEnabled(true);
}

// Tab's stops from the first focus round to it, each once.
QList<QWidget*> stopsFrom(QWidget* first, QWidget& form) {
    QList<QWidget*> stops;
    QWidget* w = first;
    for (int i = 0; i < 2000; ++i) {
        if (isStop(w, form) && !stops.contains(w)) stops << w;
        w = w->nextInFocusChain();
        if (w == first) break;
    }
    return stops;
}

// The field Enter leaves for the first button it meets.
QWidget* lastField(const QList<QWidget*>& stops) {
    QWidget* last = nullptr;
    for (QWidget* w : stops) {
        if (qobject_cast<QPushButton*>(w)) break;
        if (isField(w)) last = w;
    }
    return last;
}

TEST_F(EnterOrder, FromEveryFormsLastFieldEnterReachesTheButtonThatDoesItsJob) {
    QStringList wrong;
    vkd::test::forEveryForm([&](const QString& name, QWidget& form) {
        QWidget* first = QApplication::focusWidget();
        if (!first || first->window() != &form) return;
        QList<QPair<QPushButton*, bool>> states;
        for (QPushButton* b : form.findChildren<QPushButton*>()) states << qMakePair(b, b->isEnabled());
        enableButtons(form);
        const QList<QWidget*> stops = stopsFrom(first, form);
        QWidget* last = lastField(stops);
        if (last) {
            // Straight there: the fields between are not left empty one by one.
            vkd::ui::returnFocus(last);
            QApplication::processEvents();
            QTest::keyClick(last, Qt::Key_Return);
            QApplication::processEvents();
            QWidget* reached = QApplication::focusWidget();
            const int at = stops.indexOf(reached);
            // A button that gives up is right only when the last field's exit
            // left no job to do (its month unknown, say).
            bool jobOn = false;
            for (QPushButton* b : form.findChildren<QPushButton*>())
                jobOn = jobOn || (b->isEnabled() && b->isVisibleTo(&form) && !givesUp(b));
            if ((givesUp(reached) && jobOn) || (isField(reached) && at >= 0 && at <= stops.indexOf(last)))
                wrong << QStringLiteral("%1: Enter on %2 reaches %3").arg(name, describe(last), describe(reached));
        }
        for (auto& [b, on] : states)
            if (b) b->setEnabled(on);
        messages->clear();
    });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The bank payment file, field by field with Enter as a clerk goes: the
// last field's Enter reaches "&Processar" (no tab stop), whose Enter writes
// the file.
TEST_F(EnterOrder, ThePaymentFilesFieldsLeadToProcessar) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto* form = openForm<Tgerar_pagtos>("gerar_pagtos");
    ASSERT_NE(form, nullptr);
    form->pasta->setText(folder.path());
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    ASSERT_EQ(QApplication::focusWidget(), form->com1);
    QTest::keyClicks(form->com1, QStringLiteral("01032024"));
    enter();
    ASSERT_EQ(QApplication::focusWidget(), form->com2);
    QTest::keyClicks(form->com2, QStringLiteral("31032024"));
    enter();
    ASSERT_EQ(QApplication::focusWidget(), form->lay);
    form->lay->setCurrentIndex(0);
    enter();
    ASSERT_EQ(QApplication::focusWidget(), form->ban);
    QTest::keyClicks(form->ban, QStringLiteral("341"));
    enter();
    ASSERT_EQ(QApplication::focusWidget(), form->des_ban2);
    EXPECT_FALSE(form->des_ban2->text().trimmed().isEmpty());
    enter();
    ASSERT_EQ(QApplication::focusWidget(), form->des_ban3);
    ASSERT_TRUE(form->Processar->isEnabled());
    enter();
    ASSERT_EQ(QApplication::focusWidget(), form->Processar);
    EXPECT_TRUE(form->Processar->hasFocus());
    enter();
    EXPECT_TRUE(QFile::exists(folder.filePath(form->arquivo->text()))) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(messages->last().startsWith(QStringLiteral("Fim do Processo."))) << messages->last().toStdString();
}

// With a field left empty "&Processar" stays off, and Enter goes on as Tab.
TEST_F(EnterOrder, ThePaymentFilesLastFieldGoesOnAsTabWhileProcessarIsOff) {
    auto* form = openForm<Tgerar_pagtos>("gerar_pagtos");
    ASSERT_NE(form, nullptr);
    form->des_ban3->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(form->Processar->isEnabled());
    QTest::keyClick(form->des_ban3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->cancelar);
}

// The month's state is read when its field is left: Enter from the month
// reaches the button that state switches on, not "&Limpar" past it.
TEST_F(EnterOrder, TheMonthsEnterReachesTheOpeningOrTheClosing) {
    auto* form = openForm<TT_mes>("T_mes");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->ano);
    QTest::keyClicks(form->ano, QStringLiteral("2024"));
    QTest::keyClick(form->ano, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->mes);
    QTest::keyClicks(form->mes, QStringLiteral("03"));
    QTest::keyClick(form->mes, Qt::Key_Return);
    ASSERT_TRUE(form->Abrir->isEnabled() || form->Fechar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->Abrir->isEnabled() ? form->Abrir : form->Fechar);
}

// The cheques' period leads to the list it chose, not to "&Limpar".
TEST_F(EnterOrder, TheChequesPeriodLeadsToItsList) {
    auto* form = openForm<TT_cheque2>("T_cheque2");
    ASSERT_NE(form, nullptr);
    form->dat2->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(form->dat2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->DBGrid1);
}

}  // namespace
