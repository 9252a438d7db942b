/*
 * On glibc, hands the heap's free memory back to the system; elsewhere does nothing.
 */
#include "foundation/vesk_garbage_collector.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void VeskGarbageCollector::CollectGarbage() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
