/*
 * Runs the jar packing tool's commands in-process and checks their exit codes, their two output
 * streams and the archives they leave behind. The fixture lays input files in a temporary folder,
 * and most tests then pack them and list the result. Contents are also read back through
 * JarInflater, so writer and reader are held to the same format. The refusal tests check as well
 * that a failed pack leaves no output file.
 */
#include "tools/jarpack/JarPack.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tools/jarpack/JarWriter.h"

namespace storetest {
namespace {

class JarPackTest : public StoreTest {
 protected:
  // Both streams are emptied first, so a check after a call sees the text of that call alone.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return jarpack::Run(args, out_, err_);
  }
  // Files land under "in" in the temporary folder, apart from the archives written beside it. The
  // full path is returned for use on a command line.
  std::string Put(const std::string& rel, std::string_view text) {
    const fs::path p = temp_.Path() / "in" / rel;
    WriteFileBytes(p, std::vector<uint8_t>(text.begin(), text.end()));
    return p.string();
  }
  std::ostringstream out_, err_;
};

TEST_F(JarPackTest, PackedFilesReadBackThroughTheGamesReader) {
  Put("pack/img.inf", "a.png\n");
  Put("pack/sub/x.bin", "XYZ");
  const std::string extra = Put("other.txt", "named");
  const std::string out = (temp_.Path() / "pack.dat").string();
  ASSERT_EQ(Run({"pack", out, "--header", "0x1234", "--dir", (temp_.Path() / "in" / "pack").string(),
                 "Renamed.TXT=" + extra}),
            jarpack::kOk)
      << err_.str();
  // The size is asserted before the header bytes are indexed, so a short file ends the test
  // instead of being read past its end.
  const auto bytes = ReadFileBytes(out);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes[2], 0x12);  // header word, big-endian
  EXPECT_EQ(bytes[3], 0x34);
  JarInflater jar(ByteArray::From(bytes));
  EXPECT_EQ(VectorOf(jar.GetData(u"img.inf")), (std::vector<uint8_t>{'a', '.', 'p', 'n', 'g', '\n'}));
  EXPECT_EQ(VectorOf(jar.GetData(u"sub/x.bin")), (std::vector<uint8_t>{'X', 'Y', 'Z'}));
  // The entry was given as "Renamed.TXT" but is found in lower case: names are lowered when
  // packed. Its 5 bytes are the text "named".
  EXPECT_EQ(jar.GetSize(u"renamed.txt"), 5);
  ASSERT_EQ(Run({"list", out}), jarpack::kOk) << err_.str();
  EXPECT_EQ(out_.str(), "img.inf\t6\nsub/x.bin\t3\nrenamed.txt\t5\n");
}

TEST_F(JarPackTest, ALaterEntryOfTheSameNameReplacesTheEarlier) {
  const std::string a = Put("a.txt", "first");
  const std::string b = Put("b.txt", "second");
  const std::string out = (temp_.Path() / "p.dat").string();
  ASSERT_EQ(Run({"pack", out, "Name.txt=" + a, "x=" + a, "name.TXT=" + b}), jarpack::kOk) << err_.str();
  ASSERT_EQ(Run({"list", out}), jarpack::kOk);
  // The replacement stands at its own later place, not at that of the entry it replaces: "x" comes
  // first, then name.txt with the 6 bytes of "second". Names that differ only in case count as the
  // same.
  EXPECT_EQ(out_.str(), "x\t5\nname.txt\t6\n");
}

