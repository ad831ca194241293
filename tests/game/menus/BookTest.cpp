// The books: the aircraft models and the creatures grouped into tabs in
// their orders, the cursor that a tab switch and a closed book move, the
// entries that open a book only once acquired or found, and the photo
// bonuses the creature list pays one an update.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/CreatureData.h"
#include "game/data/PhotoBonusData.h"
#include "game/menus/SubFormBook.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::BaseData;
using game::CreatureData;
using game::PhotoBonusData;
using Books = game::SubForm::Books;

// Copies the game's int array into a std::vector, so that EXPECT_EQ can compare it with a literal
// list and print both when they differ.
std::vector<int32_t> Values(const game::IntArray& list) { return {list.begin(), list.end()}; }

// Fixture that lets a test swap whole data tables of the shared AppData. SetUp keeps the content's
// tables, PutModels and PutCreatures install small ones whose index is also the id, and TearDown
// puts the content back. A test that replaces a further table of AppData has to add it to this
// save and restore.
class BookScreens : public ScreenTable {
 protected:
  // The base setup goes first, so the tables kept here are the ones it leaves in AppData.
  void SetUp() override {
    ScreenTable::SetUp();
    planes_ = App().airplaneData_;
    creatures_ = App().creatureData_;
    attributes_ = App().attributeData_;
    bonuses_ = App().photoBonusData_;
  }
  // Runs after a failed ASSERT too, so a broken test does not leave its tables to the next one.
  // The content goes back before the base teardown, which therefore sees the same tables as after
  // its own setup.
  void TearDown() override {
    App().airplaneData_ = planes_;
    App().creatureData_ = creatures_;
    App().attributeData_ = attributes_;
    App().photoBonusData_ = bonuses_;
    ScreenTable::TearDown();
  }
  // The models, by id: {type, sort number, special, acquired}.
  struct Model {
    // Goes into type_, which picks the tab. The sort number then orders the models inside that
    // tab.
    int32_t kind;
    int32_t sort;
    bool special = false;
    bool acquired = true;
  };
  // Replaces the whole aircraft table with one model per entry. The copies are taken from planes_,
  // not from the current table, so a test may call this again after the table was replaced.
  void PutModels(const std::vector<Model>& models) {
    App().airplaneData_ = sys::Array<std::shared_ptr<AirplaneData>>(static_cast<int32_t>(models.size()));
    for (size_t i = 0; i < models.size(); ++i) {
      // A copy of a content model keeps what a show aircraft needs.
      auto model = std::make_shared<AirplaneData>(*planes_[ContentModel()]);
      // The copies all start with the id of the same content model, so each needs its own. Id and
      // table index must agree, because the tests read the listed numbers as positions in models.
      model->id_ = static_cast<int32_t>(i);
      model->type_ = models[i].kind;
      model->sort_ = models[i].sort;
      // Overwrites the whole flag word: flags of the copied content model do not reach the test.
      model->flag_ = models[i].special ? AirplaneData::FLAG_SPECIAL : 0;
      model->isAcquire_ = models[i].acquired;
      App().airplaneData_[static_cast<int32_t>(i)] = model;
    }
  }
  // The table can have empty slots, so the first filled one is looked up. The failure is reported
  // with ADD_FAILURE because the fatal gtest macros cannot be used in a function that returns a
  // value.
  int32_t ContentModel() const {
    for (int32_t i = 0; i < planes_.Length(); ++i) {
      if (planes_[i]) return i;
    }
    ADD_FAILURE() << "the content has no aircraft model";
    return 0;
  }
  // The creatures, by id: {attribute, strength, hidden, new photograph,
  // found}; attributes 0 to 2 exist.
  struct Creature {
    int32_t attribute;
    int32_t strength;
    bool hidden = false;
    bool photoNew = false;
    bool found = true;
  };
  // Replaces the attribute table and the creature table together. Unlike the models, the creatures
  // are built from scratch, so a field not set here keeps its default.
  void PutCreatures(const std::vector<Creature>& creatures) {
    App().attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(3);
    // Default records for attributes 0 to 2, so the attribute of each test creature indexes an
    // existing entry.
    for (int32_t i = 0; i < 3; ++i) App().attributeData_[i] = std::make_shared<game::AttributeData>();
    App().creatureData_ = sys::Array<std::shared_ptr<CreatureData>>(static_cast<int32_t>(creatures.size()));
    for (size_t i = 0; i < creatures.size(); ++i) {
      auto creature = std::make_shared<CreatureData>();
      creature->id_ = static_cast<int32_t>(i);
      creature->attribute_ = creatures[i].attribute;
      creature->strength_ = creatures[i].strength;
      creature->flag_ = creatures[i].hidden ? CreatureData::FLAG_HIDE : 0;
      creature->photoNew_ = creatures[i].photoNew;
      // A creature's "found" is a state value, not a bool as isAcquire_ is for a model.
      creature->state_ = creatures[i].found ? BaseData::STATE_FINDED : BaseData::STATE_UNFINDED;
      App().creatureData_[static_cast<int32_t>(i)] = creature;
    }
  }

