#pragma once

#include <QPointer>
#include <QWidget>
#include <exception>
#include <optional>
#include <type_traits>

namespace tessaro {

// Shows what went wrong in an action run for `context`: a user error translated, anything else as
// "Something went wrong: {e}" after logging it with "Tessaro error: ". Shows nothing when the view has gone
// away meanwhile (the log line is still written). Never throws.
void reportActionFailure(const QPointer<QWidget>& context, std::exception_ptr failure) noexcept;

// Runs a data-changing action of a view. Returns its result (true for an action without one), or nothing
// after a failure, which reaches the user as a message. No exception leaves runAction, so it is safe in any
// Qt slot.
template <class Action>
auto runAction(QWidget* context, Action&& action) noexcept {
    using Result = std::invoke_result_t<Action&>;
    const QPointer<QWidget> guard(context);
    if constexpr (std::is_void_v<Result>) {
        try {
            action();
            return true;
        } catch (...) {
            reportActionFailure(guard, std::current_exception());
            return false;
        }
    } else {
        try {
            return std::optional<Result>(action());
        } catch (...) {
            reportActionFailure(guard, std::current_exception());
            return std::optional<Result>();
        }
    }
}

}  // namespace tessaro
