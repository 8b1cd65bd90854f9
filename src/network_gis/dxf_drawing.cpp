/*
 * Writes a DXF drawing in two stages, because the header and layer table precede the entities in
 * the file but depend on all of them. Each drawing call sends its entity straight to a temporary
 * file, widens the shared extents and finds or creates its layer. Write then puts out the header,
 * tables and blocks from the gathered extents and layers, appends the temporary file as the
 * entities section and ends with the objects. Two writers share one handle space, split at a fixed
 * boundary, and text goes from UTF-8 to Windows-1252 on the way.
 */
#include "network_gis/dxf_drawing.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "network_gis/dxf_stream_writer.h"

namespace esgotos::network_gis {
namespace {

// Windows-1252 bytes 0x80..0x9F and the characters they stand for.
constexpr std::pair<std::uint32_t, unsigned char> kCp1252Extras[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// The next code point of UTF-8 text; a malformed byte stands for itself
// (as Latin-1), so that no text is lost.
std::uint32_t NextCodePoint(const std::string& text, std::size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells how many continuation bytes follow. 0xC0, 0xC1 and 0xF5 upwards never
    // start valid UTF-8, so they count as malformed, like a stray continuation byte.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    // Keeps the payload bits of a multi-byte lead: 5, 4 or 3 of them for 1, 2 or 3 extra bytes.
    // For "é" (C3 A9), 0xC3 gives 3, and 3 << 6 | 0x29 is 0xE9.
    std::uint32_t code = lead & (0x7Fu >> (extra + 1));
    for (int i = 1; i <= extra; ++i) {
        const std::size_t next = at + static_cast<std::size_t>(i);
        // A cut or broken sequence uses up its lead byte alone, so the byte after it is still
        // read: C3 41 gives U+00C3 and then "A".
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
            code = lead;
            extra = 0;
            break;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
    }
    // The mask above is too narrow for single bytes: "A" (0x41) would come out as 1.
    if (extra == 0) code = lead;
    at += static_cast<std::size_t>(extra) + 1;
    return code;
}

// Together with VerticalJustification gives the DXF justification pair: here 0 is left, 1 centre
// and 2 right.
int HorizontalJustification(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::BaselineLeft:
        case TextAnchor::MiddleLeft: return 0;
        case TextAnchor::BottomCentre:
        case TextAnchor::MiddleCentre: return 1;
        case TextAnchor::MiddleRight: return 2;
    }
    return 0;
}

// DXF counts 0 as the baseline, 1 as bottom and 2 as middle, so BottomCentre becomes the pair 1,
// 1.
int VerticalJustification(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::BaselineLeft: return 0;
        case TextAnchor::BottomCentre: return 1;
        case TextAnchor::MiddleCentre:
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleRight: return 2;
    }
    return 0;
}

// Everything before the entities: the header with the drawing's extents,
// the tables with its layers, and the blocks.
template <typename Layers>
void WriteHeaderAndTables(DL_Dxf& dxf, StreamingDxfWriter& dw, MapPoint low, MapPoint high, const Layers& layers) {
    dxf.writeHeader(dw);
    // Names the encoding that DxfText produces; with another code page here accented letters would
    // be misread.
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_1252");
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 6);  // metres
    // Paper limits of an A3 sheet in the drawing's unit (metres): LibreCAD
    // takes its page from them, and without them makes its A4 default a
    // page a thousand times too large for a drawing in metres.
    dw.dxfString(9, "$PLIMMIN");
    dw.coord(10, 0, 0);
    dw.dxfString(9, "$PLIMMAX");
    dw.coord(10, 0.42, 0.297);
    dw.dxfString(9, "$EXTMIN");
    // The extents are final only once everything has been drawn, which is why the header is
    // written last of all in time though first in the file.
    dw.coord(10, low.x, low.y);
    dw.dxfString(9, "$EXTMAX");
    dw.coord(10, high.x, high.y);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    // The count includes layer "0", written first and not held in layers.
    dw.tableLayers(static_cast<int>(layers.size()) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -3, "CONTINUOUS", 1.0));
    for (const auto& layer : layers) {
        // The name goes through DxfText just as in AddLayer, so the table entry matches the name
        // the entities carry.
        dxf.writeLayer(dw, DL_LayerData(DxfText(layer.name), 0),
                       DL_Attributes("", layer.colour, layer.lineWeight, "CONTINUOUS", 1.0));
    }
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    // These definitions stay empty, as the drawn entities go into the entities section.
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    dw.sectionEnd();

}

}  // namespace

std::string DxfText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::uint32_t code = NextCodePoint(utf8, at);
        // In these ranges Windows-1252 has the same byte as the code point. Codes 0x80 to 0x9F
        // differ and are left to the table.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
            continue;
        }
        const auto* extra = std::find_if(std::begin(kCp1252Extras), std::end(kCp1252Extras),
                                         [&](const auto& pair) { return pair.first == code; });
        if (extra != std::end(kCp1252Extras)) {
            out += static_cast<char>(extra->second);
        } else {
            char escaped[16];
            // A character outside the code page becomes a DXF Unicode escape: "Ω" is written as
            // \U+03A9. A stray byte 0x93 also ends here, as \U+0093, since the table is searched
            // by code point and not by byte. Six hexadecimal digits still fit the buffer.
            std::snprintf(escaped, sizeof escaped, "\\U+%04X", static_cast<unsigned>(code));
            out += escaped;
        }
    }
    return out;
}

// Entity handles start above every handle of the tables, blocks and
// objects, which are written later by another writer.
constexpr unsigned long kFirstEntityHandle = 0x10000;

