/*
 * Reads a project from the bytes of its JSON in one forward pass, without building a document
 * tree. A scanner holds the position in the text, and two templates walk objects and lists, giving
 * each value to a callback that must consume exactly that value. Top-level members may come in any
 * order, so they are first gathered into the project and a record of what was seen; only after the
 * last one are the required members checked and the cells moved to their columns. A value that
 * fails its reader ends the whole reading with nullopt, and the half-filled project is dropped.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "network_project/project_json.h"
#include "network_project/utf8_sequence.h"
#include "network_table/budget.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_project {
namespace {

// A strict reader of the JSON the project file holds. Any doubt (an escape
// of half a surrogate pair, a raw U+FEFF, a repeated key, a number out of
// range, deep nesting) fails the reading, and Qt's reader decides instead.
class Scanner {
public:
    // The text is viewed, not copied, so its bytes must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }
    // On a mismatch only blanks are consumed, so callers can try one character after another at
    // the same value.
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Peek(char c) {
        SkipBlanks();
        return at_ < text_.size() && text_[at_] == c;
    }

    // Copies runs of plain ASCII in one append and stops only for a quote, an escape or a
    // multi-byte sequence. On failure `out` may hold the part read so far.
    bool String(std::string& out) {
        out.clear();
        if (!Take('"')) return false;
        for (;;) {
            const std::size_t start = at_;
            while (at_ < text_.size() && Plain(static_cast<unsigned char>(text_[at_]))) ++at_;
            out.append(text_.data() + start, at_ - start);
            if (at_ >= text_.size()) return false;
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c >= 0x80) {
                if (!Utf8(out)) return false;
            } else {
                return false;  // a raw control character
            }
        }
    }

    // Walks JSON's number grammar first, because from_chars alone would also take forms JSON
    // forbids, such as "inf" or "01". In "01" the walk ends after the 0, and the 1 left behind
    // fails the caller's next Take.
    bool Number(double& value) {
        SkipBlanks();
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!Digits()) return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!Digits()) return false;
        }
        // from_chars ignores the locale, so the decimal separator is always a point. A number too
        // large for a double, such as 1e999, comes back as an error and fails here.
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, value);
        return error == std::errc() && end == text_.data() + at_ && std::isfinite(value);
    }

    // Any value, passed over.
    bool Skip(int depth = 0) {
        // Each nested value adds one level of recursion, so this bound also limits the stack a
        // hostile or broken nesting could use.
        if (depth > 64) return false;
        std::string text;
        double number = 0;
        if (Peek('"')) return String(text);
        if (Take('{')) {
            std::set<std::string> keys;
            if (Take('}')) return true;
            do {
                // After a comma another key must follow, so a trailing comma as in {"a":1,} fails
                // in String.
                if (!String(text) || !keys.insert(text).second || !Take(':') || !Skip(depth + 1)) return false;
            } while (Take(','));
            return Take('}');
        }
        if (Take('[')) {
            if (Take(']')) return true;
            do {
                if (!Skip(depth + 1)) return false;
            } while (Take(','));
            return Take(']');
        }
        // Peek and Take have already skipped the blanks, so at_ is on the value's first character.
        // Letters stuck to a word, as in "truex", are left over and fail the caller's next Take.
        for (const std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return true;
            }
        }
        return Number(number);
    }

private:
    static bool Plain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c < 0x80; }

    void SkipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // Called with at_ on the backslash; both it and the letter after it are consumed before the
    // letter is judged.
    bool Escape(std::string& out) {
        if (at_ + 1 >= text_.size()) return false;
        const char c = text_[at_ + 1];
        at_ += 2;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t code = 0;
        if (!Hex(code)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            if (!Hex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        AppendCodePoint(out, code);
        return true;
    }
    bool Hex(std::uint32_t& code) {
        if (at_ + 4 > text_.size()) return false;
        // For an unsigned type from_chars takes neither a sign nor a "0x" prefix, so reaching the
        // end proves that all four characters are hex digits.
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) return false;
        at_ += 4;
        return true;
    }
    // Encodes as UTF-8, six bits to each trailing byte: U+00E7 becomes 0xC3 (0xC0 | 3) and 0xA7
    // (0x80 | 0x27). Surrogates must not get here; Escape has joined or refused them.
    static void AppendCodePoint(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // One well-formed UTF-8 sequence, copied; U+FEFF is left to Qt's reader.
    bool Utf8(std::string& out) {
        const std::size_t length = Utf8SequenceLength(text_, at_);
        if (length == 0 || text_.substr(at_, 3) == "\xEF\xBB\xBF") return false;
        out.append(text_.data() + at_, length);
        at_ += length;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The members of an object, each handed to `member` with its key; false
// on a repeated key or when `member` fails.
template <class Member>
bool Members(Scanner& in, Member&& member) {
    // The key given to `member` sits in a buffer that the next key overwrites, so a callback that
    // needs it later must copy it.
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    std::set<std::string> keys;
    std::string key;
    do {
        if (!in.String(key) || !keys.insert(key).second || !in.Take(':') || !member(key)) return false;
    } while (in.Take(','));
    return in.Take('}');
}

// The elements of a list, `item` being called with the scanner before each one. An empty list
// succeeds without a call; a trailing comma makes `item` face the closing bracket and fail.
template <class Item>
bool Items(Scanner& in, Item&& item) {
    if (!in.Take('[')) return false;
    if (in.Take(']')) return true;
    do {
        if (!item()) return false;
    } while (in.Take(','));
    return in.Take(']');
}

bool IsParameterKey(const std::string& key) {
    const auto& table = network_table::ParameterTable();
    return std::any_of(table.begin(), table.end(), [&](const network_table::ParameterInfo& info) { return key == info.key; });
}

// What the top-level members leave behind until all are read. The flags tell a member that was
// read from one that was absent.
struct Parts {
    bool format = false, version = false, parameters = false, columns = false, rows = false, manholes = false;
    bool systemIsText = true;
    std::vector<int> target;                       // our column of each of the file's
    std::vector<std::vector<std::string>> cells;   // as the file lists them
    std::string system;
};

// Adds a manhole only once its name and both coordinates were read, in whatever order they came;
// other members are passed over, though they must still be valid JSON.
bool ReadManhole(Scanner& in, Project& project) {
    std::string name;
    double x = 0, y = 0;
    bool hasName = false, hasX = false, hasY = false;
    const bool read = Members(in, [&](const std::string& key) {
        if (key == "nome") return hasName = in.String(name);
        if (key == "x") return hasX = in.Number(x);
        if (key == "y") return hasY = in.Number(y);
        return in.Skip();
    });
    if (!read || !hasName || !hasX || !hasY) return false;
    project.plan.manholes.push_back({std::move(name), {x, y}});
    return true;
}

// One unit price: a text item with something besides blanks in it, an
// optional text unit, a price of zero or more.
bool ReadPrice(Scanner& in, network_table::PriceTable& prices) {
    network_table::UnitPrice price;
    bool hasItem = false, hasPrice = false;
    const bool read = Members(in, [&](const std::string& key) {
        if (key == "item") return hasItem = in.String(price.item);
        if (key == "preco") return hasPrice = in.Number(price.price);
        if (key == "unidade") return in.String(price.unit);
        return in.Skip();
    });
    // Only ASCII characters count as something besides blanks. An item made up wholly of other
    // characters might be Unicode blanks such as U+00A0, so the file is declined rather than
    // judged here.
    const bool named = std::any_of(price.item.begin(), price.item.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !std::isspace(static_cast<unsigned char>(c));
    });
    if (!read || !hasItem || !hasPrice || !named || !(price.price >= 0)) return false;
    prices.push_back(std::move(price));
    return true;
}

// Reads the value of one top-level member. The assignments inside the returns both record that the
// member was read and pass its success on to Members.
bool ReadMember(Scanner& in, const std::string& key, Project& project, Parts& parts, int formatVersion) {
    std::string text;
    if (key == "formato") return parts.format = in.String(text) && text == "esgotos-rede";
    if (key == "versao") {
        double version = 0;
        // The version is read as a double, so 1.0 passes as 1 while 1.5 fails the comparison with
        // its truncation.
        return parts.version = in.Number(version) && version == std::trunc(version) && version >= 1 &&
                               version <= formatVersion;
    }
    if (key == "parametros") {
        return parts.parameters = Members(in, [&](const std::string& name) {
                   if (!IsParameterKey(name) || !in.String(text)) return false;
                   // An empty text leaves no entry in the map, so a blank parameter and an absent
                   // one give the same project.
                   if (!text.empty()) project.parameters[name] = text;
                   return true;
               });
    }
    if (key == "colunas") {
        const auto& ours = network_table::SegmentColumns();
        return parts.columns = Items(in, [&] {
                   if (!in.String(text)) return false;
                   const auto found = std::find(ours.begin(), ours.end(), text);
                   // The index doubles as the mark of a column already used: a second column with
                   // the same name would send two cells of a row to one place.
                   const int index = static_cast<int>(found - ours.begin());
                   if (found == ours.end() ||
                       std::find(parts.target.begin(), parts.target.end(), index) != parts.target.end()) {
                       return false;
                   }
                   parts.target.push_back(index);
                   return true;
               });
    }
    if (key == "trechos") {
        return parts.rows = Items(in, [&] {
                   // Cells are kept in the file's order, since "trechos" may come before "colunas"
                   // and the mapping is then not known yet.
                   std::vector<std::string>& row = parts.cells.emplace_back();
                   return Items(in, [&] { return in.String(row.emplace_back()); });
               });
    }
    if (key == "pvs") return parts.manholes = Items(in, [&] { return ReadManhole(in, project); });
    if (key == "precos") {
        // Set before the list is read, so an empty list gives a price table without entries, which
        // differs from having no prices at all.
        project.prices.emplace();
        return Items(in, [&] { return ReadPrice(in, *project.prices); });
    }
    if (key == "sistema_de_coordenadas") {
        // A value that is not text is not refused yet: it matters only if the file also has
        // manholes, and "pvs" may still follow.
        if (in.Peek('"')) return in.String(parts.system);
        parts.systemIsText = false;
        return in.Skip();
    }
    // A member this reader does not know may be one Qt's reader does (of a
    // later addition to the format): Qt's reader decides.
    return false;
}

}  // namespace

std::optional<Project> ReadProjectJson(const QByteArray& bytes, int formatVersion) {
    Scanner in(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    Project project;
    Parts parts;
    if (!Members(in, [&](const std::string& key) { return ReadMember(in, key, project, parts, formatVersion); }) ||
        !in.AtEnd()) {
        return std::nullopt;
    }
    // Manholes, coordinate system and prices are optional, so their absence is no reason to
    // decline.
    if (!parts.format || !parts.version || !parts.parameters || !parts.columns || !parts.rows) return std::nullopt;
    if (parts.manholes && !parts.systemIsText) return std::nullopt;

    const std::size_t width = network_table::SegmentColumns().size();
    project.rows.reserve(parts.cells.size());
    for (std::vector<std::string>& cells : parts.cells) {
        if (cells.size() > parts.target.size()) return std::nullopt;
        // The row starts as `width` empty texts, so short rows and columns the file lacks leave
        // blank cells. With target {2, 0}, the cells "a", "b" become row[2] = "a" and row[0] =
        // "b".
        std::vector<std::string>& row = project.rows.emplace_back(width);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            row[static_cast<std::size_t>(parts.target[c])] = std::move(cells[c]);
        }
    }
    // Without manholes the coordinate system is dropped, as Qt's reader also looks at it only when
    // "pvs" is there.
    if (parts.manholes) project.plan.coordinateSystem = std::move(parts.system);
    return project;
}

}  // namespace esgotos::network_project
