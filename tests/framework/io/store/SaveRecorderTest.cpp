/*
 * Drives a SaveRecorder through saves made at once, saves deferred to the end of a frame update
 * and auto-saves packed on a background thread, and checks the order of events and the bytes that
 * come out. The fixture plays the host: the test thread runs frames by hand, while the client's
 * notifications and the recorder's hooks write to one shared log whose order is the evidence.
 * Packing callbacks hold the worker at a chosen point until a flag, a frame count or the virtual
 * clock says go on, so the interleavings are forced and not left to chance. An auto-save begins
 * packing only after a frame update has ended, so a test waiting for one must keep running frames.
 */
#include "framework/io/store/SaveRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// Where the virtual clock starts, in milliseconds; tests express waits as this plus an offset.
constexpr int64_t kStart = 1'000'000;

// Every hook and callback writes one line here, from whatever thread.
class EventLog {
 public:
  void Add(std::string e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
  }
  // Returns a copy, so callers scan it without holding the mutex while other threads go on adding.
  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Goes through All and must not take the mutex itself: it is not recursive, and All locks it.
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : All()) n += x == e ? 1 : 0;
    return n;
  }
  // Position of the first occurrence, -1 when absent.
  int IndexOf(const std::string& e) const {
    const auto all = All();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == e) return static_cast<int>(i);
    return -1;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

// Logs only the notifications around a game save. It keeps a reference to the log, which must
// outlive it.
class RecordingClient : public OrvelBase {
 public:
  explicit RecordingClient(EventLog& log) : log_(log) {}
  void Save() override {}
  void SaveAll() override {}
  void OnSaveGameBegin() override { log_.Add("begin"); }
  void OnSaveGameEnd() override { log_.Add("end"); }
  EventLog& log_;
};

class TestRecorder : public SaveRecorder {
 public:
  explicit TestRecorder(EventLog& log) : SaveRecorder(false), log_(log) {}
  // Cancels here and not in the base destructor, because by then onSaveGame is gone and virtual
  // calls no longer reach the overrides of this class.
  ~TestRecorder() override { CancelAutoSave(); }
  std::function<void(bool)> onSaveGame;

 protected:
  // Logs before it calls onSaveGame, so a callback that throws still leaves its line in the log.
  void OnSaveGame(bool autoSave) override {
    log_.Add(autoSave ? "save(auto)" : "save(manual)");
    if (onSaveGame) onSaveGame(autoSave);
  }
  void OnSaveSystem() override { log_.Add("system"); }
  void PreSaveGame() override { log_.Add("pre"); }
  void PostSaveGame() override { log_.Add("post"); }

 private:
  EventLog& log_;
};

class Form : public FormBase {
 public:
  explicit Form(int32_t id) : FormBase(id) {}
  bool Update() override {
    if (onUpdate) onUpdate();
    return true;
  }
  std::function<void()> onUpdate;
};

// Low byte first and 16 bits only: 300 gives {44, 1}, and values that differ by 65536 give the
// same block.
ByteArray Bytes(int32_t value) { return ByteArray{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}; }

class SaveRecorderTest : public ::testing::Test {
 protected:
  SaveRecorderTest()
      : clock_(std::make_shared<sys::VirtualClock>(kStart)),
        scoped_(clock_),
        client_(std::make_shared<RecordingClient>(log_)),
        recorder_(log_) {
    // The client must be installed and the two forms stacked before the first frame. That frame
    // runs here, so a test starts with one update behind it and frames_ at 1.
    OrvelBase::SetInstance(client_);
    base_ = std::make_shared<Form>(1);
    top_ = std::make_shared<Form>(2);
    fm_.Push(base_);
    fm_.Push(top_);
    Frame();
  }
  ~SaveRecorderTest() override {
    // The auto-save is cancelled while the client is still installed and the forms still exist;
    // the members go only after this body.
    recorder_.CancelAutoSave();
    OrvelBase::SetInstance(nullptr);
  }

