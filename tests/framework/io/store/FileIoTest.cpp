/*
 * Exercises FileIo at two edges: a write stopped by a process limit, and a path that is a symbolic
 * link. The limit case runs in a forked child, since lowering the limit in the test process would
 * bind later tests too. The child reports through its exit code, which the parent reads before
 * checking what is left on disk.
 */
#include "framework/io/store/FileIo.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "engine/sys/ProcessStart.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

// The child's answers to the parent.
enum ChildResult { kNamedTheFile = 0, kOtherMessage = 1, kNoError = 2, kOtherError = 3 };

// A write beyond the file-size limit raises an I/O error that names the
// file, and the process lives on. Runs in a child, whose limit is its own.
TEST(FileIoLimits, AWriteBeyondTheFileSizeLimitRaisesAnErrorNamingTheFile) {
  testsupport::TempFolder temp;
  const fs::path target = temp.Path() / "big";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A write past RLIMIT_FSIZE sends SIGXFSZ, which kills by default, so process setup comes
    // before the write.
    sys::PrepareProcess();
    const rlimit limit{4096, 4096};
    // _exit runs no destructors, so the child leaves its copy of temp alone.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kOtherError);
    const std::vector<uint8_t> bytes(3 * 4096, 0x5A);
    int result = kNoError;
    try {
      FileIo::ReplaceFile(target, bytes);
    } catch (const sys::IOException& e) {
      // The bytes go to the temporary file first, so the error names that path, not target.
      result = e.Message().Contains(String::FromUtf8(FileIo::TemporaryOf(target).string())) ? kNamedTheFile
                                                                                            : kOtherMessage;
    } catch (...) {
      result = kOtherError;
    }
    ::_exit(result);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), kNamedTheFile);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(target)));
}

TEST(FileIoLinks, ReadingALinkIsRefusedAndWritingReplacesTheLink) {
  testsupport::TempFolder temp;
  const fs::path outside = temp.Path() / "outside";
  testsupport::WriteFileBytes(outside, {1, 2, 3});
  const fs::path link = temp.Path() / "link";
  fs::create_symlink(outside, link);
  EXPECT_THROW(FileIo::ReadFile(link), sys::IOException);
  const std::vector<uint8_t> bytes{9};
  FileIo::ReplaceFile(link, bytes);
  // Writing through the link would have put 9 here.
  EXPECT_EQ(testsupport::ReadFileBytes(outside), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(testsupport::ReadFileBytes(link), bytes);
}

}  // namespace
}  // namespace orvel
