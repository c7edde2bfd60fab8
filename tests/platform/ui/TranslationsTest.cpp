/*
 * Asks an OK/Cancel question with Qt's translations installed, reads the open box's captions from
 * a timer and cancels it, then checks the answer and the wording.
 */
#include "platform/ui/FormFixture.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Translations.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace vkd::ui;

// The real message service (no scripted answers): the box as the user sees it.
TEST(QtTranslations, TheQuestionBoxAnswersInPortuguese) {
    vkd::test::application();
    ASSERT_TRUE(installQtTranslations(*qApp));
    QStringList captions;
    // Queued before ask() blocks, so it runs in the box's own event loop; queued after, nothing
    // would press a button.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) captions << b->text().remove(u'&');
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(ask(MessageKind::Confirmation, QStringLiteral("Você Confirma a Exclusão ?"), Buttons::OkCancel),
              Answer::Cancel);
    EXPECT_TRUE(captions.contains(QStringLiteral("Cancelar"))) << captions.join(u'|').toStdString();
    // The list matches whole captions, so "Cancelar" does not count as "Cancel".
    EXPECT_FALSE(captions.contains(QStringLiteral("Cancel")));
}

}  // namespace