  // One host frame: the UI-thread queue, the update, the repaint's re-arm.
  void Frame() {
    app_.ExecuteUIMethods();
    fm_.Execute();
    if (auto top = fm_.GetTopForm(); top && top->GetProcessMode() == FormManagerBase::MODE_DRAW)
      top->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
    // Counted after the update, so a packing callback that sees the number rise knows that an
    // update has ended.
    frames_.fetch_add(1);
  }
  // Runs frames until `done`; false when it never came.
  bool FramesUntil(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [&] {
      // The gate is tried and not waited for: while a callback holds it the frame is skipped and
      // the loop goes on asking done.
      std::unique_lock gate(frameGate_, std::try_to_lock);
      if (gate.owns_lock()) Frame();
    });
  }
  // The blocks start out null, which lets a test tell whether packing wrote into the game's own
  // record.
  std::shared_ptr<Property> Record(int32_t blocks) {
    auto p = std::make_shared<Property>();
    p->ints = IntArray{7, 8};
    p->bins = Array<ByteArray>(blocks);
    return p;
  }

  // The order of these members matters. The clock exists before it is installed, and the log is
  // built before the client and the recorder that refer to it and destroyed after them.
  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  EventLog log_;
  std::shared_ptr<RecordingClient> client_;
  FormManagerBase fm_;
  TestRecorder recorder_;
  std::shared_ptr<Form> base_, top_;
  std::atomic<int> frames_{0};
  // Held by a packing callback to keep frame updates out of its pass.
  std::mutex frameGate_;
};

TEST_F(SaveRecorderTest, SaveNowRunsTheHooksBetweenTheClientNotifications) {
  recorder_.SaveGame(false, true);
  recorder_.SaveSystem();
  const std::vector<std::string> expected{"begin", "pre", "save(manual)", "post", "end", "system"};
  EXPECT_EQ(log_.All(), expected);
}

// A hook that throws ends the save early: the exception passes through SaveGame, and the client
// gets no end notification.
TEST_F(SaveRecorderTest, AFailingHookReachesTheCallerAndReleasesTheLock) {
  recorder_.onSaveGame = [](bool) { throw sys::IOException(u"disk full"); };
  EXPECT_THROW(recorder_.SaveGame(false, true), sys::IOException);
  EXPECT_EQ(log_.Count("end"), 0);
  // Another thread gets the lock: the failed save let it go.
  std::atomic<bool> got{false};
  // The check needs a second thread, since the holder may take the lock again and would succeed
  // here even if it had never been released.
  std::thread other([&] {
    recorder_.Lock();
    got = true;
    recorder_.Unlock();
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return got.load(); }));
  other.join();
}

