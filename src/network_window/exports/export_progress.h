#pragma once
// Long work of the window (a report of hundreds of pages, a large drawing
// written out) with a progress dialog that can cancel it. The dialog appears
// only when the work lasts; until then the window just waits, taking no
// input, so that nothing the work reads can change under it.
#include <QProgressDialog>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace esgotos::network_window {

// Work done in steps on the window's thread (pages painted one by one).
class StepProgress {
public:
    StepProgress(QWidget* window, const QString& title);
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;
    // Gives the window back the keyboard the dialog took, if it was shown.
    ~StepProgress();

    // `done` steps of `total` (0 of 0: no measure, the dialog only says
    // that the work goes on), under `label`. Lets the window repaint and
    // the dialog answer; false once the user has cancelled.
    bool Step(int done, int total, const QString& label);
    bool Cancelled() const { return cancelled_; }

    // How long the work may last before the dialog appears.
    static constexpr int kShowAfterMs = 400;

private:
    QWidget* window_;
    QProgressDialog dialog_;
    QElapsedTimer clock_;
    bool cancelled_ = false;
    bool shown_ = false;
};

struct BackgroundOutcome {
    bool cancelled = false;
    std::string error;  // empty when the file was written
};

// Files written on worker threads by code free of the widgets (GDAL,
// libxlsxwriter), while the window shows a progress dialog. The writer
// writes a hidden file beside the one asked for, renamed to it once
// complete: a write that fails or is cancelled leaves the file asked for as
// it was, and never a part of one.
class BackgroundWrites {
public:
    // Writes the file at the path given; empty on success, else the reason.
    using Writer = std::function<std::string(const std::string& path)>;

    BackgroundWrites() = default;
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;
    // Waits for the writes that were cancelled but are still going on; each
    // removes its hidden file when it ends.
    ~BackgroundWrites();

    BackgroundOutcome Run(QWidget* window, const QString& label, const QString& path, Writer write);

private:
    std::vector<std::thread> abandoned_;
};

}  // namespace esgotos::network_window
