/*
 * Makes the texts a random walk feeds to edit boxes, and renders them for its log. The typed and
 * pasted generators each make a weighted choice between a plausible number, a fixed awkward text,
 * a jumble of characters and one piece repeated many times; they differ in the weights and in how
 * long the repetition gets. All chance comes from the WalkRandom passed in, so adding, removing or
 * reordering a draw changes what an existing seed replays from that point on.
 */
#include "common/walk_texts.h"

#include <QStringList>

#include <vector>

namespace esgotos::testing {
namespace {

using namespace Qt::StringLiterals;

const QStringList& HostileTexts() {
    // An entry is picked by its index modulo the size of the list, so adding, removing or moving
    // one changes which texts an old seed gives.
    static const QStringList texts = {
        // Nothing, blanks and tabs.
        u""_s, u" "_s, u"   "_s, u"\t"_s, u"1\t2"_s, u"\t10"_s, u"10\t"_s, u" 7"_s, u"7 "_s,
        u"1 000"_s, u"\u00a0" u"5"_s,
        // Exponents beyond every range.
        u"1E5000"_s, u"1E39"_s, u"-1E39"_s, u"1E38"_s, u"3,4E38"_s, u"1E-5000"_s,
        u"1E4932"_s, u"1E4933"_s, u"1E-4951"_s, u"9E999999999999"_s, u"1E-39"_s, u"1e2"_s,
        u"1E"_s, u"1E+"_s, u"E5"_s, u"1E2,5"_s,
        // Thousands separators and other ways to write a number.
        u"1.000"_s, u"1.000,5"_s, u"1,000.5"_s, u"12.345.678,9"_s, u"1.2.3"_s, u"1,,2"_s,
        u"$1F"_s, u"$FFFF"_s, u"$"_s, u"0x1F"_s, u"#10"_s, u"+-1"_s, u"--1"_s, u"+"_s,
        u"-"_s, u","_s, u"."_s, u"NaN"_s, u"INF"_s, u"-INF"_s, u"Infinity"_s,
        // Zeros, small and negative values.
        u"0"_s, u"-0"_s, u"0,0"_s, u"00000"_s, u"0,00001"_s, u"-5"_s, u"-0,005"_s,
        u"2147483647"_s, u"2147483648"_s, u"-2147483649"_s, u"99999999999999999999"_s,
        // Letters, accents and other scripts.
        u"ção"_s, u"Diâmetro"_s, u"é"_s, u"ÁÉÍÓÚ"_s, u"１２３"_s, u"٣"_s, u"½"_s, u"²"_s,
        u"💧"_s, u"1💧"_s,
        // Characters that mean something elsewhere.
        u"'"_s, u"%s"_s, u"%s%s%n"_s, u"\\"_s, u"\""_s, u"\n"_s, u"1\n2"_s, u"\r\n"_s,
        u"\u007f"_s, u"\u0001"_s, u"<b>1</b>"_s, u"&amp;"_s,
    };
    return texts;
}

QString RandomCharacters(WalkRandom& random) {
    // Each character here is a single UTF-16 unit, so picking by index cannot cut one in half. A
    // character such as 💧, which takes two units, would break that.
    static const QString pool = u"0123456789,.-+eE $\tçãéxX\u00a0"_s;
    QString text;
    const int length = 1 + random.Below(12);
    for (int i = 0; i < length; ++i) text += pool.at(random.Below(static_cast<int>(pool.size())));
    return text;
}

// A piece repeated to the given length, or about it for pieces of two units.
QString Repeated(WalkRandom& random, int length) {
    static const std::vector<QString> pieces = {u"9"_s, u"1"_s, u"ç"_s, u"1,5"_s,
                                                u"E"_s, u" "_s, u"\t"_s, u"💧"_s};
    const QString& piece = random.Pick(pieces);
    // The size counts UTF-16 units and whole pieces are added, so the result can pass the length
    // asked for: "1,5" repeated to 1000 stops after 334 pieces, at 1002.
    QString text;
    while (text.size() < length) text += piece;
    return text;
}

}  // namespace

QString RandomNumber(WalkRandom& random) {
    QString text;
    if (random.OneIn(5)) text += random.OneIn(2) ? u'-' : u'+';
    const int integerDigits = random.OneIn(4) ? random.Below(7) : random.Below(4);
    for (int i = 0; i < integerDigits; ++i) text += QChar(u'0' + random.Below(10));
    // With no integer digits the decimal part is compulsory, so the text has at least one digit:
    // ",5" can come out, a lone sign or separator cannot.
    if (integerDigits == 0 || random.OneIn(2)) {
        text += random.OneIn(2) ? u',' : u'.';
        const int decimals = 1 + random.Below(5);
        for (int i = 0; i < decimals; ++i) text += QChar(u'0' + random.Below(10));
    }
    if (random.OneIn(6)) {
        text += random.OneIn(2) ? u'E' : u'e';
        if (random.OneIn(2)) text += random.OneIn(2) ? u'-' : u'+';
        const int exponentDigits = 1 + random.Below(4);
        for (int i = 0; i < exponentDigits; ++i) text += QChar(u'0' + random.Below(10));
    }
    return text;
}

QString RandomTypedText(WalkRandom& random) {
    // The weights add up to 100, so they read as percentages. A roll of 82 loses 45, then 35, and
    // the 2 left is below 15: case 2, the jumble of characters.
    switch (random.Weighted({45, 35, 15, 5})) {
        case 0: return RandomNumber(random);
        case 1: return HostileTexts().at(random.Below(static_cast<int>(HostileTexts().size())));
        case 2: return RandomCharacters(random);
        default: return Repeated(random, 100 + random.Below(300));
    }
}

QString RandomPastedText(WalkRandom& random) {
    // An error message quotes the text: past 4058 characters (4065 for an
    // integer) the message itself becomes too long.
    static const std::vector<int> longLengths = {1000, 4058, 4059, 4065, 4066, 4096, 6000};
    switch (random.Weighted({35, 35, 10, 20})) {
        case 0: return RandomNumber(random);
        case 1: return HostileTexts().at(random.Below(static_cast<int>(HostileTexts().size())));
        case 2: return RandomCharacters(random);
        default: return Repeated(random, random.Pick(longLengths));
    }
}

std::string Printable(const QString& text) {
    constexpr int kShown = 48;
    std::string out = "\"";
    // Works on code points so that 💧 counts as one character and the cut at the limit cannot fall
    // between its two UTF-16 units.
    const QList<uint> codePoints = text.toUcs4();
    int shown = 0;
    for (uint codePoint : codePoints) {
        // Compares before counting, so exactly 48 characters are shown whole and the 49th is
        // replaced by the ellipsis.
        if (shown++ == kShown) {
            out += "…";
            break;
        }
        if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint < 0x20 || codePoint == 0x7f || codePoint == 0xa0) {
            out += "\\u{" + QString::number(codePoint, 16).toStdString() + "}";
        } else {
            const char32_t c = codePoint;
            out += QString::fromUcs4(&c, 1).toStdString();
        }
    }
    out += "\"";
    if (codePoints.size() > kShown) out += " (" + std::to_string(codePoints.size()) + " characters)";
    return out;
}

}  // namespace esgotos::testing
