// The random events the demo's dice roll: every face the die of a
// coloured cell turns up on any stage of the pack names a row of the
// random event table, with a name for the die's table and a line for the
// command box; and each event the dice roll does to the unit it strikes
// what its name says, played on a field map over the pack's master data.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/boot/MasterDataLoader.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/PartsData.h"
#include "game/data/RandomEventData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldStepsKit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/Generator.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using game::AppData;
using game::AreaData;
using game::FieldChip;
using game::FieldForm;
using game::Fighter;
using game::RandomEventData;

// Throws of each die: enough that every choice the die's table makes at
// random (the stage's attribute, the weather of each face, the faces of
// nothing) comes up.
constexpr int32_t kThrows = 64;

fs::path DataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

// The pack's tables read by the game's own loader.
void LoadPack(AppData& app) {
  std::vector<jarpack::JarEntry> entries;
  for (const auto& [name, text] : democontent::BuildTables(DataDir())) {
    entries.push_back({name, {text.begin(), text.end()}, 0, std::nullopt});
  }
  game::MasterDataLoader loader(app, {[](int32_t) {}, [] {}});
  loader.Load(sys::ByteArray::From(jarpack::WriteJar(entries).bytes));
}

// The values a random event stands with on the dice, and where it was
// first turned up.
struct Rolled {
  std::set<int32_t> values;
  std::string where;
};

// Every face the dice of the red, yellow and blue cells turn up on the
// pack's stages, and on a challenge stage of each landform (the challenge
// area's stages are made as they are flown): the die's table as the field
// map lays it out when the squad stops on the cell, by random event.
std::map<int32_t, Rolled> RolledFaces(const AppData& app) {
  std::vector<std::pair<std::shared_ptr<AreaData>, std::shared_ptr<game::StageData>>> stages;
  for (const auto& stage : app.stageData_) {
    if (stage && !stage->IsChallenge()) stages.emplace_back(stage->GetArea(), stage);
  }
  if (const auto& challenge = app.challengeArea_) {
    for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
      auto stage = std::make_shared<game::StageData>();
      stage->area_ = challenge->id_;
      stage->chalLandform_ = landform;
      stage->name_ = sys::String::FromUtf8("the challenge over landform " + std::to_string(landform));
      stages.emplace_back(challenge, stage);
    }
  }
  auto form = std::make_shared<FieldForm>();
  auto field = std::make_shared<game::Field>();
  auto cell = std::make_shared<FieldChip>();
  form->field_ = field;
  form->eventChip_ = cell;
  std::map<int32_t, Rolled> faces;
  for (const auto& [area, stage] : stages) {
    field->area_ = area;
    field->stage_ = stage;
    for (const auto& [colour, name] : {std::pair{FieldChip::EVENT_RED, "red"},
                                       std::pair{FieldChip::EVENT_YELLOW, "yellow"},
                                       std::pair{FieldChip::EVENT_BLUE, "blue"}}) {
      cell->eventId_ = colour;
      for (int32_t seed = 0; seed < kThrows; ++seed) {
        game::Util::Randomize(seed);
        form->InitEventDice();
        for (const auto& face : form->eventDiceTable_) {
          Rolled& rolled = faces[face[0]];
          rolled.values.insert(face[1]);
          if (rolled.where.empty()) rolled.where = "a " + std::string(name) + " cell of " + stage->name_.ToUtf8();
        }
      }
    }
  }
  return faces;
}

class DemoContentDice : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    LoadPack(App());
  }
};

// A face whose event has no row would show the die's table a blank row and
// the command box an empty line to tap away.
TEST_F(DemoContentDice, EveryFaceTheStagesDiceTurnUpHasItsRowWithANameAndALine) {
  const auto faces = RolledFaces(App());
  for (const auto& [id, rolled] : faces) {
    SCOPED_TRACE("random event " + std::to_string(id) + ", first on " + rolled.where);
    const auto row = game::RecordAt(App().randomEventData_, id);
    if (!row) {
      ADD_FAILURE() << "no row in randomEvents.txt";
      continue;
    }
    EXPECT_EQ(row->id_, id);
    EXPECT_FALSE(sys::String::IsNullOrEmpty(row->name_)) << "the die's table names the face";
    EXPECT_FALSE(sys::String::IsNullOrEmpty(row->comments_[0])) << "the box tells what the face turned up";
  }
}

