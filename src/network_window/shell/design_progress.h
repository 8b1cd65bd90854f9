#pragma once
// F5 by the criterion "menor custo": the search runs on a worker thread
// while the window waits, window-modal, with a progress dialog that appears
// when the search lasts and can cancel it. The window takes no input while
// the search runs, so that the project it designs cannot change under it.
#include <atomic>
#include <functional>

#include "network_project/project.h"
#include "network_table/design_run.h"

class QWidget;

namespace esgotos::network_window {

// Called on the window's thread before the search starts, with its cancel
// flag (tests stop a run through it); may be empty.
using BeforeSearch = std::function<void(std::atomic<bool>& cancel)>;

// network_project::RunDesign on a copy of `project` off the window's thread, with progress;
// a cancelled run comes back with `cancelled` and no results.
network_table::DesignRun RunDesignWithProgress(QWidget* window, const network_project::Project& project, char decimalSeparator,
                                const BeforeSearch& beforeSearch = {});

}  // namespace esgotos::network_window