  // The content's tables as SetUp found them. planes_ is also the source of the copies in
  // PutModels.
  sys::Array<std::shared_ptr<AirplaneData>> planes_;
  sys::Array<std::shared_ptr<CreatureData>> creatures_;
  sys::Array<std::shared_ptr<game::AttributeData>> attributes_;
  sys::Array<std::shared_ptr<PhotoBonusData>> bonuses_;
};

TEST_F(BookScreens, TheAircraftBookHasATabPerTypeWithModelsInSortOrderAndNoSpecialOnes) {
  // Type 3 comes first in the table and type 0 second, so tabs in ascending order of type cannot
  // come from table order alone.
  PutModels({{.kind = 3, .sort = 5},
             {.kind = 0, .sort = 9},
             {.kind = 3, .sort = 1},
             {.kind = 0, .sort = 9},
             {.kind = 0, .sort = 2, .special = true},
             {.kind = 6, .sort = 0}});
  const Books::Tabs tabs = Books::AirplaneTabs();
  EXPECT_EQ(Values(tabs.kinds), (std::vector<int32_t>{0, 3, 6})) << "types without models get no tab";
  // Fatal, because the next lines index the entries by tab.
  ASSERT_EQ(tabs.entries.size(), 3u);
  // Ids 1 and 3 both have sort number 9 and stay in id order. Special id 4 has sort number 2 and
  // would stand before them if it were listed.
  EXPECT_EQ(Values(tabs.entries[0]), (std::vector<int32_t>{1, 3})) << "equal sort numbers keep their order";
  EXPECT_EQ(Values(tabs.entries[1]), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(Values(tabs.entries[2]), (std::vector<int32_t>{5}));
}

TEST_F(BookScreens, TheCreatureListHasATabPerAttributeWithNewPhotographsFirst) {
  // Attribute 1 holds ids 0, 2, 3 and 5 with strengths 30, 10, 900 and 1500. The two new
  // photographs count as -100 and 500, which gives the order 3, 2, 0, 5.
  PutCreatures({{.attribute = 1, .strength = 30},
                {.attribute = 0, .strength = 50},
                {.attribute = 1, .strength = 10},
                {.attribute = 1, .strength = 900, .photoNew = true},
                {.attribute = 0, .strength = 5, .hidden = true},
                {.attribute = 1, .strength = 1500, .photoNew = true}});
  const Books::Tabs tabs = Books::CreatureTabs();
  EXPECT_EQ(Values(tabs.kinds), (std::vector<int32_t>{0, 1}));
  ASSERT_EQ(tabs.entries.size(), 2u);
  // Id 4 has strength 5 against 50 for id 1, so it would lead this tab if hiding did not drop it.
  EXPECT_EQ(Values(tabs.entries[0]), (std::vector<int32_t>{1})) << "a hidden creature is not listed";
  // A new photograph counts 1000 strength less: 900 goes before 10, and
  // 1500 still after 30.
  EXPECT_EQ(Values(tabs.entries[1]), (std::vector<int32_t>{3, 2, 0, 5}));
}

TEST_F(BookScreens, ACreatureListWithNothingListedHasOneEmptyTab) {
  // The only creature has attribute 2, yet the tab expected below is 0: the empty tab is a fixed
  // stand-by and not taken from the creature.
  PutCreatures({{.attribute = 2, .strength = 1, .hidden = true}});
  const auto form = Open(SubForm::TYPE_CREATURE_LIST);
  EXPECT_EQ(Values(form->list1_), (std::vector<int32_t>{0}));
  ASSERT_EQ(form->qlist1_.size(), 1u);
  EXPECT_EQ(form->qlist1_[0].Length(), 0);
  // Select finds no entry to read and right finds no second tab. Both must leave the screen as it
  // is.
  Tap(Canvas::KEY_SELECT);
  Tap(Canvas::KEY_RIGHT);
  EXPECT_TRUE(Top() == form) << "nothing opens on an empty list";
  EXPECT_TRUE(PressLabel("戻る"));
}

TEST_F(BookScreens, ATabSwitchStartsTheNewTabAtItsFirstRow) {
  const struct Case {
    int32_t type;
    const char* name;
  } cases[] = {{SubForm::TYPE_AIRPLANE_BOOKLIST, "aircraft"}, {SubForm::TYPE_CREATURE_LIST, "creatures"}};
  // The first tab has three rows and the second has one. A cursor kept at row 2 across the switch
  // would point past the end of the second tab.
  PutModels({{.kind = 0, .sort = 0}, {.kind = 0, .sort = 1}, {.kind = 0, .sort = 2}, {.kind = 1, .sort = 0}});
  // No creature has attribute 1, so the tab of attribute 2 is the second one: page_ counts tabs
  // and is not the attribute.
  PutCreatures({{.attribute = 0, .strength = 1}, {.attribute = 0, .strength = 2}, {.attribute = 0, .strength = 3},
                {.attribute = 2, .strength = 1}});
  // With no bonus to pay, the back label that PressLabel needs is not held back.
  App().photoBonusData_ = sys::Array<std::shared_ptr<PhotoBonusData>>(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto form = Open(c.type);
    Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_DOWN);
    // The cursor must really have left row 0, or the reset checked after the switch would prove
    // nothing.
    ASSERT_EQ(form->select_, 2);
    Tap(Canvas::KEY_LEFT);
    EXPECT_EQ(form->page_, 1) << "left from the first tab: the last";
    EXPECT_EQ(form->select_, 0);
    EXPECT_EQ(form->scrollValue_, 0);
    // With two tabs, right from page 1 wraps to page 0.
    Tap(Canvas::KEY_RIGHT);
    EXPECT_EQ(form->page_, 0);
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(form));
  }
}

