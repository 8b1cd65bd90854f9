#pragma once
// The loop of esgotos-calc: each line read is answered with one line.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace esgotos {

using LineAnswer = std::function<std::string(std::string_view line)>;

// Answers each line of `in` on `out`, flushed line by line, so a script can
// drive the program through a pipe and read each answer as soon as it has
// written the question. Returns the exit status: 0, or 1 when reading or
// writing failed, or when a line failed other than by a calculation error
// (memory exhausted on a huge line, say). Such a line is answered with an
// "erro: " field, told on `err`, and the next lines are still answered.
int AnswerLines(std::istream& in, std::ostream& out, std::ostream& err, const LineAnswer& answer);

}  // namespace esgotos
