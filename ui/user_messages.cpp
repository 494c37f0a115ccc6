// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/user_messages.h"

#include "ui/form_design.h"
#include "ui/qt_text.h"

#include <cerrno>

namespace {

// Turns a failed write into the reason line of historyNotSavedText. The system's error number is
// checked first, since it names a cause the user can act on; only when it matches none of the
// cases listed does the writer's own failure stage pick the text. For example, a Write failure
// with ENOSPC gives the full-disk text rather than the general Write text.
QString reasonFor(const AtomicWriteResult& failure) {
    // What the system said, where it names something the user can change.
    switch (failure.systemError) {
        case EISDIR:
            return QStringLiteral("Името е на папка, а не на файл.");
        case ENAMETOOLONG:
            // Uses the same text shown beside the save dialog's name box, so both places state the
            // same limit.
            return fileNameTooLongText();
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Папката не съществува.");
        case EACCES:
        case EPERM:
            return QStringLiteral("Нямате право да записвате на това място.");
        case EROFS:
            return QStringLiteral("Дискът е само за четене.");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("Дискът е пълен.");
        case EFBIG:
            return QStringLiteral("Файлът е по-голям от позволеното.");
        default:
            break;
    }
    // Reached for any error number not matched above, zero included.
    switch (failure.error) {
        case AtomicWriteError::None:
            // None gives an empty reason, so the message box's second line stays empty.
            return {};
        case AtomicWriteError::NotRegularFile:
            return QStringLiteral(
                "Името е на устройство или канал, а не на обикновен файл; то е оставено както е.");
        case AtomicWriteError::Open:
            return QStringLiteral("Файлът не може да бъде създаден.");
        case AtomicWriteError::Write:
            return QStringLiteral(
                "Записът не можа да завърши: дискът може да е пълен или файлът да е по-голям от "
                "позволеното.");
        case AtomicWriteError::Sync:
            return QStringLiteral("Дискът не потвърди записа.");
        case AtomicWriteError::Commit:
            return QStringLiteral("Новият файл не можа да заеме мястото на стария.");
    }
    // Reached only for an error value outside the enumerators listed; it gives an empty reason.
    return {};
}

}  // namespace

QString memoryStateText(const CalculatorState& state) {
    // An empty memory picks the empty-panel caption. Otherwise the held caption is followed
    // directly by the memory's text, with no separator added here.
    if (state.memory.empty())
        return toQString(changingCaptions.memoryEmptyPanel);
    return toQString(changingCaptions.memoryHeldPanel) + toQString(state.memory);
}

QString decimalModePanelText(DecimalMode mode) {
    // Any mode other than Point takes the comma caption.
    return toQString(mode == DecimalMode::Point ? changingCaptions.pointModePanel
                                                : changingCaptions.commaModePanel);
}

QString decimalModeCaption(DecimalMode mode) {
    return toQString(mode == DecimalMode::Point ? changingCaptions.pointModeBox
                                                : changingCaptions.commaModeBox);
}

QString copiedText(const QString& text) {
    // An empty copy is named with a word instead, so the message never ends bare after the prefix.
    return QStringLiteral("Копирано: ") + (text.isEmpty() ? QStringLiteral("празно") : text);
}

QString noResultText() {
    return QStringLiteral("Няма резултат");
}

QString settingsNotSavedText() {
    return QStringLiteral("Цветовете не са запазени");
}

QString historyNotSavedText(const QString& shownFileName, const AtomicWriteResult& failure) {
    // Both parts go in one arg call, so a percent sign inside the file name or the reason is not
    // read as a second placeholder.
    return QStringLiteral("Историята не е записана във файла „%1“.\n%2")
        .arg(shownFileName, reasonFor(failure));
}

QString pasteRefusedText(PasteRefusal refusal) {
    switch (refusal) {
        case PasteRefusal::None:
            return {};
        case PasteRefusal::Empty:
            return QStringLiteral("Няма нищо за поставяне");
        case PasteRefusal::NotANumber:
            return QStringLiteral("Не е поставено: текстът не е число");
        case PasteRefusal::OutOfRange:
            return QStringLiteral("Не е поставено: числото е твърде голямо");
    }
    // Reached only for a refusal value outside the enumerators listed.
    return {};
}

QString fileNameTooLongText() {
    return QStringLiteral(
        "Името е твърде дълго: името на файл може да има най-много 255 байта "
        "(около 127 букви на кирилица или 255 на латиница).");
}

QString noDisplayLine() {
    return QStringLiteral(
        "Нумира: няма достъп до графичен екран; "
        "стартирайте я в работния плот или с xvfb-run numira");
}

QString displayLostLine() {
    return QStringLiteral("Нумира: връзката с графичния екран прекъсна; програмата спира");
}
