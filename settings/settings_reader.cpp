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

void keep(std::string& text, char c) {
    if (text.size() < maxSettingsFieldBytes)
        text += c;
}

}  // namespace

std::size_t SettingsReader::feed(std::string_view chunk) {
    std::size_t i = 0;
    while (i < chunk.size() && stage != State::Done) {
        const char c = chunk[i++];
        ++taken;
        switch (stage) {
            case State::BeforeField:
                if (c == '"') {
                    stage = State::Quoted;
                } else if (c == ',') {
                    endField({});
                } else if (!isBlank(c) && !isLineEnd(c)) {
                    keep(pending, c);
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
                    keep(pending, c);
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
                    keep(pending, c);
                }
                break;
            case State::Done:
                break;
        }
        if (taken >= maxSettingsReadBytes && stage != State::Done) {
            // The bound acts as the end of the file: a field in progress ends here.
            found = result();
            stage = State::Done;
        }
    }
    return i;
}

ColourSettings SettingsReader::result() const {
    ColourSettings settings = found;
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
