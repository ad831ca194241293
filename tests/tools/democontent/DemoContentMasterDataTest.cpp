// The pack's master data read by the game's own loader into AppData: the
// areas by landform and the challenge area, the stages of every landform,
// the random-quest creatures, the wappens' gift aircraft, the event record
// of every event id the screens name, the explore and hangar menus' hints
// without an aircraft, the new game's store room, the figures of the
// lotteries' parts, the tools a sortie loads and the base uses, the meadow
// seed's hatchling, the medals a battle drops merged into one medal pack,
// and the effect record of every effect the battle starts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/resource/Seb.h"
#include "framework/service/OrvelBase.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/ActionChoice.h"
#include "game/battle/screen/BattleForm.h"
#include "game/boot/MasterDataLoader.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/EventData.h"
#include "game/data/RandomEventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/data/TrialData.h"
#include "game/data/WappenData.h"
#include "game/menus/SubForm.h"
#include "game/sortie/ResultForm.h"
#include "game/model/Fighter.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/TrialEvent.h"
#include "tests/support/SourceDir.h"
#include "tests/game/menus/MenuWorld.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/GameData.h"
#include "tools/democontent/Generator.h"
#include "tools/jarpack/JarWriter.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;
using game::AreaData;
using game::Fighter;
using game::SkillData;

fs::path DataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

// The loader over the pack's "xls" archive. The quest and skill tables
// belong to the quest rules; an empty one stands in while the pack lacks it.
void LoadPack(AppData& app) {
  std::vector<jarpack::JarEntry> entries;
  std::set<std::string> names;
  for (const auto& [name, text] : democontent::BuildTables(DataDir())) {
    entries.push_back({name, {text.begin(), text.end()}, 0, std::nullopt});
    names.insert(name);
  }
  for (const char* table : {"quests.txt", "skills.txt"}) {
    if (!names.count(table)) entries.push_back({table, {}, 0, std::nullopt});
  }
  game::MasterDataLoader loader(app, {[](int32_t) {}, [] {}});
  loader.Load(sys::ByteArray::From(jarpack::WriteJar(entries).bytes));
}

class DemoContentMasterData : public gametest::GameWorld {
 protected:
  void Load() { LoadPack(App()); }
};

TEST_F(DemoContentMasterData, EveryLandformHasANormalAreaWithAStageAndThereIsAChallengeArea) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_TRUE(app.challengeArea_);
  EXPECT_TRUE(app.challengeArea_->IsChallenge());
  ASSERT_EQ(app.landformAreas_.Length(), AreaData::LANDFORM_END);
  for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
    SCOPED_TRACE(landform);
    const auto& areas = app.landformAreas_[landform];
    ASSERT_FALSE(areas.IsNull());
    ASSERT_GT(areas.Length(), 0);
    std::set<int32_t> ids;
    for (int32_t i = 0; i < areas.Length(); ++i) {
      ids.insert(areas[i]->id_);
      EXPECT_NE(areas[i]->flag_ & AreaData::FLAG_RANDOM_QUEST, 0) << "random quests are allowed";
    }
    for (int32_t i = 0; i < areas.Length(); ++i) {
      const auto& rows = areas[i]->creatures_;
      EXPECT_GT(rows.Length(), 0) << "area " << areas[i]->id_ << " meets no creature";
      for (int32_t r = 0; r < rows.Length(); ++r) {
        ASSERT_GT(rows[r].Length(), 0);
        const int32_t id = rows[r][0];
        EXPECT_TRUE(id >= 0 && id < app.creatureData_.Length() && app.creatureData_[id]) << "creature " << id;
      }
    }
    bool staged = false;
    for (int32_t s = 0; s < app.stageData_.Length(); ++s) {
      staged = staged || (app.stageData_[s] && ids.count(app.stageData_[s]->area_));
    }
    EXPECT_TRUE(staged);
  }
}

TEST_F(DemoContentMasterData, EveryLandformOffersRandomQuestCreaturesOfEveryStrengthFromFourToTen) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_GT(app.creatureData_.Length(), game::CreatureData::ID_MEDALBOC);
  EXPECT_TRUE(app.creatureData_[game::CreatureData::ID_MEDALBOC]);
  for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
    std::set<int32_t> strengths;
    for (int32_t i = 0; i < app.creatureData_.Length(); ++i) {
      const auto& c = app.creatureData_[i];
      if (!c || (c->flag_ & game::CreatureData::FLAG_RANDOM_QUEST) == 0) continue;
      if (c->GetHabitatRatio(landform) > 0) strengths.insert(c->strength_);
    }
    for (int32_t s = 4; s <= 10; ++s) EXPECT_TRUE(strengths.count(s)) << "landform " << landform << " strength " << s;
  }
}

// The wappens' events fire on the first visit to the pub; they give no
// aircraft (its screen cannot be shown or closed yet), so no wappen carries
// one, which would have the base fire its event again and again.
TEST_F(DemoContentMasterData, TheWappensEventsGiveNoAircraftSoTheyRunOnce) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_EQ(app.wappenData_.Length(), 2);
  for (int32_t w = 0; w < 2; ++w) {
    SCOPED_TRACE(w);
    ASSERT_TRUE(app.wappenData_[w]);
    app.wappenData_[w]->NewGame();
    EXPECT_EQ(app.wappenData_[w]->eventId_, 552 + w);
    EXPECT_FALSE(app.wappenData_[w]->plane_);
  }
}

// The parts the lotteries hand out are the ones the parts screens list: each
// has figures, a price and an explanation of its own; a weapon has pieces,
// power and shots and strikes the air or the ground, a fitted part carries
// no pieces and shows each figure its category names.
TEST_F(DemoContentMasterData, EveryLotteryPartHasFiguresPriceAndExplanationOfItsOwn) {
  using game::PartsData;
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  std::set<std::vector<int32_t>> figures;
  std::set<std::string> explanations;
  std::set<int64_t> prices;
  int32_t parts = 0;
  for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
    const auto& part = app.partsData_[i];
    if (!part || !part->isLottery_) continue;
    SCOPED_TRACE("part " + std::to_string(i));
    ++parts;
    std::vector<int32_t> speck;
    for (int32_t k = 0; k < PartsData::SPECK_END; ++k) speck.push_back(part->GetSpeck(k));
    EXPECT_TRUE(figures.insert(speck).second) << "figures shared with another part";
    EXPECT_TRUE(explanations.insert(part->explain_.ToUtf8()).second) << "explanation shared with another part";
    EXPECT_TRUE(prices.insert(part->price_).second) << "price shared with another part";
    EXPECT_GT(part->price_, 0);
    EXPECT_GE(part->GetSpeck(PartsData::SPECK_WEIGHT), 1);
    const auto category = part->GetCategory();
    ASSERT_TRUE(category);
    if (part->IsArms()) {
      EXPECT_TRUE(part->IsNum());
      EXPECT_GT(part->GetSpeck(PartsData::SPECK_OFFENSE), 0);
      EXPECT_GT(part->GetSpeck(PartsData::SPECK_SHOT), 0);
      EXPECT_TRUE(part->IsAttackToAir() || part->IsAttackToGround());
    } else {
      EXPECT_EQ(part->GetSpeck(PartsData::SPECK_COUNT), 0);
      EXPECT_FALSE(part->IsAttackToAir() || part->IsAttackToGround());
      ASSERT_GE(category->specks_.Length(), 2) << "the category shows two figures";
      for (const int32_t id : category->specks_) EXPECT_GT(part->GetSpeck(id), 0) << "figure " << id;
    }
  }
  EXPECT_GE(parts, 10);
}

TEST_F(DemoContentMasterData, TheLeaderIsLineEightAndTheOtherPilotsAreHired) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_GT(app.characters_.Length(), game::Character::ID_LEADER);
  ASSERT_TRUE(app.characters_[game::Character::ID_LEADER]);
  EXPECT_EQ(game::Character::ID_LEADER, 8);
  EXPECT_EQ(app.characters_[game::Character::ID_LEADER]->type_, game::Character::TYPE_PC);
  bool hired = false;
  for (int32_t i = 0; i < app.characters_.Length(); ++i) {
    hired = hired || (app.characters_[i] && app.characters_[i]->type_ == game::Character::TYPE_NPC_PILOT);
  }
  EXPECT_TRUE(hired);
}

// The pub's people: the master (pilot 5) is drawn from a body (a head of
// the head pack and clothes of its own), and from a resident sheet of his
// own where a screen shows him whole (serving the sortie's lunch). The aircraft
// shop's keeper, nobody's hire, is a resident drawn whole from a sheet of
// its own (the shop screens draw it beside their words through the
// resident drawing); the pub seats it with the shop-keepers, so it may sit,
// but it is not one of the residents who take the tables. Two residents sit
// at the tables, each drawn whole from a resident sheet of its own within
// the resident pack's ten; both drink, and their seated actions differ (a
// wave and a cheer), so both actions of the sheet show. Nobody hires them,
// and none of them walks by.
TEST_F(DemoContentMasterData, ThePubsMasterShopKeeperAndTwoSeatedResidentsAreThere) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  using game::Character;
  {
    ASSERT_GT(app.characters_.Length(), 5);
    const auto& master = app.characters_[5];
    ASSERT_TRUE(master);
    EXPECT_GE(master->talk_, 0);
    EXPECT_GE(master->head_, 0);
    EXPECT_LT(master->head_, 10);
    ASSERT_FALSE(master->body_.IsNull());
    EXPECT_NE(master->body_[0], 2) << "clothes other than the pilots'";
  }
  ASSERT_GT(app.characters_.Length(), AppData::CHARA_PLANE_SHOP);
  const auto& keeper = app.characters_[AppData::CHARA_PLANE_SHOP];
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->type_, Character::TYPE_SPECIAL);
  EXPECT_EQ(keeper->head_, -1) << "drawn whole from the resident sheet";
  EXPECT_GE(keeper->talk_, 0);
  EXPECT_LT(keeper->talk_, 10);
  ASSERT_GT(keeper->motions_.Length(), Character::MOTION_WALK);
  EXPECT_NE(keeper->motions_[Character::MOTION_SIT], 0) << "the pub seats the shop-keepers";
  EXPECT_EQ(keeper->motions_[Character::MOTION_WALK], 0);
  // Everybody drawn from a body wears clothes the body pack holds (numbers
  // 0 to 5).
  for (int32_t i = 0; i < app.characters_.Length(); ++i) {
    const auto& c = app.characters_[i];
    if (!c || c->head_ == -1) continue;
    for (int32_t slot = 0; slot < c->body_.Length(); ++slot) {
      EXPECT_GE(c->GetBody(slot), 0) << "character " << i;
      EXPECT_LE(c->GetBody(slot), 5) << "character " << i;
    }
  }
  ASSERT_EQ(app.sitResidents_.Length(), 2);
  std::set<int32_t> sheets, actions;
  for (int32_t i = 0; i < app.sitResidents_.Length(); ++i) {
    const auto& c = app.characters_[app.sitResidents_[i]];
    ASSERT_TRUE(c);
    SCOPED_TRACE(c->id_);
    EXPECT_EQ(c->head_, -1) << "drawn whole from the resident sheet";
    EXPECT_GE(c->talk_, 0);
    EXPECT_LT(c->talk_, 10);
    sheets.insert(c->talk_);
    EXPECT_EQ(c->type_, Character::TYPE_SPECIAL);
    ASSERT_GT(c->motions_.Length(), Character::MOTION_WALK);
    EXPECT_NE(c->motions_[Character::MOTION_DRINK], 0);
    EXPECT_EQ(c->motions_[Character::MOTION_WALK], 0);
    actions.insert(c->motions_[Character::MOTION_SIT_ACT]);
    EXPECT_TRUE(c->motionActType_ == 0 || c->motionActType_ == 1) << "an action that runs through its frames";
  }
  EXPECT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets.count(keeper->talk_), 0u) << "the keeper's sheet is its own";
  EXPECT_EQ(actions, (std::set<int32_t>{1, 2}));
  EXPECT_EQ(app.walkResidents_.Length(), 0);
}

