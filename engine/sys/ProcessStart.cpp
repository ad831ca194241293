#include "engine/sys/ProcessStart.h"

#include <csignal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sys {

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

void SetHeapBounds() {
#if defined(__GLIBC__)
  // Freed memory is kept up to twice the mapping bound, the library's own rule.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

}  // namespace sys