TEST_F(JarPackTest, BadCommandLinesAndInputsAreRefused) {
  const std::string out = (temp_.Path() / "p.dat").string();
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // A command line that can't be understood gives kUsage; a well-formed one whose input can't be
  // read gives kFailed. A bare path is a valid argument, so a missing file belongs to the second
  // kind.
  const Case cases[] = {
      {{}, jarpack::kUsage},
      {{"unpack", out}, jarpack::kUsage},
      {{"pack"}, jarpack::kUsage},
      {{"pack", out, "--header"}, jarpack::kUsage},
      {{"pack", out, "--header", "zz"}, jarpack::kUsage},
      {{"pack", out, "--bogus"}, jarpack::kUsage},
      {{"pack", out, "=x"}, jarpack::kUsage},
      {{"pack", out, (temp_.Path() / "missing.bin").string()}, jarpack::kFailed},
      {{"pack", out, "--dir", (temp_.Path() / "nofolder").string()}, jarpack::kFailed},
      {{"list", (temp_.Path() / "missing.dat").string()}, jarpack::kFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << (c.args.empty() ? "" : c.args[0]) << " " << c.args.size();
    EXPECT_FALSE(err_.str().empty());
  }
  // Checked once after the loop, since every pack case that names an output names this one.
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(JarPackTest, ListingADamagedArchiveFails) {
  // Starts from a valid archive without entries and spoils just the value at offset 8, so the
  // failure comes from the reader's own check and its message must reach the error stream.
  auto layout = jarpack::WriteJar({});
  jarpack::PutInt(layout.bytes, 8, -1);
  const fs::path bad = temp_.Path() / "bad.dat";
  WriteFileBytes(bad, layout.bytes);
  EXPECT_EQ(Run({"list", bad.string()}), jarpack::kFailed);
  EXPECT_NE(err_.str().find("Jarファイルが破損しています"), std::string::npos);
}

TEST_F(JarPackTest, SymbolicLinksBelowAFolderAreRefused) {
  const std::string outside = Put("outside/secret.txt", "secret");
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> link;  // makes the link inside the folder
  };
  const Case cases[] = {
      {"a link to a file outside", [&](const fs::path& dir) { fs::create_symlink(outside, dir / "s.txt"); }},
      {"a link to a folder outside",
       [&](const fs::path& dir) { fs::create_directory_symlink(fs::path(outside).parent_path(), dir / "sub" / "o"); }},
      {"a link to a file inside", [&](const fs::path& dir) { fs::create_symlink(dir / "a.txt", dir / "b.txt"); }},
      {"a dangling link", [&](const fs::path& dir) { fs::create_symlink(dir / "none", dir / "gone.txt"); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a fresh folder, so a link left by an earlier one can't cause the refusal.
    // "sub" must exist before the link is made, because the second case puts its link there, one
    // level down.
    const fs::path dir = temp_.Path() / ("dir" + std::to_string(n++));
    WriteFileBytes(dir / "a.txt", std::vector<uint8_t>{'a'});
    fs::create_directories(dir / "sub");
    c.link(dir);
    const std::string out = (temp_.Path() / "links.dat").string();
    EXPECT_EQ(Run({"pack", out, "--dir", dir.string()}), jarpack::kFailed) << c.what;
    EXPECT_NE(err_.str().find("symbolic link"), std::string::npos) << c.what << ": " << err_.str();
    EXPECT_FALSE(fs::exists(out)) << c.what;
  }
}

TEST_F(JarPackTest, FolderNamesAreThePathsBelowTheFolderAsWritten) {
  Put("pack/a.txt", "A");
  Put("pack/deep/er/b.txt", "BB");
  const std::string out = (temp_.Path() / "p.dat").string();
  // The folder is spelled with a "." step and a trailing slash, and neither may show up in the
  // entry names.
  const std::string dir = (temp_.Path() / "in" / "." / "pack").string() + "/";
  ASSERT_EQ(Run({"pack", out, "--dir", dir}), jarpack::kOk) << err_.str();
  ASSERT_EQ(Run({"list", out}), jarpack::kOk) << err_.str();
  EXPECT_EQ(out_.str(), "a.txt\t1\ndeep/er/b.txt\t2\n");
}

TEST_F(JarPackTest, ListedNamesShowControlCharactersEscaped) {
  const std::string content = Put("c.bin", "x");
  struct Case {
    std::string stored;  // UTF-8
    std::string listed;
  };
  // Control characters are listed by code point, not by UTF-8 byte: the two bytes c2 85 are U+0085
  // and show as \x85. A backslash is doubled so that a name can't pass for an escape, while
  // ordinary non-ASCII letters stay as they are. The literal before "exe" is split because its "e"
  // would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"line\nbreak", "line\\x0abreak"},
      {"tab\there", "tab\\x09here"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"cr\rdel\x7f", "cr\\x0ddel\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"next\xc2\x85line", "next\\x85line"},
      {"txt.\xe2\x80\xae" "exe", "txt.\\u202eexe"},
      {"plain/\xe3\x81\x82.png", "plain/\xe3\x81\x82.png"},
  };
  for (const auto& c : cases) {
    const std::string out = (temp_.Path() / "names.dat").string();
    ASSERT_EQ(Run({"pack", out, c.stored + "=" + content}), jarpack::kOk) << err_.str();
    ASSERT_EQ(Run({"list", out}), jarpack::kOk) << err_.str();
    EXPECT_EQ(out_.str(), c.listed + "\t1\n") << c.listed;
  }
}

}  // namespace
}  // namespace storetest
