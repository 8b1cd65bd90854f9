#pragma once
// The top-level dispatch of errors: an error that ended an event handler is
// shown, by default in the error box, and the program carries on.
#include <functional>

#include "numeric/exceptions.h"

class QWidget;

namespace esgotos {

// Shows an error that ended a handler, which ran in the window `owner`
// (none when no window was active).
using ErrorPresenter = std::function<void(const Exception& error, QWidget* owner)>;

// For the whole program; tests observe the errors instead of showing them.
void SetErrorPresenter(ErrorPresenter presenter);
// The error box.
ErrorPresenter DefaultErrorPresenter();

void DispatchError(const Exception& error, QWidget* owner);

}  // namespace esgotos
