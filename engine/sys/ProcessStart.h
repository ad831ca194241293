#pragma once
// The settings every executable of the system makes before anything else.

namespace sys {

// Ignores SIGXFSZ, so that a write beyond the file-size limit (RLIMIT_FSIZE)
// fails with EFBIG and reaches the caller as an I/O error naming the file,
// instead of ending the process. Safe to call more than once.
void PrepareProcess();

// The heap's policy for memory it frees, set once at the start of a run and
// by the benchmarks that measure loads, before their first load: blocks
// below 4 MB come from the heap instead of a mapping of their own, and up
// to 8 MB freed at the top of the heap stay there. A load makes a record's
// worth of arrays (a save's blocks: hundreds of kilobytes) that its caller
// drops again; under the C library's default bounds (128 KB, raised by
// itself only after a large mapped block is freed, so depending on what
// else the program allocated) each load faulted its pages in anew. Without
// glibc it does nothing. Safe to call more than once.
void SetHeapBounds();

}  // namespace sys
