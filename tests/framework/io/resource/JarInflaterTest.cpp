/*
 * Runs JarInflater over archives packed in memory and checks what the lookups return and which
 * errors loading raises. Archives reach it by three routes, with a fixture for each: bytes or a
 * stream, a folder name with loose files and a backing archive, and a module's embedded resource
 * with override files on disk. Most tests pack entries, construct the inflater, then query it by
 * name. The damage tests patch the packed bytes first, so their errors come from the constructor
 * itself.
 */
#include "framework/io/resource/JarInflater.h"

#include <gtest/gtest.h>

#include "framework/io/resource/ResourceModule.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/StringUtil.h"
#include "tests/framework/io/resource/JarFixture.h"
#include "tests/support/TestSupport.h"

namespace resourcetest {
namespace {

using storetest::StoreTest;
namespace fs = std::filesystem;

// Says that the jar file is broken. The table tests and the backing archive test both compare
// against it, so both routes have to raise the same text.
const char* const kDamaged = "Jarファイルが破損しています";

class JarInflaterTest : public StoreTest {};

TEST_F(JarInflaterTest, EntriesReadBackAsPackedWithNamesInTableOrder) {
  // The explicit length 3 matters: the content starts with a zero byte, and a plain literal would
  // end there and pack nothing.
  JarInflater jar(Archive({Entry("Img.inf", "a.png\nb.png"), Entry("data/t.bin", std::string("\0\1\2", 3)),
                           Entry("empty.txt", "")}));
  EXPECT_EQ(TextOf(jar.GetData("img.inf")), "a.png\nb.png");
  EXPECT_EQ(VectorOf(jar.GetData("DATA/T.BIN")), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(TextOf(jar.GetData("empty.txt")), "");
  EXPECT_EQ(jar.GetSize("data/t.bin"), 3);
  // Lookups ignore case and surrounding spaces, while GetFiles below reports the names in lower
  // case.
  EXPECT_TRUE(jar.Exist(" img.INF "));
  const StringArray files = jar.GetFiles();
  ASSERT_EQ(files.Length(), 3);
  EXPECT_EQ(files[0], u"img.inf");
  EXPECT_EQ(files[1], u"data/t.bin");
  EXPECT_EQ(files[2], u"empty.txt");
  EXPECT_TRUE(jar.GetDirectory().IsNull());
  // Entries are copies: they outlive the archive.
  const ByteArray kept = jar.GetData("img.inf");
  jar.Close();
  EXPECT_EQ(TextOf(kept), "a.png\nb.png");
  // After Close a name that was present behaves like a missing one: Exist is false and the size is
  // -1, with no error raised.
  EXPECT_FALSE(jar.Exist("img.inf"));
  EXPECT_EQ(jar.GetSize("img.inf"), -1);
}

TEST_F(JarInflaterTest, ZeroEntriesFindNothing) {
  JarInflater jar(Archive({}));
  EXPECT_EQ(jar.GetFiles().Length(), 0);
  EXPECT_FALSE(jar.Exist("a.png"));
  EXPECT_TRUE(jar.GetData("a.png").IsNull());
  EXPECT_EQ(jar.GetInputStream("a.png"), nullptr);
  EXPECT_EQ(jar.GetSize("a.png"), -1);
}

// Both spellings fold to title.png, so three packed entries become two names. The later content
// wins but keeps the first one's place: title.png stays at index 0, ahead of "other".
TEST_F(JarInflaterTest, NamesDifferingOnlyInCaseKeepTheLaterEntry) {
  JarInflater jar(Archive({Entry("Title.PNG", "first"), Entry("other", "x"), Entry("title.png", "second")}));
  EXPECT_EQ(TextOf(jar.GetData("Title.PNG")), "second");
  EXPECT_EQ(TextOf(jar.GetData("title.png")), "second");
  const StringArray files = jar.GetFiles();
  ASSERT_EQ(files.Length(), 2);
  EXPECT_EQ(files[0], u"title.png");
  EXPECT_EQ(files[1], u"other");
}

TEST_F(JarInflaterTest, NameBytesAreUtf8WithoutByteOrderMark) {
  // The mark in front of the first name must be dropped, or the lookup without it would miss. The
  // second entry shows that an empty name is legal and still takes its place in the list.
  JarInflater jar(Archive({Entry("\xEF\xBB\xBF" "画像.png", "p"), Entry("", "nameless")}));
  EXPECT_EQ(TextOf(jar.GetData(u"画像.png")), "p");
  EXPECT_EQ(jar.GetFiles()[1], u"");
}

TEST_F(JarInflaterTest, LoadsFromTheStreamsCurrentPosition) {
  std::vector<uint8_t> bytes = VectorOf("junk");
  const auto jarBytes = jarpack::WriteJar({Entry("a.txt", "A")}).bytes;
  bytes.insert(bytes.end(), jarBytes.begin(), jarBytes.end());
  bytes.push_back(0xEE);  // after the data area: not read
  auto in = std::make_shared<ByteArrayInputStream>(ByteArray::From(bytes));
  // Steps over the four bytes of "junk", so the archive starts at stream position 4 and its table
  // offsets can't be taken from the start of the stream.
  in->Skip(4);
  JarInflater jar(in);
  EXPECT_EQ(TextOf(jar.GetData("a.txt")), "A");
}

TEST_F(JarInflaterTest, MissingInputIsANullReference) {
  // Braces keep this an expression; with parentheses the statement would declare a function named
  // ByteArray and construct nothing.
  EXPECT_THROW(JarInflater{ByteArray()}, sys::NullReferenceException);
  EXPECT_THROW(JarInflater{InputStreamPtr()}, sys::NullReferenceException);
}

// Every damage of the tables or the record bounds is refused as a whole
// with the archive's error, never read past the data area.
TEST_F(JarInflaterTest, DamagedArchivesAreRefused) {
  struct Case {
    const char* what;
    void (*damage)(jarpack::JarLayout&);
  };
  // Header ints sit at fixed places: data size at 4, entry count at 8, first name length at 12.
  // The offset cases write one int past the start of the offset table, and the length cases
  // overwrite the int that opens a record in the data area.
  const Case cases[] = {
      {"negative entry count", [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, 8, -1); }},
      {"negative data size", [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, 4, -5); }},
      {"negative name length", [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, 12, -2); }},
      {"negative offset", [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, l.offsetTable + 4, -1); }},
      {"offset past the data area",
       [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, l.offsetTable + 4, 1 << 20); }},
      {"offset leaving no room for the length",
       [](jarpack::JarLayout& l) {
         // Points two bytes before the end of the data, so the offset itself is in range but the
         // four-byte record length would run over the end.
         jarpack::PutInt(l.bytes, l.offsetTable + 4, static_cast<int32_t>(l.bytes.size() - l.dataArea - 2));
       }},
      {"record length past the data area",
       [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, l.dataArea + l.recordOffsets[1], 100); }},
      {"record length with the sign bit",
       [](jarpack::JarLayout& l) { jarpack::PutInt(l.bytes, l.dataArea + l.recordOffsets[0], INT32_MIN); }},
  };
  for (const auto& c : cases) {
    // Packed anew for each case, so that every archive carries exactly one damage.
    jarpack::JarLayout layout = jarpack::WriteJar({Entry("a.txt", "AAAA"), Entry("b.txt", "BB")});
    c.damage(layout);
    EXPECT_EQ(MessageOf([&] { JarInflater jar(ByteArray::From(layout.bytes)); }), kDamaged) << c.what;
  }
}

