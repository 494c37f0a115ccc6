// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// Hands the heap that the program has freed back to the system. glibc keeps
// freed memory amid the heap for the program until it is asked; elsewhere
// this does nothing.
void giveFreedHeapBack();
