// The client's backups against a loopback backup server: when a backup is
// reserved, how long the backup thread holds the next attempt after each
// outcome, and the packing of the uploaded body.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::PlayerPrefs;
using orvel::String;

// The server's threads fill this while the test reads it and sets fail, so both sides take the
// mutex. A refused upload returns before it is recorded, so uploads holds successful ones only.
struct BackupServerState {
  std::mutex mutex;
  bool fail = false;  // answer the upload with an error
  std::vector<std::string> uploads;
  int32_t serverAsks = 0;
};

BackupServerState& Seen() {
  static BackupServerState seen;
  return seen;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Get("/cgi/server.php", [](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(Seen().mutex);
      ++Seen().serverAsks;
      res.set_content("OK\n", "text/plain");
    });
    s.Post("/cgi/savedata.php", [](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(Seen().mutex);
      if (Seen().fail) {
        res.set_content("NG\n1\nbusy", "text/plain");
        return;
      }
      Seen().uploads.push_back(req.body);
      res.set_content("OK\n", "text/plain");
    });
  });
  return server;
}

// 2027-01-01 00:00 UTC.
constexpr int64_t kStart = 1798761600000;
// The preferences keep times as 32-bit integers in seconds; in milliseconds this date would not
// fit.
constexpr int32_t kStartSeconds = static_cast<int32_t>(kStart / 1000);

// Lets a test set started_ directly, since no backup is attempted before the client has started.
class BackupClient : public servicetest::LoggedInClient<> {
 public:
  explicit BackupClient(const std::string& host) : LoggedInClient(host) {}
  void SetStarted(bool on) { started_ = on; }
};

class BackupTest : public ::testing::Test {
 protected:
  // The test clock is installed before the client exists, so the first time the client or its
  // thread reads is already kStart.
  BackupTest() : clock_(std::make_shared<testsupport::CoarseClock>(kStart, 100)), scoped_(clock_) {
    servicetest::BeginLoopbackClient(ByteArray{0x21, 0x42, 0x63});
    PlayerPrefs::DeleteAll();
    develop_ = OrvelBase::BACKUP_SERVER_DEVELOP.Get();
    public_ = OrvelBase::BACKUP_SERVER_PUBLIC.Get();
    OrvelBase::BACKUP_SERVER_DEVELOP = String::FromUtf8(Server().Url("/"));
    OrvelBase::BACKUP_SERVER_PUBLIC = String::FromUtf8(Server().Url("/"));
    {
      std::lock_guard lock(Seen().mutex);
      Seen().fail = false;
      Seen().uploads.clear();
      Seen().serverAsks = 0;
    }
    client_ = std::make_shared<BackupClient>(Server().Url("/"));
    client_->SetStarted(true);
    OrvelBase::SetInstance(client_);
  }
  ~BackupTest() override {
    // The client outlives its backup thread.
    EXPECT_TRUE(testsupport::SpinUntil([this] { return !client_->IsBackupRunning(); }));
    // The servers go back only after the wait above, because a running backup thread could still
    // be asking for their addresses.
    OrvelBase::BACKUP_SERVER_DEVELOP = develop_;
    OrvelBase::BACKUP_SERVER_PUBLIC = public_;
    servicetest::EndLoopbackClient();
    PlayerPrefs::DeleteAll();
  }

  static ByteArray Data() { return testsupport::BytesOf("the player's save"); }

  // One frame step that starts an attempt; how long the thread then held
  // (the clock counts sleeps of 100 ms and more: the hold's steps, not
  // the request's polls)
  // the next attempt back.
  int64_t AttemptHold() {
    const int64_t before = clock_->NowMillis();
    client_->UpdateBackupReserve();
    EXPECT_TRUE(client_->IsBackupRunning()) << "an attempt starts";
    EXPECT_TRUE(testsupport::SpinUntil([this] { return !client_->IsBackupRunning(); }));
    // Both readings come from the test clock, which the thread's long sleeps move forward. A hold
    // of an hour is thus measured without waiting for it.
    return clock_->NowMillis() - before;
  }
  // A missing key reads as -1, so the tests below use -1 to mean that nothing is stored.
  static int32_t Pref(const char16_t* key) { return PlayerPrefs::GetInt(String(key), -1); }
  static size_t Uploads() {
    std::lock_guard lock(Seen().mutex);
    return Seen().uploads.size();
  }

