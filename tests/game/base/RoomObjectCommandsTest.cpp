// A room object's command script: the queue and its insertion point, the
// frame run with its holds and ends, the character commands, the distant
// objects' take-offs and landings, the seated idling and the failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "framework/runtime/util/Log.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"
#include "tests/game/base/RoomKit.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

// Makes the objects the scripts run on. They are placed in the pub's list but nothing updates that
// list here: a test calls Script() or Update() itself, so one call is one frame.
class RoomCommands : public RoomWorld {
 protected:
  // An object standing for nothing, where the scripts of plain commands
  // run.
  RoomObjectPtr Plain(float x = 100, float y = 100) {
    // The null data matters: a command that needs a character raises on this object, which the
    // failure cases use. Place() gives it FLAG_TALK by default.
    return Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, x, y);
  }
  // A distant object of the view kind at (x, y), height h.
  RoomObjectPtr View(int32_t kind, float x, float y, float h) {
    // The data pack of a distant object holds its kind as a bare number; the flight commands read
    // the kind from there. The height is not a parameter of Place() and is set afterwards.
    auto obj = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_VIEWOBJECT,
                     std::make_shared<DataPack>(kind), x, y);
    obj->h_ = h;
    return obj;
  }
  // A character of the pub; a resident speaks resident lines.
  RoomObjectPtr Person(int32_t id, bool resident) {
    // The character is shared through App(), so the setting stays for the rest of the test and a
    // later call with the same id replaces it.
    App().characters_[id]->talk_ = resident ? 0 : -1;
    return Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(id), 50, 50);
  }
  // The numbers of the queued commands, head first.
  static std::vector<int32_t> Queue(const RoomObject& obj) {
    std::vector<int32_t> ids;
    for (const auto& e : obj.script_) ids.push_back(e.command[0]);
    return ids;
  }
  // Frames of Script() until the head is no longer the given command, at
  // most limit.
  static int32_t FramesWhileFirst(RoomObject& obj, int32_t id, int32_t limit) {
    // A result equal to the limit means the command did not end. Two equal commands in a row would
    // count as one run, so the tests queue something different behind the one they measure.
    int32_t frames = 0;
    while (obj.GetFirstScriptId() == id && frames < limit) {
      obj.Script();
      ++frames;
    }
    return frames;
  }
};

// --- the queue ---

