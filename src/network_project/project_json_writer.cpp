#include <QByteArray>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "network/network.h"
#include "network_project/project_json.h"
#include "network_project/utf8_sequence.h"
#include "network_table/budget.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_project {
namespace {

// Whether `text` is well-formed UTF-8 throughout.
bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The text as Qt's writer puts a string: the bytes of its UTF-8 (a text that
// is not well-formed UTF-8 as Qt's decoder mends it), a quote, a backslash
// and control characters escaped, and U+FEFF escaped, since Qt's reader
// would drop it at the start of a text.
void AppendString(QByteArray& out, const std::string& text) {
    std::string_view bytes = text;
    QByteArray mended;
    if (!IsWellFormedUtf8(bytes)) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        mended = QString(decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())))).toUtf8();
        bytes = std::string_view(mended.constData(), static_cast<std::size_t>(mended.size()));
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run not yet copied
    const auto flush = [&](std::size_t end) {
        out.append(bytes.data() + plain, static_cast<qsizetype>(end - plain));
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const char* escape = nullptr;
        char unicode[7] = {'\\', 'u', '0', '0', 0, 0, 0};
        std::size_t skip = 1;
        if (c == '"') {
            escape = "\\\"";
        } else if (c == '\\') {
            escape = "\\\\";
        } else if (c < 0x20) {
            switch (c) {
                case '\b': escape = "\\b"; break;
                case '\t': escape = "\\t"; break;
                case '\n': escape = "\\n"; break;
                case '\f': escape = "\\f"; break;
                case '\r': escape = "\\r"; break;
                default:
                    unicode[4] = kHex[c >> 4];
                    unicode[5] = kHex[c & 15];
                    escape = unicode;
            }
        } else if (c == 0xEF && bytes.substr(i, 3) == "\xEF\xBB\xBF") {
            escape = "\\ufeff";
            skip = 3;
        }
        if (!escape) continue;
        flush(i);
        out += escape;
        plain = i + skip;
        i += skip - 1;
    }
    flush(bytes.size());
    out += '"';
}

// A number as Qt's writer puts it: a whole number up to 2^53 as an
// integer, any other in the shorter of its decimal and exponent forms.
void AppendNumber(QByteArray& out, double value) {
    if (value == std::trunc(value) && std::fabs(value) <= 0x1p53) {
        out += QByteArray::number(static_cast<qint64>(value));
    } else {
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    }
}

void Indent(QByteArray& out, int level) { out.append(4 * level, ' '); }

// `"key": ` at the level.
void AppendKey(QByteArray& out, int level, const char* key) {
    Indent(out, level);
    out += '"';
    out += key;
    out += "\": ";
}

// Items between brackets at the level, one a line, each written by
// `append` (its indentation too), as Qt's writer puts a list or an object:
// an empty one with its brackets on two lines.
template <class Items, class Append>
void AppendBlock(QByteArray& out, int level, char open, char close, const Items& items, Append append) {
    out += open;
    out += '\n';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ",\n";
        first = false;
        append(item);
    }
    if (!first) out += '\n';
    Indent(out, level);
    out += close;
}

// A list of texts, one a line, at the level of its brackets.
template <class Texts>
void AppendTextList(QByteArray& out, int level, const Texts& texts) {
    AppendBlock(out, level, '[', ']', texts, [&](const auto& text) {
        Indent(out, level + 1);
        AppendString(out, text);
    });
}

// An object's member: a text, or a number where `text` is null.
struct Member {
    const char* key;
    const std::string* text;
    double number;
};

// An object of the members, in the order given, at the level of its braces.
template <class Members>
void AppendObject(QByteArray& out, int level, const Members& members) {
    AppendBlock(out, level, '{', '}', members, [&](const Member& member) {
        AppendKey(out, level + 1, member.key);
        if (member.text) {
            AppendString(out, *member.text);
        } else {
            AppendNumber(out, member.number);
        }
    });
}

