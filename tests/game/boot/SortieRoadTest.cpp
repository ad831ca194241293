// A sortie's road over the demo content, on scripted keys and one clock:
// the field of the plains' full stage is built on the departure's worker
// with its cells and groups and handed over,
// the squad stands on the boss cell and meets the group the cell holds,
// the leader photographs the forest giant with the camera it carries, the
// giant, its group's leader, strikes behind its lock-on markers, and the
// leader's attacks bring the group down until the result hands the sortie
// back to the field map. The road runs twice: the trace, the outcome and
// the last frame's bytes are the same; the trace, the command box with the
// turn-order strip, the lock-on and the photo screens are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/sortie/RunwayForm.h"
#include "tests/game/boot/KeptRoad.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::FieldChip;

// The demo stage of every cell kind.
constexpr const char16_t* kFullStage = u"平原の全景";
// The demo's camera, carried in the first inventory slot.
constexpr int32_t kCamera = 724;
// The forest giant, the boss cell's leader.
constexpr int32_t kGiant = 310;
// The field's drawings (the cells' random groups) start from one seed, so
// every run meets the same groups.
constexpr int64_t kFieldSeed = 6101;
// The AP the leader flies with: its aircraft stands the giant's blows
// while it photographs the giant and brings it down.
constexpr int32_t kLeaderAp = 200;
// The lock-on's run whose frame is kept: the markers are on their way.
constexpr int32_t kMarkersShown = 10;
// Turns the leader gets to bring the group down.
constexpr int32_t kTurnsMax = 12;

