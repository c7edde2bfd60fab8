#pragma once

#include "platform/ui/MessageService.h"

#include <QStringList>

namespace vkd::bench {

// A benchmark never waits on a dialog: every box is answered OK at once and
// its text kept, so a run that showed one can be told apart.
class QuietMessages : public ui::MessageService {
public:
    // Installs one for the whole run; returns it.
    static QuietMessages& install();

    ui::Answer ask(ui::MessageKind kind, const QString& text, ui::Buttons buttons, const QString& title) override;
    void beep() override {}

    // Texts shown since the last take(), and forgets them.
    QStringList take();

private:
    QStringList shown_;
};

}  // namespace vkd::bench
