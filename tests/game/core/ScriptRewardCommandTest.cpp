// Script commands that give items, parts and aircraft, open their screens,
// mark room objects, build floors and end sorties, with the rules they lean
// on (packed element numbers, the appearance run, reinforce times, short
// names).

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/TextLayout.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/RunwayForm.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::IntArray;
using game::ItemData;
using game::SubForm;

// The tests hand command rows to AppData::ExecuteScript, or call the hangar directly, and then
// check the returned form, the form stack and the records that changed. The fixture fills the data
// tables with the ids below as indexes, so a row and the record it names share a number. The rows
// of one test run on the same world, so stock, hangar and record lists carry over unless the test
// resets them, and many expected values depend on the order of the rows.
constexpr int32_t TOOL = 1;
constexpr int32_t MATERIAL = 2;
constexpr int32_t LUNCH = 3;
constexpr int32_t RESEARCH = 4;
constexpr int32_t PART = 7;
constexpr int32_t PLANE = 5;

// The packed fields are kind, attribute, quality and id, in that order. A slot the kind does not
// use is filled with -1: an item has no attribute, an aircraft neither attribute nor quality.
int32_t PackedItem(int32_t id, int32_t quality) { return AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, quality, id}); }
int32_t PackedPart(int32_t id, int32_t attribute, int32_t quality) {
  return AppData::PackElementsInfo({AppData::ELEMENT_PARTS, attribute, quality, id});
}
int32_t PackedPlane(int32_t id) { return AppData::PackElementsInfo({AppData::ELEMENT_AIRPLANE, -1, -1, id}); }

// Supplies one item of each category the rows treat differently, one part model, one aircraft
// model and four characters. Tests reach the records by id and change them in place, so a record's
// state has to be reset by hand between cases.
class ScriptRewards : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AppData& app = App();
    AddItemRecord(0, ItemData::CATEGORY_ITEM, 0)->name_ = orvel::String(u"Zero");
    auto tool = AddItemRecord(TOOL, ItemData::CATEGORY_ITEM, 0);
    tool->name_ = orvel::String(u"Wrench");
    tool->isSaleNormal_ = true;
    auto material = AddItemRecord(MATERIAL, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
    material->name_ = orvel::String(u"Ore");
    AddItemRecord(LUNCH, ItemData::CATEGORY_LUNCH, 0)->name_ = orvel::String(u"Bento");
    AddItemRecord(RESEARCH, ItemData::CATEGORY_RESEARCH, 0)->name_ = orvel::String(u"Study");
    // RESEARCH is the highest item id, so the loop reaches all five records. Each must have been
    // added above, because the loop dereferences them without a check.
    for (int32_t id = 0; id <= RESEARCH; ++id) app.itemData_[id]->platforms_ = IntArray{1, 1, 1};
    AddPartsModel(PART, false)->isSaleNormal_ = true;
    AddPlaneModel(PLANE);
    AddCharacters(4);
  }

  // Returns the model so that a test can set further fields, such as rare_, after it is in the
  // table.
  std::shared_ptr<game::AirplaneData> AddPlaneModel(int32_t id) {
    AppData& app = App();
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = id;
    model->name_ = orvel::String(u"Gull");
    model->modelNumber_ = orvel::String(u"G");
    model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
    model->speck_[game::AirplaneData::SPECK_AP] = 100;
    model->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
    // The table never shrinks: adding model 2 after model 5 keeps its length at 6, while the first
    // call for id 5 makes it at least 6 long. Ids without a model stay null.
    sys::Array<std::shared_ptr<game::AirplaneData>> grown(std::max(app.airplaneData_.Length(), id + 1));
    for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) grown[i] = app.airplaneData_[i];
    grown[id] = model;
    app.airplaneData_ = grown;
    return model;
  }

  orvel::FormPtr Run(const IntArray& row, bool popup = true) {
    return App().ExecuteScript(row, popup, orvel::String(u"Wing"), IntArray());
  }
  // Gives null both when the row opens no form and when the form is not a SubForm. A test that
  // expects another kind of form calls Run and casts the result itself.
  std::shared_ptr<SubForm> RunSub(const IntArray& row) { return std::dynamic_pointer_cast<SubForm>(Run(row)); }
  ItemData& ItemRecord(int32_t id) { return *App().itemData_[id]; }
  // Reads the text back from each message's layout, in queue order, so a whole queue can be
  // compared with one expected list.
  std::vector<orvel::String> PopupTexts() {
    std::vector<orvel::String> texts;
    for (const auto& m : App().popupMessages_) texts.push_back(m.layout->GetText());
    return texts;
  }
};