// A list of objects, one `members(item)` each.
template <class Items, class Members>
void AppendObjectList(QByteArray& out, int level, const Items& items, Members members) {
    AppendBlock(out, level, '[', ']', items, [&](const auto& item) {
        Indent(out, level + 1);
        AppendObject(out, level + 1, members(item));
    });
}

void AppendParameters(QByteArray& out, const Project& project) {
    std::vector<std::string> keys;
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) keys.emplace_back(info.key);
    std::sort(keys.begin(), keys.end());
    AppendBlock(out, 1, '{', '}', keys, [&](const std::string& key) {
        AppendKey(out, 2, key.c_str());
        const auto found = project.parameters.find(key);
        AppendString(out, found == project.parameters.end() ? std::string() : found->second);
    });
}

void AppendManholes(QByteArray& out, const Project& project) {
    AppendObjectList(out, 1, project.plan.manholes, [](const auto& manhole) {
        return std::array<Member, 3>{
            {{"nome", &manhole.name, 0}, {"x", nullptr, manhole.at.x}, {"y", nullptr, manhole.at.y}}};
    });
}

// Qt's writer takes the prices' texts as QString::fromStdString does, which
// drops a BOM at the start and mends broken UTF-8 its own way: such texts,
// and prices that are not finite, are left to it.
bool WritablePrices(const network_table::PriceTable& prices) {
    const auto plain = [](const std::string& text) {
        return IsWellFormedUtf8(text) && !std::string_view(text).starts_with("\xEF\xBB\xBF");
    };
    return std::all_of(prices.begin(), prices.end(), [&](const network_table::UnitPrice& price) {
        return plain(price.item) && plain(price.unit) && std::isfinite(price.price);
    });
}

// The project's own unit prices, each with its keys in Qt's order.
void AppendPrices(QByteArray& out, const network_table::PriceTable& prices) {
    AppendObjectList(out, 1, prices, [](const network_table::UnitPrice& price) {
        return std::array<Member, 3>{
            {{"item", &price.item, 0}, {"preco", nullptr, price.price}, {"unidade", &price.unit, 0}}};
    });
}

}  // namespace

std::optional<QByteArray> WriteProjectJson(const Project& project, int formatVersion) {
    if (project.prices && !WritablePrices(*project.prices)) return std::nullopt;
    for (const auto& manhole : project.plan.manholes) {
        if (!std::isfinite(manhole.at.x) || !std::isfinite(manhole.at.y)) return std::nullopt;
    }
    QByteArray out;
    std::size_t cells = 0;
    for (const auto& row : project.rows) {
        for (const auto& cell : row) cells += cell.size() + 16;
    }
    out.reserve(static_cast<qsizetype>(cells + 64 * project.plan.manholes.size() + 4096));
    // The keys in Qt's order, the alphabetical one.
    out += "{\n";
    AppendKey(out, 1, "colunas");
    AppendTextList(out, 1, network_table::SegmentColumns());
    out += ",\n";
    AppendKey(out, 1, "formato");
    AppendString(out, "esgotos-rede");
    out += ",\n";
    AppendKey(out, 1, "parametros");
    AppendParameters(out, project);
    out += ",\n";
    // Only a project's own prices: one at the default prices keeps the file
    // it always had.
    if (project.prices) {
        AppendKey(out, 1, "precos");
        AppendPrices(out, *project.prices);
        out += ",\n";
    }
    // Written only for a network with a plan, so a project typed by hand
    // keeps the file it always had.
    if (!project.plan.empty()) {
        AppendKey(out, 1, "pvs");
        AppendManholes(out, project);
        out += ",\n";
        AppendKey(out, 1, "sistema_de_coordenadas");
        AppendString(out, project.plan.coordinateSystem);
        out += ",\n";
    }
    AppendKey(out, 1, "trechos");
    AppendBlock(out, 1, '[', ']', project.rows, [&](const std::vector<std::string>& row) {
        Indent(out, 2);
        AppendTextList(out, 2, row);
    });
    out += ",\n";
    AppendKey(out, 1, "versao");
    out += QByteArray::number(formatVersion);
    out += "\n}\n";
    return out;
}

}  // namespace esgotos::network_project
