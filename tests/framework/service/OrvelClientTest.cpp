// The client's life cycle, its records in the saves, the login and the user
// operation, offline and against a loopback service.

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/Storage.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/AnalyticsTracker.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::OrvelBase;
using orvel::String;
using servicetest::PlainQuery;
using servicetest::PlainValue;

// A game client that counts its saves and hooks and may add a start step.
class GameClient final : public OrvelBase {
 public:
  void Save() override { ++saves; }
  void SaveAll() override {}
  // The extra step has to be added here, during Init, so that it is already part of the list that
  // Start runs and of the progress weights.
  void OnInit() override {
    if (addStep) AddStartProcess(u"game");
  }
  // The progress is read inside the hook, because after Start it is 100 and the values in between
  // are gone.
  void OnStart() override { progressAtStart = GetStartProgress(); }
  void OnStart(const String& name) override {
    steps.push_back(name.ToUtf8());
    progressAtStep = GetStartProgress();
  }
  // The 77 is written after the client's own fields. Reading it back in OnLoad proves that Load
  // consumed exactly the bytes Write produced; one field too many or too few would shift it.
  void OnWrite(const std::shared_ptr<orvel::OutputStream>& os) override { orvel::StreamUtil::WriteInt(os, 77); }
  void OnLoad(const std::shared_ptr<orvel::InputStream>& in) override { tail = orvel::StreamUtil::ReadInt(in); }
  void SetHost(const std::string& host) { host_ = String::FromUtf8(host); }
  // Sets the id directly, as if an earlier login had stored it, without a request.
  void SetUser(const char16_t* id) { userId_ = String(id); }

  int saves = 0;
  bool addStep = false;
  // The value -1 is no possible progress, so it shows a hook that did not run.
  int32_t progressAtStart = -1;
  int32_t progressAtStep = -1;
  int32_t tail = 0;
  std::vector<std::string> steps;
};

// What the loopback service saw and what it answers.
struct Service {
  // Guards every other member: the handlers write on the server's threads while the tests read and
  // change the answers.
  std::mutex mutex;
  std::deque<std::pair<int, std::string>> loginAnswers;  // status, body; the last repeats
  std::pair<int, std::string> userAnswer{200, "OK"};
  std::vector<std::string> loginTargets;
  std::vector<bool> retrySwitch;  // the shared retry switch while each login was served
  std::vector<std::string> userTargets;
  std::vector<std::string> userBodies;
  std::string appList;  // the answer's data; empty: an empty answer
  std::vector<std::string> appListTargets;
};

// One object for the whole program, so what a test saw would still be there in the next one; SetUp
// empties the lists and puts the standard answers back. SetUp also calls this before a test first
// reaches Server(), so at exit the server is destroyed before the data its handlers use.
Service& Seen() {
  static Service s;
  return s;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    // The number in the path is matched by any digits, so the route does not depend on which one
    // the client puts there.
    s.Get(R"(/android/gm\d+/cgi/login\.php)", [](const httplib::Request& req, httplib::Response& res) {
      auto& seen = Seen();
      std::lock_guard lock(seen.mutex);
      seen.loginTargets.push_back(req.target);
      // Read on a server thread while the client still waits for its answer, which is how another
      // thread's request would see the shared switch at that moment.
      seen.retrySwitch.push_back(orvel::Http::IsRetryEnable());
      // loginAnswers must hold at least one entry, since front() of an empty deque is undefined.
      // With two entries the first request gets the first and each later one the second.
      const auto [status, body] = seen.loginAnswers.front();
      if (seen.loginAnswers.size() > 1) seen.loginAnswers.pop_front();
      res.status = status;
      res.set_content(body, "text/plain");
    });
    s.Get("/com/cgi/appli.php", [](const httplib::Request& req, httplib::Response& res) {
      auto& seen = Seen();
      std::lock_guard lock(seen.mutex);
      seen.appListTargets.push_back(req.target);
      // The list's bytes follow the "OK" line directly. They are binary and may contain zeros, so
      // the body is built as a std::string with its own length.
      res.set_content("OK\n" + seen.appList, "application/octet-stream");
    });
    s.Post(R"(/android/gm\d+/cgi/user_operation\.php)", [](const httplib::Request& req, httplib::Response& res) {
      auto& seen = Seen();
      std::lock_guard lock(seen.mutex);
      seen.userTargets.push_back(req.target);
      seen.userBodies.push_back(req.body);
      res.status = seen.userAnswer.first;
      res.set_content(seen.userAnswer.second, "text/plain");
    });
  });
  return server;
}

// The same key is given to the client in SetUp and used by Plain, which is what lets the tests
// read the scrambled queries.
const ByteArray& QueryKey() {
  static const ByteArray key = {0x21, 0x43, 0x65};
  return key;
}

class OrvelClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    orvel::Encrypter::SetEncryptionKey(ByteArray{3, 1, 4, 1});
    // Clears a reset mark, an account key or a stored queue left by an earlier test; the mark, for
    // one, would make Init ignore its record.
    orvel::PlayerPrefs::DeleteAll();
    orvel::OrvelAccount::ResetForTest();
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    OrvelBase::SetOfflineMode(false);
    Config::PID = 25;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::HTTPS = false;  // the loopback server speaks plain HTTP
    Config::DEBUG = false;
    Config::POST_MARK = false;  // bodies arrive as the client made them
    client_ = std::make_shared<GameClient>();
    OrvelBase::SetInstance(client_);
    auto& seen = Seen();
    std::lock_guard lock(seen.mutex);
    // Line by line after "OK": the latest version 300, then 1700000000000, the user id 4711, the
    // friend id 815 and the package id 3. An argument line may follow the closing 0.
    seen.loginAnswers = {{200, "OK\n300\n1700000000000\n4711\n815\n3\n0"}};
    seen.userAnswer = {200, "OK"};
    seen.loginTargets.clear();
    seen.retrySwitch.clear();
    seen.userTargets.clear();
    seen.userBodies.clear();
    seen.appList.clear();
    seen.appListTargets.clear();
  }
  void TearDown() override {
    // Puts the fallback client back first, so that the test's own client is no longer the
    // registered one while the shared state is reset.
    OrvelBase::SetInstance(nullptr);
    OrvelBase::SetOfflineMode(false);
    orvel::ScrambleSettings::ResetForTest();
    orvel::Encrypter::ResetForTest();
    orvel::ClockTime::ResetForTest();
    orvel::PlayerPrefs::DeleteAll();
    orvel::OrvelAccount::ResetForTest();
    orvel::OrvelPlugin::SetPackageNameForTest(orvel::String());
  }
  // Init against the loopback service as the public host.
  void InitOnline(const ByteArray& record, int32_t level = OrvelBase::NETLEVEL_LOW) {
    // The development host ends in .invalid, a name reserved never to resolve, so a request sent
    // there by mistake fails instead of reaching a server. The 211 is the version that the queries
    // later carry as "ver".
    client_->Init(211, u"http://dev.example.invalid/", String::FromUtf8(Server().Url("/")), record, level);
  }
  static std::string Plain(const std::string& target) {
    // A request target is only path and query. The made-up scheme and host turn it into a whole
    // address for PlainQuery.
    return PlainQuery(String::FromUtf8("http://h" + target), QueryKey());
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<testsupport::CoarseClock> clock_ = std::make_shared<testsupport::CoarseClock>(1'700'000'000'000, 100);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<GameClient> client_;
};

// --- The service record --------------------------------------------------------------

TEST_F(OrvelClientTest, RecordRoundTripsEveryField) {
  EXPECT_EQ(client_->Write().Length(), 0) << "nothing to write before Init";
  OrvelBase::SetOfflineMode(true);
  // Init comes before the counter below is added, since it empties both counter lists; a counter
  // added earlier would be missing from the record.
  InitOnline(ByteArray());
  ASSERT_TRUE(client_->IsInit());
  client_->SetUser(u"4711");
  client_->On(0x0003);
  // The flag word is now 0x70003. The record keeps bits 0 to 15, and 0x70003 & 0xFFFF is the
  // 0x0003 expected after loading.
  client_->On(0x70000);
  OrvelBase::SetLastCoinTime(123456789);
  client_->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"battle", 5);
  const ByteArray record = client_->Write();
  ASSERT_GT(record.Length(), 0);
  EXPECT_EQ(record[0], 1) << "the record version comes first";

  auto other = std::make_shared<GameClient>();
  // The coin time is static and shared by both clients. Without this zero the check below would
  // pass on the value set above even if Load ignored the field.
  OrvelBase::SetLastCoinTime(0);
  other->Load(record);
  EXPECT_EQ(other->GetUserId(), String(u"4711"));
  EXPECT_EQ(other->GetStartCount(), 1);
  EXPECT_EQ(other->GetFlag(), 0x0003) << "only the system half travels in the record";
  EXPECT_EQ(OrvelBase::LastCoinTime(), 123456789);
  EXPECT_EQ(other->tail, 77) << "the game's tail follows the client's fields";
  const auto common = other->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON);
  // Init on an empty record counted two things, the very first launch and the launch itself, in
  // this order.
  ASSERT_EQ(common.size(), 2u);
  EXPECT_EQ(common[0].name_, String(u"first_boot"));
  EXPECT_EQ(common[1].name_, String(u"boot"));
  const auto user = other->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].value_, 5);
}

// A record written field by field as the format lays it out.
ByteArray HandRecord(int8_t version, int32_t taskCount, bool withTask) {
  const auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  using orvel::StreamUtil;
  StreamUtil::WriteByte(out, version);
  StreamUtil::WriteString(out, String(u"9"));
  StreamUtil::WriteString(out, String(u"f9"));
  StreamUtil::WriteByte(out, static_cast<int8_t>(1));
  StreamUtil::WriteInt(out, 41);
  StreamUtil::WriteLong(out, static_cast<int64_t>(0));
  StreamUtil::WriteInt(out, 0x1234);
  // Version 0 has no coin time at all. Writing one anyway would shift each field after it by 8
  // bytes.
  if (version > 0) StreamUtil::WriteLong(out, static_cast<int64_t>(555));
  // Two empty counter lists, first common and then user; each list starts with its count in a
  // single byte.
  StreamUtil::WriteByte(out, static_cast<int8_t>(0));
  StreamUtil::WriteByte(out, static_cast<int8_t>(0));
  // The count is written as given, whether or not a task follows. This lets a test announce more
  // tasks than the data holds, or a negative number of them.
  StreamUtil::WriteInt(out, taskCount);
  if (withTask) {
    StreamUtil::WriteString(out, String(u"https://h/x.php?_1=a"));
    StreamUtil::WriteBoolean(out, true);
    StreamUtil::Write(out, ByteArray{1, 2}, true);
    StreamUtil::WriteLong(out, static_cast<int64_t>(1000));
    // The last three bytes are the task's count, dayMax and countMax. They are signed, so -1 stays
    // -1 when it is read back.
    StreamUtil::WriteByte(out, static_cast<int8_t>(1));
    StreamUtil::WriteByte(out, static_cast<int8_t>(-1));
    StreamUtil::WriteByte(out, static_cast<int8_t>(100));
  }
  StreamUtil::WriteInt(out, 77);
  return out->ToByteArray();
}

