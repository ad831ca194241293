// Which saves hand their files over and go on: those of a frame update (run
// while the update holds the save lock, or deferred to its end); any other
// save writes its files before it returns and gives its failure to its
// caller, after its undo step.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/sys/Clock.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/io/store/SaveWriter.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// A game whose save hands over a write that holds until it is let go, and
// whose undo step is counted.
class HandingRecorder : public SaveRecorder {
 public:
  HandingRecorder() : SaveRecorder(false) {}
  std::atomic<bool> letGo{false};
  std::atomic<bool> written{false};
  bool fails = false;
  int undos = 0;

 protected:
  void OnSaveGame(bool) override {
    HandOverWrite(
        [this] {
          EXPECT_TRUE(testsupport::SpinUntil([this] { return letGo.load(); }));
          if (fails) throw sys::IOException(u"disk full");
          written.store(true);
        },
        [this] { ++undos; });
  }
  void OnSaveSystem() override {}
};

class SaveRecorderHandOver : public ::testing::Test {
 protected:
  void TearDown() override {
    recorder_.letGo.store(true);
    SaveWriter::Instance().AwaitIdle();
    SaveWriter::Instance().Forget();
  }
  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>(1'000'000)};
  testsupport::TestApplication app_;
  HandingRecorder recorder_;
};

TEST_F(SaveRecorderHandOver, OnlyASaveOfAFrameUpdateGoesOnBeforeItsFilesAreWritten) {
  const struct Case {
    const char* name;
    bool ofFrame;
    std::function<void(HandingRecorder&)> save;
  } cases[] = {
      {"under the frame's save lock", true,
       [](HandingRecorder& r) {
         r.Lock();
         r.SaveGame(false, true);
         r.Unlock();
       }},
      {"deferred to the end of the frame", true,
       [](HandingRecorder& r) {
         r.Lock();
         r.SaveGame(false, false);
         r.Unlock(true);
       }},
      {"outside a frame", false, [](HandingRecorder& r) { r.SaveGame(false, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.letGo.store(false);
    recorder_.written.store(false);
    std::thread opener;
    if (!c.ofFrame) {
      // A save that waits is let go from elsewhere.
      opener = std::thread([this] {
        for (int i = 0; i < 50; ++i) std::this_thread::yield();
        recorder_.letGo.store(true);
      });
    }
    c.save(recorder_);
    EXPECT_EQ(recorder_.written.load(), !c.ofFrame) << "the save returned before its files were written";
    recorder_.letGo.store(true);
    if (opener.joinable()) opener.join();
    SaveWriter::Instance().AwaitIdle();
    EXPECT_TRUE(recorder_.written.load());
  }
}

TEST_F(SaveRecorderHandOver, AWaitedSaveGivesItsFailureToItsCallerAfterItsUndo) {
  recorder_.fails = true;
  recorder_.letGo.store(true);
  try {
    recorder_.SaveGame(false, true);
    ADD_FAILURE() << "the failure was not raised";
  } catch (const sys::IOException& e) {
    EXPECT_EQ(e.Message(), String(u"disk full"));
  }
  EXPECT_EQ(recorder_.undos, 1);
  EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure()) << "the failure is the caller's, not the next frame's";
}

TEST_F(SaveRecorderHandOver, AFrameSaveThatFailsIsUndoneBeforeTheNextSaveIsPacked) {
  recorder_.fails = true;
  recorder_.letGo.store(true);
  recorder_.Lock();
  EXPECT_NO_THROW(recorder_.SaveGame(false, true));
  recorder_.Unlock();
  SaveWriter::Instance().AwaitIdle();
  EXPECT_EQ(recorder_.undos, 0) << "memory is put back on the UI thread, not on the worker";
  recorder_.fails = false;
  recorder_.SaveGame(false, true);
  EXPECT_EQ(recorder_.undos, 1);
  // The failure itself still waits for the next frame update.
  EXPECT_THROW(SaveWriter::Instance().RaiseFailure(), sys::IOException);
}

}  // namespace