// Each row adds one piece, whatever it announces. The third and fourth numbers and the item's
// category decide between silence, a pop-up and a screen of its own.
TEST_F(ScriptRewards, ItemRowsFindOrAnnounceAndStockOnePiece) {
  struct Case {
    IntArray row;
    int32_t item;
    int32_t state;      // after the row
    bool newMark;       // after the row
    const char16_t* popup;  // nullptr: no pop-up message
    int32_t screen;     // -1: none
  };
  const Case cases[] = {
      {.row = {10, TOOL, 0}, .item = TOOL, .state = 1, .newMark = true, .popup = nullptr, .screen = -1},
      // Quiet: the pop-up says it was got; the record stays unfound but new.
      {.row = {10, TOOL, 0, 1},
       .item = TOOL,
       .state = 0,
       .newMark = true,
       .popup = u"『<co=0,0,200>Wrench</co>』を入手しました",
       .screen = -1},
      {.row = {10, RESEARCH, 9},
       .item = RESEARCH,
       .state = 1,
       .newMark = true,
       .popup = u"『<co=0,0,200>Study</co>』が研究出来ます",
       .screen = -1},
      {.row = {10, LUNCH, 0}, .item = LUNCH, .state = 1, .newMark = true, .popup = nullptr, .screen = SubForm::TYPE_NEW_LUNCH},
  };
  for (const Case& c : cases) {
    // The trace number joins row length and item: {10, 1, 0, 1} gives 4 * 100 + 1 = 401, which
    // tells the two rows for the tool apart.
    SCOPED_TRACE(c.row.Length() * 100 + c.item);
    ItemData& record = ItemRecord(c.item);
    // The tool appears in two rows. Without this reset the second would start with a record that
    // is already found and could not show that the quiet form leaves it unfound.
    record.state_ = 0;
    record.new_ = false;
    App().popupMessages_.clear();
    // Stock is compared with its value before the row, because the first tool row has already left
    // a piece there.
    const int64_t before = Stock(c.item, 0);
    auto screen = RunSub(c.row);
    EXPECT_EQ(record.state_, c.state);
    EXPECT_EQ(record.new_, c.newMark);
    EXPECT_EQ(Stock(c.item, 0), before + 1);
    if (c.popup) {
      EXPECT_EQ(PopupTexts(), std::vector<orvel::String>{orvel::String(c.popup)});
    } else {
      EXPECT_TRUE(App().popupMessages_.empty());
    }
    if (c.screen == -1) {
      EXPECT_EQ(screen, nullptr);
    } else {
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->type_, c.screen);
      EXPECT_EQ(screen->itemData_, App().itemData_[c.item]);
      EXPECT_EQ(Top(), screen);
    }
  }
  // No item 40 was added, so the row ends in an exception instead of being ignored.
  EXPECT_THROW(Run({10, 40, 0}), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptRewards, FindingAToolPutsItOnSaleAndAnnouncesItOnlyWithTheToolShop) {
  // {tool shop open, notices queued}.
  const std::pair<bool, size_t> cases[] = {{false, 0}, {true, 1}};
  // The closed shop has to come first: the flag is switched on in the second pass and not cleared
  // again.
  for (const auto& [shop, notices] : cases) {
    SCOPED_TRACE(shop);
    ItemData& tool = ItemRecord(TOOL);
    // Both passes start from an unfound tool that is not on sale and from an empty queue, so the
    // sale mark and the notice can only come from the row just run.
    tool.state_ = 0;
    tool.shopSale_ = false;
    App().popupScriptBuffer_.clear();
    if (shop) App().On(AppData::FLAG_TOOL_SHOP);
    Run({10, TOOL, 0});
    EXPECT_TRUE(tool.shopSale_);
    // The shop's notices wait in popupScriptBuffer_, a different queue from the popupMessages_
    // that hold the "got it" texts. The size is asserted before entry 0 is read.
    ASSERT_EQ(App().popupScriptBuffer_.size(), notices);
    if (notices > 0) {
      EXPECT_EQ(App().popupScriptBuffer_[0].popId, AppData::POPUP_TOOLSHOP);
      EXPECT_EQ(App().popupScriptBuffer_[0].popMsg, orvel::String(u"『<co=0,0,200>Wrench</co>』を入荷"));
    }
  }
}

