// The line-up against the service stand-in: a start takes the newer list
// the common server serves over the packaged one and keeps it and its
// update time on the device, downloads the picture the package lacks and
// keeps it too; the next start, holding that time, is sent nothing newer
// and draws from the device copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/LineupManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/democontent/Picture.h"
#include "tools/jarpack/JarWriter.h"
#include "tools/standin/Scripts.h"

namespace gametest {
namespace {

using orvel::ByteArray;
using orvel::LineupManager;
using orvel::OrvelBase;
using orvel::String;

// The fill is one opaque colour, so `shade` alone tells pictures apart: 10 stands for the packaged
// gm7.png and 200 for the served gm8.png. The checks compare whole files, so the same shade has to
// encode to the same bytes on each call.
std::string Png(uint8_t shade) {
  democontent::Picture p(4, 4);
  p.Fill(0, 0, 4, 4, democontent::Rgba{shade, 20, 30, 255});
  const auto bytes = p.Png();
  return std::string(bytes.begin(), bytes.end());
}

// The list travels and is kept compressed, so expected values go through the same compressor and
// are compared byte for byte, without unpacking what was stored.
std::string Packed(const std::string& text) { return testsupport::TextOf(orvel::Compressor::Compress(testsupport::BytesOf(text))); }

// Builds the archive in memory from name and content pairs. The packaged and the served line-up
// both come from here, so they differ only in the entries passed in.
std::vector<uint8_t> Jar(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<jarpack::JarEntry> jar;
  for (const auto& [name, content] : entries) {
    jar.push_back({name, std::vector<uint8_t>(content.begin(), content.end()), 0, std::nullopt});
  }
  return jarpack::WriteJar(jar).bytes;
}

// The parent folders come first because an ofstream does not create them and would fail without a
// word. The stream is a temporary, closed at the end of the statement, so the bytes can be read
// back at once.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The packaged list names app 7; the served one, newer, apps 7 and 8, and
// only the server has 8's picture.
const std::string kPackagedList = "7\tSeven@com.example.seven@@0@0,5\n";
const std::string kServedList = "7\tSeven@com.example.seven@@0@0,5\n8\tEight@com.example.eight@@0@0,5\n";

// Sets up a packaged line-up, a newer one on the local server and an app list that knows both
// apps, then points the common server address at that server. The address is static and outlives
// the test, so TearDown puts the saved one back.
class LineupStandin : public GameWorld, public standintest::StandinRun<> {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    const std::filesystem::path assets = temp_.Path() / "assets" / "Data";
    // Update time 40 is below the served 41, which makes the served list the newer one. Only
    // gm7.png is packed, so the picture of app 8 has to be downloaded.
    WriteFile(assets / "lineup.dat", Jar({{"list.bin", Packed(kPackagedList)}, {"update.txt", "40"}, {"gm7.png", Png(10)}}));
    served_ = temp_.Path() / "served_lineup.dat";
    WriteFile(served_, Jar({{"list.bin", Packed(kServedList)}, {"update.txt", "41"}, {"gm8.png", Png(200)}}));
    // The app list: apps 7 and 8 released on Android in Japanese.
    const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteInt(os, 5);
    orvel::StreamUtil::WriteString(
        os, u"0,1,2,10,11,12\n7,ja,Seven,com.example.seven,0,20240101\n8,ja,Eight,com.example.eight,0,20240101");
    WriteFile(assets / "applist.txt", testsupport::VectorOf(os->ToByteArray()));
    // The server reads its line-up from `served_`, so that path is set and its file written before
    // the start. The address used below is known only once the server runs.
    Start("lineup_game", standin::ServiceScripts(), nullptr, [this](standin::Settings& s) { s.demoLineup = served_; });
    savedCommon_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
    OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(server_->GetProfile().address);
    MakeClient();
  }
  void TearDown() override {
    OrvelBase::COMMON_SERVER_PUBLIC = savedCommon_;
    OrvelBase::SetInstance(nullptr);
    GameWorld::TearDown();
  }
  // Reads an entry back through the manager's own preferences, so it follows the data path in
  // force at the time of the call.
  static std::string Device(const char16_t* name) { return testsupport::TextOf(LineupManager::GetPreferences(name)); }

