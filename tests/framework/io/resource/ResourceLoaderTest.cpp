/*
 * Checks a loader that queues tasks, runs them in list order and keeps a state and an error for
 * each. A task either calls a method with a name or fills a pack field chosen by a FieldSelector,
 * from a folder or from a record. Add checks the selector and replaces a queued task with the same
 * key; StartLoading runs what is not yet complete and raises the first failure at the end. The
 * method tasks write their names into a list shared with the worker thread, so a test can read
 * back what ran and in which order.
 */
#include "framework/io/resource/ResourceLoader.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/io/resource/JarFixture.h"

namespace resourcetest {
namespace {

using storetest::StoreTest;

// Pack fields as an application would have them.
PackPtr gTitlePack;
PackPtr gOtherPack;

// Two fields of one type, so that a member pointer has to tell them apart within one object.
struct Game {
  PackPtr Pack;
  PackPtr Menu;
};

// Has a field of the same name and type as Game but is a different class, which a selector for
// Game must not accept.
struct Other {
  PackPtr Pack;
};

class ResourceLoaderTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    JThread::ResetForTest();
    ResourceManager::ResetForTest();
    gTitlePack = nullptr;
    gOtherPack = nullptr;
  }
  void TearDown() override {
    // The globals let go of their packs first; the packs the manager still lists are then disposed
    // before its list is reset.
    gTitlePack = nullptr;
    gOtherPack = nullptr;
    for (const auto& p : ResourceManager::All()) p->Dispose();
    ResourceManager::ResetForTest();
    JThread::ResetForTest();
    StoreTest::TearDown();
  }

  // Method tasks record their names here, from the worker thread.
  LoadTask::TaskMethod Recorder() {
    return [this](const String& name) {
      // The tasks run on another thread than the test, so both the append here and the copy in
      // Calls take the same lock.
      std::lock_guard lock(mutex_);
      calls_.push_back(name.ToUtf8());
    };
  }
  LoadTask::TaskMethod Failing(const char* message) {
    // The pointer itself is captured, not the text, so the message must outlive the task; the
    // callers pass string literals.
    return [message](const String&) { throw sys::Exception(String(message)); };
  }
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  static StringArray Figures(const PackPtr& pack) { return pack->GetList()[ResourceManager::RES_FIGURE]; }

  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>()};
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

// Progress is the whole-number percentage of complete tasks. An empty loader gives 0, and two
// complete out of three give 200 / 3 = 66, since the failed task does not count.
TEST_F(ResourceLoaderTest, ProgressCountsCompleteTasks) {
  ResourceLoader loader;
  EXPECT_EQ(loader.Progress(), 0);
  loader.Add(Recorder(), u"a");
  loader.Add(Recorder(), u"b");
  loader.Add(Failing("broken"), u"c");
  EXPECT_EQ(loader.Progress(), 0);
  EXPECT_THROW(loader.StartLoading(), sys::Exception);
  EXPECT_EQ(loader.Progress(), 66);
}

// With twelve tasks the names reach two digits, so an order by name would put "t10" before "t2"
// and fail the comparison.
TEST_F(ResourceLoaderTest, TasksRunOnceEachInListOrder) {
  ResourceLoader loader;
  std::vector<std::string> want;
  for (int i = 0; i < 12; ++i) {
    want.push_back("t" + std::to_string(i));
    loader.Add(Recorder(), String(want.back()));
  }
  loader.StartLoading();
  EXPECT_EQ(Calls(), want);
  EXPECT_EQ(loader.Progress(), 100);
  for (const auto& t : loader.Tasks()) EXPECT_EQ(t->State(), LoadTask::States::Complete);
}