// Runs each row twice, first on a found record and then on an unfound one, to show that the found
// state alone decides whether the row does anything.
TEST_F(ScriptRewards, SaleRowsFindAndSellOnlyUnfoundRecords) {
  AppData& app = App();
  auto& part = *app.partsData_[PART];
  auto& plane = *app.airplaneData_[PLANE];
  ItemData& tool = ItemRecord(TOOL);
  // {row, found before, state and sale after}.
  struct Case {
    IntArray row;
    // The accessors return references, so one loop can both set and read fields of three unrelated
    // record types. The lambdas need their explicit reference return types; without them they
    // would return copies and the assignments would not reach the records.
    std::function<int32_t&()> state;
    std::function<bool&()> sale;
  };
  // The second number selects the table by its range: 1 is item 1, 1007 is part 7 and 2005 is
  // aircraft 5.
  const Case cases[] = {
      {{21, TOOL}, [&]() -> int32_t& { return tool.state_; }, [&]() -> bool& { return tool.shopSale_; }},
      {{21, 1000 + PART}, [&]() -> int32_t& { return part.state_; }, [&]() -> bool& { return part.shopSale_; }},
      {{21, 2000 + PLANE}, [&]() -> int32_t& { return plane.state_; }, [&]() -> bool& { return plane.shopSale_; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[1]);
    // A record found before is left as it is.
    c.state() = 1;
    c.sale() = false;
    Run(c.row);
    EXPECT_FALSE(c.sale());
    c.state() = 0;
    EXPECT_EQ(Run(c.row), nullptr);
    EXPECT_EQ(c.state(), 1);
    EXPECT_TRUE(c.sale());
  }
  // An aircraft type put on sale with pop-ups is announced by the aircraft shop.
  ASSERT_FALSE(app.popupScriptBuffer_.empty());
  // The aircraft row is the last in the table, so its notice is at the back of the queue, whatever
  // the rows before it queued.
  EXPECT_EQ(app.popupScriptBuffer_.back().popId, AppData::POPUP_PLANESHOP);
  EXPECT_EQ(app.popupScriptBuffer_.back().popMsg, orvel::String(u"戦闘機『<co=0,0,200>G Gull</co>』を追加"));
  // 1001 stands for part 1, and SetUp adds part 7 only.
  EXPECT_THROW(Run({21, 1001}), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptRewards, AddItemRowsStockItemsAndAddSeparateParts) {
  AppData& app = App();
  // Three distinct new parts of the model.
  EXPECT_EQ(Run({27, PackedPart(PART, 1, 1), 3}), nullptr);
  // A count of 3 makes three list entries with their own objects, unlike items, where the count
  // raises the stock of one stack.
  ASSERT_EQ(app.parts_.size(), 3u);
  EXPECT_NE(app.parts_[0], app.parts_[1]);
  EXPECT_NE(app.parts_[1], app.parts_[2]);
  for (const auto& p : app.parts_) EXPECT_EQ(p->modelId_, PART);
  // One row of three parts leaves this value at 1, not 3.
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_GET_PARTS], 1);

  // {row, item, quality stocked, count, found after}.
  struct Case {
    IntArray row;
    int32_t item;
    int32_t quality;
    int64_t count;
    int32_t state;
  };
  // The third number is the count, and one piece is meant when it is left out, as in the tool row.
  // A negative count on an empty stock leaves it at 0 instead of going below.
  const Case cases[] = {
      {{27, PackedItem(MATERIAL, 2), 2}, MATERIAL, 2, 2, 1},
      {{27, PackedItem(TOOL, 0)}, TOOL, 0, 1, 1},
      // A plain item id (no kind bits) names the item record.
      {{27, LUNCH, 4}, LUNCH, 0, 4, 1},
      // Taking pieces away finds nothing.
      {{27, RESEARCH, -1}, RESEARCH, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Run(c.row), nullptr);
    EXPECT_EQ(Stock(c.item, c.quality), c.count);
    EXPECT_EQ(ItemRecord(c.item).state_, c.state);
  }
  // An aircraft number adds nothing.
  EXPECT_EQ(Run({27, PackedPlane(PLANE)}), nullptr);
  EXPECT_TRUE(app.airplanes_.empty());
}

