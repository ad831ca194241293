/*
 * Checks that FolderCopy::ReplaceTree swaps a whole folder for a copy of another, or leaves it
 * untouched on failure. The fixture builds a source and a destination with no names in common, and
 * Tree turns a folder into a set of names that can be compared. The failure case installs a FileIo
 * that refuses one particular rename.
 */
#include "framework/io/store/FolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "framework/io/store/FileIo.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Every entry below root, as relative names ("a", "sub/b").
std::set<std::string> Tree(const fs::path& root) {
  // A missing root gives an empty set, the same as an empty folder.
  std::set<std::string> out;
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
  return out;
}

// Fails the rename that would put a finished copy in place.
class FailingRenameIo : public FileIo {
 public:
  void Rename(const fs::path& from, const fs::path& to) override {
    // Only a source name ending in ".copy" is refused; other renames go through, including any
    // that move the old folder aside or back.
    if (from.filename().string().ends_with(".copy")) throw sys::IOException(u"stopped");
    FileIo::Rename(from, to);
  }
};

class FolderCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = temp_.Path() / "src";
    dst_ = temp_.Path() / "dst";
    WriteFileBytes(src_ / "a", {1});
    WriteFileBytes(src_ / "sub" / "b", {2, 3});
    WriteFileBytes(dst_ / "old", {9});
  }
  // The installed FileIo outlasts the test body, so it is reset here even when an assertion fails.
  void TearDown() override { FileIo::Install(nullptr); }

  testsupport::TempFolder temp_;
  fs::path src_, dst_;
};

TEST_F(FolderCopyTest, TheDestinationBecomesACopyOfTheSource) {
  FolderCopy::ReplaceTree(src_, dst_);
  // "old" must be gone: the tree is replaced, not merged.
  EXPECT_EQ(Tree(dst_), (std::set<std::string>{"a", "sub", "sub/b"}));
  EXPECT_EQ(ReadFileBytes(dst_ / "sub" / "b"), (std::vector<uint8_t>{2, 3}));
  // Nothing is left beside it.
  EXPECT_EQ(Tree(temp_.Path()).count(".dst.copy"), 0u);
  EXPECT_EQ(Tree(temp_.Path()).count(".dst.old"), 0u);
  // A missing destination is made; a missing source changes nothing.
  FolderCopy::ReplaceTree(src_, temp_.Path() / "fresh/");
  // The trailing slash in "fresh/" leaves the path with an empty filename(), yet the copy must
  // land in "fresh".
  EXPECT_EQ(Tree(temp_.Path() / "fresh"), Tree(src_));
  FolderCopy::ReplaceTree(temp_.Path() / "missing", dst_);
  EXPECT_EQ(Tree(dst_), Tree(src_));
}

TEST_F(FolderCopyTest, AFailedCopyLeavesTheDestinationAsItWas) {
  FileIo::Install(std::make_shared<FailingRenameIo>());
  EXPECT_THROW(FolderCopy::ReplaceTree(src_, dst_), sys::IOException);
  EXPECT_EQ(Tree(dst_), std::set<std::string>{"old"});
  EXPECT_EQ(ReadFileBytes(dst_ / "old"), std::vector<uint8_t>{9});
  EXPECT_FALSE(fs::exists(temp_.Path() / ".dst.copy"));
  EXPECT_FALSE(fs::exists(temp_.Path() / ".dst.old"));
}

}  // namespace
}  // namespace orvel