// Requests made inside an update collapse to one save of each kind. For {true, true, false} the
// two automatic ones become one, and the manual one runs first although it was asked for last.
TEST_F(SaveRecorderTest, DeferredSavesRunOnceEachAtTheFrameEndManualFirst) {
  struct Case {
    const char* name;
    std::vector<bool> requests;  // true = automatic
    std::vector<std::string> saves;
  };
  const Case cases[] = {
      {"two automatic and one manual", {true, true, false}, {"save(manual)", "save(auto)"}},
      {"two automatic", {true, true}, {"save(auto)"}},
      {"manual twice", {false, false}, {"save(manual)"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> duringUpdate;
    // Runs inside Execute, so the copy of the log taken here shows what had been saved before the
    // update ended.
    top_->onUpdate = [&] {
      for (bool autoSave : c.requests) recorder_.SaveGame(autoSave, false);
      duringUpdate = log_.All();
    };
    const auto before = log_.All().size();
    Frame();
    // Cleared before the second frame below, which would otherwise make the same requests again
    // and hide whether anything was left over.
    top_->onUpdate = nullptr;
    EXPECT_EQ(duringUpdate.size(), before) << c.name << ": nothing is saved inside the update";
    std::vector<std::string> saves;
    const auto all = log_.All();
    // Looks only at lines added by this frame and keeps those that start with "save(", dropping
    // the notifications and the pre and post hooks.
    for (std::size_t i = before; i < all.size(); ++i)
      if (all[i].rfind("save(", 0) == 0) saves.push_back(all[i]);
    EXPECT_EQ(saves, c.saves) << c.name;
    // Nothing is left over for the next frame.
    const auto after = log_.All().size();
    Frame();
    EXPECT_EQ(log_.All().size(), after) << c.name;
  }
}

TEST_F(SaveRecorderTest, TwoThreadsNeverHoldTheSaveLockAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::atomic<int> inside{0};
  std::atomic<int> worst{0};
  std::atomic<int> entries{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        recorder_.Lock();
        if (i % 3 == t % 3) recorder_.Lock();  // the holder may take it again
        // fetch_add gives the old count, so one is added to include this thread; a correct lock
        // makes this 1 each time.
        const int now = inside.fetch_add(1) + 1;
        int w = worst.load();
        // Raises the maximum without a lock. A failed exchange reloads w, so the loop ends as soon
        // as another thread has stored a value at least as large.
        while (now > w && !worst.compare_exchange_weak(w, now)) {
        }
        entries.fetch_add(1);
        std::this_thread::yield();
        // Must come before the last unlock, or the next holder could count itself while this
        // thread is still counted and worst would read 2 with a correct lock.
        inside.fetch_sub(1);
        if (i % 3 == t % 3) recorder_.Unlock();
        // Sometimes the frame's forced release, which drops every hold.
        recorder_.Unlock(i % 5 == 0);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(worst.load(), 1);
  EXPECT_EQ(entries.load(), kThreads * kRounds);
}

// Neither the plain nor the forced release has an effect from a thread that does not hold the
// lock; only the holder's own Unlock lets the contender in.
TEST_F(SaveRecorderTest, AnUnlockByAnotherThreadDoesNotReleaseTheHolder) {
  recorder_.Lock();
  std::thread other([&] {
    recorder_.Unlock(false);
    recorder_.Unlock(true);
  });
  other.join();
  std::atomic<bool> got{false};
  std::thread contender([&] {
    recorder_.Lock();
    got = true;
    recorder_.Unlock();
  });
  // The contender polls (10 ms of virtual time per look) and stays out.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 200; }));
  EXPECT_FALSE(got.load());
  recorder_.Unlock();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return got.load(); }));
  contender.join();
}

TEST_F(SaveRecorderTest, AManualSaveCancelsARunningAutoSaveBeforeItsHook) {
  auto record = Record(2);
  std::atomic<bool> packing{false};
  recorder_.SaveGame(
      true, record,
      [&](int32_t id) {
        // Holds the worker in its first block, so the manual save is certain to meet an auto-save
        // that is still packing.
        if (id == 0) {
          packing = true;
          // Keeps packing until the save is cancelled.
          testsupport::SpinUntil([&] { return recorder_.IsBreak(); });
          log_.Add("pack-cancelled");
        }
        return Bytes(id);
      },
      nullptr, [&](const ByteArray&) { log_.Add("stored"); }, nullptr,
      [&](const Array<ByteArray>&) { log_.Add("packed"); }, false);
  ASSERT_TRUE(FramesUntil([&] { return packing.load(); }));
  EXPECT_TRUE(recorder_.IsAutoSaving());

  recorder_.onSaveGame = [&](bool) {
    log_.Add(recorder_.IsAutoSaving() ? "hook-while-autosaving" : "hook-after-autosave");
  };
  recorder_.SaveGame(false, true);

  EXPECT_EQ(log_.Count("stored"), 0);
  EXPECT_EQ(log_.Count("hook-after-autosave"), 1);
  // The post-pack callback runs for a cancelled pass too, so its line marks the end of that pass.
  // An absent line gives -1, which would pass the less-than check below, hence the assertion
  // first.
  const int cancelled = log_.IndexOf("packed");
  ASSERT_GE(cancelled, 0) << "the packing pass ended before the save went on";
  EXPECT_LT(log_.IndexOf("pack-cancelled"), log_.IndexOf("begin"));
  EXPECT_LT(cancelled, log_.IndexOf("begin"));
  EXPECT_LT(log_.IndexOf("begin"), log_.IndexOf("save(manual)"));
  // The auto-save's thread has gone: a new request starts afresh.
  EXPECT_FALSE(recorder_.IsAutoSaving());
}