// The four commands share one row layout: the gift, an optional number for the screen and an
// optional giver. The random gift differs, since its further numbers are more candidates.
TEST_F(ScriptRewards, GiftRowsOpenTheirScreenWithAFreshGiftOptionAndGiver) {
  AppData& app = App();
  // This is the giver expected when the row names none, and it differs from the givers 3 and 1
  // named in rows, so the two sources cannot be confused.
  Int(AppData::SAVEI_TALK_CHARA) = 2;
  struct Case {
    IntArray row;
    int32_t screen;
    std::vector<int32_t> option;
    int32_t giver;
  };
  const int32_t ore = PackedItem(MATERIAL, 1);
  // The random row lists the same gift three times, which makes the result certain whichever
  // candidate is drawn.
  const Case cases[] = {
      {{34, ore}, SubForm::TYPE_GIFT, {}, 2},
      {{34, ore, 7}, SubForm::TYPE_GIFT, {7}, 2},
      {{34, ore, 7, 3}, SubForm::TYPE_GIFT, {7}, 3},
      {{38, ore, 5, 1}, SubForm::TYPE_WAIRO_GIFT, {5}, 1},
      {{43, ore, 0}, SubForm::TYPE_PHOTO_BONUS, {0}, 2},
      // The random gift takes no option and no giver from the row.
      {{47, ore, ore, ore}, SubForm::TYPE_GIFT, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[0] * 10 + c.row.Length());
    auto screen = RunSub(c.row);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(screen->type_, c.screen);
    ASSERT_NE(screen->data_, nullptr);
    const auto gift = screen->data_->GetItem();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->GetItemId(), MATERIAL);
    EXPECT_EQ(gift->GetQuality(), 1);
    // The gift is the screen's own: nothing is in stock yet.
    EXPECT_NE(gift, app.GetItem(MATERIAL, 1));
    EXPECT_EQ(Stock(MATERIAL, 1), 0);
    // A missing option gives an empty list, while an option of 0 is kept as {0}. The screen can
    // therefore tell "none" from "zero".
    EXPECT_EQ(screen->data_->opt_, c.option);
    EXPECT_EQ(screen->chara_, app.characters_[c.giver]);
  }
  // The count is taken before the failing rows to show that neither leaves a screen behind. Giver
  // 9 lies outside the four characters, and a random gift without candidates has nothing to draw
  // from.
  const int32_t screens = forms_.GetFormsNum();
  EXPECT_THROW(Run({34, ore, 0, 9}), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(Run({47}), sys::ArgumentException);
  EXPECT_EQ(forms_.GetFormsNum(), screens);
}

TEST_F(ScriptRewards, AnAircraftGiftJoinsTheHangarWithItsOwnScreen) {
  AppData& app = App();
  const int32_t plane = PackedPlane(PLANE);
  // The same four gift commands are used, now with an aircraft. The options and givers in the rows
  // do not change the outcome, and the random row again repeats its candidate.
  const IntArray rows[] = {{34, plane, 1, 1}, {38, plane}, {43, plane, 0, 2}, {47, plane, plane}};
  for (const IntArray& row : rows) {
    SCOPED_TRACE(row[0]);
    // The hangar list grows by one with each row, so the check is relative to its size before the
    // row.
    const size_t before = app.airplanes_.size();
    auto screen = RunSub(row);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->type_, SubForm::TYPE_GET_AIRPLANE);
    ASSERT_NE(screen->airplane_, nullptr);
    EXPECT_EQ(screen->airplane_->modelId_, PLANE);
    EXPECT_TRUE(screen->airplane_->IsRegist());
    ASSERT_EQ(app.airplanes_.size(), before + 1);
    EXPECT_EQ(app.airplanes_.back(), screen->airplane_);
    // An aircraft travels in airplane_, and the data_ slot that carries item gifts stays null.
    EXPECT_EQ(screen->data_, nullptr);
  }
  EXPECT_TRUE(app.airplaneData_[PLANE]->isAcquire_);
  // Four aircraft of one model were received, yet the collection count is 1: further copies of a
  // model do not raise it.
  EXPECT_EQ(Int(AppData::SAVEI_COLLECT_PLANE_COUNT), 1);
}

