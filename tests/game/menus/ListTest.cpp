// The lists of the sub-screens: the cursor the up and down keys move with
// wrap-around and the window of rows kept around it, the marked rows of a
// multiple choice in their shared buffer, the order of the shop goods and
// the list ids of the three aircraft lists.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::SubForm;
using orvel::Canvas;
using PackPtr = std::shared_ptr<DataPack>;

// Checks list behaviour by setting the public members of a SubForm, calling one method and reading
// the members back. Key cases go through the Canvas singleton, which all of them share, so Move
// updates the key state on both sides of the scroll. The derived fixture Goods builds packs tagged
// with a number, lets SubForm::DataSort order them and compares the tags that come out. The
// aircraft cases fill the lists in App() and look them up by id and by object.
class Lists : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
  }
  void TearDown() override {
    ScreenWorld::TearDown();
  }
  // The cursor moved by one frame with keys pressed.
  static int32_t Move(SubForm& list, int32_t keys, int32_t num, int32_t showMax, int32_t value) {
    Canvas& canvas = Canvas::GetInstance();
    // A key mask of 0 stands for a frame without input, so no click is made.
    if (keys != 0) canvas.KeyClick(keys);
    canvas.DecideKeyState();
    // This form takes the cursor as an argument and returns the new one, leaving the caller to
    // store it.
    const int32_t moved = list.ScrollControl(num, showMax, value);
    // A second key update after the scroll, so that this click does not reach the next case.
    canvas.DecideKeyState();
    return moved;
  }
};

