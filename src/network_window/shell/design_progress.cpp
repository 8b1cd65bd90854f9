/*
 * Runs the design on a worker thread while the calling thread polls it and keeps the progress
 * dialog moving. The two meet only in SearchState, and the function returns after the worker has
 * been joined, whether the run ended or was cancelled.
 */
#include "network_window/shell/design_progress.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "network_project/project_design.h"
#include "network_window/exports/export_progress.h"
#include "network_window/model/window_texts.h"

namespace esgotos::network_window {
namespace {

// The mutex guards `over` and `run`; the flag and the counters are atomic and are used without it.
struct SearchState {
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> done{0}, total{0};
    std::mutex mutex;
    std::condition_variable finished;
    bool over = false;
    network_table::DesignRun run;
};

}  // namespace

network_table::DesignRun RunDesignWithProgress(QWidget* window, const network_project::Project& project, char decimalSeparator,
                                const BeforeSearch& beforeSearch) {
    const auto state = std::make_shared<SearchState>();
    if (beforeSearch) beforeSearch(state->cancel);
    network::SearchControl control;
    // A bare pointer into the shared state, valid throughout the search because the worker's
    // lambda holds the state too.
    control.cancel = &state->cancel;
    control.progress = [state](std::size_t done, std::size_t total) {
        state->total.store(total, std::memory_order_relaxed);
        state->done.store(done, std::memory_order_relaxed);
    };
    // The worker reads its own copy: nothing it reads is shared with the window.
    std::thread worker([state, control, project, decimalSeparator] {
        // Runs without the lock, which is taken just to hand over the result; holding it during
        // the search would block the polling below.
        network_table::DesignRun run = network_project::RunDesign(project, decimalSeparator, control);
        const std::lock_guard lock(state->mutex);
        state->run = std::move(run);
        state->over = true;
        state->finished.notify_all();
    });

    StepProgress progress(window, WindowTitleBase());
    const QString label = QStringLiteral("Dimensionando pelo menor custo…");
    for (;;) {
        {
            std::unique_lock lock(state->mutex);
            // Wakes at once when the run ends, otherwise after 25 ms, so the dialog is stepped at
            // most about 40 times a second.
            if (state->finished.wait_for(lock, std::chrono::milliseconds(25), [&] { return state->over; })) break;
        }
        const auto total = static_cast<int>(state->total.load(std::memory_order_relaxed));
        const auto done = static_cast<int>(state->done.load(std::memory_order_relaxed));
        if (progress.Step(done, total, label)) continue;
        // The search stops within a segment's table of the flag.
        state->cancel.store(true);
        break;
    }
    // Needed on both ways out of the loop: destroying a joinable thread ends the program, and
    // afterwards `run` can be read without the lock.
    worker.join();
    // The flag is read as well because beforeSearch may have raised it. A run that finished
    // despite the cancel is dropped.
    if (progress.Cancelled() || state->cancel.load()) {
        network_table::DesignRun cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    return std::move(state->run);
}

}  // namespace esgotos::network_window
