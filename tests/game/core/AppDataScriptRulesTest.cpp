// The rules behind the reward commands: building objects from packed
// element numbers, the appearance run after a rank-up or a technology
// change, the pieces taken from item stacks, reinforce slot times and names
// shortened to fit.

#include <gtest/gtest.h>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Font.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::IntArray;
using game::IntTable;
using game::ItemData;

class ScriptRules : public StockWorld {
 protected:
  std::shared_ptr<game::AirplaneData> AddPlaneModel(int32_t id) {
    AppData& app = App();
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = id;
    model->name_ = orvel::String(u"Gull");
    model->modelNumber_ = orvel::String(u"G");
    model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
    sys::Array<std::shared_ptr<game::AirplaneData>> grown(std::max(app.airplaneData_.Length(), id + 1));
    for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) grown[i] = app.airplaneData_[i];
    grown[id] = model;
    app.airplaneData_ = grown;
    return model;
  }
  // Technology 0 at level.
  void SetTechnology(int32_t level) {
    AppData& app = App();
    if (app.technologyData_.Length() == 0) {
      app.technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>{std::make_shared<game::TechnologyData>()};
    }
    app.technologyData_[0]->level_ = level;
  }
  static sys::Array<int8_t> NeedsTechnology(int8_t level) { return sys::Array<int8_t>{level}; }
};

TEST_F(ScriptRules, PackedNumbersBuildFreshObjects) {
  AppData& app = App();
  AddItemRecord(123, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  // A model that takes attributes and qualities.
  AddPartsModel(37, false)->isAttributeChange_ = true;
  app.partsCategoryData_[PARTS_CATEGORY]->materialSlot_ = 1;
  const auto model12 = AddPlaneModel(12);

  // A part with attribute 2 and quality 1 packs back to its number.
  const auto part = app.UnpackElements(0x2320025);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->type_, DataPack::TYPE_PARTS);
  ASSERT_NE(part->GetParts(), nullptr);
  EXPECT_EQ(part->GetParts()->modelId_, 37);
  EXPECT_EQ(part->GetParts()->GetAttribute(), 2);
  EXPECT_EQ(part->GetParts()->quality_, 1);
  EXPECT_EQ(AppData::PackElementsInfo({AppData::ELEMENT_PARTS, part->GetParts()->GetAttribute(),
                                       part->GetParts()->quality_, part->GetParts()->modelId_}),
            0x2320025);

  const auto item = app.UnpackElements(0x101007B);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type_, DataPack::TYPE_ITEM);
  EXPECT_EQ(item->GetItem()->GetItemId(), 123);
  EXPECT_EQ(item->GetItem()->GetQuality(), 0);
  EXPECT_EQ(item->GetItem()->GetStock(), 1);
  // Each call makes a new object, never the owned stack.
  EXPECT_NE(app.UnpackElements(0x101007B)->GetItem(), item->GetItem());
  EXPECT_NE(item->GetItem(), app.GetItem(123, 0));

  // An aircraft without a quality keeps the model's own.
  const auto plane = app.UnpackElements(0x300000C);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->type_, DataPack::TYPE_PLANE);
  EXPECT_EQ(plane->GetPlane()->modelId_, 12);
  EXPECT_EQ(plane->GetPlane()->quality_, std::make_shared<game::Airplane>(model12)->quality_);
  EXPECT_FALSE(plane->GetPlane()->IsRegist());

  // No element, no known kind.
  for (const int32_t none : {-1, 0, 0x4000001, -2}) EXPECT_EQ(app.UnpackElements(none), nullptr) << none;
  // An id naming no record.
  EXPECT_THROW(app.UnpackElements(0x2000099), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(app.UnpackElements(0x1000400), sys::ArgumentOutOfRangeException);
}

// --- packing owned objects and drawing missing fields --------------------------

