// The save worker: writes run one after the other in the order handed over,
// the caller going on at once; at most one waits behind the running one
// (a replacing write takes the place of a replacing one that waits); a
// failure stops the chain unless the failed write is standalone, and is
// reported once, after the undo steps of the failed writes, to its caller's
// reaction or raised; and record reads and writes outside the worker wait
// for the writes handed over before.

#include "framework/io/store/SaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/TestSupport.h"

namespace storetest {
namespace {

// What the writes did, from whatever thread.
class Trace {
 public:
  void Add(std::string e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
  }
  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  bool Has(const std::string& e) const {
    for (const auto& x : All())
      if (x == e) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

// A write that holds until its gate opens.
struct Gate {
  std::atomic<bool> open{false};
  void Pass() const {
    ASSERT_TRUE(testsupport::SpinUntil([this] { return open.load(); })) << "the gate never opened";
  }
};

class SaveWriterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (Gate* g : {&first_, &second_}) g->open.store(true);
    writer_.AwaitIdle();
  }

  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>(1'000'000)};
  Gate first_;
  Gate second_;
  Trace trace_;
  SaveWriter writer_;
};

TEST_F(SaveWriterTest, WritesRunInTheirOrderWhileTheCallerGoesOn) {
  writer_.Submit(
      [this] {
        trace_.Add("1 begins");
        first_.Pass();
        trace_.Add("1 ends");
      },
      {}, true);
  writer_.Submit([this] { trace_.Add("2"); }, {}, true);
  // Both handed over while the first is held: the caller did not wait.
  EXPECT_FALSE(trace_.Has("1 ends"));
  EXPECT_FALSE(writer_.IsIdle());
  first_.open.store(true);
  writer_.AwaitIdle();
  EXPECT_EQ(trace_.All(), (std::vector<std::string>{"1 begins", "1 ends", "2"}));
  EXPECT_NO_THROW(writer_.RaiseFailure());
}

TEST_F(SaveWriterTest, AThirdHandOverWaitsUntilTheRunningWriteIsDone) {
  writer_.Submit(
      [this] {
        first_.Pass();
        trace_.Add("1 done");
      },
      {}, true);
  writer_.Submit([this] { trace_.Add("2"); }, {}, true);
  // The first write may not even have started: the second then waits and
  // the third must wait too. The gate opens from another thread once the
  // third hand-over is under way.
  std::atomic<bool> third{false};
  std::thread opener([&] {
    testsupport::SpinUntil([&] { return third.load(); });
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    first_.open.store(true);
  });
  third.store(true);
  writer_.Submit([this] { trace_.Add("3"); }, {}, true);
  // Room behind the running write came only once the first had ended.
  EXPECT_TRUE(trace_.Has("1 done"));
  opener.join();
  writer_.AwaitIdle();
  EXPECT_EQ(trace_.All(), (std::vector<std::string>{"1 done", "2", "3"}));
}

TEST_F(SaveWriterTest, AFailureStopsTheChainAndIsRaisedOnceAfterTheUndoSteps) {
  writer_.Submit(
      [this] {
        first_.Pass();
        throw sys::IOException(u"disk full");
      },
      [this] { trace_.Add("undo 1"); }, true);
  writer_.Submit([this] { trace_.Add("2 ran"); }, [this] { trace_.Add("undo 2"); }, true);
  first_.open.store(true);
  writer_.AwaitIdle();
  // Nothing is raised before the owner asks, and the write behind the failed
  // one never ran.
  EXPECT_FALSE(trace_.Has("2 ran"));
  try {
    writer_.RaiseFailure();
    ADD_FAILURE() << "the failure was not raised";
  } catch (const sys::IOException& e) {
    EXPECT_EQ(e.Message(), String(u"disk full"));
  }
  // Newest first: the later save's memory goes back before the earlier's.
  EXPECT_EQ(trace_.All(), (std::vector<std::string>{"undo 2", "undo 1"}));
  EXPECT_NO_THROW(writer_.RaiseFailure()) << "a failure is raised once";
  // A later write runs again.
  writer_.Submit([this] { trace_.Add("3 ran"); }, {}, true);
  writer_.AwaitIdle();
  EXPECT_TRUE(trace_.Has("3 ran"));
}

TEST_F(SaveWriterTest, AWaitedWriteGivesItsFailureToItsCallerOnly) {
  const struct Case {
    const char* name;
    bool fails;
  } cases[] = {{"succeeds", false}, {"fails", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = writer_.Submit(
        [&c] {
          if (c.fails) throw sys::IOException(u"read-only folder");
        },
        [this] { trace_.Add("undo"); }, false);
    if (c.fails) {
      EXPECT_THROW(writer_.Await(outcome), sys::IOException);
    } else {
      EXPECT_NO_THROW(writer_.Await(outcome));
    }
    EXPECT_NO_THROW(writer_.RaiseFailure()) << "nothing is kept for the frame";
    EXPECT_FALSE(trace_.Has("undo")) << "the caller undoes what it changed";
  }
}

TEST_F(SaveWriterTest, AWaitedWriteRunsOnItsCallerBehindTheHandedOverOnesAndAheadOfLaterOnes) {
  writer_.Submit(
      [this] {
        first_.Pass();
        trace_.Add("handed over");
      },
      {}, true);
  std::thread opener([this] {
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    first_.open.store(true);
  });
  const std::thread::id caller = std::this_thread::get_id();
  writer_.RunNow([&] {
    trace_.Add(std::this_thread::get_id() == caller ? "waited, on the caller" : "waited, elsewhere");
    // A hand-over while the caller writes waits behind it.
    std::thread([this] { writer_.Submit([this] { trace_.Add("later"); }, {}, true); }).join();
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    trace_.Add("waited ends");
  });
  opener.join();
  writer_.AwaitIdle();
  EXPECT_EQ(trace_.All(), (std::vector<std::string>{"handed over", "waited, on the caller", "waited ends", "later"}));
}

// A turn reserved on one thread for another keeps its place: it waits for
// the writes handed over before, the ones handed over after it wait until
// its owner has written (or dropped the turn), and its failure reaches the
// owner only, stopping nothing behind it.
TEST_F(SaveWriterTest, AReservedTurnKeepsItsPlaceInTheOrderForItsOwner) {
  const struct Case {
    const char* name;
    bool runs;   // the owner writes; else it drops the turn unwritten
    bool fails;  // its write fails
  } cases[] = {{"written", true, false}, {"failing", true, true}, {"dropped", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace trace;
    first_.open.store(false);
    second_.open.store(false);
    writer_.Submit(
        [this, &trace] {
          first_.Pass();
          trace.Add("before");
        },
        {}, true);
    std::atomic<bool> reserved{false};
    bool raised = false;
    std::thread owner([&] {
      SaveWriter::Turn turn;
      // Reserved from elsewhere, as the UI thread reserves a worker's turn.
      std::thread([&, self = JThread::CurrentThread()] { turn = writer_.Reserve(self); }).join();
      reserved.store(true);
      second_.Pass();
      if (!c.runs) return;
      try {
        turn.Run([&] {
          // The owner is the writer: its own waits do not wait for itself.
          writer_.AwaitIdle();
          trace.Add("owner");
          if (c.fails) throw sys::IOException(u"disk full");
        });
      } catch (const sys::IOException&) {
        raised = true;
      }
    });
    std::thread opener([this] {
      for (int i = 0; i < 50; ++i) std::this_thread::yield();
      first_.open.store(true);
    });
    ASSERT_TRUE(testsupport::SpinUntil([&] { return reserved.load(); }));
    EXPECT_TRUE(trace.Has("before")) << "the turn came before the write handed over ahead of it was done";
    // Handed over behind the turn: it waits while the owner is held.
    writer_.Submit([&trace] { trace.Add("after"); }, {}, true);
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    EXPECT_FALSE(trace.Has("after")) << "a later write ran ahead of the turn";
    EXPECT_FALSE(writer_.IsIdle());
    second_.open.store(true);
    owner.join();
    opener.join();
    writer_.AwaitIdle();
    const std::vector<std::string> order = c.runs ? std::vector<std::string>{"before", "owner", "after"}
                                                  : std::vector<std::string>{"before", "after"};
    EXPECT_EQ(trace.All(), order);
    EXPECT_EQ(raised, c.fails) << "the owner learns its write's outcome";
    EXPECT_NO_THROW(writer_.RaiseFailure()) << "the owner's failure is its own, not a frame's";
  }
}

TEST_F(SaveWriterTest, AnErrorOfAnyKindReachesTheWaiterAsItWasRaised) {
  struct Stop {};
  const auto outcome = writer_.Submit([] { throw Stop{}; }, {}, false);
  EXPECT_THROW(writer_.Await(outcome), Stop);
  // The worker went on: a later write runs.
  std::atomic<bool> ran{false};
  writer_.Await(writer_.Submit([&ran] { ran.store(true); }, {}, false));
  EXPECT_TRUE(ran.load());
}

TEST_F(SaveWriterTest, OnlyAFailureOfAWriteOthersRelyOnStopsTheWritesBehindIt) {
  const struct Case {
    const char* name;
    bool standalone;
  } cases[] = {{"relied on", false}, {"standalone", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gate gate;
    SaveWriter::Handling failing;
    failing.reported = true;
    failing.standalone = c.standalone;
    writer_.Submit(
        [&gate] {
          gate.Pass();
          throw sys::IOException(u"disk full");
        },
        failing);
    std::atomic<bool> ran{false};
    writer_.Submit([&ran] { ran.store(true); }, {}, true);
    gate.open.store(true);
    writer_.AwaitIdle();
    EXPECT_EQ(ran.load(), c.standalone);
    // The failure itself reaches the frame either way, once.
    EXPECT_THROW(writer_.RaiseFailure(), sys::IOException);
    EXPECT_NO_THROW(writer_.RaiseFailure());
  }
}

TEST_F(SaveWriterTest, AReplacingWriteTakesOnlyTheWaitingPlaceOfAnotherReplacingOne) {
  const struct Case {
    const char* name;
    bool waitingReplaces;  // the write waiting behind the running one
    std::vector<std::string> trace;  // of the writes
  } cases[] = {
      // The newer write runs for both callers and the older never runs; the
      // hand-over did not wait for the running write.
      {"behind a replacing write", true, {"running", "newer"}},
      // Any other waiting write is never dropped: the hand-over waits for
      // room as any other does.
      {"behind another write", false, {"running", "older", "newer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace trace;
    Gate gate;
    writer_.Submit(
        [&] {
          gate.Pass();
          trace.Add("running");
        },
        {}, true);
    SaveWriter::Handling older;
    older.replaces = c.waitingReplaces;
    const auto olderOutcome = writer_.Submit([&trace] { trace.Add("older"); }, older);
    // The newer one fails: the older one's caller learns of it too.
    SaveWriter::Handling newer;
    newer.reported = true;
    newer.replaces = true;
    newer.reaction = [&trace](const std::exception_ptr&) { trace.Add("reaction"); };
    // A hand-over that waits for room needs the running write let go from
    // elsewhere; one that takes the waiting place returns while it is held.
    std::thread opener;
    if (!c.waitingReplaces) {
      opener = std::thread([&gate] {
        for (int i = 0; i < 50; ++i) std::this_thread::yield();
        gate.open.store(true);
      });
    }
    const auto newerOutcome = writer_.Submit(
        [&trace] {
          trace.Add("newer");
          throw sys::IOException(u"disk full");
        },
        newer);
    EXPECT_EQ(trace.Has("running"), !c.waitingReplaces) << "whether the hand-over waited for the running write";
    gate.open.store(true);
    if (opener.joinable()) opener.join();
    writer_.AwaitIdle();
    EXPECT_EQ(trace.All(), c.trace);
    EXPECT_EQ(olderOutcome == newerOutcome, c.waitingReplaces);
    if (c.waitingReplaces) {
      EXPECT_THROW(writer_.Await(olderOutcome), sys::IOException);
    } else {
      EXPECT_NO_THROW(writer_.Await(olderOutcome));
    }
    EXPECT_NO_THROW(writer_.RaiseFailure()) << "the newer one's caller reacts to it";
    EXPECT_TRUE(trace.Has("reaction"));
  }
}

TEST_F(SaveWriterTest, EachFailureGoesToItsCallersReactionAndTheFirstWithoutOneIsRaised) {
  SaveWriter::Handling logged;
  logged.reported = true;
  logged.reaction = [this](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const sys::Exception& e) {
      trace_.Add("reaction: " + e.Message().ToUtf8());
    }
  };
  for (const char16_t* text : {u"first", u"second", u"third", u"fourth"}) {
    const String message(text);
    const bool reacts = message == String(u"first") || message == String(u"third");
    if (reacts) {
      writer_.Submit([message] { throw sys::IOException(message); }, logged);
    } else {
      writer_.Submit([message] { throw sys::IOException(message); }, {}, true);
    }
    writer_.AwaitIdle();
  }
  EXPECT_TRUE(trace_.All().empty()) << "a reaction runs on the frame's thread, when it asks";
  try {
    writer_.RaiseFailure();
    ADD_FAILURE() << "the failure without a reaction was not raised";
  } catch (const sys::IOException& e) {
    EXPECT_EQ(e.Message(), String(u"second"));
  }
  EXPECT_EQ(trace_.All(), (std::vector<std::string>{"reaction: first", "reaction: third"}));
  EXPECT_NO_THROW(writer_.RaiseFailure()) << "the later failure without a reaction went with the first";
  EXPECT_EQ(trace_.All().size(), 2u) << "each reaction runs once";
}

// Read after write: a reader of records outside the worker sees the writes
// handed over before it, and the worker's own record calls do not wait for
// themselves.
class SaveWriterRecords : public StoreTest {
 protected:
  void TearDown() override {
    gate_.open.store(true);
    SaveWriter::Instance().AwaitIdle();
    StoreTest::TearDown();
  }
  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>(1'000'000)};
  Gate gate_;
};

TEST_F(SaveWriterRecords, RecordCallsOutsideTheWorkerWaitForThePendingWrite) {
  RecordStore::CreateRecordStore();
  std::vector<uint8_t> read;
  int32_t count = -1;
  const struct Case {
    const char* name;
    std::function<void()> call;   // on the test thread, while the write is held
    std::function<void()> check;  // once the writer is idle
  } cases[] = {
      {"a read", [&] { read = VectorOf(RecordStore::ReadRecord(0, 1)); },
       [&] { EXPECT_EQ(read, VectorOf("new")); }},
      {"a count", [&] { count = RecordStore::OpenRecordStore(0)->GetNumRecords(); }, [&] { EXPECT_EQ(count, 4); }},
      {"a removal", [] { RecordStore::OpenRecordStore(0)->RemoveAllRecord(); },
       [] { EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 0) << "the removal came before the write"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore::OpenRecordStore(0)->RemoveAllRecord();
    RecordStore::WriteRecord(0, 1, BytesOf("old"));
    gate_.open.store(false);
    SaveWriter::Instance().Submit(
        [this] {
          gate_.Pass();
          auto store = RecordStore::OpenRecordStore(0);
          // The worker's own reads do not wait for the write they are in.
          EXPECT_EQ(VectorOf(store->ReadRecord(1)), VectorOf("old"));
          store->WriteRecord(1, BytesOf("new"));
          store->WriteRecord(3, BytesOf("added"));
        },
        {}, true);
    std::thread opener([this] {
      for (int i = 0; i < 50; ++i) std::this_thread::yield();
      gate_.open.store(true);
    });
    c.call();
    opener.join();
    SaveWriter::Instance().AwaitIdle();
    c.check();
    EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure());
  }
}

}  // namespace
}  // namespace storetest
