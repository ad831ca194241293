// The aircraft lists: which aircraft each type lists and in what order, the
// display numbers given to unnumbered aircraft, the list ids (which name
// the aircraft back, in every list's range, and leave out an aircraft that
// has none), and the update: the paging, the select key per type, the
// child screens' results, the soft keys and the trunk lists' marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using PlanePtr = std::shared_ptr<game::Airplane>;
using Ids = std::vector<int32_t>;

// Builds small aircraft collections, opens list screens over them and checks rows, keys and
// results. SetUp empties the owned, salvage and trunk collections, so a list holds only what the
// test adds. Add tags an aircraft by its address, and Rows turns a screen's list ids back into
// those tags through GetPlane. For a child screen the order matters: a tap opens it, the test
// edits the child's fields as if the player had acted there, and CloseChild then lets the opener
// read them.
class PlaneList : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    AppData& app = App();
    app.airplanes_.clear();
    app.salvageAirplanes_.clear();
    app.trunkAirplanes_.clear();
  }
  // An aircraft of display number sort appended to list, tagged name.
  PlanePtr Add(std::vector<PlanePtr>& list, const std::string& name, int32_t sort) {
    // Each aircraft gets its own default data, so nothing but its address tells it from the
    // others; expectations go by pointer or tag.
    auto plane = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
    plane->sort_ = sort;
    names_[plane.get()] = name;
    list.push_back(plane);
    return plane;
  }
  // The default of -1 stands for an aircraft with no display number yet; opening a list replaces
  // it with a real one.
  PlanePtr Owned(const std::string& name, int32_t sort = -1) { return Add(App().airplanes_, name, sort); }
  PlanePtr Salvage(const std::string& name, int32_t sort = -1) { return Add(App().salvageAirplanes_, name, sort); }
  PlanePtr Trunk(const std::string& name, int32_t sort = -1) { return Add(App().trunkAirplanes_, name, sort); }
  // The rows' aircraft by tag, "-" for the unboarding row.
  std::vector<std::string> Rows(const SubForm& list) const {
    std::vector<std::string> tags;
    for (int32_t i = 0; i < list.list1_.Length(); ++i) {
      const auto plane = list.GetPlane(list.list1_[i]);
      // An id that resolves to no aircraft gives "-", while an aircraft not added through Add
      // makes at() throw.
      tags.push_back(plane ? names_.at(plane.get()) : "-");
    }
    return tags;
  }
  // A player's tap: the key clicked for a frame and let go for the next.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  static Ids IdsOf(const game::IntArray& list) { return Ids(list.begin(), list.end()); }
  // Null when the form on top is not a SubForm, which is why CloseChild checks it before use.
  static std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // The child on top closes with result as its opener reads it.
  void CloseChild(int32_t result) {
    const auto child = TopScreen();
    // A failed assertion here leaves only this helper; the calling test runs on with the child
    // still open.
    ASSERT_TRUE(child);
    child->Pop(result);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    // The opener takes up the result in its own update, so checks on the opener are valid only
    // after this frame.
    Frame();
  }

  // Keys are plain addresses and keep nothing alive. When a cleared aircraft's address is used
  // again, Add overwrites the old tag before Rows can read it.
  std::map<const game::Airplane*, std::string> names_;
};

