// Which saves hand their files over and go on: those of a frame update (run
// while the update holds the save lock, or deferred to its end; a system
// save made on the UI thread there) and a system save handed over for
// nobody; any other save writes its files before it returns and gives its
// failure to its caller, after its undo step. A handed-over system save's
// failure reaches its caller's reaction at the next frame update.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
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

// A game whose system save hands over a write that holds until it is let
// go, and fails when told; its game save hands over one that may fail.
class SystemRecorder : public SaveRecorder {
 public:
  SystemRecorder() : SaveRecorder(false) {}
  std::atomic<bool> letGo{true};
  std::atomic<bool> systemFails{false};
  std::atomic<bool> gameFails{false};
  std::atomic<int> systemWrites{0};
  std::atomic<int> gameWrites{0};
  // A system write has started and not ended, on this thread.
  std::atomic<bool> systemWriting{false};
  std::atomic<std::thread::id> systemWriter{};
  // A game write started while a system write had not ended.
  std::atomic<bool> gameBesideSystem{false};

 protected:
  void OnSaveGame(bool) override {
    HandOverWrite(
        [this] {
          if (systemWriting.load()) gameBesideSystem.store(true);
          EXPECT_TRUE(testsupport::SpinUntil([this] { return letGo.load(); }));
          if (gameFails.load()) throw sys::IOException(u"game disk full");
          ++gameWrites;
        },
        {});
  }
  void OnSaveSystem() override {
    HandOverSystemWrite([this] {
      systemWriter.store(std::this_thread::get_id());
      systemWriting.store(true);
      const sys::ScopeGuard ended([this] { systemWriting.store(false); });
      EXPECT_TRUE(testsupport::SpinUntil([this] { return letGo.load(); }));
      if (systemFails.load()) throw sys::IOException(u"system disk full");
      ++systemWrites;
    });
  }
};

class SystemSaveHandOver : public ::testing::Test {
 protected:
  void TearDown() override {
    recorder_.letGo.store(true);
    SaveWriter::Instance().AwaitIdle();
    SaveWriter::Instance().Forget();
  }
  // Runs `call` on a thread of its own, serving the UI-thread queue meanwhile
  // as the frame loop does.
  void OnAWorker(const std::function<void()>& call) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      call();
      done.store(true);
    });
    EXPECT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [this] { app_.ExecuteUIMethods(); }));
    worker.join();
  }
  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>(1'000'000)};
  testsupport::TestApplication app_;
  SystemRecorder recorder_;
};

TEST_F(SystemSaveHandOver, OnlyASystemSaveOfAFrameOrOneForNobodyGoesOnBeforeItsFileIsWritten) {
  const auto ignore = [](const std::exception&) {};
  const struct Case {
    const char* name;
    bool goesOn;
    std::function<void()> save;
  } cases[] = {
      {"under the frame's save lock", true,
       [this] {
         recorder_.Lock();
         recorder_.SaveSystem();
         recorder_.Unlock();
       }},
      {"under the frame's save lock, with a reaction", true,
       [this, ignore] {
         recorder_.Lock();
         recorder_.SaveSystem(ignore);
         recorder_.Unlock();
       }},
      {"handed over outside a frame", true, [this, ignore] { recorder_.HandOverSystemSave(ignore); }},
      {"outside a frame", false, [this] { recorder_.SaveSystem(); }},
      // A worker's save waits for its file, even while a frame holds the
      // save lock on the UI thread.
      {"on a worker during a frame", false,
       [this] {
         recorder_.Lock();
         int written = -1;
         OnAWorker([&] {
           recorder_.SaveSystem();
           written = recorder_.systemWrites.load();
         });
         recorder_.Unlock();
         EXPECT_EQ(written, 1) << "the worker's call returned before the file was written";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.systemWrites.store(0);
    recorder_.letGo.store(false);
    std::thread opener;
    if (!c.goesOn) {
      // A save that waits is let go from elsewhere.
      opener = std::thread([this] {
        for (int i = 0; i < 50; ++i) std::this_thread::yield();
        recorder_.letGo.store(true);
      });
    }
    c.save();
    EXPECT_EQ(recorder_.systemWrites.load(), c.goesOn ? 0 : 1) << "whether the save waited for its file";
    recorder_.letGo.store(true);
    if (opener.joinable()) opener.join();
    SaveWriter::Instance().AwaitIdle();
    EXPECT_EQ(recorder_.systemWrites.load(), 1);
    EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure());
  }
}

TEST_F(SystemSaveHandOver, AHandedOverFailureReachesTheCallersReactionAtTheNextFrameOnly) {
  recorder_.systemFails.store(true);
  const struct Case {
    const char* name;
    bool reacts;  // the caller left a reaction; else the frame raises it
    bool scoped;  // through a reaction scope around a plain save
  } cases[] = {{"with a reaction", true, false}, {"within a reaction scope", true, true}, {"without one", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> reactions;
    const auto react = [&reactions](const std::exception& e) { reactions.push_back(e.what()); };
    recorder_.Lock();
    if (c.scoped) {
      const SaveRecorder::ReactionScope scope(recorder_, react);
      EXPECT_NO_THROW(recorder_.SaveSystem());
    } else if (c.reacts) {
      EXPECT_NO_THROW(recorder_.SaveSystem(react));
    } else {
      EXPECT_NO_THROW(recorder_.SaveSystem());
    }
    recorder_.Unlock();
    SaveWriter::Instance().AwaitIdle();
    EXPECT_TRUE(reactions.empty()) << "the reaction runs at the start of the next frame update";
    if (c.reacts) {
      EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure());
      EXPECT_EQ(reactions, std::vector<std::string>{"system disk full"});
    } else {
      EXPECT_THROW(SaveWriter::Instance().RaiseFailure(), sys::IOException);
    }
    EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure()) << "a failure is given on once";
    EXPECT_EQ(reactions.size(), c.reacts ? 1u : 0u);
  }
}

