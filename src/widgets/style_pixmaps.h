#pragma once
// Pictures the widget style draws with, read ahead of the first paint.
#include <QString>

namespace esgotos {

// The group box frame that the Fusion style draws with.
inline constexpr const char* kFusionGroupBoxFrame =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

// With the Fusion style, puts the group box frame into the pixmap cache,
// read by Qt's own PNG reader. Fusion loads that picture by file name, and
// such a load asks every image-format plugin (SVG with its library, GIF, ICO,
// JPEG) whether it knows the file: the first paint loaded six libraries for
// one small PNG. The picture is the same. Should a Qt version build its key
// otherwise, Fusion reads the picture itself, as before.
void PreloadStylePixmaps();

// The key under which QPixmap(fileName) finds a picture already read: the
// file's path, modification time and size, and the pixel type of a pixmap.
QString PixmapCacheKey(const QString& fileName);

}  // namespace esgotos