TEST_F(BookScreens, OnlyAnAcquiredModelOrAFoundCreatureOpensItsBookOverTheOnesThatPass) {
  const struct Case {
    int32_t type;
    int32_t book;
    const char* name;
  } cases[] = {{SubForm::TYPE_AIRPLANE_BOOKLIST, SubForm::TYPE_AIRPLANE_BOOK, "aircraft"},
               {SubForm::TYPE_CREATURE_LIST, SubForm::TYPE_CREATURE_BOOK, "creatures"}};
  // Rows 0 and 2 acquired or found, row 1 not.
  PutModels({{.kind = 0, .sort = 0}, {.kind = 0, .sort = 1, .acquired = false}, {.kind = 0, .sort = 2}});
  PutCreatures({{.attribute = 0, .strength = 1}, {.attribute = 0, .strength = 2, .found = false},
                {.attribute = 0, .strength = 3}});
  // No waiting bonuses, so the creature list shows its back label from the start.
  App().photoBonusData_ = sys::Array<std::shared_ptr<PhotoBonusData>>(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto form = Open(c.type);
    Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
    // The refusal is silent: the list stays on top and, as the next check shows, opens no dialog
    // either.
    EXPECT_TRUE(Top() == form) << "row 1 opens nothing";
    EXPECT_FALSE(form->dialog_);
    Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
    // The cast yields null if something other than a SubForm is on top, which the next line
    // catches.
    const auto book = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(book);
    ASSERT_EQ(book->type_, c.book);
    // The book gets ids without row 1, so its page_ indexes this shorter list: the list's row 2 is
    // page 1 of the book.
    EXPECT_EQ(Values(book->list1_), (std::vector<int32_t>{0, 2})) << "the book pages through those that pass";
    EXPECT_EQ(book->page_, 1) << "on the chosen one";
    // Paged round to the first and left: the list's cursor follows it.
    Tap(Canvas::KEY_RIGHT);
    ASSERT_EQ(book->page_, 0);
    EXPECT_TRUE(PressLabel("戻る"));
    // The list takes over the book's position only after the book has closed, so a frame passes
    // before select_ is read. It stood on 2 when the book opened, so 0 can only come from the
    // book.
    Frame();
    EXPECT_EQ(form->select_, 0) << "the cursor on the entry the book showed last";
    EXPECT_FALSE(form->dialog_);
    EXPECT_TRUE(PressLabel("戻る"));
  }
}

