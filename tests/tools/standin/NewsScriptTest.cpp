// The stand-in's news through the client's own requests: the list of the
// language asked for (or the common one, or none), and the pictures as
// plain files under plain names only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/io/net/Http.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;

std::string Text(const ByteArray& bytes) {
  return bytes.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Length());
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Entries are separated by "|" and their fields by "#". This list has one entry and the Japanese
// one two, so they cannot be mistaken for each other.
const std::string kCommon = "a.png#Spring#Sale#https://example.test/a";
const std::string kJapanese = "a.png#春#セール#https://example.test/ja|b.png#夏#祭り#https://example.test/jb";

class NewsScriptTest : public standintest::StandinFixture<> {
 protected:
  // Each test calls this first, as it starts the server and sets player_. The picture is written
  // with or without lists, and all files must exist before Start.
  void Begin(bool withLists) {
    const std::filesystem::path news = folder_.Path() / "news";
    if (withLists) {
      Write(news / "news.txt", kCommon);
      Write(news / "news_jaJP.txt", kJapanese);
    }
    Write(news / "res" / "a.png", std::string("\x89PNG picture a", 15));
    // Two levels above the res folder, where "../../secret.txt" would lead.
    Write(folder_.Path() / "secret.txt", "not news");
    Start("news", ServiceScripts(), nullptr, [&news](Settings& s) { s.content = ServedContent{news, {}}; });
    player_ = LogIn();
  }
  // The language goes into the address unescaped, so a test can send a percent-encoded slash as it
  // stands.
  std::string List(const std::string& lang) {
    return Text(OrvelBase::Connect(String::FromUtf8(server_->Address() + "com/cgi/getNews.php?lang=" + lang)));
  }

  testsupport::TempFolder folder_;
  Player player_;
};

TEST_F(NewsScriptTest, TheListIsTheLanguagesOwnOrTheCommonOne) {
  Begin(true);
  // There is no news_enUS.txt, so enUS falls back to the common list just as an empty code does.
  struct Case {
    const char* lang;
    const std::string& list;
  } cases[] = {{"jaJP", kJapanese}, {"enUS", kCommon}, {"", kCommon}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(List(c.lang), c.list);
  }
  EXPECT_ANY_THROW(List("..%2Fsecret")) << "a code that is no letters and digits is refused";
}

TEST_F(NewsScriptTest, WithoutListsThereIsNoNews) {
  Begin(false);
  // Neither the language's list nor the common one exists, and the answer is an empty body, not an
  // error: List would throw on a refusal.
  EXPECT_EQ(List("jaJP"), "");
}

TEST_F(NewsScriptTest, APictureComesOnlyUnderAPlainName) {
  Begin(true);
  const std::string base = server_->Address() + "com/skybase/news/res/getImgData.php?img=";
  // The length 15 takes in the literal's closing zero byte, here and where Begin writes the file,
  // so the picture must arrive with that byte too.
  EXPECT_EQ(Text(orvel::Http::Connect(String::FromUtf8(base + "a.png"), ByteArray(), false)),
            std::string("\x89PNG picture a", 15));
  for (const char* name : {"../../secret.txt", "..%2F..%2Fsecret.txt", "missing.png", "", "%2Fetc%2Fpasswd"}) {
    SCOPED_TRACE(name);
    // Names that climb out, an unknown one, an empty one and an absolute path all throw, whereas
    // the dotted folder below returns a body that starts with "NG".
    EXPECT_ANY_THROW(orvel::Http::Connect(String::FromUtf8(base + name), ByteArray(), false)) << "404";
  }
  // Another folder is no picture path: the service answers it as a request
  // of its own, which it refuses.
  const std::string other = Text(orvel::Http::Connect(
      String::FromUtf8(server_->Address() + "com/a.b/news/res/getImgData.php?img=a.png"), ByteArray(), false));
  EXPECT_EQ(other.substr(0, 2), "NG") << "the folder is one name of letters and digits";
}

}  // namespace
}  // namespace standin