TEST_F(JarInflaterTest, TruncatedArchivesEndWithTheEndOfStreamError) {
  const auto full = jarpack::WriteJar({Entry("a.txt", "AAAA"), Entry("b.txt", "BB")}).bytes;
  // The cuts fall before any data, inside the data size (bytes 4 to 7), inside the first name
  // length (from byte 12) and one byte short of the full archive. Running out of bytes raises
  // EOFException, not the damage message.
  for (std::size_t cut : {std::size_t{0}, std::size_t{6}, std::size_t{13}, full.size() - 1}) {
    const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(JarInflater(ByteArray::From(part)), EOFException) << "cut at " << cut;
  }
  // A huge count in a short file fails at the end of the data.
  auto layout = jarpack::WriteJar({Entry("a.txt", "A")});
  // The largest positive count passes a check for negative values, so the failure has to come from
  // reading entries until the bytes run out.
  jarpack::PutInt(layout.bytes, 8, 0x7FFFFFFF);
  EXPECT_THROW(JarInflater(ByteArray::From(layout.bytes)), EOFException);
}

TEST_F(JarInflaterTest, CompressedEntriesAreRefusedUnlessTheirSizeIsZero) {
  std::vector<jarpack::JarEntry> entries{Entry("packed.bin", "zz"), Entry("flagged.bin", "plain")};
  entries[0].flag = 1;
  entries[1].flag = 1;
  entries[1].size = 0;
  // Loading succeeds with flagged entries in the table; the refusal comes only when such an entry
  // is opened.
  JarInflater jar(Archive(entries));
  // Says that compression is not supported. GetData raises the text that names getInputStream, so
  // both calls end in the same error.
  const std::string refused = "JarInflater.getInputStream() 圧縮には対応していません";
  EXPECT_EQ(MessageOf([&] { jar.GetInputStream("packed.bin"); }), refused);
  EXPECT_EQ(MessageOf([&] { jar.GetData("packed.bin"); }), refused);
  EXPECT_EQ(TextOf(jar.GetData("flagged.bin")), "plain");
  EXPECT_EQ(jar.GetSize("flagged.bin"), 0);  // the table's size, not the content's
}

