// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/missing_qt_translations.h"

#include "ui/qt_text.h"

#include <cstring>

namespace {

struct Translation {
    const char* context;
    const char* source;
    const char* bulgarian;
};

// Qt 6 moved these texts to a context of their own that qtbase_bg.qm does not
// have yet (still missing in Qt 6.4.2, 6.8.2 and 6.11.2); the translations are
// those qtbase_bg gives the same words in the file dialog's older context.
constexpr Translation translations[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "File Folder", "Папка"},
    {"QAbstractFileIconProvider", "File", "Файл"},
    {"QAbstractFileIconProvider", "%1 File", "Файл %1"},
    {"QAbstractFileIconProvider", "Drive", "Устройство"},
    {"QAbstractFileIconProvider", "Shortcut", "Пряк път"},
    {"QAbstractFileIconProvider", "Alias", "Псевдоним"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
    // Qt 6.11 gives two of the file dialog's labels a mnemonic that its
    // Bulgarian catalogue has them without (reported on Qt 6.11.2, Debian
    // testing; Qt 6.4.2 and 6.8.2 ask for them without one and are answered by
    // Qt's own catalogue); the words are the catalogue's, the mnemonic on the
    // same word as in English.
    {"QFileDialog", "&Look in:", "&Преглед на:"},
    {"QFileDialog", "Files of &type:", "Файлове от &тип:"},
};

}  // namespace

QString MissingQtTranslations::translate(const char* context, const char* sourceText,
                                         const char* /*disambiguation*/, int /*n*/) const {
    if (!context || !sourceText)
        return {};
    for (const Translation& translation : translations) {
        if (std::strcmp(context, translation.context) == 0 &&
            std::strcmp(sourceText, translation.source) == 0)
            return toQString(translation.bulgarian);
    }
    return {};
}