// What an event does to a unit it strikes, read off the unit: the figure
// that changes, which way, and whether at once or at each turn the event
// lasts.
enum class Figure { AP, FUEL, SPEED, MOBILITY, AIM, ATTACK };
enum class When { AT_ONCE, EACH_TURN };
struct Effect {
  int32_t event;
  const char* what;
  Figure figure;
  int32_t sign;
  When when;
  // It lasts as an enchantment of its turns, then goes.
  bool lasting;
};
const Effect kEffects[] = {
    {RandomEventData::ID_THUNDER, "a bolt of lightning damages", Figure::AP, -1, When::AT_ONCE, false},
    {RandomEventData::ID_BIRDSTRIKE, "birds damage", Figure::AP, -1, When::AT_ONCE, false},
    {RandomEventData::ID_VOLCANIC_BOMB, "a volcanic bomb damages", Figure::AP, -1, When::AT_ONCE, false},
    {RandomEventData::ID_FUEL, "a refuel fills the tank", Figure::FUEL, 1, When::AT_ONCE, false},
    {RandomEventData::ID_OFFENSE_UP, "an offence boost raises the attack", Figure::ATTACK, 1, When::AT_ONCE, true},
    {RandomEventData::ID_SPEED_UP, "a speed boost raises the speed", Figure::SPEED, 1, When::AT_ONCE, true},
    {RandomEventData::ID_HIT_UP, "a hit boost raises the aim", Figure::AIM, 1, When::AT_ONCE, true},
    {RandomEventData::ID_EVADE_UP, "an evasion boost raises the manoeuvre", Figure::MOBILITY, 1, When::AT_ONCE, true},
    {RandomEventData::ID_FUEL_LEAK, "a fuel leak empties the tank", Figure::FUEL, -1, When::EACH_TURN, true},
    {RandomEventData::ID_BURN, "a fire burns the aircraft", Figure::AP, -1, When::EACH_TURN, true},
    {RandomEventData::ID_SHORT, "a short dulls the manoeuvre", Figure::MOBILITY, -1, When::AT_ONCE, true},
};

// The squad's one aircraft on the map beside a red cell, over the pack's
// master data, with a weapon of the pack to measure its attack by.
class DemoContentRandomEventEffects : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    LoadPack(App());
    Map({"SR"});
    PutMarker(1, 0);
    member_ = Member(0, "ルミ", [](game::AirplaneData& m) {
      for (const int32_t speck :
           {game::AirplaneData::SPECK_SPEED, game::AirplaneData::SPECK_MOBILITY, game::AirplaneData::SPECK_AIM}) {
        m.speck_[speck] = 100;
      }
    });
    for (const auto& part : App().partsData_) {
      if (!weapon_ && part && part->IsArms() && part->GetSpeck(game::PartsData::SPECK_OFFENSE) > 0) {
        weapon_ = std::make_shared<game::Parts>(part);
      }
    }
  }
  Fighter& Body() { return *member_->fighter_; }
  int32_t Read(Figure figure) {
    switch (figure) {
      case Figure::AP: return Body().GetStatus(Fighter::STATUS_AP);
      case Figure::FUEL: return Body().GetStatus(Fighter::STATUS_FUEL);
      case Figure::SPEED: return Body().GetStatus(Fighter::STATUS_SPEED);
      case Figure::MOBILITY: return Body().GetStatus(Fighter::STATUS_MOBILITY);
      case Figure::AIM: return Body().GetStatus(Fighter::STATUS_AIMING);
      case Figure::ATTACK: return Body().GetAttackPower(nullptr, weapon_.get(), sys::Array<int32_t>(), nullptr);
    }
    return 0;
  }
  // The red cell's die has turned up the event at value on face 0; the
  // timing gauge stops where it strikes one unit, and the outcome queues
  // the steps of the unit it strikes. The rest of the outcome (the box's
  // lines, the cell's end) is dropped and the unit's steps run.
  void Strike(int32_t event, int32_t value) {
    form_->state_ = FieldForm::STATE_EVENT;
    form_->eventChip_ = field_->GetMapChip(1, 0);
    form_->eventDiceTable_ = sys::Array<sys::Array<int32_t>>(6);
    for (auto& row : form_->eventDiceTable_) row = sys::Array<int32_t>{RandomEventData::ID_NONE, 0};
    form_->eventDiceTable_[0] = sys::Array<int32_t>{event, value};
    form_->diceNumber_ = 0;
    const auto row = form_->GetEventDiceRandomEvent();
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->Check(RandomEventData::FLAG_TARGET_SELECT)) << "the event strikes the units the gauge picks";
    form_->ChangeEventMode(FieldForm::EVENTMODE_TARGET);
    const auto& gauge = form_->eventTargetGauge_;
    const auto one = std::find(gauge.begin(), gauge.end(), 1);
    ASSERT_NE(one, gauge.end()) << "the gauge strikes the one unit somewhere";
    form_->eventTarget_ = static_cast<int32_t>(one - gauge.begin());
    form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
    form_->UpdateEventMode();
    std::erase_if(form_->script_,
                  [](const auto& entry) { return entry->script[0] != FieldForm::SCR_RANDOMEVENT_UNIT; });
    ASSERT_EQ(form_->script_.size(), 1u);
    EXPECT_EQ(form_->script_[0]->refs.unit, member_);
    EXPECT_EQ(form_->script_[0]->script[3], event);
    EXPECT_EQ(form_->script_[0]->script[4], value);
    Box().ClearScript();
    form_->ExecFieldScript();
  }
  // A turn passes on the map: the squad's enchantments age and act.
  void Turn() {
    form_->ClearScript();
    form_->AddScriptEnchant();
    form_->ExecFieldScript();
  }

  std::shared_ptr<game::FieldUnit> member_;
  std::shared_ptr<game::Parts> weapon_;
};

