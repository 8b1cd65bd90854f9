#include "network_gis/dxf_drawing.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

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
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    std::uint32_t code = lead & (0x7Fu >> (extra + 1));
    for (int i = 1; i <= extra; ++i) {
        const std::size_t next = at + static_cast<std::size_t>(i);
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
            code = lead;
            extra = 0;
            break;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
    }
    if (extra == 0) code = lead;
    at += static_cast<std::size_t>(extra) + 1;
    return code;
}

constexpr int kModelSpaceRecord = 0x1F;  // *Model_Space's block record, as dxflib numbers it

// Which owner a handle written now gets.
enum class Owning { None, ModelSpace, Objects };

// dxflib's writer, its output going to the file through a buffer of its own
// (dxflib's flushes every line, a system call per line), never the whole
// drawing in memory. Numbers as the shortest decimals that read back to the
// same double, whatever the locale. It also writes the owners dxflib leaves
// out (the entities' and the objects') and a handle seed above every handle
// of the file.
class StreamingDxfWriter final : public DL_WriterA {
public:
    StreamingDxfWriter(std::FILE* file, unsigned long handleSeed)
        : DL_WriterA("/dev/null", DL_Codes::AC1015), file_(file), handleSeed_(handleSeed) {
        out_.reserve(kChunk + 4096);
    }

    void Own(Owning owning) { owning_ = owning; }
    // Flushes what is left; false once a write failed.
    bool Finish() {
        Flush();
        return written_;
    }

    void dxfReal(int gc, double value) const override {
        Code(gc);
        char text[400];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
        out_.append(text, error == std::errc() ? end : text);
        if (error != std::errc() || std::find(text, end, '.') == end) out_ += ".0";
        EndLine();
    }
    void dxfInt(int gc, int value) const override {
        Code(gc);
        out_ += std::to_string(value);
        EndLine();
    }
    void dxfHex(int gc, int value) const override {
        if (gc == 350 && owning_ == Owning::Objects) ownerOf_[static_cast<unsigned>(value)] = object_;
        const bool seed = afterHandleSeed_;
        afterHandleSeed_ = false;
        Hex(gc, seed ? static_cast<unsigned long>(handleSeed_) : static_cast<unsigned>(value));
        if (gc != 5 || seed) return;
        if (owning_ == Owning::ModelSpace) Hex(330, kModelSpaceRecord);
        if (owning_ == Owning::Objects) {
            // dxflib leaves the objects' owners out, and a strict reader
            // repairs every one. An object is owned by the dictionary that
            // listed it (always written before it); the root dictionary, by
            // nobody (0).
            object_ = static_cast<unsigned>(value);
            const auto owner = ownerOf_.find(object_);
            Hex(330, owner == ownerOf_.end() ? 0 : owner->second);
        }
    }
    void dxfString(int gc, const char* value) const override { String(gc, value); }
    void dxfString(int gc, const std::string& value) const override { String(gc, value.c_str()); }

private:
    static constexpr std::size_t kChunk = 1 << 20;

    void String(int gc, const char* value) const {
        if (afterHandleSeed_ && gc == 5) {
            dxfHex(gc, 0);
            return;
        }
        afterHandleSeed_ = gc == 9 && std::strcmp(value, "$HANDSEED") == 0;
        if (gc == 350 && owning_ == Owning::Objects) ownerOf_[std::strtoul(value, nullptr, 16)] = object_;
        Code(gc);
        out_ += value;
        EndLine();
    }
    void Hex(int gc, unsigned long value) const {
        Code(gc);
        char text[24];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value, 16);
        std::transform(text, end, text, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
        out_.append(text, end);
        EndLine();
    }
    void EndLine() const {
        out_ += '\n';
        if (out_.size() >= kChunk) Flush();
    }
    void Flush() const {
        if (written_ && !out_.empty()) written_ = std::fwrite(out_.data(), 1, out_.size(), file_) == out_.size();
        out_.clear();
    }
    // The group code right-aligned in three places.
    void Code(int gc) const {
        if (gc < 0 || gc > 999) {
            out_ += std::to_string(gc);
            out_ += '\n';
            return;
        }
        char text[4] = {' ', ' ', ' ', '\n'};
        int at = 2;
        do {
            text[at--] = static_cast<char>('0' + gc % 10);
            gc /= 10;
        } while (gc > 0);
        out_.append(text, 4);
    }

    std::FILE* file_;
    unsigned long handleSeed_;
    Owning owning_ = Owning::None;
    mutable std::string out_;
    mutable bool written_ = true;
    mutable bool afterHandleSeed_ = false;
    mutable unsigned long object_ = 0;  // the object being written
    mutable std::map<unsigned long, unsigned long> ownerOf_;  // listed object -> its dictionary
};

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

}  // namespace

