// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveFreedHeapBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
