// A sortie onto an enemy cell over the demo content, on scripted input and
// one clock: a new player departs for the plains' full stage from its
// sortie plan with the leader; the departure's worker builds the field and
// the field map starts. The card of two is chosen in the command box, and a
// tap on the red cell two steps on enters the move, takes its route over the
// enemy cell beside the start and decides it. The walk stops on the enemy
// cell, whose group the field meets: a tap reads the notice, the battle is
// won with the leader's weapon cards and the result screen read and left.
// The field map takes over with the cell's group gone and the rest of the
// walk goes on: the squad flies on to the red cell, a tap throws its die
// and another reads what it turned up, and the walk's landing gives the map
// back to the player with the card used once. The road runs twice: the
// trace and the last frame's bytes are the same; the trace and the key
// frames are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/ResultForm.h"
#include "game/sortie/RunwayForm.h"
#include "tests/game/boot/FieldTouch.h"
#include "tests/game/boot/KeptRoad.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::FieldChip;
using game::FieldForm;

// The demo stage of every cell kind: the start, then the enemy cell and
// the red cell on its top row.
constexpr const char16_t* kFullStage = u"平原の全景";
// The shared generator's seed before the departure: the groups the
// departure's worker puts on the cells follow from it.
constexpr int64_t kFieldSeed = 6303;
// The clock as the map starts: later than the clock gets to on the way.
constexpr int64_t kFieldClock = 5'000'000;
// The card the road plays: over the enemy cell to the red cell.
constexpr int32_t kToTheRedCell = 2;
// Frames the die turns in the hand before the tap throws it: it turns up
// the face without an event, whose message tells so.
constexpr int32_t kDieHeld = 14;
// Frames of the walk on the red cell before its picture is kept.
constexpr int32_t kWalkOnShown = 4;
// The hand the box deals full.
constexpr size_t kHandSize = 5;
// Turns the leader gets to bring the group down.
constexpr int32_t kTurnsMax = 12;
// The AP the leader flies with: its aircraft stands the group's blows
// while it brings the group's three down.
constexpr int32_t kLeaderAp = 400;

// The directions of a route as the arrow keys step them.
std::string RouteText(const std::vector<int32_t>& route) {
  if (route.empty()) return "-";
  std::string text;
  for (const int32_t d : route) text += d >= 0 && d < 4 ? "URDL"[d] : '?';
  return text;
}

std::string CellText(const FieldChip& cell) { return std::to_string(cell.xi_) + "," + std::to_string(cell.yi_); }

class EnemyCellRoad : public KeptRoad {
 public:
  FieldForm& Map() { return dynamic_cast<FieldForm&>(*App().frmField_); }
  std::array<int32_t, 2> MarkerCell() { return game::Field::GetCellLocation(Map().unitX_, Map().unitPosY_); }
  // The battle screen is in play (with the result screen over it).
  bool InBattle() { return Forms().GetFormIndex(App().frmBattle_) >= 0; }

  // What the player sees: the battle's state while the battle is in play,
  // else the map's with its event mode, the route a walk takes, the cells
  // the squad passes and stops on and the notices; the box's lines and the
  // screens on top.
  void Observe() override {
    FieldForm& map = Map();
    const auto top = Forms().GetTopForm();
    const bool battle = InBattle();
    if (battle != inBattle_) {
      inBattle_ = battle;
      trace_.Line(frame_, battle ? "battle screen" : "field map");
    }
    if (top != top_) {
      top_ = top;
      if (std::dynamic_pointer_cast<game::ResultForm>(top)) trace_.Line(frame_, "result screen");
    }
    if (battle) {
      trace_.Observe(frame_, *Battle(), top);
      return;
    }
    const bool walks = map.state_ == FieldForm::STATE_MOVE_EXEC;
    if (walks && lastState_ != FieldForm::STATE_MOVE_EXEC) trace_.Line(frame_, "walk " + RouteText(map.moveRoute_));
    if (!walks && lastState_ == FieldForm::STATE_MOVE_EXEC) {
      const auto cell = MarkerCell();
      trace_.Line(frame_, "stopped at " + std::to_string(cell[0]) + "," + std::to_string(cell[1]));
    }
    lastState_ = map.state_;
    // The squad's walk, cell by cell, wherever a step queue moves it once
    // it has flown in.
    const auto cell = MarkerCell();
    const bool shown = map.state_ != FieldForm::STATE_START && map.state_ != FieldForm::STATE_MOVE_SELECT;
    if (shown && cell != markerCell_) {
      markerCell_ = cell;
      trace_.Line(frame_, "marker on " + std::to_string(cell[0]) + "," + std::to_string(cell[1]));
    }
    trace_.Observe(frame_, map.state_, top);
    const int32_t mode = map.state_ == FieldForm::STATE_EVENT ? map.eventMode_ : -1;
    if (mode != eventMode_) {
      eventMode_ = mode;
      if (mode != -1) trace_.Line(frame_, "event mode " + std::to_string(mode));
    }
    const std::string notice = map.noticeText_.IsNull() ? std::string() : map.noticeText_.ToUtf8();
    if (notice != notice_) {
      notice_ = notice;
      if (!notice.empty()) trace_.Line(frame_, "notice " + notice);
    }
  }