TEST_F(RoomCommands, BuildersMakeTheirRecords) {
  // A bare object without Init() is enough, since the builders only append records and nothing
  // runs them here.
  RoomObject obj;
  obj.AddCommandWait(7);
  obj.AddCommandEvent(100);
  obj.AddCommandState(RoomObject::STATE_REMOVE);
  obj.AddCommandRemove();
  obj.AddCommandFukidashi(3, 9);
  obj.AddCommandFlagOn(6);
  obj.AddCommandFlagOff(5);
  obj.AddCommandMove(30, 40);
  // The speed is stored in hundredths and cut to a whole number: 0.555 becomes 55. INT32_MAX is
  // kept in the record as it is and only gets its meaning when the move runs.
  obj.AddCommandMove(30, INT32_MAX, 0.555f);
  obj.AddCommandTakeOff();
  obj.AddCommandLanding();
  obj.AddCommandRotate(2);
  obj.AddCommandDrink();
  obj.AddCommandSitAction(4);
  obj.AddCommandIdle(20);
  obj.AddCommandIdleSync();
  // The 0 after the command number of a move, drink or seated action is the frame counter the
  // command starts from. A wait or idle has none, because it counts its own number down. The
  // flight records keep ten places for their running state.
  const std::vector<std::vector<int32_t>> expected = {
      {0, 7},           {2, 100},          {3, 1, 1},       {4},
      {5, 3, 9, 0},     {6, 6},            {7, 5},          {8, 0, 30, 40, 0},
      {8, 0, 30, INT32_MAX, 55},
      {9, 0, 0, 0, 0, 0, 0, 0, 0, 0},       {10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {11, 2},          {12, 0},           {13, 0, 4},      {14, 20},
      {15},
  };
  ASSERT_EQ(obj.script_.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& r = obj.script_[i].command;
    // Copied into a vector to compare lengths and contents, so a builder that leaves out or adds a
    // trailing number is noticed.
    EXPECT_EQ(std::vector<int32_t>(r.Data(), r.Data() + r.Length()), expected[i]) << "entry " << i;
    EXPECT_EQ(obj.script_[i].companion, nullptr) << "entry " << i;
  }
}

TEST_F(RoomCommands, SearchAndFirstLookAtTheQueue) {
  RoomObject obj;
  EXPECT_EQ(obj.GetFirstScriptId(), -1);
  EXPECT_FALSE(obj.GetFirstScript().has_value());
  EXPECT_EQ(obj.SearchScript(RoomObject::SCR_WAIT), -1);
  obj.AddCommandRotate(1);
  obj.AddCommandWait(3);
  obj.AddCommandRotate(2);
  obj.AddCommandWait(4);
  EXPECT_EQ(obj.GetFirstScriptId(), RoomObject::SCR_ROTATE);
  EXPECT_EQ(obj.SearchScript(RoomObject::SCR_WAIT), 1) << "the first of two";
  EXPECT_EQ(obj.SearchScript(RoomObject::SCR_MOVE), -1);
  // The first entry shares its record with the queue.
  const auto first = obj.GetFirstScript();
  ASSERT_TRUE(first.has_value());
  // The returned entry is a copy, but its array is the one in the queue. Writing 3 over the 1
  // therefore changes what the next Script() does: it turns the object to 3, then stops at the
  // wait.
  first->command[1] = 3;
  obj.Script();
  EXPECT_EQ(obj.dir_, 3);
  obj.ClearScript();
  EXPECT_TRUE(obj.script_.empty());
  EXPECT_EQ(obj.insertScriptIndex_, -1) << "no command runs: additions still go to the end";
}

TEST_F(RoomCommands, CommandsAddedWhileOneRunsGoRightBehindItInTheirOrder) {
  RoomObject obj;
  obj.AddCommandWait(5);
  obj.AddCommandRotate(3);
  // What Script() sets while the wait runs.
  obj.insertScriptIndex_ = 1;
  // Trace: the queue is wait, rotate 3 and the point is 1. Rotate 1 goes in at 1 and moves the
  // point to 2, the flag command goes in at 2 and moves it to 3. Without the moving point the
  // additions would come out reversed.
  obj.AddCommandRotate(1);
  obj.AddCommandFlagOn(RoomObject::FLAG_TOUCH_ONLY);
  EXPECT_EQ(obj.insertScriptIndex_, 3);
  EXPECT_EQ(Queue(obj), (std::vector<int32_t>{RoomObject::SCR_WAIT, RoomObject::SCR_ROTATE, RoomObject::SCR_FLAG_ON,
                                              RoomObject::SCR_ROTATE}));
  EXPECT_EQ(obj.script_[1].command[1], 1) << "the first addition right behind the running command";
  EXPECT_EQ(obj.script_[3].command[1], 3) << "what was queued before comes after";
  // Cleared while running: later additions start the queue.
  obj.ClearScript();
  // Unlike a clear between frames, which leaves -1, a clear inside a running command leaves the
  // point at 0. The additions then go in at 0 and 1 and keep their order.
  EXPECT_EQ(obj.insertScriptIndex_, 0);
  obj.AddCommandRotate(2);
  obj.AddCommandWait(2);
  EXPECT_EQ(Queue(obj), (std::vector<int32_t>{RoomObject::SCR_ROTATE, RoomObject::SCR_WAIT}));
}

// --- the frame run ---

TEST_F(RoomCommands, AWaitOfNHoldsNMinusOneFrames) {
  const struct {
    int32_t command;
    int32_t wait;
    int32_t holds;  // frames after which the command behind it has not run
  } cases[] = {
      {RoomObject::SCR_WAIT, 1, 0},  {RoomObject::SCR_WAIT, 0, 0},  {RoomObject::SCR_WAIT, -4, 0},
      {RoomObject::SCR_WAIT, 2, 1},  {RoomObject::SCR_WAIT, 6, 5},  {RoomObject::SCR_IDLE, 1, 0},
      {RoomObject::SCR_IDLE, 0, 0},  {RoomObject::SCR_IDLE, 2, 1},  {RoomObject::SCR_IDLE, 20, 19},
  };
  for (const auto& c : cases) {
    auto obj = Plain();
    // Queued as a raw record so that one loop can try both commands, with counts of zero and below
    // as well.
    obj->AddCommand({c.command, c.wait});
    obj->AddCommandRotate(2);
    int32_t frame = 0;
    // The rotate behind the command is the marker: dir_ starts at 0 and turns 2 in the frame the
    // hold is over. The bound of 100 keeps a hold that does not end from hanging the test.
    while (obj->dir_ != 2 && frame < 100) {
      EXPECT_TRUE(obj->Script());
      ++frame;
    }
    // The frame in which the marker ran is not a hold. A wait of 6 lets it run in the sixth call,
    // so 5 frames were held; counts of 1, 0 and -4 hold none.
    EXPECT_EQ(frame - 1, c.holds) << "command " << c.command << " wait " << c.wait;
    EXPECT_TRUE(obj->script_.empty());
    EXPECT_EQ(obj->insertScriptIndex_, -1);
  }
}

TEST_F(RoomCommands, CommandsThatEndAtOnceRunTogetherInOneFrame) {
  auto obj = Plain();
  obj->AddCommandRotate(3);
  // The order of the two flag commands shows in the result. FLAG_TALK is set from the start, this
  // adds two flags, and the next takes FLAG_TALK and FLAG_INVISIBLE away. Run the other way round,
  // FLAG_INVISIBLE would be left.
  obj->AddCommandFlagOn(RoomObject::FLAG_TOUCH_ONLY | RoomObject::FLAG_INVISIBLE);
  obj->AddCommandFlagOff(RoomObject::FLAG_TALK | RoomObject::FLAG_INVISIBLE);
  obj->AddCommandFukidashi(RoomObject::FUKITYPE_TALK, 17);
  obj->AddCommandState(RoomObject::STATE_REMOVE);
  // Set to something other than 0, so the check below proves that a new balloon starts its frames
  // over.
  obj->fukiFrame_ = 30;
  // Still true although the state is now STATE_REMOVE: setting the state is an ordinary command
  // and the queue runs on, while SCR_REMOVE makes Script() return false.
  EXPECT_TRUE(obj->Script());
  EXPECT_TRUE(obj->script_.empty());
  EXPECT_EQ(obj->dir_, 3);
  EXPECT_EQ(obj->flag_, RoomObject::FLAG_TOUCH_ONLY);
  EXPECT_EQ(obj->fukiType_, RoomObject::FUKITYPE_TALK);
  EXPECT_EQ(obj->fukiId_, 17);
  EXPECT_EQ(obj->fukiFrame_, 0);
  EXPECT_EQ(obj->state_, RoomObject::STATE_REMOVE);
}

TEST_F(RoomCommands, TalkAndUnknownCommandsHoldTheQueueUntilCleared) {
  // The numbers 16 and 99 have no command behind them. They are not skipped and raise nothing;
  // like a talk they stay at the head.
  for (const int32_t id : {RoomObject::SCR_TALK, 16, 99}) {
    auto obj = Plain();
    obj->AddCommand({id});
    obj->AddCommandRotate(1);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(obj->Script());
    EXPECT_EQ(obj->GetFirstScriptId(), id);
    EXPECT_EQ(obj->dir_, 0) << "command " << id;
    // Nothing in the script itself gets past such a command, so it takes a clear from outside. An
    // empty queue then counts as a normal frame and returns true.
    obj->ClearScript();
    EXPECT_TRUE(obj->Script());
  }
}

TEST_F(RoomCommands, ARemoveInTheMiddleStopsTheQueueAndRemovesTheObject) {
  auto obj = Plain();
  obj->AddCommandRotate(1);
  obj->AddCommandRemove();
  obj->AddCommandRotate(3);
  // Script() reports a remove by returning false, and Update() turns that into STATE_REMOVE. The
  // two are told apart here by calling Update() first and Script() later.
  obj->Update();
  EXPECT_EQ(obj->state_, RoomObject::STATE_REMOVE);
  EXPECT_EQ(obj->dir_, 1) << "what came before ran";
  EXPECT_EQ(Queue(*obj), (std::vector<int32_t>{RoomObject::SCR_REMOVE, RoomObject::SCR_ROTATE}));
  // Put back by hand to run the script once more. The remove was not taken off the queue, so it
  // ends that run too.
  obj->state_ = RoomObject::STATE_NORMAL;
  EXPECT_FALSE(obj->Script()) << "the remove stays and is reached again";
  EXPECT_EQ(obj->dir_, 1) << "what comes behind never runs";
  EXPECT_EQ(obj->insertScriptIndex_, -1);
}

TEST_F(RoomCommands, UpdateRunsTheScriptAfterTheFrameCounters) {
  auto obj = Plain();
  obj->AddCommandWait(3);
  obj->AddCommandState(RoomObject::STATE_REMOVE);
  obj->Update();
  obj->Update();
  EXPECT_EQ(obj->state_, RoomObject::STATE_NORMAL);
  obj->Update();
  EXPECT_EQ(obj->state_, RoomObject::STATE_REMOVE) << "the wait of 3 held two updates";
  // Each update counts one frame, also the ones in which the wait holds the queue. The wait of 3
  // ends in the third, and the state command behind it runs in that same frame.
  EXPECT_EQ(obj->count_, 3);
}

// --- walking ---

TEST_F(RoomCommands, MoveWalksAtItsSpeedAndEndsOnArrival) {
  const struct {
    const char* name;
    float speed;
    int32_t toY;
    int32_t frames;  // to walk 10 points to the right
  } cases[] = {
      {"speed 0 walks at the maximum, 1 a frame", 0, 50, 10},
      {"speed 2.5", 2.5f, 50, 4},
      {"INT32_MAX keeps the row", 1, INT32_MAX, 10},
  };
  for (const auto& c : cases) {
    auto obj = Plain(50, 50);
    obj->AddCommandMove(60, c.toY, c.speed);
    obj->AddCommandRotate(2);
    const int32_t frames = FramesWhileFirst(*obj, RoomObject::SCR_MOVE, 100);
    EXPECT_EQ(frames, c.frames) << c.name;
    // Compared exactly: the last step ends on the target itself and does not pass it, even where
    // the speed does not divide the distance.
    EXPECT_EQ(obj->GetX(), 60) << c.name;
    EXPECT_EQ(obj->GetY(), 50) << c.name;
    EXPECT_EQ(obj->dir_, 2) << c.name << ": the next command ran in the arrival frame";
  }
}

TEST_F(RoomCommands, AWalkingCharacterTakesTheWalkingSpriteFromItsFacingAndStopsOnFrame0) {
  auto obj = Person(3, false);
  obj->dir_ = 3;
  obj->AddCommandMove(80, 50);
  obj->Script();
  // The sprite is picked from the facing before the move turns the character. In the first frame
  // it still shows direction 3 while it already walks right; from the second frame on, sprite and
  // direction agree.
  EXPECT_EQ(obj->seb_, AppData::GetResidentRotateBody(AppData::RESRESIDENT_WALK_R, 3)) << "chosen before the step";
  EXPECT_EQ(obj->dir_, 1) << "the step turned it right";
  obj->Script();
  EXPECT_EQ(obj->seb_, AppData::GetResidentRotateBody(AppData::RESRESIDENT_WALK_R, 1));
  EXPECT_EQ(obj->seb_, AppData::RESRESIDENT_WALK_R);
  FramesWhileFirst(*obj, RoomObject::SCR_MOVE, 100);
  EXPECT_EQ(obj->GetX(), 80);
  // The walk leaves frame_ at 0, so the character does not stand still in the middle of a stride.
  EXPECT_EQ(obj->frame_, 0);
}

// --- drinking and seated actions ---

TEST_F(RoomCommands, TheCupIsUp30Of51Frames) {
  for (const bool resident : {false, true}) {
    auto obj = Person(resident ? 5 : 4, resident);
    obj->dir_ = 2;
    // An arbitrary count that is not 0, so that the restart checked at the end can be seen.
    obj->count_ = 77;
    obj->AddCommandDrink();
    obj->AddCommandRotate(1);
    std::vector<int32_t> frames;
    while (obj->GetFirstScriptId() == RoomObject::SCR_DRINK && frames.size() < 100) {
      obj->Script();
      frames.push_back(obj->frame_);
      // In its last frame the drink is over and the rotate behind it has already run, so the
      // sprite is compared only while the drink is still at the head.
      if (obj->GetFirstScriptId() == RoomObject::SCR_DRINK) {
        EXPECT_EQ(obj->seb_, resident ? AppData::GetResidentRotateBody(AppData::RESRESIDENT_DRINK_U, 2)
                                      : AppData::GetRotateBody(AppData::RESBODY_DRINK_U, 2));
      }
    }
    ASSERT_EQ(frames.size(), 51u) << (resident ? "resident" : "ordinary");
    int32_t up = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      // frame_ is 0 with the cup down and 1 with it up, so the sum counts the raised frames: 10
      // down, 30 up (10 to 39) and 11 down make 51.
      up += frames[i];
      EXPECT_EQ(frames[i], i >= 10 && i <= 39 ? 1 : 0) << "frame " << i;
    }
    EXPECT_EQ(up, 30);
    EXPECT_EQ(obj->count_, 0) << "the idle animation restarts";
    EXPECT_EQ(obj->dir_, 1);
  }
}