struct DxfDrawing::Entities {
    Entities() : file(std::tmpfile()), writer(file) {
        writer.StartHandlesAt(kFirstEntityHandle);
        writer.Own(Owning::ModelSpace);
        // out() also sets the version the entity writers follow.
        const std::unique_ptr<DL_WriterA> unused(dxf.out("/dev/null", DL_Codes::AC1015));
    }
    ~Entities() {
        if (file != nullptr) std::fclose(file);
    }
    Entities(const Entities&) = delete;
    Entities& operator=(const Entities&) = delete;

    // Must stay declared before writer, which is constructed from it.
    std::FILE* file;
    StreamingDxfWriter writer;
    DL_Dxf dxf;
    std::vector<DL_Attributes> attributes;  // by layer
};

DxfDrawing::DxfDrawing() : entities_(std::make_unique<Entities>()) {}
DxfDrawing::~DxfDrawing() = default;

// The first definition of a name wins; a repeated call changes neither colour nor line weight.
// layers_ and attributes grow together, so one index serves both.
void DxfDrawing::AddLayer(const std::string& name, int colour, int lineWeight) {
    for (const Layer& layer : layers_) {
        if (layer.name == name) return;
    }
    layers_.push_back({name, colour, lineWeight});
    // Colour 256 and line weight -1 mean "by layer", so entities take their look from the layer
    // table.
    entities_->attributes.emplace_back(DxfText(name), 256, -1, "BYLAYER", 1.0);
}

// Drawing on an unknown layer creates it with colour 7 and the default line weight. AddLayer
// therefore has to come before the first entity of a layer that needs its own look.
std::size_t DxfDrawing::LayerIndex(const std::string& name) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == name) return i;
    }
    AddLayer(name, 7, -3);
    return layers_.size() - 1;
}

void DxfDrawing::Extend(MapPoint p) {
    // The first point sets both corners, so the box never includes a starting value that was not
    // drawn.
    if (!hasExtent_) {
        low_ = high_ = p;
        hasExtent_ = true;
        return;
    }
    low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
    high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
}

void DxfDrawing::Line(const std::string& layer, MapPoint from, MapPoint to) {
    Extend(from);
    Extend(to);
    Entities& e = *entities_;
    e.dxf.writeLine(e.writer, DL_LineData(from.x, from.y, 0, to.x, to.y, 0), e.attributes[LayerIndex(layer)]);
}

void DxfDrawing::Polyline(const std::string& layer, const std::vector<MapPoint>& points, bool closed) {
    // Too short a line leaves no trace: no entity, no change of extents, no new layer.
    if (points.size() < 2) return;
    for (const MapPoint& p : points) Extend(p);
    Entities& e = *entities_;
    // The vertex count goes out ahead of the vertices, so it must equal the number written below.
    e.dxf.writePolyline(e.writer, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0),
                        e.attributes[LayerIndex(layer)]);
    for (const MapPoint& v : points) e.dxf.writeVertex(e.writer, DL_VertexData(v.x, v.y, 0, 0));
    e.dxf.writePolylineEnd(e.writer);
}

void DxfDrawing::Circle(const std::string& layer, MapPoint centre, double radius) {
    Extend({centre.x - radius, centre.y - radius});
    Extend({centre.x + radius, centre.y + radius});
    Entities& e = *entities_;
    e.dxf.writeCircle(e.writer, DL_CircleData(centre.x, centre.y, 0, radius), e.attributes[LayerIndex(layer)]);
}

void DxfDrawing::Text(const std::string& layer, MapPoint at, double height, const std::string& text,
                      TextAnchor anchor, double angle) {
    // Only the anchor point counts towards the extents, not the width or height of the lettering.
    Extend(at);
    Entities& e = *entities_;
    e.dxf.writeText(e.writer,
                    DL_TextData(at.x, at.y, 0, at.x, at.y, 0, height, 1.0, 0, HorizontalJustification(anchor),
                                VerticalJustification(anchor), DxfText(text), "Standard", angle),
                    e.attributes[LayerIndex(layer)]);
}

std::optional<std::string> DxfDrawing::Write(const std::string& path) const {
    const auto failure = [&](int error) {
        return "Não foi possível gravar o DXF \"" + path + "\"" + (error ? std::string(": ") + std::strerror(error) : "") +
               ".";
    };
    // A temporary file that could not be created is reported here, not when drawing.
    if (entities_->file == nullptr || !entities_->writer.Finish()) return failure(errno);
    DL_Dxf dxf;
    if (const std::unique_ptr<DL_WriterA> unused(dxf.out("/dev/null", DL_Codes::AC1015)); !unused) return failure(0);
    // Opening empties an existing file, so the checks that can fail beforehand leave it untouched.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return failure(errno);
    StreamingDxfWriter dw(file);
    // The seed lies past the last entity handle, so that handles given out later from it cannot
    // repeat one in use.
    dw.SetHandleSeed(entities_->writer.getNextHandle());

    WriteHeaderAndTables(dxf, dw, low_, high_, layers_);
    dw.sectionEntities();
    // A failed copy does not stop the writing; the result is kept and joined with the later
    // checks.
    bool written = dw.Append(entities_->file);
    dw.sectionEnd();
    dw.Own(Owning::Objects);
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.Own(Owning::None);
    dw.dxfEOF();
    dw.close();

    // The tables' handles stay below the entities'.
    written = dw.Finish() && written && dw.getNextHandle() < kFirstEntityHandle;
    // Taken before fclose, which may overwrite errno.
    const int error = errno;
    // fclose stands first in the condition so that the file is closed even after a failure;
    // buffered data may also fail to reach the disk only at this point.
    written = std::fclose(file) == 0 && written;
    if (!written) return failure(error);
    return std::nullopt;
}

}  // namespace esgotos::network_gis
