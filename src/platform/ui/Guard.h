#pragma once

#include <exception>
#include <functional>

namespace vkd::ui {

using Handler = std::function<void()>;

// Every event handler of every form runs through guard(): an exception
// first rolls the open transaction back (rollback hook), then reaches the
// error handler, and never crosses the Qt event loop. Returns false when the
// handler threw.
bool guard(const Handler& handler) noexcept;

// The handler wrapped in guard(), for connecting to signals.
Handler guarded(Handler handler);

// Runs first when a handler throws; its own failure is ignored. The database
// layer installs "roll the open transaction back". Empty: nothing to roll back.
void setRollbackHook(std::function<void()> hook);

// Shows the error once the transaction is rolled back. The shell installs the
// program's error handler; the default shows the exception's text through the
// message service. Passing an empty function restores the default.
void setErrorHandler(std::function<void(std::exception_ptr)> handler);

}  // namespace vkd::ui