TEST_F(RoomCommands, ASeatedActionLastsByTheCharactersActionType) {
  const struct {
    int32_t actType;
    int32_t motion;
    int32_t frames;
    std::vector<std::pair<int32_t, int32_t>> shown;  // {frame of the action, frame_}
  } cases[] = {
      {0, 2, 101, {{0, 2}, {10, 3}, {25, 2}, {89, 2}, {90, 2}, {100, 2}}},
      {0, 1, 101, {{0, 0}, {19, 1}, {80, 0}}},
      {1, 2, 110, {{0, 2}, {10, 3}, {95, 3}, {100, 2}, {109, 2}}},
      {2, 3, 81, {{0, 0}, {9, 0}, {10, 1}, {69, 1}, {70, 0}, {80, 0}}},
      {5, 2, 1, {{0, -7}}},
  };
  for (const auto& c : cases) {
    auto obj = Person(6, true);
    App().characters_[6]->motionActType_ = c.actType;
    obj->dir_ = 3;
    // A value that no action sets, so the unknown type can be seen to leave it untouched.
    obj->frame_ = -7;
    obj->count_ = 40;
    obj->AddCommandSitAction(c.motion);
    std::vector<int32_t> frames;
    while (obj->GetFirstScriptId() == RoomObject::SCR_SIT_ACT && frames.size() < 300) {
      obj->Script();
      frames.push_back(obj->frame_);
      // The four seated sprites follow each other by direction, so the facing 3 is simply added to
      // the first.
      EXPECT_EQ(obj->seb_, AppData::RESRESIDENT_SIT_ACT_U + 3);
    }
    EXPECT_EQ(static_cast<int32_t>(frames.size()), c.frames) << "action type " << c.actType;
    for (const auto& [at, frame] : c.shown) {
      // The length check above does not stop the test, so an action that ended early must not be
      // read past its last frame.
      if (at < static_cast<int32_t>(frames.size())) {
        EXPECT_EQ(frames[static_cast<size_t>(at)], frame) << "action type " << c.actType << " frame " << at;
      }
    }
    EXPECT_EQ(obj->count_, 0);
  }
}

