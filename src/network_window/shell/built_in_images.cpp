#include "network_window/shell/built_in_images.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QStringList>
#include <QStyle>

namespace esgotos::network_window {

namespace {

// The plugin folders out of sight while it lives. The plugin loaders made
// meanwhile (the image formats') read the folders when it ends.
class PluginFoldersHidden {
public:
    PluginFoldersHidden() : folders_(QCoreApplication::libraryPaths()) { QCoreApplication::setLibraryPaths({}); }
    ~PluginFoldersHidden() { QCoreApplication::setLibraryPaths(folders_); }
    PluginFoldersHidden(const PluginFoldersHidden&) = delete;
    PluginFoldersHidden& operator=(const PluginFoldersHidden&) = delete;

private:
    const QStringList folders_;
};

}  // namespace

QMenuBar* NewMenuBarWithBuiltInImages(QWidget* parent) {
    // The style is made first, where its plugin (a desktop's own style) is
    // found.
    const QStyle* style = QApplication::style();
    const PluginFoldersHidden hidden;
    auto* bar = new QMenuBar(parent);
    // Read as the style reads it, so that it is kept under the style's name.
    if (style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        [[maybe_unused]] const QPixmap frame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    }
    return bar;
}

}  // namespace esgotos::network_window
