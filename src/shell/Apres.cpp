/*
 * Builds a frameless splash window with its contents stacked in one column, and puts it on screen
 * without waiting for the event loop.
 */
#include "shell/Apres.h"

#include "shell/Pictures.h"
#include "shell/ShellMessages.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TApres* Apres = nullptr;

TApres::TApres(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Apres"));
    setFixedSize(420, 300);
    setStyleSheet(QStringLiteral("TApres { background: white; border: 2px solid #1f3a68; }"));
    // A QWidget subclass does not paint a style sheet background or border without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    auto* picture = new QLabel;
    picture->setPixmap(vkd::shell::systemPicture(140));
    picture->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel;
    title->setPixmap(vkd::shell::titlePicture(320, 56));
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(ShellMessages::Versao);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(version);
}

void TApres::showNow() {
    // Centres within the area left free by task bars; with no primary screen the position is left
    // alone.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    // Lets pending window events through, since no event loop is running yet.
    QApplication::processEvents();
}