TEST_F(ScriptRewards, DeliveriesBringARareOrTheChosenAircraftByRunway) {
  AppData& app = App();
  // This must run before the rare models are added. The table holds only the fixture's aircraft,
  // which is not marked rare, so the delivery has no candidate, throws and leaves the hangar list
  // empty.
  EXPECT_THROW(Run({42, 0}), sys::InvalidOperationException);
  EXPECT_TRUE(app.airplanes_.empty());
  AddPlaneModel(2);
  AddPlaneModel(3)->rare_ = 1;
  AddPlaneModel(4)->rare_ = 1;
  // Sub-command 2 takes its model from this save value. Model 2 is not rare, so it cannot be
  // mistaken for the result of the rare delivery.
  Int(AppData::SAVEI_DELIVER_PLANE) = 2;
  // {sub, model delivered, acquired}.
  const std::tuple<int32_t, int32_t, bool> cases[] = {{0, 3, false}, {2, 2, true}};
  for (const auto& [sub, model, acquired] : cases) {
    SCOPED_TRACE(sub);
    auto scene = std::dynamic_pointer_cast<game::RunwayForm>(Run({42, sub}));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->type_, game::RunwayForm::TYPE_DELIVER);
    EXPECT_EQ(Top(), scene);
    ASSERT_NE(scene->airplane_, nullptr);
    EXPECT_EQ(scene->airplane_->modelId_, model);
    EXPECT_TRUE(scene->airplane_->IsRegist());
    EXPECT_EQ(app.airplanes_.back(), scene->airplane_);
    // The two deliveries differ here: the aircraft is registered and listed in both, but only the
    // chosen one marks its model as acquired.
    EXPECT_EQ(app.airplaneData_[model]->isAcquire_, acquired);
  }
  // There is no model 40, so a bad number in the save makes the row throw.
  Int(AppData::SAVEI_DELIVER_PLANE) = 40;
  EXPECT_THROW(Run({42, 2}), sys::ArgumentOutOfRangeException);
}

// Current durability is scaled by the same ratio as the maximum. For 5 of 10 the share is one
// half, and half of the new 42 is 21.
TEST_F(ScriptRewards, TheDurabilityUpgradeKeepsEachAircraftsShare) {
  AppData& app = App();
  const auto model = app.airplaneData_[PLANE];
  // The model's full durability is 140.
  struct Case {
    int32_t shootDowns;
    int32_t durabilityMax;
    int32_t durability;
    int32_t maxAfter;
    int32_t durabilityAfter;
  };
  const Case cases[] = {
      // Never shot down: the full durability stays 140.
      {0, 140, 70, 140, 70},
      // Shot down: the table's 10 rises to 30 % of 140 = 42; half stays half.
      {2, 10, 5, 42, 21},
      // A higher table value stays; so does the durability.
      {1, 100, 100, 100, 100},
      // A broken aircraft stays at 0.
      {3, 20, 0, 42, 0},
  };
  for (const Case& c : cases) {
    auto plane = std::make_shared<game::Airplane>(model);
    // The fields are set directly to build states that would otherwise need battles, and before
    // the aircraft joins the list the upgrade works on.
    plane->shootDownCount_ = c.shootDowns;
    plane->durabilityMax_ = c.durabilityMax;
    plane->durability_ = c.durability;
    app.AddAirplane(plane);
  }
  // The upgrade is a sub-command of the delivery command, but it opens no form and works on the
  // aircraft already owned.
  EXPECT_EQ(Run({42, 4}), nullptr);
  EXPECT_TRUE(app.Check(AppData::FLAG_DURABILITY_UP));
  ASSERT_EQ(app.airplanes_.size(), std::size(cases));
  // The aircraft were added in table order, so index i names the same case in both lists.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(app.airplanes_[i]->GetDurabilityMax(true), cases[i].maxAfter);
    EXPECT_EQ(app.airplanes_[i]->durability_, cases[i].durabilityAfter);
  }
}

