// Random quests: the generated templates of sortie and collect quests and
// their posting through a fitting template record.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/PlayerCalendar.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/Quest.h"
#include "tests/support/game/QuestKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;
using game::Quest;
using game::QuestData;

// The collect targets added by the tests start at 41, so this id never collides with them.
constexpr int32_t kPrizeMaterial = 40;
constexpr int32_t kPrizeLevel = 3;

// Fixture for templates drawn by MakeRandomQuest and posts made by AddRandomQuest or UpdateQuest.
// SetUp leaves one prize material and adds no creatures or collect targets itself; each test adds
// those it needs, so a null template can be traced to the one ingredient left out.
class RandomQuests : public QuestWorld {
 protected:
  void SetUp() override {
    QuestWorld::SetUp();
    AppData& app = App();
    Int(AppData::SAVEI_RANK) = 10;
    // Stage 5 is cleared in an area open to random quests, on landform 0.
    stage_->state_ = game::StageData::STATE_CLEAR;
    // The bit is or-ed in, so flags the base set-up gave the area stay as they are.
    app.areaData_[0]->flag_ |= 2;
    app.areaData_[0]->baseLandform_ = 0;
    // The one material the prize draw can give: found, level 3.
    app.itemDataTable_ = sys::Array<sys::Array<std::shared_ptr<ItemData>>>(ItemData::CATEGORY_END);
    // Each category gets an empty row before AddMaterial runs, because AddMaterial reads the
    // length of the row it extends. Run after the first material, this loop would drop it again.
    for (int32_t c = 0; c < ItemData::CATEGORY_END; ++c) app.itemDataTable_[c] = sys::Array<std::shared_ptr<ItemData>>(0);
    AddMaterial(kPrizeMaterial, kPrizeLevel, false)->isLottery_ = true;
  }

  // A material of the value level in the category table: found, or an
  // unfound collect target when collect is set.
  std::shared_ptr<ItemData> AddMaterial(int32_t id, int32_t value, bool collect) {
    auto record = AddItemRecord(id, ItemData::CATEGORY_MATERIAL, collect ? ItemData::FLAG_COLLECT_QUEST : 0, 0, value);
    // The same value serves as the record's value and as its draw value, so a test steers both
    // with one number.
    record->lotValue_ = value;
    if (!collect) record->state_ = game::BaseData::STATE_FINDED;
    record->isCollectRandomQuest_ = collect;
    auto& row = App().itemDataTable_[ItemData::CATEGORY_MATERIAL];
    // The row is rebuilt one longer with the new record last. Since row is a reference, assigning
    // grown to it changes the table itself and not a local copy.
    sys::Array<std::shared_ptr<ItemData>> grown(row.Length() + 1);
    for (int32_t i = 0; i < row.Length(); ++i) grown[i] = row[i];
    grown[row.Length()] = record;
    row = grown;
    return record;
  }

  // Creatures of these ids and strengths, living on landform 0.
  void AddCreatures(const std::vector<std::pair<int32_t, int32_t>>& creatures) {
    // The id is also the index in creatureData_, so a repeated id replaces the earlier creature,
    // while a second call with new ids adds to those already there.
    for (const auto& [id, strength] : creatures) {
      auto c = std::make_shared<game::CreatureData>();
      c->id_ = id;
      c->strength_ = strength;
      c->flag_ = game::CreatureData::FLAG_RANDOM_QUEST;
      c->habitats_ = game::IntArray{100};
      Grow(App().creatureData_, id);
      App().creatureData_[id] = c;
    }
  }

  // Gives the packed form that prizeItems_[0] is compared with. The id goes last of the four
  // elements, which is why a test that unpacks a prize reads the id at index 3.
  static int32_t ItemPack(int32_t id) { return AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, 0, id}); }
};