TEST_F(OrvelClientTest, RecordOfVersionZeroKeepsTheCoinTimeAndTasksSurvive) {
  // A value unlike the 555 in the record, to tell a time that was left alone from one that was
  // loaded.
  OrvelBase::SetLastCoinTime(999);
  client_->Load(HandRecord(0, 0, false));
  EXPECT_EQ(OrvelBase::LastCoinTime(), 999);
  EXPECT_EQ(client_->GetFriendId(), String(u"f9"));
  EXPECT_EQ(client_->GetAccountType(), 1);

  // Loads over a client that already holds a record. The version 1 layout replaces the coin time
  // 999 with 555 and brings the one task.
  client_->Load(HandRecord(1, 1, true));
  EXPECT_EQ(OrvelBase::LastCoinTime(), 555);
  const auto tasks = client_->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].dayMax, -1);
  EXPECT_EQ(tasks[0].countMax, 100);
  EXPECT_EQ(tasks[0].send.Length(), 2);
  EXPECT_EQ(client_->tail, 77);
}

TEST_F(OrvelClientTest, DamagedRecordsRaiseAndChangeNothing) {
  // Gives the client a known state with user id "9" and no tasks. A failed Load has to leave
  // exactly this behind.
  client_->Load(HandRecord(1, 0, false));
  const ByteArray good = HandRecord(1, 1, true);
  // The nine bytes of the first case are the version (1), the user id (4 + 1) and three of the
  // four length bytes of the next string, so reading fails before the record is complete.
  const ByteArray cases[] = {
      testsupport::BytesOf(testsupport::TextOf(good).substr(0, 9)),  // cut inside the user id
      HandRecord(1, 2147483647, false),          // a task count the data cannot hold
      HandRecord(1, -3, false),
  };
  for (const ByteArray& bad : cases) {
    EXPECT_ANY_THROW(client_->Load(bad));
    EXPECT_EQ(client_->GetUserId(), String(u"9"));
    // The first damaged record is cut from one with a task, so an empty list shows that no part of
    // a failed record was taken over.
    EXPECT_TRUE(client_->GetConnectTasks().empty());
  }
  client_->Load(ByteArray());
  client_->Load(ByteArray(0));
  EXPECT_EQ(client_->GetUserId(), String(u"9")) << "empty data changes nothing";
}

TEST_F(OrvelClientTest, GameBlockCarriesTheGameHalfOfTheFlagWord) {
  client_->On(0x00FF);
  client_->On(0x00FF0000);
  // The word is 0x00FF00FF at this point, and the block is to hold its upper half. It is taken
  // before NewGame clears that half in the client.
  const ByteArray block = client_->WriteGame();
  client_->NewGame(false);
  EXPECT_EQ(client_->GetFlag(), 0x00FF) << "a new game clears bits 16 to 31 only";
  EXPECT_TRUE(client_->IsGamePlaying());
  // Changes the lower half after the block was written, from 0xFF to 0xFE. LoadGame must keep that
  // 0xFE and add only the upper half, which gives 0x00FF00FE.
  client_->Off(0x0001);
  client_->LoadGame(block);
  EXPECT_EQ(client_->GetFlag(), 0x00FF00FE);
  EXPECT_TRUE(client_->Check(0x00010000));
  EXPECT_FALSE(client_->Check(0x0001));
}

TEST_F(OrvelClientTest, IdsCountersAndTasksComeBackFromTheWrittenRecord) {
  OrvelBase::SetOfflineMode(true);
  // The record says 41 launches and Init adds this one, hence the 42 below. Offline, nothing about
  // the launch is sent.
  InitOnline(HandRecord(1, 1, true));
  ASSERT_TRUE(client_->IsInit());
  // Counters may go down as well. The sign is part of the counter's text form, "x-5" against
  // "boot+1".
  client_->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"x", -5);
  auto other = std::make_shared<GameClient>();
  other->Load(client_->Write());
  EXPECT_EQ(other->GetUserId(), String(u"9"));
  EXPECT_EQ(other->GetFriendId(), String(u"f9"));
  EXPECT_EQ(other->GetAccountType(), 1);
  EXPECT_EQ(other->GetStartCount(), 42) << "the launch counted";
  EXPECT_EQ(other->GetFlag(), 0x1234);
  const auto common = other->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON);
  ASSERT_EQ(common.size(), 1u) << "no first boot after 41 launches";
  EXPECT_EQ(common[0].ToString(), String(u"boot+1"));
  const auto user = other->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].ToString(), String(u"x-5"));
  const auto tasks = other->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].url, String(u"https://h/x.php?_1=a"));
  EXPECT_EQ(testsupport::TextOf(tasks[0].send), std::string("\x01\x02"));
  EXPECT_EQ(tasks[0].time, 1000);
  EXPECT_EQ(tasks[0].count, 1);
  EXPECT_EQ(tasks[0].dayMax, -1);
  EXPECT_EQ(tasks[0].countMax, 100);
  EXPECT_EQ(other->tail, 77);
}

TEST_F(OrvelClientTest, ARecordNeverBringsTheGameHalfOfTheFlagWord) {
  ByteArray record = HandRecord(1, 0, false);
  // The flag word follows the version, both ids, the account type, the
  // start count and the reserved long.
  constexpr int32_t kFlagAt = 1 + (4 + 1) + (4 + 2) + 1 + 4 + 8;
  // Integers are stored with the high byte first, so these two bytes are bits 16 to 31 and the
  // stored word becomes 0x7FFF1234.
  record[kFlagAt] = 0x7F;
  record[kFlagAt + 1] = static_cast<uint8_t>(0xFF);
  // Load must also clear game bits the client already has in memory, not just refuse those in the
  // record.
  client_->On(0x00FF0000);
  client_->Load(record);
  EXPECT_EQ(client_->GetFlag(), 0x1234) << "bits 16 to 31 are cleared, whatever the record holds";
  const auto block = std::make_shared<orvel::ByteArrayOutputStream>();
  // A game block starts with the flag word. Its upper half 0x00AB joins the lower half 0x1234 that
  // came with the record.
  orvel::StreamUtil::WriteInt(block, static_cast<int32_t>(0x00AB0000));
  client_->LoadGame(block->ToByteArray());
  EXPECT_EQ(client_->GetFlag(), 0x00AB1234) << "the game block brings them back";
}