// The notices that show a dealer or a keeper draw it from its resident
// sheet (the weapon and parts dealers beside a part on sale, the aircraft
// dealer beside an aircraft, the lighthouse keeper ringing the bell, the
// singer on the play rating's stage): each of them has a sheet of its own,
// which nobody else wears.
TEST_F(DemoContentMasterData, TheNoticesPresentersStandAsResidentsOfTheirOwnSheets) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  std::map<int32_t, int32_t> wearers;
  for (int32_t i = 0; i < app.characters_.Length(); ++i) {
    const auto& c = app.characters_[i];
    if (c && c->talk_ != -1) ++wearers[c->talk_];
  }
  for (const int32_t id : {AppData::CHARA_PLANE_SHOP, 13, 19, 25, game::SubForm::MINSTREL_CHARA}) {
    SCOPED_TRACE(id);
    ASSERT_GT(app.characters_.Length(), id);
    const auto& c = app.characters_[id];
    ASSERT_TRUE(c);
    EXPECT_EQ(c->head_, -1) << "drawn whole from the resident sheet";
    ASSERT_GE(c->talk_, 0);
    EXPECT_LT(c->talk_, 10);
    EXPECT_EQ(wearers[c->talk_], 1) << "sheet " << c->talk_ << " is its own";
  }
}

// The new field's and the bell's pop-ups show a stage as a strip of its
// expanded map's ground (element 0 of a cell, a frame of the map chips'
// land bank, four frames): the rows 16 points apart from the picture's
// y 59 (or 49 above the map for the high landform) to 153 and the cells
// from 90 points into each row to the picture's x 215. Every one of those
// cells of every normal stage shows ground.
TEST_F(DemoContentMasterData, EveryStageShowsGroundWhereTheStripsReadItsMap) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  constexpr int32_t kLandFrames = 4;
  int32_t stages = 0;
  for (int32_t i = 0; i < app.stageData_.Length(); ++i) {
    const auto& stage = app.stageData_[i];
    if (!stage || stage->IsChallenge()) continue;
    ++stages;
    SCOPED_TRACE(stage->name_.ToUtf8());
    const auto area = game::RecordAt(app.areaData_, stage->area_);
    ASSERT_TRUE(area);
    const int32_t yo = area->baseLandform_ == AreaData::LANDFORM_BASE ? -49 : 59;
    const auto& rows = stage->GetMap();
    int32_t shown = 0;
    for (int32_t r = 0; r < rows.Length(); ++r) {
      const int32_t y = 16 * r + yo;
      if (y + 16 < 59 || y > 153) continue;
      ASSERT_GT(rows[r].Length(), 0);
      for (int32_t c = 0; c < 20; ++c) {
        const int32_t x = 30 * c - 8 * r - 90;
        if (x < 0 || x > 215) continue;
        const auto& cell = rows[r][c % rows[r].Length()];
        ASSERT_FALSE(cell.IsNull());
        EXPECT_GE(cell[game::StageData::MC_LAND], 0) << "row " << r << " column " << c;
        EXPECT_LT(cell[game::StageData::MC_LAND], kLandFrames) << "row " << r << " column " << c;
        ++shown;
      }
    }
    EXPECT_GT(shown, 30);
  }
  EXPECT_GE(stages, 10);
}

// The plains' gate, the stage a new game finds first, is a small map a
// first sortie can win: one start, one goal, and one enemy cell of a single
// creature that every way from the start to the goal passes; two ways
// from the start meet on it, so the route is a choice.
TEST_F(DemoContentMasterData, ThePlainsGateIsALoopWhoseWaysAllPassItsOneEnemyCellToTheGoal) {
  ASSERT_NO_THROW(Load());
  const AppData& app = App();
  std::shared_ptr<game::StageData> gate;
  for (int32_t s = 0; s < app.stageData_.Length() && !gate; ++s) {
    if (app.stageData_[s] && app.stageData_[s]->area_ == 0) gate = app.stageData_[s];
  }
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->name_, sys::String(u"平原の関門"));
  ASSERT_FALSE(gate->enemies_.IsNull());
  EXPECT_EQ(std::vector<int32_t>(gate->enemies_.begin(), gate->enemies_.end()), (std::vector<int32_t>{1, 1}));

  using Cell = std::pair<int32_t, int32_t>;  // {column, row} of the source map
  std::set<Cell> paths;
  std::map<int32_t, std::vector<Cell>> byEvent;
  const auto& rows = gate->mapchips_;
  for (int32_t y = 0; y < rows.Length(); ++y) {
    for (int32_t x = 0; x < rows[y].Length(); ++x) {
      const auto& cell = rows[y][x];
      if (cell[game::StageData::MC_ROUTE] == -1) continue;
      paths.insert({x, y});
      byEvent[cell[game::StageData::MC_EVENT]].push_back({x, y});
    }
  }
  ASSERT_EQ(byEvent[game::StageData::EVENT_START].size(), 1u);
  ASSERT_EQ(byEvent[game::StageData::EVENT_GOAL].size(), 1u);
  ASSERT_EQ(byEvent[game::StageData::EVENT_ENEMY].size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(paths.size()), gate->cellsNum_);
  const Cell start = byEvent[game::StageData::EVENT_START][0];
  const Cell goal = byEvent[game::StageData::EVENT_GOAL][0];
  const Cell enemy = byEvent[game::StageData::EVENT_ENEMY][0];
  const auto neighbours = [&](const Cell& c, const std::set<Cell>& open) {
    std::vector<Cell> out;
    for (const Cell& n : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second}, Cell{c.first, c.second + 1},
                          Cell{c.first, c.second - 1}}) {
      if (open.count(n)) out.push_back(n);
    }
    return out;
  };
  // The steps from the start to each cell it reaches over the open cells.
  const auto steps = [&](const std::set<Cell>& open) {
    std::map<Cell, int32_t> reached{{start, 0}};
    std::vector<Cell> queue{start};
    for (size_t i = 0; i < queue.size(); ++i) {
      for (const Cell& n : neighbours(queue[i], open)) {
        if (reached.emplace(n, reached[queue[i]] + 1).second) queue.push_back(n);
      }
    }
    return reached;
  };
  const auto all = steps(paths);
  ASSERT_TRUE(all.count(goal)) << "the goal is reached";
  EXPECT_EQ(all.at(goal), gate->goalDist_);
  std::set<Cell> withoutEnemy = paths;
  withoutEnemy.erase(enemy);
  EXPECT_FALSE(steps(withoutEnemy).count(goal)) << "every way to the goal passes the enemy cell";
  // Short of the goal, as many links as cells close a loop, and two of the
  // enemy cell's links lead back towards the start: two ways meet there.
  std::set<Cell> beforeGoal = paths;
  beforeGoal.erase(goal);
  size_t links = 0;
  for (const Cell& c : beforeGoal) links += neighbours(c, beforeGoal).size();
  EXPECT_GE(links / 2, beforeGoal.size()) << "the paths short of the goal close a loop";
  std::set<Cell> beforeEnemy = withoutEnemy;
  beforeEnemy.erase(goal);
  EXPECT_GE(neighbours(enemy, beforeEnemy).size(), 2u) << "two ways meet on the enemy cell";
}

// The town information shows a town's chief as a resident: every town
// names a character drawn whole from a resident sheet of its own.
TEST_F(DemoContentMasterData, TheTownsChiefsStandAsResidentsOfTheirOwnSheets) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_GE(app.townData_.Length(), 2);
  std::map<int32_t, int32_t> wearers;
  for (int32_t i = 0; i < app.characters_.Length(); ++i) {
    const auto& c = app.characters_[i];
    if (c && c->talk_ != -1) ++wearers[c->talk_];
  }
  for (int32_t t = 0; t < app.townData_.Length(); ++t) {
    const auto& town = app.townData_[t];
    if (!town) continue;
    SCOPED_TRACE("town " + std::to_string(t));
    ASSERT_GE(town->chara_, 0);
    ASSERT_LT(town->chara_, app.characters_.Length());
    const auto& chief = app.characters_[town->chara_];
    ASSERT_TRUE(chief);
    EXPECT_EQ(chief->head_, -1) << "drawn whole from the resident sheet";
    ASSERT_GE(chief->talk_, 0) << "a chief without a resident sheet shows nobody";
    EXPECT_LT(chief->talk_, 10);
    EXPECT_EQ(wearers[chief->talk_], 1) << "sheet " << chief->talk_ << " is its own";
  }
}

// The attribute chart: a row for each attack attribute, as many as its
// box holds at 17 points a row (eight), a column for each body attribute;
// every row gives an affinity of 0 to 3 against every column, and not all
// the same, so the chart tells the attributes apart. The rows' icons are
// the two guns the chart names, arms with an icon of their own.
TEST_F(DemoContentMasterData, TheAttributeChartHasItsRowsColumnsAffinitiesAndRowIcons) {
  using game::AttributeData;
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  std::vector<int32_t> attack;
  std::vector<int32_t> body;
  for (int32_t i = 0; i < app.attributeData_.Length(); ++i) {
    const auto& a = app.attributeData_[i];
    ASSERT_TRUE(a);
    if (a->Check(AttributeData::FLAG_ATTACK)) attack.push_back(i);
    if (a->Check(AttributeData::FLAG_BODY)) body.push_back(i);
  }
  ASSERT_GE(attack.size(), 2u);
  EXPECT_LE(attack.size(), 8u) << "the chart's box holds eight rows";
  ASSERT_GE(body.size(), 2u);
  EXPECT_LE(body.size(), 9u) << "the columns keep clear of the rows' icons";
  std::set<std::vector<int32_t>> rows;
  for (const int32_t r : attack) {
    SCOPED_TRACE("attribute " + std::to_string(r));
    const auto& a = app.attributeData_[r];
    std::vector<int32_t> row;
    for (const int32_t c : body) {
      ASSERT_LT(c, a->affinities_.Length()) << "no affinity against " << c;
      EXPECT_GE(a->affinities_[c], 0);
      EXPECT_LE(a->affinities_[c], 3);
      row.push_back(a->affinities_[c]);
    }
    EXPECT_TRUE(rows.insert(row).second) << "the same affinities as another attribute";
    EXPECT_GT(a->explain_.Length(), 0);
  }
  for (const int32_t id : {710, 960}) {
    SCOPED_TRACE("part " + std::to_string(id));
    ASSERT_GT(app.partsData_.Length(), id);
    const auto& part = app.partsData_[id];
    ASSERT_TRUE(part);
    EXPECT_EQ(part->id_, id);
    EXPECT_TRUE(part->IsArms()) << "only arms show the attribute's mark";
    EXPECT_NE(part->GetIcon(), -1);
  }
}

