// The common server's line-up through the framework's own requests over
// TLS: the list only when it is newer than the client's, the pictures by
// plain name, and the stand-in's reading of the archive it serves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/jarpack/JarWriter.h"
#include "tools/standin/Lineup.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::OrvelBase;
using orvel::String;

// Flag 0 marks an entry stored as it stands. The archive test passes 1 to get a packed entry,
// which the reader refuses.
jarpack::JarEntry Entry(const std::string& name, const std::string& content, uint8_t flag = 0) {
  return {name, std::vector<uint8_t>(content.begin(), content.end()), flag, std::nullopt};
}

std::string ArchiveBytes(const std::vector<jarpack::JarEntry>& entries) {
  const auto bytes = jarpack::WriteJar(entries).bytes;
  return std::string(bytes.begin(), bytes.end());
}

// The served archive: a list (its bytes served as they stand), its update
// time 41, a picture and a text that is no picture.
std::string DemoArchive() {
  // The length 12 is given because the list holds a zero byte: 1 + 6 + 1 + 4 bytes. Built from the
  // bare literal, the string would end after "packed".
  return ArchiveBytes({Entry("list.bin", std::string("\x01packed\x00list", 12)), Entry("update.txt", "41\n"),
                       Entry("gm7.png", "PNG-7"), Entry("notes.txt", "not a picture")});
}

// Each piece is copied by its length, so the zero byte in the list survives the comparison.
std::vector<std::string> Texts(const orvel::Array<orvel::ByteArray>& pieces) {
  std::vector<std::string> out;
  for (const orvel::ByteArray& p : pieces) out.emplace_back(reinterpret_cast<const char*>(p.Data()), p.Length());
  return out;
}

class LineupScriptTest : public standintest::StandinFixture<> {
 protected:
  using Player = standintest::KitPlayer<>;
  // Each test calls this before anything else, since it starts the server and makes client_. The
  // destructor writes savedCommon_ back unconditionally, so a test that skipped this call would
  // leave a default String as the common address.
  void Serve(const std::string& archive) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("skybase_lineup_" + std::to_string(::getpid()) + ".dat");
    {
      // The inner scope closes the stream, so the whole archive is on disk before Start.
      std::ofstream out(file, std::ios::binary);
      out << archive;
    }
    Start(
        "lineup", ServiceScripts(),
        [this](const std::string& line) {
          // The server may report a line while the test reads the log, so both sides take mutex_.
          std::lock_guard lock(mutex_);
          log_.push_back(line);
        },
        [&file](Settings& s) { s.demoLineup = file; });
    // The file is gone once Start has returned, so the archive must have been read by then and
    // later requests are answered from memory.
    std::filesystem::remove(file);
    // The old address is saved before the next line replaces it, and the client is made only after
    // that.
    savedCommon_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
    OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(server_->GetProfile().address);
    client_ = MakeClient();
  }
  ~LineupScriptTest() override { OrvelBase::COMMON_SERVER_PUBLIC = savedCommon_; }
  // The client as a player of the kit, for its refusal codes.
  Player Me() const { return Player{client_, 0, ""}; }
  // Returns a copy made under the lock, so the caller can walk it while further lines arrive.
  std::vector<std::string> Log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

  std::shared_ptr<standintest::KitClient> client_;
  String savedCommon_;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

TEST_F(LineupScriptTest, TheListComesOnlyWhenItIsNewerThanTheClients) {
  Serve(DemoArchive());
  // The archive says 41 and is served as 42, so a client holding 41 still gets the list and one
  // holding 42 does not. An empty or non-numeric held value counts as having no list.
  const struct {
    const char16_t* held;
    bool served;
  } cases[] = {{u"", true}, {u"0", true}, {u"41", true}, {u"42", false}, {u"900", false}, {u"new", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.held).ToUtf8());
    const auto pieces = client_->ConnectLineupList(c.held);
    if (!c.served) {
      // "Nothing newer" is a null array, not a refusal and not an empty list.
      EXPECT_TRUE(pieces.IsNull());
      continue;
    }
    ASSERT_FALSE(pieces.IsNull());
    // The second piece is the served time, 42, which is the value that stops the next download
    // when the client sends it back.
    EXPECT_EQ(Texts(pieces), (std::vector<std::string>{std::string("\x01packed\x00list", 12), "42"}));
  }
  for (const std::string& line : Log()) EXPECT_EQ(line.find("no such script"), std::string::npos) << line;
}