TEST_F(RoomCommands, IdleSyncWaitsForTheIdleAnimationsFrame0) {
  auto obj = Plain();
  // Set by hand and run with Script() alone, so the test decides when the animation stands at
  // frame 0. The command holds for two calls at frame 2 and ends in the call that finds 0, with
  // the rotate in the same frame.
  obj->frame_ = 2;
  obj->AddCommandIdleSync();
  obj->AddCommandRotate(1);
  obj->Script();
  obj->Script();
  EXPECT_EQ(obj->dir_, 0);
  obj->frame_ = 0;
  obj->Script();
  EXPECT_EQ(obj->dir_, 1);
  EXPECT_TRUE(obj->script_.empty());
}

// --- story events ---

TEST_F(RoomCommands, AnEventNamesTheCharacterItRunsFor) {
  AppData& app = App();
  // The entries start out null. Event 100 keeps its null and is still counted as run, which shows
  // that an event without data is accepted.
  app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(200);
  app.eventNum_ = game::IntArray(200);
  // Event 101 has a script, which receives the argument text.
  auto event = std::make_shared<game::EventData>();
  event->execsScript_ = game::Script{game::IntArray{999}};
  app.eventData_[101] = event;
  app.characters_[9]->name_ = sys::String(u"Mira");
  // A value that is no character's id, so that an object without a character can be shown to leave
  // the speaker as it was.
  app.save_->ints[AppData::SAVEI_TALK_CHARA] = -5;
  auto plain = Plain();
  plain->AddCommandEvent(100);
  plain->Script();
  EXPECT_EQ(app.eventNum_[100], 1);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_TALK_CHARA], -5) << "no character: the speaker stays";
  auto person = Person(9, false);
  person->AddCommandEvent(101);
  person->AddCommandRotate(2);
  person->Script();
  EXPECT_EQ(app.eventNum_[101], 1);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_TALK_CHARA], 9);
  EXPECT_EQ(app.scriptArgStrings_, sys::String(u"Wing\tMira")) << "the leader's name, a tab and the speaker's";
  // Emptied so that the last check cannot pass or fail on the text the character's event left
  // behind.
  app.scriptArgStrings_ = sys::String();
  auto plainAgain = Plain();
  plainAgain->AddCommandEvent(101);
  plainAgain->Script();
  EXPECT_EQ(app.scriptArgStrings_, sys::String(u"Wing")) << "no character: the leader's name alone";
  EXPECT_EQ(person->dir_, 2) << "the event ends at once";
}

// --- distant objects ---

