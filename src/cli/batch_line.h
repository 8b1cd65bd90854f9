#pragma once
// The line protocol of esgotos-calc: one tab-separated input line gives one
// tab-separated output line, with numbers in the current separators.
//
//   segmento    population, segment length, upstream and downstream ground
//               elevation, network length
//   velocidade  flow, slope
//   tirante     material, H/D (their batch names), flow, diameter, slope,
//               typed limit of E
//
// The output holds the texts the window would show, in the order it writes
// them (for tirante the start message first, when the window shows it). A
// failed calculation adds a last field "erro: " + the text of the error box;
// a malformed line gives a single "erro: " field explaining what is wrong.
#include <string>
#include <string_view>

namespace esgotos {

inline constexpr std::string_view kErrorPrefix = "erro: ";

// `line` comes without its "\n"; one trailing "\r" is dropped, so CRLF input
// works. A line that is empty or holds only spaces and tabs gives an empty
// output line, which keeps input and output lines paired one to one.
std::string ProcessBatchLine(std::string_view line);

}  // namespace esgotos