// The name is the key of a method task. The second "a" takes over the slot of the first, so it
// still runs before "b", and the first callback is not called at all.
TEST_F(ResourceLoaderTest, AMethodTaskWithAQueuedNameReplacesItInPlace) {
  ResourceLoader loader;
  loader.Add([this](const String& n) { Recorder()("first " + n.ToUtf8()); }, u"a");
  loader.Add(Recorder(), u"b");
  loader.Add([this](const String& n) { Recorder()("second " + n.ToUtf8()); }, u"a");
  ASSERT_EQ(loader.Tasks().size(), 2u);
  loader.StartLoading();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"second a", "b"}));
}

// A field task is keyed by the field together with its object. Pack of g1 and Pack of g2 are
// therefore two tasks, while the second task for gTitlePack takes slot 0 and changes it from a
// folder to record 7.
TEST_F(ResourceLoaderTest, AFieldTaskReplacesTheQueuedTaskOfTheSameField) {
  ResourceLoader loader;
  auto g1 = std::make_shared<Game>();
  auto g2 = std::make_shared<Game>();
  loader.Add(FieldSelector(&gTitlePack, u"gTitlePack"), u"old");
  loader.Add(FieldSelector(&Game::Pack, u"g1.Pack"), u"x", g1);
  loader.Add(FieldSelector(&Game::Pack, u"g2.Pack"), u"y", g2);  // another object's field
  loader.Add(FieldSelector(&gTitlePack, u"gTitlePack"), 7, nullptr, nullptr);
  ASSERT_EQ(loader.Tasks().size(), 3u);
  EXPECT_EQ(loader.Tasks()[0]->ResRecord, 7);
  EXPECT_EQ(loader.Tasks()[1]->ResDirectory, u"x");
  EXPECT_EQ(loader.Tasks()[2]->ResDirectory, u"y");
}

// Covers three ways to fill a field: from a folder, from a record into a new pack, and from a
// record into a pack the caller supplies. In the last case the field must hold that very object.
TEST_F(ResourceLoaderTest, PacksLoadFromFoldersAndRecords) {
  Package("Data/title.dat", jarpack::WriteJar({Entry("fig.txt", "f1\nf2")}).bytes);
  ASSERT_TRUE(RecordStore::Setup());
  RecordStore::WriteRecord(1, 3, Archive({Entry("fig.inf", "r1")}));
  RecordStore::WriteRecord(1, 4, Archive({Entry("fig.inf", "r2\nr3")}));
  auto game = std::make_shared<Game>();
  auto given = std::make_shared<ResourceManager>();

  ResourceLoader loader;
  loader.Add(FieldSelector(&gTitlePack, u"gTitlePack"), u"title");
  loader.Add(FieldSelector(&Game::Pack, u"game.Pack"), 3, game, nullptr);
  loader.Add(FieldSelector(&Game::Menu, u"game.Menu"), 4, game, given);
  loader.StartLoading();

  ASSERT_NE(gTitlePack, nullptr);
  EXPECT_EQ(Figures(gTitlePack).ToVector(), (std::vector<String>{u"f1", u"f2"}));
  ASSERT_NE(game->Pack, nullptr);
  EXPECT_EQ(Figures(game->Pack).ToVector(), (std::vector<String>{u"r1"}));
  EXPECT_EQ(game->Pack->GetRsId(), -1) << "the pack is not bound to the record";
  EXPECT_EQ(game->Menu, given);
  EXPECT_EQ(Figures(given).ToVector(), (std::vector<String>{u"r2", u"r3"}));
}

TEST_F(ResourceLoaderTest, AFieldThatHoldsAPackIsLeftAsItIs) {
  auto held = std::make_shared<ResourceManager>();
  gTitlePack = held;
  ResourceLoader loader;
  // Record 99 was not written, so an attempt to load it could not yield a pack. The task still
  // counts as complete, because a filled field needs no work.
  loader.Add(FieldSelector(&gTitlePack, u"gTitlePack"), 99, nullptr, nullptr);  // no such record
  loader.StartLoading();
  EXPECT_EQ(gTitlePack, held);
  EXPECT_EQ(loader.Progress(), 100);
}