// A guest rated after a sortie thanks the player above the bonus: each of
// the three ratings' events runs a talk whose record is there and has a
// text to show.
TEST_F(DemoContentMasterData, EachRatingsEventTalksAboveTheBonus) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  for (const int32_t id : {game::AppData2::EVENT_ESTIMATE_STAR1, game::AppData2::EVENT_ESTIMATE_STAR2,
                           game::AppData2::EVENT_ESTIMATE_STAR3}) {
    SCOPED_TRACE(id);
    ASSERT_GT(app.eventData_.Length(), id);
    ASSERT_TRUE(app.eventData_[id]);
    const auto& script = app.eventData_[id]->execsScript_;
    int32_t talks = 0;
    for (int32_t i = 0; !script.IsNull() && i < script.Length(); ++i) {
      const auto& row = script[i];
      if (row.IsNull() || row.Length() < 2 || row[0] != game::EventData::SCR_TALK) continue;
      ++talks;
      ASSERT_GE(row[1], 0);
      ASSERT_LT(row[1], app.talks_.Length());
      const std::string record = app.talks_[row[1]].ToUtf8();
      size_t tabs = 0, at = 0;
      for (; tabs < 4 && (at = record.find('\t', at)) != std::string::npos; ++at) ++tabs;
      ASSERT_EQ(tabs, 4u) << record;
      EXPECT_FALSE(record.substr(at).empty()) << "a talk without a text: " << record;
    }
    EXPECT_EQ(talks, 1) << "the bonus shows one talk";
  }
}

// The base menu over the pack's data: a game without an aircraft.
class DemoContentBaseMenu : public gametest::MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    LoadPack(App());
    App().airplanes_.clear();
  }
  // Choosing menu on the main menu shows the guide's hint over it: one page
  // holding each of words, which the decide key types out and closes, back
  // on the menu.
  void ExpectHint(int32_t menu, const std::vector<std::string>& words) {
    Open(std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39));
    Choose(menu);
    const auto talk = Top();
    ASSERT_TRUE(talk);
    ASSERT_EQ(talk->type_, SubForm::TYPE_TALK) << "no hint over the menu";
    EXPECT_EQ(Stack(), (std::vector<int32_t>{SubForm::TYPE_MAIN_MENU, SubForm::TYPE_TALK}));
    ASSERT_EQ(talk->textAry_.Length(), 1);
    const std::string page = talk->textAry_[0].ToUtf8();
    for (const std::string& word : words) EXPECT_NE(page.find(word), std::string::npos) << word << ": " << page;
    ASSERT_GE(talk->humanCharaIndex_, 0);
    ASSERT_LT(talk->humanCharaIndex_, App().characters_.Length());
    EXPECT_TRUE(App().characters_[talk->humanCharaIndex_]) << "a speaker of the character table";
    Step(Canvas::KEY_SELECT);  // types the page out
    Step(Canvas::KEY_SELECT);  // closes it
    EXPECT_EQ(Stack(), (std::vector<int32_t>{SubForm::TYPE_MAIN_MENU}));
  }
};

// 探検 with no aircraft yet: ready one in the hangar.
TEST_F(DemoContentBaseMenu, ExploringWithoutAnAircraftShowsTheHangarHint) {
  ExpectHint(SubForm::MENU_ADVENTURE, {"格納庫", "機体"});
}

// 飛行機 with no aircraft and none on its way: buy a first one at the
// dealer's.
TEST_F(DemoContentBaseMenu, TheHangarWithoutAnAircraftShowsTheDealerHint) {
  App().save_->ints[AppData::SAVEI_GET_AIRPLANE] = 0;
  ExpectHint(SubForm::MENU_HANGAR, {"飛行機ディーラー", "飛行機"});
}

// The store a new game builds has room: what the game starts with and a
// part gained then stay in it, so no sweeping of the overflow starts.
TEST_F(DemoContentMasterData, ANewGamesStoreHasRoomSoAGainedPartStartsNoSweeping) {
  AppData& app = App();
  app.InitSystemSaveData();
  orvel::OrvelBase::SetOfflineMode(true);
  democontent::InstallGameData(app, DataDir());
  app.NewGame(0, std::make_shared<game::Character>(*app.characters_[game::Character::ID_LEADER]));
  EXPECT_FALSE(app.UpdateStore());
  std::shared_ptr<game::PartsData> model;
  for (int32_t i = 0; i < app.partsData_.Length() && !model; ++i) model = app.partsData_[i];
  ASSERT_TRUE(model);
  app.parts_.push_back(std::make_shared<game::Parts>(model));
  EXPECT_FALSE(app.UpdateStore()) << "one part more starts no sweeping";
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_STORE_OVERFLOW], 0);
  EXPECT_GT(app.save_->ints[AppData::SAVEI_STORE_ITEM_MAX], app.save_->ints[AppData::SAVEI_STORE_ITEM_NUM]);
}

// Medals dropped in a battle, as the result screen merges them: three
// packs of the medal item, a piece each, become one pack of it worth three
// at the front, the material after it; the pack credits the wallet its
// count, and the medal shows a picture of its own, not the money's coin.
TEST_F(DemoContentMasterData, DroppedMedalsBecomeOneMedalPackThatCreditsTheWallet) {
  AppData& app = App();
  app.InitSystemSaveData();
  orvel::OrvelBase::SetOfflineMode(true);
  democontent::InstallGameData(app, DataDir());
  app.NewGame(0, std::make_shared<game::Character>(*app.characters_[game::Character::ID_LEADER]));
  const auto medal = game::RecordAt(app.itemData_, game::ItemData::ID_MEDAL);
  const auto money = game::RecordAt(app.itemData_, game::ItemData::ID_MONEY);
  ASSERT_TRUE(medal);
  ASSERT_TRUE(money);
  EXPECT_NE(medal->icon_, money->icon_) << "the medal is drawn as the money";
  const auto piece = app.GetItem(game::ItemData::ID_MEDAL, 0);
  const auto ore = app.GetItem(710, 0);
  ASSERT_TRUE(piece);
  ASSERT_TRUE(ore);
  game::ResultForm form;
  for (int32_t k = 0; k < 3; ++k) form.items_.push_back(std::make_shared<game::DataPack>(piece));
  form.items_.push_back(std::make_shared<game::DataPack>(ore));
  form.MergeItems();
  ASSERT_EQ(form.items_.size(), 2u);
  const auto merged = form.items_[0]->GetItem();
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->GetItemId(), game::ItemData::ID_MEDAL);
  ASSERT_EQ(form.items_[0]->opt_.size(), 1u);
  EXPECT_EQ(form.items_[0]->opt_[0], 3);
  EXPECT_EQ(form.items_[1]->GetItem(), ore);
  const int32_t before = app.GetMedal();
  merged->AddStock(form.items_[0]->opt_[0]);
  EXPECT_EQ(app.GetMedal(), before + 3);
}

// The base asks a new player's first goal for the secretary's contract and
// settles the goal once the game is under contract: taking the contract
// puts it under contract, and refusing it does not.
TEST_F(DemoContentMasterData, TakingTheSecretarysContractPutsTheGameUnderContract) {
  AppData& app = App();
  app.InitSystemSaveData();
  orvel::OrvelBase::SetOfflineMode(true);
  democontent::InstallGameData(app, DataDir());
  app.NewGame(0, std::make_shared<game::Character>(*app.characters_[game::Character::ID_LEADER]));
  ASSERT_FALSE(app.Check(AppData::FLAG_YARROW)) << "a new game is under no contract";
  ASSERT_FALSE(app.Check(AppData::FLAG_ARENA)) << "nor is its arena open";
  app.ExecEvent(game::AppData2::EVENT_YARROW_CONTRACT_NG);
  EXPECT_FALSE(app.Check(AppData::FLAG_YARROW)) << "the contract refused";
  EXPECT_FALSE(app.Check(AppData::FLAG_ARENA)) << "the contract refused";
  const int64_t before = app.save_->lngs[AppData::SAVEL_FLAG];
  app.ExecEvent(game::AppData2::EVENT_YARROW_CONTRACT_OK);
  EXPECT_TRUE(app.Check(AppData::FLAG_YARROW)) << "the contract taken";
  // The arena opens with the contract, and no other flag with it (the
  // script's high word is shifted by 31, not 32).
  EXPECT_TRUE(app.Check(AppData::FLAG_ARENA)) << "the contract opens the arena";
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_FLAG], before | AppData::FLAG_YARROW | AppData::FLAG_ARENA);
}

// A blue cell's die, where its area lists no rows, refuels on every face
// and says nothing on a face without an event: both rows must be there,
// the fuel row letting the timing gauge pick the units and showing its
// share of the tank, or the die lands and the cell does nothing.
TEST_F(DemoContentMasterData, TheBlueCellsFuelDieAndTheEmptyFaceHaveTheirRows) {
  Load();
  AppData& app = App();
  const auto row = [&](int32_t id) -> std::shared_ptr<game::RandomEventData> {
    for (const auto& r : app.randomEventData_)
      if (r && r->id_ == id) return r;
    return nullptr;
  };
  const auto fuel = row(game::RandomEventData::ID_FUEL);
  ASSERT_NE(fuel, nullptr);
  EXPECT_TRUE(fuel->Check(game::RandomEventData::FLAG_TARGET_SELECT));
  EXPECT_TRUE(fuel->Check(game::RandomEventData::FLAG_VALUE_SHOW));
  EXPECT_TRUE(fuel->Check(game::RandomEventData::FLAG_PERCENT));
  EXPECT_FALSE(fuel->Check(game::RandomEventData::FLAG_BAD));
  EXPECT_FALSE(fuel->Check(game::RandomEventData::FLAG_DAMAGE));
  EXPECT_FALSE(sys::String::IsNullOrEmpty(fuel->comments_[0]));
  const auto none = row(game::RandomEventData::ID_NONE);
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(sys::String::IsNullOrEmpty(none->comments_[0]));
}