TEST_F(PlaneList, EachTypeListsItsAircraftByDisplayNumber) {
  struct Case {
    int32_t type;
    const char* what;
    std::vector<std::string> rows;
  };
  // With o2 at 3, s1 at 5 and o1 at 7, a merged list reads o2, s1, o1. The trunk's t1 has 0, the
  // lowest number, yet comes last in the sale list, so the trunk is a block of its own there.
  const Case cases[] = {
      {SubForm::TYPE_AIRPLANE_LIST, "salvage and owned by number", {"o2", "s1", "o1"}},
      {SubForm::TYPE_BOARD_AIRPLANELIST, "owned", {"o2", "o1"}},
      {SubForm::TYPE_SALEPLANE_LIST, "owned, then the trunk whatever its numbers", {"o2", "o1", "t1"}},
      {SubForm::TYPE_TRUNK_PUSH_LIST, "owned", {"o2", "o1"}},
      {SubForm::TYPE_TRUNK_POP_LIST, "the trunk", {"t1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().airplanes_.clear();
    App().salvageAirplanes_.clear();
    App().trunkAirplanes_.clear();
    Owned("o1", 7);
    Owned("o2", 3);
    Salvage("s1", 5);
    Trunk("t1", 0);
    const auto list = Open(c.type);
    EXPECT_EQ(Rows(*list), c.rows);
    // The list is closed before the next round, so the screens of the five types do not pile up.
    list->Pop(-1);
    Frame();
  }
}

TEST_F(PlaneList, UnnumberedAircraftFollowInCollectionOrderAndKeepTheirNumbers) {
  const auto s1 = Salvage("s1");
  const auto o1 = Owned("o1", 4);
  const auto o2 = Owned("o2");
  const auto o3 = Owned("o3", 1);
  const auto list = Open(SubForm::TYPE_AIRPLANE_LIST);
  // The numbered ones come first, o3 with 1 and o1 with 4. Numbering then goes on from the
  // highest, through the salvage before the owned: s1 gets 5 and o2 gets 6.
  EXPECT_EQ(Rows(*list), (std::vector<std::string>{"o3", "o1", "s1", "o2"}));
  EXPECT_EQ(s1->sort_, 5);
  EXPECT_EQ(o2->sort_, 6);

  App().airplanes_.clear();
  App().salvageAirplanes_.clear();
  const auto a = Owned("a");
  const auto b = Owned("b");
  const auto fresh = Open(SubForm::TYPE_AIRPLANE_LIST);
  EXPECT_EQ(Rows(*fresh), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a->sort_, 0) << "with no number at all the numbers start at 0";
  EXPECT_EQ(b->sort_, 1);
}

TEST_F(PlaneList, ListIdsNameTheirAircraftInEveryRangeAndOneWithoutAnIdIsLeftOut) {
  // Display number and position are equal here, so row k of the owned part must carry id k. The
  // last one, at position 100, would need the id where the salvage range begins.
  for (int32_t i = 0; i < 101; ++i) Owned("o" + std::to_string(i), i);
  // Display numbers 200 and 201 only sort the salvage behind the owned aircraft; the ids still
  // come from the salvage range, 100 and 101.
  Salvage("s0", 200);
  Salvage("s1", 201);
  Trunk("t0", 0);
  Trunk("t1", 1);
  const auto hangar = Open(SubForm::TYPE_AIRPLANE_LIST);
  const Ids ids = IdsOf(hangar->list1_);
  // 100 owned aircraft with ids 0 to 99 plus two salvage ones make 102 rows.
  ASSERT_EQ(ids.size(), 102u) << "the 101st owned aircraft has no id";
  EXPECT_EQ(ids.front(), 0);
  EXPECT_EQ(ids[99], 99);
  EXPECT_EQ(ids[100], 100);
  EXPECT_EQ(ids[101], 101);
  for (int32_t i = 0; i < hangar->list1_.Length(); ++i) {
    // The id must survive the round trip from id to aircraft and back, for owned and salvage
    // alike.
    EXPECT_EQ(SubForm::GetPlaneListId(hangar->GetPlane(hangar->list1_[i])), hangar->list1_[i]);
  }
  const auto rows = Rows(*hangar);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "o100"), 0);
  EXPECT_EQ(rows[100], "s0");
  hangar->Pop(-1);
  Frame();

  const auto trunk = Open(SubForm::TYPE_TRUNK_POP_LIST);
  // The trunk range starts at 200, so an id alone tells which collection its aircraft is in.
  EXPECT_EQ(IdsOf(trunk->list1_), (Ids{200, 201}));
  EXPECT_EQ(Rows(*trunk), (std::vector<std::string>{"t0", "t1"}));
}

TEST_F(PlaneList, PagingRunsRoundAndAnEmptyListIgnoresSelect) {
  const auto list = Open(SubForm::TYPE_AIRPLANE_LIST);
  EXPECT_EQ(IdsOf(list->tabs_), (Ids{0, 1, 3, 4, 2, 5}));
  Tap(Canvas::KEY_LEFT);
  // Left from page 0 wraps to the last index, 5. The two taps right then go to 0 and to 1.
  EXPECT_EQ(list->page_, 5);
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(list->page_, 1);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), list) << "nothing opens";

  const auto sale = Open(SubForm::TYPE_SALEPLANE_LIST);
  // The sale list has the same six tabs behind an extra one, so the same tab sits one page later
  // there.
  EXPECT_EQ(IdsOf(sale->tabs_), (Ids{6, 0, 1, 3, 4, 2, 5}));
}