int32_t Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

TEST_F(DemoContentRandomEventEffects, EachEventTheDiceRollDoesWhatItsNameSaysToTheUnitItStrikes) {
  ASSERT_TRUE(weapon_) << "the pack has a weapon";
  const auto faces = RolledFaces(App());
  for (const auto& [id, rolled] : faces) {
    if (id == RandomEventData::ID_NONE) continue;
    SCOPED_TRACE("random event " + std::to_string(id) + ", first on " + rolled.where);
    const auto effect =
        std::find_if(std::begin(kEffects), std::end(kEffects), [id](const Effect& e) { return e.event == id; });
    if (effect == std::end(kEffects)) {
      ADD_FAILURE() << "the dice roll an event this test does not know";
      continue;
    }
    SCOPED_TRACE(effect->what);
    Body().enchants_.clear();
    Body().UpdateStatus();
    Body().status_ = Body().statusMax_;
    // Room in the tank for a refuel.
    Body().status_[Fighter::STATUS_FUEL] = Body().statusMax_[Fighter::STATUS_FUEL] / 2;
    const int32_t before = Read(effect->figure);
    // The strongest face the dice give it.
    ASSERT_NO_FATAL_FAILURE(Strike(id, *rolled.values.rbegin()));
    const auto lines = BoxMessages();
    ASSERT_EQ(lines.size(), 1u) << "the box tells the unit what befell it";
    EXPECT_NE(lines[0].find("ルミ"), std::string::npos) << lines[0];
    const int32_t struck = Read(effect->figure);
    Turn();
    const int32_t turned = Read(effect->figure);
    EXPECT_EQ(Sign((effect->when == When::AT_ONCE ? struck : turned) - before), effect->sign)
        << "from " << before << " to " << struck << " when struck, " << turned << " after a turn";
    if (effect->when == When::EACH_TURN) {
      EXPECT_EQ(struck, before) << "nothing yet when struck";
    } else {
      EXPECT_EQ(turned, struck) << "a turn adds nothing";
    }
    if (!effect->lasting) {
      EXPECT_TRUE(Body().enchants_.empty());
      continue;
    }
    ASSERT_EQ(Body().enchants_.size(), 1u);
    const int32_t skill = Body().enchants_[0]->skillId_;
    for (int32_t turn = 0; turn < 8 && Body().SearchEnchant(skill); ++turn) Turn();
    EXPECT_EQ(Body().SearchEnchant(skill), nullptr) << "the event wears off";
    if (effect->when == When::AT_ONCE) {
      EXPECT_EQ(Read(effect->figure), before) << "and the figure is back";
    }
  }
}

}  // namespace
}  // namespace gametest