  std::filesystem::path served_;
  String savedCommon_;
};

TEST_F(LineupStandin, TheServedListAndADownloadedPictureAreKeptOnTheDevice) {
  LineupManager first;
  first.Start(2);
  ASSERT_TRUE(first.CheckShowableLineup());
  std::vector<int32_t> shown;
  for (const auto& e : first.GetShowableLineups()) shown.push_back(e.gameId_);
  // Sorted so that the check does not depend on the order in which the entries are shown.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int32_t>{7, 8})) << "app 8 comes only with the served list";
  EXPECT_EQ(Device(u"list.bin"), Packed(kServedList));
  // The served archive carries 41, and the device is expected to hold 42, one above it.
  EXPECT_EQ(Device(u"update.txt"), "42");
  EXPECT_EQ(Device(u"gm8.png"), Png(200)) << "the downloaded picture is kept";
  EXPECT_FALSE(LineupManager::ExistPreferences(u"gm7.png")) << "the packaged picture is not copied";

  // The next start holds update time 42: nothing newer comes, the device
  // copy is drawn from, and app 8's picture is the kept one.
  const int64_t seen = server_->RequestsSeen();
  // A new manager, so nothing held in the first object's members can answer for the device copy.
  LineupManager next;
  next.Start(2);
  ASSERT_TRUE(next.CheckShowableLineup());
  EXPECT_EQ(next.GetShowableLineups().size(), 2u);
  // One request is the list query. A further one would mean a picture was asked for again,
  // although gm7.png is packaged and gm8.png is kept.
  EXPECT_EQ(server_->RequestsSeen(), seen + 1) << "only the list is asked for";
}

// An absent file reads as "(none)" and an empty one as "", so the two cannot be confused in a
// check.
std::string FileText(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return "(none)";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(LineupStandin, TheEditorKeepsTheProjectsLineUpFolderUpToDate) {
  const std::string none = "(none)";
  struct Case {
    const char* name;
    bool editor;
    bool folder;  // the project's line-up folder exists
    std::vector<std::pair<std::string, std::string>> before;  // its files
    bool listCopied;  // "[COPY]" logged for list.bin
    std::string list, gm7, gm8;  // its files afterwards ("" for the served ones)
    bool served;  // update.txt holds the served update time
  };
  const std::string served = Packed(kServedList);
  // Expected contents are literal bytes. "seven" and "eight" are no real pictures: finding them
  // unchanged shows that files already in the folder are not overwritten. In that same case
  // update.txt still moves on from "1", though the list is not copied.
  const Case cases[] = {
      {"an empty folder", true, true, {}, true, served, none, Png(200), true},
      {"the same list and both pictures", true, true,
       {{"list.bin", served}, {"update.txt", "1"}, {"gm7.png", "seven"}, {"gm8.png", "eight"}}, false, served, "seven",
       "eight", true},
      {"an older list", true, true, {{"list.bin", "old"}}, true, served, none, Png(200), true},
      {"outside the editor", false, true, {{"list.bin", "old"}}, false, "old", none, none, false},
      {"no project folder", true, false, {}, false, none, none, none, false},
  };
  const testsupport::ConfigSnapshot config;
  orvel::Config::PRINT = true;
  const String savedData = orvel::IApplication::GetDataPath();
  // The data path is global, and a failed ASSERT leaves the test early, so a guard restores it on
  // every way out.
  const sys::ScopeGuard back([&] { orvel::IApplication::SetDataPath(savedData); });
  int32_t n = 0;
  for (const Case& c : cases) {
    // A fresh device three folders below a project tree.
    const std::filesystem::path project = temp_.Path() / ("project" + std::to_string(n++));
    // Three steps up from here, past data, b and a, lead to the project folder, where Resource is
    // looked for.
    const std::filesystem::path data = project / "a" / "b" / "data";
    std::filesystem::create_directories(data);
    orvel::IApplication::SetDataPath(String::FromUtf8(data.string() + "/"));
    const std::filesystem::path folder = project / "Resource" / "903res" / "lineup";
    // Pins the folder the manager works out from the data path. Otherwise the "(none)" checks
    // could pass by looking in the wrong place.
    ASSERT_EQ(LineupManager::GetDevelopmentFolder().ToUtf8(), folder.string());
    if (c.folder) std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : c.before) WriteFile(folder / name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    orvel::Config::OMBRA_EDITOR = c.editor;

    // A new capture for each case, so lines logged by an earlier one cannot satisfy the checks
    // below.
    testsupport::ConsoleCapture console;
    LineupManager lineup;
    lineup.Start(2);
    // Holds in all five cases: the line-up can be shown with or without the editor and the project
    // folder.
    ASSERT_TRUE(lineup.CheckShowableLineup()) << c.name;
    EXPECT_EQ(FileText(folder / "list.bin"), c.list) << c.name;
    EXPECT_EQ(FileText(folder / "gm7.png"), c.gm7) << c.name;
    EXPECT_EQ(FileText(folder / "gm8.png"), c.gm8) << c.name;
    EXPECT_EQ(FileText(folder / "update.txt"), c.served ? Device(u"update.txt") : none) << c.name;
    const String copyList = String::FromUtf8("<color=#00FFFF>[COPY] " + (folder / "list.bin").string() + "</color>");
    EXPECT_EQ(console.Contains(copyList), c.listCopied) << c.name;
    // Png(200) in the folder can only have come from the server, as the cases that start with a
    // gm8.png put "eight" there. The copy line and the notice about gm7.png are both expected
    // exactly then.
    const bool fetched = c.gm8 == Png(200);
    EXPECT_EQ(console.Contains(String::FromUtf8("[COPY] " + (folder / "gm8.png").string())), fetched) << c.name;
    // The service has no picture of app 7.
    EXPECT_EQ(console.Contains(u"<color=#FF0000>ラインナップの画像【gm7.png】が開発サーバーに上がっていません。</color>"), fetched)
        << c.name;
    // Climbing only two folders from the data path would end in "a", so a Resource folder there
    // would mean the wrong level was used.
    EXPECT_FALSE(std::filesystem::exists(project / "a" / "Resource")) << c.name;
  }
}

}  // namespace
}  // namespace gametest