TEST_F(OrvelClientTest, CounterListsStayWithinTheRecordsCountByte) {
  // Fills the list to its limit with distinct names, c0, c1 and so on. A repeated name would raise
  // an existing counter and take no new place.
  for (int i = 0; i < OrvelBase::MAX_COUNTERS; ++i) {
    ASSERT_TRUE(client_->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, String::FromUtf8("c" + std::to_string(i)), 1));
  }
  // A new name past the limit is refused with false and not raised as an error, and the list keeps
  // what it has.
  EXPECT_FALSE(client_->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"one more", 1));
  EXPECT_TRUE(client_->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"c0", 1)) << "known names still count";
  OrvelBase::SetOfflineMode(true);
  InitOnline(ByteArray());
  auto other = std::make_shared<GameClient>();
  // Added after Init. "c5" was also among the names of the full list, so its being the only one
  // left shows that the old list was dropped.
  client_->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"c5", 1);
  other->Load(client_->Write());
  const auto user = other->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER);
  ASSERT_EQ(user.size(), 1u) << "Init empties both lists";
  EXPECT_EQ(user[0].name_, String(u"c5"));
}

// --- Life cycle ---------------------------------------------------------------------

TEST_F(OrvelClientTest, InitOncePerLaunchAndTheResetPreference) {
  OrvelBase::SetOfflineMode(true);
  InitOnline(HandRecord(1, 0, false));
  EXPECT_EQ(client_->GetStartCount(), 42);
  // Init saves once, so the raised launch count is handed to the game's save at the start of the
  // launch.
  EXPECT_EQ(client_->saves, 1);
  InitOnline(HandRecord(1, 0, false));
  EXPECT_EQ(client_->GetStartCount(), 42) << "a second Init does nothing";
  // Lifts the once-per-launch guard. The record written next holds 42 launches, and the Init that
  // reads it makes them 43.
  client_->Reboot();
  InitOnline(client_->Write());
  EXPECT_EQ(client_->GetStartCount(), 43) << "after Reboot Init reads the record and counts the launch again";

  // Reset only leaves a mark in the preferences. The next Init finds it, starts as on a first
  // launch and removes the mark, so the launch after that reads its record normally.
  client_->Reset();
  EXPECT_EQ(orvel::PlayerPrefs::GetInt(String(OrvelBase::PREF_RESET), 0), 1);
  // A new client stands for the next launch, because client_ has already been through its Init.
  auto fresh = std::make_shared<GameClient>();
  fresh->Init(211, u"dev", u"pub.example.invalid", HandRecord(1, 0, false), 0);
  EXPECT_EQ(fresh->GetUserId(), String(u"")) << "the reset launch ignores the record";
  EXPECT_EQ(fresh->GetStartCount(), 1);
  EXPECT_EQ(fresh->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON)[0].name_, String(u"first_boot"));
  EXPECT_FALSE(orvel::PlayerPrefs::HasKey(String(OrvelBase::PREF_RESET)));
  EXPECT_EQ(fresh->GetHost(), String(u"https://pub.example.invalid/")) << "scheme, slash and the HTTPS upgrade";
}

TEST_F(OrvelClientTest, StartCountStopsAtTheIntMaximum) {
  OrvelBase::SetOfflineMode(true);
  ByteArray bytes = HandRecord(1, 0, false);
  // user "9" (4+1), friend "f9" (4+2), type byte: the count starts at 1+5+6+1.
  const int at = 13;
  // Four bytes, high byte first: 0x7FFFFFFF, the largest int32_t. One more launch would overflow,
  // so Init must leave the count where it is.
  bytes[at] = 0x7F;
  bytes[at + 1] = 0xFF;
  bytes[at + 2] = 0xFF;
  bytes[at + 3] = 0xFF;
  client_->Init(211, u"d", u"p", bytes, 0);
  EXPECT_EQ(client_->GetStartCount(), INT32_MAX);
}

TEST_F(OrvelClientTest, AUserIdOfTheOtherServerIsToldAndChoosesTheHost) {
  // The in-game dialog stays current after Init returns, so its title and text can be compared.
  Config::GUI_DIALOG = true;
  struct Case {
    const char* name;
    bool debug;
    int8_t accountType;  // of the stored record
    const char16_t* told;
    const char16_t* host;
  };
  // Account type 0 marks an id of the development server and 1 one of the public server. The host
  // follows the id, and the player is told only when the id does not fit the build.
  const Case cases[] = {
      {"development id in a release build", false, 0, u"開発サーバーのユーザーIDです。\n開発サーバーへ接続します。",
       u"https://dev.example.invalid/"},
      {"public id in a debug build", true, 1, u"本番サーバーのユーザーIDです。\n本番サーバーへ接続します。",
       u"https://pub.example.invalid/"},
      {"public id in a release build", false, 1, nullptr, u"https://pub.example.invalid/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::DEBUG = c.debug;
    ByteArray record = HandRecord(1, 0, false);
    // The version takes 1 byte, the user id 5 and the friend id 6, so the account type is byte 12.
    record[12] = static_cast<uint8_t>(c.accountType);  // after the version and both ids
    auto fresh = std::make_shared<GameClient>();
    // The dialog of the case before may still be current. The silent case therefore checks that
    // the dialog has not changed, not that there is none.
    auto before = orvel::Dialog::Current();
    fresh->Init(211, u"dev.example.invalid", u"pub.example.invalid", record, 0);
    EXPECT_EQ(fresh->GetHost(), String(c.host));
    auto dialog = orvel::Dialog::Current();
    if (c.told == nullptr) {
      EXPECT_EQ(dialog, before);
    } else {
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->GetTitle(), String(u"ﾒｯｾｰｼﾞ"));
      EXPECT_EQ(dialog->GetText(), String(c.told));
    }
  }
  // With native dialogs nobody answers the question off the device: the
  // start goes on with the host the record names instead of asking forever.
  Config::GUI_DIALOG = false;
  Config::DEBUG = true;
  ByteArray record = HandRecord(1, 0, false);
  record[12] = 1;
  auto fresh = std::make_shared<GameClient>();
  fresh->Init(211, u"dev.example.invalid", u"pub.example.invalid", record, 0);
  EXPECT_TRUE(fresh->IsInit());
  EXPECT_EQ(fresh->GetHost(), String(u"https://pub.example.invalid/"));
}