TEST_F(RandomQuests, ASortieTemplateTakesAClearedStageEnemiesOfItsBandAndALevelByRank) {
  // Prize level 3: strengths 4 to 5 (band top 5); strength 9 is never asked
  // for, a hidden creature never taken.
  AddCreatures({{20, 4}, {21, 5}, {22, 9}, {23, 5}});
  // Strength 5 lies inside the band, so the hide flag alone keeps creature 23 out. It is set after
  // AddCreatures, which assigns flag_ afresh.
  App().creatureData_[23]->flag_ |= game::CreatureData::FLAG_HIDE;
  std::set<int32_t> prizes;
  // The draw is random, so the bounds are checked over 40 templates and hold for each of them.
  for (int32_t i = 0; i < 40; ++i) {
    const auto quest = App().MakeRandomQuest(QuestData::QUESTTYPE_ADVENTURE);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->questData_.ToVector(), (std::vector<int32_t>{kStage}));
    ASSERT_EQ(quest->boss_.Length(), 4);
    EXPECT_TRUE(quest->bossLeader_ == 20 || quest->bossLeader_ == 21) << quest->bossLeader_;
    // The leader's group is in row 2 and ends with -1; the other three rows start with -1, which
    // means they hold no enemy.
    EXPECT_EQ(quest->boss_[2].ToVector(), (std::vector<int32_t>{quest->bossLeader_, -1}));
    for (int32_t row : {0, 1, 3}) EXPECT_EQ(quest->boss_[row][0], -1);
    // Rank 10: 10 x (90 to 120) / 100 plus -3 to 2.
    EXPECT_GE(quest->level_, 6);
    // The extremes are 10 x 90 / 100 - 3 = 6 and 10 x 120 / 100 + 2 = 14.
    EXPECT_LE(quest->level_, 14);
    ASSERT_EQ(quest->prizeItems_.Length(), 2);
    const int32_t pack = quest->prizeItems_[0];
    // The set keeps the packed kind without its amount, so two different sums of money count once
    // and the final check really asks for two kinds of prize.
    prizes.insert(pack);
    if (pack == ItemPack(0)) {
      EXPECT_EQ(quest->prizeItems_[1] % 50, 0) << "money in multiples of 50";
    } else if (pack == ItemPack(kPrizeMaterial)) {
      EXPECT_EQ(quest->prizeItems_[1], 1);
    } else {
      EXPECT_EQ(pack, ItemPack(10)) << "money, research points or the material";
    }
  }
  EXPECT_GE(prizes.size(), 2u);
  // Invest and rescue quests are never random.
  EXPECT_EQ(App().MakeRandomQuest(QuestData::QUESTTYPE_INVEST), nullptr);
  EXPECT_EQ(App().MakeRandomQuest(QuestData::QUESTTYPE_RESCUE), nullptr);
}

TEST_F(RandomQuests, TheEnemyDrawEndsWhenTheCreaturesLackAStrengthOfTheBand) {
  // Only strength 9 lives here: no group of the band can give an enemy.
  AddCreatures({{22, 9}});
  EXPECT_EQ(App().MakeRandomQuest(QuestData::QUESTTYPE_ESCORT), nullptr);
  // Strength 4 alone: the draws that ask for 5 fail, the others give it.
  AddCreatures({{20, 4}});
  // Creature 22 is still there, but its strength 9 stays outside the band. One call has to
  // succeed, so a draw that asks for strength 5 must not end the search by itself.
  const auto quest = App().MakeRandomQuest(QuestData::QUESTTYPE_ESCORT);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->bossLeader_, 20);
}

TEST_F(RandomQuests, ACollectTemplateAsksForMoreOfAnItemBelowThePrizeLevel) {
  // Targets one level below the prize level, one of them already asked for.
  for (int32_t id : {41, 42, 43, 44, 45}) AddMaterial(id, kPrizeLevel - 1, true);
  // Quest data of a collect quest is the item id followed by the count. With 45 on the board, 41
  // to 44 remain, exactly the four targets a template needs.
  auto asked = std::make_shared<Quest>();
  asked->questType_ = QuestData::QUESTTYPE_COLLECT;
  asked->questData_ = game::IntArray{45, 1};
  App().questList_.push_back(asked);
  // Indexed by the count itself; the assertion on n keeps the index at 1 or 2.
  int32_t counts[4] = {0, 0, 0, 0};
  // In 200 draws about 50 should ask for one and 150 for two, so the loose limits below leave wide
  // room for chance.
  for (int32_t i = 0; i < 200; ++i) {
    const auto quest = App().MakeRandomQuest(QuestData::QUESTTYPE_COLLECT);
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->questData_.Length(), 2);
    EXPECT_GE(quest->questData_[0], 41);
    EXPECT_LE(quest->questData_[0], 44) << "never the item of a collect quest on the board";
    const int32_t n = quest->questData_[1];
    ASSERT_TRUE(n == 1 || n == 2) << n;
    ++counts[n];
    EXPECT_NE(quest->prizeItems_[0], ItemPack(0)) << "collect quests pay no money";
  }
  // 25 in 100 ask for one, 75 in 100 for two.
  EXPECT_GT(counts[2], counts[1]);
  EXPECT_GT(counts[1], 10);
}

