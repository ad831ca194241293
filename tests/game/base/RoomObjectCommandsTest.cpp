// A room object's command script: the queue and its insertion point, the
// frame run with its holds and ends, the character commands, the distant
// objects' take-offs and landings, the seated idling and the failures.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/runtime/util/Log.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"
#include "tests/game/base/RoomKit.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

class RoomCommands : public RoomWorld {
 protected:
  // An object standing for nothing, where the scripts of plain commands
  // run.
  RoomObjectPtr Plain(float x = 100, float y = 100) {
    return Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, x, y);
  }
  // A distant object of the view kind at (x, y), height h.
  RoomObjectPtr View(int32_t kind, float x, float y, float h) {
    auto obj = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_VIEWOBJECT,
                     std::make_shared<DataPack>(kind), x, y);
    obj->h_ = h;
    return obj;
  }
  // A character of the pub; a resident speaks resident lines.
  RoomObjectPtr Person(int32_t id, bool resident) {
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
  RoomObject obj;
  obj.AddCommandWait(7);
  obj.AddCommandEvent(100);
  obj.AddCommandState(RoomObject::STATE_REMOVE);
  obj.AddCommandRemove();
  obj.AddCommandFukidashi(3, 9);
  obj.AddCommandFlagOn(6);
  obj.AddCommandFlagOff(5);
  obj.AddCommandMove(30, 40);
  obj.AddCommandMove(30, INT32_MAX, 0.555f);
  obj.AddCommandTakeOff();
  obj.AddCommandLanding();
  obj.AddCommandRotate(2);
  obj.AddCommandDrink();
  obj.AddCommandSitAction(4);
  obj.AddCommandIdle(20);
  obj.AddCommandIdleSync();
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
  obj.AddCommandRotate(1);
  obj.AddCommandFlagOn(RoomObject::FLAG_TOUCH_ONLY);
  EXPECT_EQ(obj.insertScriptIndex_, 3);
  EXPECT_EQ(Queue(obj), (std::vector<int32_t>{RoomObject::SCR_WAIT, RoomObject::SCR_ROTATE, RoomObject::SCR_FLAG_ON,
                                              RoomObject::SCR_ROTATE}));
  EXPECT_EQ(obj.script_[1].command[1], 1) << "the first addition right behind the running command";
  EXPECT_EQ(obj.script_[3].command[1], 3) << "what was queued before comes after";
  // Cleared while running: later additions start the queue.
  obj.ClearScript();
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
    obj->AddCommand({c.command, c.wait});
    obj->AddCommandRotate(2);
    int32_t frame = 0;
    while (obj->dir_ != 2 && frame < 100) {
      EXPECT_TRUE(obj->Script());
      ++frame;
    }
    EXPECT_EQ(frame - 1, c.holds) << "command " << c.command << " wait " << c.wait;
    EXPECT_TRUE(obj->script_.empty());
    EXPECT_EQ(obj->insertScriptIndex_, -1);
  }
}

TEST_F(RoomCommands, CommandsThatEndAtOnceRunTogetherInOneFrame) {
  auto obj = Plain();
  obj->AddCommandRotate(3);
  obj->AddCommandFlagOn(RoomObject::FLAG_TOUCH_ONLY | RoomObject::FLAG_INVISIBLE);
  obj->AddCommandFlagOff(RoomObject::FLAG_TALK | RoomObject::FLAG_INVISIBLE);
  obj->AddCommandFukidashi(RoomObject::FUKITYPE_TALK, 17);
  obj->AddCommandState(RoomObject::STATE_REMOVE);
  obj->fukiFrame_ = 30;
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
  for (const int32_t id : {RoomObject::SCR_TALK, 16, 99}) {
    auto obj = Plain();
    obj->AddCommand({id});
    obj->AddCommandRotate(1);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(obj->Script());
    EXPECT_EQ(obj->GetFirstScriptId(), id);
    EXPECT_EQ(obj->dir_, 0) << "command " << id;
    obj->ClearScript();
    EXPECT_TRUE(obj->Script());
  }
}

