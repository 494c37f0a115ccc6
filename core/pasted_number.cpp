// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/pasted_number.h"

#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view noBreakSpace = "\u00A0";
constexpr std::string_view narrowNoBreakSpace = "\u202F";
constexpr std::string_view minusSign = "\u2212";

constexpr std::array<std::string_view, 4> surroundingBlanks{" ", "\t", noBreakSpace,
                                                            narrowNoBreakSpace};

bool isDigitCharacter(char c) {
    return c >= '0' && c <= '9';
}

// The text without the blanks at either end.
std::string_view withoutBlanks(std::string_view text) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank : surroundingBlanks) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// The text without its surroundings: blanks, and one line end after the
// number, as a line copied whole from an editor or a spreadsheet's cell
// brings along.
std::string_view withoutSurroundings(std::string_view text) {
    text = withoutBlanks(text);
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n') || text.ends_with('\r'))
        text.remove_suffix(1);
    return withoutBlanks(text);
}

bool isOnlyBlanksAndLineEnds(std::string_view text) {
    while (!text.empty()) {
        const std::string_view rest = withoutBlanks(text);
        if (rest.empty())
            return true;
        if (rest.front() != '\n' && rest.front() != '\r')
            return false;
        text = rest.substr(1);
    }
    return true;
}

// A separator between digits, and how many digits stand before it.
struct Mark {
    enum Kind { Blank, Comma, Point } kind;
    std::size_t digitsBefore;
};

// The parts of one number as pasted: its sign, its digits and the marks
// among them, and its exponent.
struct PastedParts {
    bool negative = false;
    std::string digits;
    std::vector<Mark> marks;
    std::optional<std::string> exponent;  // sign and digits
};

// The characters that group digits and nothing else: the blanks that stand
// between thousands in print, and the locale's own grouping character when it
// is neither "," nor "." (Swiss "’").
std::size_t blankGroupAt(std::string_view text, std::size_t at, const NumberLocale& locale) {
    const std::string_view rest = text.substr(at);
    for (const std::string_view blank : {std::string_view(" "), noBreakSpace, narrowNoBreakSpace}) {
        if (rest.starts_with(blank))
            return blank.size();
    }
    const std::string_view group = locale.group;
    if (!group.empty() && group != "," && group != "." && rest.starts_with(group))
        return group.size();
    return 0;
}

// Takes one number apart into its parts; nothing for any other text.
std::optional<PastedParts> takeApart(std::string_view text, const NumberLocale& locale) {
    PastedParts parts;
    std::size_t i = 0;
    const auto sign = [&]() -> std::optional<char> {
        if (text.substr(i).starts_with(minusSign)) {
            i += minusSign.size();
            return '-';
        }
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            return text[i++];
        return std::nullopt;
    };

    parts.negative = sign() == '-';
    while (i < text.size()) {
        const char c = text[i];
        if (isDigitCharacter(c)) {
            parts.digits.push_back(c);
            ++i;
        } else if (c == ',' || c == '.') {
            parts.marks.push_back({c == ',' ? Mark::Comma : Mark::Point, parts.digits.size()});
            ++i;
        } else if (const std::size_t blank = blankGroupAt(text, i, locale)) {
            parts.marks.push_back({Mark::Blank, parts.digits.size()});
            i += blank;
        } else {
            break;
        }
    }
    if (parts.digits.empty())
        return std::nullopt;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        std::string exponent(1, sign().value_or('+'));
        const std::size_t from = i;
        while (i < text.size() && isDigitCharacter(text[i]))
            exponent.push_back(text[i++]);
        if (i == from)
            return std::nullopt;
        parts.exponent = std::move(exponent);
    }
    if (i != text.size())
        return std::nullopt;
    return parts;
}

// Whether the marks group the first `integerDigits` digits by threes: the
// first group one to three digits long and not led by a zero, every other
// group three.
bool groupsByThrees(const std::vector<Mark>& groups, std::size_t integerDigits,
                    const std::string& digits) {
    if (groups.empty())
        return true;
    const std::size_t first = groups.front().digitsBefore;
    if (first < 1 || first > 3 || digits.front() == '0')
        return false;
    for (std::size_t k = 1; k < groups.size(); ++k) {
        if (groups[k].digitsBefore != groups[k - 1].digitsBefore + 3)
            return false;
    }
    return groups.back().digitsBefore + 3 == integerDigits;
}

