// The maker's app line-up offline: the packaged list, the device copy, the
// entries' weights against the app list, the draw with pictures and the
// shown counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/LineupManager.h"
#include "framework/service/OrvelBase.h"
#include "engine/render/RenderDevice.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/online/LineupForm.h"
#include "game/online/MyLineup.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/LineupKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"
#include "tools/democontent/Picture.h"

namespace gametest {
namespace {

using orvel::ByteArray;
using orvel::LineupData;
using orvel::LineupManager;
using orvel::OrvelBase;
using orvel::String;

// Both save hooks are overridden to do nothing, so the fixture can register an OrvelBase instance
// without any saving behind it.
class Client final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

// The app list the weights are checked against: apps 7, 8, 9 and 40000
// released on Android in Japanese (7 in English too), app 25 (this
// application) too.
const char* kAppTable =
    "0,1,2,10,11,12\n"
    "7,ja,Seven,com.example.seven,0,20240101\n"
    "7,en,Seven,com.example.seven,0,20240101\n"
    "8,ja,Eight,com.example.eight,0,20240101\n"
    "9,ja,Nine,com.example.nine,0,20240101\n"
    "40000,ja,Far,com.example.far,0,20240101\n"
    "25,ja,Self,com.example.game,0,20240101";

// Encodes one opaque colour as PNG bytes. The tests check only whether a picture is there, so what
// it shows does not matter. The result is a string so that it can go straight into an archive
// entry.
std::string Png() {
  democontent::Picture p(4, 4);
  p.Fill(0, 0, 4, 4, democontent::Rgba{10, 20, 30, 255});
  const auto bytes = p.Png();
  return std::string(bytes.begin(), bytes.end());
}

// The list is stored compressed, both as list.bin in the archive and as the device copy. Its plain
// text has one app per line, with tabs between the id, the Japanese entry and an optional
// translated entry.
std::string Packed(const std::string& text) {
  const ByteArray packed = orvel::Compressor::Compress(testsupport::BytesOf(text));
  return testsupport::TextOf(packed);
}

// The fixture works through process-wide statics (Config, the service addresses, the OrvelBase
// instance), so whatever SetUp changes has to be put back in TearDown, or it leaks into the tests
// that run next.
class Lineup : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The snapshot has to come before the writes to PID and HTTPS, or it would capture this
    // fixture's values instead of the earlier ones.
    config_ = std::make_unique<testsupport::ConfigSnapshot>();
    orvel::Config::PID = 25;
    orvel::Config::HTTPS = false;
    OrvelBase::SetOfflineMode(true);  // no newer list: the packaged one
    // Picture downloads still go out offline: to a port nobody listens on.
    const String closed = String::FromUtf8("http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/");
    OrvelBase::COMMON_SERVER_PUBLIC = closed;
    OrvelBase::COMMON_SERVER_DEVELOP = closed;
    const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    // Despite its .txt name the app list is a binary record, an int followed by a length-carrying
    // string, so it is built with StreamUtil and not written as plain text.
    orvel::StreamUtil::WriteInt(os, 5);
    orvel::StreamUtil::WriteString(os, String::FromUtf8(kAppTable));
    Package("applist.txt", testsupport::TextOf(os->ToByteArray()));
    client_ = std::make_shared<Client>();
    OrvelBase::SetInstance(client_);
  }
  void TearDown() override {
    OrvelBase::SetInstance(nullptr);
    OrvelBase::SetOfflineMode(false);
    OrvelBase::COMMON_SERVER_PUBLIC = u"https://common.skybase.invalid/";
    OrvelBase::COMMON_SERVER_DEVELOP = u"https://common-dev.skybase.invalid/";
    config_.reset();
    GameWorld::TearDown();
  }
  // Writes a file into the packaged data folder of the test's temporary directory. Tests that call
  // this in a loop rely on the later file replacing the earlier one, and on a new manager being
  // made afterwards to read it.
  void Package(const std::string& name, const std::string& bytes) {
    testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  // Builds lineup.dat from the entries: list.bin holds the list and gm<id><suffix>.png the
  // pictures. A test that never calls this runs with no archive at all, which the manager reports
  // differently from an archive without a list.
  void Archive(const Entries& entries) {
    const auto bytes = JarBytes(entries);
    Package("lineup.dat", std::string(bytes.begin(), bytes.end()));
  }

  std::unique_ptr<testsupport::ConfigSnapshot> config_;
  std::shared_ptr<Client> client_;
};

// The source splits at @ into text, address, picture suffix, priority and weights. The weights are
// app,weight pairs joined by &, the first being the default. For "0,5&123,-1&77,0" app 77 gets 0,
// app 123 gets the default 5 because of the -1, and an app not named gets 5 as well.
TEST_F(Lineup, WeightsFollowTheAppListAndTheOverrides) {
  struct Case {
    int32_t self;  // this application's id
    int32_t id;
    const char* src;
    // Needs 64 bits: the case with 3000000000 lies above the int32 maximum of 2147483647 and must
    // come back unchanged.
    int64_t ratio;
  } cases[] = {
      {123, 7, "text@url@@0@0,5", 5},
      {77, 7, "text@url@@0@0,5", 5},
      {123, 7, "text@url@@0@0,5&123,-1&77,0", 5},  // -1 keeps the default
      {77, 7, "text@url@@0@0,5&123,-1&77,0", 0},   // excluded in app 77
      {25, 7, "text@url@@0@0,5&25,9&25,4", 9},     // the first override counts
      {25, 7, "text@url@@0@0,-4", 0},
      {25, 7, "text@url@@0@0,3000000000", 3000000000},
      {25, 7, "@url@@0@0,5", 0},
      {25, 7, "text@@@0@0,5", 0},
      {25, 25, "text@url@@0@0,5", 0},  // the application itself
      {25, 40, "text@url@@0@0,5", 0},  // no app of the list
  };
  for (const Case& c : cases) {
    // Set before Load, so that the parsing and GetRatio both see the same application id whichever
    // of them picks the override.
    orvel::Config::PID = c.self;
    LineupData entry;
    entry.Load(c.id, String::FromUtf8(c.src));
    EXPECT_EQ(entry.GetRatio(), c.ratio) << c.src << " in app " << c.self;
  }
  LineupData named;
  // The third field goes between the id and the extension, so id 8 with b gives gm8b.png, while
  // the empty field further down gives gm8.png.
  named.Load(8, u"t@u@b@1@0,1");
  EXPECT_EQ(named.GetFileName(), String(u"gm8b.png"));
  EXPECT_EQ(named.GetPriority(), 1);
  LineupData plain;
  plain.Load(8, u"t@u@@1@0,1");
  EXPECT_EQ(plain.GetFileName(), String(u"gm8.png"));
}

// A count is stored in one signed byte, so 127 is the ceiling and 5000 is cut down to it. Negative
// counts are bytes above 127 read back, for example 200 as -56, and stay as they are: raising -1
// would give 0, which means never shown.
TEST(LineupCounts, AShowRaisesACountUpToWhatItsByteReadsBackAs) {
  const struct {
    int32_t count, raised;
  } cases[] = {{0, 1}, {1, 2}, {126, 127}, {127, 127}, {5000, 127}, {-1, -1}, {-56, -56}};
  for (const auto& c : cases) EXPECT_EQ(LineupManager::RaisedShowCount(c.count), c.raised) << c.count;
}

TEST(LineupDraw, TheDrawsNumberCoversTheWeightsSumWithEveryGenerator) {
  using Logics = orvel::JRandom::Logics;
  // The generator choice is static. The guard restores it even when an ASSERT leaves the test
  // early.
  const sys::ScopeGuard back([] { orvel::JRandom::SetLogic(Logics::Default); });
  // The sums lie on both sides of the int32 limit, where a single 32-bit number stops being
  // enough, and end at the largest int64.
  const int64_t sums[] = {1, 2, 3, 1000, INT32_MAX, int64_t{INT32_MAX} + 1, 5000000000, INT64_MAX};
  for (const Logics logic : {Logics::Default, Logics::Ombra2018, Logics::Xorshift128}) {
    orvel::JRandom::SetLogic(logic);
    for (const int64_t sum : sums) {
      // Seeding with the sum makes every run of the test draw the same numbers, so a failure can
      // be repeated.
      orvel::JRandom random(sum);
      int64_t highest = 0;
      for (int32_t i = 0; i < 400; ++i) {
        const int64_t r = LineupManager::DrawBelow(random, sum);
        ASSERT_GE(r, 0) << sum << " logic " << static_cast<int>(logic);
        ASSERT_LT(r, sum) << sum << " logic " << static_cast<int>(logic);
        highest = std::max(highest, r);
      }
      // The upper half of the range is met, however wide it is.
      if (sum > 3) {
        // This catches a draw that stays within 32 bits. For the sum 5000000000 the half is
        // 2500000000, which is more than any int32 can hold. With 400 even draws, missing the
        // upper half by chance is practically impossible.
        EXPECT_GE(highest, sum / 2) << sum << " logic " << static_cast<int>(logic);
      }
    }
  }
}

// Two kinds of nothing are told apart: with no archive GetLineups returns an empty list, while an
// archive that lacks list.bin gives no value at all. Callers therefore have to check has_value
// before reading the list.
TEST_F(Lineup, WithoutArchiveOrListNothingIsShown) {
  LineupManager lineup;
  const auto none = lineup.GetLineups();
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  lineup.Start(1);
  EXPECT_FALSE(lineup.CheckShowableLineup());
  Archive({{"update.txt", "1"}});
  // A new manager, so the answer cannot come from anything the first one has already read.
  LineupManager second;
  EXPECT_FALSE(second.GetLineups().has_value());
}

TEST_F(Lineup, ADeviceThatGivesNoPackageNameStillStartsTheLineUp) {
  testsupport::ScopedAndroid device;  // answers no package name
  LineupManager lineup;
  EXPECT_NO_THROW(lineup.Start(1));
  // %3D is an escaped equals sign. Finding _title directly after it shows that the package name
  // was taken as empty and the link was still built.
  EXPECT_NE(lineup.GetAppliLinkUrl().IndexOf(orvel::String(u"utm_content%3D_title")), -1) << lineup.GetAppliLinkUrl();
}

TEST_F(Lineup, TheDrawTakesAnEntryWithItsPictureAndCountsIt) {
  Archive({{"list.bin", Packed("7\tSeven<br>fly@com.example.seven@@1@0,1\n"
                              "9\tNine@http://example.invalid/nine@@0@0,3\n"
                              "8\tEight@com.example.eight@@0@0,1000000\n")},
           {"gm7.png", Png()}});
  LineupManager lineup;
  // The index is the app id, so these nine zeros cover ids 0 to 8 and leave app 9 beyond the end
  // of the record.
  lineup.SetShowCount({0, 0, 0, 0, 0, 0, 0, 0, 0});
  lineup.Start(1);
  ASSERT_TRUE(lineup.CheckShowableLineup());
  // App 7 was never shown and has a priority; 8 and 9 have no picture.
  EXPECT_EQ(lineup.GetShowableLineups()[0].gameId_, 7);
  EXPECT_NE(lineup.GetShowableLineups()[0].GetImage(), nullptr);
  EXPECT_EQ(lineup.GetShowCount()[7], 1);
  const auto list = lineup.GetLineups();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  // A bare package name becomes a market link with a referrer, while a full http address is kept
  // as written. The list also keeps its file order and includes the entries that could not be
  // drawn for want of a picture.
  EXPECT_TRUE((*list)[0].url_.StartsWith(u"market://details?id=com.example.seven&referrer="));
  EXPECT_EQ((*list)[1].url_, String(u"http://example.invalid/nine"));
}

TEST_F(Lineup, ANeverShownAppWithAPriorityWinsAlmostEveryDraw) {
  // App 7 against app 8, both of weight 1 and with pictures: only the
  // never-shown bonus of a prioritised app tips the draw.
  struct Case {
    const char* what;
    int32_t priority7;
    int32_t count7;  // app 7's shows so far
    bool always7;
  } cases[] = {
      {"never shown, with a priority", 1, 0, true},
      {"never shown, without one", 0, 0, false},
      {"shown before, with a priority", 1, 3, false},
  };
  // The fixed start time makes the sequence of draws the same on every run of the test, so the
  // strict bounds on the number of wins below do not flicker.
  const auto clock = std::make_shared<sys::VirtualClock>(1'700'000'000'000);
  const sys::ScopedClock scoped(clock);
  for (const Case& c : cases) {
    Archive({{"list.bin", Packed("7\tSeven@com.example.seven@@" + std::to_string(c.priority7) +
                                 "@0,1\n8\tEight@com.example.eight@@0@0,1\n")},
             {"gm7.png", Png()},
             {"gm8.png", Png()}});
    int32_t sevens = 0;
    const int32_t runs = 40;
    for (int32_t run = 0; run < runs; ++run) {
      // The clock seeds the draw. Without this step all 40 runs would repeat one result, and the
      // cases that expect a mix would fail.
      clock->Advance(7919);
      LineupManager lineup;
      // App 8 always has one show behind it, so it can never earn the never-shown bonus, and only
      // app 7's values vary between the cases.
      lineup.SetShowCount({0, 0, 0, 0, 0, 0, 0, c.count7, 1});
      lineup.Start(1);
      ASSERT_TRUE(lineup.CheckShowableLineup()) << c.what;
      if (lineup.GetShowableLineups()[0].gameId_ == 7) ++sevens;
    }
    if (c.always7) {
      EXPECT_EQ(sevens, runs) << c.what;
    } else {
      // Without the bonus the equal weights give each app about half the draws, so both have to
      // turn up within the 40 runs.
      EXPECT_GT(sevens, 0) << c.what;
      EXPECT_LT(sevens, runs) << c.what;
    }
  }
}

// The only entry has weight but no picture, so one wanted entry cannot be filled. The count of 2
// must survive, since a show that never happened may not be recorded.
TEST_F(Lineup, TooFewPicturesShowNothingAndKeepTheCounts) {
  Archive({{"list.bin", Packed("8\tEight@com.example.eight@@0@0,5\n")}});
  LineupManager lineup;
  lineup.SetShowCount({0, 0, 0, 0, 0, 0, 0, 0, 2});
  lineup.Start(1);
  EXPECT_FALSE(lineup.CheckShowableLineup());
  EXPECT_EQ(lineup.GetShowCount()[8], 2);
}

TEST_F(Lineup, APictureMissingEverywhereShowsNothingAndCountsNothing) {
  // App 7 is the only drawable entry; its picture is in no archive, no
  // device file and no service (the download finds nobody).
  Archive({{"list.bin", Packed("7\tSeven@com.example.seven@@1@0,5\n")}, {"gm8.png", Png()}});
  LineupManager lineup;
  lineup.Start(1);
  EXPECT_FALSE(lineup.CheckShowableLineup());
  const std::vector<int32_t> counts = lineup.GetShowCount();
  // all_of also holds for an empty vector, so this passes whether the manager has no counts yet or
  // a record full of zeros.
  EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](int32_t c) { return c == 0; }));
  EXPECT_FALSE(LineupManager::ExistPreferences(u"gm7.png")) << "nothing was stored for it";
}