// Every event id of the window-event list, by its constant: the screens
// start these events by id, so each must be a loaded event record there.
TEST_F(DemoContentMasterData, EveryNamedEventIdHasItsEventRecord) {
  struct Named {
    const char* name;
    int32_t id;
  };
#define NAMED_EVENT(constant) Named{#constant, game::AppData2::constant}
  const Named events[] = {
      NAMED_EVENT(EVENT_NEWGAME), NAMED_EVENT(EVENT_ED_START), NAMED_EVENT(EVENT_ED_HIGHSCORE),
      NAMED_EVENT(EVENT_ED_LOWSCORE), NAMED_EVENT(EVENT_ED_FIN), NAMED_EVENT(EVENT_SECRET_MONEY1),
      NAMED_EVENT(EVENT_SORTIE_AIRPLANE), NAMED_EVENT(EVENT_QUEST_CLEAR), NAMED_EVENT(EVENT_QUEST_FAILURE),
      NAMED_EVENT(EVENT_QUEST_CANCEL), NAMED_EVENT(EVENT_INVEST_TRANSFER), NAMED_EVENT(EVENT_INVEST_START),
      NAMED_EVENT(EVENT_QUEST_PRIZE), NAMED_EVENT(EVENT_COL_QUEST_COMPLETE), NAMED_EVENT(EVENT_ADV_QUEST_COMPLETE),
      NAMED_EVENT(EVENT_ADV_QUEST_FAILURE), NAMED_EVENT(EVENT_QURST_ENTER_FIRST),
      NAMED_EVENT(EVENT_ACCEPT_QUEST_EXPLAIN), NAMED_EVENT(EVENT_WORKSHOP_FULL), NAMED_EVENT(EVENT_IMPROVE_EXPLAIN),
      NAMED_EVENT(EVENT_REINFORCE_EXPLAIN), NAMED_EVENT(EVENT_REMOVE_REINITEM_EXPLAIN), NAMED_EVENT(EVENT_TEAM_EDIT),
      NAMED_EVENT(EVENT_ALL_MEMBER_LEAVE), NAMED_EVENT(EVENT_INTRO_ADVENTURE), NAMED_EVENT(EVENT_ADVNG_NOT_PLANE),
      NAMED_EVENT(EVENT_CONTACT_YARROW), NAMED_EVENT(EVENT_INTRO_MOVE), NAMED_EVENT(EVENT_RETREAT_LEADER),
      NAMED_EVENT(EVENT_RETREAT_MEMBER), NAMED_EVENT(EVENT_RETREAT_CONSORT), NAMED_EVENT(EVENT_GOODTARGET_EXPLAIN),
      NAMED_EVENT(EVENT_BADTARGET_EXPLAIN), NAMED_EVENT(EVENT_LITTLE_FUEL), NAMED_EVENT(EVENT_EMPTY_FUEL),
      NAMED_EVENT(EVENT_EXPL_ATTACK_CARD), NAMED_EVENT(EVENT_EXPL_SKILL_CARD), NAMED_EVENT(EVENT_EXPL_HEAL_CARD),
      NAMED_EVENT(EVENT_EXPL_TROUBLE_CARD), NAMED_EVENT(EVENT_EXPL_BOSS), NAMED_EVENT(EVENT_FIRST_FIELD_CLEAR),
      NAMED_EVENT(EVENT_FIRST_FIELD_FAILURE), NAMED_EVENT(EVENT_TUTO_TRAINING),
      NAMED_EVENT(EVENT_YARROW_CONTRACT_OK), NAMED_EVENT(EVENT_YARROW_CONTRACT_NG),
      NAMED_EVENT(EVENT_FIRST_ARMS_GET), NAMED_EVENT(EVENT_FIRST_PARTS_GET), NAMED_EVENT(EVENT_FIRST_POINT),
      NAMED_EVENT(EVENT_INTRO_QUEST), NAMED_EVENT(EVENT_STAMINA_HEAL), NAMED_EVENT(EVENT_EXPL_BATTLE),
      NAMED_EVENT(EVENT_EMPLOY_SELECT), NAMED_EVENT(EVENT_EMPLOY_NONE), NAMED_EVENT(EVENT_FIRST_EMPLOY),
      NAMED_EVENT(EVENT_FIELD_CLEAR), NAMED_EVENT(EVENT_FACTORY_QUEST1), NAMED_EVENT(EVENT_FACTORY_QUEST2),
      NAMED_EVENT(EVENT_COLQUEST_ACCEPT), NAMED_EVENT(EVENT_EXPL_IMPROVE), NAMED_EVENT(EVENT_EXPL_REINFORSE_PLANE),
      NAMED_EVENT(EVENT_EXPL_REINFORSE_PARTS), NAMED_EVENT(EVENT_IMPROVE_FIN), NAMED_EVENT(EVENT_REINFORCE_FIN),
      NAMED_EVENT(EVENT_LOST_AIRPLANE), NAMED_EVENT(EVENT_SALVAGE_INTRO), NAMED_EVENT(EVENT_TUTO_REPAIR),
      NAMED_EVENT(EVENT_REPAIR_FIN), NAMED_EVENT(EVENT_SALE_PLANE_ENTER), NAMED_EVENT(EVENT_SALE_PLANE_EXEC),
      NAMED_EVENT(EVENT_LOTTERY_ENTER), NAMED_EVENT(EVENT_LOTTERY_RESULT), NAMED_EVENT(EVENT_LOTTERY_EXIT),
      NAMED_EVENT(EVENT_ANALYZE_FIN), NAMED_EVENT(EVENT_ABFALA_RESCUE_AFTER), NAMED_EVENT(EVENT_FIRST_LOTTERY),
      NAMED_EVENT(EVENT_TECHNOLOGY_LEVELUP), NAMED_EVENT(EVENT_FIRST_GET_TECHITEM),
      NAMED_EVENT(EVENT_TECHNOLOGY_INTRO), NAMED_EVENT(EVENT_MERCENARY_REQUIRE), NAMED_EVENT(EVENT_TEAM_REGISTED),
      NAMED_EVENT(EVENT_RECRUIT_CARRY), NAMED_EVENT(EVENT_RECRUITING), NAMED_EVENT(EVENT_RECRUIT_MAX),
      NAMED_EVENT(EVENT_RECRUIT_CONTINUE), NAMED_EVENT(EVENT_RECRUIT_TEAM), NAMED_EVENT(EVENT_MERCENARY_EXPIRE),
      NAMED_EVENT(EVENT_MERCENARY_FIN), NAMED_EVENT(EVENT_MERCENARY_CONTINUE), NAMED_EVENT(EVENT_CASKET_PICKING),
      NAMED_EVENT(EVENT_FIRE_WEAPON), NAMED_EVENT(EVENT_LACK_STAMINA), NAMED_EVENT(EVENT_QUEST_CONDITION_CLEAR),
      NAMED_EVENT(EVENT_QUEST_ACCEPT_FULL), NAMED_EVENT(EVENT_ESCORT_START), NAMED_EVENT(EVENT_ESCORT_DOWN),
      NAMED_EVENT(EVENT_READY_LUNCH), NAMED_EVENT(EVENT_SELECT_LUNCH), NAMED_EVENT(EVENT_EXECUTE_LUNCH),
      NAMED_EVENT(EVENT_CONSORT_SELECT), NAMED_EVENT(EVENT_CONSORT_SELECT_FIRST),
      NAMED_EVENT(EVENT_INSTRUCTOR_CONTACT), NAMED_EVENT(EVENT_INSTRUCTOR_EXPLAIN),
      NAMED_EVENT(EVENT_INSTRUCTOR_ENTER), NAMED_EVENT(EVENT_INSTRUCTOR_EXIT), NAMED_EVENT(EVENT_GUEST_DEPARTURE),
      NAMED_EVENT(EVENT_LABO_FULL), NAMED_EVENT(EVENT_LABO_EMPTY), NAMED_EVENT(EVENT_PLANESHOP_GREETING),
      NAMED_EVENT(EVENT_PLANESHOP_ENTER), NAMED_EVENT(EVENT_PLANESHOP_EXIT), NAMED_EVENT(EVENT_PLANESHOP_BUY),
      NAMED_EVENT(EVENT_PLANESHOP_BUY_FIRST), NAMED_EVENT(EVENT_PLANESHOP_CONTINUE),
      NAMED_EVENT(EVENT_DELIVER_AIRPLANE), NAMED_EVENT(EVENT_DELIVER_AIRPLANE_FIRST),
      NAMED_EVENT(EVENT_WEAPONSHOP_GREETING), NAMED_EVENT(EVENT_WEAPONSHOP_ENTER),
      NAMED_EVENT(EVENT_WEAPONSHOP_EXIT), NAMED_EVENT(EVENT_WEAPONSHOP_BUY), NAMED_EVENT(EVENT_WEAPONSHOP_CONTINUE),
      NAMED_EVENT(EVENT_WEAPONSHOP_SALE_ENTER), NAMED_EVENT(EVENT_WEAPONSHOP_SALE),
      NAMED_EVENT(EVENT_CUSTOMSHOP_SALE_ENTER), NAMED_EVENT(EVENT_CUSTOMSHOP_SALE),
      NAMED_EVENT(EVENT_TANSEL_GREETING), NAMED_EVENT(EVENT_TANSEL_ENTER), NAMED_EVENT(EVENT_TANSEL_EXIT),
      NAMED_EVENT(EVENT_TANSEL_BUY), NAMED_EVENT(EVENT_TANSEL_SOLDOUT), NAMED_EVENT(EVENT_TANSEL_CONTINUE),
      NAMED_EVENT(EVENT_CHOOSE_PARTS_SE), NAMED_EVENT(EVENT_CHOOSE_PARTS_ATTR), NAMED_EVENT(EVENT_GET_MATERIAL),
      NAMED_EVENT(EVENT_LEAD_HEAL_CARD), NAMED_EVENT(EVENT_LEAD_ARBEIT), NAMED_EVENT(EVENT_LEAD_ARBEIT_EXP),
      NAMED_EVENT(EVENT_STORE_OVERFLOW), NAMED_EVENT(EVENT_PAINT_GREETING), NAMED_EVENT(EVENT_PAINT_ENTER),
      NAMED_EVENT(EVENT_PAINT_EXEC), NAMED_EVENT(EVENT_PAINT_FIN), NAMED_EVENT(EVENT_PAINT_NG),
      NAMED_EVENT(EVENT_PAINT_EQUAL), NAMED_EVENT(EVENT_PAINT_PLANE_SELECT), NAMED_EVENT(EVENT_PAINT_PLANE_NOTHING),
      NAMED_EVENT(EVENT_PAINT_EXIT), NAMED_EVENT(EVENT_PAINT_COLOR_SELECT), NAMED_EVENT(EVENT_TOWN_ENTER_FIRST),
      NAMED_EVENT(EVENT_TOWN_ENTER), NAMED_EVENT(EVENT_TOWN_BACK), NAMED_EVENT(EVENT_TOWN_EXIT),
      NAMED_EVENT(EVENT_TOWN_BUY), NAMED_EVENT(EVENT_TOWN_BUY_ARRIVAL), NAMED_EVENT(EVENT_TOWN_BUY_SOLDOUT),
      NAMED_EVENT(EVENT_PUPIL_ENTER), NAMED_EVENT(EVENT_PUPIL_EXIT), NAMED_EVENT(EVENT_PUPIL_REGIST),
      NAMED_EVENT(EVENT_PUPIL_REGIST_FIN), NAMED_EVENT(EVENT_PUPIL_RECALL), NAMED_EVENT(EVENT_PUPIL_RETURN),
      NAMED_EVENT(EVENT_PUPIL_DELETE), NAMED_EVENT(EVENT_PUPIL_DELETE_FIN), NAMED_EVENT(EVENT_PUPIL_FIRST_JOIN),
      NAMED_EVENT(EVENT_TOWN_SHOP), NAMED_EVENT(EVENT_MEDALSHOP_GREETING), NAMED_EVENT(EVENT_MEDALSHOP_ENTER),
      NAMED_EVENT(EVENT_MEDALSHOP_EXIT), NAMED_EVENT(EVENT_ESTIMATE_STAR1), NAMED_EVENT(EVENT_ESTIMATE_STAR2),
      NAMED_EVENT(EVENT_ESTIMATE_STAR3), NAMED_EVENT(EVENT_RECIPE_LUNCH), NAMED_EVENT(EVENT_REINFORCE_MULTI),
      NAMED_EVENT(EVENT_WORKSHOP_CANCEL), NAMED_EVENT(EVENT_LABO_CANCEL), NAMED_EVENT(EVENT_COMBINATION_GOOD),
      NAMED_EVENT(EVENT_COMBINATION_BAD), NAMED_EVENT(EVENT_WORKSHOP_EMPTY), NAMED_EVENT(EVENT_LOTTERY_PLANE_FULL),
      NAMED_EVENT(EVENT_RESCUE_SUCCESS), NAMED_EVENT(EVENT_RESCUE_FAILURE), NAMED_EVENT(EVENT_RESCUE_NG),
      NAMED_EVENT(EVENT_DECORATION_OK), NAMED_EVENT(EVENT_BELL_GREETING), NAMED_EVENT(EVENT_BELL_ENTER),
      NAMED_EVENT(EVENT_BELL_EXEC), NAMED_EVENT(EVENT_BELL_FIN), NAMED_EVENT(EVENT_BELL_EXIT),
      NAMED_EVENT(EVENT_BELL_SOLDOUT), NAMED_EVENT(EVENT_BELL_NOCLEAR), NAMED_EVENT(EVENT_GUILD_QUEST_OK),
      NAMED_EVENT(EVENT_GUILD_QUEST_NG), NAMED_EVENT(EVENT_GUILD_QUEST_EMPTY), NAMED_EVENT(EVENT_MERCENARY_INVITE),
      NAMED_EVENT(EVENT_TRANSFER_PLANE_PLAN), NAMED_EVENT(EVENT_TRANSFER_WEAPON_PLAN),
      NAMED_EVENT(EVENT_LUNCH_TICKET), NAMED_EVENT(EVENT_FREE_MERC_EXPLAIN), NAMED_EVENT(EVENT_BRUMLO_GREETING),
      NAMED_EVENT(EVENT_BRUMLO_ENTER), NAMED_EVENT(EVENT_BRUMLO_EXIT), NAMED_EVENT(EVENT_BASE_EXPLAIN),
      NAMED_EVENT(EVENT_BRUMLO_EXTEND_EXPLAIN), NAMED_EVENT(EVENT_QUEST_GOING_NG),
      NAMED_EVENT(EVENT_BOSS_LICENSE_SALESTART), NAMED_EVENT(EVENT_BOSS_LICENSE_BUY),
      NAMED_EVENT(EVENT_BOSS_LICENSE_BUY_NG), NAMED_EVENT(EVENT_BOSS_LICENSE_SALE), NAMED_EVENT(EVENT_PUPIL_MULTI),
      NAMED_EVENT(EVENT_DECO_PRIZE_FIRST), NAMED_EVENT(EVENT_FIRST_GET_TECH_DELAY), NAMED_EVENT(EVENT_AURA_EXPLAIN),
      NAMED_EVENT(EVENT_RANKUP_EXPLAIN), NAMED_EVENT(EVENT_CUSTOMSHOP_GREETING), NAMED_EVENT(EVENT_CUSTOMSHOP_ENTER),
      NAMED_EVENT(EVENT_CUSTOMSHOP_EXIT), NAMED_EVENT(EVENT_CUSTOMSHOP_BUY), NAMED_EVENT(EVENT_CUSTOMSHOP_CONTINUE),
      NAMED_EVENT(EVENT_TRANSFER_CUSTOM_PLAN), NAMED_EVENT(EVENT_MINSTREL_FIRST), NAMED_EVENT(EVENT_MINSTREL_KEEP),
      NAMED_EVENT(EVENT_MINSTREL_GOLDUP), NAMED_EVENT(EVENT_MINSTREL_RANKUP), NAMED_EVENT(EVENT_MINSTREL_DECO),
      NAMED_EVENT(EVENT_MINSTREL_STAGE), NAMED_EVENT(EVENT_MINSTREL_EXIT), NAMED_EVENT(EVENT_MINSTREL_SCORE),
      NAMED_EVENT(EVENT_FIRST_LOGIN_BONUS), NAMED_EVENT(EVENT_NEED_SALVAGE), NAMED_EVENT(EVENT_CUSTOM_NG_FACTORY),
      NAMED_EVENT(EVENT_PLANESHOP_INTRO), NAMED_EVENT(EVENT_EMPTY_ENERGY), NAMED_EVENT(EVENT_FRUITION_CAFE),
      NAMED_EVENT(EVENT_FRUITION_BASE), NAMED_EVENT(EVENT_FRUIT_SMALL), NAMED_EVENT(EVENT_FRUIT_ROT),
      NAMED_EVENT(EVENT_FRUIT_PERFECT), NAMED_EVENT(EVENT_AP_LOST), NAMED_EVENT(EVENT_WEIGHTOVER_MAGAZINE),
      NAMED_EVENT(EVENT_RETIRE1), NAMED_EVENT(EVENT_LOSE1), NAMED_EVENT(EVENT_WEIGHTOVER_DEPATURE),
      NAMED_EVENT(EVENT_SALVAGE_REPAIR), NAMED_EVENT(EVENT_JOBCHANGE_INTRO), NAMED_EVENT(EVENT_CUSTOMIZING),
      NAMED_EVENT(EVENT_CUSTOMSHOP_INTRO), NAMED_EVENT(EVENT_LOADED_INTRO), NAMED_EVENT(EVENT_REINFORCE_ATTR),
      NAMED_EVENT(EVENT_REINFORCE_SE), NAMED_EVENT(EVENT_ENCHANT_GOOD), NAMED_EVENT(EVENT_ENCHANT_BAD),
      NAMED_EVENT(EVENT_EQUIP_SE_PARTS), NAMED_EVENT(EVENT_SE_BOOK_INTRO), NAMED_EVENT(EVENT_TRANSFER_INTRO),
      NAMED_EVENT(EVENT_COMBO_EXPLAIN), NAMED_EVENT(EVENT_IMPROVE_FIRST), NAMED_EVENT(EVENT_DEFENSE),
      NAMED_EVENT(EVENT_ORVEL_QUEST), NAMED_EVENT(EVENT_ENDING), NAMED_EVENT(EVENT_CONSORT_DECIDE1),
      NAMED_EVENT(EVENT_CONSORT_DECIDE2), NAMED_EVENT(EVENT_CONSORT_DECIDE3), NAMED_EVENT(EVENT_TOOLSHOP_GREETING),
      NAMED_EVENT(EVENT_TOOLSHOP_ENTER), NAMED_EVENT(EVENT_TOOLSHOP_EXIT), NAMED_EVENT(EVENT_TOOLSHOP_BUY),
      NAMED_EVENT(EVENT_TOOLSHOP_CONTINUE), NAMED_EVENT(EVENT_TOOLSHOP_SALE_ENTER), NAMED_EVENT(EVENT_TOOLSHOP_SALE),
      NAMED_EVENT(EVENT_GET_USETOOL_FIRST), NAMED_EVENT(EVENT_LOCKTOOL_EXPLAIN), NAMED_EVENT(EVENT_LOCKTOOL_PICKING),
      NAMED_EVENT(EVENT_LOCKTOOL_OK), NAMED_EVENT(EVENT_COOP_FROM_GREED), NAMED_EVENT(EVENT_COOP_TO_GREED),
      NAMED_EVENT(EVENT_OTHER_TEAM_FIGHT), NAMED_EVENT(EVENT_OTHER_TEAM_TALK_GIFT),
      NAMED_EVENT(EVENT_OTHER_TEAM_TALK_INFO), NAMED_EVENT(EVENT_OTHER_TEAM_BYE),
      NAMED_EVENT(EVENT_OTHER_TEAM_BYE_AFTER), NAMED_EVENT(EVENT_PHOTO_BONUS),
      NAMED_EVENT(EVENT_ACQUIRE_SKILL_FAILED_UP), NAMED_EVENT(EVENT_GET_CAMERA), NAMED_EVENT(EVENT_TOOL_INTRO),
      NAMED_EVENT(EVENT_EQUIP_INTRO), NAMED_EVENT(EVENT_PHOTO_EXPLAIN), NAMED_EVENT(EVENT_PHOTO_SUCCESS),
      NAMED_EVENT(EVENT_PHOTO_FAILURE), NAMED_EVENT(EVENT_PHOTO_REQUEST), NAMED_EVENT(EVENT_ACQUIRE_SKILL_EXPLAIN),
      NAMED_EVENT(EVENT_WAIROPHONE_GREETING), NAMED_EVENT(EVENT_WAIROPHONE_ENTER),
      NAMED_EVENT(EVENT_WAIROPHONE_EXIT), NAMED_EVENT(EVENT_LOST_PLANE_CONFIRM),
      NAMED_EVENT(EVENT_LOST_PLANE_MEDAL_GUIDE), NAMED_EVENT(EVENT_LOST_PLANE_PURCHAE_GUIDE),
      NAMED_EVENT(EVENT_LABO_CONSTRUCTION), NAMED_EVENT(EVENT_WORKSHOP_CONSTRUCTION),
      NAMED_EVENT(EVENT_BUILD_FINISH), NAMED_EVENT(EVENT_BASE_GUIDE), NAMED_EVENT(EVENT_PILOT_CHANGE_GUIDE),
      NAMED_EVENT(EVENT_TECHNOLOGY_LEVEL_MAX), NAMED_EVENT(EVENT_WAIRO_ENTER_BATTLE),
      NAMED_EVENT(EVENT_GUEST_ABSENCE), NAMED_EVENT(EVENT_PLANE_FULL), NAMED_EVENT(EVENT_GLDWPN_BONUS),
      NAMED_EVENT(EVENT_PLTWPN_BONUS), NAMED_EVENT(EVENT_TECHNOLOGY_LEVELUP_SKIP), NAMED_EVENT(EVENT_REQUEST_REVIEW),
      NAMED_EVENT(EVENT_PRIZE_REVIEW), NAMED_EVENT(EVENT_FRIEND_LIST_FIRST), NAMED_EVENT(EVENT_FRIEND_EXPANSION),
      NAMED_EVENT(EVENT_FIELD_HINT), NAMED_EVENT(EVENT_FIELD_SPECIAL_QUEST), NAMED_EVENT(EVENT_NOT_REVIEW),
      NAMED_EVENT(EVENT_ENTER_CHALLENGE), NAMED_EVENT(EVENT_CHALLENGE_OTHER_TEAM), NAMED_EVENT(EVENT_NOTICE_TOOL),
      NAMED_EVENT(EVENT_GUERRILLA_APPEAR), NAMED_EVENT(EVENT_GUERRILLA_HIDE), NAMED_EVENT(EVENT_DUSKEN_TALK1),
      NAMED_EVENT(EVENT_DUSKEN_TALK2), NAMED_EVENT(EVENT_DUSKEN_TALK3), NAMED_EVENT(EVENT_DUSKEN_TALK4),
      NAMED_EVENT(EVENT_DUSKEN_TALK5), NAMED_EVENT(EVENT_DUSKEN_GREED_FIRST), NAMED_EVENT(EVENT_DUSKEN_GREED),
      NAMED_EVENT(EVENT_TRUNK_GREED), NAMED_EVENT(EVENT_TRUNK_ENTER), NAMED_EVENT(EVENT_TRUNK_EXIT),
      NAMED_EVENT(EVENT_TRUNK_PUSH_BEGIN), NAMED_EVENT(EVENT_TRUNK_PUSH_END), NAMED_EVENT(EVENT_TRUNK_POP_BEGIN),
      NAMED_EVENT(EVENT_TRUNK_POP_END), NAMED_EVENT(EVENT_TRUNK_OVER), NAMED_EVENT(EVENT_TRUNK_EXPAND),
      NAMED_EVENT(EVENT_TRUNK_PUSH), NAMED_EVENT(EVENT_SALVAGE_REPAIR_FIRST), NAMED_EVENT(EVENT_LOTTERY_TICKET),
      NAMED_EVENT(EVENT_PAYGAME_CAMPAIGN), NAMED_EVENT(EVENT_FRIEND_INVITE_EXPL),
      NAMED_EVENT(EVENT_FRIEND_INVITE_EXEC), NAMED_EVENT(EVENT_FRIEND_INVITE_BOOT),
      NAMED_EVENT(EVENT_CP_VARDO_COMPENSATION), NAMED_EVENT(EVENT_TRIALMAN_APPEAR_FIRST),
      NAMED_EVENT(EVENT_TRIALMAN_APPEAR), NAMED_EVENT(EVENT_TRIALMAN_RESULT), NAMED_EVENT(EVENT_TRIALMAN_PRIZE1),
      NAMED_EVENT(EVENT_TRIALMAN_PRIZE2), NAMED_EVENT(EVENT_TRIALMAN_PRIZE3), NAMED_EVENT(EVENT_TRIALMAN_PRIZE4),
      NAMED_EVENT(EVENT_TRIALMAN_PRIZE5), NAMED_EVENT(EVENT_TRIALMAN_ENTER), NAMED_EVENT(EVENT_TRIALMAN_EXIT),
      NAMED_EVENT(EVENT_ARENA_BATTLE1), NAMED_EVENT(EVENT_ARENA_BATTLE2), NAMED_EVENT(EVENT_ARENA_BATTLE3),
      NAMED_EVENT(EVENT_ARENA_FIRST), NAMED_EVENT(EVENT_ARENA_REVANGE_INTRO), NAMED_EVENT(EVENT_ALL_REPAIR),
      NAMED_EVENT(EVENT_PR_GAME_NG), NAMED_EVENT(EVENT_PR_GAME_OK), NAMED_EVENT(EVENT_PR_GAME_FREE_NG),
  };
#undef NAMED_EVENT
  ASSERT_NO_THROW(Load());
  const auto& records = App().eventData_;
  for (const Named& e : events) {
    SCOPED_TRACE(std::string(e.name) + " " + std::to_string(e.id));
    ASSERT_LT(e.id, records.Length());
    ASSERT_TRUE(records[e.id]);
    EXPECT_EQ(records[e.id]->id_, e.id);
  }
}