TEST_F(LineupScriptTest, PicturesAreServedByPlainNameOnly) {
  Serve(DemoArchive());
  EXPECT_EQ(Texts(client_->ConnectLineupImage(u"gm7.png")), (std::vector<std::string>{"PNG-7"}));
  // notes.txt and list.bin are in the archive but are no pictures, so they are answered just like
  // gm8.png, which is not there.
  for (const char16_t* none : {u"gm8.png", u"notes.txt", u"list.bin"}) {
    const auto pieces = client_->ConnectLineupImage(none);
    EXPECT_TRUE(pieces.IsNull() || pieces.Length() == 0) << String(none).ToUtf8();
  }
  // A name with a path separator of either kind is refused with a code, while a plain name that is
  // merely unknown gets an empty answer.
  for (const char16_t* refused : {u"../gm7.png", u"x/gm7.png", u"x\\gm7.png"}) {
    EXPECT_EQ(As(Me(), [&](standintest::KitClient& c) { c.ConnectLineupImage(refused); }), code::kParamNg)
        << String(refused).ToUtf8();
  }
  // No mode, an unknown one, a picture without a name.
  const struct {
    const char16_t* query;
    int32_t code;
  } bad[] = {{u"", code::kParamMissing}, {u"&mode=all", code::kParamNg}, {u"&mode=img", code::kParamMissing}};
  for (const auto& b : bad) {
    // The address is put together by hand so that the mode can be left out or be wrong. A missing
    // parameter and a bad one have different codes.
    const String cgi = client_->GetCommonServer() + u"com/cgi/lineup.php" + b.query;
    EXPECT_EQ(As(Me(), [&](standintest::KitClient&) { OrvelBase::Connect(cgi, orvel::ByteArray(), true, false); }),
              b.code)
        << String(b.query).ToUtf8();
  }
}

// Here list.bin and update.txt are absent. Even a client that holds nothing gets a null list,
// while the pictures do not depend on it.
TEST_F(LineupScriptTest, WithoutAnArchiveThereIsNoList) {
  Serve(ArchiveBytes({Entry("gm7.png", "PNG-7")}));
  EXPECT_TRUE(client_->ConnectLineupList(u"").IsNull());
  EXPECT_EQ(Texts(client_->ConnectLineupImage(u"gm7.png")), (std::vector<std::string>{"PNG-7"}));
}

TEST(LineupArchive, TheReaderTakesWholeArchivesAndRefusesDamagedOnes) {
  const std::string good = ArchiveBytes({Entry("a.png", "AA"), Entry("update.txt", "7")});
  const auto entries = ReadArchive(good);
  ASSERT_TRUE(entries.has_value());
  EXPECT_EQ(entries->at("a.png"), "AA");
  EXPECT_EQ(entries->at("update.txt"), "7");

  // Writes one integer into a fresh copy of the good archive, so each case differs from a readable
  // one in a single place.
  auto damaged = [&](size_t at, int32_t value) {
    std::vector<uint8_t> bytes(good.begin(), good.end());
    jarpack::PutInt(bytes, at, value);
    return std::string(bytes.begin(), bytes.end());
  };
  // The same entries as in good, written again for the positions of the offset and size tables,
  // which damaged needs.
  const auto layout = jarpack::WriteJar({Entry("a.png", "AA"), Entry("update.txt", "7")});
  // Each row breaks one rule. For instance, 1000 lies far beyond the few data bytes, and a size of
  // 5 contradicts the two bytes of "AA". The last two rows are well-formed archives refused for
  // their content.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 1)},
      {"a byte left over", good + "x"},
      {"a huge count", damaged(8, 0x7FFFFFFF)},
      {"a negative data size", damaged(4, -1)},
      {"an offset past the data", damaged(layout.offsetTable, 1000)},
      {"a size that is not the record's", damaged(layout.sizeTable, 5)},
      {"a packed entry", ArchiveBytes({Entry("a.png", "AA", 1)})},
      {"a name twice", ArchiveBytes({Entry("a.png", "AA"), Entry("a.png", "BB")})},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadArchive(c.bytes).has_value()) << c.what;
}

TEST(LineupArchive, TheServedUpdateTimeIsOneAboveTheArchives) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("skybase_lineup_time_" + std::to_string(::getpid()) + ".dat");
  // The served time is the archive's plus one, and a missing update.txt counts as 0. White space
  // around the number is accepted, so " 41\n" gives 42. The last row is the largest int64_t, to
  // which one cannot be added, so it is refused like "x".
  const struct {
    std::string update;  // empty: no update.txt
    int64_t served;      // -1: refused
  } cases[] = {{"", 1}, {"0", 1}, {" 41\n", 42}, {"x", -1}, {"9223372036854775807", -1}};
  for (const auto& c : cases) {
    std::vector<jarpack::JarEntry> entries{Entry("list.bin", "L")};
    if (!c.update.empty()) entries.push_back(Entry("update.txt", c.update));
    {
      // Opening truncates what the previous case wrote, and the inner scope closes the file before
      // ServedLineupOf reads it.
      std::ofstream out(file, std::ios::binary);
      out << ArchiveBytes(entries);
    }
    if (c.served < 0) {
      EXPECT_THROW(ServedLineupOf(file), std::runtime_error) << c.update;
    } else {
      EXPECT_EQ(ServedLineupOf(file).updateTime, c.served) << c.update;
    }
  }
  std::filesystem::remove(file);
  // A file that does not exist is no error: the reader returns an empty list instead of throwing,
  // as it does for a bad update time.
  EXPECT_TRUE(ServedLineupOf(file).list.empty()) << "no archive: no list";
}

}  // namespace
}  // namespace standin
