// The parts table and the equip screens: the pages, groups, order and
// remove rows of a table, the keys that page and move over it without
// stopping on an aircraft header, and the equip screens' set-up (the use
// maximums of the free payload, the part leaving the slot) and choice
// (refusals, the remove row, the special-effect events, the back key).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::Parts;
using game::PartsData;
using game::SubForm;
using orvel::Canvas;
using PartsPtr = std::shared_ptr<Parts>;
using PlanePtr = std::shared_ptr<game::Airplane>;

// The fixture's part categories: an engine of one place, armour of two and
// a counted gun of three places.
constexpr int32_t ENGINE = 0;
constexpr int32_t ARMOR = 1;
constexpr int32_t GUN = 2;
// The fixture aircraft's payload and own weight.
constexpr int32_t PAYLOAD = 100;
constexpr int32_t WEIGHT = 40;

// The fixture replaces the master data of the parts and empties the stores, so a table holds just
// what the test made. Part and Plane record a tag for every object by its address, and Rows turns
// a page back into these tags for comparing.
class PartsTable : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    AppData& app = App();
    app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(3);
    // The gun alone carries FLAG_ARMS. The flag decides which equip screen lists a part: the parts
    // screen leaves weapons out, the arms screen shows them.
    const struct {
      int32_t id, max, flag;
      const char16_t* name;
    } categories[] = {{ENGINE, 1, 0, u"ｴﾝｼﾞﾝ"},
                      {ARMOR, 2, 0, u"ｱｰﾏｰ"},
                      {GUN, 3, game::PartsCategoryData::FLAG_ARMS, u"ｶﾞﾝ"}};
    for (const auto& c : categories) {
      auto record = std::make_shared<game::PartsCategoryData>();
      record->id_ = c.id;
      record->equipMax_ = c.max;
      record->flag_ = c.flag;
      record->name_ = orvel::String(c.name);
      app.partsCategoryData_[c.id] = record;
    }
    // Models are stored at their own id. Part numbers them from 1, so one test has room for 63 of
    // them.
    app.partsData_ = sys::Array<std::shared_ptr<PartsData>>(64);
    app.parts_.clear();
    app.airplanes_.clear();
    app.salvageAirplanes_.clear();
    app.trunkAirplanes_.clear();
  }

  // A part of a new model of category, its sort number, weight and (for a
  // gun) its magazine; the name tags it in the rows.
  PartsPtr Part(const std::string& name, int32_t category, int32_t sort, int32_t weight = 1, int32_t count = 50) {
    // Every call makes a model of its own, so two parts never share sort number, weight or
    // magazine. The model is put into the master data before the part is built from it.
    auto model = std::make_shared<PartsData>();
    model->id_ = nextModel_++;
    model->category_ = category;
    model->sort_ = sort;
    model->speck_[PartsData::SPECK_WEIGHT] = weight;
    if (category == GUN) model->speck_[PartsData::SPECK_COUNT] = count;
    App().partsData_[model->id_] = model;
    auto part = std::make_shared<Parts>(model);
    names_[part.get()] = name;
    return part;
  }
  // An aircraft that takes the categories of the bits, its name its tag.
  PlanePtr Plane(const std::string& name, int32_t bits = 0b111) {
    // Bit k of bits lets the aircraft take category k: 0b111 takes all three, 1 << ENGINE the
    // engine alone. The aircraft is not added to the application's lists; a test hands it to the
    // screen or the table itself.
    auto model = std::make_shared<game::AirplaneData>();
    model->speck_[game::AirplaneData::SPECK_PAYLOAD] = PAYLOAD;
    model->speck_[game::AirplaneData::SPECK_WEIGHT] = WEIGHT;
    model->compatiblePartsBits_ = bits;
    auto plane = std::make_shared<game::Airplane>(model);
    planeNames_[plane.get()] = name;
    return plane;
  }
  // A page's rows as tags: "[name]" an aircraft header, "-" the remove row.
  std::vector<std::string> Rows(const game::DataList& rows) const {
    // A row that is not an aircraft header counts as a part row, and one without a part is the
    // remove row. The lookups use at(), so a part or aircraft that Part or Plane did not make
    // throws and fails the test.
    std::vector<std::string> tags;
    for (const auto& row : rows) {
      if (row->type_ == DataPack::TYPE_PLANE) {
        tags.push_back("[" + planeNames_.at(row->GetPlane().get()) + "]");
      } else {
        const auto part = row->GetParts();
        tags.push_back(part ? names_.at(part.get()) : "-");
      }
    }
    return tags;
  }
  std::vector<int32_t> Categories(const SubForm::PartsTable& table) const {
    std::vector<int32_t> ids;
    // The page that shows all categories has -1 here.
    for (const auto& page : table) ids.push_back(page.category);
    return ids;
  }
  // An equip screen of type over plane for the slot holding held.
  std::shared_ptr<SubForm> OpenEquip(int32_t type, const PlanePtr& plane, const PartsPtr& held) {
    // The aircraft and the slot's part must be set before Open, since the set-up works out the
    // rows, the free payload and the first cursor place from them. A null held stands for an empty
    // slot.
    auto form = std::make_shared<SubForm>(type);
    form->airplane_ = plane;
    form->parts_ = held;
    return Open(form);
  }
  std::vector<std::string> ShownRows(const SubForm& form) const {
    return Rows(form.partsTable_.at(static_cast<size_t>(form.page_)).rows);
  }
  // Throws on an empty page, so it is for pages known to have rows.
  std::string Selected(const SubForm& form) const { return ShownRows(form).at(static_cast<size_t>(form.select_)); }
  // A player's tap: the key clicked for a frame and let go for the next.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // Closes every screen over the base.
  void CloseToBase() {
    // Pop is followed by ExecuteInitAndFinish so that the closing takes effect before the top is
    // looked at again. The limit of 10 turns a screen that will not leave into a failed assertion
    // and not an endless loop.
    for (int32_t i = 0; i < 10 && !BaseOnTop(); ++i) {
      Top()->Pop();
      game::FormManager::GetInstance().ExecuteInitAndFinish();
    }
    ASSERT_TRUE(BaseOnTop());
  }
  static std::string TopText() {
    // A top screen that is not a SubForm gives the empty text, which no expected notice matches.
    const auto top = std::dynamic_pointer_cast<SubForm>(Top());
    return top ? top->GetText().ToUtf8() : "";
  }

  int32_t nextModel_ = 1;
  std::map<const Parts*, std::string> names_;
  std::map<const game::Airplane*, std::string> planeNames_;
};

