// The standin program: it writes its profile, names it on its first output
// line, serves what the profile says and ends cleanly on SIGTERM. A wrong
// option is a usage error.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Profile.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

// The program in the build tree: tools/standin/standin beside tests/.
fs::path Program() {
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  // The first parent_path drops the file name and the other three drop three folders, so a test at
  // /b/x/y/z/test gives /b/tools/standin/standin. A test binary built at another depth would look
  // in the wrong place.
  return exe.parent_path().parent_path().parent_path().parent_path() / "tools" / "standin" / "standin";
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output
};

// On success the caller owns both parts of the result: it closes `out` and reaps the child with
// ExitStatus. A failed pipe or fork leaves pid at -1, which the tests check before they go on.
Child Spawn(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const std::string program = Program().string();
  // The pointers borrow the text of `program` and `args`, which outlive the exec. The array is
  // complete before the fork, so the child has nothing left to allocate.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // The child makes the pipe its standard output and drops both original descriptors. If execv
  // returns, it failed; _exit then ends the copy without running the test process's exit handlers
  // or flushing its copied buffers.
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // With the parent's write end closed, a child that dies silently gives FirstLine an end of file
  // instead of a wait for the timeout.
  return {pid, pipeFds[0]};
}

// The child's first line, waiting at most 30 s for it (a bound for a hang,
// never reached by a program that starts).
std::string FirstLine(int fd) {
  std::string line;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 30'000) <= 0) return line;
    char c = 0;
    // Reading byte by byte leaves whatever follows the line break in the pipe. An end of file, an
    // error or a timeout returns what has arrived so far, so a failed start shows as an empty or
    // short line.
    if (::read(fd, &c, 1) != 1 || c == '\n') return line;
    line.push_back(c);
  }
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A death by signal is kept apart from an exit code: SIGTERM is 15 and gives 143, which can't
  // pass for the clean 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(StandinProgram, ServesItsProfileUntilTerminated) {
  ASSERT_TRUE(fs::exists(Program())) << Program();
  // The process id keeps test runs that share the temporary folder apart; the removal clears what
  // an earlier process with the same id left.
  const fs::path dir = fs::temp_directory_path() / ("skybase_standin_program_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const Child child = Spawn({"--folder", dir.string(), "--query-key", "0a1b2c", "--version", "212"});
  ASSERT_GT(child.pid, 0);
  // This read also sets the order: the profile is opened only after the program has named it.
  const std::string named = FirstLine(child.out);
  EXPECT_EQ(named, (dir / kProfileFile).string());
  const std::optional<Profile> profile = ReadProfile(dir / kProfileFile);
  // A missing profile is recorded without leaving the test, because a return here would skip the
  // kill and the wait below and leave the child running.
  if (profile) {
    standintest::ClientSettings client(*profile);
    const standintest::Reply r = standintest::Send(standintest::ClientUrl(profile->address, "", "version.php"));
    EXPECT_EQ(r.status, "OK") << r.transportError;
    EXPECT_EQ(r.payload, "212");
  } else {
    ADD_FAILURE() << "no profile";
  }
  ::kill(child.pid, SIGTERM);
  // Zero needs a program that handles the signal; the default action would give 143.
  EXPECT_EQ(ExitStatus(child.pid), 0);
  ::close(child.out);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

TEST(StandinProgram, RefusesUnknownOptions) {
  // The first element spells out its type so that the braced ones after it become vectors too.
  // Among the cases are an option without its value, a port above 65535, a port without a folder,
  // and support-put without its data or its database.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--folder"}, {"--bogus", "1"}, {"--port", "70000", "--folder", "x"},
        {"--drop", "sometimes", "--folder", "x"}, {"--port", "1"}, {"--fixed-clock", "-1", "--folder", "x"},
        {"--replay-seed", "seven", "--folder", "x"}, {"support-put", "--database", "x"},
        {"support-put", "--data", "x", "--folder", "y"}}) {
    SCOPED_TRACE(args.front());
    const Child child = Spawn(args);
    ASSERT_GT(child.pid, 0);
    // No signal is sent, so the wait ends because the child stops by itself. The code 2 also
    // differs from 127, which would mean that the program never ran.
    EXPECT_EQ(ExitStatus(child.pid), 2);
    ::close(child.out);
  }
}

// Support's side: the command stores a file in the database under a new
// code, which a stand-in on that database then serves to the client's
// download once.
TEST(StandinProgram, SupportPutStoresAFileUnderANewCode) {
  ASSERT_TRUE(fs::exists(Program())) << Program();
  const fs::path dir = fs::temp_directory_path() / ("skybase_standin_put_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The bytes 0x02 and 0xff are no plain text, so a text conversion on the way would show in the
  // comparison. The whole is 7 + 3000 bytes.
  const std::string data = std::string("save0\x02\xff", 7) + std::string(3000, 'q');
  {
    // The inner block closes the stream, which flushes the file before a child reads it.
    std::ofstream out(dir / "data.bin", std::ios::binary);
    out << data;
  }
  const fs::path database = dir / "standin.db";
  const Child missing = Spawn({"support-put", "--database", database.string(), "--data", (dir / "none").string()});
  ASSERT_GT(missing.pid, 0);
  // An input file that can't be read gives 1, apart from the 2 of a usage error.
  EXPECT_EQ(ExitStatus(missing.pid), 1);
  ::close(missing.out);
  const Child child = Spawn({"support-put", "--database", database.string(), "--data", (dir / "data.bin").string()});
  ASSERT_GT(child.pid, 0);
  const std::string code = FirstLine(child.out);
  EXPECT_EQ(ExitStatus(child.pid), 0);
  ::close(child.out);
  ASSERT_EQ(code.size(), 12u) << code;
  // With the input file gone, the download below can come only from the database.
  fs::remove(dir / "data.bin");
  {
    Settings settings;
    settings.profileFolder = dir / "profile";
    settings.databasePath = database.string();
    settings.log = [](const std::string&) {};
    Server server(std::move(settings), ServiceScripts());
    standintest::ClientSettings client(server.GetProfile());
    // SUPPORT_HOST is shared by the whole process, so the old value is kept and put back at the
    // end of the block. The checks in between are EXPECTs, which don't return early and skip that.
    const orvel::String host = orvel::OrvelBase::SUPPORT_HOST.Get();
    orvel::OrvelBase::SUPPORT_HOST = orvel::String::FromUtf8("127.0.0.1:" + std::to_string(server.Port()));
    const orvel::ByteArray got = orvel::OrvelBase::SpIn(orvel::String::FromUtf8(code));
    EXPECT_EQ(std::string(got.Data(), got.Data() + got.Length()), data);
    EXPECT_EQ(orvel::OrvelBase::SpIn(orvel::String::FromUtf8(code)).Length(), 0) << "deleted with its code";
    orvel::OrvelBase::SUPPORT_HOST = host;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace standin