TEST_F(RoomCommands, ThePadsStandOnTheFirstDistantLayer) {
  const struct {
    int32_t kind;
    std::array<int32_t, 2> pad;
  } cases[] = {
      {RoomObject::VIEWOBJ_BOAT, {121, 47}},   {RoomObject::VIEWOBJ_HELI1, {81, 31}},
      {RoomObject::VIEWOBJ_HELI3, {81, 31}},   {RoomObject::VIEWOBJ_PLANE1, {100, 27}},
      {RoomObject::VIEWOBJ_PLANE3, {100, 27}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoomObject::GetTakeoffPosition(c.kind), c.pad) << "kind " << c.kind;
    EXPECT_EQ(View(c.kind, 0, 0, 0)->GetTakeoffPosition(), c.pad) << "kind " << c.kind;
  }
  // The result is dropped on purpose; the call is made for what it leaves behind. The last pad
  // asked for is remembered across calls and objects, and the loop ended on an aeroplane's, so
  // without this line the whale would give {100, 27}.
  RoomObject::GetTakeoffPosition(RoomObject::VIEWOBJ_BOAT);
  EXPECT_EQ(RoomObject::GetTakeoffPosition(RoomObject::VIEWOBJ_WHALE), (std::array<int32_t, 2>{121, 47}))
      << "a kind without a pad gives the last pad asked for";
  // The member version gives no value for an object that is not a distant one, and leaves the
  // caller to check before using the pad.
  EXPECT_FALSE(Plain()->GetTakeoffPosition().has_value()) << "not a distant object";
}

TEST_F(RoomCommands, WhalesAndYachtsNeverEndATakeOffOrLanding) {
  for (const int32_t kind : {RoomObject::VIEWOBJ_WHALE, RoomObject::VIEWOBJ_YACHT}) {
    for (const bool takeOff : {true, false}) {
      auto obj = View(kind, 120, 40, 0);
      if (takeOff) {
        obj->AddCommandTakeOff();
      } else {
        obj->AddCommandLanding();
      }
      // Queued as a tripwire: if the flight ended, this would run and the state would change. The
      // state still being normal after 2000 updates shows that it did not.
      obj->AddCommandRemove();
      for (int i = 0; i < 2000; ++i) obj->Update();
      EXPECT_EQ(obj->state_, RoomObject::STATE_NORMAL) << "kind " << kind;
      EXPECT_EQ(obj->GetFirstScriptId(), takeOff ? RoomObject::SCR_TAKEOFF : RoomObject::SCR_LANDING);
      // The counter goes up once a frame even for a kind that has no flight to perform. The object
      // itself does not move from x = 120.
      EXPECT_EQ(obj->GetFirstScript()->command[RoomObject::SCR_FLIGHT_FRAMES], 2000) << "its frames are counted";
      EXPECT_FLOAT_EQ(obj->x_, 120);
    }
  }
}


// One frame of a flight: where the object is after it.
struct FlightFrame {
  float x;
  float y;
  float h;
  int32_t dir;
};

// Records a whole flight first and lets the tests judge it afterwards. Entry i is the state after
// frame i + 1, so the position before the first frame is not in the list and has to be supplied by
// the test.
class RoomFlights : public RoomCommands {
 protected:
  // Runs the head command to its end (at most limit frames) and records the
  // object after every frame; the command's frame count must follow.
  std::vector<FlightFrame> Fly(RoomObject& obj, int32_t limit = 2000) {
    const int32_t id = obj.GetFirstScriptId();
    // Keeps hold of the array itself, which the queue shares. After the last frame the command has
    // left the queue, and its count can still be read here.
    const auto record = obj.GetFirstScript()->command;
    std::vector<FlightFrame> frames;
    while (obj.GetFirstScriptId() == id && static_cast<int32_t>(frames.size()) < limit) {
      obj.Script();
      // Taken after Script() returns, so the last entry also holds what the command behind the
      // flight did in that frame. A test that checks the direction in each frame queues no rotate.
      frames.push_back({obj.x_, obj.y_, obj.h_, obj.dir_});
      EXPECT_EQ(record[RoomObject::SCR_FLIGHT_FRAMES], static_cast<int32_t>(frames.size()));
    }
    return frames;
  }
};

TEST_F(RoomFlights, AHelicopterRisesWaitsAndFliesOffSideways) {
  for (const int32_t dir : {1, 3}) {
    auto obj = View(RoomObject::VIEWOBJ_HELI2, 81, 31, 0);
    obj->dir_ = dir;
    obj->AddCommandTakeOff();
    // Marks the arrival: the direction turns 0 in the frame in which the flight ends.
    obj->AddCommandRotate(0);
    const auto frames = Fly(*obj);
    ASSERT_LT(frames.size(), 2000u) << "dir " << dir;
    size_t up = 0;
    // Leaves `up` at the frame that reaches height 15. The rise is capped there, and the frames
    // before it must not move sideways.
    while (frames[up].h < 15) {
      EXPECT_FLOAT_EQ(frames[up].x, 81) << "straight up";
      ++up;
    }
    EXPECT_GT(up, 0u);
    EXPECT_FLOAT_EQ(frames[up].h, 15) << "the last rising frame ends exactly at height";
    // Four frames hovering, moving off in the fifth.
    for (size_t i = up + 1; i <= up + 4; ++i) EXPECT_FLOAT_EQ(frames[i].x, 81) << "hovering " << i - up;
    float last = 81;
    for (size_t i = up + 5; i < frames.size(); ++i) {
      // The step starts at 0.1 and grows to at most 1 a frame; the bounds leave a little room for
      // float rounding. Taking the absolute value lets one check serve both directions.
      const float step = std::abs(frames[i].x - last);
      EXPECT_LE(step, 1.0001f) << "at most the helicopter's speed";
      EXPECT_GE(step, 0.0999f);
      EXPECT_FLOAT_EQ(frames[i].y, 31) << "keeping its row";
      EXPECT_FLOAT_EQ(frames[i].h, 15);
      last = frames[i].x;
    }
    // Direction 1 leaves to the right and ends at 260, direction 3 to the left and ends at -20.
    // Both lie outside the 240-wide view.
    EXPECT_NEAR(obj->x_, dir == 1 ? 260 : -20, 0.5) << "arrived";
    EXPECT_EQ(obj->dir_, 0) << "the next command ran in the arrival frame";
  }
}