// The first row ends in a tab, which makes a translated column that exists but is empty. It must
// be treated like a missing one and give Sora, while a filled column wins with Sky.
TEST_F(Lineup, AnEmptyTranslatedColumnFallsBackToJapanese) {
  struct Case {
    const char* list;
    const char* shown;  // the explanation of the only entry
  } cases[] = {
      {"7\tSora@com.example.seven@@0@0,5\t\n", "Sora"},
      {"7\tSora@com.example.seven@@0@0,5\tSky@com.example.seven@@0@0,5\n", "Sky"},
  };
  orvel::Language::SetPriorityLanguage(1);
  const sys::ScopeGuard back([] { orvel::Language::SetPriorityLanguage(-1); });
  // Without this check the first case could pass for the wrong reason, because Japanese would show
  // Sora anyway.
  ASSERT_EQ(orvel::Language::Get(), 1);
  for (const Case& c : cases) {
    Archive({{"list.bin", Packed(c.list)}});
    LineupManager lineup;
    const auto list = lineup.GetLineups();
    ASSERT_TRUE(list.has_value()) << c.list;
    ASSERT_EQ(list->size(), 1u) << c.list;
    EXPECT_EQ((*list)[0].GetExplain().ToUtf8(), c.shown) << c.list;
  }
}

