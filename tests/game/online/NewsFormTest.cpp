// The news against the service stand-in: a list from the server loads its
// banners and is kept on the device (the demo content's news too); with the server down the device copy
// serves and nothing is written; a banner already on the device is not
// asked for; the language code goes without its "-"; and a banner that
// cannot be had, or whose name is no plain file name, leaves the news
// inactive with nothing kept.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Image.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "game/core/MyConfig.h"
#include "game/online/NewsForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/democontent/Generator.h"
#include "tools/standin/Scripts.h"

namespace gametest {
namespace {

using game::MyConfig;
using game::NewsForm;
using orvel::ByteArray;
using orvel::Storage;
using orvel::String;

// A picture of w x h pixels, as PNG bytes.
std::string Png(int32_t w, int32_t h) {
  // Four bytes a pixel, rows of w * 4 bytes without padding: 4 x 2 makes 32 bytes in rows of 16.
  // Each byte is the same, because the tests tell pictures apart by their size and not by what
  // they show.
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0x80);
  const std::vector<uint8_t> png = engine::EncodePng({rgba.data(), w, h, w * 4});
  return std::string(png.begin(), png.end());
}

ByteArray Bytes(const std::string& s) {
  ByteArray out(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return out;
}

// A null array becomes "(none)", so a file that is not there can be told from an empty one, which
// gives "".
std::string Text(const ByteArray& bytes) {
  return bytes.IsNull() ? std::string("(none)")
                        : std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Length());
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  // The stream below creates no folders, so the parents have to be there first.
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps PNG bytes as they are. Opening also empties an existing file, so a second
  // Write to the same name replaces the list instead of adding to it.
  std::ofstream(file, std::ios::binary) << bytes;
}

class NoWrites : public orvel::FileIo {
 public:
  // Refuses each open for writing with EACCES, as a device without write permission would.
  int OpenForWrite(const std::filesystem::path& path) override { ThrowErrno(EACCES, "cannot write", path); }
};

// Entries are parted by "|" and their four columns by "#": picture name, introduction, banner
// introduction, address. The first entry so gives a.png, 春の特売, 格納庫セール and its address.
const std::string kTwo =
    "a.png#春の特売#格納庫セール#https://example.test/a|b.png#夏祭り#祭り開催#https://example.test/b";

// A test calls Serve first, as server_ and the host settings depend on it, then prepares the
// device or cuts the server off, and only then asks the form for its news. The form and the
// settings are shared by the whole process, so TearDown resets the one and puts the others back.
class NewsAtStandin : public GameWorld, public standintest::StandinRun<> {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    if (HasFatalFailure()) return;
    NewsForm::ResetForTest();
  }
  void TearDown() override {
    NewsForm::ResetForTest();
    MyConfig::NEWS_HOST_PUBLIC = host_;
    MyConfig::NEWS_HOST_DEVELOP = hostDevelop_;
    MyConfig::NEWS_FOLDER = folder_;
    sys::Clock::Install(nullptr);
    GameWorld::TearDown();
  }
  // The stand-in serving lists (file name -> bytes) and pictures.
  void Serve(const std::vector<std::pair<std::string, std::string>>& lists,
             const std::vector<std::pair<std::string, std::string>>& pictures) {
    const std::filesystem::path news = content_.Path() / "news";
    // Made even when a test passes no lists or no pictures, so that the served folder exists in
    // any case.
    std::filesystem::create_directories(news / "res");
    for (const auto& [name, bytes] : lists) Write(news / name, bytes);
    for (const auto& [name, bytes] : pictures) Write(news / "res" / name, bytes);
    Start("news_form", standin::ServiceScripts(), nullptr, [&news](standin::Settings& s) { s.content = standin::ServedContent{news, {}}; });
    sys::Clock::Install(std::make_shared<testsupport::HeldClock>(1'000'000));
    MyConfig::NEWS_HOST_PUBLIC = String::FromUtf8(server_->Address());
    MyConfig::NEWS_HOST_DEVELOP = String::FromUtf8(server_->Address());
    MyConfig::NEWS_FOLDER = String(u"skybase");
    LogIn();
  }
  static void OnDevice(const std::string& name, const std::string& bytes) {
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, String::FromUtf8("news/" + name), Bytes(bytes));
  }
  // Gives the stored bytes as text, or "(none)" for a file the device does not have.
  static std::string Device(const std::string& name) {
    return Text(Storage::Read(Storage::MEDIA_DATAFOLDER, false, String::FromUtf8("news/" + name)));
  }
  // One number per entry, in list order, with -1 for a banner without a picture: {4, -1} means the
  // first was decoded and the second was not.
  static std::vector<int32_t> Widths(const NewsForm& news) {
    std::vector<int32_t> out;
    for (const auto& image : news.GetBnrImgList()) out.push_back(image ? image->GetWidth() : -1);
    return out;
  }

  testsupport::TempFolder content_;
  // These three are read when the fixture is constructed, before SetUp and Serve, and so hold the
  // values TearDown has to restore.
  const String host_ = MyConfig::NEWS_HOST_PUBLIC.Get();
  const String hostDevelop_ = MyConfig::NEWS_HOST_DEVELOP.Get();
  const String folder_ = MyConfig::NEWS_FOLDER.Get();
};

