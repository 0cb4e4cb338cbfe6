/*
 * With glibc, freed heap memory goes back to the system; elsewhere, nothing.
 */
#include "clock/platform/trim_memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tikloom {

void TrimMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace tikloom