// The demo's tools on aircraft units: the sortie's inventory choice offers
// the tools whose skill is usable in battle or on the field map, the base's
// tool list those with a use effect.
class DemoContentTools : public gametest::UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    LoadPack(App());
    target_ = PlaneUnit();
    target_->airplane_->durability_ = 100;
    target_->status_ = target_->statusMax_;
    group_ = Side(target_, game::FieldGroup::TYPE_MY);
    user_ = PlaneUnit();
    userSlot_ = std::make_shared<game::FieldUnit>();
    userSlot_->Init(game::FieldUnit::TYPE_MEMBER, user_);
    user_->unit_ = userSlot_;
  }
  std::vector<std::shared_ptr<game::ItemData>> Tools() {
    std::vector<std::shared_ptr<game::ItemData>> tools;
    for (const auto& record : App().itemData_) {
      if (record && record->IsTool()) tools.push_back(record);
    }
    return tools;
  }
  std::shared_ptr<game::ItemData> Tool(int32_t id) {
    const auto& records = App().itemData_;
    return id < records.Length() ? records[id] : nullptr;
  }
  // What the tool's skill did to the target, used by the other unit.
  std::vector<std::vector<int32_t>> Use(const game::ItemData& tool) {
    const auto records = target_->ExecuteSkill(userSlot_.get(), *tool.GetSkill(), 1, -1, false, &tool);
    std::vector<std::vector<int32_t>> out;
    for (int32_t i = 0; i < records.Length(); ++i) {
      out.emplace_back(records[i].begin(), records[i].end());
    }
    return out;
  }

  std::shared_ptr<game::Fighter> target_;
  std::shared_ptr<game::FieldGroup> group_;
  std::shared_ptr<game::Fighter> user_;
  std::shared_ptr<game::FieldUnit> userSlot_;
};

