#pragma once
// Runs an event handler of a window. An error that ends the handler goes to
// the application's top-level dispatch (the error box) right here, before it
// could unwind through Qt's own frames: Qt Widgets is built without exception
// support, and unwinding through it skips its clean-ups.
//
// The error box belongs to the window that was active when the handler
// started: a modal display inside the handler (the notice, the start
// message) may leave no window active by the time a later step fails.
#include <QApplication>
#include <QPointer>

#include <utility>

#include "numeric/exceptions.h"
#include "widgets/error_dispatch.h"

namespace esgotos {

template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    try {
        std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        DispatchError(error, owner);
    }
}

}  // namespace esgotos
