/*
 * Collects DXF group codes and values in a memory buffer and writes it to the file in large
 * pieces. The dxflib value calls end in Code, the value and EndLine, which flushes a full buffer;
 * Append and Finish flush the rest. On the way, dxfHex and String replace the handle seed and add
 * owner handles according to the current Owning mode. A failed write is remembered, and later
 * output is dropped.
 */
#include "network_gis/dxf_stream_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace esgotos::network_gis {
namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr unsigned long kModelSpaceRecord = 0x1F;  // *Model_Space's block record, as dxflib numbers it

}  // namespace

// The base class opens an output of its own, which is sent to the null device because the
// overrides write to file_.
StreamingDxfWriter::StreamingDxfWriter(std::FILE* file) : DL_WriterA("/dev/null", DL_Codes::AC1015), file_(file) {
    out_.reserve(kChunk + 4096);
}

bool StreamingDxfWriter::Append(std::FILE* source) const {
    // What is buffered here must reach the file before the copied bytes, or the sections would
    // change order.
    Flush();
    if (!written_ || std::fflush(source) != 0 || std::fseek(source, 0, SEEK_SET) != 0) return false;
    std::string chunk(kChunk, '\0');
    for (std::size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), source)) > 0;) {
        if (std::fwrite(chunk.data(), 1, read, file_) != read) return written_ = false;
    }
    return std::ferror(source) == 0;
}

bool StreamingDxfWriter::Finish() const {
    Flush();
    return written_;
}

void StreamingDxfWriter::dxfReal(int gc, double value) const {
    Code(gc);
    // Large enough for any finite double without an exponent: the largest has 309 digits before
    // the point, and the smallest need over 320 places after it.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    out_.append(text, error == std::errc() ? end : text);
    // A whole number comes out of to_chars without a point, so 2 is written as 2.0.
    if (error != std::errc() || std::find(text, end, '.') == end) out_ += ".0";
    EndLine();
}

void StreamingDxfWriter::dxfInt(int gc, int value) const {
    Code(gc);
    out_ += std::to_string(value);
    EndLine();
}

void StreamingDxfWriter::dxfHex(int gc, int value) const {
    const auto handle = static_cast<unsigned long>(static_cast<unsigned>(value));
    // A dictionary listing an entry: its owner is noted now and looked up when the entry's own
    // handle arrives under code 5. If dictionary C lists D, D later gets 330 with C.
    if (gc == 350 && owning_ == Owning::Objects) ownerOf_[handle] = object_;
    if (afterHandleSeed_) {
        afterHandleSeed_ = false;
        Hex(gc, handleSeed_);
        return;
    }
    Hex(gc, handle);
    if (gc != 5) return;
    if (owning_ == Owning::ModelSpace) Hex(330, kModelSpaceRecord);
    if (owning_ == Owning::Objects) {
        // An object is owned by the dictionary that listed it (dxflib writes
        // a dictionary before what it holds); the root dictionary by none.
        object_ = handle;
        const auto owner = ownerOf_.find(handle);
        Hex(330, owner == ownerOf_.end() ? 0 : owner->second);
    }
}

void StreamingDxfWriter::String(int gc, const char* value) const {
    if (afterHandleSeed_ && gc == 5) {
        dxfHex(gc, 0);
        return;
    }
    // Set by the variable's name and cleared by any other string, so only the value that follows
    // the name is replaced.
    afterHandleSeed_ = gc == 9 && std::strcmp(value, "$HANDSEED") == 0;
    if (gc == 350 && owning_ == Owning::Objects) ownerOf_[std::strtoul(value, nullptr, 16)] = object_;
    Code(gc);
    out_ += value;
    EndLine();
}

void StreamingDxfWriter::Hex(int gc, unsigned long value) const {
    Code(gc);
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, 16);
    std::transform(text, end, text, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
    out_.append(text, end);
    EndLine();
}

// The group code right-aligned in three places.
void StreamingDxfWriter::Code(int gc) const {
    // Three places hold codes 0 to 999, so 0 becomes two spaces and a 0; other codes are written
    // unpadded.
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

void StreamingDxfWriter::EndLine() const {
    out_ += '\n';
    if (out_.size() >= kChunk) Flush();
}

void StreamingDxfWriter::Flush() const {
    // After a failure nothing more is written, but the buffer is still emptied so that it cannot
    // grow.
    if (written_ && !out_.empty()) written_ = std::fwrite(out_.data(), 1, out_.size(), file_) == out_.size();
    out_.clear();
}

}  // namespace esgotos::network_gis