// The cursor is a row of the whole list and scrollValue_ is the first row of the window. Up from
// row 0 of 10 gives row 9, and a window of 6 that ends there starts at 9 - 6 + 1 = 4.
TEST_F(Lists, TheKeysMoveTheCursorWithWrapAroundAndTheWindowFollows) {
  struct Case {
    const char* what;
    int32_t num, showMax, scroll, cursor, keys;
    int32_t cursorAfter, scrollAfter;
    bool windowMoved;
  } cases[] = {
      {"up from the first row wraps to the last", 10, 6, 0, 0, Canvas::KEY_UP, 9, 4, true},
      {"down from the last row wraps to the first", 10, 6, 4, 9, Canvas::KEY_DOWN, 0, 0, true},
      {"down inside the window", 10, 6, 0, 2, Canvas::KEY_DOWN, 3, 0, false},
      {"up inside the window", 10, 6, 2, 5, Canvas::KEY_UP, 4, 2, false},
      {"down past the window's last row", 10, 6, 0, 5, Canvas::KEY_DOWN, 6, 1, true},
      {"up past the window's first row", 10, 6, 3, 3, Canvas::KEY_UP, 2, 2, true},
      {"up wins over down", 10, 6, 0, 5, Canvas::KEY_UP | Canvas::KEY_DOWN, 4, 0, false},
      {"no key", 10, 6, 1, 3, 0, 3, 1, false},
      {"a list shorter than the window", 3, 6, 0, 0, Canvas::KEY_UP, 2, 0, false},
      {"one row", 1, 6, 0, 0, Canvas::KEY_DOWN, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SubForm list(SubForm::TYPE_AIRPLANE_LIST);
    list.scrollValue_ = c.scroll;
    // Any value but 0 would do: the scroll resets this member to 0 when the window moves, so a 2
    // that survives shows that the window stayed.
    list.scrollSelect_ = 2;
    EXPECT_EQ(Move(list, c.keys, c.num, c.showMax, c.cursor), c.cursorAfter);
    EXPECT_EQ(list.scrollValue_, c.scrollAfter);
    EXPECT_EQ(list.scrollSelect_, c.windowMoved ? 0 : 2);
  }
}

// With no rows the cursor comes back as 0, not as the 4 passed in, and the window members are left
// alone even though 3 is no valid row.
TEST_F(Lists, AnEmptyListLeavesEverythingAsItIs) {
  SubForm list(SubForm::TYPE_AIRPLANE_LIST);
  list.scrollValue_ = 3;
  list.scrollSelect_ = 2;
  EXPECT_EQ(Move(list, Canvas::KEY_DOWN, 0, 6, 4), 0);
  // Row 9 lies below a window of 6 starting at 3, so with rows present this call would have to
  // scroll.
  list.ScrollUpdate(0, 6, 9);
  EXPECT_EQ(list.scrollValue_, 3);
  EXPECT_EQ(list.scrollSelect_, 2);
}

// The forms without a cursor argument work on select_. ScrollControl writes the moved cursor back
// to it, and ScrollUpdate reads it to place the window.
TEST_F(Lists, TheCursorOfTheScreenMovesThroughItsOwnList) {
  SubForm list(SubForm::TYPE_AIRPLANE_LIST);
  list.select_ = 0;
  Canvas& canvas = Canvas::GetInstance();
  canvas.KeyClick(Canvas::KEY_UP);
  canvas.DecideKeyState();
  list.ScrollControl(10, 6);
  canvas.DecideKeyState();
  EXPECT_EQ(list.select_, 9);
  EXPECT_EQ(list.scrollValue_, 4);
  // The window still starts at 4 from the wrap above, so row 2 lies over it and becomes its first
  // row.
  list.select_ = 2;
  list.ScrollUpdate(10, 6);
  EXPECT_EQ(list.scrollValue_, 2);
}

// The start is limited to num - showMax: 7 in a list of 10 with 6 shown becomes 4, and cursor 8 is
// then visible in rows 4 to 9. A cursor below the window moves it by the least needed: row 12
// gives 12 - 6 + 1 = 7.
TEST_F(Lists, TheWindowMovesToShowTheCursorAndStaysInsideTheList) {
  struct Case {
    const char* what;
    int32_t num, showMax, scroll, value;
    int32_t scrollAfter;
  } cases[] = {
      {"a list shorter than the window starts at the top", 3, 6, 1, 2, 0},
      {"a scroll bar value past the end is pulled back", 10, 6, 7, 8, 4},
      {"a cursor inside the window moves nothing", 10, 6, 2, 5, 2},
      {"a cursor above the window", 10, 6, 4, 1, 1},
      {"a cursor below the window makes it the last row", 20, 6, 0, 12, 7},
      {"the window at the top stays", 10, 6, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SubForm list(SubForm::TYPE_AIRPLANE_LIST);
    list.scrollValue_ = c.scroll;
    list.scrollSelect_ = 1;
    list.ScrollUpdate(c.num, c.showMax, c.value);
    EXPECT_EQ(list.scrollValue_, c.scrollAfter);
    // As with the keys, scrollSelect_ falls back to 0 just when the start of the window changes.
    EXPECT_EQ(list.scrollSelect_, c.scrollAfter == c.scroll ? 1 : 0);
  }
}

TEST_F(Lists, TheMarkedRowsComeInListOrderInOneSharedBuffer) {
  SubForm first(SubForm::TYPE_SWEEP_ITEM);
  first.list1_ = game::IntArray{10, 20, 30, 40};
  // The flags run parallel to list1_: true at positions 1 and 3 picks the values 20 and 40.
  first.selectList_ = sys::Array<bool>{false, true, false, true};
  const game::IntArray marked = first.GetSelectList();
  EXPECT_EQ(std::vector<int32_t>(marked.begin(), marked.end()), (std::vector<int32_t>{20, 40}));

  // Another screen with as many marks reuses the buffer and overwrites the
  // first result.
  SubForm second(SubForm::TYPE_BELONGINGS);
  second.list1_ = game::IntArray{7, 8, 9};
  second.selectList_ = sys::Array<bool>{true, true, false};
  const game::IntArray again = second.GetSelectList();
  // Both results point at the same storage, so the earlier one now reads 7 and 8. A caller that
  // needs its result after another GetSelectList call must copy the values first.
  EXPECT_EQ(again.Data(), marked.Data());
  EXPECT_EQ(std::vector<int32_t>(marked.begin(), marked.end()), (std::vector<int32_t>{7, 8}));

  // Another count gets a buffer of its length.
  second.selectList_[2] = true;
  const game::IntArray three = second.GetSelectList();
  EXPECT_EQ(std::vector<int32_t>(three.begin(), three.end()), (std::vector<int32_t>{7, 8, 9}));
  second.selectList_ = sys::Array<bool>{false, false, false};
  // No marks give an array of length 0, which the caller can ask for its length like any other.
  EXPECT_EQ(second.GetSelectList().Length(), 0);
}

// Goods and their order.
class Goods : public Lists {
 protected:
  // Unlike the aircraft and item builders, this one also enters the model in App().partsData_
  // under its id, so the tests give each part model an id of its own.
  std::shared_ptr<game::PartsData> PartModel(int32_t id, int32_t category, int64_t price, bool isNew = false) {
    auto model = std::make_shared<game::PartsData>();
    model->id_ = id;
    model->category_ = category;
    model->price_ = price;
    model->new_ = isNew;
    Put(App().partsData_, id, model);
    return model;
  }
  static std::shared_ptr<game::AirplaneData> PlaneModel(int32_t type, int32_t price, bool isNew = false) {
    auto model = std::make_shared<game::AirplaneData>();
    model->type_ = type;
    model->price_ = price;
    model->new_ = isNew;
    return model;
  }
  static std::shared_ptr<game::ItemData> ItemModel(int32_t category, int32_t value, int32_t sort, bool isNew = false) {
    auto model = std::make_shared<game::ItemData>();
    model->category_ = category;
    model->value_ = value;
    model->sort_ = sort;
    model->new_ = isNew;
    return model;
  }
  // The tag travels as option 0 of the pack and identifies the good after sorting, whatever object
  // it holds.
  static PackPtr Pack(PackPtr pack, int32_t tag) {
    pack->SetOption(tag);
    return pack;
  }
  // A pack of object tagged with tag.
  template <class T>
  static PackPtr Good(const T& object, int32_t tag) {
    return Pack(std::make_shared<DataPack>(object), tag);
  }
  // The goods sorted, by their tags.
  static std::vector<int32_t> Sorted(game::DataList goods) {
    // DataSort reorders the list it is given, so the tags are read from that same list afterwards.
    SubForm::DataSort(goods);
    std::vector<int32_t> tags;
    // A null entry has no options to read. The -1 cannot be mistaken for a tag, as the tags used
    // here start at 0.
    for (const PackPtr& good : goods) tags.push_back(good ? good->opt_[0] : -1);
    return tags;
  }
};

// Being new outranks both kind and price: the new part at 1000 comes before the older aircraft at
// 50000.
TEST_F(Goods, NewModelsComeFirstThenAircraftPartsAndItems) {
  const auto newPart = PartModel(1, 1, 1000, true);
  const auto oldPlane = PlaneModel(0, 50000);
  const auto item = ItemModel(0, 3, 0);
  const auto part = PartModel(2, 0, 1000);
  // The goods start in exactly the opposite order, so a sort that did nothing would fail.
  game::DataList goods{Good(item, 4), Good(part, 3), Good(oldPlane, 2), Good(newPart, 1)};
  EXPECT_EQ(Sorted(goods), (std::vector<int32_t>{1, 2, 3, 4}));
}

// Category or type outranks price: an aircraft of type 1 at 90000 still follows one of type 0 at
// 800. For the first three items the weights give 3 * 10000 + 2 * 10 = 30020, then 10050, then 90,
// while the item of category 1 comes last despite its sort number 5.
TEST_F(Goods, WithinAKindByCategoryThenTheDearerOrMoreValuableFirst) {
  struct Case {
    const char* what;
    std::vector<PackPtr> goods;  // tagged in the order expected
  };
  const Case cases[] = {
      {"aircraft by type, then price",
       {Good(PlaneModel(0, 9000), 0), Good(PlaneModel(0, 800), 1), Good(PlaneModel(1, 90000), 2)}},
      {"parts by category, then price",
       {Good(PartModel(3, 0, 500), 0), Good(PartModel(4, 2, 90000), 1), Good(PartModel(5, 2, 5000), 2)}},
      // The sort number weighs 10000 a step, the value 10: it decides first.
      {"items by category, then the higher sort number, then the higher value",
       {Good(ItemModel(0, 2, 3), 0), Good(ItemModel(0, 5, 1), 1), Good(ItemModel(0, 9, 0), 2),
        Good(ItemModel(0, 4, 0), 3), Good(ItemModel(1, 9, 5), 4)}},
      {"an item of value -1 sorts as value 20, above the highest value",
       {Good(ItemModel(0, -1, 0), 0), Good(ItemModel(0, game::ItemData::VALUE_MAX, 0), 1),
        Good(ItemModel(0, 3, 0), 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected order is taken from the tags, so a new case only has to list its goods in the
    // right order.
    std::vector<int32_t> expected;
    for (const PackPtr& good : c.goods) expected.push_back(good->opt_[0]);
    // Any starting order ends in the same order: reversed and rotated.
    game::DataList reversed(c.goods.rbegin(), c.goods.rend());
    EXPECT_EQ(Sorted(reversed), expected);
    // The first good moves to the end: goods 0, 1, 2 are tried here as 1, 2, 0 and above as 2, 1,
    // 0.
    game::DataList rotated(c.goods.begin() + 1, c.goods.end());
    rotated.push_back(c.goods.front());
    EXPECT_EQ(Sorted(rotated), expected);
  }
}

// Copies of one model share category and price, which leaves quality to decide between them,
// lowest first.
TEST_F(Goods, OwnedCopiesOfOneModelByRisingQualityAndEqualKeysKeepTheirOrder) {
  const auto model = PartModel(6, 1, 3000);
  auto good = std::make_shared<game::Parts>(model);
  good->quality_ = 3;
  auto poor = std::make_shared<game::Parts>(model);
  poor->quality_ = 1;
  auto twin = std::make_shared<game::Parts>(model);
  // The same quality as poor, so nothing separates the two but their place in the list; poor went
  // in first and must come out first.
  twin->quality_ = 1;
  game::DataList goods{Good(good, 3), Good(poor, 1), Good(twin, 2)};
  EXPECT_EQ(Sorted(goods), (std::vector<int32_t>{1, 2, 3}));

  const auto plane = PlaneModel(2, 7000);
  auto first = std::make_shared<game::Airplane>(plane);
  auto second = std::make_shared<game::Airplane>(plane);
  first->quality_ = second->quality_ = 2;
  game::DataList planes{Good(first, 1), Good(second, 2)};
  EXPECT_EQ(Sorted(planes), (std::vector<int32_t>{1, 2}));
  // The same two packs the other way round keep that order too, which shows that the result above
  // came from the starting order and not from a further key.
  game::DataList swapped{planes[1], planes[0]};
  EXPECT_EQ(Sorted(swapped), (std::vector<int32_t>{2, 1}));

  const auto itemModel = ItemModel(0, 2, 0);
  auto fine = std::make_shared<game::Item>(itemModel);
  fine->quality_ = 4;
  // Its quality stays at the value a new Item has, which must sort below 4.
  auto plain = std::make_shared<game::Item>(itemModel);
  game::DataList items{Good(fine, 2), Good(plain, 1)};
  EXPECT_EQ(Sorted(items), (std::vector<int32_t>{1, 2}));
}

// The null entry, the empty pack and the integer come out in the order they went in, ahead even of
// a new aircraft. The skill falls between that aircraft and the item that is not new.
TEST_F(Goods, IntegersAndEmptyEntriesLeadAndOtherKindsFollowTheNewModels) {
  const auto newPlane = PlaneModel(3, 100, true);
  const auto item = ItemModel(0, 1, 0);
  // A pack without an object is a different case from a null entry: it still has options and so
  // can carry a tag.
  auto empty = Pack(std::make_shared<DataPack>(), 2);
  auto skill = Good(std::make_shared<game::SkillData>(), 5);
  game::DataList goods{Good(item, 6), skill, Good(newPlane, 4), nullptr, empty, Good(9, 3)};
  // The null entry reads as tag -1.
  EXPECT_EQ(Sorted(goods), (std::vector<int32_t>{-1, 2, 3, 4, 5, 6}));
}

// Aircraft list ids.
TEST_F(Lists, AListIdNamesAnAircraftOfOneOfTheThreeLists) {
  AppData& app = App();
  // Three aircraft in each list, all built alike, so a correct id shows that the search goes by
  // object and not by content.
  for (int32_t i = 0; i < 3; ++i) {
    app.airplanes_.push_back(std::make_shared<game::Airplane>());
    app.salvageAirplanes_.push_back(std::make_shared<game::Airplane>());
    app.trunkAirplanes_.push_back(std::make_shared<game::Airplane>());
  }
  // The id is the index plus 0 for owned, 100 for salvage and 200 for trunk aircraft. Ids such as
  // 3, 103 and 250 fall in a list's range but past its three entries and give null.
  struct Case {
    int32_t listId;
    std::shared_ptr<game::Airplane> plane;
  } cases[] = {
      {-1, nullptr},
      {0, app.airplanes_[0]},
      {2, app.airplanes_[2]},
      {3, nullptr},
      {100, app.salvageAirplanes_[0]},
      {101, app.salvageAirplanes_[1]},
      {103, nullptr},
      {200, app.trunkAirplanes_[0]},
      {202, app.trunkAirplanes_[2]},
      {250, nullptr},
  };
  SubForm screen(SubForm::TYPE_AIRPLANE_LIST);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listId);
    EXPECT_EQ(screen.GetPlane(c.listId), c.plane);
    // The way back is checked only where there is an aircraft, because a null one gives -1
    // whatever id was asked for.
    if (c.plane) {
      EXPECT_EQ(SubForm::GetPlaneListId(c.plane), c.listId);
    }
  }
  EXPECT_EQ(SubForm::GetPlaneListId(std::make_shared<game::Airplane>()), -1) << "an aircraft of no list";
  EXPECT_EQ(SubForm::GetPlaneListId(nullptr), -1);
}

TEST_F(Lists, AnAircraftPastAListsHundredIdsHasNone) {
  AppData& app = App();
  // The loop includes 100, so each list holds 101 aircraft and the last has an index that no
  // longer fits in its hundred ids.
  for (int32_t i = 0; i <= 100; ++i) {
    app.airplanes_.push_back(std::make_shared<game::Airplane>());
    app.salvageAirplanes_.push_back(std::make_shared<game::Airplane>());
  }
  EXPECT_EQ(SubForm::GetPlaneListId(app.airplanes_[99]), 99);
  // Returning 100 here would make GetPlane answer with salvage aircraft 0, so the result is -1
  // instead.
  EXPECT_EQ(SubForm::GetPlaneListId(app.airplanes_[100]), -1) << "100 names the first salvage aircraft";
  EXPECT_EQ(SubForm::GetPlaneListId(app.salvageAirplanes_[99]), 199);
  EXPECT_EQ(SubForm::GetPlaneListId(app.salvageAirplanes_[100]), -1) << "200 names the first trunk aircraft";
}

// On this screen type the id is an index into ary1_, a list of pilots, and the result is the
// aircraft of that pilot.
TEST_F(Lists, TheArenasAircraftInformationNamesThePilotsAircraft) {
  // An owned aircraft with list id 0 exists, so the null for the pilot at 0 proves that there is
  // no fall back to the owned list.
  App().airplanes_.push_back(std::make_shared<game::Airplane>());
  SubForm screen(SubForm::TYPE_ARENA_AIRPLANE_INFO);
  auto pilot = std::make_shared<game::Character>(0);
  pilot->plane_ = std::make_shared<game::Airplane>();
  // This pilot is given no aircraft.
  auto grounded = std::make_shared<game::Character>(0);
  screen.ary1_ = {std::make_shared<DataPack>(grounded), std::make_shared<DataPack>(pilot)};
  EXPECT_EQ(screen.GetPlane(1), pilot->plane_);
  EXPECT_EQ(screen.GetPlane(0), nullptr) << "not the owned aircraft 0";
  // Indexes past either end of ary1_ give null as well.
  EXPECT_EQ(screen.GetPlane(2), nullptr);
  EXPECT_EQ(screen.GetPlane(-1), nullptr);
}

}  // namespace
}  // namespace gametest
