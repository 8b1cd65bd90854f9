// The window's menu bar is made with the plugin folders out of sight: it
// must come out as a plain menu bar does, and leave the folders and the
// image formats they give as they were.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QMenuBar>
#include <QToolButton>

#include <memory>

#include "network_window/shell/built_in_images.h"

namespace esgotos::network_window {
namespace {

QImage OverflowArrow(const QMenuBar& bar) {
    const auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    return button == nullptr ? QImage() : button->icon().pixmap(16, 16).toImage();
}

TEST(MenuBarWithBuiltInImages, IsAPlainMenuBarAndLeavesThePluginsFound) {
    const QStringList folders = QCoreApplication::libraryPaths();
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const std::unique_ptr<QMenuBar> bar(NewMenuBarWithBuiltInImages(nullptr));
    EXPECT_EQ(QCoreApplication::libraryPaths(), folders);
    EXPECT_EQ(QImageReader::supportedImageFormats(), formats);

    const QMenuBar plain;
    const QImage arrow = OverflowArrow(*bar);
    EXPECT_FALSE(arrow.isNull());
    EXPECT_EQ(arrow, OverflowArrow(plain));
}

}  // namespace
}  // namespace esgotos::network_window
