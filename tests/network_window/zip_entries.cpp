/*
 * Unpacks a zip archive held in memory into a map from entry name to contents. ZipEntries locates
 * the end record, follows it to the central directory and from each entry there to its data. Read
 * decodes the header numbers on the way, and Inflate expands entries whose method is not 0.
 */
#include "zip_entries.h"

#include <zlib.h>

#include <cstdint>

namespace esgotos::network_window::testing {
namespace {

std::uint32_t Read(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    // Zip numbers are little-endian, so the loop starts at the last byte: 50 4B 05 06 reads as
    // 0x06054b50.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

QByteArray Inflate(const QByteArray& packed, std::uint32_t size) {
    QByteArray out(static_cast<qsizetype>(size), '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};  // raw deflate, as zip stores it
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = size;
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // A stream that needs more than size bytes, or is cut short, does not reach Z_STREAM_END and
    // gives an empty array.
    return result == Z_STREAM_END ? out : QByteArray();
}

}  // namespace

std::map<QString, QByteArray> ZipEntries(const QByteArray& archive) {
    std::map<QString, QByteArray> entries;
    // The end-of-central-directory record, searched from the end.
    qsizetype end = archive.size() - 22;
    while (end >= 0 && Read(archive, end, 4) != 0x06054b50) --end;
    if (end < 0) return entries;
    const std::uint32_t count = Read(archive, end + 10, 2);
    qsizetype at = Read(archive, end + 16, 4);
    for (std::uint32_t i = 0; i < count && at + 46 <= archive.size(); ++i) {
        // A wrong signature discards the entries gathered so far instead of returning part of the
        // archive.
        if (Read(archive, at, 4) != 0x02014b50) return {};
        const std::uint32_t method = Read(archive, at + 10, 2);
        const std::uint32_t packedSize = Read(archive, at + 20, 4);
        const std::uint32_t size = Read(archive, at + 24, 4);
        const std::uint32_t nameLength = Read(archive, at + 28, 2);
        const std::uint32_t extra = Read(archive, at + 30, 2);
        const std::uint32_t comment = Read(archive, at + 32, 2);
        const qsizetype local = Read(archive, at + 42, 4);
        const QString name = QString::fromUtf8(archive.mid(at + 46, nameLength));
        // The local header carries its own name and extra lengths, which may differ from those in
        // the central directory, so the data offset must use these.
        const qsizetype data = local + 30 + Read(archive, local + 26, 2) + Read(archive, local + 28, 2);
        const QByteArray packed = archive.mid(data, packedSize);
        entries[name] = method == 0 ? packed : Inflate(packed, size);
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

}  // namespace esgotos::network_window::testing