// What the marks of one number are: which kind, if any, is the decimal
// separator; the others group.
struct Roles {
    bool oneNumber = true;  // false: the marks say no one number ("1 234,5.6")
    std::optional<Mark::Kind> decimal;
};

Roles rolesOf(const PastedParts& parts, const NumberLocale& locale) {
    const std::vector<Mark>& marks = parts.marks;
    const auto count = [&marks](Mark::Kind kind) {
        return std::ranges::count(marks, kind, &Mark::kind);
    };
    const auto blanks = count(Mark::Blank);
    const auto commas = count(Mark::Comma);
    const auto points = count(Mark::Point);

    if (commas == 0 && points == 0)
        return {};
    if (commas > 0 && points > 0) {
        // The last of the two is the decimal separator ("1,234.5"); three
        // kinds of separator, or the last one twice, are no one number.
        const Mark::Kind last = marks.back().kind;
        if (blanks > 0 || count(last) != 1)
            return {.oneNumber = false, .decimal = std::nullopt};
        return {.oneNumber = true, .decimal = last};
    }
    const Mark::Kind kind = commas > 0 ? Mark::Comma : Mark::Point;
    if (count(kind) > 1)  // it groups ("1.234.567"), unless blanks group already
        return {.oneNumber = blanks == 0, .decimal = std::nullopt};
    if (blanks > 0)  // the blanks group, so it can only be decimal ("1 234.5")
        return {.oneNumber = true, .decimal = kind};
    if ((kind == Mark::Comma ? "," : ".") == locale.decimal)
        return {.oneNumber = true, .decimal = kind};
    // The other convention's separator alone groups where it can ("1.234"),
    // as a text where it groups is written so; it is decimal where it cannot
    // ("12.5"), and before an exponent, which follows only a decimal.
    const bool couldGroup =
        !parts.exponent && groupsByThrees(marks, parts.digits.size(), parts.digits);
    if (couldGroup)
        return {};
    return {.oneNumber = true, .decimal = kind};
}

// The parts written as the program writes a number under `locale`: sign,
// digits, the locale's decimal separator, exponent; no grouping.
std::optional<std::string> plainText(const PastedParts& parts, const NumberLocale& locale) {
    const Roles roles = rolesOf(parts, locale);
    if (!roles.oneNumber)
        return std::nullopt;
    std::vector<Mark> groups;
    std::size_t integerDigits = parts.digits.size();
    for (const Mark& mark : parts.marks) {
        if (mark.kind == roles.decimal)
            integerDigits = mark.digitsBefore;
        else
            groups.push_back(mark);
    }
    // Groups stand in the whole part only, before any decimal separator.
    if (!groupsByThrees(groups, integerDigits, parts.digits))
        return std::nullopt;

    std::string text = parts.negative ? "-" : "";
    text.append(parts.digits, 0, integerDigits);
    if (roles.decimal)
        text.append(locale.decimal).append(parts.digits, integerDigits);
    if (parts.exponent)
        text.append("E").append(*parts.exponent);
    return text;
}

PastedNumber refused(PasteRefusal why) {
    return {.text = {}, .refusal = why};
}

}  // namespace

PastedNumber readPastedNumber(std::string_view text, const NumberLocale& locale) {
    if (isOnlyBlanksAndLineEnds(text))
        return refused(PasteRefusal::Empty);
    const auto parts = takeApart(withoutSurroundings(text), locale);
    const auto plain = parts ? plainText(*parts, locale) : std::nullopt;
    if (!plain)
        return refused(PasteRefusal::NotANumber);
    // The grammar above admits only what the program's own reading reads, so
    // a plain text that does not read is past a double's range.
    const auto value = textToNumber(*plain, locale);
    if (!value)
        return refused(PasteRefusal::OutOfRange);
    return {.text = numberToText(*value, locale), .refusal = PasteRefusal::None};
}