TEST_F(SaveRecorderTest, AnUndisturbedFirstPackingIsStoredAfterOneAttempt) {
  auto record = Record(3);
  std::atomic<int> prePacks{0}, packs{0}, stored{0};
  ByteArray save;
  recorder_.SaveGame(
      true, record,
      [&](int32_t id) {
        ++packs;
        return Bytes(100 + id);
      },
      nullptr,
      [&](const ByteArray& bytes) {
        save = bytes;
        ++stored;
      },
      [&] { ++prePacks; }, nullptr, true);
  testsupport::ConsoleCapture console;
  // The worker waits for the end of a frame update (its looks move the
  // virtual clock); exactly one frame runs, then none while it packs.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 3; }));
  Frame();
  // Serves the UI queue without running an update, because an update during packing would disturb
  // the pass and force another.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return stored.load() == 1; }, [&] { app_.ExecuteUIMethods(); }));
  EXPECT_EQ(prePacks.load(), 1);
  EXPECT_EQ(packs.load(), 3);
  Property loaded;
  loaded.Load(save);
  ASSERT_EQ(loaded.bins.Length(), 3);
  for (int32_t id = 0; id < 3; ++id) EXPECT_EQ(loaded.bins[id].ToVector(), Bytes(100 + id).ToVector()) << id;
  EXPECT_EQ(loaded.ints.ToVector(), (std::vector<int32_t>{7, 8}));
  EXPECT_TRUE(record->bins[0].IsNull()) << "the game's record keeps its own blocks";
  // The summary: one attempt, no changing block, no hold.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return console.Contains(u"try : 1\npack : "); },
                                     [&] { app_.ExecuteUIMethods(); }));
  EXPECT_FALSE(console.Contains(u"\nmiss : "));
  EXPECT_FALSE(console.Contains(u"\nlock : "));
}

TEST_F(SaveRecorderTest, BlocksThatChangeWithEveryFrameArePackedWhileUpdatesAreHeld) {
  // The top form's update moves two values together; a snapshot must never
  // hold one value from before a frame and the other from after it.
  std::atomic<int32_t> x{0}, y{0};
  // Between the two stores y lags behind x, and after the update they are equal. Blocks 0 and 1
  // carry them, so a snapshot with different bytes there mixes two frames.
  top_->onUpdate = [&] {
    x.fetch_add(1);
    y.store(x.load());
  };
  testsupport::ConsoleCapture console;
  auto record = Record(3);
  std::atomic<int> calls{0}, stored{0};
  ByteArray save;
  recorder_.SaveGame(
      true, record,
      [&](int32_t id) {
        // The first two passes each see a frame update while packing.
        const int call = calls.fetch_add(1);
        if (id == 0 && call < 6) {
          const int seen = frames_.load();
          // Waits for two increments because seen may be read in the middle of a frame. With seen
          // at 5, reaching 6 may only finish that frame, while 7 means a whole update ran during
          // this call.
          testsupport::SpinUntil([&] { return frames_.load() > seen + 1; });
        } else if (call == 6) {
          // Under the hold: the next frame update waits (and moves the clock).
          const int64_t t = clock_->NowMillis();
          testsupport::SpinUntil([&] { return clock_->NowMillis() >= t + 3; });
        }
        return id == 0 ? Bytes(x.load()) : id == 1 ? Bytes(y.load()) : Bytes(42);
      },
      nullptr,
      [&](const ByteArray& bytes) {
        save = bytes;
        ++stored;
      },
      nullptr, nullptr, true);
  ASSERT_TRUE(FramesUntil([&] { return stored.load() == 1; }));
  Property loaded;
  loaded.Load(save);
  EXPECT_EQ(loaded.bins[0].ToVector(), loaded.bins[1].ToVector()) << "a torn snapshot";
  EXPECT_EQ(loaded.bins[2].ToVector(), Bytes(42).ToVector());
  ASSERT_TRUE(testsupport::SpinUntil([&] { return console.Contains(u"try : "); }, [&] { app_.ExecuteUIMethods(); }));
  EXPECT_TRUE(console.Contains(u"try : 2\n")) << "one background attempt, one held";
  // Block 2 is 42 in each pass, so only 0 and 1 are listed as changing.
  EXPECT_TRUE(console.Contains(u" ms\nmiss : 0,1\nlock : ")) << "the changing blocks were packed under the hold";
}

