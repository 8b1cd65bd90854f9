// The network project file (.esgrede) reader on any bytes, and on projects
// generated from the bytes. A first byte below 8 generates; anything else is
// read as the file itself (so the seed files, which start with "{", mutate
// as files).
//
// Any bytes: the reader refuses them with a message or reads them, never
// both and never neither. A file it reads holds known parameters with texts
// and full-width rows; it is told from a spreadsheet by its first bytes; written
// again and read again it gives the same project, and writing that one gives
// the same bytes.
// The direct reader and writer agree with Qt's JSON classes: a file the
// direct reader reads, Qt's reader reads to the same project (manholes
// and prices included), and the direct writer gives Qt's writer's bytes.
// Generated projects: written and read back they are the same project; the
// same file with its columns in another order, rows cut short (the missing
// cells blank) and a BOM and blanks before it reads as the same project too.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "network/network.h"
#include "network_project/project_file.h"
#include "network_project/project_json.h"
#include "network_project/project_kind.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"

using namespace esgotos;
using namespace esgotos::network_project;

namespace {

using fuzz::Bytes;

std::string Describe(const Project& project) {
    std::string text;
    for (const auto& [key, value] : project.parameters) text += key + "=" + value + ";";
    for (const auto& row : project.rows) {
        text += "\n";
        for (const auto& cell : row) text += "[" + cell + "]";
    }
    return text;
}

std::string Text(const QByteArray& bytes) { return bytes.toStdString(); }

bool SameProject(const Project& a, const Project& b) { return a.parameters == b.parameters && a.rows == b.rows; }

void CheckWellFormed(const Project& project, const QByteArray& file) {
    const auto& parameters = network_table::ParameterTable();
    for (const auto& parameter : project.parameters) {
        const bool known = std::any_of(parameters.begin(), parameters.end(),
                                       [&](const network_table::ParameterInfo& info) { return parameter.first == info.key; });
        if (!known) fuzz::Fail("unknown parameter read", parameter.first);
        if (parameter.second.empty()) fuzz::Fail("blank parameter kept", parameter.first);
    }
    for (const auto& row : project.rows) {
        if (row.size() != network_table::SegmentColumns().size()) fuzz::Fail("row not of the table's width", Text(file));
    }
}

bool SamePrices(const Project& a, const Project& b) {
    if (a.prices.has_value() != b.prices.has_value()) return false;
    if (!a.prices) return true;
    if (a.prices->size() != b.prices->size()) return false;
    for (std::size_t p = 0; p < a.prices->size(); ++p) {
        const auto& x = (*a.prices)[p];
        const auto& y = (*b.prices)[p];
        if (x.item != y.item || x.unit != y.unit || x.price != y.price) return false;
    }
    return true;
}

bool SamePlan(const Project& a, const Project& b) {
    if (a.plan.coordinateSystem != b.plan.coordinateSystem || a.plan.manholes.size() != b.plan.manholes.size()) {
        return false;
    }
    for (std::size_t m = 0; m < a.plan.manholes.size(); ++m) {
        const auto& p = a.plan.manholes[m];
        const auto& q = b.plan.manholes[m];
        if (p.name != q.name || p.at.x != q.at.x || p.at.y != q.at.y) return false;
    }
    return true;
}

void CheckAgreesWithQt(const QByteArray& file) {
    if (const std::optional<Project> direct = ReadProjectJson(file, kProjectFormatVersion)) {
        const ProjectParse byQt = ParseProjectWithQt(file, kProjectFormatVersion);
        if (!byQt.project) fuzz::Fail("read directly, refused by Qt's reader", byQt.error.toStdString() + "\n" + Text(file));
        if (!SameProject(*direct, *byQt.project) || !SamePlan(*direct, *byQt.project) ||
            !SamePrices(*direct, *byQt.project)) {
            fuzz::Fail("read directly different from Qt's reader", Describe(*direct) + "\nvs\n" + Describe(*byQt.project));
        }
        const std::optional<QByteArray> written = WriteProjectJson(*direct, kProjectFormatVersion);
        if (written && *written != SerializeProjectWithQt(*direct, kProjectFormatVersion)) {
            fuzz::Fail("written directly different from Qt's writer", Text(*written));
        }
    }
}

// The properties every file the reader accepts keeps; false when it refuses.
bool CheckFile(const QByteArray& file) {
    CheckAgreesWithQt(file);
    const ProjectParse read = ParseProject(file);
    if (!read.project) {
        if (read.error.isEmpty()) fuzz::Fail("refused without a message", Text(file));
        return false;
    }
    if (!read.error.isEmpty()) fuzz::Fail("read with a message", read.error.toStdString());
    CheckWellFormed(*read.project, file);
    if (!LooksLikeProject("", std::string_view(file.constData(), static_cast<std::size_t>(file.size())))) {
        fuzz::Fail("a project the reader accepts taken for a spreadsheet", Text(file));
    }
    const QByteArray written = SerializeProject(*read.project);
    if (!LooksLikeProject("", std::string_view(written.constData(), static_cast<std::size_t>(written.size())))) {
        fuzz::Fail("a written project taken for a spreadsheet", Text(written));
    }
    const ProjectParse again = ParseProject(written);
    if (!again.project) fuzz::Fail("written project refused", again.error.toStdString() + "\n" + Text(written));
    if (!SameProject(*read.project, *again.project)) {
        fuzz::Fail("written project reads back different", Describe(*read.project) + "\nvs\n" + Describe(*again.project));
    }
    if (SerializeProject(*again.project) != written) fuzz::Fail("second writing differs", Text(written));
    return true;
}

// Texts with what a JSON writer must escape or keep: quotes, backslashes,
// control characters, NUL, line separators, a BOM, characters beyond the BMP.
std::string GeneratedText(Bytes& in, bool allowEmpty) {
    static const std::string_view kPieces[] = {
        "0",  "1", "9", ",", ".", " ", "-", "e", "PV", "T", "\"", "\\", "/", std::string_view("\0", 1),
        "\t", "\n", "\r", "\x7f", "ç", "ã", "\u00a0", "\u2028", "\ufeff", "\uffff", "\U0010ffff", "😀", "<", "{",
    };
    constexpr std::size_t kCount = sizeof kPieces / sizeof kPieces[0];
    std::string text;
    const int length = in.Next() % 12;
    for (int i = 0; i < length; ++i) text += kPieces[in.Next() % kCount];
    if (text.empty() && !allowEmpty) text = "1";
    return text;
}

void GeneratedProject(Bytes& in) {
    Project project;
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        if (in.Next() % 2) project.parameters[info.key] = GeneratedText(in, false);
    }
    const std::size_t width = network_table::SegmentColumns().size();
    for (int r = in.Next() % 7; r > 0; --r) {
        std::vector<std::string> row(width);
        for (std::string& cell : row) cell = GeneratedText(in, true);
        project.rows.push_back(std::move(row));
    }
    const QByteArray written = SerializeProject(project);
    const ProjectParse read = ParseProject(written);
    if (!read.project) fuzz::Fail("generated project refused", read.error.toStdString() + "\n" + Text(written));
    if (!SameProject(project, *read.project)) {
        fuzz::Fail("generated project reads back different", Describe(project) + "\nvs\n" + Describe(*read.project));
    }
    CheckFile(written);

