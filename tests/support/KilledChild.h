#pragma once
// A writer killed at a chosen moment: a child process (fork) runs a body
// that never ends on its own, telling the parent at each mark it passes
// (after each write, before each file operation, ...); the parent waits for
// a number of marks and then kills the child with SIGKILL, so the kill lands
// wherever the child has got to just after that mark. POSIX only.
//
// The child inherits the test process as it stands (its game state, its
// folders) and never returns into the test: a body that ends or throws ends
// the child with a status the parent reports.
//
// Every wait of the parent is bounded, so a child that hangs (a lock held
// by a thread that did not survive the fork, a body that stops telling)
// fails the test instead of stalling it: when no mark comes within the
// time-out, the parent kills the child and reports it. The child runs in
// real time, which the test's clock does not move, so the bound is the
// kernel's own poll time-out, spent only when something hangs.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// Calls of the child's tell() reach the parent as one byte each.
using Tell = std::function<void()>;

// How long the parent waits for the child's next mark, and for the killed
// child to end, in milliseconds.
inline constexpr int kChildTimeoutMs = 30'000;

namespace detail {
// Waits until fd has a byte or has reached its end; false when timeoutMs
// passed first.
inline bool WaitReadable(int fd, int timeoutMs) {
  pollfd watched{fd, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&watched, 1, timeoutMs);
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}
enum class Mark { Byte, End, TimedOut };
// Reads one byte from fd within timeoutMs.
inline Mark ReadMark(int fd, int timeoutMs) {
  if (!WaitReadable(fd, timeoutMs)) return Mark::TimedOut;
  char c;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return Mark::Byte;
    if (n < 0 && errno == EINTR) continue;
    return Mark::End;
  }
}
// Reads fd to its end, which comes when the child's descriptors close as it
// exits; false when timeoutMs passed with no byte and no end.
inline bool DrainToEnd(int fd, int timeoutMs) {
  char buffer[4096];
  for (;;) {
    if (!WaitReadable(fd, timeoutMs)) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return true;
  }
}
}  // namespace detail

// The threads this process runs (the entries of /proc/self/task).
inline int ThreadCount() {
  std::error_code error;
  int n = 0;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error)) {
    ++n;
  }
  return n;
}

// Waits, up to timeoutMs of real time, until the calling thread is the
// process's only one. A worker that has handed back its last result may
// still be ending, inside the thread library or the allocator, and a lock
// it holds at the fork stays held in the child for good: a caller whose
// own threads end by themselves waits for them before forking. False when
// other threads remain.
inline bool AwaitOnlyThread(int timeoutMs = kChildTimeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (ThreadCount() > 1) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs body(tell) in a child, waits for `marks` marks and kills the child.
// Returns "" when the child was killed while it ran, else what went wrong.
// timeoutMs bounds each wait (for one mark, for the killed child's end).
inline std::string KillAfterMarks(const std::function<void(const Tell&)>& body, int marks,
                                  int timeoutMs = kChildTimeoutMs) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return "no fork";
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    const int out = pipeFds[1];
    const Tell tell = [out] {
      const char mark = 1;
      if (::write(out, &mark, 1) != 1) ::_exit(4);
    };
    try {
      body(tell);
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(5);
  }
  ::close(pipeFds[1]);
  const int in = pipeFds[0];
  detail::Mark last = detail::Mark::Byte;
  int seen = 0;
  for (; seen < marks && last == detail::Mark::Byte; ++seen) last = detail::ReadMark(in, timeoutMs);
  ::kill(child, SIGKILL);
  const bool ended = detail::DrainToEnd(in, timeoutMs);
  ::close(in);
  const std::string wait = std::to_string(timeoutMs) + " ms";
  if (!ended) return "the child did not end within " + wait + " of SIGKILL";
  int status = 0;
  const pid_t reaped = ::waitpid(child, &status, 0);
  if (reaped != child) return "the child was not reaped";
  if (last == detail::Mark::TimedOut) {
    return "the child hung: no mark " + std::to_string(seen) + " of " + std::to_string(marks) + " within " + wait +
           ", so it was killed";
  }
  if (last == detail::Mark::End || !WIFSIGNALED(status)) {
    return "the child ended on its own with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return "";
}

}  // namespace testsupport
