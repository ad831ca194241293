#include "engine/sys/ProcessStart.h"

#include <csignal>

namespace sys {

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace sys
