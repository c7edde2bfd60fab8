/*
 * Runs event handlers so that an exception stops here: guard() catches it, calls the rollback
 * hook, passes the exception to the error handler and returns false. Hook and error handler are
 * single program-wide slots that the two setters replace.
 */
#include "platform/ui/Guard.h"

#include "platform/ui/MessageService.h"

#include <QString>
#include <utility>

namespace vkd::ui {

namespace {

void showException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado."));
    }
}

std::function<void()>& rollbackHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(std::exception_ptr)>& errorHandler() {
    static std::function<void(std::exception_ptr)> handler = showException;
    return handler;
}

}  // namespace

bool guard(const Handler& handler) noexcept {
    // An empty handler counts as success; calling it would throw std::bad_function_call and start
    // a rollback.
    if (!handler) return true;
    try {
        handler();
        return true;
    } catch (...) {
        // Held here so the error handler receives the handler's own exception, whatever the hook
        // throws in between.
        const std::exception_ptr error = std::current_exception();
        try {
            if (rollbackHook()) rollbackHook()();
        } catch (...) {
            // A failed rollback must not hide the error that caused it.
        }
        try {
            errorHandler()(error);
        } catch (...) {
            // Nothing may leave a handler towards the event loop.
        }
        return false;
    }
}

Handler guarded(Handler handler) {
    return [h = std::move(handler)] { guard(h); };
}

void setRollbackHook(std::function<void()> hook) { rollbackHook() = std::move(hook); }

void setErrorHandler(std::function<void(std::exception_ptr)> handler) {
    // An empty function is never stored, so guard() can call the slot unchecked.
    errorHandler() = handler ? std::move(handler) : showException;
}

}  // namespace vkd::ui