// Adds a way to place pub objects directly, so that the emphasis and erase rows can be tried with
// and without a matching object.
class ScriptRoomObjects : public ScriptRewards {
 protected:
  std::shared_ptr<game::RoomObject> AddPubObject(int32_t type, int32_t chara) {
    auto obj = std::make_shared<game::RoomObject>();
    obj->scene_ = game::RoomObject::SCENE_PUB;
    obj->type_ = type;
    // A negative character leaves data_ null, which makes an object that belongs to nobody.
    if (chara >= 0) obj->data_ = std::make_shared<DataPack>(App().characters_[chara]);
    App().pubObjects_.push_back(obj);
    return obj;
  }
};

// The record list is never cleared here: each successful row adds one entry, so the sizes 1, 2, 3
// and 4 count the rows and the indexes pick the newest record.
TEST_F(ScriptRoomObjects, EmphasisMarksTheObjectOrLeavesARecordForIt) {
  AppData& app = App();
  const auto plain = AddPubObject(0, 1);
  const auto other = AddPubObject(0, 2);
  // Without a character the first object of the type is marked.
  EXPECT_EQ(Run({15, 0}), nullptr);
  EXPECT_NE(plain->flag_ & game::RoomObject::FLAG_EMPHASIS, 0);
  // Both objects have type 0, so this shows that a row without a character stops at the first
  // match.
  EXPECT_EQ(other->flag_, 0);
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 1u);
  // The record holds the same data object as the marked one, not an equal copy, which ties the
  // record to that object.
  EXPECT_EQ(app.roomObjectEmphasis_[0].data, plain->data_);
  // With one, the object of that character.
  Run({15, 0, 2});
  EXPECT_NE(other->flag_ & game::RoomObject::FLAG_EMPHASIS, 0);
  EXPECT_EQ(app.roomObjectEmphasis_.size(), 2u);
  // No object of the type: a record without data.
  Run({15, 5});
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 3u);
  EXPECT_EQ(app.roomObjectEmphasis_[2].type, 5);
  EXPECT_EQ(app.roomObjectEmphasis_[2].data, nullptr);
  // {15, 8, 3}: the guest not yet in the pub waits with a record and becomes the guest.
  Run({15, game::RoomObject::TYPE_GUEST, 3});
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 4u);
  EXPECT_EQ(app.roomObjectEmphasis_[3].type, game::RoomObject::TYPE_GUEST);
  ASSERT_NE(app.roomObjectEmphasis_[3].data, nullptr);
  EXPECT_EQ(app.roomObjectEmphasis_[3].data->GetChara(), app.characters_[3]);
  EXPECT_EQ(Int(AppData::SAVEI_GUEST_CHARA), 3);
  // The guest exists only as a record and a save value at this point; the row does not create a
  // pub object.
  EXPECT_EQ(app.pubObjects_.size(), 2u);
  EXPECT_THROW(Run({15, 0, 9}), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptRoomObjects, EraseRemovesTheObjectOrLeavesARecordForIt) {
  AppData& app = App();
  const auto first = AddPubObject(0, 1);
  const auto second = AddPubObject(0, 2);
  // The row names the second object's character, so a match on type alone would remove the wrong
  // one and leave second in the list.
  Run({22, 0, 2});
  EXPECT_EQ(app.pubObjects_, (std::vector<std::shared_ptr<game::RoomObject>>{first}));
  Run({22, 0});
  EXPECT_TRUE(app.pubObjects_.empty());
  // Both erasures found their object, so neither left a record. The same row repeated on the empty
  // pub does leave one, and it carries the character.
  EXPECT_TRUE(app.roomObjectEmphasis_.empty());
  Run({22, 0, 2});
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 1u);
  EXPECT_EQ(app.roomObjectEmphasis_[0].data->GetChara(), app.characters_[2]);
  // Only the pub's and the hangar's lists are scenes (-1 is both).
  EXPECT_TRUE(game::GameForm::GetRoomObjects(0, game::RoomObject::SCENE_HANGAR).empty());
  EXPECT_THROW(game::GameForm::GetRoomObjects(0, 2), sys::ArgumentOutOfRangeException);
}

