/*
 * Folds names to one spelling so that they can be compared byte by byte. Header names go through
 * the general fold first and then have their inner blanks replaced.
 */
#include "network_table/name_fold.h"

#include "network_table/number_text.h"

namespace esgotos::network_table {

std::string FoldCaseAndAccents(std::string_view text) {
    text = TrimBlanks(text);
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // 0xC3 leads the two-byte UTF-8 forms of U+00C0..U+00FF, and the second byte, 0x80..0xBF,
        // indexes the 64 letters of kBase. "ç" is C3 A7: index 39, "c".
        if (c == 0xC3 && i + 1 < text.size()) {
            static constexpr std::string_view kBase =
                "aaaaaaaceeeeiiiidnooooo*ouuuuyts"   // U+00C0..U+00DF
                "aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // U+00E0..U+00FF
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                folded += kBase[next - 0x80];
                ++i;
                continue;
            }
        }
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return folded;
}

std::string FoldHeaderName(std::string_view text) {
    std::string folded = FoldCaseAndAccents(text);
    // The ends are already trimmed; two blanks inside give two "_".
    for (char& c : folded) {
        if (c == ' ' || c == '\t') c = '_';
    }
    return folded;
}

}  // namespace esgotos::network_table
