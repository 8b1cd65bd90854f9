#pragma once
// The texts an error box may show: the program's messages, each with its
// final ".".
#include <string>

namespace esgotos::testing {

// Checks that the text is one of the program's messages. A conversion
// message must quote, exactly, the text that one of the boxes read by the
// calculations holds at this moment; the message that replaces a too long
// one needs such a box with a text that long.
void CheckErrorBoxText(const std::string& text);

// The message without the text it quotes, for counting the kinds shown.
std::string ErrorKind(const std::string& text);

}  // namespace esgotos::testing