TEST_F(RoomFlights, AnAeroplaneTaxisThenClimbsSteeperUpTo20Degrees) {
  auto obj = View(RoomObject::VIEWOBJ_PLANE1, -20, 27, 0);
  // Turned the wrong way first. The take-off has to face it right in its very first frame, as the
  // loop below checks.
  obj->dir_ = 3;
  obj->AddCommandTakeOff();
  const auto frames = Fly(*obj);
  ASSERT_LT(frames.size(), 2000u);
  EXPECT_GE(frames.back().x, 250);
  EXPECT_LT(frames[frames.size() - 2].x, 250) << "ends in the frame it passes 250";
  float x = -20;
  float h = 0;
  int32_t climb = 0;
  for (const auto& f : frames) {
    EXPECT_EQ(f.dir, 1);
    // The command decides by where the object stood before the step, so x and h hold the frame
    // before. Taxiing at 3 from -20, it reaches 79 after 33 frames, 82 after 34, and climbs from
    // the frame after that, 20 short of the pad.
    if (x < 80) {
      EXPECT_NEAR(f.x - x, 3, 1e-4) << "taxiing";
      EXPECT_FLOAT_EQ(f.h, 0);
    } else {
      // The angle grows by one degree a frame up to 20, while the speed along the path stays 3. At
      // 20 degrees that is about 2.82 forward and 1.03 up.
      climb = std::min(climb + 1, 20);
      const double a = climb * 3.14159265358979 / 180;
      EXPECT_NEAR(f.x - x, 3 * std::cos(a), 1e-3) << "climb " << climb;
      EXPECT_NEAR(f.h - h, 3 * std::sin(a), 1e-3) << "climb " << climb;
    }
    x = f.x;
    h = f.h;
  }
  EXPECT_EQ(climb, 20) << "the climb reached its steepest";
}

TEST_F(RoomFlights, TheBoatCastsOffPausesAndSpeedsUpTo05) {
  auto obj = View(RoomObject::VIEWOBJ_BOAT, 121, 47, 0);
  obj->dir_ = 3;
  obj->AddCommandTakeOff();
  const auto frames = Fly(*obj, 5000);
  ASSERT_LT(frames.size(), 5000u);
  // Casting off moves 0.1 left and 0.2 down a frame, nine times, still facing 3. After one frame
  // at rest the boat turns right and starts from speed 0.
  EXPECT_NEAR(frames[8].x, 121 - 0.9, 1e-3) << "nine frames casting off";
  EXPECT_NEAR(frames[8].y, 47 + 1.8, 1e-3);
  EXPECT_EQ(frames[8].dir, 3);
  EXPECT_FLOAT_EQ(frames[9].x, frames[8].x) << "a frame at rest";
  EXPECT_EQ(frames[10].dir, 1);
  // The speed grows by a sixtieth of 0.5 each frame. Frame 10 is the first of the sixty, so full
  // speed is reached at frame 69 and the step after it must already be 0.5.
  EXPECT_NEAR(frames[10].x - frames[9].x, 0.5 / 60, 1e-4) << "speeding up from rest";
  EXPECT_NEAR(frames[70].x - frames[69].x, 0.5, 1e-4) << "full speed after 60 frames";
  EXPECT_NEAR(frames[200].x - frames[199].x, 0.5, 1e-4);
  // From the cast-off on the boat keeps its row, 1.8 below the pad.
  EXPECT_FLOAT_EQ(frames.back().y, frames[8].y);
  EXPECT_GE(frames.back().x, 250);
  EXPECT_LT(frames[frames.size() - 2].x, 250);
}

TEST_F(RoomFlights, AHelicopterLandsExactlyOnThePad) {
  auto obj = View(RoomObject::VIEWOBJ_HELI1, 260, 31, 15);
  obj->AddCommandLanding();
  obj->AddCommandRemove();
  const auto frames = Fly(*obj);
  ASSERT_LT(frames.size(), 2000u);
  size_t over = 0;
  // Compared exactly, which works only because the flight puts the helicopter on the pad's own
  // whole numbers instead of stopping near them. `over` becomes the first frame in which it stands
  // there.
  while (frames[over].x != 81 || frames[over].y != 31) {
    EXPECT_FLOAT_EQ(frames[over].h, 15) << "flying in at height";
    ++over;
  }
  // On the pad: four frames hovering, descending from the fifth.
  for (size_t i = over; i <= over + 4; ++i) EXPECT_FLOAT_EQ(frames[i].h, 15) << "hovering " << i - over;
  EXPECT_LT(frames[over + 5].h, 15);
  for (size_t i = over + 5; i < frames.size(); ++i) {
    // Each frame must be lower than the one before, down to 0 in the last, so the descent neither
    // pauses nor passes the ground.
    EXPECT_LT(frames[i].h, frames[i - 1].h);
    EXPECT_FLOAT_EQ(frames[i].x, 81);
  }
  EXPECT_FLOAT_EQ(frames.back().h, 0);
  // The remove behind the landing was reached in the last frame, but the state is set by Update(),
  // which this test does not call. The remove therefore stays at the head.
  EXPECT_EQ(obj->state_, RoomObject::STATE_NORMAL) << "Script alone does not set the state";
  EXPECT_EQ(obj->GetFirstScriptId(), RoomObject::SCR_REMOVE);
}