// Every loaded tool is a command its unit may use in the scenes its skill
// names, on an empty tank too (a tool costs no FUEL), and no job teaches a
// pilot a tool's skill.
TEST_F(DemoContentTools, TheSortieChoiceOffersABattleToolAndAFieldToolUsableOnAnEmptyTank) {
  int32_t battle = 0;
  int32_t field = 0;
  // What the leader may learn in any job of the table.
  const auto& leader = App().characters_[game::Character::ID_LEADER];
  ASSERT_TRUE(leader);
  for (int32_t job = 0; job < App().jobData_.Length(); ++job) {
    leader->job_ = job;
    leader->UpdateSkillLevelMax();
  }
  user_->status_[Fighter::STATUS_FUEL] = 0;
  for (const auto& tool : Tools()) {
    if (!tool->IsBattle() && !tool->IsField()) continue;
    SCOPED_TRACE(tool->id_);
    battle += tool->IsBattle() ? 1 : 0;
    field += tool->IsField() ? 1 : 0;
    const auto skill = tool->GetSkill();
    EXPECT_EQ(user_->CheckUsableSkill(skill.get(), false, nullptr, tool.get()), tool->IsBattle());
    EXPECT_EQ(user_->CheckUsableSkill(skill.get(), true, nullptr, tool.get()), tool->IsField());
    // A skill past the end of the learnable levels is taught by no job.
    const bool learnable = skill->id_ >= 0 && skill->id_ < leader->skillLevelMax_.Length() &&
                           leader->skillLevelMax_[skill->id_] != 0;
    EXPECT_FALSE(learnable) << "the leader may learn skill " << skill->id_;
  }
  EXPECT_GE(battle, 1);
  EXPECT_GE(field, 1);
}

// The repair kit mends durability and the fuel can refuels, each by its
// value in percent of the maximum; the armour plate puts on an enchantment
// that takes its value in percent off the damage.
TEST_F(DemoContentTools, EachSortieToolDoesWhatItsNameSays) {
  const struct {
    int32_t id;
    bool field, battle;
    int32_t status, before;
    std::vector<std::vector<int32_t>> records;
    int32_t after;
  } cases[] = {
      {720, true, true, Fighter::STATUS_AP, 40, {{SkillData::CMDID_HEAL_AP, 30}}, 70},
      {721, true, false, Fighter::STATUS_FUEL, 10, {{SkillData::CMDID_HEAL_FP, 50}}, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto tool = Tool(c.id);
    ASSERT_TRUE(tool && tool->GetSkill());
    EXPECT_EQ(tool->IsField(), c.field);
    EXPECT_EQ(tool->IsBattle(), c.battle);
    ASSERT_EQ(target_->statusMax_[c.status], 100);
    target_->status_[c.status] = static_cast<int16_t>(c.before);
    EXPECT_EQ(Use(*tool), c.records);
    EXPECT_EQ(target_->status_[c.status], c.after);
  }

  const auto plate = Tool(722);
  ASSERT_TRUE(plate && plate->GetSkill());
  EXPECT_FALSE(plate->IsField());
  EXPECT_TRUE(plate->IsBattle());
  const int32_t skill = plate->toolSkilId_;
  EXPECT_EQ(Use(*plate), (std::vector<std::vector<int32_t>>{{SkillData::CMDID_ENCHANT, skill, 1}}));
  EXPECT_EQ(target_->GetAccidentDamage(-1, 100.0f), 100);
  ASSERT_TRUE(target_->AddEnchant(user_, skill, 1, -1, plate.get()));
  target_->UpdateStatus();
  EXPECT_EQ(target_->GetAccidentDamage(-1, 100.0f), 70);
}

// The base's tool list holds a tool, each with a use its effect can carry
// out: a status raise of a positive range, energy or aura named with its
// amount, a box of a known opening time, a faster stamina.
TEST_F(DemoContentTools, TheBasesToolListHoldsToolsWhoseUseEffectsAreWhole) {
  const auto& cafe = App().toolCafes_;
  ASSERT_FALSE(cafe.IsNull());
  EXPECT_GE(cafe.Length(), 1);
  for (const auto& tool : cafe) {
    ASSERT_TRUE(tool);
    SCOPED_TRACE(tool->id_);
    EXPECT_TRUE(tool->IsTool());
    const game::IntArray& e = tool->toolUseEffect_;
    ASSERT_GE(e.Length(), 1);
    const int32_t kind = e[0];
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, static_cast<int32_t>(game::ItemData::USEEFF_IS_PILOT.size()));
    if (kind <= game::ItemData::USEEFF_LUCK) {
      ASSERT_GE(e.Length(), 2);
      EXPECT_GE(e[1], 1);
      if (e.Length() > 2) {
        EXPECT_GE(e[2], e[1]);
      }
    } else if (kind == game::ItemData::USEEFF_ENERGY) {
      EXPECT_GE(e.Length(), 2) << "the pilot's screen reads an amount";
    } else if (kind == game::ItemData::USEEFF_AURA) {
      ASSERT_GE(e.Length(), 2);
      EXPECT_GE(e[1], 1);
    } else if (kind == game::ItemData::USEEFF_BOX) {
      ASSERT_GE(e.Length(), 2);
      EXPECT_TRUE(e[1] >= 0 && e[1] < static_cast<int32_t>(game::ItemData::BOXTIME.size()));
    } else if (kind == game::ItemData::USEEFF_STAMINA_SPEED) {
      ASSERT_GE(e.Length(), 2);
      EXPECT_GE(e[1], 1);
      EXPECT_GE(tool->toolUseTime_, 1) << "the speed lasts a while";
    }
  }
  const auto tonic = Tool(723);
  ASSERT_TRUE(tonic);
  ASSERT_TRUE(tonic->IsUseCafePilot());
  EXPECT_EQ(tonic->toolUseEffect_[0], game::ItemData::USEEFF_ENERGY);
}