TEST_F(PlaneList, TheHangarListOpensTheInformationOnTheTabOfItsPage) {
  Owned("o1", 0);
  const auto o2 = Owned("o2", 1);
  struct Case {
    int32_t page;  // index into tabs_ {0, 1, 3, 4, 2, 5}
    int32_t tab;
    bool armsTabs;
  };
  // Page 2 holds tab value 3 and leads to tab 0 of the information, while page 4 holds value 2 and
  // leads to tab 1. The mapping follows the value in tabs_, which is not in rising order.
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {3, 1, false}, {4, 1, false}, {5, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const auto list = Open(SubForm::TYPE_AIRPLANE_LIST);
    list->page_ = c.page;
    // Moves from o1 to o2, so the check on airplane_ below cannot pass by simply taking the first
    // row.
    Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
    const auto info = TopScreen();
    ASSERT_NE(info, list);
    EXPECT_EQ(info->type_, SubForm::TYPE_AIRPLANE_INFO);
    EXPECT_EQ(IdsOf(info->list1_), IdsOf(list->list1_));
    EXPECT_EQ(info->airplane_, o2);
    EXPECT_EQ(info->scrollValue_, c.tab);
    // Only page 2 has its tabs checked; for the other pages the table claims nothing about tabs_.
    if (c.armsTabs) {
      EXPECT_EQ(IdsOf(info->tabs_), (Ids{0, 1, 2}));
    }
    // Back from the information: its list (aircraft sold there) and page.
    info->list1_ = game::IntArray{1};
    info->page_ = 0;
    // The child's page is an index into the child's list. With {1} and page 0 the cursor must drop
    // from row 1 to 0, as the taken-over list has a single row.
    CloseChild(-1);
    EXPECT_EQ(IdsOf(list->list1_), (Ids{1}));
    EXPECT_EQ(list->select_, 0);
    EXPECT_EQ(Top(), list);
    list->Pop(-1);
    Frame();
  }
}

TEST_F(PlaneList, AResultPassedUpByTheInformationClosesTheList) {
  Owned("o1", 0);
  const auto list = Open(SubForm::TYPE_AIRPLANE_LIST);
  Tap(Canvas::KEY_SELECT);
  // A result of -1 brings the player back to the list, as in the test above; 1 closes the list too
  // and becomes its own result.
  CloseChild(1);
  EXPECT_TRUE(list->IsClosed());
  EXPECT_EQ(list->result_, 1);
}

TEST_F(PlaneList, TheBoardingList) {
  Owned("o1", 0);
  const auto o2 = Owned("o2", 1);
  const auto o3 = Owned("o3", 2);
  const auto pilot = std::make_shared<game::Character>(0);
  auto make = [&] {
    auto list = std::make_shared<SubForm>(SubForm::TYPE_BOARD_AIRPLANELIST);
    // These fields are set before opening because the list builds its rows and cursor from them.
    // Opened by type alone, as in the table of types, the same screen has no unboarding row.
    list->airplane_ = o2;
    list->chara_ = pilot;
    list->qlist1_ = {game::IntArray{0, 1}};
    return Open(list);
  };
  {
    const auto list = make();
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"-", "o1", "o2", "o3"})) << "the unboarding row on top";
    EXPECT_EQ(list->select_, 2) << "on the seat's aircraft";
    // The cursor starts on row 2, so two taps up reach the unboarding row at 0.
    Tap(Canvas::KEY_UP);
    Tap(Canvas::KEY_UP);
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(list->IsClosed());
    EXPECT_EQ(list->result_, -99) << "unboarding opens nothing";
  }
  {
    const auto list = make();
    Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
    const auto board = TopScreen();
    ASSERT_EQ(board->type_, SubForm::TYPE_BOARD_AIRPLANE);
    // The child's pages are one less than the list's rows: o3 is row 3 here but index 2 there.
    EXPECT_EQ(IdsOf(board->list1_), (Ids{0, 1, 2})) << "without the unboarding row";
    EXPECT_EQ(board->airplane_, o3);
    EXPECT_EQ(board->chara_, pilot);
    ASSERT_EQ(board->qlist2_.size(), 1u);
    EXPECT_EQ(IdsOf(board->qlist2_[0]), (Ids{0, 1}));
    // Back: the list follows the aircraft last shown there.
    board->page_ = 0;
    CloseChild(-1);
    // Page 0 of the child is o1, which is row 1 below the unboarding row.
    EXPECT_EQ(list->select_, 1);
    EXPECT_FALSE(list->IsClosed());
    Tap(Canvas::KEY_SELECT);
    // Unlike -1, a list id as result closes the list and is handed on unchanged.
    CloseChild(2);
    EXPECT_TRUE(list->IsClosed());
    EXPECT_EQ(list->result_, 2) << "the boarded list id";
  }
}