TEST_F(SaveRecorderTest, AutoSaveFailuresAreShownWithTheSystemsTexts) {
  struct Case {
    const char* name;
    bool nullBlock;    // a block whose packing gives none
    bool leaveScreen;  // the forms of the request leave the stack
    const char16_t* text;
  };
  const Case cases[] = {
      {"a block that never matches", true, false, u"serialize failure (full syncro)"},
      {"the screen was left", false, true, u"serialize failure (changed form)"},
  };
  for (const Case& c : cases) {
    testsupport::ConsoleCapture console;
    auto record = Record(2);
    std::atomic<int> calls{0}, stored{0};
    recorder_.SaveGame(
        true, record,
        [&](int32_t id) -> ByteArray {
          // Both background passes are disturbed by a frame update.
          if (id == 0 && calls.fetch_add(1) < 2) {
            const int seen = frames_.load();
            testsupport::SpinUntil([&] { return frames_.load() > seen + 1; });
          }
          if (c.nullBlock && id == 1) return {};
          return Bytes(id);
        },
        nullptr, [&](const ByteArray&) { ++stored; }, nullptr, nullptr, true);
    std::shared_ptr<Form> other;
    if (c.leaveScreen) {
      // The new form goes on first, so the stack is not empty while the two forms of the request
      // are taken off.
      other = std::make_shared<Form>(3);
      fm_.Push(other);
      fm_.Pop(base_);
      fm_.Pop(top_);
    }
    ASSERT_TRUE(FramesUntil([&] { return console.Contains(c.text); })) << c.name;
    EXPECT_EQ(stored.load(), 0) << c.name;
    // The callbacks refer to locals of this iteration, so the auto-save is cancelled before they
    // go out of scope.
    recorder_.CancelAutoSave();
    if (c.leaveScreen) {
      // Back to the fixture's stack for the next case.
      fm_.Pop(other);
      fm_.Push(base_);
      fm_.Push(top_);
      Frame();
    }
  }
}

TEST_F(SaveRecorderTest, ASecondRequestWhileOneRunsMakesItStartOver) {
  auto record = Record(1);
  std::atomic<int> preSaves{0}, stored{0};
  std::atomic<bool> release{false};
  std::atomic<int> packs{0};
  auto pack = [&](int32_t) {
    // Only the first packing blocks, and it is released after the second request, so that request
    // is sure to arrive while the first run is packing.
    if (packs.fetch_add(1) == 0) testsupport::SpinUntil([&] { return release.load(); });
    return Bytes(1);
  };
  auto request = [&] {
    recorder_.SaveGame(true, record, pack, [&] { ++preSaves; }, [&](const ByteArray&) { ++stored; }, nullptr,
                       nullptr, false);
  };
  request();
  ASSERT_TRUE(FramesUntil([&] { return packs.load() == 1; }));
  request();  // while the first packing runs
  release = true;
  ASSERT_TRUE(FramesUntil([&] { return stored.load() == 1; }));
  // The running thread started over once; nothing was queued behind it.
  for (int i = 0; i < 10; ++i) Frame();
  // One pre-save call for the first start and one for the restart; the interrupted run stores
  // nothing, so one save comes out of two requests.
  EXPECT_EQ(preSaves.load(), 2);
  EXPECT_EQ(stored.load(), 1);
}