// A row can carry a count and a mark for building at once. A floor with the automatic flags is
// built without that mark, but only on its first row.
TEST_F(ScriptRewards, BuildRowsOpenTheFloorScreenOrBuildAtOnce) {
  AppData& app = App();
  app.hangar_ = std::make_shared<game::Hangar>();
  sys::Array<std::shared_ptr<game::FloorData>> floors(4);
  for (int32_t i = 0; i < floors.Length(); ++i) {
    floors[i] = std::make_shared<game::FloorData>();
    floors[i]->id_ = i;
  }
  floors[2]->buildNumBegin_ = 0;  // unique: counted in haveNum_
  floors[2]->haveNum_ = 0;
  floors[3]->flag_ = game::FloorData::FLAG_AUTO_BUILD | game::FloorData::FLAG_IS_BUILD;
  floors[3]->buildNumBegin_ = 0;
  floors[3]->haveNum_ = 0;
  app.floorData_ = floors;

  struct Case {
    IntArray row;
    int32_t screen;   // -1: built at once
    int32_t haveNum;  // of floor 2 or 3 after the row
    int32_t built;    // floors of the model in the hangar after the row
  };
  // haveNum_ behaves as a stock from which building takes one. Floor 2 goes 0 + 1 = 1, then 1 + 3
  // = 4, then 4 + 2 - 1 = 5. Floor 3 goes 0 + 1 - 1 = 0, then 0 + 1 = 1.
  const Case cases[] = {
      {{23, 2}, SubForm::TYPE_NEW_FLOOR, 1, 0},
      {{23, 2, 3}, SubForm::TYPE_ADD_FLOOR, 4, 0},
      {{23, 2, 2, 1}, -1, 5, 1},
      // Automatic floors are built at once the first time only.
      {{23, 3}, -1, 0, 1},
      {{23, 3}, SubForm::TYPE_ADD_FLOOR, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.Length() * 10 + c.row[1]);
    // The local array and the application's table share the record objects, so changes made by the
    // row are visible here.
    const auto record = floors[c.row[1]];
    auto screen = RunSub(c.row);
    EXPECT_EQ(record->state_, 1);
    EXPECT_EQ(record->haveNum_, c.haveNum);
    EXPECT_EQ(app.hangar_->GetFloorNum(c.row[1], true), c.built);
    if (c.screen == -1) {
      EXPECT_EQ(screen, nullptr);
    } else {
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->type_, c.screen);
      EXPECT_EQ(screen->floorData_, record);
    }
  }
  // The automatic floor took the next number of its model.
  EXPECT_NE(app.hangar_->SearchFloor(3, 0), nullptr);
  EXPECT_EQ(floors[3]->buildCount_, 1);
  // Without a hangar a floor cannot be built at once. The row throws and the stock stays at the 5
  // reached above.
  app.hangar_.reset();
  EXPECT_THROW(Run({23, 2, 1, 1}), sys::InvalidOperationException);
  EXPECT_EQ(floors[2]->haveNum_, 5);
}

