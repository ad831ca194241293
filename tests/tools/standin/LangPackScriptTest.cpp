// The stand-in's language packs through the client's own requests: the
// check wants a text until the service holds that file's copy with the
// same hash, the upload keeps the text as sent, the page the client opens
// shows the newest copies as plain text, the library hands out the demo
// packs of one language, and a pack downloads as a plain file only under a
// plain name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/LangPackScript.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;

// A null array becomes an empty string, so a reply without a body compares equal to "". The length
// is passed along, so a zero byte inside the data does not cut the text short.
std::string Text(const ByteArray& bytes) {
  return bytes.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Length());
}

// The folders are made first because ofstream does not create them. Binary mode keeps each line
// end as written, and the temporary stream closes at the end of its statement, so the file is
// complete before the next step reads it.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

const std::string kEnglish = "@title,English (demo)\n@language,en-US\n#00001,Hangar\n";
// This pack quotes its fields and writes its language as en_GB, where kEnglish has bare fields and
// en-US. The library test expects both under "en", so the two spellings have to be read alike.
const std::string kBritish = "\"@language\",\"en_GB\"\n#00001,Hangar\n";
const std::string kKorean = "@language,ko\n#00001,격납고\n";

class LangPackScriptTest : public standintest::StandinFixture<> {
 protected:
  LangPackScriptTest() {
    const std::filesystem::path packs = folder_.Path() / "langpacks";
    Write(packs / "en.csv", kEnglish);
    Write(packs / "en_gb.csv", kBritish);
    Write(packs / "ko.csv", kKorean);
    // It lies one level above the packs folder, where "../secret.txt" would lead.
    Write(folder_.Path() / "secret.txt", "not a pack");
    Start("langpack", ServiceScripts(), nullptr, [&packs](Settings& s) { s.content = ServedContent{{}, packs}; });
    OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(server_->Address());
    OrvelBase::COMMON_SERVER_DEVELOP = String::FromUtf8(server_->Address());
    player_ = LogIn();
  }
  ~LangPackScriptTest() override {
    OrvelBase::COMMON_SERVER_PUBLIC = public_;
    OrvelBase::COMMON_SERVER_DEVELOP = develop_;
  }

  // The lock is held until the copy has been read from the database. The result is empty if that
  // file has no copy in that version.
  std::optional<LangPackCopy> Stored(const std::string& file, int32_t ver) {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return StoredLangPack(service.GetDatabase(), file, ver);
  }

  testsupport::TempFolder folder_;
  // These initialisers run before the constructor body overwrites the addresses, which is why they
  // hold the values to restore.
  const String public_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
  const String develop_ = OrvelBase::COMMON_SERVER_DEVELOP.Get();
  Player player_;
};

TEST_F(LangPackScriptTest, TheCheckWantsATextUntilItsCopyIsCurrent) {
  OrvelBase& client = *player_.client;
  EXPECT_TRUE(client.ConnectLangPackCheck(u"pack (org).csv", 211, 77)) << "no copy yet";
  client.ConnectLangPackSet(u"pack (org).csv", 211, 77, u"@language,fr\n#00001,Hangar à avions\n");
  const auto copy = Stored("pack (org).csv", 211);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->hash, 77);
  EXPECT_EQ(copy->data, "@language,fr\n#00001,Hangar à avions\n");
  // The first row repeats the stored file, version and hash. Each other row changes just one of
  // the three, and that alone makes the text wanted again.
  struct Case {
    const char16_t* file;
    int32_t ver, hash;
    bool wanted;
  } cases[] = {
      {u"pack (org).csv", 211, 77, false},
      {u"pack (org).csv", 211, 78, true},
      {u"pack (org).csv", 212, 77, true},
      {u"pack (cpy).csv", 211, 77, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.file).ToUtf8() + " " + std::to_string(c.ver) + " " + std::to_string(c.hash));
    EXPECT_EQ(client.ConnectLangPackCheck(c.file, c.ver, c.hash), c.wanted);
  }
  // The version stays 211 and only the hash moves from 77 to 78, so this replaces the row instead
  // of adding a second one.
  client.ConnectLangPackSet(u"pack (org).csv", 211, 78, u"second");
  EXPECT_EQ(Stored("pack (org).csv", 211)->data, "second") << "a later upload replaces the copy";
  EXPECT_FALSE(client.ConnectLangPackCheck(u"pack (org).csv", 211, 78));
}