TEST_F(SaveRecorderTest, AManualPackingRunsAtOnceOnTheCaller) {
  auto record = Record(2);
  record->bins[1] = Bytes(9);
  std::vector<std::string> order;
  ByteArray save;
  // The callbacks after the packer are passed as pre-save, stored, pre-pack and post-pack, which
  // is not the order they run in: stored comes last. No frame is run here, so all of it happens
  // inside the call.
  recorder_.SaveGame(
      false, record, [&](int32_t id) { order.push_back("pack" + std::to_string(id)); return Bytes(50 + id); },
      [&] { order.push_back("presave"); }, [&](const ByteArray& b) { order.push_back("stored"); save = b; },
      [&] { order.push_back("prepack"); }, [&](const Array<ByteArray>&) { order.push_back("postpack"); }, false);
  const std::vector<std::string> expected{"presave", "prepack", "pack0", "pack1", "postpack", "stored"};
  EXPECT_EQ(order, expected);
  Property loaded;
  loaded.Load(save);
  EXPECT_EQ(loaded.bins[1].ToVector(), Bytes(51).ToVector());
  EXPECT_TRUE(record->bins[0].IsNull()) << "the kept blocks are put back";
  // Block 1 held 9 before the save and was packed as 51: the save carries 51, and the record has
  // its 9 back.
  EXPECT_EQ(record->bins[1].ToVector(), Bytes(9).ToVector());
  EXPECT_THROW(recorder_.SaveGame(false, record, nullptr, nullptr, nullptr, nullptr, nullptr, false),
               sys::ArgumentNullException);
}

TEST(SaveRecorderCopyTest, CopyPropertyCopiesEverySlotButTheBlocks) {
  Property src;
  src.ints = IntArray{1, 2, 3};
  src.lngs = LongArray{4};
  src.strs = StringArray{String(u"a")};
  src.bins = Array<ByteArray>{Bytes(5)};
  auto inner = std::make_shared<Property>();
  inner->ints = IntArray{9};
  src.pros = Property::PropertyArray{inner, nullptr};

  Property dst;
  dst.ints = IntArray{0, 0, 0};
  // A second handle to the same array, kept to tell filling in place from replacing it.
  const IntArray sameLength = dst.ints;
  dst.lngs = LongArray{1, 2};  // another length: reallocated
  dst.strs = StringArray{String(u"x")};
  SaveRecorder::CopyProperty(dst, src);
  EXPECT_EQ(dst.ints.ToVector(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(ReferenceEquals(dst.ints, sameLength)) << "an array of the same length is filled in place";
  EXPECT_FALSE(ReferenceEquals(dst.ints, src.ints));
  EXPECT_EQ(dst.lngs.ToVector(), (std::vector<int64_t>{4}));
  EXPECT_EQ(dst.strs[0], String(u"a"));
  EXPECT_TRUE(dst.bins.IsNull()) << "blocks are not copied";
  ASSERT_EQ(dst.pros.Length(), 2);
  ASSERT_TRUE(dst.pros[0]);
  // Nested records are copied into new objects, so a later change to the source's inner record
  // does not show in the copy; a null entry stays null.
  EXPECT_NE(dst.pros[0], inner);
  EXPECT_EQ(dst.pros[0]->ints.ToVector(), (std::vector<int32_t>{9}));
  EXPECT_FALSE(dst.pros[1]);

  src.ints = IntArray();
  SaveRecorder::CopyProperty(dst, src);
  EXPECT_TRUE(dst.ints.IsNull()) << "none where the source has none";

  const Array<ByteArray> blocks{Bytes(1), Bytes(2)};
  // SetBin returns the record it was given and shares the blocks, in contrast to CopyProperty,
  // which leaves them out.
  Property& same = SaveRecorder::SetBin(dst, blocks);
  EXPECT_EQ(&same, &dst);
  EXPECT_TRUE(ReferenceEquals(dst.bins[1], blocks[1]));
}

}  // namespace
