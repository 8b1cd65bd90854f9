#pragma once
// The window's menu bar, and the style's pictures of its first paint, read
// without opening Qt's image-format plugins.
//
// Qt reads a picture named "….png" with its format guessed from the name,
// and guessing, it first opens every image-format plugin installed (SVG,
// GIF, ICO, JPEG) to ask each whether it reads PNG: so the menu bar's
// constructor (its overflow button's arrow icon) and the first paint of a
// pane's frame in the Fusion style (its border picture) would open them all,
// where no plugin is used. Both are done here while the plugin folders are
// out of sight: the icon is read by Qt's built-in PNG reader, and the frame's
// picture goes into Qt's picture cache, where the paint finds it, the same
// picture read the same way. The plugins stay found, and open on first use
// (the PNG and SVG exports, pictures of a report).
//
// Each plugin folder is read once, when the first picture is read: the
// program's icon must be read after this.
#include <QMenuBar>

namespace esgotos::network_window {

QMenuBar* NewMenuBarWithBuiltInImages(QWidget* parent);

}  // namespace esgotos::network_window