TEST_F(SystemSaveHandOver, AWaitedSystemSaveGivesItsFailureToItsCallerBeforeItReturns) {
  recorder_.systemFails.store(true);
  const struct Case {
    const char* name;
    std::function<void(const std::function<void()>&)> call;  // runs the save
  } cases[] = {
      {"on the UI thread outside a frame", [](const std::function<void()>& save) { save(); }},
      {"on a worker", [this](const std::function<void()>& save) { OnAWorker(save); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool raised = false;
    c.call([&] {
      try {
        recorder_.SaveSystem();
      } catch (const sys::IOException&) {
        raised = true;
      }
    });
    EXPECT_TRUE(raised) << "the caller acts on its save's outcome";
    int reactions = 0;
    c.call([&] { recorder_.SaveSystem([&](const std::exception&) { ++reactions; }); });
    EXPECT_EQ(reactions, 1) << "the reaction ran before the call returned";
    EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure()) << "nothing is left for the frame";
    EXPECT_EQ(reactions, 1);
  }
}

// A worker's system save is packed on the UI thread and its file written on
// the worker, so the UI thread runs its frames while the disk holds that
// file; a frame's save handed over meanwhile is written after it, and the
// worker learns the outcome before its call returns.
TEST_F(SystemSaveHandOver, AWorkersSystemSaveIsWrittenOnTheWorkerWhileTheUiThreadGoesOn) {
  const struct Case {
    const char* name;
    bool fails;
  } cases[] = {{"written", false}, {"failing", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.systemWrites.store(0);
    recorder_.gameWrites.store(0);
    recorder_.systemFails.store(c.fails);
    recorder_.gameBesideSystem.store(false);
    // The disk holds the file until it is let go.
    recorder_.letGo.store(false);
    std::atomic<bool> returned{false};
    bool raised = false;
    std::thread::id asking;
    std::thread worker([&] {
      asking = std::this_thread::get_id();
      try {
        recorder_.SaveSystem();
      } catch (const sys::IOException&) {
        raised = true;
      }
      returned.store(true);
    });
    const auto serveUi = [this] { app_.ExecuteUIMethods(); };
    // The UI thread packs the save and is back while its file is held.
    EXPECT_TRUE(testsupport::SpinUntil([this] { return recorder_.systemWriting.load(); }, serveUi));
    // A frame of the UI thread meanwhile: its save goes on at once.
    recorder_.Lock();
    recorder_.SaveGame(false, true);
    recorder_.Unlock();
    EXPECT_TRUE(recorder_.systemWriting.load()) << "the frame waited for the worker's file";
    EXPECT_FALSE(returned.load()) << "the worker went on before its file was written";
    recorder_.letGo.store(true);
    EXPECT_TRUE(testsupport::SpinUntil([&] { return returned.load(); }, serveUi));
    worker.join();
    SaveWriter::Instance().AwaitIdle();
    EXPECT_EQ(raised, c.fails) << "the worker learns its save's outcome";
    EXPECT_FALSE(recorder_.gameBesideSystem.load()) << "the frame's save was written beside the worker's";
    EXPECT_EQ(recorder_.systemWriter.load(), asking) << "the file was not written on the worker";
    EXPECT_EQ(recorder_.systemWrites.load(), c.fails ? 0 : 1);
    // The frame's save is written after it, whatever became of it.
    EXPECT_EQ(recorder_.gameWrites.load(), 1);
    EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure()) << "the worker's failure is its own, not a frame's";
  }
}

TEST_F(SystemSaveHandOver, ASystemSaveIsNotWrittenBehindAFailedGameSaveAndStopsNoneItself) {
  const struct Case {
    const char* name;
    bool gameFirst;  // the game save is handed over first, the system save behind it
    bool gameFails;
    int systemWrites;
    int gameWrites;
  } cases[] = {
      // It may carry what the failed save's undo puts back.
      {"behind a failed game save", true, true, 0, 0},
      // A game save relies on no system save before it.
      {"ahead of a game save, failing", false, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.systemWrites.store(0);
    recorder_.gameWrites.store(0);
    recorder_.gameFails.store(c.gameFails);
    recorder_.systemFails.store(!c.gameFails);
    int reactions = 0;
    const auto react = [&reactions](const std::exception&) { ++reactions; };
    // Both are handed over while the first is held, so the second waits
    // behind it.
    recorder_.letGo.store(false);
    recorder_.Lock();
    if (c.gameFirst) {
      recorder_.SaveGame(false, true);
      recorder_.SaveSystem(react);
    } else {
      recorder_.SaveSystem(react);
      recorder_.SaveGame(false, true);
    }
    recorder_.Unlock();
    recorder_.letGo.store(true);
    SaveWriter::Instance().AwaitIdle();
    EXPECT_EQ(recorder_.systemWrites.load(), c.systemWrites);
    EXPECT_EQ(recorder_.gameWrites.load(), c.gameWrites);
    // The system save's caller hears of its failure; a failed game save's
    // is raised.
    if (c.gameFails) {
      EXPECT_THROW(SaveWriter::Instance().RaiseFailure(), sys::IOException);
    } else {
      EXPECT_NO_THROW(SaveWriter::Instance().RaiseFailure());
    }
    EXPECT_EQ(reactions, 1);
  }
}

}  // namespace