TEST_F(JarInflaterTest, GetDataOfAMissingNameLogsOnlyWhenPrintIsOn) {
  JarInflater jar(Archive({Entry("a.txt", "A")}));
  for (bool print : {true, false}) {
    Config::PRINT = print;
    testsupport::ConsoleCapture console;
    EXPECT_TRUE(jar.GetData("nothing.txt").IsNull());
    EXPECT_EQ(console.Contains(u"JarInflater.getData: [nothing.txt]が見つかりません"), print) << print;
  }
  // The loop leaves the global switch off, so it is turned on again for the tests that run later
  // in the process.
  Config::PRINT = true;
}

TEST_F(JarInflaterTest, TheLookUpPrefersTheDensityAndLanguageVariants) {
  // The medium-density bucket is the start off the device.
  const StringArray candidates = AssetReader::GetAccessFilesList(u"pic.png");
  // With a single candidate there would be no variant to prefer over the plain name, and the test
  // would prove nothing.
  ASSERT_GT(candidates.Length(), 1);
  JarInflater jar(Archive({Entry("pic.png", "plain"), Entry(candidates[0].ToUtf8(), "variant")}));
  EXPECT_EQ(TextOf(jar.GetData("pic.png")), "variant");
}

class JarFolderTest : public StoreTest {
 protected:
  // Puts a loose file below Data/, where a folder name given to JarInflater is resolved.
  void Loose(const std::string& name, std::string_view text) { Package("Data/" + name, VectorOf(text)); }
};

TEST_F(JarFolderTest, ListFilesAreLooseTextFilesAndTableEntriesUnderTxt) {
  Loose("title/img.txt", "loose list");
  // Here the backing archive lies beside the folder, named after it with .dat added.
  Package("Data/title.dat", jarpack::WriteJar({Entry("seb.txt", "packed list"), Entry("only.bin", "B")}).bytes);
  JarInflater jar(String(u"title"));
  EXPECT_EQ(jar.GetDirectory(), u"title/");
  // Names ending in .inf or .ini, in either case, are looked up as .txt. That is why img.inf finds
  // the loose img.txt and seb.inf finds the packed seb.txt.
  EXPECT_EQ(jar.ConvertExtension(u"img.inf"), u"img.txt");
  EXPECT_EQ(jar.ConvertExtension(u"conf.INI"), u"conf.txt");
  EXPECT_EQ(TextOf(jar.GetData("img.inf")), "loose list");
  EXPECT_EQ(TextOf(jar.GetData("seb.inf")), "packed list");
  EXPECT_EQ(jar.GetSize("img.inf"), 10);
  EXPECT_TRUE(jar.Exist("img.inf"));
  // Exist asks for loose files only; the backing archive still serves the bytes.
  EXPECT_FALSE(jar.Exist("only.bin"));
  EXPECT_EQ(TextOf(jar.GetData("only.bin")), "B");
  EXPECT_TRUE(jar.GetFiles().IsNull());
}

TEST_F(JarFolderTest, TheBackingArchiveMayLieInsideTheFolderOrCarryBytes) {
  Package("Data/menu/menu.dat.bytes", jarpack::WriteJar({Entry("a.txt", "inside")}).bytes);
  // A trailing slash is accepted as well; the archive is then found as menu/menu.dat.bytes inside
  // the folder.
  JarInflater jar(String(u"menu/"));
  EXPECT_EQ(TextOf(jar.GetData("a.txt")), "inside");
  // Without any archive only loose files are served.
  Loose("bare/x.txt", "X");
  JarInflater bare(String(u"bare"));
  EXPECT_EQ(TextOf(bare.GetData("x.txt")), "X");
  EXPECT_TRUE(bare.GetData("a.txt").IsNull());
  EXPECT_EQ(bare.GetSize("a.txt"), -1);
}

TEST_F(JarFolderTest, ADamagedBackingArchiveReachesTheCaller) {
  auto layout = jarpack::WriteJar({Entry("a.txt", "A")});
  jarpack::PutInt(layout.bytes, 8, -3);
  Package("Data/bad.dat", layout.bytes);
  // An archive that exists but can't be read is not treated as absent: the constructor raises
  // instead of falling back to loose files.
  EXPECT_EQ(MessageOf([] { JarInflater jar(String(u"bad")); }), kDamaged);
}

