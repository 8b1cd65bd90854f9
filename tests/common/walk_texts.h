#pragma once
// Texts an engineer may type or paste into an edit box: numbers, numbers
// written another way, and hostile texts (tabs, huge exponents, thousands
// separators, hexadecimal, accents, thousands of characters, nothing).
#include <QString>

#include <string>

#include "common/walk_random.h"

namespace esgotos::testing {

// A number as an engineer types it, with "," or "." for the decimal
// separator and now and then a sign or an exponent.
QString RandomNumber(WalkRandom& random);
// Short enough to be typed key by key.
QString RandomTypedText(WalkRandom& random);
// May run to thousands of characters, around the length at which an error
// message quoting it becomes too long.
QString RandomPastedText(WalkRandom& random);

// The text as a log line shows it: quoted, control characters escaped,
// long texts shortened with their length.
std::string Printable(const QString& text);

}  // namespace esgotos::testing
