#pragma once
// The settings every executable of the system makes before anything else.

namespace sys {

// Ignores SIGXFSZ, so that a write beyond the file-size limit (RLIMIT_FSIZE)
// fails with EFBIG and reaches the caller as an I/O error naming the file,
// instead of ending the process. Safe to call more than once.
void PrepareProcess();

}  // namespace sys
