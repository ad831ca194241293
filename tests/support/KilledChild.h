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

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace testsupport {

// Calls of the child's tell() reach the parent as one byte each.
using Tell = std::function<void()>;

namespace detail {
// Reads exactly one byte from fd; false at the end.
inline bool ReadOneByte(int fd) {
  char c;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}
}  // namespace detail

// Runs body(tell) in a child, waits for `marks` marks and kills the child.
// Returns "" when the child was killed while it ran, else what went wrong.
inline std::string KillAfterMarks(const std::function<void(const Tell&)>& body, int marks) {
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
  bool alive = true;
  for (int i = 0; i < marks && alive; ++i) alive = detail::ReadOneByte(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  const pid_t reaped = ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  if (reaped != child) return "the child was not reaped";
  if (!alive || !WIFSIGNALED(status)) {
    return "the child ended on its own with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return "";
}

}  // namespace testsupport