TEST_F(RoomFlights, AnAeroplaneComesInAtThreeTouchesDownAndRollsOutSlowingToOne) {
  auto obj = View(RoomObject::VIEWOBJ_PLANE2, 260, 27, 15);
  obj->AddCommandLanding();
  const auto frames = Fly(*obj);
  ASSERT_LT(frames.size(), 2000u);
  float x = 260;
  float h = 15;
  float speed = 3;
  bool touched = false;
  for (const auto& f : frames) {
    EXPECT_EQ(f.dir, 3);
    // The pad is at x = 100, so the descent begins at 180. As x is still the position before this
    // frame, the frame that passes 180 is itself flown at full height.
    if (x > 180) {
      EXPECT_FLOAT_EQ(f.h, 15) << "at height until 80 past the pad";
    }
    // h is the height before the step as well, so braking starts in the frame after touchdown.
    // From 3 the speed drops by 0.1 a frame and reaches 1 after 20 frames.
    if (h <= 0) {
      touched = true;
      speed = std::max(speed - 0.1f, 1.0f);
    }
    EXPECT_NEAR(x - f.x, speed, 1e-3) << "at x " << x;
    EXPECT_LE(f.h, h);
    x = f.x;
    h = f.h;
  }
  EXPECT_TRUE(touched);
  EXPECT_FLOAT_EQ(speed, 1) << "rolled out at 1 a frame";
  // The landing ends in the first frame at or past -10, out of the view on the left, and not on
  // the pad.
  EXPECT_LE(frames.back().x, -10);
  EXPECT_GT(frames[frames.size() - 2].x, -10);
}

TEST_F(RoomFlights, TheBoatSlowsIntoItsPad) {
  auto obj = View(RoomObject::VIEWOBJ_BOAT, 260, 47, 0);
  obj->AddCommandLanding();
  const auto frames = Fly(*obj, 5000);
  ASSERT_LT(frames.size(), 5000u);
  float x = 260;
  for (const auto& f : frames) {
    const float distance = std::abs(121 - x);
    // Within 30 points of the pad the speed falls with the distance: 0.5 at 30, 0.3 at 15, and
    // close to 0.1 at the pad. The 0.1 that remains keeps the boat from slowing down for ever
    // without arriving.
    const float expected = distance >= 30 ? 0.5f : 0.1f + 0.4f * distance / 30;
    EXPECT_NEAR(x - f.x, expected, 1e-3) << "at x " << x;
    EXPECT_EQ(f.dir, 3);
    x = f.x;
  }
  EXPECT_LE(frames.back().x, 121);
  // The boat is not set onto the pad but stops in the frame that reaches or passes it. At about
  // 0.1 a frame it ends less than 0.11 beyond.
  EXPECT_GT(frames.back().x, 121 - 0.11);
}

// --- seated characters idling ---

class RoomIdling : public RoomCommands {
 protected:
  // A seated character of the pub, with its drink and motions.
  RoomObjectPtr Seated(int32_t id, bool resident, int32_t drink, sys::Array<uint8_t> motions) {
    auto obj = Person(id, resident);
    auto& chara = *App().characters_[id];
    chara.drink_ = drink;
    chara.motions_ = motions;
    // Seats the object by its indices alone, without a table in the world; a table index of -1
    // counts as standing.
    obj->sitTableIndex_ = 2;
    obj->sitChairIndex_ = 1;
    return obj;
  }
  // Updates until the object queues something, at most limit frames.
  static int32_t UpdateUntilQueued(RoomObject& obj, int32_t limit) {
    // A result equal to the limit means nothing was queued. The update that queues also runs the
    // script, so the first record has already counted once when this returns.
    int32_t frames = 0;
    while (obj.script_.empty() && frames < limit) {
      obj.Update();
      ++frames;
    }
    return frames;
  }
  static std::vector<std::vector<int32_t>> Records(const RoomObject& obj) {
    std::vector<std::vector<int32_t>> records;
    for (const auto& e : obj.script_) records.emplace_back(e.command.Data(), e.command.Data() + e.command.Length());
    return records;
  }
};

TEST_F(RoomIdling, ASeatedCharacterOnlyDrinksOrActsWhatItCan) {
  const struct {
    const char* name;
    bool resident;
    bool seated;
    int32_t drink;
    sys::Array<uint8_t> motions;
    int32_t action;  // what is queued between the idles, -1 nothing
    int32_t motion;  // the seated action's motion
  } cases[] = {
      {"ordinary with a drink", false, true, 3, sys::Array<uint8_t>(0), RoomObject::SCR_DRINK, 0},
      {"ordinary without a drink", false, true, -1, sys::Array<uint8_t>(0), -1, 0},
      {"ordinary standing", false, false, 3, sys::Array<uint8_t>(0), -1, 0},
      {"resident who drinks", true, true, 3, {1, 1, 0}, RoomObject::SCR_DRINK, 0},
      {"resident who would drink without a glass", true, true, -1, {1, 1, 0}, -1, 0},
      {"resident with a seated action", true, true, -1, {1, 0, 4}, RoomObject::SCR_SIT_ACT, 4},
      {"resident with neither", true, true, 3, {1, 0, 0}, -1, 0},
      {"resident with a short motion row", true, true, 3, {1}, -1, 0},
      {"resident standing", true, false, 3, {1, 1, 4}, -1, 0},
  };
  // When an action starts is drawn at random, so a fixed seed makes the run repeatable. The 3000
  // frames have to be long enough for the draw to come up in each case that can act.
  game::Util::Randomize(4242);
  for (const auto& c : cases) {
    auto obj = Seated(7, c.resident, c.drink, c.motions);
    if (!c.seated) obj->sitTableIndex_ = -1;
    const int32_t frames = UpdateUntilQueued(*obj, 3000);
    if (c.action == -1) {
      EXPECT_TRUE(obj->script_.empty()) << c.name;
      continue;
    }
    ASSERT_LT(frames, 3000) << c.name;
    // The record starts with its frame counter at 0; the seated action adds its motion behind it.
    // The idles around it are built as 20 and 60, and the first shows 19 after one frame.
    std::vector<int32_t> action = {c.action, 0};
    if (c.action == RoomObject::SCR_SIT_ACT) action.push_back(c.motion);
    // Queued before the script ran in the same frame: the first idle has
    // counted once.
    EXPECT_EQ(Records(*obj), (std::vector<std::vector<int32_t>>{
                                 {RoomObject::SCR_IDLE, 19}, {RoomObject::SCR_IDLE_SYNC}, action,
                                 {RoomObject::SCR_IDLE, 60}}))
        << c.name;
  }
}