TEST_F(RandomQuests, ACollectTemplateNeedsFourTargets) {
  for (int32_t id : {41, 42, 43}) AddMaterial(id, 1, true);
  EXPECT_EQ(App().MakeRandomQuest(QuestData::QUESTTYPE_COLLECT), nullptr);
  // The fourth target is the sole change between the two calls, which pins the limit between three
  // and four.
  AddMaterial(44, 1, true);
  EXPECT_NE(App().MakeRandomQuest(QuestData::QUESTTYPE_COLLECT), nullptr);
}

TEST_F(RandomQuests, AddRandomQuestPostsThroughATemplateRecordOfTheLandformWithRankPoints) {
  AppData& app = App();
  AddCreatures({{20, 4}, {21, 5}});
  // Sortie templates only: one of another landform, one of any.
  AddQuest(QuestRow().Set(0, "6").Set(5, "1").Set(6, "0").Set(7, "1").Set(8, "3"));
  // Column 8 is the landform: the area has base landform 0, so 3 does not fit and -1 fits any.
  auto fits = AddQuest(QuestRow().Set(0, "7").Set(5, "1").Set(6, "0").Set(7, "1").Set(8, "-1"));
  // No collect template: the collect kind posts nothing, so draw until a
  // sortie is drawn.
  for (int32_t i = 0; i < 50 && app.questList_.empty(); ++i) app.AddRandomQuest(kStart - kMinute);
  // The loop stops at the first post, so one quest is expected however many collect draws came
  // before it.
  ASSERT_EQ(app.questList_.size(), 1u);
  const auto quest = app.questList_[0];
  EXPECT_EQ(quest->data_, fits);
  EXPECT_EQ(quest->postTimeBegin_, kStart - kMinute);
  EXPECT_EQ(quest->postTimeLength_, Quest::DEFAULT_POST_LENGTH);
  EXPECT_EQ(quest->questData_.ToVector(), (std::vector<int32_t>{kStage}));
  // One and a half times the clear points of the quest's own level, multiplied before the integer
  // division: 7 points would give 1050 / 100 = 10.
  EXPECT_EQ(quest->rankPoint_, game::StageData::GetPrizeClearPoint(quest->level_) * 150 / 100);
  EXPECT_EQ(fits->state_, game::BaseData::STATE_UNFINDED) << "a template record keeps its state";
}

TEST_F(RandomQuests, AddRandomQuestPostsNothingWithoutAFittingTemplateRecord) {
  AppData& app = App();
  AddCreatures({{20, 4}, {21, 5}});
  // This record differs from the fitting one of the previous test in column 5 and names landform 3
  // as well.
  AddQuest(QuestRow().Set(0, "6").Set(5, "2").Set(6, "0").Set(7, "1").Set(8, "3"));
  // Repeated because the kind is drawn at random; no draw may post.
  for (int32_t i = 0; i < 20; ++i) app.AddRandomQuest();
  EXPECT_TRUE(app.questList_.empty());
}

