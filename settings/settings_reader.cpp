// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/settings_reader.h"

#include <utility>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::size_t SettingsReader::feed(std::string_view chunk) {
    std::size_t i = 0;
    while (i < chunk.size() && stage != State::Done) {
        if (taken == maxSettingsReadBytes) {
            // The input goes on past the bound: a field still open there is
            // cut and counts as no colour; nothing more is read.
            cutAtBound();
            break;
        }
        const char c = chunk[i++];
        ++taken;
        if (atStart) {
            // Editors may put a UTF-8 byte order mark in front (some more than
            // one); it is no part of the first field.
            if (c == utf8Bom[bomMatched]) {
                bomMatched = (bomMatched + 1) % utf8Bom.size();
            } else {
                // What looked like the start of a mark was text after all.
                atStart = false;
                for (std::size_t k = 0; k < bomMatched; ++k)
                    take(utf8Bom[k]);
                take(c);
            }
        } else {
            take(c);
        }
    }
    return i;
}

void SettingsReader::cutAtBound() {
    const bool fieldOpen =
        (atStart && bomMatched > 0) || stage == State::Quoted || stage == State::Unquoted;
    if (fieldOpen && fieldsRead < settingsFieldCount)
        found.fields[fieldsRead] = std::string();
    pending.clear();
    atStart = false;
    stage = State::Done;
}

void SettingsReader::take(char c) {
    switch (stage) {
        case State::BeforeField:
            if (c == '"') {
                stage = State::Quoted;
            } else if (c == ',') {
                endField({});
            } else if (!isBlank(c) && !isLineEnd(c)) {
                keep(c);
                stage = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                endField(std::exchange(pending, {}));
                // The fourth field ends at its closing quote: nothing after it is read.
                if (stage != State::Done)
                    stage = State::AfterQuote;
            } else {
                keep(c);
            }
            break;
        case State::AfterQuote:
            if (c == ',' || isLineEnd(c))
                stage = State::BeforeField;
            break;
        case State::Unquoted:
            if (c == ',' || isLineEnd(c)) {
                endField(trimmedEnd(std::exchange(pending, {})));
            } else {
                keep(c);
            }
            break;
        case State::Done:
            break;
    }
}

void SettingsReader::keep(char c) {
    pending += c;
}

ColourSettings SettingsReader::result() const {
    ColourSettings settings = found;
    if (atStart && bomMatched > 0) {
        // The input ended inside what might have been a mark: it was a field.
        settings.fields[0] = std::string(utf8Bom.substr(0, bomMatched));
        return settings;
    }
    if (fieldsRead < settingsFieldCount) {
        if (stage == State::Quoted)
            settings.fields[fieldsRead] = pending;
        if (stage == State::Unquoted)
            settings.fields[fieldsRead] = trimmedEnd(pending);
    }
    return settings;
}

void SettingsReader::endField(std::string text) {
    found.fields[fieldsRead++] = std::move(text);
    stage = fieldsRead == settingsFieldCount ? State::Done : State::BeforeField;
}

std::string SettingsReader::trimmedEnd(std::string text) {
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    return text;
}

ColourSettings readSettings(std::string_view bytes) {
    SettingsReader reader;
    reader.feed(bytes);
    return reader.result();
}