TEST_F(Lineup, NoEntryIsDrawnTwiceAndEachShownAppIsCountedOnce) {
  // The clock seeds each draw: a run of starts meets many draws.
  const auto clock = std::make_shared<sys::VirtualClock>(1'700'000'000'000);
  const sys::ScopedClock scoped(clock);
  Archive({{"list.bin", Packed("7\tSeven@com.example.seven@@0@0,1\n"
                               "8\tEight@com.example.eight@@0@0,1\n"
                               "9\tNine@com.example.nine@@0@0,1\n")},
           {"gm7.png", Png()},
           {"gm8.png", Png()},
           {"gm9.png", Png()}});
  using Logics = orvel::JRandom::Logics;
  const sys::ScopeGuard back([] { orvel::JRandom::SetLogic(Logics::Default); });
  for (int32_t run = 0; run < 60; ++run) {
    // Each of the generators, whose remainders may be negative.
    orvel::JRandom::SetLogic(static_cast<Logics>(run % 3));
    clock->Advance(7919);
    LineupManager lineup;
    lineup.Start(2);
    ASSERT_TRUE(lineup.CheckShowableLineup()) << run;
    const auto& shown = lineup.GetShowableLineups();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].gameId_, shown[1].gameId_) << run;
    const std::vector<int32_t> counts = lineup.GetShowCount();
    // Ten slots cover ids 0 to 9. The size follows the highest id in the list and not the drawn
    // apps, as it must hold even when 7 and 8 are the pair shown.
    ASSERT_EQ(counts.size(), 10u);
    for (const LineupData& e : shown) EXPECT_EQ(counts[static_cast<size_t>(e.gameId_)], 1) << run;
    // Together with the check above, a total of 2 means that the app left out was not counted.
    EXPECT_EQ(counts[7] + counts[8] + counts[9], 2) << run;
  }
}

