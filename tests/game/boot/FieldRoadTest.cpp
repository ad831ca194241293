// A sortie's field map over the demo content, on scripted keys, taps and
// one clock: a new player, who has found the forest trail, opens its sortie
// plan from the base's menu and departs with the leader; the departure's
// worker builds the trail's field and hands it over, and the take-off
// plays to its fade, which makes the field map current. The stage's banner
// shows as the squad flies in. A move card is chosen in the command box,
// the route stepped out with the arrow keys under the move panel's count
// and decided; the squad walks to the locked chest and stops there, the
// lock judge's die opens it and the sapphire joins the stock; a second
// card and a tap on the goal take the squad there, the goal's banner and
// fireworks come up, then its result, and the base screen takes over over
// the field's darkening picture: it reads the sortie's outcome from the
// game save, asks a new player for the secretary's contract and, the
// contract taken, settles the goal. The road runs twice: the trace, the
// outcome and the last frame's bytes are the same; the trace and the
// screens at its key frames are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameForm.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/RunwayForm.h"
#include "tests/game/boot/BaseMenus.h"
#include "tests/game/boot/FieldTouch.h"
#include "tests/game/boot/KeptRoad.h"

namespace gametest {
namespace {

using game::FieldChip;
using game::FieldForm;

// The shared generator's seed before the departure: the fog, the hand and
// the die follow from it, and with it the judge's die opens the lock.
constexpr int64_t kFieldSeed = 6202;
// The clock as the map starts and as the base takes over: later than the
// clock gets to on the way there.
constexpr int64_t kFieldClock = 5'000'000;
constexpr int64_t kBaseClock = 8'000'000;
// The cards the road plays: to the chest, then on to the goal.
constexpr int32_t kToTheChest = 4;
constexpr int32_t kToTheGoal = 1;
// Frames the die turns in the hand before the decide key throws it.
constexpr int32_t kDieHeld = 10;
// The map's frame at which the stage's name stands whole on its banner.
constexpr int32_t kTitleShown = 40;
// The goal's result state at its fireworks.
constexpr int32_t kFireworksShown = 30;
// The outcome the base reads after a goal, and none once it is settled.
constexpr int32_t kOutcomeGoal = 1;
constexpr int32_t kOutcomeNone = -1;

// The directions of a route as the arrow keys step them.
std::string RouteText(const std::vector<int32_t>& route) {
  if (route.empty()) return "-";
  std::string text;
  for (const int32_t d : route) text += d >= 0 && d < 4 ? "URDL"[d] : '?';
  return text;
}

// A name as the trace writes it: without the mark that ends a short name.
std::string Plain(const orvel::String& name) {
  std::string text = name.ToUtf8();
  text.erase(std::remove(text.begin(), text.end(), '\b'), text.end());
  return text;
}

// The cells the fog leaves open, each "x,y" with its event id.
std::string OpenCells(const game::Field& field) {
  std::string text;
  for (const auto& cell : field.cellList_) {
    if (cell && cell->blind_ == 0) {
      text += " " + std::to_string(cell->xi_) + "," + std::to_string(cell->yi_) + ":" + std::to_string(cell->eventId_);
    }
  }
  return text;
}

class FieldRoad : public KeptRoad {
 public:
  FieldForm& Map() { return dynamic_cast<FieldForm&>(*App().frmField_); }
  // The cell under the squad's marker.
  std::array<int32_t, 2> MarkerCell() { return game::Field::GetCellLocation(Map().unitX_, Map().unitPosY_); }