TEST_F(RoomIdling, AResidentWhoCanDoBothSometimesDrinksAndSometimesActs) {
  auto obj = Seated(8, true, 2, {1, 1, 3});
  game::Util::Randomize(99);
  bool drank = false;
  bool acted = false;
  for (int round = 0; round < 200 && !(drank && acted); ++round) {
    // Drops the sequence queued in the round before without running it, so that the next draw can
    // happen at once. The loop ends as soon as both actions have been seen.
    obj->ClearScript();
    ASSERT_LT(UpdateUntilQueued(*obj, 5000), 5000);
    ASSERT_EQ(obj->script_.size(), 4u);
    // The queue holds idle, idle sync, the action and a closing idle, so the action is the third
    // entry.
    const auto& action = obj->script_[2].command;
    if (action[0] == RoomObject::SCR_DRINK) drank = true;
    if (action[0] == RoomObject::SCR_SIT_ACT) {
      acted = true;
      EXPECT_EQ(action[2], 3) << "the motion of the character's row";
    }
  }
  EXPECT_TRUE(drank);
  EXPECT_TRUE(acted);
}

TEST_F(RoomIdling, TheBodyIdlesOnlyWhileTheScriptDoes) {
  const struct {
    const char* name;
    int32_t first;  // the head command, -1 none
    bool idles;     // the resting sprite comes back
  } cases[] = {
      {"an empty script", -1, true},
      {"an idle", RoomObject::SCR_IDLE, true},
      {"an idle sync", RoomObject::SCR_IDLE_SYNC, true},
      {"a wait", RoomObject::SCR_WAIT, false},
      {"a talk", RoomObject::SCR_TALK, false},
  };
  for (const auto& c : cases) {
    auto obj = Person(10, true);
    obj->baseSeb_ = AppData::RESRESIDENT_SIT_U + 2;
    // Set to a sprite that differs from the resting one, so that either outcome shows after a
    // single update.
    obj->seb_ = AppData::RESRESIDENT_WALK_R;
    // The count of 50 keeps an idle or a wait at the head throughout the update, so the script
    // cannot run empty and bring the resting sprite back that way.
    if (c.first != -1) obj->AddCommand({c.first, 50});
    obj->Update();
    EXPECT_EQ(obj->seb_, c.idles ? obj->baseSeb_ : AppData::RESRESIDENT_WALK_R) << c.name;
  }
}

// --- failures ---

TEST_F(RoomCommands, AFailingCommandIsLoggedAndRaisedAgain) {
  const struct {
    const char* name;
    sys::Array<int32_t> record;
    bool view;  // on a distant object without its kind, else a plain one
    const char16_t* line;
  } cases[] = {
      {"a wait without its count", {RoomObject::SCR_WAIT}, false, u"script=0"},
      {"a move without its target", {RoomObject::SCR_MOVE, 0, 5}, false, u"script=8,0,5"},
      {"a drink without a character", {RoomObject::SCR_DRINK, 0}, false, u"script=12,0"},
      {"a seated action without a character", {RoomObject::SCR_SIT_ACT, 0, 1}, false, u"script=13,0,1"},
      {"a take-off without a kind", {9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, u"script=9,0,0,0,0,0,0,0,0,1"},
  };
  // The switch is shared by the whole program, so its value is kept here and put back at the end
  // for the tests that follow.
  const bool printing = orvel::Log::IsPrinting;
  for (const bool print : {true, false}) {
    orvel::Log::IsPrinting = print;
    for (const auto& c : cases) {
      // A new capture for each case, so that a line printed by one cannot satisfy the check of the
      // next.
      testsupport::ConsoleCapture console;
      auto obj = c.view ? Place(RoomObject::SCENE_PUB, RoomObject::TYPE_VIEWOBJECT, nullptr, 0, 0) : Plain();
      obj->AddCommandRotate(2);
      obj->AddCommand(c.record);
      obj->AddCommandRotate(1);
      EXPECT_THROW(obj->Update(), std::exception) << c.name;
      // The insertion point must be reset even when a command raises. Left at its running value,
      // it would put the wait added below right behind the failed command instead of at the end.
      EXPECT_EQ(obj->insertScriptIndex_, -1) << c.name;
      EXPECT_EQ(obj->dir_, 2) << c.name << ": the commands before it ran";
      EXPECT_EQ(obj->GetFirstScriptId(), c.record[0]) << c.name << ": it stays at the head";
      // The switch governs only the printed line; the exception comes through either way.
      EXPECT_EQ(console.Contains(sys::String(c.line)), print) << c.name << (print ? ": printing" : ": silent");
      // Added after the failure, a command goes to the end again.
      obj->AddCommandWait(1);
      EXPECT_EQ(obj->script_.back().command[0], RoomObject::SCR_WAIT) << c.name;
    }
  }
  orvel::Log::IsPrinting = printing;
}

}  // namespace
}  // namespace gametest