TEST_F(ScriptRules, OwnedObjectsPackToTheirNumbers) {
  AppData& app = App();
  AddItemRecord(123, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  AddPartsModel(37, false)->isAttributeChange_ = true;
  app.partsCategoryData_[PARTS_CATEGORY]->materialSlot_ = 1;
  AddPlaneModel(12);
  // Unpacked and packed again: the number comes back; an aircraft's
  // attribute bits are written as 0, so a number with them packs without.
  const struct {
    int32_t value, packed;
  } cases[] = {{0x2320025, 0x2320025}, {0x101007B, 0x101007B}, {0x102007B, 0x102007B},
               {0x301000C, 0x301000C}, {0x300000C, 0x301000C}, {0x331000C, 0x301000C}, {0x1F1007B, 0x101007B}};
  for (const auto& c : cases) {
    const auto pack = app.UnpackElements(c.value);
    ASSERT_NE(pack, nullptr) << std::hex << c.value;
    EXPECT_EQ(AppData::PackElements(*pack), c.packed) << std::hex << c.value;
  }
  // A part's own attribute and quality are packed, not its model's.
  auto part = std::make_shared<game::Parts>(app.partsData_[37]);
  part->SetAttribute(5, false);
  part->SetQuality(3);
  EXPECT_EQ(AppData::PackElements(DataPack(part)), 0x2640025);
  // Packs of anything else, and packs holding nothing, give -1.
  auto chara = std::make_shared<game::Character>(3);
  for (const DataPack& other : {DataPack(chara), DataPack(7), DataPack(app.itemData_[123]), DataPack(),
                                DataPack(std::shared_ptr<game::Parts>())}) {
    EXPECT_EQ(AppData::PackElements(other), -1) << other.type_;
  }
  // A field the number cannot hold fails instead of spilling into the next.
  part->attribute_ = 15;
  EXPECT_THROW(AppData::PackElements(DataPack(part)), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptRules, MissingQualityAndAttributeAreDrawnInOrder) {
  AppData& app = App();
  app.On(AppData::FLAG_RANDOM_PARAM);
  AddItemRecord(123, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  auto model = AddPartsModel(37, false);
  model->isAttributeChange_ = true;
  app.partsCategoryData_[PARTS_CATEGORY]->materialSlot_ = 1;
  sys::Array<std::shared_ptr<game::AttributeData>> attributes(6);
  for (int32_t i = 0; i < 6; ++i) attributes[i] = std::make_shared<game::AttributeData>();
  app.attributeData_ = attributes;
  const auto plane = AddPlaneModel(12);
  // The same draws made by hand from the same seed.
  for (int32_t seed = 1; seed <= 20; ++seed) {
    game::Util::Randomize(seed);
    auto expected = std::make_shared<game::Parts>(model);
    expected->SetRandomQuality(2);
    expected->SetRandomAttribute(4);
    game::Util::Randomize(seed);
    const auto part = app.UnpackElements(0x2000025, 2, 4)->GetParts();
    EXPECT_EQ(part->quality_, expected->quality_) << seed;
    EXPECT_EQ(part->GetAttribute(), expected->GetAttribute()) << seed;

    game::Util::Randomize(seed);
    expected = std::make_shared<game::Parts>(model);
    expected->SetRandomQuality(1);
    expected->SetRandomAttribute(3, 100);
    game::Util::Randomize(seed);
    const auto always = app.UnpackElements(0x2000025, 1, 3, 100)->GetParts();
    EXPECT_EQ(always->quality_, expected->quality_) << seed;
    EXPECT_EQ(always->GetAttribute(), expected->GetAttribute()) << seed;

    game::Util::Randomize(seed);
    auto expectedPlane = std::make_shared<game::Airplane>(plane);
    expectedPlane->SetRandomQuality(2);
    game::Util::Randomize(seed);
    EXPECT_EQ(app.UnpackElements(0x300000C, 2, 0)->GetPlane()->quality_, expectedPlane->quality_) << seed;
  }
  // Given fields are kept and draw nothing; an item is never drawn.
  game::Util::Randomize(9);
  const int32_t next = game::Util::Random(1000000);
  game::Util::Randomize(9);
  const auto given = app.UnpackElements(0x2320025, 2, 4, 100)->GetParts();
  EXPECT_EQ(given->quality_, 1);
  EXPECT_EQ(given->GetAttribute(), 2);
  const auto item = app.UnpackElements(0x100007B, 3, 0)->GetItem();
  EXPECT_EQ(item->GetQuality(), 0);
  EXPECT_EQ(game::Util::Random(1000000), next);
  EXPECT_EQ(app.UnpackElements(-1, 0, 0), nullptr);
  EXPECT_EQ(app.UnpackElements(0x4000001, 0, 0, 50), nullptr);
}

TEST_F(ScriptRules, TakingPiecesEmptiesTheQualitiesInOrder) {
  auto ore = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  auto tool = AddItemRecord(3, ItemData::CATEGORY_ITEM, 0);
  struct Case {
    std::array<int64_t, 3> before;
    int64_t add;
    std::array<int64_t, 3> after;
  };
  const Case cases[] = {
      {{2, 1, 1}, -5, {0, 0, 0}},
      {{2, 1, 1}, -3, {0, 0, 1}},
      {{0, 4, 0}, -1, {0, 3, 0}},
      {{1, 1, 1}, 2, {3, 1, 1}},
      {{1, 1, 1}, 0, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add);
    for (int32_t q = 0; q < 3; ++q) Stack(2, q).stock_ = static_cast<int32_t>(c.before[static_cast<size_t>(q)]);
    ore->AddStock(c.add);
    for (int32_t q = 0; q < 3; ++q) EXPECT_EQ(Stock(2, q), c.after[static_cast<size_t>(q)]) << q;
    EXPECT_EQ(ore->GetStock(), c.after[0] + c.after[1] + c.after[2]);
  }
  // An item of one quality takes the count on its only stack.
  Stack(3, 0).stock_ = 2;
  tool->AddStock(-5);
  EXPECT_EQ(Stock(3, 0), 0);
}

TEST_F(ScriptRules, FindingAnItemFindsTheMedalShopEntriesThatHandItOut) {
  AppData& app = App();
  auto item = AddItemRecord(1, ItemData::CATEGORY_ITEM, 0);
  auto entry = AddItemRecord(2, ItemData::CATEGORY_MEDALSHOP, 0);
  auto chained = AddItemRecord(3, ItemData::CATEGORY_MEDALSHOP, 0);
  auto cycleA = AddItemRecord(4, ItemData::CATEGORY_MEDALSHOP, 0);
  auto cycleB = AddItemRecord(5, ItemData::CATEGORY_MEDALSHOP, 0);
  auto unrelated = AddItemRecord(6, ItemData::CATEGORY_MEDALSHOP, 0);
  for (const auto& r : {item, entry, chained, cycleA, cycleB, unrelated}) {
    r->platforms_ = IntArray{1, 1, 1};
    r->medalshopBaseCost_ = 5;
  }
  entry->medalRelationData_ = std::make_shared<DataPack>(item);
  chained->medalRelationData_ = std::make_shared<DataPack>(entry);
  cycleA->medalRelationData_ = std::make_shared<DataPack>(cycleB);
  cycleB->medalRelationData_ = std::make_shared<DataPack>(cycleA);
  // The records hold each other: the test lets go of one link at its end.
  const sys::ScopeGuard unlink([&] { cycleA->medalRelationData_.reset(); });
  unrelated->medalRelationData_ = std::make_shared<DataPack>(cycleA);
  item->Find(false);
  for (const auto& r : {item, entry, chained}) {
    EXPECT_EQ(r->state_, 1) << r->id_;
    EXPECT_TRUE(r->new_) << r->id_;
  }
  EXPECT_EQ(cycleA->state_, 0);
  // Entries naming each other are found once each, and the finding ends.
  cycleB->Find(false);
  EXPECT_EQ(cycleA->state_, 1);
  EXPECT_EQ(cycleB->state_, 1);
  EXPECT_EQ(unrelated->state_, 1);
  EXPECT_TRUE(app.popupMessages_.empty());
}

TEST_F(ScriptRules, TheAppearanceRunFindsEachKindOnceAndOneQuestAtATime) {
  AppData& app = App();
  SetTechnology(0);
  Int(AppData::SAVEI_RANK) = 1;
  auto plane = AddPlaneModel(0);
  plane->isAppearTerm_ = true;
  plane->appearTechnology_ = NeedsTechnology(1);
  auto part = AddPartsModel(0, true);
  part->isAppearTerm_ = true;
  part->appearGuildRank_ = 2;
  auto item = AddItemRecord(0, ItemData::CATEGORY_ITEM, 0);
  item->platforms_ = IntArray{1, 1, 1};
  item->isAppearTerm_ = true;
  item->appearTechnology_ = NeedsTechnology(1);
  // A record without appear terms never appears by them.
  auto plain = AddItemRecord(1, ItemData::CATEGORY_ITEM, 0);
  sys::Array<std::shared_ptr<game::QuestData>> quests(2);
  for (int32_t i = 0; i < 2; ++i) {
    quests[i] = std::make_shared<game::QuestData>();
    quests[i]->id_ = i;
    quests[i]->isAppearTerm_ = true;
    quests[i]->appearTechnology_ = NeedsTechnology(1);
    quests[i]->randomEnable_ = true;
  }
  app.questData_ = quests;
  app.On(AppData::FLAG_QUEST_UPDATE);

  // Nothing holds yet: the run finds nothing and ends after a second call.
  app.StartUpdateGuildRankOrTechnology();
  EXPECT_EQ(Int(AppData::SAVEI_UPDATE_GUILDRANK_TECH), 4);
  app.UpdateGuildRankOrTechnology();
  EXPECT_EQ(Int(AppData::SAVEI_UPDATE_GUILDRANK_TECH), -1);
  EXPECT_EQ(plane->state_, 0);

  // The technology rises: the aircraft and the item appear; the part waits
  // for rank 2; a queued pop-up holds the quests back.
  SetTechnology(1);
  app.AddPopupMessage(AppData::POPUP_ASSIST, orvel::String(u"busy"));
  app.StartUpdateGuildRankOrTechnology();
  EXPECT_EQ(plane->state_, 1);
  EXPECT_EQ(item->state_, 1);
  EXPECT_EQ(plain->state_, 0);
  EXPECT_EQ(part->state_, 0);
  EXPECT_EQ(quests[0]->state_, 0);
  EXPECT_EQ(Int(AppData::SAVEI_UPDATE_GUILDRANK_TECH), 3);
  app.UpdateGuildRankOrTechnology();
  EXPECT_EQ(quests[0]->state_, 0);
  app.popupMessages_.clear();
  app.UpdateGuildRankOrTechnology();
  EXPECT_EQ(quests[0]->state_, 1);
  EXPECT_EQ(quests[1]->state_, 1);
  EXPECT_EQ(Int(AppData::SAVEI_UPDATE_GUILDRANK_TECH), 4);
  app.UpdateGuildRankOrTechnology();
  EXPECT_EQ(Int(AppData::SAVEI_UPDATE_GUILDRANK_TECH), -1);
  // Idle: nothing more happens.
  Int(AppData::SAVEI_RANK) = 2;
  app.UpdateGuildRankOrTechnology();
  EXPECT_EQ(part->state_, 0);
}

TEST_F(ScriptRules, ATechnologyRowRaisesTheLevelAndStartsTheAppearanceRun) {
  AppData& app = App();
  SetTechnology(0);
  auto item = AddItemRecord(0, ItemData::CATEGORY_ITEM, 0);
  item->platforms_ = IntArray{1, 1, 1};
  item->isAppearTerm_ = true;
  item->appearTechnology_ = NeedsTechnology(1);
  auto screen = std::dynamic_pointer_cast<game::SubForm>(
      app.ExecuteScript(IntArray{26, 0}, true, orvel::String(), IntArray()));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, game::SubForm::TYPE_TECHNOLOGY_LVUP);
  EXPECT_EQ(screen->technology_, app.technologyData_[0]);
  EXPECT_EQ(Top(), screen);
  EXPECT_EQ(app.technologyData_[0]->level_, 1);
  EXPECT_EQ(item->state_, 1);
  EXPECT_EQ(Int(AppData::SAVEI_UPDATE_GUILDRANK_TECH), 4);
  EXPECT_THROW(app.ExecuteScript(IntArray{26, 3}, true, orvel::String(), IntArray()),
               sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptRules, ReinforceSlotTimesFollowThePartsAndItemsValues) {
  AddPartsModel(0, false);
  AddPartsModel(1, false, 0, 10);
  // Values summing to 2 give an hour; 18 and more nine hours.
  AddItemRecord(1, ItemData::CATEGORY_MATERIAL, 0, 0, 2);
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0, 0, 10);
  const auto part = NewParts(0);
  const auto best = NewParts(1);
  const auto low = App().GetItem(1, 0);
  const auto high = App().GetItem(2, 0);
  ASSERT_EQ(part->GetData()->GetValue(), 0);
  ASSERT_EQ(best->GetData()->GetValue(), 10);
  // {part, item, put in, recycled, ms}.
  const std::tuple<game::PartsPtr, std::shared_ptr<game::Item>, bool, bool, int64_t> cases[] = {
      {part, low, true, false, 3600000},      {part, low, false, true, 1800000},
      {part, low, false, false, 60000},       {best, high, true, false, 540 * 60000},
      {best, high, false, true, 270 * 60000}, {best, high, false, false, 60000},
  };
  for (const auto& [p, item, equip, recycle, ms] : cases) {
    EXPECT_EQ(game::LaboTask::GetWorkTime(p, item, equip, recycle), ms)
        << p->modelId_ << item->GetItemId() << equip << recycle;
  }

  // The part holds item 1 in slot 0 and nothing in slot 1.
  part->reinforceSlot_[0].itemId_ = 1;
  part->reinforceSlot_[0].quality_ = 0;
  const int32_t lowIndex = App().GetItemIndex(1, 0);
  const int32_t highIndex = App().GetItemIndex(2, 0);
  auto time = [&](const std::shared_ptr<game::Item>& item, bool equip, bool recycle) {
    return game::LaboTask::GetWorkTime(part, item, equip, recycle);
  };
  struct Case {
    IntTable rows;
    int64_t ms;
  };
  const Case slots[] = {
      // Item 1 stays; item 2 goes into slot 1.
      {IntTable{IntArray{lowIndex, 0, 0}, IntArray{highIndex, 0, 0}}, time(low, true, false) + time(high, true, false)},
      // Item 1 out of slot 0 (kept back), item 2 in.
      {IntTable{IntArray{highIndex, 0, 0}}, time(low, false, false) + time(high, true, false)},
      // Item 1 out and recycled.
      {IntTable{IntArray{-1, 0, 1}}, 1800000},
      // Skipped slots cost nothing.
      {IntTable{IntArray{-1, 1, 1}, IntArray{highIndex, 1, 0}}, 0},
      // An index naming no stack counts as none.
      {IntTable{IntArray{9999, 0, 0}}, 60000},
  };
  for (size_t i = 0; i < std::size(slots); ++i) {
    EXPECT_EQ(App().GetPartsReinforceTime(part, slots[i].rows), slots[i].ms) << i;
  }
}

TEST_F(ScriptRules, LongNamesAreShortenedToTheirLabel) {
  orvel::Font font;
  const orvel::String empty(u"");
  EXPECT_EQ(AppData::GetOmitName(empty), empty);
  // Narrow first characters fit 30 pixels, wide ones 24.
  const orvel::String names[] = {orvel::String(u"Ab"), orvel::String(u"Abcdefghijklmnopqrstuvwxyz"),
                                 orvel::String(u"ウィングマーカーズ"), orvel::String(u"W")};
  for (const orvel::String& name : names) {
    SCOPED_TRACE(name.ToUtf8());
    const orvel::String shown = AppData::GetOmitName(name);
    const int32_t limit = font.StringWidth(name.Substring(0, 1)) < 8 ? 30 : 24;
    EXPECT_LE(font.StringWidth(shown), limit);
    EXPECT_EQ(name.Substring(0, shown.Length()), shown);
    // Nothing is dropped that would have fitted.
    if (shown.Length() < name.Length()) {
      EXPECT_GT(font.StringWidth(name.Substring(0, shown.Length() + 1)), limit);
    } else {
      EXPECT_EQ(shown, name);
    }
  }
  EXPECT_LT(AppData::GetOmitName(names[1]).Length(), names[1].Length());
}

}  // namespace
}  // namespace gametest