TEST_F(Lineup, AShownAppNeverTurnsNeverShownAgain) {
  // 255 shows read back as -1; 127 is the most a count reaches.
  struct Case {
    // The record starts with the length 8 in two bytes, then holds one byte for each app id from 0
    // to 7, so the last byte is app 7's count.
    std::vector<uint8_t> record;
    int32_t after;
  } cases[] = {
      {{0, 8, 0, 0, 0, 0, 0, 0, 0, 0xFF}, -1},
      {{0, 8, 0, 0, 0, 0, 0, 0, 0, 127}, 127},
      {{0, 8, 0, 0, 0, 0, 0, 0, 0, 126}, 127},
  };
  Archive({{"list.bin", Packed("7\tSeven@com.example.seven@@1@0,1\n")}, {"gm7.png", Png()}});
  for (const Case& c : cases) {
    LineupManager lineup;
    // Loaded before Start, because Start is what raises the count of the drawn app: 126 becomes
    // 127, while 127 and -1 stay.
    lineup.Load(ByteArray::From(c.record));
    lineup.Start(1);
    ASSERT_TRUE(lineup.CheckShowableLineup());
    EXPECT_EQ(lineup.GetShowCount()[7], c.after);
    LineupManager back;
    // Goes through the written bytes as well, since a count that is fine in memory could still
    // turn into 0 once cut to a byte. App 7 would then gain the never-shown bonus again.
    back.Load(lineup.Write());
    EXPECT_NE(back.GetShowCount()[7], 0) << "read back as never shown";
  }
}