TEST_F(ScriptRewards, AFloorExpandsIntoTheFirstFreeCellOrANewRow) {
  AppData& app = App();
  app.hangar_ = std::make_shared<game::Hangar>();
  auto& hangar = *app.hangar_;
  // Models 0 and 1 have records, so building model 1 is valid and model 7 is out of range.
  app.floorData_ = sys::Array<std::shared_ptr<game::FloorData>>{std::make_shared<game::FloorData>(),
                                                               std::make_shared<game::FloorData>()};
  // {cell x, cell y} of each expansion from an empty hangar.
  const std::pair<int32_t, int32_t> cells[] = {{0, 0}, {1, 0}, {0, 1}};
  for (const auto& [xi, yi] : cells) {
    const auto floor = hangar.ExpandFloor();
    EXPECT_EQ(floor->xi_, xi);
    EXPECT_EQ(floor->yi_, yi);
    EXPECT_EQ(floor->modelId_, game::HangarFloor::MODEL_EMPTY);
    EXPECT_EQ(floor->x_, game::Hangar::GetFloorPosition(xi, yi)[0]);
    EXPECT_EQ(floor->h_, game::Hangar::GetFloorPosition(xi, yi)[1] + 72);
  }
  // The outer length counts rows. With two cells to a row, three floors need two rows.
  EXPECT_EQ(hangar.floors_.Length(), 2);
  // A freed cell is taken before a new row.
  hangar.floors_[0][1] = nullptr;
  EXPECT_EQ(hangar.ExpandFloor()->xi_, 1);
  // Building fills the first empty floor, then expands.
  for (int32_t i = 0; i < 4; ++i) hangar.BuildFloor(1, nullptr, true, 0);
  // Three empty floors were left, so three builds fill them and the fourth expands into the last
  // free cell of the second row. That gives four built floors, no empty one and still two rows.
  EXPECT_EQ(hangar.GetFloorNum(1, true), 4);
  EXPECT_EQ(hangar.GetFloorNum(game::HangarFloor::MODEL_EMPTY, false), 0);
  EXPECT_EQ(hangar.floors_.Length(), 2);
  EXPECT_EQ(hangar.floors_[0][0]->planes_.Length(), 1);
  EXPECT_THROW(hangar.BuildFloor(7, nullptr, true, 0), sys::ArgumentOutOfRangeException);
  // All four cells are taken, so an expansion would have made a third row. The unchanged length
  // shows that the model is checked before the hangar grows.
  EXPECT_EQ(hangar.floors_.Length(), 2);
}

// The row acts on the form at the top of the stack, so each part pushes the form it needs and
// asserts that it is at index 0.
TEST_F(ScriptRewards, TheEndOfASortieIsARetreatOnTheFieldAndInBattle) {
  // The base screen at the bottom: nothing.
  EXPECT_EQ(Run({25}), nullptr);

  auto field = std::make_shared<game::FieldForm>();
  forms_.Push(nullptr, field, true);
  ASSERT_EQ(forms_.GetForm(0), field);
  // The slot starts at 1 so that the 0 written by the retreat is visible as a change.
  Int(AppData::SAVEI_ADVENTURE_RESULT) = 1;
  EXPECT_EQ(Run({25}), nullptr);
  EXPECT_EQ(field->result_, game::FieldForm::RESULT_RETREAT);
  EXPECT_EQ(field->state_, game::FieldForm::STATE_RESULT);
  EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), 0);

  // {arena battle, outcome slot after}.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 7}};
  for (const auto& [arena, outcome] : cases) {
    SCOPED_TRACE(arena);
    auto battle = std::make_shared<game::BattleForm>();
    forms_.Push(nullptr, battle, true);
    ASSERT_EQ(forms_.GetForm(0), battle);
    Int(AppData::SAVEI_IS_ARENA_BATTLE) = arena;
    // 7 is a value none of the results writes. An ordinary battle replaces it with 0, while an
    // arena battle leaves the slot alone.
    Int(AppData::SAVEI_ADVENTURE_RESULT) = 7;
    // A nonzero frame shows that the result's frame counter starts again from 0.
    battle->battleResultFrame_ = 9;
    EXPECT_EQ(Run({25}), nullptr);
    EXPECT_EQ(battle->battleResult_, game::BattleForm::BATTLERESULT_RETREAT);
    EXPECT_EQ(battle->battleResultFrame_, 0);
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), outcome);
  }
  // The outcome the base screen reads of each result.
  const std::pair<int32_t, int32_t> outcomes[] = {{game::FieldForm::RESULT_GOAL, 1},
                                                  {game::FieldForm::RESULT_TIMELIMIT, 2},
                                                  {game::FieldForm::RESULT_DESTROY, 0}};
  for (const auto& [result, outcome] : outcomes) {
    // The field form is called directly, since battles now lie above it. The order 1, 2, 0 makes
    // each expected value differ from the one before, so a missed write would show.
    field->ChangeResult(result);
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), outcome) << result;
  }
}

}  // namespace
}  // namespace gametest