  // Members are initialised in the order of their declaration, and scoped_ is built from clock_,
  // so clock_ has to stay above it.
  std::shared_ptr<testsupport::CoarseClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::ConfigSnapshot config_;
  String develop_, public_;
  std::shared_ptr<BackupClient> client_;
};

TEST_F(BackupTest, NothingIsReservedOrSentWithoutAMethodOrBeforeTheStart) {
  struct Case {
    const char* name;
    bool method;
    bool started;
  } cases[] = {{"no method", false, true}, {"not started", true, false}};
  // The case without a method has to run first, because a method set by one case stays on the
  // shared client for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    client_->SetStarted(c.started);
    if (c.method) client_->SetBackupMethod([] { return Data(); }, 60000);
    PlayerPrefs::SetInt(String(OrvelBase::BACKUP_RESERVE_PREF), 1);
    // Thirty days are well past the 60-second interval, so time cannot be what holds the backup
    // back.
    clock_->Advance(int64_t{30} * 24 * 3600 * 1000);
    client_->Update();
    EXPECT_FALSE(client_->IsBackupRunning());
    EXPECT_EQ(Pref(OrvelBase::BACKUP_RESERVE_PREF), 1) << "the reservation waits";
    EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), -1) << "no period began";
  }
  EXPECT_EQ(Uploads(), 0u);
  // Without a method an upload asked for directly sends nothing either.
  client_->SetBackupMethod(nullptr, 0);
  EXPECT_FALSE(client_->BackupUpload());
  EXPECT_EQ(Uploads(), 0u);
}

// The interval is given in milliseconds and stored in seconds, 3600000 as 3600. The first update
// only marks the start of the period. After 3600 seconds nothing happens, since the elapsed time
// must be greater than the interval; at 3601 the attempt starts.
TEST_F(BackupTest, AnAutomaticPeriodReservesOnceItsIntervalHasPassed) {
  // No data: each attempt re-reserves and leaves the dates alone, so the
  // period's own marks stay readable.
  client_->SetBackupMethod([] { return ByteArray(); }, 3600000);
  EXPECT_EQ(Pref(OrvelBase::BACKUP_INTERVAL_PREF), 3600);
  client_->UpdateBackupReserve();
  EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), kStartSeconds) << "the period begins";
  EXPECT_FALSE(client_->IsBackupRunning());
  clock_->Advance(3600000);
  client_->UpdateBackupReserve();
  EXPECT_FALSE(client_->IsBackupRunning()) << "exactly the interval has not run out";
  clock_->Advance(1000);
  EXPECT_EQ(AttemptHold(), 30000) << "no data holds 30 seconds";
  EXPECT_EQ(Pref(OrvelBase::BACKUP_RESERVE_PREF), 1) << "re-reserved";
  // The mark is made when the backup is reserved, so the 30 seconds the thread then holds are not
  // in it.
  EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), kStartSeconds + 3601) << "a period begins at the reservation";
  EXPECT_EQ(Pref(OrvelBase::BACKUP_INTERVAL_PREF), -1) << "the next period takes the next interval";
  EXPECT_EQ(Uploads(), 0u);
}

