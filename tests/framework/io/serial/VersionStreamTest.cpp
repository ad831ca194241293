/*
 * Checks how VersionCode keeps track of the data version while files are read and written. It
 * behaves as a stack above a latest version: opening a file for reading takes a four-byte version
 * from its head and pushes it, and disposing or dropping the stream pops it again. Version() gives
 * the top of the stack, or the latest version when the stack is empty, and OpenWrite puts that
 * same number at the head of new data. A failed open must leave the stack as it was.
 */
#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/serial/VersionCode.h"
#include "framework/io/serial/VersionInputStream.h"
#include "framework/io/serial/VersionOutputStream.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "tests/framework/io/resource/JarFixture.h"

namespace orvel {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(VersionStreamTest, WritingPutsTheCurrentVersionFirst) {
  struct Case {
    int32_t latest;
    std::vector<int32_t> open;  // versions of files being read
    Bytes head;
  } cases[] = {
      {3, {}, {0, 0, 0, 3}},
      {0x01020304, {}, {1, 2, 3, 4}},
      {-1, {}, {0xFF, 0xFF, 0xFF, 0xFF}},
      {9, {2}, {0, 0, 0, 2}},
      {9, {2, 7}, {0, 0, 0, 7}},
  };
  for (const auto& c : cases) {
    VersionCode code(c.latest);
    // Pushing by hand has the effect of files being open for reading. With 2 and then 7 pushed
    // over a latest of 9, the head carries 7.
    for (int32_t v : c.open) code.Push(v);
    auto out = code.OpenWrite();
    EXPECT_EQ(out->ToByteArray().ToVector(), c.head) << c.latest;
  }
}

TEST(VersionStreamTest, ContentsFollowTheVersionAndSurviveDisposal) {
  VersionCode code(5);
  auto out = code.OpenWrite();
  StreamUtil::WriteInt(out, 0x0A0B0C0D);
  out->Dispose();
  out->Write(0x77);  // still open after disposal
  EXPECT_EQ(out->ToByteArray().ToVector(), (Bytes{0, 0, 0, 5, 0x0A, 0x0B, 0x0C, 0x0D, 0x77}));
  // Four bytes of version, four of the int and the one written after disposal.
  EXPECT_EQ(out->Size(), 9);
}

TEST(VersionStreamTest, ReadingShowsTheFilesVersionUntilDisposal) {
  VersionCode code(3);
  EXPECT_EQ(code.Version(), 3);
  auto in = code.OpenRead(ByteArray{0, 0, 0, 2, 0x12, 0x34, 0x56, 0x78});
  EXPECT_EQ(code.Version(), 2);
  // The conversion to int gives the version in force, not the latest one.
  EXPECT_EQ(static_cast<int32_t>(code), 2);
  EXPECT_EQ(code.Latest(), 3);
  // The version bytes are already taken, so the caller sees only the four bytes of content.
  EXPECT_EQ(in->Available(), 4);
  EXPECT_EQ(StreamUtil::ReadInt(in), 0x12345678);
  in->Dispose();
  EXPECT_EQ(code.Version(), 3);
}

TEST(VersionStreamTest, NestedFilesRestoreTheEnclosingVersion) {
  VersionCode code(10);
  auto outer = code.OpenRead(ByteArray{0, 0, 0, 4});
  auto inner = code.OpenRead(ByteArray{0, 0, 0, 7});
  EXPECT_EQ(code.Version(), 7);
  // A file written while both are open carries the innermost version.
  EXPECT_EQ(code.OpenWrite()->ToByteArray().ToVector(), (Bytes{0, 0, 0, 7}));
  inner->Dispose();
  EXPECT_EQ(code.Version(), 4);
  inner->Dispose();  // an extra disposal must not pop the outer file's version
  EXPECT_EQ(code.Version(), 4);
  outer->Dispose();
  EXPECT_EQ(code.Version(), 10);
}

TEST(VersionStreamTest, AStreamDroppedWithoutDisposalStillPops) {
  VersionCode code(3);
  {
    // The stream changes code when it goes away, so code is declared first and outlives it.
    auto in = code.OpenRead(ByteArray{0, 0, 0, 1});
    EXPECT_EQ(code.Version(), 1);
  }
  EXPECT_EQ(code.Version(), 3);
}

TEST(VersionStreamTest, AcceptedAndRefusedVersions) {
  struct Case {
    Bytes data;
    bool accepted;
    int32_t seen;
  } cases[] = {
      {{0, 0, 0, 3}, true, 3},                 // equal to Latest
      {{0, 0, 0, 0}, true, 0},
      {{0xFF, 0xFF, 0xFF, 0xFE}, true, -2},    // negative: not above Latest
      {{0x80, 0, 0, 0}, true, INT32_MIN},
      {{0, 0, 0, 4}, false, 3},
      {{0x7F, 0xFF, 0xFF, 0xFF}, false, 3},
  };
  for (const auto& c : cases) {
    VersionCode code(3);
    if (c.accepted) {
      // The stream has to be kept in a variable. As a temporary it would be dropped at the end of
      // the statement, and its version would be popped before the check.
      auto in = code.OpenRead(ByteArray::From(c.data));
      EXPECT_EQ(code.Version(), c.seen);
    } else {
      EXPECT_THROW(code.OpenRead(ByteArray::From(c.data)), sys::Exception);
      EXPECT_EQ(code.Version(), c.seen) << "nothing may be pushed";
    }
  }
}

TEST(VersionStreamTest, TooNewDataNamesBothVersions) {
  VersionCode code(3);
  // The data's version comes first in the message and the latest version of the code second. The
  // bytes 1 and 2 after the head play no part.
  const std::string message = resourcetest::MessageOf([&] { code.OpenRead(ByteArray{0, 0, 0, 4, 1, 2}); });
  EXPECT_EQ(message,
            "書き込まれているバージョンが新しすぎるため読み込めません。アップデートが必要です。"
            "データバージョン[4] > アプリバージョン[3]");
}

TEST(VersionStreamTest, ShortDataIsAnEndOfData) {
  for (std::size_t n = 0; n < 4; ++n) {
    VersionCode code(3);
    // With a 1 on the stack, both kinds of slip would show: a stray push of the zero bytes would
    // give 0, and a stray pop would give 3.
    code.Push(1);
    const Bytes data(n, 0);
    try {
      code.OpenRead(ByteArray::From(data));
      ADD_FAILURE() << n << " bytes were accepted";
    } catch (const EOFException& e) {
      EXPECT_EQ(e.Message().ToUtf8(), "request[4] read[" + std::to_string(n) + "]");
    }
    EXPECT_EQ(code.Version(), 1) << "a failed open must leave the stack alone";
  }
  VersionCode code(3);
  // A missing array is a different error from an array that is too short.
  EXPECT_THROW(code.OpenRead(ByteArray()), sys::ArgumentNullException);
  EXPECT_EQ(code.Version(), 3);
}

TEST(VersionStreamTest, CopiesAreIndependentCodes) {
  VersionCode a(8);
  a.Push(2).Push(5);
  // The copy takes over the pushed versions as well as the latest one, and from here on the two
  // stacks change separately.
  VersionCode b(a);
  EXPECT_EQ(b.Latest(), 8);
  EXPECT_EQ(b.Version(), 5);
  b.Pop();
  EXPECT_EQ(b.Version(), 2);
  EXPECT_EQ(a.Version(), 5);
  b.Pop();
  b.Pop();  // empty: nothing happens
  EXPECT_EQ(b.Version(), 8);
  b.SetLatest(1);
  EXPECT_EQ(a.Latest(), 8);
}

class VersionJarTest : public storetest::StoreTest {};

TEST_F(VersionJarTest, ArchiveEntriesOpenOrGiveNone) {
  // The length 5 has to be given, because a string built from the literal alone would end at its
  // first zero byte and be empty.
  JarInflater jar(resourcetest::Archive({resourcetest::Entry("ver.bin", std::string("\0\0\0\2\x41", 5))}));
  VersionCode code(3);
  // An absent entry gives a null stream instead of an exception, and no version is pushed.
  EXPECT_EQ(code.OpenRead(jar, u"absent.bin"), nullptr);
  EXPECT_EQ(code.Version(), 3);
  auto in = code.OpenRead(jar, u"ver.bin");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(code.Version(), 2);
  // Only the byte after the four version bytes is left to read, and then comes the end.
  EXPECT_EQ(in->Read(), 0x41);
  EXPECT_EQ(in->Read(), -1);
}

}  // namespace
}  // namespace orvel