// A failure does not stop the queue: "ok2" runs after "bad1" has thrown. Only the first exception
// is raised, while the second stays readable on its own task.
TEST_F(ResourceLoaderTest, TheFirstFailureInListOrderIsRaisedAfterEveryTaskRan) {
  ResourceLoader loader;
  loader.Add(Recorder(), u"ok1");
  loader.Add(Failing("first"), u"bad1");
  loader.Add(Recorder(), u"ok2");
  loader.Add(Failing("second"), u"bad2");
  EXPECT_EQ(MessageOf([&] { loader.StartLoading(); }), "first");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ok1", "ok2"}));
  const LoadTask::States want[] = {LoadTask::States::Complete, LoadTask::States::Failure,
                                   LoadTask::States::Complete, LoadTask::States::Failure};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(loader.Tasks()[i]->State(), want[i]) << i;
    // An error is kept exactly on the tasks that ended in Failure.
    EXPECT_EQ(loader.Tasks()[i]->Error() != nullptr, want[i] == LoadTask::States::Failure) << i;
  }
}

TEST_F(ResourceLoaderTest, ALaterStartRunsOnlyFailedAndNewTasks) {
  ResourceLoader loader;
  bool broken = true;
  loader.Add(Recorder(), u"done");
  loader.Add(
      [&](const String& n) {
        // The flag is captured by reference, so clearing it below changes what the queued task
        // does on the second start.
        if (broken) throw sys::Exception(String("not yet"));
        Recorder()(n);
      },
      u"retry");
  EXPECT_THROW(loader.StartLoading(), sys::Exception);
  broken = false;
  loader.Add(Recorder(), u"new");
  loader.StartLoading();
  // "done" appears once, because a complete task is skipped; "retry" keeps its place before the
  // task added later.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"done", "retry", "new"}));
  EXPECT_EQ(loader.Tasks()[1]->Error(), nullptr);
  EXPECT_EQ(loader.Progress(), 100);
}

// The message asks for the object named just before the last dot: "game.Pack" and "app.game.Pack"
// both ask for "game". Where there is no dot, or a part beside the last dot is empty, it asks for
// "this".
TEST_F(ResourceLoaderTest, SelectorErrorsAreRaisedByAdd) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"game.Pack", "game を引数 obj に渡して下さい。"},
      {"app.game.Pack", "game を引数 obj に渡して下さい。"},
      {"Pack", "this を引数 obj に渡して下さい。"},
      {".Pack", "this を引数 obj に渡して下さい。"},
      {"a..Pack", "this を引数 obj に渡して下さい。"},
      {"game.", "this を引数 obj に渡して下さい。"},
  };
  ResourceLoader loader;
  for (const auto& c : cases) {
    const FieldSelector e(&Game::Pack, String(c.text));
    EXPECT_EQ(MessageOf([&] { loader.Add(e, u"dir"); }), c.message) << c.text;
    EXPECT_EQ(MessageOf([&] { loader.Add(e, 2, nullptr, nullptr); }), c.message) << c.text;
  }
  // Three selectors fail as "not found": an empty one, one whose member pointer is null, and one
  // for Game given an object of another class.
  PackPtr Game::*none = nullptr;
  EXPECT_EQ(MessageOf([&] { loader.Add(FieldSelector(), u"dir"); }), "見つかりません");
  EXPECT_EQ(MessageOf([&] { loader.Add(FieldSelector(none, u"game.Pack"), u"dir", std::make_shared<Game>()); }),
            "見つかりません");
  EXPECT_EQ(MessageOf([&] { loader.Add(FieldSelector(&Game::Pack, u"o.Pack"), u"dir", std::make_shared<Other>()); }),
            "見つかりません");
  // A rejected Add must leave nothing behind, or a later start would run a task without a usable
  // field.
  EXPECT_TRUE(loader.Tasks().empty());
}

}  // namespace
}  // namespace resourcetest