TEST_F(RoomCommands, ARemoveInTheMiddleStopsTheQueueAndRemovesTheObject) {
  auto obj = Plain();
  obj->AddCommandRotate(1);
  obj->AddCommandRemove();
  obj->AddCommandRotate(3);
  obj->Update();
  EXPECT_EQ(obj->state_, RoomObject::STATE_REMOVE);
  EXPECT_EQ(obj->dir_, 1) << "what came before ran";
  EXPECT_EQ(Queue(*obj), (std::vector<int32_t>{RoomObject::SCR_REMOVE, RoomObject::SCR_ROTATE}));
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
  EXPECT_EQ(obj->seb_, AppData::GetResidentRotateBody(AppData::RESRESIDENT_WALK_R, 3)) << "chosen before the step";
  EXPECT_EQ(obj->dir_, 1) << "the step turned it right";
  obj->Script();
  EXPECT_EQ(obj->seb_, AppData::GetResidentRotateBody(AppData::RESRESIDENT_WALK_R, 1));
  EXPECT_EQ(obj->seb_, AppData::RESRESIDENT_WALK_R);
  FramesWhileFirst(*obj, RoomObject::SCR_MOVE, 100);
  EXPECT_EQ(obj->GetX(), 80);
  EXPECT_EQ(obj->frame_, 0);
}

// --- drinking and seated actions ---

TEST_F(RoomCommands, TheCupIsUp30Of51Frames) {
  for (const bool resident : {false, true}) {
    auto obj = Person(resident ? 5 : 4, resident);
    obj->dir_ = 2;
    obj->count_ = 77;
    obj->AddCommandDrink();
    obj->AddCommandRotate(1);
    std::vector<int32_t> frames;
    while (obj->GetFirstScriptId() == RoomObject::SCR_DRINK && frames.size() < 100) {
      obj->Script();
      frames.push_back(obj->frame_);
      if (obj->GetFirstScriptId() == RoomObject::SCR_DRINK) {
        EXPECT_EQ(obj->seb_, resident ? AppData::GetResidentRotateBody(AppData::RESRESIDENT_DRINK_U, 2)
                                      : AppData::GetRotateBody(AppData::RESBODY_DRINK_U, 2));
      }
    }
    ASSERT_EQ(frames.size(), 51u) << (resident ? "resident" : "ordinary");
    int32_t up = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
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
    obj->frame_ = -7;
    obj->count_ = 40;
    obj->AddCommandSitAction(c.motion);
    std::vector<int32_t> frames;
    while (obj->GetFirstScriptId() == RoomObject::SCR_SIT_ACT && frames.size() < 300) {
      obj->Script();
      frames.push_back(obj->frame_);
      EXPECT_EQ(obj->seb_, AppData::RESRESIDENT_SIT_ACT_U + 3);
    }
    EXPECT_EQ(static_cast<int32_t>(frames.size()), c.frames) << "action type " << c.actType;
    for (const auto& [at, frame] : c.shown) {
      if (at < static_cast<int32_t>(frames.size())) {
        EXPECT_EQ(frames[static_cast<size_t>(at)], frame) << "action type " << c.actType << " frame " << at;
      }
    }
    EXPECT_EQ(obj->count_, 0);
  }
}

TEST_F(RoomCommands, IdleSyncWaitsForTheIdleAnimationsFrame0) {
  auto obj = Plain();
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
  app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(200);
  app.eventNum_ = game::IntArray(200);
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
  RoomObject::GetTakeoffPosition(RoomObject::VIEWOBJ_BOAT);
  EXPECT_EQ(RoomObject::GetTakeoffPosition(RoomObject::VIEWOBJ_WHALE), (std::array<int32_t, 2>{121, 47}))
      << "a kind without a pad gives the last pad asked for";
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
      obj->AddCommandRemove();
      for (int i = 0; i < 2000; ++i) obj->Update();
      EXPECT_EQ(obj->state_, RoomObject::STATE_NORMAL) << "kind " << kind;
      EXPECT_EQ(obj->GetFirstScriptId(), takeOff ? RoomObject::SCR_TAKEOFF : RoomObject::SCR_LANDING);
      EXPECT_EQ(obj->GetFirstScript()->command[RoomObject::SCR_FLIGHT_FRAMES], 2000) << "its frames are counted";
      EXPECT_FLOAT_EQ(obj->x_, 120);
    }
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
  const bool printing = orvel::Log::IsPrinting;
  for (const bool print : {true, false}) {
    orvel::Log::IsPrinting = print;
    for (const auto& c : cases) {
      testsupport::ConsoleCapture console;
      auto obj = c.view ? Place(RoomObject::SCENE_PUB, RoomObject::TYPE_VIEWOBJECT, nullptr, 0, 0) : Plain();
      obj->AddCommandRotate(2);
      obj->AddCommand(c.record);
      obj->AddCommandRotate(1);
      EXPECT_THROW(obj->Update(), std::exception) << c.name;
      EXPECT_EQ(obj->insertScriptIndex_, -1) << c.name;
      EXPECT_EQ(obj->dir_, 2) << c.name << ": the commands before it ran";
      EXPECT_EQ(obj->GetFirstScriptId(), c.record[0]) << c.name << ": it stays at the head";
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
