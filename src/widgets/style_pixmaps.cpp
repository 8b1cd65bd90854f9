/*
 * Looks for the Fusion group box frame in Qt's pixmap cache and, when it is missing, decodes the
 * PNG and inserts it under a key rebuilt here digit for digit, so that a later load by file name
 * finds it.
 */
#include "widgets/style_pixmaps.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <cstdint>
#include <cstring>

namespace esgotos {
namespace {

// The bytes of VALUE as QPixmap::load writes them into its cache key: in
// memory order, each byte as two hexadecimal digits, low digit first.
template <class T>
QString KeyDigits(T value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    QString digits;
    for (const unsigned char byte : bytes) {
        // Low digit first: byte 0x1a gives "a1", so the 32-bit value 0x1a on a little-endian
        // machine gives "a1000000".
        digits += QLatin1Char(kDigits[byte & 0xf]);
        digits += QLatin1Char(kDigits[byte >> 4]);
    }
    return digits;
}

}  // namespace

QString PixmapCacheKey(const QString& fileName) {
    const QFileInfo file(fileName);
    constexpr std::uint32_t kPixmapType = 0;  // not a bitmap
    // After the path come 8, 16 and 8 digits. The casts fix these widths; another width would give
    // a key that misses Qt's entry.
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           KeyDigits(static_cast<std::uint32_t>(file.lastModified().toSecsSinceEpoch())) +
           KeyDigits(static_cast<std::uint64_t>(file.size())) + KeyDigits(kPixmapType);
}

void PreloadStylePixmaps() {
    if (QApplication::style()->name() != QLatin1String("fusion")) return;
    const QString file = QString::fromLatin1(kFusionGroupBoxFrame);
    if (!QFileInfo::exists(file)) return;
    const QString key = PixmapCacheKey(file);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) QPixmapCache::insert(key, QPixmap::fromImage(image));
}

}  // namespace esgotos