// Each weight fits, but the int64 maximum is about 9.22e18 and the sum is 1.8e19, which would wrap
// to a negative number. Asking for two entries out of two makes both come up whatever the order.
TEST_F(Lineup, HugeWeightsAndFarAppIdsDrawWithoutWrapping) {
  // Two weights whose sum passes the int64 range, an app far past the
  // record's counted ids.
  Archive({{"list.bin", Packed("8\tEight@com.example.eight@@1@0,9000000000000000000\n"
                               "40000\tFar@com.example.far@@1@0,9000000000000000000\n")},
           {"gm8.png", Png()},
           {"gm40000.png", Png()}});
  LineupManager lineup;
  lineup.Start(2);
  ASSERT_TRUE(lineup.CheckShowableLineup());
  EXPECT_EQ(lineup.GetShowableLineups().size(), 2u);
  const std::vector<int32_t> counts = lineup.GetShowCount();
  // Nine slots end at id 8. Sizing the record by the highest id would have needed 40001.
  ASSERT_EQ(counts.size(), 9u) << "the far app is not counted";
  EXPECT_EQ(counts[8], 1);
}

TEST_F(Lineup, APictureNameThatLeavesTheFolderGivesNoPicture) {
  // The suffix turns the picture name into gm7/../x.png, and the archive holds an entry of exactly
  // that name. The missing picture therefore comes from the name being refused and not from a
  // failed lookup.
  Archive({{"list.bin", Packed("7\tSeven@com.example.seven@/../x@1@0,5\n")}, {"gm7/../x.png", Png()}});
  LineupManager lineup;
  lineup.Start(1);
  EXPECT_FALSE(lineup.CheckShowableLineup());
  const auto list = lineup.GetLineups();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 1u);
  // LoadImage stores the picture in the entry, so it is called on a copy; the list itself is
  // const.
  LineupData entry = (*list)[0];
  EXPECT_FALSE(entry.LoadImage());
}