// The card skills work on the unit whose turn it is, with no user, at the
// card's value as the level: the heal card mends its value in tenths of
// the AP, the trouble card at 5 surely gives a bad status that neither
// paralyses nor breaks. Both are battle skills no pilot learns.
TEST_F(DemoContentTools, TheHealAndTroubleCardsWorkWithoutAUser) {
  const auto& skills = App().skillData_;
  ASSERT_GT(skills.Length(), SkillData::ID_CARD_TROUBLE);
  const auto heal = skills[SkillData::ID_CARD_HEAL];
  const auto trouble = skills[SkillData::ID_CARD_TROUBLE];
  ASSERT_TRUE(heal && trouble);
  const auto& leader = App().characters_[game::Character::ID_LEADER];
  ASSERT_TRUE(leader);
  for (int32_t job = 0; job < App().jobData_.Length(); ++job) {
    leader->job_ = job;
    leader->UpdateSkillLevelMax();
    const auto& most = leader->skillLevelMax_;
    for (const auto& card : {heal, trouble}) {
      EXPECT_TRUE(card->id_ >= most.Length() || most[card->id_] == 0) << job << " " << card->id_;
    }
  }
  for (const auto& card : {heal, trouble}) {
    EXPECT_TRUE(card->IsBattle()) << card->id_;
    EXPECT_FALSE(card->IsField()) << card->id_;
  }
  target_->status_[Fighter::STATUS_AP] = 40;
  const auto healed = target_->ExecuteSkill(nullptr, *heal, 3, -1, false, nullptr);
  ASSERT_EQ(healed.Length(), 1);
  EXPECT_EQ(std::vector<int32_t>(healed[0].begin(), healed[0].end()),
            (std::vector<int32_t>{SkillData::CMDID_HEAL_AP, 30}));
  EXPECT_EQ(target_->status_[Fighter::STATUS_AP], 70);
  for (int32_t round = 0; round < 10; ++round) {
    const auto troubled = target_->ExecuteSkill(nullptr, *trouble, 5, -1, false, nullptr);
    ASSERT_EQ(troubled.Length(), 1) << round;
    EXPECT_EQ(troubled[0][0], SkillData::CMDID_ENCHANT);
    const int32_t bad = troubled[0][1];
    EXPECT_TRUE(bad >= 0 && bad < SkillData::BADENCHANT_MAX && bad != SkillData::ID_PARALYSIS &&
                bad != SkillData::ID_BREAK)
        << bad;
  }
}

// The demo's first creature answers by its choice: facing one aircraft it
// mostly throws a rock at it, now and then shows off, and rarely rains
// rocks on the whole group (five times rarer against a single opponent).
TEST_F(DemoContentTools, TheFirstCreatureChoosesAmongItsActions) {
  const auto& creatures = App().creatureData_;
  std::shared_ptr<game::CreatureData> creature;
  for (int32_t i = 0; i < creatures.Length() && !creature; ++i) creature = creatures[i];
  ASSERT_TRUE(creature);
  auto body = std::make_shared<Fighter>();
  body->Init(1, creature, 1, 100, false, Fighter::DIR_LEFT);
  const auto enemies = Side(body, game::FieldGroup::TYPE_ENEMY);
  enemies->target_ = group_;
  group_->target_ = enemies;
  const auto unit = enemies->units_[0];
  game::Util::Randomize(9);
  std::map<std::string, int32_t> picks;
  for (int32_t turn = 0; turn < 300; ++turn) {
    const auto decision = game::ActionChoice(unit).Decide();
    if (decision.outcome == game::ActionChoice::Outcome::BATTLE_MODE) {
      ASSERT_TRUE(decision.target);
      ++picks["attack " + std::to_string(decision.target->cactNo_)];
    } else if (decision.outcome == game::ActionChoice::Outcome::IDLE) {
      ++picks[decision.message.ToUtf8()];
    }
  }
  EXPECT_EQ(picks.size(), 3u);
  EXPECT_GT(picks["attack 0"], 180);
  EXPECT_GT(picks["attack 1"], 5);
  EXPECT_GT(picks["<0>は雄叫びをあげた"], 20);
}

// The meadow's seed has a creature to hatch into: its sprout beast, the one
// candidate, since a group holds one seed at most.
TEST_F(DemoContentTools, TheMeadowsSeedHatchesIntoItsSproutBeast) {
  const auto& app = App();
  std::shared_ptr<game::StageData> stage;
  for (int32_t s = 0; s < app.stageData_.Length() && !stage; ++s) {
    if (app.stageData_[s] && app.stageData_[s]->area_ == 0) stage = app.stageData_[s];
  }
  ASSERT_TRUE(stage);
  auto field = std::make_shared<game::Field>();
  field->stage_ = stage;
  field->creatureNum_.assign(static_cast<size_t>(app.creatureData_.Length()), 0);
  field->creatureRatio_.assign(static_cast<size_t>(app.creatureData_.Length()), 0);
  std::shared_ptr<game::CreatureData> seed;
  const auto rows = stage->GetCreatures();
  for (int32_t r = 0; r < rows.Length(); ++r) {
    const int32_t id = rows[r][0];
    // The first stage's weights stand in column 4.
    field->creatureRatio_[static_cast<size_t>(id)] = rows[r][4];
    if (app.creatureData_[id]->actionPattern_ == game::CreatureData::ACTPAT_SEED) seed = app.creatureData_[id];
  }
  ASSERT_TRUE(seed) << "the meadow has a seed";
  auto body = std::make_shared<Fighter>();
  body->Init(1, seed, 1, 100, false, Fighter::DIR_LEFT);
  const auto enemies = Side(body, game::FieldGroup::TYPE_ENEMY);
  enemies->area_ = game::FieldUnit::AREA_LAND;
  enemies->unitList_ = enemies->units_;
  auto battle = std::make_shared<game::BattleForm>();
  battle->groups_ = {group_, enemies};
  battle->field_ = field;
  const auto candidates = battle->SeedCandidates();
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(app.creatureData_[candidates[0].id]->name_, sys::String(u"芽吹き獣"));
}

// The camera aims at one creature of the opposing group, on land as in the
// sky; an aircraft is no subject. The card change aims at nothing.
TEST_F(DemoContentTools, TheCameraAimsAtCreaturesAndTheCardChangeAtNothing) {
  const auto& skills = App().skillData_;
  ASSERT_GT(skills.Length(), SkillData::ID_PHOTO);
  const auto camera = skills[SkillData::ID_PHOTO];
  const auto change = skills[SkillData::ID_CARDCHANGE];
  ASSERT_TRUE(camera && change);
  EXPECT_TRUE(camera->IsBattle());
  EXPECT_TRUE(change->IsBattle());
  const auto unit = target_->unit_.lock();
  ASSERT_TRUE(unit);
  EXPECT_TRUE(App().MakeTargetMap(unit, change, nullptr, -1, nullptr).empty());
  const struct {
    const char* what;
    std::shared_ptr<Fighter> subject;
    bool taken;
  } cases[] = {
      {"a land creature", CreatureUnit(6, [](game::CreatureData& c) { c.baseArea_ = game::CreatureData::AREA_LAND; }),
       true},
      {"a sky creature", CreatureUnit(6, [](game::CreatureData& c) { c.baseArea_ = game::CreatureData::AREA_SKY; }),
       true},
      {"an aircraft", PlaneUnit(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto enemies = Side(c.subject, game::FieldGroup::TYPE_ENEMY);
    group_->target_ = enemies;
    const auto valid = App().GetValidTargets(App().MakeTargetMap(unit, camera, nullptr, -1, nullptr));
    ASSERT_EQ(valid.size(), c.taken ? 1U : 0U);
    if (c.taken) {
      EXPECT_EQ(valid[0]->mainTerget_->fighter_, c.subject);
    }
  }
}

}  // namespace

// A day's trial reads as its task with the count still to go, a creature
// as its own explanation, and the lottery's materials give the aircraft
// they are composed into experience.
// Every creature attacks its opponents: one action fires a bullet of the
// pack from frame 0 (which its bank gives a firing point), without a skill,
// with a weight; every action names a bullet of the pack or none, and says
// what it does.
TEST_F(DemoContentMasterData, EveryCreatureAttacksItsOpponentsWithABulletOfThePack) {
  ASSERT_NO_THROW(Load());
  const AppData& app = App();
  using game::CreatureData;
  int32_t creatures = 0;
  for (int32_t i = 0; i < app.creatureData_.Length(); ++i) {
    const auto& c = app.creatureData_[i];
    if (!c) continue;
    SCOPED_TRACE(i);
    ++creatures;
    ASSERT_EQ(c->actionRatio_.Length(), c->actionData_.Length());
    bool attack = false;
    for (int32_t j = 0; j < c->actionData_.Length(); ++j) {
      const auto& row = c->actionData_[j];
      ASSERT_GT(row.Length(), CreatureData::ACTDATA_SHOT_AIR_ANGLE) << "action " << j;
      const int32_t bullet = row[CreatureData::ACTDATA_BULLET];
      if (bullet != -1) {
        EXPECT_TRUE(bullet < app.bulletData_.Length() && app.bulletData_[bullet]) << "action " << j;
      }
      EXPECT_GT(c->actionText_[j].Length(), 0) << "action " << j;
      attack = attack || (row[CreatureData::ACTDATA_FRAME] == 0 && row[CreatureData::ACTDATA_SKILL] == -1 &&
                          row[CreatureData::ACTDATA_TARGET] == game::PartsData::TARGET_ENEMY && bullet != -1 &&
                          c->actionRatio_[j].Length() > 0 && c->actionRatio_[j][0] > 0);
    }
    EXPECT_TRUE(attack);
  }
  EXPECT_GT(creatures, 0);
}

TEST_F(DemoContentMasterData, TrialsCreaturesAndMaterialsReadAsTheirOwn) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  int32_t trials = 0;
  for (int32_t id = 0; id < app.trialData_.Length(); ++id) {
    if (!app.trialData_[id]) continue;
    SCOPED_TRACE("trial " + std::to_string(id));
    ++trials;
    game::TrialEvent event;
    event.id_ = id;
    event.terms_ = 5;
    event.count_ = 2;
    const std::string text = event.GetExplain().ToUtf8();
    EXPECT_NE(text.find('3'), std::string::npos) << "the count to go in " << text;
    event.achieve_ = true;
    EXPECT_NE(event.GetExplain().ToUtf8().find('5'), std::string::npos) << "the whole count once achieved";
    event.terms_ = 1;
    event.achieve_ = false;
    event.count_ = 0;
    EXPECT_EQ(event.GetExplain().ToUtf8().find_first_of("0123456789"), std::string::npos) << "a task in one go";
  }
  EXPECT_GE(trials, 7);
  // The album's foot reads each creature's own explanation.
  std::set<std::string> explanations;
  for (const auto& creature : app.creatureData_) {
    if (!creature) continue;
    SCOPED_TRACE(creature->name_.ToUtf8());
    EXPECT_TRUE(explanations.insert(creature->explain_.ToUtf8()).second) << "an explanation shared";
  }
  for (const int32_t id : {710, 711, 712, 713}) {
    const auto material = game::RecordAt(app.itemData_, id);
    ASSERT_TRUE(material) << "no material " << id;
    EXPECT_EQ(material->category_, game::ItemData::CATEGORY_MATERIAL) << id;
    EXPECT_GT(material->composeExp_, 0) << "material " << id << " gives no experience";
  }
}

