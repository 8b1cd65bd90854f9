#pragma once
// Well-formed UTF-8, byte by byte: what the project file's direct writer
// copies as it is and its direct reader accepts, the rest left to Qt.
#include <cstddef>
#include <string_view>

namespace esgotos::network_project {

// The length of the well-formed UTF-8 sequence of two to four bytes at
// `at`, 0 when there is none there (an overlong form, a surrogate, a value
// above U+10FFFF, a sequence cut short, a lone continuation byte).
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if (next < 0x80 || next > 0xBF) return 0;
    }
    return length;
}

}  // namespace esgotos::network_project