  // The stage's sortie plan opens with the cursor on the departure: the
  // decide key departs, the departure's worker builds the field and hands
  // it over, the take-off begins, and the field map is made current as the
  // take-off leaves it.
  void TakeOff(const std::shared_ptr<game::StageData>& stage) {
    // The stage's map is laid out once, on first use, and reseeds from the
    // clock after: it is laid out here, so the worker draws from the seed.
    stage->GetMap();
    game::Util::Randomize(kFieldSeed);
    auto plan = std::make_shared<game::SubForm>(game::SubForm::TYPE_ADVENTURE_PLAN);
    plan->area_ = stage->GetArea();
    plan->stage_ = stage;
    Forms().Push(plan);
    Forms().ExecuteInitAndFinish();
    ASSERT_EQ(plan->selects_[1], game::SubForm::PLAN_SECTION_DEPART);
    App().field_.reset();
    Tap(Canvas::KEY_SELECT);
    ASSERT_TRUE(FramesUntil([&] { return App().field_ != nullptr && Forms().GetFormIndex(plan) < 0; }));
    ASSERT_NE(std::dynamic_pointer_cast<game::RunwayForm>(Forms().GetTopForm()), nullptr) << "the take-off";
    const auto field = App().field_;
    EXPECT_EQ(field->stage_, stage);
    Forms().ChangeCurrentForm(App().frmField_, false);
    ASSERT_TRUE(FramesUntil([&] { return Forms().GetTopForm() == App().frmField_ && Map().field_ == field; }));
    // The departure's worker moved the clock as its thread was scheduled:
    // the map's times and the battle's draws run from one moment on every
    // run, and the screens' idle animations from one loop count.
    clock_->Set(kFieldClock);
    Forms().loopCounter_ = 0;
  }