class SortieRoad : public KeptRoad {
 public:
  // The sortie's field of the plains' full stage with its cells and the
  // groups on them, built on the departure's worker and handed over.
  std::shared_ptr<game::Field> BuildField() {
    const auto& stages = App().stageData_;
    std::shared_ptr<game::StageData> stage;
    for (int32_t i = 0; i < stages.Length() && !stage; ++i) {
      if (stages[i] && stages[i]->name_ == orvel::String(kFullStage)) stage = stages[i];
    }
    if (!stage) return nullptr;
    // The stage's map is laid out once, on first use, and reseeds from the
    // clock after: it is laid out here, so the worker draws from its seed
    // alone.
    stage->GetMap();
    game::Util::Randomize(kFieldSeed);
    // The sortie's plan starts the departure's worker, which builds the
    // field from a generator of its own and hands it over to this thread.
    auto plan = std::make_shared<game::SubForm>(game::SubForm::TYPE_ADVENTURE_PLAN);
    plan->area_ = stage->GetArea();
    plan->stage_ = stage;
    Forms().Push(plan);
    Forms().ExecuteInitAndFinish();
    App().field_.reset();
    plan->ThreadStart(game::SubForm::THMODE_DEPARTURE, nullptr);
    if (!FramesUntil([&] { return App().field_ != nullptr && Forms().GetFormIndex(plan) < 0; })) return nullptr;
    // The hand-over made the worker's field the game's and took off.
    EXPECT_NE(std::dynamic_pointer_cast<game::RunwayForm>(Forms().GetTopForm()), nullptr);
    EXPECT_FALSE(App().field_->holdWrites_);
    // The take-off the departure opens is the sortie issues' own screen:
    // the road goes on from the field map.
    Forms().ChangeCurrentForm(App().frmField_, false);
    FramesUntil([&] { return Forms().GetTopForm() == App().frmField_; });
    return App().field_;
  }
  // Each step: a lock-on at the head of the battle's script is noted when
  // its markers fly out, and again when the attack leaves it for its
  // scene, with the run the scene started at.
  void WatchTheLockOn() {
    const auto battle = Battle();
    const bool head =
        battle->GetFirstScriptId() == BattleForm::SCR_BATTLE_MODE && battle->script_.front().items[2] == 1;
    if (head && !lockOnRun_) {
      const auto& unit = battle->script_.front().refs.unit;
      trace_.Line(frame_, "lock-on by " + (unit ? unit->GetName().ToUtf8() : std::string("none")) + ", " +
                              std::to_string(battle->aiLockOn_.size()) + " markers");
    }
    if (head) lockOnRun_ = battle->script_.front().items[1];
    // The first lock-on's markers on their way to the target.
    if (head && *lockOnRun_ == kMarkersShown && run_.frames.count("sortie_lock_on") == 0) Keep("sortie_lock_on");
    if (!head && lockOnRun_) {
      trace_.Line(frame_, "lock-on scene at run " + std::to_string(*lockOnRun_));
      lockOnRun_.reset();
    }
  }
  // The camera in the sortie's inventory, as the departure hands it over.
  void CarryTheCamera() {
    const auto& items = App().itemData_;
    ASSERT_TRUE(kCamera < items.Length() && items[kCamera]) << "the demo has its camera";
    ASSERT_TRUE(items[kCamera]->Check(game::ItemData::FLAG_CAMERA));
    App().advInventory_ = sys::Array<std::shared_ptr<game::ItemData>>(4);
    App().advInventory_[0] = items[kCamera];
  }
  // The member's turns until the battle ends: the weapon skill while the
  // hand holds a skill card, else a weapon card; the creatures answer in
  // between.
  void FightItOut() {
    const auto battle = Battle();
    const auto over = [&] { return battle->battleResult_ != BattleForm::BATTLERESULT_NONE; };
    for (int32_t turn = 0; turn < kTurnsMax && !over(); ++turn) {
      ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || over(); }));
      if (over()) break;
      const auto& hand = App().cards_;
      if (std::any_of(hand.begin(), hand.end(), [](const auto& card) { return card->type_ == Card::TYPE_SKILL; })) {
        ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_SKILL));
        ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_SKILL_SELECT); }));
        Press(Canvas::KEY_SELECT);
        ASSERT_NO_FATAL_FAILURE(ArmsAndTarget());
        trace_.Line(frame_, "weapon skill used");
      } else {
        ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_ATTACK));
        ASSERT_NO_FATAL_FAILURE(ArmsAndTarget());
        trace_.Line(frame_, "weapon card played");
      }
      ASSERT_TRUE(StepsUntil([&] { return !AwaitsCommand() || over(); }));
      ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || over(); }));
    }
  }
  void Road() {
    ASSERT_NO_FATAL_FAILURE(ToTheBase());
    const auto field = BuildField();
    ASSERT_NE(field, nullptr) << "the demo has the plains' full stage";
    Meeting meeting;
    meeting.pilot = ArmTheLeader;
    ASSERT_NO_FATAL_FAILURE(JoinTheSquad(field, meeting));
    ASSERT_NO_FATAL_FAILURE(CarryTheCamera());
    auto& body = *member_->fighter_;
    body.AddStatus(game::Fighter::STATUS_AP, kLeaderAp - body.GetStatus(game::Fighter::STATUS_AP), true,
                   game::Fighter::LIMIT_DEFAULT, kLeaderAp);

    // The boss cell and the group it holds, with the giant as its leader.
    std::shared_ptr<FieldChip> chip;
    for (const auto& cell : field->cellList_) {
      if (cell && cell->eventId_ == FieldChip::EVENT_BOSS) chip = cell;
    }
    ASSERT_NE(chip, nullptr) << "the stage has a boss cell";
    const auto group = chip->group_.lock();
    ASSERT_NE(group, nullptr) << "the boss cell holds its group";
    EXPECT_EQ(group->chip_, chip);
    const auto leader = group->GetLeader();
    ASSERT_TRUE(leader && leader->fighter_ && leader->fighter_->creature_);
    EXPECT_EQ(leader->fighter_->creature_->id_, kGiant);
    creature_ = leader;
    std::string met = "met at cell " + std::to_string(chip->xi_) + "," + std::to_string(chip->yi_) + ":";
    std::set<game::CreatureData*> ready;
    for (const auto& unit : group->unitList_) {
      if (!unit || !unit->fighter_ || !unit->fighter_->creature_) continue;
      met += " " + unit->GetName().ToUtf8() + " level " + std::to_string(unit->fighter_->level_) + " AP " +
             std::to_string(unit->fighter_->GetStatus(game::Fighter::STATUS_AP));
      if (ready.insert(unit->fighter_->creature_.get()).second) ReadyTheCreature(*unit->fighter_->creature_);
    }
    App().LoadPhotoStageImages(*field);
    // The squad's marker stands on the cell it meets the group at.
    auto& map = dynamic_cast<game::FieldForm&>(*App().frmField_);
    const auto centre = game::Field::GetCellCenter(chip->xi_, chip->yi_);
    map.unitX_ = centre[0];
    map.unitPosY_ = centre[1];
    met += ", the leader's AP " + std::to_string(member_->fighter_->GetStatus(game::Fighter::STATUS_AP));
    ASSERT_NO_FATAL_FAILURE(IntoTheBattle(chip, group));
    trace_.Line(frame_, met);
    onStep_ = [this] { WatchTheLockOn(); };

    const auto battle = Battle();
    ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || battle->battleResult_ != BattleForm::BATTLERESULT_NONE; }));
    ASSERT_TRUE(AwaitsCommand()) << "the member takes a turn";
    // The command box offers the commands and the hand, the strip the order.
    Keep("sortie_command");
    // The camera from the inventory: the user key takes it up and aims it,
    // and the giant is photographed.
    Press(Canvas::KEY_USER1);
    ASSERT_NO_FATAL_FAILURE(Shoot("sortie_photo"));
    EXPECT_EQ(App().advInventory_[0], nullptr) << "the camera's shot is paid with the camera";
    ASSERT_NO_FATAL_FAILURE(FightItOut());
    EXPECT_EQ(battle->battleResult_, BattleForm::BATTLERESULT_WIN);
    ASSERT_NO_FATAL_FAILURE(ThroughTheResult());
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmField_; }));
    trace_.Line(frame_, "field map");
    Keep("sortie_field_map");
    Finish();
  }
  // The run counter of the lock-on at the script's head, while one is.
  std::optional<int32_t> lockOnRun_;
};

TEST(SortieRoadTest, TheBossCellsGroupIsPhotographedLocksOnAndFallsBackToTheFieldMapTheSameWayTwice) {
  const RoadRun first = RunRoad<SortieRoad>();
  ASSERT_FALSE(testing::Test::HasFailure()) << first.trace;
  const RoadRun second = RunRoad<SortieRoad>();
  EXPECT_EQ(first.result, BattleForm::BATTLERESULT_WIN);
  for (const char* line : {"met at cell", "gauge running", "photo closed", "lock-on by 森の巨人, 1 markers",
                           "lock-on scene at run 18", "field map"}) {
    EXPECT_NE(first.trace.find(line), std::string::npos) << line << "\n" << first.trace;
  }
  KeepTheSameTwice(first, second, "sortie");
}

}  // namespace
}  // namespace gametest