    // The same project with the file's columns shuffled and rows cut short.
    QJsonObject root = QJsonDocument::fromJson(written).object();
    const QJsonArray writtenRows = root.value(QStringLiteral("trechos")).toArray();
    std::vector<std::size_t> order(width);
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t i = width; i > 1; --i) std::swap(order[i - 1], order[in.Next() % i]);
    QJsonArray columns;
    for (const std::size_t c : order) columns.append(QString::fromStdString(network_table::SegmentColumns()[c]));
    QJsonArray rows;
    Project expected = project;
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
        std::vector<std::string>& row = expected.rows[r];
        const QJsonArray writtenCells = writtenRows.at(static_cast<qsizetype>(r)).toArray();
        const std::size_t kept = in.Next() % 4 == 0 ? in.Next() % (width + 1) : width;
        QJsonArray cells;
        for (std::size_t i = 0; i < width; ++i) {
            if (i < kept) {
                cells.append(writtenCells.at(static_cast<qsizetype>(order[i])));
            } else {
                row[order[i]].clear();
            }
        }
        rows.append(cells);
    }
    root.insert(QStringLiteral("colunas"), columns);
    root.insert(QStringLiteral("trechos"), rows);
    const QByteArray shuffled = QByteArray(in.Next() % 2 ? "\xEF\xBB\xBF" : "") + QByteArray(in.Next() % 5, ' ') +
                                QJsonDocument(root)
                                    .toJson(in.Next() % 2 ? QJsonDocument::Compact : QJsonDocument::Indented)
                                    .replace("\xEF\xBB\xBF", "\\ufeff");  // as the project writer does
    const ProjectParse reordered = ParseProject(shuffled);
    if (!reordered.project) fuzz::Fail("reordered project refused", reordered.error.toStdString() + "\n" + Text(shuffled));
    if (!SameProject(expected, *reordered.project)) {
        fuzz::Fail("reordered project reads different", Describe(expected) + "\nvs\n" + Describe(*reordered.project));
    }
    CheckFile(shuffled);
}

}  // namespace

// Qt has no frame pointers: ASan's fast unwinder reads past them, and the
// stack it records for each allocation, different every time, fills its
// stack store. Without allocation stacks (a report still shows where the
// fault is) this runs about twice as fast in half the memory.
extern "C" const char* __asan_default_options() { return "malloc_context_size=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] < 8) {
        Bytes in(data + 1, size - 1);
        GeneratedProject(in);
    } else {
        CheckFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    }
    return 0;
}
