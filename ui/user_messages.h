// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// Every text the program tells the user in Bulgarian beyond the design table's
// fixed captions: what went wrong, the status bar's texts and what is said to a
// screen reader, made in this one place from the calculator's state and the
// failures' names; nothing branches on these texts. The captions that follow
// the state come from the design table (ui/form_design.h, changingCaptions)
// through here.

#include "core/calculator.h"
#include "core/pasted_number.h"
#include "storage/atomic_write.h"

#include <QString>

// Status panel 1, and what M+ and M- say: "Памет: Празна", or "Памет: " and
// the memory.
QString memoryStateText(const CalculatorState& state);
// Status panel 2: the decimal mode.
QString decimalModePanelText(DecimalMode mode);
// The decimal mode check box's caption, also its name for a screen reader.
QString decimalModeCaption(DecimalMode mode);
// Said after a copy of text to the clipboard.
QString copiedText(const QString& text);
// Said in place of a result when a key that computes writes none (a division by
// zero, the square root of a negative number): the display is left as it was.
QString noResultText();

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