std::string DxfText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::uint32_t code = NextCodePoint(utf8, at);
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
            std::snprintf(escaped, sizeof escaped, "\\U+%04X", static_cast<unsigned>(code));
            out += escaped;
        }
    }
    return out;
}

void DxfDrawing::AddLayer(const std::string& name, int colour, int lineWeight) {
    for (const Layer& layer : layers_) {
        if (layer.name == name) return;
    }
    layers_.push_back({name, colour, lineWeight});
}

std::size_t DxfDrawing::LayerIndex(const std::string& name) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == name) return i;
    }
    layers_.push_back({name, 7, -3});
    return layers_.size() - 1;
}

void DxfDrawing::Extend(MapPoint p) {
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
    entities_.push_back({Kind::Line, LayerIndex(layer), {from, to}});
}

void DxfDrawing::Polyline(const std::string& layer, std::vector<MapPoint> points, bool closed) {
    if (points.size() < 2) return;
    for (const MapPoint& p : points) Extend(p);
    Entity entity{Kind::Polyline, LayerIndex(layer), std::move(points)};
    entity.closed = closed;
    entities_.push_back(std::move(entity));
}

void DxfDrawing::Circle(const std::string& layer, MapPoint centre, double radius) {
    Extend({centre.x - radius, centre.y - radius});
    Extend({centre.x + radius, centre.y + radius});
    Entity entity{Kind::Circle, LayerIndex(layer), {centre}};
    entity.size = radius;
    entities_.push_back(std::move(entity));
}

void DxfDrawing::Text(const std::string& layer, MapPoint at, double height, const std::string& text,
                      TextAnchor anchor, double angle) {
    Extend(at);
    Entity entity{Kind::Text, LayerIndex(layer), {at}};
    entity.size = height;
    entity.angle = angle;
    entity.anchor = anchor;
    entity.text = DxfText(text);
    entities_.push_back(std::move(entity));
}

std::optional<std::string> DxfDrawing::Write(const std::string& path) const {
    DL_Dxf dxf;
    // out() also sets the version the entity writers follow.
    if (const std::unique_ptr<DL_WriterA> unused(dxf.out("/dev/null", DL_Codes::AC1015)); !unused) {
        return "Não foi possível gravar o DXF \"" + path + "\".";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "Não foi possível gravar o DXF \"" + path + "\": " + std::strerror(errno) + ".";
    // One handle per entity, after those of the tables (a few per layer)
    // and of the objects (fixed, below 0x200).
    StreamingDxfWriter dw(file, 0x1000 + 8 * layers_.size() + entities_.size());

    dxf.writeHeader(dw);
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
    dw.coord(10, low_.x, low_.y);
    dw.dxfString(9, "$EXTMAX");
    dw.coord(10, high_.x, high_.y);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(layers_.size()) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -3, "CONTINUOUS", 1.0));
    for (const Layer& layer : layers_) {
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
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    dw.sectionEnd();

    dw.sectionEntities();
    dw.Own(Owning::ModelSpace);
    std::vector<DL_Attributes> attributes;
    attributes.reserve(layers_.size());
    for (const Layer& layer : layers_) attributes.emplace_back(DxfText(layer.name), 256, -1, "BYLAYER", 1.0);
    for (const Entity& e : entities_) {
        const DL_Attributes& a = attributes[e.layer];
        const MapPoint& p = e.points.front();
        switch (e.kind) {
            case Kind::Line:
                dxf.writeLine(dw, DL_LineData(p.x, p.y, 0, e.points[1].x, e.points[1].y, 0), a);
                break;
            case Kind::Polyline:
                dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(e.points.size()), 0, 0, e.closed ? 1 : 0), a);
                for (const MapPoint& v : e.points) dxf.writeVertex(dw, DL_VertexData(v.x, v.y, 0, 0));
                dxf.writePolylineEnd(dw);
                break;
            case Kind::Circle:
                dxf.writeCircle(dw, DL_CircleData(p.x, p.y, 0, e.size), a);
                break;
            case Kind::Text:
                dxf.writeText(dw,
                              DL_TextData(p.x, p.y, 0, p.x, p.y, 0, e.size, 1.0, 0, HorizontalJustification(e.anchor),
                                          VerticalJustification(e.anchor), e.text, "Standard", e.angle),
                              a);
                break;
        }
    }
    dw.Own(Owning::None);
    dw.sectionEnd();
    dw.Own(Owning::Objects);
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.Own(Owning::None);
    dw.dxfEOF();
    dw.close();

    bool written = dw.Finish();
    const int error = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) return "Não foi possível gravar o DXF \"" + path + "\": " + std::strerror(error ? error : errno) + ".";
    return std::nullopt;
}

}  // namespace esgotos::network_gis