TEST_F(BookScreens, ReachedPhotoBonusesArePaidOneAnUpdateByPointsAndHideTheBackLabelMeanwhile) {
  PutCreatures({{.attribute = 0, .strength = 1}});
  // By id: reached with 300 points, not reached, reached with 100, taken.
  const int32_t points[] = {300, 50, 100, 10};
  // Only STATE_FINDED is due for payment. STATE_UNFINDED has not been reached and STATE_COMPLETE
  // has been paid already, so ids 0 and 2 are waiting.
  const int32_t states[] = {BaseData::STATE_FINDED, BaseData::STATE_UNFINDED, BaseData::STATE_FINDED,
                            PhotoBonusData::STATE_COMPLETE};
  App().photoBonusData_ = sys::Array<std::shared_ptr<PhotoBonusData>>(4);
  // The bonuses get no script, which is why the run count of the shared bonus event can be used
  // below to count payments.
  for (int32_t i = 0; i < 4; ++i) {
    auto bonus = std::make_shared<PhotoBonusData>();
    bonus->id_ = i;
    bonus->points_ = points[i];
    bonus->state_ = states[i];
    App().photoBonusData_[i] = bonus;
  }
  const auto& bonuses = App().photoBonusData_;
  // The counter is shared and may not be zero here, so the checks compare with its value before
  // the list opens.
  const int32_t runs = App().eventNum_[game::AppData2::EVENT_PHOTO_BONUS];
  const auto form = Open(SubForm::TYPE_CREATURE_LIST);
  // Opening only collects the waiting bonuses. Both are still in ary1_ and the first is paid in
  // the next frame.
  ASSERT_EQ(form->ary1_.size(), 2u);
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1 + 1), "") << "no back label while bonuses wait";
  // The first frame pays id 2 with 100 points and the second pays id 0 with 300. The order follows
  // the points, not the ids.
  Frame();
  EXPECT_EQ(bonuses[2]->state_, PhotoBonusData::STATE_COMPLETE) << "the fewer points first";
  EXPECT_EQ(bonuses[0]->state_, BaseData::STATE_FINDED);
  EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_PHOTO_BONUS], runs + 1) << "a bonus without a script runs the bonus event";
  Frame();
  EXPECT_EQ(bonuses[0]->state_, PhotoBonusData::STATE_COMPLETE);
  EXPECT_EQ(bonuses[1]->state_, BaseData::STATE_UNFINDED);
  EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_PHOTO_BONUS], runs + 2);
  // The emptied queue is what brings the back label back.
  EXPECT_TRUE(form->ary1_.empty());
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1 + 1), "戻る");
  // One frame more than there are bonuses, to show that the counter stands still once the queue is
  // empty.
  Frame();
  EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_PHOTO_BONUS], runs + 2) << "each is paid once";
  EXPECT_TRUE(PressLabel("戻る"));
}

TEST_F(BookScreens, TheAttributeChartGoesRoundTheAttackAttributes) {
  App().attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(4);
  // Id 0 only attacks, id 1 is only a body, id 2 is both and id 3 neither. Id 2 therefore appears
  // in both lists below and id 3 in none.
  const int32_t flags[] = {game::AttributeData::FLAG_ATTACK, game::AttributeData::FLAG_BODY,
                           game::AttributeData::FLAG_ATTACK | game::AttributeData::FLAG_BODY, 0};
  for (int32_t i = 0; i < 4; ++i) {
    auto attribute = std::make_shared<game::AttributeData>();
    attribute->id_ = i;
    attribute->flag_ = flags[i];
    App().attributeData_[i] = attribute;
  }
  const auto form = Open(SubForm::TYPE_ATTRIBUTE_CHART);
  // list1_ takes the ids with the attack flag and list2_ those with the body flag. The cursor runs
  // over list1_.
  EXPECT_EQ(Values(form->list1_), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(Values(form->list2_), (std::vector<int32_t>{1, 2}));
  // Two attack attributes, so down goes from 0 to 1 and then wraps to 0.
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->select_, 1);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->select_, 0);
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(Top() == form) << "select does nothing";
}

}  // namespace
}  // namespace gametest