TEST_F(Lineup, AnEntryLoadsItsPictureFromTheArchiveOrTheDeviceButNeverDownloads) {
  Archive({{"list.bin", Packed("7\tSeven@com.example.seven@@0@0,5\n"
                               "8\tEight@com.example.eight@@0@0,5\n"
                               "9\tNine@com.example.nine@@0@0,5\n")},
           {"gm7.png", Png()}});
  // App 8's picture exists only as a device file, app 7's only in the archive and app 9's in
  // neither, which gives the expected true, true, false.
  LineupManager::PutPreferences(u"gm8.png", testsupport::BytesOf(Png()));
  LineupManager lineup;
  const auto list = lineup.GetLineups();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  const bool expected[] = {true, true, false};
  for (size_t i = 0; i < 3; ++i) {
    LineupData entry = (*list)[i];
    EXPECT_EQ(entry.LoadImage(), expected[i]) << entry.gameId_;
    EXPECT_EQ(entry.GetImage() != nullptr, expected[i]) << entry.gameId_;
  }
}

// Both lists are valid and name different apps. Getting app 9 alone shows that the device copy
// replaces the packaged list and is not merged with it.
TEST_F(Lineup, TheDeviceCopyOfTheListComesFirst) {
  Archive({{"list.bin", Packed("8\tEight@com.example.eight@@0@0,5\n")}});
  LineupManager::PutPreferences(LineupManager::LIST_FILE, testsupport::BytesOf(Packed("9\tNine@com.example.nine@@0@0,5\n")));
  LineupManager lineup;
  const auto list = lineup.GetLineups();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].gameId_, 9);
}


// --- the line-up screen ----------------------------------------------------------------