TEST_F(OrvelClientTest, RestartBeginsAFreshClientWithTheGivenUserId) {
  OrvelBase::SetOfflineMode(true);
  // The record's 41 launches become 42 here, and Restart counts one more, which gives the 43
  // below.
  client_->Init(211, u"dev.example.invalid", u"pub.example.invalid", HandRecord(1, 0, false), 0);
  ASSERT_EQ(client_->GetUserId(), String(u"9"));
  client_->On(0x0004);
  client_->Restart(u"77");
  EXPECT_EQ(client_->GetUserId(), String(u"77"));
  EXPECT_EQ(client_->GetFriendId(), String(u""));
  EXPECT_EQ(client_->GetFlag(), 0);
  EXPECT_EQ(client_->GetStartCount(), 43) << "the launch counter goes on counting";
  EXPECT_EQ(client_->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON).size(), 1u) << "only \"boot\" is counted";
  // Restart goes through the whole start again and not just Init, so the client is started and
  // logged in when the call returns.
  EXPECT_TRUE(client_->IsStart());
  EXPECT_TRUE(client_->IsLogin());
  // No reset mark may stay behind, or the next launch would throw away the id that Restart was
  // given.
  EXPECT_FALSE(orvel::PlayerPrefs::HasKey(String(OrvelBase::PREF_RESET)));
}

TEST_F(OrvelClientTest, StartBeforeInitFails) {
  try {
    client_->Start();
    // Reached only if Start returns. FAIL records the failure and leaves the test without
    // throwing, so the handler below cannot hide it.
    FAIL() << "Start ran before Init";
  } catch (const orvel::OrvelException& e) {
    EXPECT_EQ(e.DisplayMessage(), String(u"OrvelServiceが初期化されていません"));
  }
}

TEST_F(OrvelClientTest, OfflineStartRunsEveryProcessWithoutSending) {
  OrvelBase::SetOfflineMode(true);
  client_->addStep = true;
  // Set before Init on purpose: an empty record must leave an id that is already there untouched.
  client_->SetUser(u"12");
  // At this level a failed login makes Start raise, so a Start that returns also shows that
  // offline the login counts as done.
  InitOnline(ByteArray(), OrvelBase::NETLEVEL_HIGH);
  client_->Start();
  EXPECT_TRUE(client_->IsStart());
  EXPECT_TRUE(client_->IsLogin());
  EXPECT_EQ(client_->GetUserId(), String(u"12")) << "offline the stored identity stays";
  EXPECT_EQ(client_->GetAccountType(), 1);
  EXPECT_EQ(client_->steps, std::vector<std::string>{"game"});
  // Weights 2, 1, 1, 1 (the game's step), 1.
  EXPECT_EQ(client_->progressAtStart, 3 * 100 / 6);
  EXPECT_EQ(client_->progressAtStep, 4 * 100 / 6);
  EXPECT_EQ(client_->GetStartProgress(), 100);
  std::lock_guard lock(Seen().mutex);
  EXPECT_TRUE(Seen().loginTargets.empty());
}

TEST_F(OrvelClientTest, TheStartsEndSendsTheAnalyticsQueue) {
  using orvel::analytics::AnalyticsTracker;
  // Restored in the editor, where nothing is sent; the hit's address is no
  // measurement host of the build, so its send drops it without a request.
  AnalyticsTracker::ResetForTest();
  orvel::PlayerPrefs::SetString(String(AnalyticsTracker::ANALYTICS_KEY), u"1https://other.invalid/collect\t0\t5");
  // Setup reads the queue from the preferences. The editor switch holds back the sending, so the
  // hit can be seen in the queue first.
  Config::OMBRA_EDITOR = true;
  AnalyticsTracker::Setup();
  ASSERT_EQ(AnalyticsTracker::GetQueue().size(), 1u);
  Config::OMBRA_EDITOR = false;
  OrvelBase::SetOfflineMode(true);
  InitOnline(ByteArray());
  EXPECT_EQ(AnalyticsTracker::GetQueue().size(), 1u) << "Init sends nothing";
  client_->Start();
  // The sending goes on after Start has returned, so the queue is checked only once the tracker is
  // idle.
  EXPECT_TRUE(testsupport::SpinUntil([] { return !AnalyticsTracker::IsSending(); }));
  EXPECT_TRUE(AnalyticsTracker::GetQueue().empty());
  // The stored copy has to shrink as well. If the hit stayed there, the next Setup would bring it
  // back.
  EXPECT_EQ(orvel::PlayerPrefs::GetString(String(AnalyticsTracker::ANALYTICS_KEY), String(u"")), u"1");
  // The tracker's state is static and TearDown does not touch it.
  AnalyticsTracker::ResetForTest();
}

TEST_F(OrvelClientTest, ProgressWithoutGameStepsIsTheMeanOfTheMarks) {
  OrvelBase::SetOfflineMode(true);
  InitOnline(ByteArray());
  EXPECT_EQ(client_->GetStartProgress(), 0);
  // Both marks only rise: the 30 after the 60 is ignored, and the 150 is cut to 100. The mean is
  // then (60 + 100) / 2 = 80.
  client_->SetSystemStartProgress(60);
  client_->SetSystemStartProgress(30);  // never lowered
  client_->SetOnStartProgress(150);     // at most 100
  EXPECT_EQ(client_->GetStartProgress(), (60 + 100) / 2);
}