  // What the player sees of the field map besides the box's lines and
  // the screens on top: its state and event mode, the route stepped out,
  // the cell a walk stops on, the banner's notices and the judge's die.
  void Observe() override {
    FieldForm& map = Map();
    const auto top = Forms().GetTopForm();
    if (lastState_ == FieldForm::STATE_MOVE_EXEC && map.state_ != FieldForm::STATE_MOVE_EXEC) {
      const auto cell = MarkerCell();
      trace_.Line(frame_, "stopped at " + std::to_string(cell[0]) + "," + std::to_string(cell[1]));
    }
    lastState_ = map.state_;
    trace_.Observe(frame_, map.state_, top);
    if (top != top_) {
      top_ = top;
      if (top == App().frmGame_) {
        trace_.Line(frame_, "base screen, outcome " +
                                std::to_string(App().save_->ints[game::AppData::SAVEI_ADVENTURE_RESULT]));
      }
    }
    const int32_t mode = map.state_ == FieldForm::STATE_EVENT ? map.eventMode_ : -1;
    if (mode != eventMode_) {
      eventMode_ = mode;
      if (mode != -1) trace_.Line(frame_, "event mode " + std::to_string(mode));
    }
    if (map.state_ == FieldForm::STATE_MOVE_SELECT && map.moveRoute_ != route_) {
      route_ = map.moveRoute_;
      trace_.Line(frame_, "route " + RouteText(route_));
    }
    const std::string notice = map.noticeText_.IsNull() ? std::string() : map.noticeText_.ToUtf8();
    if (notice != notice_) {
      notice_ = notice;
      if (!notice.empty()) trace_.Line(frame_, "notice " + notice);
    }
    const bool judging = mode == FieldForm::EVENTMODE_JUDGE_DICE;
    const int32_t die = judging ? map.diceState_ : -1;
    if (die != dieState_) {
      dieState_ = die;
      if (judging) {
        trace_.Line(frame_, "die state " + std::to_string(die) + ", " + std::to_string(map.diceNumber_ + 1) +
                                " pips up, lock " + std::to_string(map.judgeDiceTerms_) + ", picking " +
                                std::to_string(map.judgeDicePicking_));
      }
    }
  }

  // The take-off plays to its end: the camera pans to the start line, the
  // rows roll 20, 22, ... updates after it, the start signal shows as the
  // lead's engine is up, each plane lifts off past the take-off point and
  // climbs out of the view, and the fade to black hands over to the field
  // map. The trace notes each of these at the runway's own update count;
  // the start signal's frame is kept.
  void WatchTheTakeOff(const game::RunwayForm& runway) {
    using Runway = game::RunwayForm;
    const size_t planes = runway.fighters_.size();
    ASSERT_GE(planes, 1u) << "the squad's planes stand on the runway";
    EXPECT_EQ(runway.camMode_, 0) << "the camera pans first";
    trace_.Line(frame_, "take-off of " + std::to_string(planes) + " planes, the camera at " +
                            std::to_string(static_cast<int32_t>(runway.camX_)));
    std::vector<int32_t> rolled(planes, -1);
    std::vector<bool> lifted(planes, false);
    int32_t panned = -1;
    bool signal = false;
    bool fading = false;
    const auto signalShown = [&runway] {
      for (const auto& o : runway.objects_) {
        if (o[Runway::OBJ_TYPE] == Runway::OBJTYPE_CREW && o[Runway::OBJ_ID] == Runway::CREWID_GO) {
          return o[Runway::OBJ_FRAME] == 1;
        }
      }
      return false;
    };
    float camX = runway.camX_;
    for (int32_t n = 0; n < kStepsMax && Forms().GetTopForm().get() == &runway; ++n) {
      EXPECT_GE(runway.camX_, camX) << "the camera never goes back";
      camX = runway.camX_;
      if (panned < 0 && runway.camMode_ == 1) {
        panned = runway.frame_;
        EXPECT_EQ(runway.camX_, 0.0f) << "the pan ends on the start line";
        trace_.Line(frame_, "the pan ends at update " + std::to_string(panned));
      }
      for (size_t i = 0; i < planes; ++i) {
        const auto& row = runway.fighters_[i];
        if (rolled[i] < 0 && row.mode == Runway::FIGHTER_MODE_RUN && row.frame >= 0 && panned >= 0) {
          rolled[i] = runway.frame_ - row.frame - panned;
          trace_.Line(frame_, "plane " + std::to_string(i) + " rolls " + std::to_string(rolled[i]) +
                                  " updates after the pan");
        }
        if (!lifted[i] && row.mode == Runway::FIGHTER_MODE_CLIMB) {
          lifted[i] = true;
          EXPECT_GT(row.fighter->x_, static_cast<float>(Runway::TAKEOFF_POINT)) << "plane " << i;
          trace_.Line(frame_, "plane " + std::to_string(i) + " lifts off past " +
                                  std::to_string(Runway::TAKEOFF_POINT));
        }
      }
      if (!signal && signalShown()) {
        signal = true;
        EXPECT_GE(rolled[0], 0) << "the signal follows the lead's roll";
        trace_.Line(frame_, "start signal at update " + std::to_string(runway.frame_ - panned));
        Keep("runway_signal");
      }
      if (!fading && runway.fadeType_ == 1) {
        fading = true;
        for (const auto& row : runway.fighters_) {
          EXPECT_GE(row.fighter->x_, runway.camX_ + 240) << "every plane has left the view";
        }
        trace_.Line(frame_, "fade");
      }
      Step();
    }
    EXPECT_NE(Forms().GetTopForm().get(), &runway) << "the take-off ends";
    for (size_t i = 0; i < planes; ++i) {
      EXPECT_EQ(rolled[i], 20 + 2 * static_cast<int32_t>(i)) << "plane " << i;
      EXPECT_TRUE(lifted[i]) << "plane " << i;
    }
    EXPECT_TRUE(signal && fading);
  }

