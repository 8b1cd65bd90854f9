/*
 * Judges whether an error text fits what the edit boxes hold at the moment of the call.
 * CheckErrorBoxText tries the message for an overlong result first, then the fixed messages, then
 * the two conversion messages, and reports a mismatch as a test failure instead of returning it.
 * It reads Form1 and Form3 directly, so both must exist and their boxes must not have changed
 * since the error arose.
 */
#include "walk_error_texts.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <set>
#include <vector>

#include "numeric/separators.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

// Both endings begin with the quote that closes the quoted text, so their length already includes
// it.
const std::string kNotANumber = "' is not a valid floating point value.";
const std::string kNotAnInteger = "' is not a valid integer value.";
const std::string kTooLong = "Format result longer than 4096 characters.";

const std::set<std::string>& FixedMessages() {
    static const std::set<std::string> messages = {
        "Floating point overflow.",
        "Floating point division by zero.",
        "Invalid floating point operation.",
        kTooLong,
        "O limite de E digitado em \"outra\" deve ser maior que zero.",
        "Nenhum diâmetro até 100 m atende ao limite de E escolhido.",
        "O cálculo do ângulo não convergiu em 1000 iterações.",
    };
    return messages;
}

// The boxes the calculations read as numbers, and the one read as an integer.
std::vector<const QLineEdit*> NumberBoxes() {
    return {Form1->Edit1, Form1->Edit2, Form1->Edit4, Form1->Edit12, Form1->Edit9, Form1->Edit10,
            Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5};
}
const QLineEdit* IntegerBox() { return Form1->Edit3; }

// The length is compared first, because the unsigned subtraction would wrap around for a text
// shorter than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Counted in characters, since a UTF-8 byte count would make accented text seem longer.
std::size_t CodePoints(const QLineEdit* box) { return CountCodePoints(box->text().toStdString()); }

}  // namespace

void CheckErrorBoxText(const std::string& text) {
    if (text == kTooLong) {
        // "'" + text + "' is not a valid ..." longer than 4096 characters.
        bool longEnough = CodePoints(IntegerBox()) + 1 + kNotAnInteger.size() - 1 > 4096;
        // The number ending has 38 characters, so a box needs at least 4059: 4059 + 1 + 38 - 1 =
        // 4097. With the 31 of the integer ending, it is 4066.
        for (const QLineEdit* box : NumberBoxes()) {
            longEnough = longEnough || CodePoints(box) + 1 + kNotANumber.size() - 1 > 4096;
        }
        EXPECT_TRUE(longEnough) << "no box holds a text that long";
        return;
    }
    if (FixedMessages().count(text) == 1) return;

    const bool number = EndsWith(text, kNotANumber);
    const bool integer = EndsWith(text, kNotAnInteger);
    if (text.empty() || text.front() != '\'' || !(number || integer)) {
        ADD_FAILURE() << "not a message of the program: \"" << text << "\"";
        return;
    }
    // For "'' is not a valid integer value." the length is 32 - 1 - 31 = 0: the quoted text is
    // empty, and only an empty integer box matches it.
    const std::string quoted = text.substr(1, text.size() - 1 - (number ? kNotANumber : kNotAnInteger).size());
    std::vector<const QLineEdit*> boxes = number ? NumberBoxes() : std::vector{IntegerBox()};
    bool found = false;
    for (const QLineEdit* box : boxes) found = found || box->text().toStdString() == quoted;
    EXPECT_TRUE(found) << "the message quotes a text no box holds: \"" << text << "\"";
}

// "'abc' is not a valid integer value." becomes "'%s' is not a valid integer value.", so messages
// that differ only in the quoted text count as one kind.
std::string ErrorKind(const std::string& text) {
    if (EndsWith(text, kNotANumber)) return "'%s" + kNotANumber;
    if (EndsWith(text, kNotAnInteger)) return "'%s" + kNotAnInteger;
    return text;
}

}  // namespace esgotos::testing