TEST_F(OrvelClientTest, ADebugBuildWarnsOfAPublicHostBlockedAbroad) {
  const String loopback = String::FromUtf8(Server().Url("/"));
  struct Case {
    bool debug;
    bool offline;
    const char16_t* pubHost;  // null: the loopback service
    const char16_t* domains;
    const char16_t* warned;   // the host named by the toast; null: none
  };
  // The loopback address is warned of without any listed domain. A listed domain covers its
  // subdomains, with blanks in the list and the scheme, port and path of the host ignored. The
  // match goes by whole labels, so "notexample.net" is not covered by "example.net". A release
  // build and offline mode give no warning.
  const Case cases[] = {
      {true, false, nullptr, u"", u"『127.0.0.1』"},
      {true, false, u"http://game.example.net/", u"example.org, example.net", u"『game.example.net』"},
      {true, false, u"game.example.net:8080/x", u"example.net", u"『game.example.net』"},
      {true, false, u"http://game.example.net/", u"", nullptr},
      {true, false, u"http://notexample.net/", u"example.net", nullptr},
      {false, false, nullptr, u"", nullptr},
      {true, true, nullptr, u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.pubHost ? c.pubHost : u"loopback").ToUtf8() + (c.debug ? " debug" : "") +
                 (c.offline ? " offline" : ""));
    Config::DEBUG = c.debug;
    OrvelBase::SetOfflineMode(c.offline);
    // Must come after SetOfflineMode, which turns this switch on again when the mode goes back to
    // online.
    OrvelBase::IsUpdateAppList = false;  // no common server behind this test
    OrvelBase::BLOCKED_ABROAD_DOMAINS = c.domains;
    auto client = std::make_shared<GameClient>();
    OrvelBase::SetInstance(client);
    // The login goes to the loopback service in every build.
    client->Init(211, loopback, c.pubHost ? String(c.pubHost) : loopback, ByteArray(), OrvelBase::NETLEVEL_LOW);
    // Capturing begins after Init, so only what Start prints is searched.
    testsupport::ConsoleCapture console;
    client->Start();
    EXPECT_TRUE(client->IsStart());
    EXPECT_EQ(console.Contains(u"は海外でブロックされる可能性があります。"), c.warned != nullptr);
    if (c.warned) {
      EXPECT_TRUE(console.Contains(c.warned));
    }
  }
  // This list is static and TearDown does not reset it, so it is emptied here for the tests that
  // follow.
  OrvelBase::BLOCKED_ABROAD_DOMAINS = u"";
}

// --- Login ---------------------------------------------------------------------------

// A plain query's pieces, (name, decoded value) in order.
using Pieces = std::vector<std::pair<std::string, std::string>>;

// The country piece as the client sends it: left out when the device's
// locale names none.
Pieces CountryPiece() {
  const orvel::JLocalePtr locale = orvel::JLocale::GetDefault();
  // A missing locale and a locale without a country are treated alike: both give the empty text
  // and so no piece.
  const std::string country = locale ? locale->GetCountry().ToUtf8() : std::string();
  return country.empty() ? Pieces{} : Pieces{{"c", country}};
}