class LineupScreen : public Lineup {
 protected:
  // The order matters: the scramble settings are installed before the pack is encoded, the archive
  // is written before the line-up starts, and the line-up and the hub are in place before any test
  // opens the form, which takes its entries from the one and saves through the other.
  void SetUp() override {
    Lineup::SetUp();
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    g_.Init();
    game::GameView::GetInstance().SetScaleRatio(100);
    game::GameView::GetInstance().SetSize(240, 280);
    game::GameView::GetInstance().SetTouchRegistEnable(true);
    // The band's pack, scrambled as every packaged pack.
    game::MyConfig::InstallScrambleSettings();
    Entries layout = PackWithBanks({game::LineupForm::RESLINEUPLAY_SEB_BG});
    layout["img.inf"] = "bg.png\n";
    layout["bg.png"] = Png();
    const auto bytes = JarBytes(layout);
    sys::ByteArray data(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.Data());
    // Encodes in place, so data has to be packaged after this call and not before.
    orvel::Encrypter::Encode(data, orvel::ScrambleSettings::RecordKey());
    Package("lineup_layout.dat", testsupport::TextOf(data));
    // Packaged and Shown are virtual, so a derived fixture changes the entries and their number
    // without repeating this set-up.
    Archive(Packaged());
    lineup_ = std::make_shared<game::MyLineup>();
    lineup_->Start(Shown());
    ASSERT_TRUE(lineup_->CheckShowableLineup());
    game::MyLineup::InstallForTest(lineup_);
    hub_ = std::make_shared<gametest::LoopbackHub>("http://127.0.0.1:1/");
    game::OrvelService::InstallForTest(hub_);
  }
  // RemoveAllForms only takes effect with ExecuteInitAndFinish. Both run while the line-up and the
  // hub are still installed, because a closing form also releases the pictures of the manager's
  // chosen entries.
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    game::OrvelService::InstallForTest(nullptr);
    game::MyLineup::InstallForTest(nullptr);
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    Lineup::TearDown();
  }
  // The packaged line-up and the number of entries drawn to show.
  virtual Entries Packaged() const { return {{"list.bin", Packed("7\tSeven<br>fly@com.example.seven@@1@0,1\n")}, {"gm7.png", Png()}}; }
  virtual int32_t Shown() const { return 1; }
  // Push alone only queues the form. ExecuteInitAndFinish runs its initialisation, so the entries
  // and the selection are ready when this returns.
  std::shared_ptr<game::LineupForm> Open() {
    auto form = std::make_shared<game::LineupForm>();
    game::FormManager::GetInstance().Push(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    return form;
  }
  // One frame: the update with `key` clicked, then the drawing.
  void Frame(game::LineupForm& form, int32_t key = 0) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    form.Update();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    form.Draw(g_);
    // A frame without keys, so the next click is a pulse of its own.
    canvas.DecideKeyState();
  }
  // Compares by identity, so a closed form can still be asked about as long as the test holds it.
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : game::FormManager::GetInstance().GetForms()) {
      if (f == form) return true;
    }
    return false;
  }

  orvel::Graphics g_;
  std::shared_ptr<game::MyLineup> lineup_;
  std::shared_ptr<gametest::LoopbackHub> hub_;
};

TEST_F(LineupScreen, TheButtonIsPreselectedAndInputWaitsForTheWholeExplanation) {
  auto form = Open();
  EXPECT_EQ(form->GetLineups().size(), 1u);
  // Entries take the indexes from 0 and the button comes after the last one, so with one entry the
  // button is 1.
  EXPECT_EQ(form->GetSelect(), 1) << "the button";
  EXPECT_EQ(hub_->saves, 1) << "the shown counts are saved";
  Frame(*form, orvel::Canvas::KEY_SELECT);
  EXPECT_TRUE(InStack(form)) << "select before the reveal ends does nothing";
  // Starts at 1 because the frame with the early select already counts. The limit of 100 keeps a
  // reveal that never ends from hanging the test.
  int32_t frames = 1;
  while (!form->IsPush() && frames < 100) {
    Frame(*form);
    ++frames;
  }
  ASSERT_TRUE(form->IsPush());
  // A 10-frame pause, then 10 frames per reveal step.
  EXPECT_TRUE(frames == 10 + 20 || frames == 10 + 30) << frames;
  // With one entry up and down both toggle between it and the button.
  Frame(*form, orvel::Canvas::KEY_DOWN);
  EXPECT_EQ(form->GetSelect(), 0);
  Frame(*form, orvel::Canvas::KEY_DOWN);
  EXPECT_EQ(form->GetSelect(), 1);
  Frame(*form, orvel::Canvas::KEY_UP);
  EXPECT_EQ(form->GetSelect(), 0);
  Frame(*form, orvel::Canvas::KEY_SELECT);
  EXPECT_TRUE(InStack(form)) << "picking the entry opens its page and stays";
  // Up from entry 0 wraps to the button, and selecting that closes the screen.
  Frame(*form, orvel::Canvas::KEY_UP);
  Frame(*form, orvel::Canvas::KEY_SELECT);
  EXPECT_FALSE(InStack(form));
  ASSERT_EQ(form->GetLineups().size(), 1u);
  EXPECT_EQ(form->GetLineups()[0].GetImage(), nullptr) << "closing releases the pictures";
  ASSERT_EQ(lineup_->GetShowableLineups().size(), 1u);
  EXPECT_EQ(lineup_->GetShowableLineups()[0].GetImage(), nullptr) << "the manager's chosen entry's too";
}

