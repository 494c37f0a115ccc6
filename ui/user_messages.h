// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// What the program tells the user in Bulgarian when something went wrong, made
// in this one place (from the failures' names, where there are several);
// nothing branches on these texts.

#include "core/pasted_number.h"
#include "storage/atomic_write.h"

#include <QString>

// Status panel 3 after a failed write of the colour settings: the colours
// still apply for this run, they are only not kept for the next one.
QString settingsNotSavedText();

// The message box of a history export that failed: the file's name as shown
// (it may be shortened in the middle to fit the box) and why, in words the user
// can act on, chosen from the writer's own error.
QString historyNotSavedText(const QString& shownFileName, const AtomicWriteResult& failure);

// Beside the save dialog's name box while the name typed there is longer than
// a file's name can be.
QString fileNameTooLongText();

// The one line the program prints, to stderr, when it finds no display it can
// open, whether none is set or the one set is not there.
QString noDisplayLine();

// The line the program prints, to stderr, when the display goes away under it.
QString displayLostLine();

// Said to a screen reader when a paste left the display as it was: why.
QString pasteRefusedText(PasteRefusal refusal);
