/*
 * Answers each dialog at once, Yes where the box offers it and OK otherwise, and holds its text
 * until take() swaps the list out.
 */
#include "bench/support/QuietMessages.h"

#include <memory>

namespace vkd::bench {

QuietMessages& QuietMessages::install() {
    static QuietMessages* const service = [] {
        auto owned = std::make_unique<QuietMessages>();
        QuietMessages* raw = owned.get();
        // The service takes ownership; only the raw pointer is kept here.
        ui::MessageService::install(std::move(owned));
        return raw;
    }();
    return *service;
}

ui::Answer QuietMessages::ask(ui::MessageKind, const QString& text, ui::Buttons buttons, const QString&) {
    shown_ << text;
    return buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes : ui::Answer::Ok;
}

QStringList QuietMessages::take() {
    QStringList out;
    out.swap(shown_);
    return out;
}

}  // namespace vkd::bench