TEST_F(LineupScreen, PickingTheEntryOpensItsAddressAndTheButtonOpensNothing) {
  auto form = Open();
  ASSERT_TRUE(RevealLineup(*form, g_));
  const String url = form->GetLineups()[0].GetURL();
  ASSERT_TRUE(url.StartsWith(u"market://details?id=com.example.seven&")) << url.ToUtf8();
  // The rows build on each other, since the cursor stays where the previous one left it: from the
  // button up to the entry, the entry once more, then down to the button.
  struct Case {
    int32_t key;    // clicked before select, 0 for none
    bool opens;     // a page is opened
    bool closes;    // the screen leaves the stack
  } cases[] = {
      {orvel::Canvas::KEY_UP, true, false},  // the entry
      {0, true, false},                      // the entry again: the screen stays
      {orvel::Canvas::KEY_DOWN, false, true},  // the button
  };
  for (const Case& c : cases) {
    if (c.key != 0) Frame(*form, c.key);
    // The opened addresses pile up over the whole run, so each case compares the list's size
    // before and after its own click.
    const std::vector<std::string> before = engine::Engine::GetOpenedUrls();
    Frame(*form, orvel::Canvas::KEY_SELECT);
    const std::vector<std::string> after = engine::Engine::GetOpenedUrls();
    ASSERT_EQ(after.size(), before.size() + (c.opens ? 1u : 0u)) << c.key;
    if (c.opens) {
      EXPECT_NE(after.back().find("com.example.seven"), std::string::npos) << after.back();
    }
    EXPECT_EQ(InStack(form), !c.closes) << c.key;
  }
}

// Both entries have the same weight and no priority, so either may be drawn first. Tests here have
// to go by the form's own order and not by app id.
class LineupScreenOfTwo : public LineupScreen {
 protected:
  Entries Packaged() const override {
    return {{"list.bin", Packed("7\tSeven@com.example.seven@@0@0,1\n9\tNine@com.example.nine@@0@0,1\n")},
            {"gm7.png", Png()},
            {"gm9.png", Png()}};
  }
  int32_t Shown() const override { return 2; }
};

TEST_F(LineupScreenOfTwo, TheCursorWrapsOverBothEntriesAndTheButtonAndOnlyTheFirstIsDrawn) {
  auto form = Open();
  ASSERT_EQ(form->GetLineups().size(), 2u);
  EXPECT_EQ(form->GetSelect(), 2) << "the button";
  // Keys are ignored until the explanation is fully revealed, so the steps below would not move
  // the cursor without this.
  ASSERT_TRUE(RevealLineup(*form, g_));
  // Positions 0 and 1 are the entries and 2 is the button. Down from 2 wraps to 0 and up from 0
  // wraps to 2.
  const struct {
    int32_t key;
    int32_t select;
  } steps[] = {
      {orvel::Canvas::KEY_DOWN, 0}, {orvel::Canvas::KEY_DOWN, 1}, {orvel::Canvas::KEY_DOWN, 2},
      {orvel::Canvas::KEY_UP, 1},   {orvel::Canvas::KEY_UP, 0},   {orvel::Canvas::KEY_UP, 2},
  };
  for (const auto& step : steps) {
    Frame(*form, step.key);
    EXPECT_EQ(form->GetSelect(), step.select) << step.key;
  }
  // Only the first entry's explanation is laid out and drawn.
  const String first = form->GetLineups()[0].GetExplain();
  const String second = form->GetLineups()[1].GetExplain();
  // If both texts were equal, the check on the layout could not tell which entry was laid out.
  ASSERT_NE(first, second);
  ASSERT_NE(form->GetLayout(), nullptr);
  EXPECT_EQ(form->GetLayout()->GetText(), first);
}

// The values 36 and 47 lie just outside the two-step range and pin both of its ends. Either way
// the last step is the full 58, reached in halves (29, 58) or in thirds rounded down (19, 38, 58).
TEST(LineupReveal, TwoStepsFor37To46PointsElseThree) {
  for (const int32_t h : {0, 36, 47, 80}) {
    EXPECT_EQ(game::LineupForm::RevealHeights(h), (std::vector<int32_t>{19, 38, 58})) << h;
  }
  for (const int32_t h : {37, 40, 46}) EXPECT_EQ(game::LineupForm::RevealHeights(h), (std::vector<int32_t>{29, 58})) << h;
}

}  // namespace
}  // namespace gametest