TEST_F(PartsTable, PagesGroupsAndOrder) {
  const auto e1 = Part("e1", ENGINE, 5);
  const auto e2 = Part("e2", ENGINE, 2);
  const auto a1 = Part("a1", ARMOR, 1);
  const auto g1 = Part("g1", GUN, 0);
  const auto a = Plane("A");
  const auto b = Plane("B");
  struct Case {
    const char* what;
    // Each entry pairs a part with the aircraft carrying it; null means a loose part.
    std::vector<SubForm::PartsTableEntry> list;
    int32_t remove;
    std::vector<int32_t> full;  // categories full on the equip screen's aircraft
    std::vector<int32_t> categories;
    std::vector<std::vector<std::string>> pages;
  };
  // In the third case e1 on B comes before e2 on A, so B's group stands before A's although a1,
  // being loose, goes ahead of both. The engine page has no loose part and starts with a header.
  // In the fourth case that same lack means the engine page gets a remove row under B but none
  // above it.
  const Case cases[] = {
      {"one category keeps the all page alone",
       {{e1, nullptr}, {e2, nullptr}},
       0,
       {},
       {-1},
       {{"e2", "e1"}}},
      {"by category, then sort number; one page per category in category order",
       {{g1, nullptr}, {e1, nullptr}, {a1, nullptr}, {e2, nullptr}},
       0,
       {},
       {-1, ENGINE, ARMOR, GUN},
       {{"e2", "e1", "a1", "g1"}, {"e2", "e1"}, {"a1"}, {"g1"}}},
      {"the loose parts first, then each carrier in order of first appearance under its header",
       {{e1, b}, {a1, nullptr}, {e2, a}, {g1, b}},
       0,
       {},
       {-1, ENGINE, ARMOR, GUN},
       {{"a1", "[B]", "e1", "g1", "[A]", "e2"}, {"[B]", "e1", "[A]", "e2"}, {"a1"}, {"[B]", "g1"}}},
      {"the remove flag heads every group that has parts",
       {{e1, b}, {a1, nullptr}},
       1,
       {},
       {-1, ENGINE, ARMOR},
       {{"-", "a1", "[B]", "-", "e1"}, {"[B]", "-", "e1"}, {"-", "a1"}}},
      {"full categories page last and order the rows after the others",
       {{e1, nullptr}, {a1, nullptr}, {g1, nullptr}},
       0,
       {ENGINE},
       {-1, ARMOR, GUN, ENGINE},
       {{"a1", "g1", "e1"}, {"a1"}, {"g1"}, {"e1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SubForm form(SubForm::TYPE_EQUIP_PARTS);
    if (!c.full.empty()) {
      // Each row is {parts fitted, places}: {0, 1} has room and {1, 1} is full. When no category
      // is full the table is left unset, so GetPartsTable is also run without these counts.
      form.equipPartsCategories_ = game::IntTable(3);
      for (int32_t k = 0; k < 3; ++k) form.equipPartsCategories_[k] = game::IntArray{0, 1};
      for (const int32_t k : c.full) form.equipPartsCategories_[k] = game::IntArray{1, 1};
    }
    const auto table = form.GetPartsTable(c.list, c.remove);
    EXPECT_EQ(Categories(table), c.categories);
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : table) pages.push_back(Rows(page.rows));
    EXPECT_EQ(pages, c.pages);
  }
}

TEST_F(PartsTable, TheKeysSkipAircraftHeadersAndPageRound) {
  const auto a = Plane("A");
  const auto b = Plane("B");
  const auto e1 = Part("e1", ENGINE, 0);
  const auto e2 = Part("e2", ENGINE, 1);
  const auto a1 = Part("a1", ARMOR, 0);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_PARTS);
  Open(form);
  // Page 0: [A] e1 [B] e2 a1; page 1 the engines; page 2 the armour.
  form->partsTable_ = form->GetPartsTable({{e1, a}, {e2, b}, {a1, b}}, 0);
  // 1 is the aircraft view. The cursor starts on row 1 because row 0 is the header of A, which
  // can't be selected.
  form->value4_ = 1;
  form->page_ = 0;
  form->select_ = 1;
  ASSERT_EQ(ShownRows(*form), (std::vector<std::string>{"[A]", "e1", "[B]", "e2", "a1"}));

  // Calls the table's key handling directly, without a frame of the whole screen. The first
  // DecideKeyState makes the click current, the second lets it go, so the next step starts with a
  // fresh press. The result is the part under the cursor after the move.
  const auto step = [&](int32_t key) {
    Canvas::GetInstance().KeyClick(key);
    Canvas::GetInstance().DecideKeyState();
    const auto part = form->ControlPartsTable();
    Canvas::GetInstance().DecideKeyState();
    return part;
  };
  // From row 1 the next row is 2, the header of B, so the cursor goes on to row 3.
  EXPECT_EQ(step(Canvas::KEY_DOWN), e2) << "down passes the header of B";
  EXPECT_EQ(Selected(*form), "e2");
  EXPECT_EQ(step(Canvas::KEY_DOWN), a1);
  // The cursor leaves row 4, the last, for row 0; that is a header, so it ends on row 1.
  EXPECT_EQ(step(Canvas::KEY_DOWN), e1) << "down wraps past the header of A at the top";
  EXPECT_EQ(step(Canvas::KEY_UP), a1) << "up wraps to the bottom";

  // The cursor was on row 4 of page 0. A new page does not keep that row but starts again at row
  // 1.
  EXPECT_EQ(step(Canvas::KEY_RIGHT), e1) << "the aircraft view opens a page on row 1, past its header";
  EXPECT_EQ(form->page_, 1);
  EXPECT_EQ(ShownRows(*form), (std::vector<std::string>{"[A]", "e1", "[B]", "e2"}));
  EXPECT_EQ(step(Canvas::KEY_LEFT), e1) << "row 1 of page 0";
  EXPECT_EQ(form->page_, 0);
  EXPECT_EQ(step(Canvas::KEY_LEFT), a1) << "left wraps to the last page";
  EXPECT_EQ(form->page_, 2);
  EXPECT_EQ(ShownRows(*form), (std::vector<std::string>{"[B]", "a1"}));

  // A window that would start on row 1 while row 1 is selected shows the
  // header above it.
  std::vector<SubForm::PartsTableEntry> many;
  // One header and eight parts make nine rows, with the header on row 0 and m0 on row 1.
  for (int32_t i = 0; i < 8; ++i) many.push_back({Part("m" + std::to_string(i), ARMOR, i), a});
  form->partsTable_ = form->GetPartsTable(many, 0);
  form->page_ = 0;
  form->scrollValue_ = 1;
  form->select_ = 1;
  form->ScrollUpdatePartstable();
  EXPECT_EQ(form->scrollValue_, 0);
  // With row 2 at the top of the window the row hidden just above it is a part and not the header,
  // so nothing needs to be pulled into view.
  form->scrollValue_ = 2;
  form->select_ = 2;
  form->ScrollUpdatePartstable();
  EXPECT_EQ(form->scrollValue_, 2) << "further down the window stays";
}

TEST_F(PartsTable, TheViewLabelsSwapTheCategoryAndAircraftViews) {
  const auto a = Plane("A");
  const auto e1 = Part("e1", ENGINE, 0);
  const auto a1 = Part("a1", ARMOR, 0);
  // A parts select of the reinforcement, whose update is the head's alone.
  auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  Open(form);
  // partsTable_ is the table on show and partsTable2_ the one of the other view; the label swaps
  // the two. The first has three pages, the second one page alone because it holds a single
  // category.
  form->partsTable_ = form->GetPartsTable({{e1, nullptr}, {a1, a}}, 0);
  form->partsTable2_ = form->GetPartsTable({{a1, a}}, 0);
  form->value4_ = 0;
  // Page 2 exists in the category view but not in the aircraft view, so the swap has to go back to
  // page 0 or the page would lie outside the new table.
  form->page_ = 2;
  const auto press = [&](const std::string& label) {
    // A frame is run first so that the label belongs to the view now shown. SOFT_KEY_1 + 2 is the
    // label of the third soft key, the one clicked here as KEY_SOFT3.
    Frame();
    EXPECT_EQ(Label(Canvas::SOFT_KEY_1 + 2), label);
    Canvas::GetInstance().KeyClick(Canvas::KEY_SOFT3);
    Canvas::GetInstance().DecideKeyState();
    const auto part = form->ControlPartsTable();
    Canvas::GetInstance().DecideKeyState();
    return part;
  };
  EXPECT_EQ(press(AppData::softLabels_[AppData::SOFT_LIST_PLANE].ToUtf8()), a1) << "row 1, under the header";
  EXPECT_EQ(form->value4_, 1);
  EXPECT_EQ(form->page_, 0);
  EXPECT_EQ(ShownRows(*form), (std::vector<std::string>{"[A]", "a1"}));
  EXPECT_EQ(press(AppData::softLabels_[AppData::SOFT_LIST_ALL].ToUtf8()), e1);
  EXPECT_EQ(form->value4_, 0);
  EXPECT_EQ(form->select_, 0);
  // All three pages are back, so the first swap kept the category table and did not drop it.
  EXPECT_EQ(Categories(form->partsTable_), (std::vector<int32_t>{-1, ENGINE, ARMOR}));
}

TEST_F(PartsTable, TheRemoveRowOnlyWhenTheSlotHeldAPartAndItEmptiesTheSlot) {
  const auto plane = Plane("A");
  const auto fitted = Part("fitted", ENGINE, 0);
  const auto spare = Part("spare", ENGINE, 1);
  const auto gun = Part("gun", GUN, 0);
  // The gun is loose as well, to show that the parts screen passes over it.
  App().parts_ = {spare, gun};
  {
    const auto empty = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, nullptr);
    EXPECT_EQ(ShownRows(*empty), (std::vector<std::string>{"spare"})) << "no remove row, no weapon";
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(empty->IsClosed());
    EXPECT_EQ(empty->result_, 1);
    EXPECT_EQ(empty->parts_, spare);
  }
  // The fitted part is not among the loose parts; the screen lists it because it is the part
  // handed over as the slot's.
  const auto held = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, fitted);
  EXPECT_EQ(ShownRows(*held), (std::vector<std::string>{"-", "fitted", "spare"}))
      << "a remove row heads the slot's part and the loose parts";
  EXPECT_EQ(Selected(*held), "fitted") << "the cursor starts on the slot's part";
  Tap(Canvas::KEY_UP);
  ASSERT_EQ(Selected(*held), "-");
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(held->IsClosed());
  // A removal is a choice made: result_ is 1 with a null part. A caller must tell it from the back
  // key by the result, which is then -1, and not by the part.
  EXPECT_EQ(held->result_, 1);
  EXPECT_EQ(held->parts_, nullptr) << "the remove row empties the slot";
}