  // The map waits for a command: the box takes keys with its own steps
  // done, and no field step is queued.
  bool AwaitsMove() {
    FieldForm& map = Map();
    const auto& box = game::CommandBox::GetInstance();
    return map.state_ == FieldForm::STATE_COMMAND && map.IsCmdBoxEnable() && Forms().GetTopForm() == App().frmField_ &&
           box.active_ && box.visible_ && box.mode_ == game::CommandBox::MODE_COMMAND && box.IsEmptyScript();
  }
  // The hand's first card of `value` chosen in the command box, not
  // played: the command opens the hand on its first card, right moves on.
  void ChooseCard(int32_t value) {
    ASSERT_TRUE(StepsUntil([&] { return AwaitsMove(); }));
    const auto& hand = App().cards_;
    size_t at = 0;
    while (at < hand.size() && hand[at]->value_ != value) ++at;
    ASSERT_LT(at, hand.size()) << "the hand holds a card of " << value;
    std::string cards;
    for (const auto& card : hand) cards += " " + std::to_string(card->value_);
    trace_.Line(frame_, "hand" + cards + ", the card of " + std::to_string(value) + " chosen");
    Press(Canvas::KEY_SELECT);
    for (size_t i = 0; i < at; ++i) Press(Canvas::KEY_RIGHT);
    const auto& box = game::CommandBox::GetInstance();
    ASSERT_TRUE(StepsUntil([&] { return box.IsEmptyScript(); }));
    ASSERT_EQ(box.mode_, game::CommandBox::MODE_CARD);
    ASSERT_EQ(box.cardSelect_, static_cast<int32_t>(at));
    ASSERT_EQ(Map().state_, FieldForm::STATE_COMMAND) << "the card is chosen, not played";
  }
  // A tap on the screen point of a map cell; the frames are drawn, so the
  // screen's touch areas stand where the finger lands.
  void TapCell(const FieldChip& cell) {
    const auto at = CellOnScreen(Map(), cell.xi_, cell.yi_);
    trace_.Line(frame_, "tap at " + std::to_string(at[0]) + "," + std::to_string(at[1]));
    TapAt(at, [this] { Step(); });
  }
  // The notice banner, fully shown, is read by a tap anywhere.
  void ReadNotice(const FieldChip& cell) {
    ASSERT_TRUE(StepsUntil([&] { return !Map().noticeText_.IsNull() && Map().noticeFrame_ == 19; }));
    ASSERT_NO_FATAL_FAILURE(TapCell(cell));
    ASSERT_TRUE(StepsUntil([&] { return Map().noticeText_.IsNull(); }));
  }
  // The member's turns until the battle ends: a weapon card each, the
  // group answering in between.
  void WinTheBattle() {
    const auto battle = Battle();
    const auto over = [&] { return battle->battleResult_ != BattleForm::BATTLERESULT_NONE; };
    for (int32_t turn = 0; turn < kTurnsMax && !over(); ++turn) {
      ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || over(); }));
      if (over()) break;
      if (turn == 0) {
        Keep("enemy_cell_command");
        const auto& hand = App().cards_;
        EXPECT_EQ(std::find(hand.begin(), hand.end(), moveCard_), hand.end()) << "the move's card is used up";
      }
      ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_ATTACK));
      ASSERT_NO_FATAL_FAILURE(ArmsAndTarget());
      trace_.Line(frame_, "weapon card played");
      ASSERT_TRUE(StepsUntil([&] { return !AwaitsCommand() || over(); }));
    }
    ASSERT_EQ(battle->battleResult_, BattleForm::BATTLERESULT_WIN);
  }

  void Road() {
    ASSERT_NO_FATAL_FAILURE(ToTheBase());
    std::shared_ptr<game::StageData> stage;
    for (const auto& s : App().stageData_) {
      if (s && s->name_ == orvel::String(kFullStage)) stage = s;
    }
    ASSERT_NE(stage, nullptr) << "the demo has the plains' full stage";
    ASSERT_NO_FATAL_FAILURE(BoardTheLeader());
    // The frames of the map's choices are drawn as the game draws them: the
    // drawing registers the touch areas the taps land on, and what drawing
    // moves on stands in the kept pictures as a player sees it.
    onStep_ = [this] {
      if (drawn_) Repaint();
    };
    ASSERT_NO_FATAL_FAILURE(TakeOff(stage));
    FieldForm& map = Map();
    const auto field = App().field_;
    ASSERT_TRUE(field->startPoint_);
    const auto start = field->GetMapChip((*field->startPoint_)[0], (*field->startPoint_)[1]);
    ASSERT_NE(start, nullptr);
    ASSERT_FALSE(map.myGroup_->units_.empty());
    const auto& member = map.myGroup_->units_[0];
    ASSERT_TRUE(member && member->fighter_);
    auto& body = *member->fighter_;
    body.AddStatus(game::Fighter::STATUS_AP, kLeaderAp - body.GetStatus(game::Fighter::STATUS_AP), true,
                   game::Fighter::LIMIT_DEFAULT, kLeaderAp);
    // The enemy cell beside the start and the red cell after it.
    const auto enemyCell = field->GetMapChip(start->xi_ + 1, start->yi_);
    const auto redCell = field->GetMapChip(start->xi_ + 2, start->yi_);
    ASSERT_TRUE(enemyCell && redCell);
    ASSERT_EQ(enemyCell->GetEventId(), FieldChip::EVENT_ENEMY);
    ASSERT_EQ(redCell->GetEventId(), FieldChip::EVENT_RED);
    const auto enemies = enemyCell->group_.lock();
    ASSERT_NE(enemies, nullptr) << "the enemy cell holds its group";
    std::string met;
    for (const auto& unit : enemies->unitList_) {
      if (!unit || !unit->fighter_) continue;
      met += " " + unit->GetName().ToUtf8() + " level " + std::to_string(unit->fighter_->level_) + " AP " +
             std::to_string(unit->fighter_->GetStatus(game::Fighter::STATUS_AP));
    }
    trace_.Line(frame_, "start " + CellText(*start) + ", enemy cell " + CellText(*enemyCell) + " holds" + met +
                            ", red cell " + CellText(*redCell));

    // The squad flies in to the start and the hand opens.
    ASSERT_TRUE(StepsUntil([&] { return AwaitsMove(); }));
    EXPECT_EQ(MarkerCell(), (std::array<int32_t, 2>{start->xi_, start->yi_}));

    // The card of two chosen in the box shows its reach: the red cell, not
    // the enemy cell on the way.
    drawn_ = true;
    ASSERT_NO_FATAL_FAILURE(ChooseCard(kToTheRedCell));
    const auto card = App().cards_[static_cast<size_t>(game::CommandBox::GetInstance().cardSelect_)];
    moveCard_ = card;
    const auto reach = [&map](const FieldChip& cell) {
      const auto centre = game::Field::GetCellCenter(cell.xi_, cell.yi_);
      return map.GetTouchMoveCell(centre[0], centre[1]) != nullptr;
    };
    EXPECT_TRUE(reach(*redCell));
    EXPECT_FALSE(reach(*enemyCell));
    // The tap on the red cell: the finger's feedback shows on the cell as it
    // goes down; the release enters the move, takes the route and decides it.
    const auto at = CellOnScreen(map, redCell->xi_, redCell->yi_);
    trace_.Line(frame_, "tap at " + std::to_string(at[0]) + "," + std::to_string(at[1]));
    Finger(orvel::MotionEvent::ACTION_DOWN, at);
    Step();
    Keep("enemy_cell_tap");
    EXPECT_EQ(map.state_, FieldForm::STATE_COMMAND) << "a finger going down chooses nothing";
    Finger(orvel::MotionEvent::ACTION_UP, at);
    Step();
    ASSERT_EQ(map.state_, FieldForm::STATE_MOVE_EXEC) << "the tap decides the route";
    EXPECT_EQ(map.moveRoute_, (std::vector<int32_t>{1, 1})) << "right over the enemy cell";
    EXPECT_EQ(map.card_, card);

    // The walk stops on the enemy cell: its group is met.
    ASSERT_TRUE(StepsUntil([&] { return map.state_ == FieldForm::STATE_EVENT; }));
    EXPECT_EQ(map.eventChip_, enemyCell);
    EXPECT_EQ(MarkerCell(), (std::array<int32_t, 2>{enemyCell->xi_, enemyCell->yi_}));
    ASSERT_TRUE(StepsUntil([&] { return !map.noticeText_.IsNull() && map.noticeFrame_ == 19; }));
    Keep("enemy_cell_encounter");
    ASSERT_NO_FATAL_FAILURE(ReadNotice(*enemyCell));
    drawn_ = false;
    ASSERT_TRUE(StepsUntil([&] { return InBattle() && Battle()->groups_.size() == 2; }));
    EXPECT_EQ(Battle()->groups_[1], enemies) << "the battle is against the cell's group";
    ASSERT_NO_FATAL_FAILURE(WinTheBattle());
    ASSERT_NO_FATAL_FAILURE(ThroughTheResult("enemy_cell_result"));
    // The cards used last, the battle's; the field uses none after it.
    const auto& ints = App().save_->ints;
    const std::array<int32_t, 2> lastUsed{ints[game::AppData::SAVEI_LASTUSE_CARD_TYPE1],
                                          ints[game::AppData::SAVEI_LASTUSE_CARD_VALUE1]};

    // The field map takes over with the cell's group gone, and the walk
    // goes on to the red cell.
    drawn_ = true;
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmField_; }));
    EXPECT_EQ(enemyCell->group_.lock(), nullptr) << "the group is gone from the cell";
    ASSERT_TRUE(StepsUntil([&] { return MarkerCell() == std::array<int32_t, 2>{redCell->xi_, redCell->yi_}; }));
    for (int32_t i = 0; i < kWalkOnShown; ++i) Step();
    Keep("enemy_cell_walk_on");
    ASSERT_TRUE(StepsUntil([&] {
      return map.state_ == FieldForm::STATE_EVENT && map.eventChip_ == redCell &&
             map.eventMode_ == FieldForm::EVENTMODE_EVENT_DICE && map.diceState_ == FieldForm::DICESTATE_KEY &&
             map.script_.empty();
    }));
    // A tap throws the red cell's die; what it turns up is read with a tap
    // on the box, and the walk's landing gives the map back to the player.
    for (int32_t i = 0; i < kDieHeld; ++i) Step();
    ASSERT_NO_FATAL_FAILURE(TapCell(*redCell));
    ASSERT_NE(map.diceState_, FieldForm::DICESTATE_KEY) << "the tap throws the die";
    ASSERT_TRUE(StepsUntil([&] { return map.diceState_ == FieldForm::DICESTATE_WAIT; }));
    trace_.Line(frame_, "the die turns up " + std::to_string(map.diceNumber_ + 1));
    const auto& box = game::CommandBox::GetInstance();
    ASSERT_TRUE(StepsUntil([&] { return box.GetFirstScriptId() == game::CommandBox::SCR_MSGPUSH; }));
    ASSERT_NO_FATAL_FAILURE(TapCell(*redCell));
    ASSERT_TRUE(StepsUntil([&] { return AwaitsMove(); }));
    trace_.Line(frame_, "awaits a move");
    EXPECT_EQ(MarkerCell(), (std::array<int32_t, 2>{redCell->xi_, redCell->yi_}));
    // The card that led into the battle was used in it, once: the hand is
    // dealt full again without it, and neither the return nor the walk's
    // landing uses a card.
    const auto& hand = App().cards_;
    EXPECT_EQ(std::find(hand.begin(), hand.end(), card), hand.end());
    EXPECT_EQ(hand.size(), kHandSize);
    EXPECT_EQ(map.card_, nullptr);
    EXPECT_EQ(ints[game::AppData::SAVEI_LASTUSE_CARD_TYPE1], lastUsed[0]);
    EXPECT_EQ(ints[game::AppData::SAVEI_LASTUSE_CARD_VALUE1], lastUsed[1]);
    // The walk that met the group raises no encounter gauge after it.
    EXPECT_EQ(map.encountGauge_, 0);
    std::string cards;
    for (const auto& c : hand) cards += " " + std::to_string(c->value_);
    trace_.Line(frame_, "hand" + cards);
    Keep("enemy_cell_field_after");
    Finish();
  }

  // The frames are drawn as they are stepped.
  bool drawn_ = false;
  // The card the move is made with.
  std::shared_ptr<Card> moveCard_;
  std::shared_ptr<orvel::FormBase> top_;
  bool inBattle_ = false;
  int32_t lastState_ = -1;
  std::array<int32_t, 2> markerCell_{-1, -1};
  int32_t eventMode_ = -1;
  std::string notice_;
};

TEST(EnemyCellRoadTest, ATapTakesTheSquadOverTheEnemyCellWhoseWonBattleHandsTheWalkBackTheSameWayTwice) {
  const RoadRun first = RunRoad<EnemyCellRoad>();
  ASSERT_FALSE(testing::Test::HasFailure()) << first.trace;
  const RoadRun second = RunRoad<EnemyCellRoad>();
  EXPECT_EQ(first.result, BattleForm::BATTLERESULT_WIN);
  for (const char* line : {"walk RR", "stopped at 26,14", "notice 敵と遭遇した!!", "battle screen", "result screen",
                           "field map", "marker on 27,14", "event mode 1", "message 何も起こらなかった", "awaits a move"}) {
    EXPECT_NE(first.trace.find(line), std::string::npos) << line << "\n" << first.trace;
  }
  KeepTheSameTwice(first, second, "enemy_cell");
}

}  // namespace
}  // namespace gametest