// Every way a bullet flies has a kind in the bullet table, each drawn with
// a picture of its own that its sprite set holds (a missile by its five
// views); the missile, bomb, rocket and beam weapons fire their kinds.
TEST_F(DemoContentMasterData, EveryTrajectoryHasABulletDrawnAsItsOwn) {
  AppData& app = App();
  democontent::InstallGameData(app, DataDir());
  std::set<int32_t> trajectories;
  std::set<std::pair<int32_t, int32_t>> pictures;
  for (const auto& bullet : app.bulletData_) {
    ASSERT_TRUE(bullet);
    SCOPED_TRACE(bullet->name_.ToUtf8());
    trajectories.insert(bullet->trajectory_);
    const auto seb = bullet->GetSeb();
    ASSERT_TRUE(seb);
    if (bullet->frame_ == -1) {
      EXPECT_EQ(bullet->trajectory_, game::BulletData::TRAJECT_MISSILE);
      EXPECT_GE(seb->GetMaxFrame(), 5);
    } else {
      EXPECT_LT(bullet->frame_, seb->GetMaxFrame());
    }
    EXPECT_TRUE(pictures.insert({bullet->sebNo_, bullet->frame_}).second) << "a picture shared";
    EXPECT_EQ(bullet->thrustEffect_, -1) << "no exhaust is drawn";
  }
  EXPECT_EQ(trajectories, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  const struct {
    int32_t part, trajectory, attribute;
  } weapons[] = {{12, game::BulletData::TRAJECT_MISSILE, 0},
                 {13, game::BulletData::TRAJECT_FALL, 0},
                 {14, game::BulletData::TRAJECT_ROCKET, 0},
                 {17, game::BulletData::TRAJECT_ROCKET, 0},
                 {960, game::BulletData::TRAJECT_STRAIGHT, game::AttributeData::ID_BEEM}};
  for (const auto& w : weapons) {
    const auto part = game::RecordAt(app.partsData_, w.part);
    ASSERT_TRUE(part) << w.part;
    const auto bullet = part->GetBullet();
    ASSERT_TRUE(bullet) << w.part;
    EXPECT_EQ(bullet->trajectory_, w.trajectory) << w.part;
    EXPECT_EQ(bullet->attribute_, w.attribute) << w.part;
  }
}

// A potence that takes effect on a unit lights its panel only as the skill
// names: no skill of the pack shows it as damage (the panel's red flash
// and strong shake) by leaving the cell at its default; the auras of the
// barrier and the armour share a group, the armour's the stronger.
TEST_F(DemoContentMasterData, PotencesLightNoPanelAsDamageAndTheArmourOutshinesTheBarrier) {
  AppData& app = App();
  democontent::InstallGameData(app, DataDir());
  for (const auto& skill : app.skillData_) {
    if (!skill) continue;
    EXPECT_NE(skill->enchantStatusBoxApply_, game::StatusBox::EFFTYPE_DAMAGE) << skill->name_.ToUtf8();
  }
  const auto barrier = app.skillData_[11];
  const auto armour = app.skillData_[15];
  ASSERT_TRUE(barrier && armour);
  EXPECT_NE(barrier->auraEffect_, -1);
  EXPECT_NE(armour->auraEffect_, barrier->auraEffect_);
  EXPECT_EQ(armour->auraGroup_, barrier->auraGroup_);
  EXPECT_GT(armour->auraPriority_, barrier->auraPriority_);
  const auto& group = app.auraSkillData_[barrier->auraGroup_];
  EXPECT_EQ(std::vector<std::shared_ptr<game::SkillData>>(group.begin(), group.end()),
            (std::vector<std::shared_ptr<game::SkillData>>{barrier, armour}));
}

// The ids of the effects a script's elements start, the records a row of
// the effect table, a bullet's trail or a hit names by script.
void AddChildEffects(const game::EffectScript& script, std::map<int32_t, std::string>& ids, const std::string& from) {
  if (script.IsNull()) return;
  for (int32_t i = 0; i < script.Length(); ++i) {
    const auto& element = script[i];
    if (element.IsNull() || element.Length() == 0 || element[0].IsNull()) continue;
    const auto& head = element[0];
    if (head.Length() > game::EffectData::SCRELEM_ID && head[game::EffectData::SCRELEM_TYPE] == 0) {
      ids.emplace(head[game::EffectData::SCRELEM_ID], from);
    }
  }
}

// Every effect the battle starts stands in the pack's effect table (a
// missing one throws in the battle's effect step): the ids the battle's
// code names, those of the hits by kind and size, the sizes of ground and
// sea shots, and the ids the pack's bullets and skills name. An image
// record plays a drawn bank of the effect pack, for as many frames as the
// bank holds; the ids the code names each show a picture, and a scripted
// record's children stand in the table too.
TEST_F(DemoContentMasterData, EveryEffectTheBattleStartsHasARecordThatPlaysADrawnPicture) {
  AppData& app = App();
  democontent::InstallGameData(app, DataDir());
  using game::Bullet;
  using game::EffectData;
  // The ids the battle's code names, with where.
  std::map<int32_t, std::string> named{
      {EffectData::ID_EXPLOSION, "a crash"},
      {EffectData::ID_ECMPOD_EFFECT, "a jamming pod"},
      {EffectData::ID_STEALTH, "a shot that does nothing"},
      {EffectData::ID_SING_SKILL, "a skill sung, on anyone else"},
      {EffectData::ID_SING_SKILL_FAST, "the short form, on an enemy"},
      {EffectData::ID_SING_SKILL_FAST2, "the short form, on an own member"},
      {EffectData::ID_BARRIER, "a barrier taking a shot"},
      {EffectData::ID_SURPRISE_ATK, "a surprise attack"},
      {EffectData::ID_SEED_BIRTH, "a seed sprouting"},
      {EffectData::ID_FAILED_ATTACK_PARALYSIS, "an attack failing for paralysis"},
      {85, "the shine over a shot-down enemy's casket"},
      {31, "a lightning bolt's flash"},
      {33, "a lightning bolt's echo"},
  };
  for (const auto& sizes : {EffectData::SIZEOF_HIT_GROUND, EffectData::SIZEOF_GROUND_BOMB,
                            EffectData::SIZEOF_WATER_COLUMN, EffectData::SIZEOF_HOLE}) {
    for (const int32_t id : sizes) named.emplace(id, "a shot landing");
  }
  for (const auto& kind : Bullet::HITINFOTABLE) {
    for (const auto& row : kind) named.emplace(row[0], "a hit");
  }
  // The ids the pack's battle data names.
  std::map<int32_t, std::string> ids = named;
  for (const auto& bullet : app.bulletData_) {
    ASSERT_TRUE(bullet);
    const std::string from = "bullet " + bullet->name_.ToUtf8();
    AddChildEffects(bullet->locusEffect_, ids, from);
    AddChildEffects(bullet->hitExplodeEffect_, ids, from);
    AddChildEffects(bullet->hitStruckEffect_, ids, from);
    if (bullet->thrustEffect_ != -1) ids.emplace(bullet->thrustEffect_, from);
    for (int32_t i = 0; !bullet->attrEffectId_.IsNull() && i < bullet->attrEffectId_.Length(); ++i) {
      if (bullet->attrEffectId_[i] != -1) ids.emplace(bullet->attrEffectId_[i], from);
    }
  }
  for (const auto& skill : app.skillData_) {
    if (!skill) continue;
    const std::string from = "skill " + skill->name_.ToUtf8();
    for (const int32_t id : {skill->statusBoxEffect_, skill->effectUser_, skill->effectTarget_,
                             skill->enchantEffectGive_, skill->enchantEffectApply_, skill->auraEffect_}) {
      if (id != -1) ids.emplace(id, from);
    }
  }
  const artchecks::PackPictures& banks = artchecks::PackBanks("effect");
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  std::set<int32_t> seen;
  while (!ids.empty()) {
    const auto [id, from] = *ids.begin();
    ids.erase(ids.begin());
    if (!seen.insert(id).second) continue;
    SCOPED_TRACE("effect " + std::to_string(id) + ", " + from);
    const auto record = game::RecordAt(app.effectData_, id);
    ASSERT_TRUE(record) << "no record";
    EXPECT_EQ(record->id_, id);
    if (record->type_ == EffectData::TYPE_SCRIPT) {
      EXPECT_FALSE(named.count(id)) << "the code's effects show a picture";
      AddChildEffects(record->effectScript_, ids, "a child of effect " + std::to_string(id));
      continue;
    }
    const auto& script = record->effectScript_;
    const bool image = script.Length() > 0 && !script[0].IsNull() && script[0].Length() > 0 &&
                       !script[0][0].IsNull() && script[0][0].Length() > 1;
    if (!image) {
      EXPECT_FALSE(named.count(id)) << "the code's effects show a picture";
      continue;
    }
    ASSERT_EQ(script[0][0][0], EffectData::IMGTYPE_SEB);
    const int32_t bank = script[0][0][1];
    ASSERT_GE(bank, 0);
    ASSERT_LT(static_cast<size_t>(bank), banks.size());
    const auto& frames = banks[static_cast<size_t>(bank)];
    ASSERT_FALSE(frames.empty()) << "bank " << bank;
    for (size_t f = 0; f < frames.size(); ++f) EXPECT_NE(frames[f].rgba, neutral) << "bank " << bank << " frame " << f;
    EXPECT_EQ(record->frameLength_, EffectData::FRAMELENGTH_AUTO) << "plays its bank's frames";
  }
}