// Keeps the order of the parts. The tests compare whole lists, so a piece in the wrong place fails
// like a missing one.
Pieces Joined(std::initializer_list<Pieces> parts) {
  Pieces out;
  for (const Pieces& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(OrvelClientTest, FirstLoginStoresTheAnsweredIdentityAndSendsTheCredential) {
  {
    // The lock ends with this block. The login handler needs the same mutex, so holding it across
    // Start would keep the login from being answered.
    std::lock_guard lock(Seen().mutex);
    Seen().loginAnswers = {{200, "OK\n300\n1700000000000\n4711\n815\n3\n0\n17,0x1F,word"}};
  }
  InitOnline(ByteArray());
  client_->Start();
  EXPECT_EQ(client_->GetUserId(), String(u"4711"));
  EXPECT_EQ(client_->GetFriendId(), String(u"815"));
  EXPECT_EQ(client_->GetPackageId(), 3);
  EXPECT_EQ(client_->GetLatestVersion(), 300);
  ASSERT_EQ(client_->GetArgumentsNum(), 3);
  EXPECT_EQ(client_->GetArgumentInt(0), 17);
  // 0x1F is read as hexadecimal, 31. An argument that is no number gives 0, and an index outside
  // the list gives the empty text or 0 without raising.
  EXPECT_EQ(client_->GetArgumentInt(1), 31);
  EXPECT_EQ(client_->GetArgumentInt(2), 0);
  EXPECT_EQ(client_->GetArgument(2), String(u"word"));
  EXPECT_EQ(client_->GetArgument(-1), String(u""));
  EXPECT_EQ(client_->GetArgumentInt(3), 0);
  // Returns a copy made under the lock, so the comparisons below need no lock while the server may
  // still be running a handler.
  const auto targets = [] {
    std::lock_guard lock(Seen().mutex);
    return Seen().loginTargets;
  };
  ASSERT_EQ(targets().size(), 1u);
  const std::string plain = Plain(targets()[0]);
  // A first launch has no user id to send: the login's own pieces, then the
  // standard ones its query does not hold yet.
  EXPECT_EQ(servicetest::PlainPieces(plain),
            Joined({CountryPiece(), {{"pkg", "com.example.game"}, {"r", "0"}, {"pid", "25"}, {"ver", "211"}}}));
  EXPECT_EQ(orvel::PlayerPrefs::GetString(u"KEY", u""), String(u"")) << "the login makes no account key";

  // The next login sends the answered id as its credential, first.
  ASSERT_TRUE(client_->ConnectLogin(false, false));
  ASSERT_EQ(targets().size(), 2u);
  EXPECT_EQ(servicetest::PlainPieces(Plain(targets()[1])),
            Joined({{{"userid", "4711"}},
                    CountryPiece(),
                    {{"pkg", "com.example.game"}, {"r", "0"}, {"pid", "25"}, {"ver", "211"}}}));
  // Looks at the target as it was sent, without unscrambling: no readable "userid" may stand
  // there.
  EXPECT_EQ(servicetest::QueryValue(String::FromUtf8(targets()[1]), u"userid"), String(u""))
      << "the credential travels only inside the scrambled query";
}

TEST_F(OrvelClientTest, TheStartTakesANewerAppListFromTheCommonServer) {
  OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(Server().Url("/"));
  // The answer is built as the client reads it: the list's date 12, then the list as one string.
  const auto list = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(list, 12);
  orvel::StreamUtil::WriteString(list, String(u"0,2\n301,Sky"));
  {
    std::lock_guard lock(Seen().mutex);
    Seen().appList = testsupport::TextOf(list->ToByteArray());
  }
  InitOnline(ByteArray());
  client_->Start();
  EXPECT_EQ(client_->GetAppListDate(), 12);
  // The text has two lines but names a single app, "Sky", so one entry is expected.
  const auto apps = client_->GetAppList(false, false);
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_EQ(apps[0].Name, String(u"Sky"));
  std::lock_guard lock(Seen().mutex);
  ASSERT_EQ(Seen().appListTargets.size(), 1u);
  // The client held no list yet and says so with date 0. The answer's 12 is newer and is therefore
  // taken.
  EXPECT_EQ(PlainValue(Plain(Seen().appListTargets[0]), "date"), "0");
  EXPECT_EQ(client_->GetStartProgress(), 100);
  // The device copy is the answer, scrambled in place.
  using orvel::Storage;
  ByteArray stored = Storage::Read(Storage::MEDIA_DATAFOLDER, false, String(OrvelBase::APPLIST_FILE));
  // The stored bytes must differ from the answer. Comparing again after Decode, which works in
  // place with the key from SetUp, shows that nothing else was changed.
  EXPECT_NE(testsupport::TextOf(stored), testsupport::TextOf(list->ToByteArray()));
  orvel::Encrypter::Decode(stored);
  EXPECT_EQ(testsupport::TextOf(stored), testsupport::TextOf(list->ToByteArray()));
  // The file lies outside the preferences that TearDown clears. Left there, its date 12 could be
  // found by another test's client.
  Storage::Delete(Storage::MEDIA_DATAFOLDER, String(OrvelBase::APPLIST_FILE));
}

TEST_F(OrvelClientTest, LoginFailuresFollowTheNetworkLevel) {
  {
    std::lock_guard lock(Seen().mutex);
    // The request itself succeeds with status 200; it is the service's own first line, 1 instead
    // of "OK", that makes the login fail.
    Seen().loginAnswers = {{200, "1\nbusy"}};
  }
  InitOnline(ByteArray(), OrvelBase::NETLEVEL_LOW);
  // At the low level a refused login is only reported, by false. The same client raises for the
  // same answer as soon as it is told to enforce.
  EXPECT_FALSE(client_->ConnectLogin(false, false));
  EXPECT_FALSE(client_->IsLogin());
  EXPECT_ANY_THROW(client_->ConnectLogin(true, false)) << "enforce makes it propagate";
  client_->Start();  // the failed login does not stop the start
  EXPECT_TRUE(client_->IsStart());

  // A fresh client, because client_ has been initialised with the low level. Here the failed login
  // stops Start, and the client stays not started.
  auto high = std::make_shared<GameClient>();
  OrvelBase::SetInstance(high);
  high->Init(211, u"d", String::FromUtf8(Server().Url("/")), ByteArray(), OrvelBase::NETLEVEL_HIGH);
  EXPECT_ANY_THROW(high->Start());
  EXPECT_FALSE(high->IsStart());
  EXPECT_FALSE(orvel::Http::IsRetryEnable()) << "the retry switch is restored after a failure";
}

TEST_F(OrvelClientTest, TheLoginsRetryQuestionCoversItsOwnRequestOnly) {
  {
    std::lock_guard lock(Seen().mutex);
    Seen().loginAnswers = {{500, ""}};  // a transport failure: the kind a retry is asked for
  }
  Config::GUI_DIALOG = true;  // the in-game dialog stays current for the test to read
  InitOnline(ByteArray(), OrvelBase::NETLEVEL_LOW);
  // The call returns false although the question is still open, so the test can look at the dialog
  // and answer it afterwards.
  EXPECT_FALSE(client_->ConnectLogin(false, true));
  const std::shared_ptr<orvel::Dialog> shown = orvel::Dialog::Current();
  ASSERT_NE(shown, nullptr) << "the login asked about its failure";
  EXPECT_EQ(shown->GetType(), orvel::Dialog::DIALOG_ERROR);
  EXPECT_EQ(shown->GetTitle(), String(u"接続確認"));
  // Decides the open question as a player would, through a form of the same type. Finishing the
  // dialog then makes sure that none is current for the check at the end.
  orvel::DialogForm(orvel::Dialog::DIALOG_ERROR, u"", u"", String(), false).Decide();
  shown->Finish();
  {
    std::lock_guard lock(Seen().mutex);
    // One request only: the login was not sent again while its question was unanswered.
    ASSERT_EQ(Seen().retrySwitch.size(), 1u);
    EXPECT_FALSE(Seen().retrySwitch[0]) << "other threads' requests never saw the switch on";
  }
  // Without retry the same failure asks nothing.
  EXPECT_FALSE(client_->ConnectLogin(false, false));
  EXPECT_EQ(orvel::Dialog::Current(), nullptr);
  EXPECT_FALSE(orvel::Http::IsRetryEnable());
}

TEST_F(OrvelClientTest, AGameStepOfWeightOneLeavesAThirdAfterTheLogin) {
  client_->addStep = true;
  InitOnline(ByteArray());
  EXPECT_EQ(client_->GetStartProgress(), 0);
  ASSERT_TRUE(client_->ConnectLogin(false, false));
  // Weights 2 (the login, done), 1, 1, 1 (the game's step), 1.
  EXPECT_EQ(client_->GetStartProgress(), 2 * 100 / 6);
  EXPECT_EQ(client_->GetStartProgress(), 33);
}

TEST_F(OrvelClientTest, ShortLoginAnswersFailAndLeaveTheArgumentsEmpty) {
  {
    std::lock_guard lock(Seen().mutex);
    // The first answer stops after the user id and the second after the package id. They are
    // served in this order, one for each login below.
    Seen().loginAnswers = {{200, "OK\n300\n1700000000000\n4711"}, {200, "OK\n300\n1700000000000\n4711\n815\n3"}};
  }
  InitOnline(ByteArray(), OrvelBase::NETLEVEL_LOW);
  // Raised even at the low level and without enforce, unlike a refusal by the service, which only
  // returns false.
  EXPECT_ANY_THROW(client_->ConnectLogin(false, false));
  // Six lines are enough: the identity is complete, and the missing argument line simply means no
  // arguments.
  EXPECT_TRUE(client_->ConnectLogin(false, false));
  EXPECT_EQ(client_->GetArgumentsNum(), 0);
  EXPECT_EQ(client_->GetUserId(), String(u"4711"));
}

// --- User operations --------------------------------------------------------------------

TEST_F(OrvelClientTest, UserOperationCarriesTheIdTheModeAndTheCredential) {
  InitOnline(ByteArray());
  client_->SetUser(u"4711");
  struct Case {
    const char16_t* other;
    std::string body;
  };
  // The body starts with the user id as four bytes, high byte first: 4711 is 0x1267. The text, if
  // there is one, follows as a 4-byte length and its bytes, so "x" adds 0, 0, 0, 1 and the letter.
  // The lengths 4 and 9 are needed because both literals begin with a zero byte.
  const Case cases[] = {
      {nullptr, std::string("\0\0\x12\x67", 4)},
      {u"x", std::string("\0\0\x12\x67\0\0\0\x01x", 9)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(client_->ConnectUser(u"2", c.other ? String(c.other) : String()));
    // Taken after the request has been answered and released at the end of each round, before the
    // next request needs it in the handler.
    std::lock_guard lock(Seen().mutex);
    ASSERT_FALSE(Seen().userBodies.empty());
    EXPECT_EQ(Seen().userBodies.back(), c.body);
    // "pkg", "c" and "mode" in this order; the standard pieces follow, the
    // user id among them.
    EXPECT_EQ(servicetest::PlainPieces(Plain(Seen().userTargets.back())),
              Joined({{{"pkg", "com.example.game"}},
                      CountryPiece(),
                      {{"mode", "2"}, {"pid", "25"}, {"ver", "211"}, {"userid", "4711"}}}));
  }
  EXPECT_EQ(orvel::PlayerPrefs::GetString(u"KEY", u""), String(u"")) << "the request makes no account key";
}

TEST_F(OrvelClientTest, UserOperationOfflineWithoutIdAndOnFailure) {
  InitOnline(ByteArray());
  EXPECT_FALSE(client_->ConnectUser(u"2", String())) << "no user id";
  client_->SetUser(u"4711");
  OrvelBase::SetOfflineMode(true);
  EXPECT_FALSE(OrvelBase::IsUpdateAppList.load());
  // Offline the operation counts as done and returns true, whereas the missing user id above gave
  // false.
  EXPECT_TRUE(client_->ConnectUser(u"2", String()));
  {
    std::lock_guard lock(Seen().mutex);
    // This covers the call without a user id too: it was online, and it sent nothing either.
    EXPECT_TRUE(Seen().userTargets.empty()) << "offline nothing is sent";
  }
  OrvelBase::SetOfflineMode(false);
  // Going back online asks for both lists to be fetched again, as they may have changed in the
  // meantime.
  EXPECT_TRUE(OrvelBase::IsUpdateAppList.load());
  EXPECT_TRUE(OrvelBase::IsUpdateLineup.load());
  {
    std::lock_guard lock(Seen().mutex);
    Seen().userAnswer = {200, "6\nbad parameter"};
  }
  testsupport::ConsoleCapture console;
  // Printing is switched on so that the failure is logged at all. Otherwise the check that the id
  // is missing from the console would prove nothing.
  Config::PRINT = true;
  EXPECT_ANY_THROW(client_->ConnectUser(u"2", String()));
  EXPECT_TRUE(console.Contains(u"user_operation.php failed"));
  EXPECT_FALSE(console.Contains(u"4711")) << "the credential is never logged";
}

// A plain test without the fixture, so no SetUp has run for it. It clears the preferences itself,
// before to be sure a new key is made and after to leave none behind.
TEST(OrvelAccount, KeyIsMadeOnceAndKept) {
  orvel::PlayerPrefs::DeleteAll();
  const String first = orvel::OrvelAccount::Key();
  EXPECT_TRUE(orvel::OrvelAccount::IsKeyText(first)) << first.ToUtf8();
  EXPECT_EQ(orvel::OrvelAccount::Key(), first);
  EXPECT_EQ(orvel::PlayerPrefs::GetString(u"KEY", u""), first);
  // Drops the linked id and the login state held in memory. Without them the account reports an
  // empty id and no login.
  orvel::OrvelAccount::ResetForTest();
  EXPECT_EQ(orvel::OrvelAccount::UserObjectId(), String(u""));
  EXPECT_FALSE(orvel::OrvelAccount::IsLogined());
  orvel::PlayerPrefs::DeleteAll();
}

}  // namespace
