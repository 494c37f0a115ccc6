// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// What the process needs before Qt starts:
// - SIGXFSZ ignored, so that a write past a file size limit (ulimit -f) comes
//   back short and fails like a full disk instead of killing the program with
//   the user's tape;
// - the application's version set, for the About window;
// - the application name set (and no organisation), so that the per-user
//   settings folder is ~/.config/numira/ whatever name the program was
//   started under;
// - XDG base-directory variables that hold a relative path dropped, as the XDG
//   rules ask, and a relative HOME replaced by the user's home folder from the
//   user database, so that no settings land under the current folder.
// Safe to call before the QApplication exists.
void prepareProgramEnvironment();