TEST_F(NewsAtStandin, TwoEntriesFromTheServerLoadAndAreKeptOnTheDevice) {
  // The widths differ, 4 and 6, so a banner in the wrong slot would show.
  const std::string a = Png(4, 2);
  const std::string b = Png(6, 3);
  Serve({{"news.txt", kTwo}}, {{"a.png", a}, {"b.png", b}});
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  ASSERT_TRUE(news->isNewsActive());
  ASSERT_EQ(news->GetIntroList().Length(), 2);
  EXPECT_EQ(news->GetIntroList()[1], String(u"夏祭り"));
  EXPECT_EQ(news->GetBnrIntroList()[0], String(u"格納庫セール"));
  EXPECT_EQ(news->GetUrlList()[1], String(u"https://example.test/b"));
  EXPECT_EQ(Widths(*news), (std::vector<int32_t>{4, 6}));
  // The list is stored byte for byte as it was served, but under the name news.bin.
  EXPECT_EQ(Device("news.bin"), kTwo);
  EXPECT_EQ(Device("a.png"), a);
  EXPECT_EQ(Device("b.png"), b);
}

TEST_F(NewsAtStandin, TheDemoContentsNewsLoads) {
  democontent::Pack pack;
  democontent::AddServiceContent(testsupport::SourceDir() / "tools/democontent/data", pack);
  std::vector<std::pair<std::string, std::string>> lists;
  std::vector<std::pair<std::string, std::string>> pictures;
  for (const auto& [name, bytes] : pack) {
    const std::string text(bytes.begin(), bytes.end());
    // The longer prefix is tested first, because the shorter one matches pictures too and would
    // file them among the lists. The cuts are the prefix lengths: 17 characters for
    // "standin_news/res/", 13 for "standin_news/".
    if (name.starts_with("standin_news/res/")) {
      pictures.emplace_back(name.substr(17), text);
    } else if (name.starts_with("standin_news/")) {
      lists.emplace_back(name.substr(13), text);
    }
  }
  Serve(lists, pictures);
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  ASSERT_TRUE(news->isNewsActive());
  EXPECT_EQ(Widths(*news), (std::vector<int32_t>{224, 224, 224}));
  EXPECT_EQ(news->GetBnrIntroList()[0], String(u"春の格納庫セール開催中")) << "the Japanese list";
  for (const String& url : news->GetUrlList()) EXPECT_TRUE(url.StartsWith(u"https://")) << url.ToUtf8();
}

TEST_F(NewsAtStandin, WithTheServerDownTheDeviceCopyServesAndNothingIsWritten) {
  Serve({{"news.txt", kTwo}}, {{"a.png", Png(4, 2)}, {"b.png", Png(6, 3)}});
  // The device list has one entry with a picture 5 wide, the server's two with 4 and 6, so the
  // result shows which of them was read. These files are written before NoWrites goes in.
  OnDevice("news.bin", "c.png#冬#雪#https://example.test/c");
  OnDevice("c.png", Png(5, 5));
  server_->SetDrop(standin::Drop::Close);
  orvel::FileIo::Install(std::make_shared<NoWrites>());
  // Runs also when a failed ASSERT leaves the test early; otherwise NoWrites would stay installed
  // for the tests that follow.
  const sys::ScopeGuard uninstall([] { orvel::FileIo::Install(nullptr); });
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  EXPECT_TRUE(news->isNewsActive());
  ASSERT_EQ(news->GetIntroList().Length(), 1);
  EXPECT_EQ(news->GetIntroList()[0], String(u"冬"));
  EXPECT_EQ(Widths(*news), (std::vector<int32_t>{5}));
}

TEST_F(NewsAtStandin, ABannerOnTheDeviceIsNotAskedFor) {
  // The server has no "a.png": asking for it would fail the loading.
  Serve({{"news.txt", kTwo}}, {{"b.png", Png(6, 3)}});
  OnDevice("a.png", Png(7, 1));
  // Counted from here, so that requests made during Serve are left out.
  const int64_t before = server_->RequestsSeen();
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  EXPECT_TRUE(news->isNewsActive());
  EXPECT_EQ(Widths(*news), (std::vector<int32_t>{7, 6}));
  // The list costs a single request although only news.txt exists and no Japanese list, so the
  // form does not ask a second time for the default.
  EXPECT_EQ(server_->RequestsSeen() - before, 2) << "the list and b.png";
}

TEST_F(NewsAtStandin, TheLanguageCodeGoesWithoutItsDash) {
  // The default list has one entry and the Japanese one two, so the length tells which was served.
  Serve({{"news.txt", "b.png#共通#x#https://example.test/x"}, {"news_jaJP.txt", kTwo}},
        {{"a.png", Png(4, 2)}, {"b.png", Png(6, 3)}});
  ASSERT_EQ(orvel::Language::GetLanguageCode(), String(u"ja-JP"));
  EXPECT_EQ(NewsForm::GetLangCodeByNews(), String(u"jaJP"));
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  EXPECT_EQ(news->GetIntroList().Length(), 2) << "the Japanese list";
}