TEST_F(RandomQuests, TheBoardPostsRandomQuestsAtTheClockTimesPassedWhileAway) {
  AppData& app = App();
  app.On(AppData::FLAG_QUEST);
  app.On(AppData::FLAG_QUEST_RANDOM);
  app.sysSave_ = AppData::NewSystemSave();
  app.sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = orvel::String(u"Asia/Tokyo");
  // Must agree with the time zone stored in the save: the test builds its instants with this
  // offset, while the board works out 05:00 and 11:00 in local time.
  constexpr int64_t kTokyo = 9 * game::detail::HOUR_MS;
  AddCreatures({{20, 4}, {21, 5}});
  // Eight targets are enough for the largest case: before a fourth quest at most three are taken,
  // and the five left still exceed the four needed.
  for (int32_t id = 41; id < 49; ++id) AddMaterial(id, 1, true);
  // The three records carry 1, 0 and 2 in column 5. A draw without a fitting record posts nothing,
  // which would break the lower limits below.
  AddQuest(QuestRow().Set(0, "6").Set(5, "1").Set(6, "0").Set(7, "1"));
  AddQuest(QuestRow().Set(0, "7").Set(5, "0").Set(7, "1"));
  AddQuest(QuestRow().Set(0, "8").Set(5, "2").Set(6, "0").Set(7, "1"));
  // Each clock time passed brings one or two quests, so least and most are 1 and 2 for one time, 2
  // and 4 for two.
  struct Case {
    const char* what;
    int32_t fromHour;
    int32_t toHour;
    size_t least;
    size_t most;
  } cases[] = {{"03:00 to 04:30: no time passed", 3, 4, 0, 0},
               {"03:00 to 06:00: 05:00", 3, 6, 1, 2},
               {"03:00 to 13:00: 05:00 and 11:00", 3, 13, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Quests of the previous case would otherwise be counted again and keep their collect targets
    // taken.
    app.questList_.clear();
    const int64_t from = game::detail::LocalCalendarTime(2026, 6, 10, c.fromHour, 0, 0, 0, kTokyo);
    const int64_t to = game::detail::LocalCalendarTime(2026, 6, 10, c.toHour, c.toHour == 4 ? 30 : 0, 0, 0, kTokyo);
    // The last update and the clock mark the two ends of the absence, so both are set before
    // UpdateQuest.
    Long(AppData::SAVEL_RANDOM_QUEST_LASTUPDATE) = from;
    clock_->Set(to);
    app.UpdateQuest();
    EXPECT_GE(app.questList_.size(), c.least);
    EXPECT_LE(app.questList_.size(), c.most);
    for (const auto& quest : app.questList_) {
      const int64_t at = quest->postTimeBegin_;
      // The absence starts at 03:00, so two hours later is 05:00 and eight hours later 11:00. A
      // post may begin anywhere in the hour from its clock time, the end excluded.
      const int64_t five = from + 2 * game::detail::HOUR_MS;
      const int64_t eleven = from + 8 * game::detail::HOUR_MS;
      const bool inFirst = at >= five && at < five + game::detail::HOUR_MS;
      const bool inSecond = at >= eleven && at < eleven + game::detail::HOUR_MS;
      EXPECT_TRUE(inFirst || inSecond) << at - from;
      EXPECT_TRUE(quest->IsRandomQuest());
    }
    // The mark moves to the present even when no clock time has passed, as in the first case.
    EXPECT_EQ(Long(AppData::SAVEL_RANDOM_QUEST_LASTUPDATE), to);
  }
}

TEST_F(RandomQuests, WithoutAMaterialTheOnlyPrizeIsAPartOfAModelTheBandFollows) {
  AppData& app = App();
  // Takes the fixture's material out of the prize draw, since a prize has to be found.
  app.itemData_[kPrizeMaterial]->state_ = game::BaseData::STATE_UNFINDED;
  // A found weapon of value 9: band top Easing(4, 10, 9, 8) = 9, so 7 to 9.
  auto model = AddPartsModel(60, true, 0, 9);
  model->state_ = game::BaseData::STATE_FINDED;
  model->isLottery_ = true;
  app.partsDataTable_ = sys::Array<sys::Array<std::shared_ptr<game::PartsData>>>{
      sys::Array<std::shared_ptr<game::PartsData>>(0), sys::Array<std::shared_ptr<game::PartsData>>{model}};
  // Creatures 27 to 29 have strengths 7 to 9 and fill the band; creature 20, with strength 4,
  // would have fitted the material's band but falls below this one.
  AddCreatures({{20, 4}, {27, 7}, {28, 8}, {29, 9}});
  for (int32_t i = 0; i < 20; ++i) {
    const auto quest = app.MakeRandomQuest(QuestData::QUESTTYPE_ADVENTURE);
    ASSERT_NE(quest, nullptr);
    const auto info = AppData::UnpackElementsInfo(quest->prizeItems_[0]);
    // Has to stop the test on failure, as the lines below read through the optional.
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ((*info)[0], AppData::ELEMENT_PARTS);
    EXPECT_EQ((*info)[3], 60);
    EXPECT_EQ(quest->prizeItems_[1], 1);
    EXPECT_GE(quest->bossLeader_, 27) << "the strongest group of the band leads";
  }
  // Without any prize there is no template.
  app.partsDataTable_[1] = sys::Array<std::shared_ptr<game::PartsData>>(0);
  EXPECT_EQ(app.MakeRandomQuest(QuestData::QUESTTYPE_ADVENTURE), nullptr);
}

}  // namespace
}  // namespace gametest