// Runs each test with the temporary folder as the current directory, because the override folder
// lib\orvellib is a relative path.
class JarModuleTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(temp_.Path());
  }
  void TearDown() override {
    // Goes back before the base class tears down, since some platforms refuse to delete a folder
    // that is still the current directory.
    fs::current_path(previous_);
    StoreTest::TearDown();
  }
  fs::path previous_;
};

TEST_F(JarModuleTest, ResourceNamesMatchByTheDottedNameAndBytesSuffix) {
  struct Case {
    const char* resource;
    bool matches;
  };
  // The name has to follow a dot and then either end the resource name or be followed by .bytes,
  // after which more text may come. So Game.orvellib.bytes.old matches, while a bare orvellib and
  // Game.orvellib.txt don't.
  const Case cases[] = {
      {"Game.Res.orvellib", true},         {"Game.orvellib.bytes", true}, {"Game.orvellib.bytes.old", true},
      {"orvellib", false},                 {"Game.orvellibx", false},     {"Game.orvellib.txt", false},
      {"Game.xorvellib", false},
  };
  for (const auto& c : cases) {
    ResourceModule module(u"Game");
    module.Add(String(c.resource), Archive({Entry("a.txt", "embedded")}));
    if (c.matches) {
      JarInflater jar(module, u"orvellib");
      EXPECT_EQ(TextOf(jar.GetData("a.txt")), "embedded") << c.resource;
      EXPECT_EQ(jar.GetCustomFolder(), u"lib\\orvellib") << c.resource;
    } else {
      // No packaged file is called orvellib either, so the fallback has nothing to load and the
      // constructor raises.
      EXPECT_EQ(MessageOf([&] { JarInflater jar(module, u"orvellib"); }), "No resource assmbly. \"orvellib\"")
          << c.resource;
    }
  }
}

TEST_F(JarModuleTest, WithoutAMatchThePackagedFileOfTheNameIsLoaded) {
  Package("Data/extra.pak", jarpack::WriteJar({Entry("a.txt", "packaged")}).bytes);
  ResourceModule module(u"Game");
  JarInflater jar(module, u"extra.pak");
  EXPECT_EQ(TextOf(jar.GetData("a.txt")), "packaged");
  // An archive loaded from a packaged file gets no override folder, unlike one found in the
  // module.
  EXPECT_TRUE(jar.GetCustomFolder().IsNull());
}

TEST_F(JarModuleTest, OverrideFilesReplaceEntriesUnconverted) {
  ResourceModule module(u"Game");
  module.Add(u"Game.pack.orvellib.bytes", Archive({Entry("Msg.txt", "packed text"), Entry("b.bin", "b")}));
  // Written below the folder name without .bytes, although the archive is asked for as
  // orvellib.bytes.
  storetest::WriteFileBytes(temp_.Path() / "lib" / "orvellib" / "Msg.txt", VectorOf("override!"));
  JarInflater jar(module, u"orvellib.bytes");
  EXPECT_EQ(jar.GetCustomFolder(), u"lib\\orvellib");
  EXPECT_EQ(TextOf(jar.GetData("msg.txt")), "override!");
  // Nine is the length of "override!"; the packed text has eleven bytes, so the size also follows
  // the override file.
  EXPECT_EQ(jar.GetSize("msg.txt"), 9);
  EXPECT_EQ(TextOf(jar.GetData("b.bin")), "b");
  // Close keeps the override folder.
  jar.Close();
  EXPECT_EQ(jar.GetCustomFolder(), u"lib\\orvellib");
}

TEST_F(JarInflaterTest, LineListsOfEntriesKeepEmptyLinesUnlessAsked) {
  // The literal is split after the byte order mark because the "a" of a.png would otherwise be
  // read as another hex digit of the escape.
  JarInflater jar(Archive({Entry("img.inf", "\xEF\xBB\xBF" "a.png\r\n\n5\tb.png\nc.png\n")}));
  const StringArray lines = StringUtil::LoadStringArray(jar, u"img.inf");
  // Lines are cut at \n alone: the carriage return stays on the first line, and the final \n
  // yields an empty fifth line. Skipping empty lines drops the second and the fifth, which leaves
  // three.
  ASSERT_EQ(lines.Length(), 5);
  EXPECT_EQ(lines[0], u"a.png\r");
  EXPECT_EQ(lines[1], u"");
  EXPECT_EQ(lines[2], u"5\tb.png");
  EXPECT_EQ(lines[4], u"");
  const StringArray skipped = StringUtil::LoadStringArray(jar, u"img.inf", true);
  EXPECT_EQ(skipped.Length(), 3);
  EXPECT_TRUE(StringUtil::LoadStringArray(jar, u"none.inf").IsNull());
}

}  // namespace
}  // namespace resourcetest