// The first call stores 3600, and the second cannot replace it while it is there. The reservation
// at 3601 seconds deletes the key, so the third call finds none and stores its 7200.
TEST_F(BackupTest, AStoredIntervalHoldsUntilAReservationDeletesIt) {
  client_->SetBackupMethod([] { return ByteArray(); }, 3600000);
  client_->SetBackupMethod([] { return ByteArray(); }, 7200000);
  EXPECT_EQ(Pref(OrvelBase::BACKUP_INTERVAL_PREF), 3600) << "a later launch keeps the period's interval";
  client_->UpdateBackupReserve();
  clock_->Advance(3601000);
  // The hold itself does not matter here; the call is used to let the reservation happen and to
  // wait for the thread to end.
  AttemptHold();
  client_->SetBackupMethod([] { return ByteArray(); }, 7200000);
  EXPECT_EQ(Pref(OrvelBase::BACKUP_INTERVAL_PREF), 7200);
  // A random interval lies between 3 days and just under 7.
  PlayerPrefs::DeleteKey(String(OrvelBase::BACKUP_INTERVAL_PREF));
  client_->SetBackupMethod([] { return ByteArray(); });
  const int32_t seconds = Pref(OrvelBase::BACKUP_INTERVAL_PREF);
  EXPECT_GE(seconds, 259200);
  EXPECT_LT(seconds, 604800);
}

// After the clock goes back a day, the stored start lies in the future. The next update replaces
// it with the current time, so the attempt comes 3601 seconds later; counting from the old start
// would hold it back for more than a day.
TEST_F(BackupTest, AClockSetBackStartsThePeriodAgain) {
  client_->SetBackupMethod([] { return ByteArray(); }, 3600000);
  client_->UpdateBackupReserve();
  const int64_t dayBefore = kStart - int64_t{24} * 3600 * 1000;
  clock_->Set(dayBefore);
  client_->UpdateBackupReserve();
  EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), kStartSeconds - 24 * 3600);
  EXPECT_FALSE(client_->IsBackupRunning());
  // The interval counts from the new start, long before the old one comes
  // round.
  clock_->Set(dayBefore + 3601000);
  EXPECT_EQ(AttemptHold(), 30000);
  EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), kStartSeconds - 24 * 3600 + 3601);
}

// With the switch off no period even begins, so the last-time key stays missing through thirty
// days. A reservation made with BackupUploadReserve does not depend on the switch and is uploaded
// at the next update.
TEST_F(BackupTest, AutomaticBackupsSwitchedOffLeaveOnlyAskedForOnes) {
  client_->SetBackupMethod([] { return Data(); }, 3600000);
  EXPECT_TRUE(client_->IsAutoBackup());
  client_->SetIsAutoBackup(false);
  EXPECT_FALSE(client_->IsAutoBackup());
  client_->UpdateBackupReserve();
  clock_->Advance(int64_t{30} * 24 * 3600 * 1000);
  client_->UpdateBackupReserve();
  EXPECT_FALSE(client_->IsBackupRunning());
  EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), -1);
  client_->BackupUploadReserve();
  EXPECT_EQ(AttemptHold(), 180000);
  EXPECT_EQ(Uploads(), 1u);
}

// The holds are 5, 10, 30 and 60 minutes, and 60 is repeated for further failures. A success holds
// 3 minutes and starts the row again, which the last attempt shows by holding 5.
TEST_F(BackupTest, TheThreadHoldsLongerAfterEachFailureUntilASuccess) {
  client_->SetBackupMethod([] { return Data(); }, 0);
  struct Attempt {
    bool fail;
    int64_t hold;
  } attempts[] = {{true, 300000}, {true, 600000}, {true, 1800000}, {true, 3600000},
                  {true, 3600000}, {false, 180000}, {true, 300000}};
  client_->BackupUploadReserve();
  size_t uploads = 0;
  for (size_t i = 0; i < std::size(attempts); ++i) {
    SCOPED_TRACE("attempt " + std::to_string(i + 1));
    {
      std::lock_guard lock(Seen().mutex);
      Seen().fail = attempts[i].fail;
    }
    EXPECT_EQ(AttemptHold(), attempts[i].hold);
    if (!attempts[i].fail) ++uploads;
    EXPECT_EQ(Uploads(), uploads);
    // A failed attempt leaves the reservation in place, so the next frame step retries by itself.
    // A success removes it, and the loop has to reserve anew or the next attempt would not start.
    EXPECT_EQ(Pref(OrvelBase::BACKUP_RESERVE_PREF), attempts[i].fail ? 1 : -1);
    if (!attempts[i].fail) client_->BackupUploadReserve();
  }
}