// The maximum is the free payload divided by the weapon's weight, held between 1 and the magazine:
// 60 / 7 gives 8, 60 / 100 gives 0 and is raised to 1, 60 / 2 gives 30 and is cut to 5. In the
// last case the held gun weighs 10 * 3 = 30, which leaves 30 free; its load is given back first,
// so the result is 8 again and not 30 / 7 = 4.
TEST_F(PartsTable, EquipScreensSetUseMaximumsFromTheFreePayload) {
  struct Case {
    const char* what;
    int32_t weight, count;
    bool held;  // a gun of weight 10 loaded 3 in the slot being changed
    int32_t useMax;
  };
  // The free payload is PAYLOAD - WEIGHT = 60.
  const Case cases[] = {
      {"the room the free payload gives", 7, 50, false, 8},
      {"never below 1", 100, 50, false, 1},
      {"at most the magazine", 2, 5, false, 5},
      {"the load of the weapon leaving the slot is free", 7, 50, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plane = Plane("A");
    PartsPtr held;
    if (c.held) {
      held = Part("held", GUN, 0, 10);
      plane->Equip(held, game::Airplane::PARTS_ARMS, 0);
      held->SetUseMax(3);
      ASSERT_EQ(plane->GetSpeck(game::AirplaneData::SPECK_WEIGHT, true), WEIGHT + 30);
    }
    const auto gun = Part("gun", GUN, 1, c.weight, c.count);
    // The load starts at 1, so a maximum of 8 or 5 can only come from the set-up of the screen.
    gun->SetUseMax(1);
    App().parts_ = {gun};
    const auto form = OpenEquip(SubForm::TYPE_EQUIP_ARMS, plane, held);
    EXPECT_EQ(gun->useMax_, c.useMax);
    if (held) {
      EXPECT_EQ(held->useMax_, 3) << "the slot's own weapon keeps its load";
    }
    // The screen is closed and a frame run before the next case, which opens its own screen with a
    // new aircraft.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(PartsTable, TheChoiceIsRefusedWhereTheAircraftCannotTakeIt) {
  struct Case {
    const char* what;
    int32_t category;
    int32_t fittedOfCategory;  // parts of the category already on the aircraft
    int32_t bits;
    std::string notice;
  };
  // The first case sets bit 0 alone, so armour, bit 1, is not taken. The other two fill every
  // place of the category, and the notice differs: a category of one place says it is fitted
  // already, one of more places names the limit.
  const Case cases[] = {
      {"a category the model does not take", ARMOR, 0, 1 << ENGINE, "この機体は<co=60,100,200>ｱｰﾏｰ</co>を\n装着出来ません"},
      {"a full category of one place", ENGINE, 1, 0b111, "ｴﾝｼﾞﾝﾊﾟｰﾂは装着済みです"},
      {"a full category of two places", ARMOR, 2, 0b111, "ｱｰﾏｰﾊﾟｰﾂは 2個まで装着出来ます"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plane = Plane("A", c.bits);
    // The parts are put straight into the places of the aircraft, without Equip, so that the
    // category is full before the screen opens and counts them.
    for (int32_t i = 0; i < c.fittedOfCategory; ++i) plane->parts_[0][i] = Part("on", c.category, 0);
    const auto candidate = Part("candidate", c.category, 1);
    App().parts_ = {candidate};
    const auto form = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, nullptr);
    Tap(Canvas::KEY_SELECT);
    // A refusal keeps the choice open beneath its notice, so the player can pick another part;
    // CloseToBase then has both to close.
    EXPECT_FALSE(form->IsClosed());
    EXPECT_EQ(TopText(), c.notice);
    CloseToBase();
  }
}

TEST_F(PartsTable, ThePartLeavingTheSlotDoesNotCountAgainstItsCategory) {
  const auto plane = Plane("A");
  const auto fitted = Part("fitted", ENGINE, 0);
  plane->parts_[0][0] = fitted;
  const auto spare = Part("spare", ENGINE, 1);
  // The loose armour is there to give the table a second category. With engines alone there would
  // be just the all page, and no engine page for the screen to open on.
  App().parts_ = {Part("armour", ARMOR, 0), spare};
  const auto form = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, fitted);
  ASSERT_EQ(form->partsTable_.size(), 3u);
  EXPECT_EQ(form->partsTable_[static_cast<size_t>(form->page_)].category, ENGINE) << "it opens on its category";
  // One engine is fitted in a category of one place, but as it is leaving the slot it counts as 0.
  // Counted as 1, the category would be full and the spare refused.
  EXPECT_EQ(form->equipPartsCategories_[ENGINE][0], 0);
  EXPECT_EQ(form->equipPartsCategories_[ENGINE][1], 1);
  // The cursor starts on the fitted engine, so one step down reaches the spare, which has the
  // higher sort number.
  Tap(Canvas::KEY_DOWN);
  ASSERT_EQ(Selected(*form), "spare");
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(form->IsClosed()) << "the engine replaces the one leaving its single place";
  EXPECT_EQ(form->parts_, spare);
}

TEST_F(PartsTable, APartWithSpecialEffectsTellsItsEventsOnce) {
  AppData& app = App();
  auto effect = std::make_shared<game::SpecialEffectData>();
  effect->id_ = 3;
  effect->name_ = orvel::String(u"連射");
  // Four places make index 3 valid, the id that the first number of the part's effect row names.
  app.specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>(4);
  app.specialEffectData_[3] = effect;
  const auto plane = Plane("A");
  const auto part = Part("effect", ARMOR, 0);
  part->specialEffects_ = game::IntTable{game::IntArray{3, 10, 0, 0}};
  const auto plain = Part("plain", ARMOR, 1);
  app.parts_ = {part, plain};
  // The counts are read before the first screen opens, so the checks measure what the choices add,
  // whatever the events had run before.
  const int32_t told = app.eventNum_[474];
  const int32_t follow = app.eventNum_[475];

  auto form = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, nullptr);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->result_, 1);
  EXPECT_EQ(form->parts_, part);
  EXPECT_EQ(app.eventNum_[474], told + 1);
  EXPECT_EQ(app.eventNum_[475], follow + 1);
  CloseToBase();

  // The same steps on a second screen still make a choice, but both counts stay where the first
  // one left them.
  form = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, nullptr);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->result_, 1);
  EXPECT_EQ(app.eventNum_[474], told + 1) << "told once";
  EXPECT_EQ(app.eventNum_[475], follow + 1);
}

TEST_F(PartsTable, BackAndAnEmptyPageCloseWithoutAChoice) {
  const auto plane = Plane("A");
  App().parts_ = {Part("gun", GUN, 0)};
  // The single loose part is a gun, so the parts screen has no row. Select then closes it with -1,
  // the same result as the back key.
  const auto empty = OpenEquip(SubForm::TYPE_EQUIP_PARTS, plane, nullptr);
  ASSERT_TRUE(ShownRows(*empty).empty()) << "no part that is not a weapon";
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(empty->IsClosed());
  EXPECT_EQ(empty->result_, -1);

  // The arms screen does list the gun, so there is a part whose info pages can be switched.
  const auto arms = OpenEquip(SubForm::TYPE_EQUIP_ARMS, plane, nullptr);
  Frame();
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1), "切替");
  EXPECT_TRUE(PressLabel("切替"));
  EXPECT_EQ(arms->tab_, 1) << "the next info page of the part";
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_TRUE(arms->IsClosed());
  EXPECT_EQ(arms->result_, -1);
}

}  // namespace
}  // namespace gametest