TEST_F(PlaneList, TheSaleListKeepsOpenOverASale) {
  Owned("o1", 0);
  Owned("o2", 1);
  Trunk("t1", 0);
  // The count is taken before opening and compared as a difference, so its starting value does not
  // matter.
  const int32_t opened = App().eventNum_[189];
  const auto list = Open(SubForm::TYPE_SALEPLANE_LIST);
  EXPECT_EQ(App().eventNum_[189], opened + 1);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  const auto sale = TopScreen();
  ASSERT_EQ(sale->type_, SubForm::TYPE_SALE_PLANE_SELECT);
  EXPECT_EQ(sale->arg1_, 9);
  EXPECT_EQ(sale->page_, 1);
  EXPECT_EQ(IdsOf(sale->list1_), (Ids{0, 1, 200}));
  // The sold aircraft left the child's list; it closes with 1.
  sale->list1_ = game::IntArray{0, 200};
  sale->page_ = 1;
  CloseChild(1);
  // The same result of 1 closes the hangar list, but the sale list stays so that more can be sold.
  EXPECT_FALSE(list->IsClosed());
  EXPECT_EQ(IdsOf(list->list1_), (Ids{0, 200}));
  // Id 1 is gone, so page 1 of {0, 200} is the trunk aircraft, and the cursor follows the child
  // there.
  EXPECT_EQ(list->select_, 1);

  const int32_t left = App().eventNum_[252];
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_TRUE(list->IsClosed());
  EXPECT_EQ(list->result_, -1);
  EXPECT_EQ(App().eventNum_[252], left + 1);
}

TEST_F(PlaneList, TheSortKeyHandsTheListItsOwnIds) {
  Owned("o1", 0);
  Owned("o2", 1);
  const auto list = Open(SubForm::TYPE_AIRPLANE_LIST);
  ASSERT_TRUE(PressLabel("ｿｰﾄ"));
  const auto menu = TopScreen();
  ASSERT_EQ(menu->type_, SubForm::TYPE_PLANE_SORT_MENU);
  // Menu and list hold the same array, so swapping two entries in the menu is at once visible in
  // the list. Handing over a copy would leave the list at {0, 1}.
  menu->list1_[0] = 1;
  menu->list1_[1] = 0;
  EXPECT_EQ(IdsOf(list->list1_), (Ids{1, 0})) << "one array, reordered in place";
  EXPECT_EQ(list->dialog_, nullptr);
}

TEST_F(PlaneList, TrunkListsMarkRowsAndKeepThoseBeyondTheCapacity) {
  AppData& app = App();
  const auto keeper = std::make_shared<game::Character>(34);
  // The array is made long enough for index 34 and keeps the characters already there, so only the
  // keeper's slot changes.
  auto characters = sys::Array<std::shared_ptr<game::Character>>(std::max(app.characters_.Length(), 35));
  for (int32_t i = 0; i < app.characters_.Length(); ++i) characters[i] = app.characters_[i];
  characters[34] = keeper;
  app.characters_ = characters;
  const int32_t room = app.GetTrunkMax();
  // The trunk is filled to one below whatever its capacity is, so the first mark fits and the
  // second does not.
  for (int32_t i = 0; i < room - 1; ++i) Trunk("t" + std::to_string(i), i);
  Owned("o1", 0);
  Owned("o2", 1);
  Owned("o3", 2);
  const auto list = Open(SubForm::TYPE_TRUNK_PUSH_LIST);
  ASSERT_EQ(list->selectList_.Length(), 3);
  EXPECT_EQ(list->chara_, keeper) << "the trunk keeper";
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1 + 1), "完了");
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(list->selectList_[0]);
  EXPECT_TRUE(list->ary3_.empty()) << "one place left";
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(list->selectList_[1]);
  ASSERT_EQ(list->ary3_.size(), 1u);
  // Row and list id are both 1 for o2, so this value fits either reading.
  EXPECT_EQ(list->ary3_[0]->GetInteger()->IntValue(), 1) << "beyond the capacity";
  // Select toggles: the second press takes the mark away, and the entry beyond the capacity goes
  // with it.
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(list->selectList_[1]);
  EXPECT_TRUE(list->ary3_.empty());
  EXPECT_EQ(Top(), list) << "marking opens nothing";

  ASSERT_TRUE(PressLabel("詳細"));
  const auto detail = TopScreen();
  ASSERT_EQ(detail->type_, SubForm::TYPE_TRUNK_PUSH_SELECT);
  EXPECT_EQ(detail->page_, 1);
  // Written through the child's array and read through the list's: both must keep one array, or
  // marks made in the detail screen would be lost on return.
  detail->selectList_[2] = true;
  EXPECT_TRUE(list->selectList_[2]) << "the marks are shared";
  detail->ary3_ = {std::make_shared<game::DataPack>(2)};
  detail->page_ = 2;
  CloseChild(-1);
  EXPECT_EQ(list->select_, 2);
  // Marks 0 and 2 compete for one free place, so one aircraft is still beyond the capacity after
  // the return.
  ASSERT_EQ(list->ary3_.size(), 1u);
  ASSERT_TRUE(PressLabel("完了"));
  EXPECT_TRUE(list->IsClosed());
  // Both marks are returned, also the one beyond the capacity; the list closes without dropping
  // it.
  EXPECT_EQ(IdsOf(list->GetSelectList()), (Ids{0, 2})) << "what the trunk room reads";
}

}  // namespace
}  // namespace gametest