TEST_F(BackupTest, ASuccessStoresItsDateAndUploadsThePackedData) {
  // The long run of one letter packs well, which ensures that the uploaded block is shorter than
  // the data and so carries the marker.
  const ByteArray data = testsupport::BytesOf(std::string(4000, 'a') + "the rest of the save");
  client_->SetBackupMethod([data] { return data; }, 0);
  EXPECT_EQ(client_->GetLastBackupTime(), 0);
  clock_->Advance(5000);
  ASSERT_TRUE(client_->BackupUpload());
  // The time is kept in whole seconds and returned in milliseconds, so anything below a second is
  // cut off.
  EXPECT_EQ(client_->GetLastBackupTime(), (kStart + 5000) / 1000 * 1000);
  EXPECT_EQ(Pref(OrvelBase::BACKUP_LASTTIME_PREF), kStartSeconds + 5);
  std::string body;
  {
    std::lock_guard lock(Seen().mutex);
    ASSERT_EQ(Seen().uploads.size(), 1u);
    EXPECT_EQ(Seen().serverAsks, 1) << "the backup server is asked for first";
    body = Seen().uploads[0];
  }
  ASSERT_GT(body.size(), 3u);
  EXPECT_EQ(body.substr(0, 3), "ZIP");
  EXPECT_LT(body.size(), static_cast<size_t>(data.Length()));
  // The three marker bytes are not part of the compressed block and have to be cut off before
  // Compressor reads it.
  EXPECT_EQ(testsupport::TextOf(orvel::Compressor::Expand(testsupport::BytesOf(body.substr(3)))),
            testsupport::TextOf(data));
}

// Offline, the attempt still runs its thread and holds 30 seconds, as it does without data. The
// reservation stays, so the backup is made up for later, and not even the server address is asked
// for.
TEST_F(BackupTest, OfflineNoUploadIsMade) {
  client_->SetBackupMethod([] { return Data(); }, 0);
  OrvelBase::SetOfflineMode(true);
  client_->BackupUploadReserve();
  EXPECT_EQ(AttemptHold(), 30000);
  EXPECT_EQ(Pref(OrvelBase::BACKUP_RESERVE_PREF), 1);
  EXPECT_EQ(Uploads(), 0u);
  std::lock_guard lock(Seen().mutex);
  EXPECT_EQ(Seen().serverAsks, 0);
}

TEST(OrvelBackupCompress, OnlyAShorterBlockThatExpandsBackIsMarked) {
  std::vector<uint8_t> everyByte(256);
  // Since 37 is odd, the products modulo 256 are all different, so each byte value occurs exactly
  // once (11, 48, 85 and so on). With no repetition to use, packing cannot make the block shorter.
  for (size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<uint8_t>(i * 37 + 11);
  struct Case {
    const char* name;
    ByteArray data;
    bool packed;
  } cases[] = {
      {"null", ByteArray(), false},
      {"empty", ByteArray(0), false},
      {"one byte", ByteArray{7}, false},
      {"every byte value once", ByteArray::From(everyByte), false},
      {"a long run", testsupport::BytesOf(std::string(300, 'x')), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool verify : {false, true}) {
      const ByteArray out = OrvelBase::Compress(c.data, verify);
      if (!c.packed) {
        // Data that does not shrink comes back as the same array, not as a copy, so a caller that
        // changes the result changes its own data.
        EXPECT_TRUE(ReferenceEquals(out, c.data)) << "the data itself";
        continue;
      }
      ASSERT_GT(out.Length(), 3);
      EXPECT_EQ(testsupport::TextOf(out).substr(0, 3), "ZIP");
      // OrvelBase::Expand takes the block with its marker still on, unlike Compressor::Expand,
      // which needs it removed.
      EXPECT_TRUE(SequenceEqual(OrvelBase::Expand(out), c.data)) << "the client's own expansion reads it";
    }
  }
}

}  // namespace
