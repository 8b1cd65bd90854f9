#include "network_window/exports/export_progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <system_error>

#include "network_window/model/window_texts.h"

namespace esgotos::network_window {

StepProgress::StepProgress(QWidget* window, const QString& title) : window_(window), dialog_(window) {
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setCancelButtonText(QStringLiteral("Cancelar"));
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    // Shown here, not by the dialog's own guess of the time left.
    dialog_.setMinimumDuration(24 * 3600 * 1000);
    dialog_.hide();
    clock_.start();
    // The window painted again where the file dialog was, before the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

StepProgress::~StepProgress() {
    if (!shown_ || window_ == nullptr) return;
    dialog_.hide();
    // Window managers do this when a modal dialog closes; without one (the
    // offscreen platform, some kiosks) the window would stay inactive.
    window_->activateWindow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool StepProgress::Step(int done, int total, const QString& label) {
    if (cancelled_) return false;
    if (dialog_.labelText() != label) dialog_.setLabelText(label);
    if (dialog_.maximum() != total) dialog_.setRange(0, total);
    if (total > 0) dialog_.setValue(std::min(done, total));
    if (!dialog_.isVisible() && clock_.elapsed() >= kShowAfterMs) {
        dialog_.show();
        shown_ = true;
    }
    // The window takes no input before the dialog is up; after, the dialog
    // (window-modal) keeps it from the window.
    QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Its button, Esc and its close box all end in the dialog's cancel().
    cancelled_ = cancelled_ || dialog_.wasCanceled();
    return !cancelled_;
}

namespace {

struct WriteState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool cancelled = false;
    std::string error;
};

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// A hidden name beside `path`, with its suffix (some writers choose the
// format by it).
QString HiddenPathBeside(const QString& path) {
    const QFileInfo info(path);
    const QString tag = QString::number(QRandomGenerator::global()->generate64(), 36);
    QString name = QStringLiteral(".%1.%2.parcial").arg(info.completeBaseName(), tag);
    if (!info.suffix().isEmpty()) name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

BackgroundWrites::~BackgroundWrites() {
    for (std::thread& write : abandoned_) write.join();
}

BackgroundOutcome BackgroundWrites::Run(QWidget* window, const QString& label, const QString& path, Writer write) {
    const QString hidden = HiddenPathBeside(path);
    const std::string hiddenName = QFile::encodeName(hidden).toStdString();
    const auto state = std::make_shared<WriteState>();
    std::thread worker([state, write = std::move(write), hiddenName] {
        std::string error = write(hiddenName);
        const std::lock_guard lock(state->mutex);
        state->error = std::move(error);
        state->done = true;
        if (state->cancelled) RemoveFile(hiddenName);
        state->finished.notify_all();
    });

    StepProgress progress(window, WindowTitleBase());
    for (;;) {
        {
            std::unique_lock lock(state->mutex);
            if (state->finished.wait_for(lock, std::chrono::milliseconds(25), [&] { return state->done; })) break;
        }
        if (progress.Step(0, 0, label)) continue;
        const std::lock_guard lock(state->mutex);
        if (state->done) break;
        // The writer cannot be stopped midway: it goes on alone and throws
        // its file away when it ends.
        state->cancelled = true;
        abandoned_.push_back(std::move(worker));
        return {true, {}};
    }
    worker.join();

    BackgroundOutcome outcome;
    const std::string target = QFile::encodeName(path).toStdString();
    if (progress.Cancelled()) {
        RemoveFile(hiddenName);
        outcome.cancelled = true;
    } else if (!state->error.empty()) {
        RemoveFile(hiddenName);
        outcome.error = state->error;
        ReplaceAll(outcome.error, hiddenName, target);
    } else {
        // The file written keeps the permissions of the one it replaces.
        if (QFileInfo::exists(path)) QFile::setPermissions(hidden, QFile::permissions(path));
        std::error_code error;
        std::filesystem::rename(hiddenName, target, error);
        if (error) {
            RemoveFile(hiddenName);
            outcome.error = "não foi possível gravar \"" + target + "\": " + error.message();
        }
    }
    return outcome;
}

}  // namespace esgotos::network_window