TEST_F(NewsAtStandin, ABannerThatCannotBeHadLeavesTheNewsInactiveWithNothingKept) {
  // Each list starts with a good a.png, so the failure comes after one banner has loaded. A
  // missing picture costs three requests: the list, a.png and zz.png. A name with a path in it
  // costs two, because it is refused before the server is asked.
  struct Case {
    const char* what;
    std::string list;
    int64_t requests;  // of the stand-in, the list's own included
  } cases[] = {
      {"missing on the server", "a.png#i#b#u|zz.png#i#b#u", 3},
      {"a way out of the folder", "a.png#i#b#u|../a.png#i#b#u", 2},
      {"a sub-folder", "a.png#i#b#u|sub/a.png#i#b#u", 2},
      {"a back-slash", "a.png#i#b#u|..\\\\a.png#i#b#u", 2},
  };
  Serve({}, {{"a.png", Png(4, 2)}});
  const std::filesystem::path news = content_.Path() / "news";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(news / "news.txt", c.list);
    // Without this the next case would get the form of the case before, with its lists already
    // filled.
    NewsForm::ResetForTest();
    const int64_t before = server_->RequestsSeen();
    const auto form = NewsForm::GetInstance();
    form->GetNewsData();
    EXPECT_FALSE(form->isNewsActive());
    EXPECT_EQ(server_->RequestsSeen() - before, c.requests);
    EXPECT_EQ(Widths(*form), (std::vector<int32_t>{4, -1}));
    EXPECT_EQ(Device("news.bin"), "(none)");
    // A stored a.png would also upset the next case, which counts on the form having to ask for
    // it.
    EXPECT_EQ(Device("a.png"), "(none)") << "nothing is kept before every banner loaded";
  }
  // Looks over the whole data folder, to catch a leftover under a name not checked above.
  const auto files = Storage::Open(Storage::MEDIA_DATAFOLDER, false)->GetFiles();
  for (const String& f : files) EXPECT_FALSE(f.StartsWith(u"news")) << f.ToUtf8();
}

TEST_F(NewsAtStandin, APictureNameReachesTheServerWholeWhateverMarksItHolds) {
  // Unencoded, "&" would end the name, "+" turn into a space and "#" cut
  // the query off.
  std::mutex mutex;
  std::vector<std::string> asked;
  // Takes the place of Serve here: it answers any picture name and notes it. Declared after the
  // mutex and the vector, it is destroyed before them, while its handler still refers to both.
  testsupport::LoopbackServer pictures([&](httplib::Server& server) {
    server.Get("/com/skybase/news/res/getImgData.php", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      // The server has already decoded the parameter, so a name arrives unchanged only if the form
      // encoded it properly.
      asked.push_back(req.get_param_value("img"));
      res.set_content("picture", "application/octet-stream");
    });
  });
  // Puts the changed settings of the framework back when the test ends.
  const testsupport::ConfigSnapshot config;
  orvel::Config::HTTPS = false;  // plain http to this machine
  const String host = String::FromUtf8("http://127.0.0.1:" + std::to_string(pictures.Port()) + "/");
  MyConfig::NEWS_HOST_PUBLIC = host;
  MyConfig::NEWS_HOST_DEVELOP = host;
  MyConfig::NEWS_FOLDER = String(u"skybase");
  const auto news = NewsForm::GetInstance();
  // The last name holds a "%" of its own: sent as it is, h%41.png would be decoded to hA.png.
  const char* names[] = {"a.png", "a&b.png", "c+d e.png", "f#g.png", "春.png", "h%41.png"};
  for (const char* name : names) {
    // The body comes back raw; "picture" is no image, and nothing decodes it here.
    const ByteArray bytes = news->GetImgDataFrmSrv(String::FromUtf8(name));
    EXPECT_EQ(Text(bytes), "picture") << name;
  }
  std::lock_guard lock(mutex);
  EXPECT_EQ(asked, std::vector<std::string>(std::begin(names), std::end(names)));
}

TEST_F(NewsAtStandin, AnEntryWithoutItsFourColumnsFails) {
  // The second entry has three columns. A malformed list throws, unlike a banner that cannot be
  // had, which only leaves the news inactive.
  Serve({{"news.txt", "a.png#i#b#u|b.png#only three#b"}}, {{"a.png", Png(4, 2)}});
  EXPECT_ANY_THROW(NewsForm::GetInstance()->GetNewsData());
}

TEST_F(NewsAtStandin, WithoutServerOrDeviceCopyThereIsNoNews) {
  Serve({{"news.txt", kTwo}}, {});
  server_->SetDrop(standin::Drop::Close);
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  EXPECT_FALSE(news->isNewsActive());
  // The lists are null here and not merely empty, so a caller has to ask isNewsActive() or
  // IsNull() before reading entries.
  EXPECT_TRUE(news->GetIntroList().IsNull());
  EXPECT_TRUE(news->GetBnrImgList().IsNull());
}

}  // namespace
}  // namespace gametest
