#include "widgets/error_dispatch.h"

#include <QString>

#include "numeric/extended.h"
#include "widgets/dialogs.h"

namespace esgotos {
namespace {

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter = DefaultErrorPresenter();
    return presenter;
}

}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

ErrorPresenter DefaultErrorPresenter() {
    return [](const Exception& error, QWidget* owner) {
        ShowErrorBox(QString::fromStdString(ErrorBoxText(error)), owner);
    };
}

void DispatchError(const Exception& error, QWidget* owner) {
    // A failed handler leaves nothing behind: the unit goes back to its start state.
    SetUpFloatingPoint();
    Presenter()(error, owner);
}

}  // namespace esgotos