TEST_F(LangPackScriptTest, ThePackPageShowsTheKeptCopiesAsText) {
  OrvelBase& client = *player_.client;
  client.ConnectLangPackSet(u"demo(org).csv", 211, 1, u"#00001,はい\n");
  client.ConnectLangPackSet(u"demo(org).csv", 212, 2, u"#00001,Yes\n");
  client.ConnectLangPackSet(u"demo(cpy).csv", 212, 3, u"#00001,<b>Oui</b>\n");
  // The stored names have no spaces, yet the first row asks with a plain space and an ideographic
  // one (U+3000) and still finds both files. Version 211 of demo(org).csv must not show up beside
  // 212, and the <b> tags must come back unescaped.
  struct Case {
    const char16_t* file;
    const char16_t* copy;
    std::string page;  // empty: refused
  } cases[] = {
      {u"demo (org).csv", u"demo\u3000(cpy).csv",
       "== demo(org).csv (version 212) ==\n#00001,Yes\n== demo(cpy).csv (version 212) ==\n#00001,<b>Oui</b>\n"},
      {u"demo(org).csv", nullptr, "== demo(org).csv (version 212) ==\n#00001,Yes\n"},
      {u"missing.csv", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.file).ToUtf8());
    const String page = client.LangPackWebAddress(c.file, c.copy ? String(c.copy) : String());
    std::string got;
    try {
      got = Text(orvel::Http::Connect(page, ByteArray(), false));
    } catch (const std::exception&) {
      // A refused page throws, and the empty text then matches the empty page expected for
      // missing.csv.
      got.clear();
    }
    EXPECT_EQ(got, c.page);
  }
}

TEST_F(LangPackScriptTest, TheLibraryHandsOutThePacksOfOneLanguage) {
  // "en" and "en-US" bring the same two packs, so the region does not narrow the choice. The
  // source language counts too: "ko" to "en" gets nothing, though English packs exist. The vectors
  // also compare the order, en.csv before en_gb.csv.
  struct Case {
    const char16_t* from;
    const char16_t* lang;
    std::vector<std::string> packs;
  } cases[] = {
      {u"ja", u"en", {kEnglish, kBritish}},
      {u"", u"en-US", {kEnglish, kBritish}},
      {u"ja-JP", u"ko", {kKorean}},
      {u"ja", u"fr", {}},
      {u"ko", u"en", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.from).ToUtf8() + " -> " + String(c.lang).ToUtf8());
    const auto pieces = player_.client->ConnectLangPackLib(c.from, c.lang);
    std::vector<std::string> got;
    for (const ByteArray& piece : pieces) got.push_back(Text(piece));
    EXPECT_EQ(got, c.packs);
  }
}

TEST_F(LangPackScriptTest, APackDownloadsOnlyUnderAPlainName) {
  const std::string base = server_->Address() + "com/langpack/";
  EXPECT_EQ(Text(orvel::Http::Connect(String::FromUtf8(base + "ko.csv"), ByteArray(), false)), kKorean);
  // A way out of the folder is refused (404), or, where the address reads
  // as another path, answered as a request the service refuses.
  for (const char* name : {"../secret.txt", "..%2Fsecret.txt", "missing.csv", ".hidden"}) {
    SCOPED_TRACE(name);
    // The text stays "(refused)" if Connect throws. If a body does come back it must start with
    // "NG", so the content of secret.txt or of a pack fails the check.
    std::string got = "(refused)";
    try {
      got = Text(orvel::Http::Connect(String::FromUtf8(base + name), ByteArray(), false));
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(got == "(refused)" || got.starts_with("NG")) << got;
  }
}

}  // namespace
}  // namespace standin
