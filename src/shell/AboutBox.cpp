/*
 * Builds a fixed-size dialog from nested layouts, with the picture beside the texts and an OK
 * button below that accepts it.
 */
#include "shell/AboutBox.h"

#include "shell/Generic.h"
#include "shell/Pictures.h"
#include "shell/ShellMessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(ShellMessages::TituloSobre);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Created without a parent; the widgets get one when their layouts join the dialog's main
    // layout, and are deleted with it.
    auto* picture = new QLabel;
    picture->setPixmap(vkd::shell::systemPicture(96));
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel;
    title->setPixmap(vkd::shell::titlePicture(260, 44));
    texts->addWidget(title);
    texts->addWidget(new QLabel(ShellMessages::Versao));
    texts->addStretch();
    texts->addWidget(new QLabel(nome_software));
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts);
    layout->addLayout(top);
    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    onClick(OKButton, [this] { accept(); });
    // Comes last because the size hint depends on all the widgets already laid out.
    setFixedSize(sizeHint());
}
