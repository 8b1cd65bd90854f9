/*
 * Turns 16-row character drawings into button icons. Enabled maps each character to a colour,
 * Glyph derives the disabled picture from that image through Disabled, and both go into one QIcon.
 * The right arrow has no drawing of its own: it is the left one mirrored.
 */
#include "widgets/pixel_glyphs.h"

#include <QImage>
#include <QPixmap>

namespace esgotos {
namespace {

using PixelArt = const char* const[16];

// One character per pixel; '.' is transparent. The pixels go into the image
// as QRgb words, at start-up a good deal cheaper than a QColor each.
QRgb ColourOf(char pixel) {
    switch (pixel) {
        case 'K': return qRgb(0, 0, 0);
        case 'R': return qRgb(255, 0, 0);
        case 'S': return qRgb(192, 192, 192);
        case 'W': return qRgb(255, 255, 255);
        case 'G': return qRgb(128, 128, 128);
        case 'C': return qRgb(160, 224, 160);
        case 'B': return qRgb(128, 64, 0);
        case 'Y': return qRgb(255, 224, 96);
        default: return qRgba(0, 0, 0, 0);
    }
}

QImage Blank() {
    // Not premultiplied, so each 32-bit pixel is exactly a QRgb and can be written and compared as
    // such.
    QImage image(kPixelGlyphSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage Enabled(const PixelArt& art) {
    QImage image = Blank();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A row needs at least 16 characters, since x runs to the image width without looking at
        // the string's length.
        for (int x = 0; x < image.width(); ++x) line[x] = ColourOf(art[y][x]);
    }
    return image;
}

QImage Disabled(const QImage& enabled) {
    // The bounds test serves the shifted lookup, which asks for column or row -1 at the left and
    // top edges. Transparent pixels are black too, but their alpha of 0 keeps them from matching
    // 'K'.
    const auto isStroke = [&](int x, int y) { return enabled.valid(x, y) && enabled.pixel(x, y) == ColourOf('K'); };
    QImage image = Blank();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isStroke(x, y)) {
                // Strokes win over highlights. In the left arrow (5, 3) is K, so the red pixel (6,
                // 4) turns white; (7, 3) lies below and right of the stroke at (6, 2) but is a
                // stroke itself and turns grey. Other pixels stay transparent.
                line[x] = ColourOf('G');
            } else if (isStroke(x - 1, y - 1)) {
                line[x] = ColourOf('W');
            }
        }
    }
    return image;
}

QIcon Glyph(const QImage& enabled) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(enabled), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(Disabled(enabled)), QIcon::Disabled);
    return icon;
}

constexpr PixelArt kLeftArrow = {
    "................",
    "................",
    "......K.........",
    ".....KRK........",
    "....KRRK........",
    "...KRRRKKKKKKK..",
    "..KRRRRRRRRRRRK.",
    ".KRRRRRRRRRRRRK.",
    "..KRRRRRRRRRRRK.",
    "...KRRRKKKKKKK..",
    "....KRRK........",
    ".....KRK........",
    "......K.........",
    "................",
    "................",
    "................",
};

constexpr PixelArt kCalculator = {
    "..KKKKKKKKKKKK..",
    "..KSSSSSSSSSSK..",
    "..KSKKKKKKKKSK..",
    "..KSKCCCCCCKSK..",
    "..KSKCCCCCCKSK..",
    "..KSKKKKKKKKSK..",
    "..KSSSSSSSSSSK..",
    "..KSKKSKKSRRSK..",
    "..KSSSSSSSSSSK..",
    "..KSKKSKKSKKSK..",
    "..KSSSSSSSSSSK..",
    "..KSKKSKKSKKSK..",
    "..KSSSSSSSSSSK..",
    "..KSKKSKKSKKSK..",
    "..KSSSSSSSSSSK..",
    "..KKKKKKKKKKKK..",
};

constexpr PixelArt kBrush = {
    ".............KK.",
    "............KBBK",
    "...........KBBK.",
    "..........KBBK..",
    ".........KBBK...",
    "........KBBK....",
    ".......KBBK.....",
    "......KSSK......",
    ".....KSSSSK.....",
    "....KYKSSSK.....",
    "...KYYYKSK......",
    "..KYYYYYK.......",
    ".KYYYYYK........",
    "KYKYKYK.........",
    "K.K.K.K.........",
    "................",
};

}  // namespace

QIcon LeftArrowGlyph() { return Glyph(Enabled(kLeftArrow)); }

// Mirrored before Glyph embosses it, so the highlight still falls to the right; the tip moves from
// column 1 to 15 - 1 = 14.
QIcon RightArrowGlyph() { return Glyph(Enabled(kLeftArrow).mirrored(true, false)); }

QIcon CalculatorGlyph() { return Glyph(Enabled(kCalculator)); }

QIcon BrushGlyph() { return Glyph(Enabled(kBrush)); }

}  // namespace esgotos