  // The player opens the trail's sortie plan from the base's menu (探検,
  // the forest, the trail), which opens with the cursor on the departure:
  // the decide key departs, the departure's worker builds the trail's
  // field and hands it over, the take-off plays, and its fade makes the
  // field map current.
  void TakeOff(const std::shared_ptr<game::StageData>& trail) {
    // The stage's map is laid out once, on first use, and reseeds from the
    // clock after: it is laid out here, so the worker draws from the seed.
    trail->GetMap();
    ASSERT_NO_FATAL_FAILURE(OpenTheSortiePlan(*this, trail));
    const auto plan = TopMenuScreen();
    game::Util::Randomize(kFieldSeed);
    App().field_.reset();
    Tap(Canvas::KEY_SELECT);
    // The plan's frames before the hand-over are as many as the worker's
    // thread takes: they leave time where it is, so the take-off, and the
    // banner's change under it, run on the time of the frames drawn before.
    ASSERT_TRUE(HeldFramesUntil([&] { return App().field_ != nullptr && Forms().GetFormIndex(plan) < 0; }));
    EXPECT_EQ(App().battleTeam_[0], App().characters_[game::AppData::CHARA_LEADER]) << "the plan's party flies";
    const auto runway = std::dynamic_pointer_cast<game::RunwayForm>(Forms().GetTopForm());
    ASSERT_NE(runway, nullptr) << "the take-off";
    const auto trailField = App().field_;
    EXPECT_EQ(trailField->stage_, trail);
    ASSERT_NO_FATAL_FAILURE(WatchTheTakeOff(*runway));
    // The map sets the sortie up as it starts.
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmField_ && Map().field_ == trailField; }));
    // The way to the base took as many frames as its workers' threads
    // were given: the map's wall-clock gauge and the sortie's times run
    // from one moment on every run.
    clock_->Set(kFieldClock);
  }

  // The map waits for a command: the box takes keys with its own steps
  // done, and no field step is queued.
  bool AwaitsMove() {
    FieldForm& map = Map();
    const auto& box = game::CommandBox::GetInstance();
    return map.state_ == FieldForm::STATE_COMMAND && map.IsCmdBoxEnable() && Forms().GetTopForm() == App().frmField_ &&
           box.active_ && box.visible_ && box.mode_ == game::CommandBox::MODE_COMMAND && box.IsEmptyScript();
  }
  // The move command with the hand's first card of `value`: the command
  // opens the hand on its first card, right moves on, select plays it.
  void MoveCard(int32_t value) {
    ASSERT_TRUE(StepsUntil([&] { return AwaitsMove(); }));
    const auto& hand = App().cards_;
    size_t at = 0;
    while (at < hand.size() && hand[at]->value_ != value) ++at;
    ASSERT_LT(at, hand.size()) << "the hand holds a card of " << value;
    std::string cards;
    for (const auto& card : hand) cards += " " + std::to_string(card->value_);
    trace_.Line(frame_, "hand" + cards + ", the card of " + std::to_string(value) + " played");
    Press(Canvas::KEY_SELECT);
    for (size_t i = 0; i < at; ++i) Press(Canvas::KEY_RIGHT);
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(Map().state_, FieldForm::STATE_MOVE_SELECT);
    EXPECT_EQ(Map().moveDist_, value);
  }
  // The texts drawn as the screen is kept under `name`.
  std::vector<std::string> KeepTexts(const std::string& name) {
    DrawRecorder recorder;
    Keep(name);
    std::vector<std::string> texts;
    for (const auto& call : recorder.Named("DrawString")) texts.push_back(call.text);
    return texts;
  }
  // The move panel under the map counts the steps left: "あと", the count
  // (a number picture) and "マス移動".
  void ReadTheMovePanel(int32_t left) {
    DrawRecorder recorder;
    Screen();
    std::vector<std::string> texts;
    for (const auto& call : recorder.Named("DrawString")) texts.push_back(call.text);
    for (const char* text : {"あと", "マス移動"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    const int32_t counted = Map().moveDist_ - static_cast<int32_t>(Map().moveRoute_.size());
    EXPECT_EQ(counted, left);
    trace_.Line(frame_, "あと " + std::to_string(counted) + " マス移動");
  }
  // The route stepped out one cell per press: each press waits for the
  // marker's step before the next.
  void StepOut(int32_t key, int32_t cells) {
    for (int32_t i = 0; i < cells; ++i) {
      const size_t before = Map().moveRoute_.size();
      Press(key);
      ASSERT_TRUE(StepsUntil([&] { return Map().script_.empty(); }));
      ASSERT_EQ(Map().moveRoute_.size(), before + 1) << "press " << i;
    }
  }
  // The notice banner waits at its last frame for the decide key.
  void ReadNotice() {
    ASSERT_TRUE(StepsUntil([&] { return !Map().noticeText_.IsNull() && Map().noticeFrame_ == 19; }));
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return Map().noticeText_.IsNull(); }));
  }

  // The goal's result screen counts its rows up; the player reads it to
  // the end (a screen it puts over itself is read and closed) and closes
  // it.
  void ReadTheResult() {
    const auto result = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    for (int32_t n = 0; n < kStepsMax && Forms().GetFormIndex(result) >= 0; ++n) {
      if (Forms().GetTopForm() != result) {
        ASSERT_NE(Top(), nullptr);
        Press(Canvas::KEY_SELECT);
      } else if (result->switch1_) {
        Press(Canvas::KEY_SELECT);
      } else {
        Step();
      }
    }
    ASSERT_LT(Forms().GetFormIndex(result), 0) << "the result screen closes";
  }

  // The base takes over: its worker hands the entry work to the UI thread
  // and then holds the field's darkening picture until the base has
  // counted its dark frames. The road serves the entry work before the
  // next frame and lets the worker see the last dark frame before the next
  // one, so the base comes up at the same frame and the same clock on
  // every run, however the worker's thread is scheduled.
  void EnterTheBase() {
    const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(baseCounter_, 0) << "the base counted frames before the sortie";
    ASSERT_TRUE(StepsUntil([&] { return base->ThState() == game::GameForm::THSTATE_RUN; }));
    // The entry work starts the base's counters again.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return base->loopCounter_ == 0; }, [&] { app_.ExecuteUIMethods(); }));
    ASSERT_TRUE(StepsUntil([&] { return base->InitFrame() >= game::GameForm::INIT_DARK_FRAMES; }));
    ASSERT_TRUE(testsupport::SpinUntil([&] { return base->ThState() != game::GameForm::THSTATE_RUN; },
                                       [&] { app_.ExecuteUIMethods(); }));
    // The base reads the sortie's outcome, and the stamina it shows, at one
    // moment on every run.
    clock_->Set(kBaseClock);
  }

  void Road() {
    ASSERT_NO_FATAL_FAILURE(ToTheBase());
    baseCounter_ = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_)->loopCounter_;
    const auto trail = FindTheTrail();
    ASSERT_NE(trail, nullptr) << "the demo has the forest trail";
    ASSERT_NO_FATAL_FAILURE(gametest::BoardTheLeader());
    // The frames that lead to each kept picture are drawn as the game draws
    // them, so what drawing moves on (the save sign, the box's cursor)
    // stands in the picture as a player sees it.
    onStep_ = [this] {
      if (drawn_) Repaint();
    };
    drawn_ = true;
    ASSERT_NO_FATAL_FAILURE(TakeOff(trail));
    FieldForm& map = Map();
    const auto& field = App().field_;
    ASSERT_EQ(map.field_, field);
    ASSERT_TRUE(field->startPoint_ && field->goalPoint_);
    const auto start = field->GetMapChip((*field->startPoint_)[0], (*field->startPoint_)[1]);
    const auto goal = field->GetMapChip((*field->goalPoint_)[0], (*field->goalPoint_)[1]);
    std::shared_ptr<FieldChip> chest;
    for (const auto& cell : field->cellList_) {
      if (cell && cell->eventId_ >= FieldChip::MAP_EVENT_BASE) chest = cell;
    }
    ASSERT_TRUE(start && goal && chest);
    const auto casket = FieldChip::GetMapEvent(chest->eventId_);
    ASSERT_NE(casket, nullptr);
    const auto prize = game::AppData::UnpackElementsInfo(casket->item_);
    ASSERT_TRUE(prize);
    const int32_t sapphire = (*prize)[3];
    const int64_t stock = App().GetStockItem(sapphire);
    std::string squad;
    for (const auto& unit : map.myGroup_->units_) {
      if (unit) squad += " " + Plain(unit->GetName()) + (unit->IsCompanion() ? " (companion)" : "");
    }
    trace_.Line(frame_, "squad" + squad + "; start " + std::to_string(start->xi_) + "," + std::to_string(start->yi_) +
                            ", chest " + std::to_string(chest->xi_) + "," + std::to_string(chest->yi_) + ", goal " +
                            std::to_string(goal->xi_) + "," + std::to_string(goal->yi_));

    // The squad flies in under the banner of the stage's name.
    ASSERT_TRUE(StepsUntil([&] { return map.state_ == FieldForm::STATE_START && map.frame_ >= kTitleShown; }));
    const auto title = KeepTexts("field_title");
    const std::string place = trail->GetArea()->name_.ToUtf8();
    EXPECT_NE(std::find(title.begin(), title.end(), place), title.end()) << "the banner names " << place;
    trace_.Line(frame_, "title " + place);
    // The hand opens.
    ASSERT_TRUE(StepsUntil([&] { return AwaitsMove(); }));
    trace_.Line(frame_, "open cells" + OpenCells(*field));
    EXPECT_EQ(MarkerCell(), (std::array<int32_t, 2>{start->xi_, start->yi_}));
    Keep("field_start");
    drawn_ = false;

    // The card of 4 and four cells right: the route ends on the chest.
    drawn_ = true;
    ASSERT_NO_FATAL_FAILURE(MoveCard(kToTheChest));
    ASSERT_NO_FATAL_FAILURE(ReadTheMovePanel(kToTheChest));
    ASSERT_NO_FATAL_FAILURE(StepOut(Canvas::KEY_RIGHT, 1));
    ASSERT_NO_FATAL_FAILURE(ReadTheMovePanel(kToTheChest - 1));
    ASSERT_NO_FATAL_FAILURE(StepOut(Canvas::KEY_RIGHT, kToTheChest - 1));
    EXPECT_EQ(MarkerCell(), (std::array<int32_t, 2>{chest->xi_, chest->yi_}));
    const auto done = KeepTexts("field_route");
    EXPECT_NE(std::find(done.begin(), done.end(), "タッチして完了"), done.end()) << "no step is left";
    drawn_ = false;
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(map.state_, FieldForm::STATE_MOVE_EXEC) << "the route of the card's full distance is decided";

    // The walk stops on the chest; its lock asks for the judge's die.
    ASSERT_TRUE(StepsUntil([&] { return map.state_ == FieldForm::STATE_EVENT; }));
    EXPECT_EQ(map.eventChip_, chest);
    ASSERT_NO_FATAL_FAILURE(ReadNotice());
    ASSERT_TRUE(StepsUntil([&] {
      return map.eventMode_ == FieldForm::EVENTMODE_JUDGE_DICE && map.diceState_ == FieldForm::DICESTATE_KEY &&
             map.script_.empty();
    }));
    EXPECT_EQ(map.judgeDiceTerms_, casket->dice_);
    drawn_ = true;
    for (int32_t i = 0; i < kDieHeld; ++i) Step();
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return map.diceState_ == FieldForm::DICESTATE_WAIT; }));
    Keep("field_die");
    drawn_ = false;
    EXPECT_GE(map.diceNumber_ + 1, casket->dice_) << "the die opens the lock";
    ASSERT_TRUE(StepsUntil([&] { return map.eventMode_ == FieldForm::EVENTMODE_EXEC; }));
    EXPECT_TRUE(map.succeedEvent_);
    // The sapphire's notice; it joins the stock once the notice is read.
    ASSERT_NO_FATAL_FAILURE(ReadNotice());
    ASSERT_TRUE(StepsUntil([&] { return AwaitsMove(); }));
    EXPECT_EQ(App().GetStockItem(sapphire), stock + casket->itemNum_) << "the chest's sapphire is in the stock";
    EXPECT_EQ(casket->state_, game::MapEventData::STATE_FINISH);

    // The card of 1, and a tap on the goal next to the chest: the tap takes
    // the route there and decides it.
    ASSERT_NO_FATAL_FAILURE(MoveCard(kToTheGoal));
    drawn_ = true;
    ASSERT_NO_FATAL_FAILURE(ReadTheMovePanel(kToTheGoal));
    const auto at = CellOnScreen(map, goal->xi_, goal->yi_);
    trace_.Line(frame_, "tap on the goal at " + std::to_string(at[0]) + "," + std::to_string(at[1]));
    TapAt(at, [this] { Step(); });
    ASSERT_EQ(map.state_, FieldForm::STATE_MOVE_EXEC) << "the tap decides the route";
    EXPECT_EQ(map.moveRoute_, (std::vector<int32_t>{1})) << "one cell right";
    ASSERT_TRUE(StepsUntil([&] { return map.state_ == FieldForm::STATE_RESULT; }));
    EXPECT_EQ(map.result_, FieldForm::RESULT_GOAL);
    EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_ADVENTURE_RESULT], kOutcomeGoal);
    ASSERT_TRUE(StepsUntil([&] { return map.resultFrame_ >= kFireworksShown; }));
    Keep("field_goal");
    drawn_ = false;

    // The goal's result screen is read, and the base takes over.
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_ADVENTURE_RESULT); }));
    ASSERT_NO_FATAL_FAILURE(ReadTheResult());
    ASSERT_NO_FATAL_FAILURE(EnterTheBase());
    // The base reads the outcome: a new player's first goal asks for the
    // secretary's contract before the base settles it.
    ASSERT_TRUE(StepsUntil([&] { return Top() != nullptr; }));
    EXPECT_EQ(Top()->dialogId_, game::GameForm::DLGID_CONTRACT_YARROW);
    EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_ADVENTURE_RESULT], kOutcomeGoal);
    // The contract taken ("はい", where the cursor stands), the base settles
    // the goal: the trail is cleared and the outcome is taken.
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return App().save_->ints[game::AppData::SAVEI_ADVENTURE_RESULT] == kOutcomeNone; }));
    trace_.Line(frame_, "outcome settled");
    EXPECT_EQ(trail->state_, game::StageData::STATE_CLEAR);
    EXPECT_EQ(trail->clearCnt_, 1);
    EXPECT_EQ(trail->GetArea()->state_, game::AreaData::STATE_CLEAR) << "the trail is the forest's last stage";
    for (int i = 0; i < 40; ++i) Step();
    Finish();
    run_.result = map.result_;
  }

  // The frames are drawn as they are stepped.
  bool drawn_ = false;
  // The base's frame counter as the sortie leaves it.
  int32_t baseCounter_ = 0;
  std::shared_ptr<orvel::FormBase> top_;
  int32_t lastState_ = -1;
  int32_t eventMode_ = -1;
  int32_t dieState_ = -1;
  std::string notice_;
  std::vector<int32_t> route_;
};

TEST(FieldRoadTest, TheForestTrailsChestOpensAndTheGoalReachesTheBaseTheSameWayTwice) {
  const RoadRun first = RunRoad<FieldRoad>();
  ASSERT_FALSE(testing::Test::HasFailure()) << first.trace;
  const RoadRun second = RunRoad<FieldRoad>();
  EXPECT_EQ(first.result, FieldForm::RESULT_GOAL);
  for (const char* line : {"the pan ends", "plane 0 rolls 20 updates after the pan", "start signal at update",
                           "plane 0 lifts off past 800", "fade", "title ", "あと 4 マス移動", "あと 3 マス移動", "route RRRR", "stopped at", "notice 宝箱だ!!", "die state 2", "notice 『蒼玉』を入手", "あと 1 マス移動", "tap on the goal at",
                           "state 4", "base screen, outcome 1", "秘書契約を交わします", "outcome settled"}) {
    EXPECT_NE(first.trace.find(line), std::string::npos) << line << "\n" << first.trace;
  }
  KeepTheSameTwice(first, second, "field");
}

}  // namespace
}  // namespace gametest
