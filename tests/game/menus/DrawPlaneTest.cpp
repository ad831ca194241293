// The airplane view box and the plane card screens: what the view returns
// and leaves behind, and the touch areas each card page and footer
// registers (place, size and value).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace game {

// Lets a test reach partsSlotCell directly, with plain numbers and without opening a form or
// drawing. The three values come back as the cell's left, right and top edge.
class SubFormDrawingTestPeer {
 public:
  static std::array<int32_t, 3> PartsSlotCell(int32_t left, int32_t right, int32_t top, int32_t index,
                                              int32_t count) {
    return SubFormDrawing::partsSlotCell(left, right, top, index, count);
  }
};

}  // namespace game

namespace gametest {
namespace {

using game::Airplane;
using game::AppData;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using PlanePtr = std::shared_ptr<Airplane>;
using SubFormPtr = std::shared_ptr<SubForm>;

// A flat copy of one touch component. The place is where it was drawn, while w and h include the
// touch margins, so x + w need not be the drawn right edge. In value the bits above the low 16
// hold the kind and the low 16 the index. The field order matters, because Areas fills it by
// position.
struct Area {
  int32_t id, x, y, w, h, value;
};

// Every text and filled rectangle a drawing shows, with the colour (RGB)
// it is drawn in.
class TextColours final : public orvel::Graphics::DrawObserver {
 public:
  // In args the first two are the place. For a text the third is the anchor; for a fill the last
  // two are width and height, and the text stays empty.
  struct Text {
    std::string text;
    std::array<float, 4> args;
    int32_t rgb;
  };
  // Installs itself for its own lifetime and puts the former observer back at the end. Observers
  // therefore have to be destroyed in the reverse order of their creation, which plain local
  // variables do. Copying is ruled out because a copy would restore the former observer a second
  // time.
  TextColours() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~TextColours() override { orvel::Graphics::SetDrawObserver(previous_); }
  TextColours(const TextColours&) = delete;
  TextColours& operator=(const TextColours&) = delete;
  // The colour is read during the call, since the Graphics may change it before the next one. The
  // mask keeps the 24 colour bits and drops what lies above. Nothing is passed on to previous_, so
  // an outer observer sees no drawing while this one is installed.
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    if (call.Text != nullptr) texts.push_back({call.Text->ToUtf8(), call.Args, g.GetColor() & 0xFFFFFF});
    // Wrapped in a std::string so that the characters are compared and not two pointers.
    if (std::string(call.Name) == "FillRect") fills.push_back({std::string(), call.Args, g.GetColor() & 0xFFFFFF});
  }
  std::vector<Text> texts;
  std::vector<Text> fills;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

// Packs the parts as 0xRRGGBB, the form TextColours records: Rgb(255, 150, 60) is 0xFF963C. Each
// part has to lie in 0 to 255, or it would spill into its neighbour.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r << 16 | g << 8 | b; }

// Bench for the card screens. A test puts aircraft in place with Own, opens a form with Screen,
// sets the form's fields and then repaints it, either through Areas to collect touch areas or
// under an observer to collect drawing calls. Of and OptionOf pick from what the last repaint
// registered.
class PlaneCard : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    AppData& app = App();
    // The three lists start empty, so that the aircraft a test adds are the only ones a screen can
    // show and page 0 is the first of them.
    app.airplanes_.clear();
    app.salvageAirplanes_.clear();
    app.trunkAirplanes_.clear();
    // Takes the first filled entry, since the table may have empty ones. If there is none, the
    // fatal check in SetUp keeps the test body from running without a model.
    for (int32_t i = 0; i < app.airplaneData_.Length() && !model_; ++i) model_ = app.airplaneData_[i];
    ASSERT_NE(model_, nullptr);
    // The bench loads no art: every bank the card draws from draws nothing.
    for (auto* set : {&app.resCom_, &app.resGame_, &app.resHangar_, &app.resRunway_, &app.resAirplane_,
                      &app.resParts_, &app.resBody_, &app.resHead_, &app.resCap_, &app.resResident_,
                      &app.resBullet_}) {
      *set = BlankSet();
    }
  }
  // Builds a new set on each call, so that one bank of App can be replaced or changed without
  // touching the others. Each seb slot gets the blank bank, so a drawing call for any of them
  // finds something to draw from.
  static std::shared_ptr<orvel::ResourceManager> BlankSet() {
    auto set = MakeSet(260, 0);
    const auto blank = PieceBank(64, {{}});
    for (int32_t i = 0; i < set->seb.Length(); ++i) PutBank(set, i, blank);
    return set;
  }
  // The aircraft goes to the end of the player's list and the same object is returned, so what a
  // test changes on it afterwards shows in the next repaint. All aircraft made here share model_.
  PlanePtr Own(const char16_t* name) {
    auto plane = std::make_shared<Airplane>(model_);
    plane->name_ = orvel::String(name);
    App().airplanes_.push_back(plane);
    return plane;
  }
  // A weapon model of the master data, standing on a cart or not.
  game::PartsPtr Weapon(bool cart) {
    // A reference, so that the longer table assigned below replaces the one in App and not a local
    // copy.
    auto& models = App().partsData_;
    int32_t id = 1;
    while (id < models.Length() && models[id] && models[id]->id_ != 900 + (cart ? 1 : 0)) ++id;
    if (id >= models.Length()) {
      // The table is full, so a new one with a single extra slot takes over the old entries. The
      // new last slot is empty, and that is where the model is made.
      sys::Array<std::shared_ptr<game::PartsData>> grown(id + 1);
      for (int32_t i = 0; i < models.Length(); ++i) grown[i] = models[i];
      models = grown;
    }
    if (!models[id]) {
      auto data = std::make_shared<game::PartsData>();
      data->id_ = id;
      data->flag_ = cart ? game::PartsData::FLAG_CART : 0;
      // A count above 1 is what the test of the load arrows needs: it compares a weapon at one
      // load with the same weapon at its full count.
      data->speck_[game::PartsData::SPECK_COUNT] = 4;
      // A weapon's category: the first one of the arms.
      const auto& categories = App().partsCategoryData_;
      data->category_ = 0;
      // Empty category entries are passed over. Reaching the end of the table means that no
      // category has the arms flag.
      while (data->category_ < categories.Length() &&
             !(categories[data->category_] && categories[data->category_]->Check(game::PartsCategoryData::FLAG_ARMS))) {
        ++data->category_;
      }
      if (data->category_ >= categories.Length()) {
        // The content has none: the first category becomes one.
        data->category_ = 0;
        // This changes the category record that App itself holds, not a copy, so the whole bench
        // sees the first category as one of arms from here on.
        categories[0]->flag_ |= game::PartsCategoryData::FLAG_ARMS;
      }
      models[id] = data;
    }
    return std::make_shared<game::Parts>(models[id]);
  }
  // Opens the form, runs one frame and only then hands it to the caller, so fields set by the
  // callback or by the test come after the first update and before the next repaint. A test that
  // opens several screens pops each one and runs a frame before the next.
  SubFormPtr Screen(int32_t type, const std::function<void(SubForm&)>& set = {}) {
    auto form = Open(std::make_shared<SubForm>(type));
    Frame();  // a screen shows from its first update on
    // The default is an empty function, and calling that would throw.
    if (set) set(*form);
    return form;
  }
  // The areas the form's repaint registers.
  static std::vector<Area> Areas(SubForm& form) {
    GameView& view = GameView::GetInstance();
    // Components of an earlier repaint would otherwise be counted with the new ones.
    view.ClearTouchComponent();
    // Registering is on for this one Draw only, so that drawing done elsewhere adds no areas to
    // the list.
    view.SetTouchRegistEnable(true);
    orvel::Graphics g;
    form.Draw(g);
    view.SetTouchRegistEnable(false);
    std::vector<Area> areas;
    // The list's order is kept, and the tests rely on it when they take commands[0] for the left
    // or upper box.
    for (const auto& c : view.GetComponents()) {
      // Where the area was drawn (its size has the kind's margins).
      if (c) areas.push_back({c->id, c->paintX, c->paintY, c->width, c->height, c->value});
    }
    return areas;
  }
  // Picks the areas of one id, in their order. A kind of -1 takes them all; otherwise the bits of
  // the value above the low 16 must equal the kind, so VALUE_SELECT2 finds both VALUE_SELECT2 | 0
  // and VALUE_SELECT2 | 1. Kind 0 finds values without a flag, such as the name's.
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id, int32_t kind = -1) {
    std::vector<Area> out;
    for (const Area& a : areas) {
      if (a.id == id && (kind == -1 || (a.value & ~0xFFFF) == kind)) out.push_back(a);
    }
    return out;
  }
  // Looks in the components the view holds now, so it has to follow the Areas call whose option is
  // wanted. The first one with the id wins; null means there is none.
  static orvel::TouchOption::Ptr OptionOf(int32_t id) {
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c && c->id == id) return c->option;
    }
    return nullptr;
  }
  // The card's inner box {L, T, R, B} of a window 225 + e high.
  static std::array<int32_t, 4> Box(int32_t e = 0) {
    // The extra height e goes into the window's height and into the last argument alike. The tests
    // derive their expected places from this box, so the numbers have to stay those of the card's
    // own window.
    const auto w = MyFormBase::GetWindowLayout(230, 225 + e, 8, 24, 21 + e);
    return {w[MyFormBase::WNDRET_BOX_LEFT], w[MyFormBase::WNDRET_BOX_TOP], w[MyFormBase::WNDRET_BOX_RIGHT],
            w[MyFormBase::WNDRET_BOX_BOTTOM]};
  }

  // The master data's own object, shared by the aircraft of a test. A test that needs other
  // figures copies it first.
  std::shared_ptr<game::AirplaneData> model_;
};

TEST_F(PlaneCard, TheMainPageRegistersTheNameAndThreeWeaponRowsBelowIt) {
  Own(u"a");
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  const auto areas = Areas(*form);
  const auto [L, T, R, B] = Box();
  const auto names = Of(areas, GameView::ID_DLGSEL, 0);
  // Fatal, because names[0] is read next.
  ASSERT_EQ(names.size(), 1u);
  const Area name = names[0];
  // Rows from (L + 8, T + 62), 20 apart; the name at (L + 63, T - 17).
  const auto rows = Of(areas, GameView::ID_DLGSEL, GameView::VALUE_SCROLL_SELECT);
  ASSERT_EQ(rows.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Area& row = rows[static_cast<size_t>(i)];
    // Rows and name are compared with each other, so the test does not depend on where the window
    // stands. Across it is 8 - 63 = -55 and down 62 + 17 = 79, so the third row starts 79 + 40 =
    // 119 below the name.
    EXPECT_EQ(row.x, name.x - 55);
    EXPECT_EQ(row.y, name.y + 79 + 20 * i);
    EXPECT_EQ(row.value, GameView::VALUE_SCROLL_SELECT | i);
  }
  // The repair and customise boxes while the weapons have no focus.
  form->focus_ = 1;
  const auto commands = Of(Areas(*form), GameView::ID_DLGCMD, GameView::VALUE_SELECT2);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].value, GameView::VALUE_SELECT2 | 0);
  EXPECT_EQ(commands[1].value, GameView::VALUE_SELECT2 | 1);
  EXPECT_EQ(commands[0].y, commands[1].y) << "side by side";
  EXPECT_LT(commands[0].x, commands[1].x);
  // The boxes stand on the footer line, B + 4: 1 above it.
  EXPECT_EQ(commands[0].y - name.y, (B + 4 - 1) - (T - 17));
}

// Each screen is opened with one aircraft and its areas are counted: those of the name, of the
// weapon rows and, where the case gives a value, of the footer.
TEST_F(PlaneCard, WhoMayTouchTheRowsAndTheNameDependsOnTheScreen) {
  struct Case {
    const char* what;
    int32_t type;
    size_t names, rows;
    int32_t footer;  // the value of the footer command, -1 for none checked
  } cases[] = {
      {"information", SubForm::TYPE_AIRPLANE_INFO, 1, 3, -1},
      {"boarding", SubForm::TYPE_BOARD_AIRPLANE, 1, 3, GameView::VALUE_FOCUS | 1},
      {"the arena's opponent: neither, and a command of no effect", SubForm::TYPE_ARENA_AIRPLANE_INFO, 0, 0,
       GameView::VALUE_DUMMY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlanePtr plane = Own(u"a");
    const auto form = Screen(c.type);
    if (c.type == SubForm::TYPE_ARENA_AIRPLANE_INFO) {
      // The opponent's aircraft reaches the screen through its pilot: the character is packed into
      // ary1_, and list1_ and page_ both lead to entry 0. All of it has to be in place before
      // Areas repaints the form.
      auto pilot = std::make_shared<game::Character>(0);
      pilot->plane_ = plane;
      form->ary1_ = {std::make_shared<game::DataPack>(pilot)};
      form->list1_ = game::IntArray{0};
      form->page_ = 0;
    }
    form->focus_ = 1;
    const auto areas = Areas(*form);
    EXPECT_EQ(Of(areas, GameView::ID_DLGSEL, 0).size(), c.names);
    EXPECT_EQ(Of(areas, GameView::ID_DLGSEL, GameView::VALUE_SCROLL_SELECT).size(), c.rows);
    // The information screen is left out because its footer has two commands, which the test
    // before this one checks.
    if (c.footer != -1) {
      const auto footer = Of(areas, GameView::ID_DLGCMD);
      ASSERT_EQ(footer.size(), 1u);
      EXPECT_EQ(footer[0].value, c.footer);
    }
    Frame();
    // The form is closed and a frame run before the list is emptied, so that the next case starts
    // with its own aircraft as the only one.
    form->Pop(-1);
    Frame();
    App().airplanes_.clear();
  }
}

TEST_F(PlaneCard, InWeaponModeAnEmptySelectedSlotWidensTheRowsAndLoadsGetArrows) {
  const PlanePtr plane = Own(u"a");
  const game::PartsPtr weapon = Weapon(false);
  ASSERT_TRUE(weapon->IsNum()) << "a weapon of counted loads";
  plane->parts_[Airplane::PARTS_ARMS][0] = weapon;
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  // Repaints the form and gives the third row's width, or -1 when there are not exactly three
  // rows. The check on narrow below keeps that -1 out of the comparisons.
  const auto lastRow = [&] {
    const auto rows = Of(Areas(*form), GameView::ID_DLGSEL, GameView::VALUE_SCROLL_SELECT);
    return rows.size() == 3 ? rows[2].w : -1;
  };
  form->mode_ = 1;
  // Slot 0 holds the weapon and slot 1 is empty. Only the selection changes between the two
  // measurements, so the difference in width comes from the empty slot.
  form->scrollSelect_ = 0;
  const int32_t narrow = lastRow();
  form->scrollSelect_ = 1;
  const int32_t wide = lastRow();
  ASSERT_NE(narrow, -1);
  // The box reaches R - 7 instead of R - 90.
  EXPECT_EQ(wide - narrow, 83);
  form->mode_ = 0;
  EXPECT_EQ(lastRow(), narrow) << "outside weapon mode the rows keep the view's width";

  form->mode_ = 1;
  struct Case {
    int32_t loads;
    // At one load both arrows stand, since it can still go down to none. At the full count only
    // the left one is left.
    size_t fewer, more;
  } cases[] = {{1, 1, 1}, {weapon->GetSpeck(game::PartsData::SPECK_COUNT), 1, 0}};
  ASSERT_GT(cases[1].loads, 1) << "the weapon carries loads";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loads);
    weapon->SetUseMax(c.loads);
    // Makes sure the setter took the number as given; otherwise the arrows would be checked for
    // another load than the case names.
    ASSERT_EQ(weapon->GetUseMax(), c.loads);
    const auto areas = Areas(*form);
    const auto fewer = Of(areas, GameView::ID_ARROWPRESS_L);
    EXPECT_EQ(fewer.size(), c.fewer);
    EXPECT_EQ(Of(areas, GameView::ID_ARROWPRESS_R).size(), c.more);
    // The index in the value is the weapon's slot, 0, although slot 1 is still the selected one.
    for (const Area& a : fewer) EXPECT_EQ(a.value, GameView::VALUE_SCROLL_SELECT | 0);
  }
  plane->state_ = Airplane::STATE_FALL;
  EXPECT_TRUE(Of(Areas(*form), GameView::ID_ARROWPRESS_L).empty()) << "a shot-down aircraft's loads stay";
}

TEST_F(PlaneCard, TheEffectPageScrollsOverAtLeastSevenRows) {
  Own(u"a");
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  form->scrollValue_ = 2;
  // Ties the scroll position 2 to the effect page, so that a changed order of the tabs fails here
  // and not in the checks of the bar.
  ASSERT_EQ(form->tabs_[2], SubForm::AIRPLANEINFO_EFFECT);
  const auto areas = Areas(*form);
  const auto bars = Of(areas, GameView::ID_VSCROLLBAR4);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].value, GameView::VALUE_PLANEINFO_SUB_SCROLL);
  const auto option = OptionOf(GameView::ID_VSCROLLBAR4);
  ASSERT_NE(option, nullptr);
  ASSERT_EQ(option->args.Length(), 3);
  // The aircraft has no effects, yet the list is treated as seven rows long: the first argument is
  // one less than that and the second is the seven itself.
  EXPECT_EQ(option->args[0], 6) << "no effects: seven rows";
  EXPECT_EQ(option->args[1], 7);
  EXPECT_EQ(option->args[2], GameView::VALUE_PLANEINFO_SUB_SELECT);
  EXPECT_EQ(Of(areas, GameView::ID_DLGSEL).size(), 0u) << "the name is touched on the main page only";
}

TEST_F(PlaneCard, TheSalvageCommandsOfTheLostAircraftScreen) {
  auto plane = std::make_shared<Airplane>(model_);
  plane->state_ = Airplane::STATE_FALL;
  // The lost aircraft stands in the salvage list alone; the player's own list stays empty.
  App().salvageAirplanes_.push_back(plane);
  const auto form = Screen(SubForm::TYPE_LOST_PLANE, [](SubForm&) {});
  form->list1_ = game::IntArray{100};
  form->page_ = 0;
  form->select2_ = 1;
  const auto commands = Of(Areas(*form), GameView::ID_DLGCMD, GameView::VALUE_SELECT2);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].value, GameView::VALUE_SELECT2 | 0);
  EXPECT_EQ(commands[1].value, GameView::VALUE_SELECT2 | 1);
  EXPECT_EQ(commands[0].y, commands[1].y) << "side by side";
  EXPECT_LT(commands[0].x, commands[1].x);
}

TEST_F(PlaneCard, TheSaleScreenHasATrunkLineOnlyOnceTheEventHappened) {
  Own(u"a");
  struct Case {
    const char* what;
    int32_t arg1;
    bool event;
    size_t commands;
  } cases[] = {{"opened with the trunk before the event", 1, false, 1},
               {"opened with the trunk after it", 1, true, 2},
               {"opened without the trunk", 0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written in each case, also as 0, because the event count stays in App from one case to the
    // next.
    App().eventNum_[582] = c.event ? 1 : 0;
    const auto form = Screen(SubForm::TYPE_SALE_PLANE_SELECT);
    // Set after the form is open, so the trunk line has to follow the field at the repaint. It
    // takes both this and the event: with either one missing a single command is left.
    form->arg1_ = c.arg1;
    const auto commands = Of(Areas(*form), GameView::ID_DLGCMD, GameView::VALUE_SELECT2);
    ASSERT_EQ(commands.size(), c.commands);
    if (c.commands == 2) {
      EXPECT_EQ(commands[1].value, GameView::VALUE_SELECT2 | 1);
      EXPECT_EQ(commands[1].y - commands[0].y, 21);
    }
    form->Pop(-1);
    Frame();
  }
}

TEST_F(PlaneCard, TheRepairBoxOfAnUndamagedAircraftIsGreyAndCostsNothing) {
  const PlanePtr plane = Own(u"a");
  struct Case {
    const char* what;
    bool damaged;
    const char* text;
    bool grey;
  } cases[] = {{"undamaged", false, "機体修理", true}, {"damaged", true, "で機体修理", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plane->durability_ = c.damaged ? 0 : plane->GetDurabilityMax(true);
    // Checks the premise of the case first: full durability costs nothing to repair, and a
    // durability of 0 costs something.
    ASSERT_EQ(plane->GetRepairCost() > 0, c.damaged);
    const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
    form->focus_ = 1;
    TextColours seen;
    orvel::Graphics g;
    form->Draw(g);
    const auto [L, T, R, B] = Box();
    int32_t found = 0;
    for (const auto& t : seen.texts) {
      // Both wordings pass the filter on the footer line, so a wrong one is reported by the
      // comparison of the text and not just as a missing line.
      if (t.args[1] != B + 4 || (t.text != "機体修理" && t.text != "で機体修理")) continue;
      ++found;
      EXPECT_EQ(t.text, c.text);
      // Compares two truths, so grey is required of the undamaged aircraft and forbidden for the
      // damaged one.
      EXPECT_EQ(t.rgb == Rgb(128, 128, 128), c.grey);
    }
    EXPECT_EQ(found, 1);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(PlaneCard, AResistanceShowsItsDistanceFromAHundredGreenAboveRedBelowAndDarkAtIt) {
  auto model = std::make_shared<game::AirplaneData>(*model_);
  // A new array filled value by value, so that the figures set below cannot reach the ones of
  // model_.
  model->speck_ = game::IntArray(model_->speck_.Length());
  for (int32_t i = 0; i < model_->speck_.Length(); ++i) model->speck_[i] = model_->speck_[i];
  const auto& shown = game::AirplaneData::DEFSPECKSHOWS;
  const std::array<int32_t, 3> values{130, 75, 100};
  // The three values repeat over the shown figures: 130, 75, 100, 130 and so on. The expected
  // texts below repeat in the same step, k % 3.
  for (size_t k = 0; k < shown.size(); ++k) model->speck_[shown[k]] = values[k % 3];
  auto plane = std::make_shared<Airplane>(model);
  App().airplanes_.push_back(plane);
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  // With the parts page as the only tab, scroll position 0 is that page.
  form->tabs_ = game::IntArray{SubForm::AIRPLANEINFO_PARTS};
  form->scrollValue_ = 0;
  TextColours seen;
  orvel::Graphics g;
  form->Draw(g);
  const auto [L, T, R, B] = Box();
  std::vector<TextColours::Text> cells;
  for (const auto& t : seen.texts) {
    // The figures are told from the card's other texts by their line alone, B - 20. The fatal
    // count below confirms that nothing else stands on it before the cells are compared by index.
    if (t.args[1] == B - 20) cells.push_back(t);
  }
  ASSERT_EQ(cells.size(), shown.size());
  // The text has no sign: 130 shows as 30 and 75 as 25, and only the colour tells above from
  // below.
  const std::array<std::pair<const char*, int32_t>, 3> want{
      {{"30", Rgb(0, 200, 0)}, {"25", Rgb(255, 0, 0)}, {"0", Rgb(30, 30, 30)}}};
  for (size_t k = 0; k < cells.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cells[k].text, want[k % 3].first);
    EXPECT_EQ(cells[k].rgb, want[k % 3].second);
    EXPECT_EQ(cells[k].args[2], orvel::Graphics::ANCHOR_CENTER);
  }
}

TEST_F(PlaneCard, TheTrunkCheckLineIsGreenWhenChosenAndOrangeWhenChosenOnAnEarlierVisit) {
  Own(u"a");
  struct Case {
    const char* what;
    bool chosen, earlier;
    int32_t rgb;  // of the mark, 0 for none
  } cases[] = {{"not chosen", false, false, 0},
               {"chosen", true, false, Rgb(60, 255, 200)},
               {"chosen on an earlier visit", true, true, Rgb(255, 150, 60)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Screen(SubForm::TYPE_TRUNK_PUSH_SELECT);
    form->page_ = 0;
    form->selectList_ = sys::Array<bool>(1);
    form->selectList_[0] = c.chosen;
    // Emptied first, so that only the last case has an entry of an earlier visit. That entry is
    // the pack of 0, the one aircraft's place in the list.
    form->ary3_.clear();
    if (c.earlier) form->ary3_.push_back(std::make_shared<game::DataPack>(0));
    TextColours seen;
    orvel::Graphics g;
    form->Draw(g);
    const auto [L, T, R, B] = Box();
    const int32_t fy = B + 4;
    std::optional<int32_t> label;
    for (const auto& t : seen.texts) {
      if (t.text == "飛行機を預ける" && t.args[1] == fy) label = static_cast<int32_t>(t.args[0]);
    }
    ASSERT_TRUE(label.has_value());
    // The text stands 14 right of the box, x1; the mark from x1 - 10, 14 high.
    const int32_t x1 = *label - 14;
    std::vector<int32_t> marks;
    for (const auto& f : seen.fills) {
      // Measured from the text, the mark starts 14 + 10 = 24 points to its left and one above its
      // line. Its width is not checked.
      if (f.args[0] == x1 - 10 && f.args[1] == fy - 1 && f.args[3] == 14) marks.push_back(f.rgb);
    }
    // Comparing whole lists checks the number of marks together with the colour: one mark when
    // chosen, none when not.
    EXPECT_EQ(marks, c.rgb == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.rgb});
    form->Pop(-1);
    Frame();
  }
}

// The cells fill downwards, three to a column. With L, R and T of 10, 220 and 10 the rows stand at
// 19, 36 and 53, so index 5 is the second column's third row. Seven slots split the 192 points
// into three columns of 64, which moves index 3 from 115 to 83.
TEST(PlaneCardParts, SlotsStandInColumnsOfThreeAndASeventhOpensAThirdColumn) {
  using Peer = game::SubFormDrawingTestPeer;
  // Inside (L + 9, R - 9) = (19, 211): two columns of 96 for six slots.
  struct Case {
    int32_t index, count;
    std::array<int32_t, 3> want;
  } cases[] = {{0, 6, {19, 115, 19}}, {2, 6, {19, 115, 53}}, {3, 6, {115, 211, 19}}, {5, 6, {115, 211, 53}},
               {3, 4, {115, 211, 19}}, {6, 7, {147, 211, 19}}, {3, 7, {83, 147, 19}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
    EXPECT_EQ(Peer::PartsSlotCell(10, 220, 10, c.index, c.count), c.want);
  }
}

// --- the airplane view box ---------------------------------------------------

TEST_F(PlaneCard, TheViewReturnsTheCartsOfCartWeaponsOnly) {
  const PlanePtr plane = Own(u"a");
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  orvel::Graphics g;
  const size_t fighters = App().fighters_.size();
  // Leaves old places in the form's result, so the nulls checked next show that the call clears
  // them and does not merely leave them unset.
  for (game::IntArray& entry : form->drawAirplaneView_result) entry = game::IntArray{1, 1};
  auto result = form->DrawAirplaneView(g, 10, 20, 200, 100, nullptr, 100);
  for (const auto& entry : result) EXPECT_TRUE(entry.IsNull()) << "no aircraft: ten nulls";

  plane->parts_[Airplane::PARTS_ARMS][0] = Weapon(true);
  plane->parts_[Airplane::PARTS_ARMS][1] = Weapon(false);
  plane->parts_[Airplane::PARTS_ARMS][2] = Weapon(true);
  result = form->DrawAirplaneView(g, 10, 20, 200, 100, 110, plane, true, 100, 100);
  // Fatal, since the entry's two numbers, x and y, are read below.
  ASSERT_FALSE(result[0].IsNull());
  EXPECT_TRUE(result[1].IsNull()) << "a weapon without a cart";
  ASSERT_FALSE(result[2].IsNull());
  for (size_t i = 3; i < result.size(); ++i) EXPECT_TRUE(result[i].IsNull());
  // Column 0 stands 19 above the floor, column 2 ten right and 5 below.
  EXPECT_EQ(result[0][1], 110 - 19);
  EXPECT_EQ(result[2][0] - result[0][0], 10);
  EXPECT_EQ(result[2][1], 110 + 5);
  // The form also keeps the place in its buffer under the same slot, and the two have to agree.
  EXPECT_EQ(form->drawAirplaneView_buffer[2], (std::array<int32_t, 2>{result[2][0], result[2][1]}));
  EXPECT_EQ(App().fighters_.size(), fighters) << "the view's fighter is taken away again";

  plane->state_ = Airplane::STATE_FALL;
  result = form->DrawAirplaneView(g, 10, 20, 200, 100, 110, plane, true, 100, 100);
  for (const auto& entry : result) EXPECT_TRUE(entry.IsNull()) << "a shot-down aircraft stands no carts";
  EXPECT_EQ(App().fighters_.size(), fighters);
}

TEST_F(PlaneCard, AFourthWeaponStandsFortyFivePointsRightOfTheFirstAtItsHeight) {
  const PlanePtr plane = Own(u"a");
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  orvel::Graphics g;
  // Replaced by an array of four, so that slot 3 exists whatever number of slots the model gives.
  // The two slots between stay empty.
  plane->parts_[Airplane::PARTS_ARMS] = sys::Array<game::PartsPtr>(4);
  plane->parts_[Airplane::PARTS_ARMS][0] = Weapon(true);
  plane->parts_[Airplane::PARTS_ARMS][3] = Weapon(true);
  const auto result = form->DrawAirplaneView(g, 10, 20, 200, 100, 110, plane, true, 100, 100);
  ASSERT_FALSE(result[0].IsNull());
  ASSERT_FALSE(result[3].IsNull());
  EXPECT_TRUE(result[1].IsNull() && result[2].IsNull()) << "empty slots";
  EXPECT_EQ(result[3][0] - result[0][0], 45);
  EXPECT_EQ(result[3][1], result[0][1]);
}

TEST_F(PlaneCard, TheViewsFighterLeavesTheSceneHoweverTheDrawingEnds) {
  // The cart's shadow is a real piece, so that the scene draws while the
  // fighter stands in the list.
  auto game = MakeSet(260, 1);
  game->img[0] = CoordSheet(80, 80);
  const auto blank = PieceBank(64, {{}});
  for (int32_t i = 0; i < game->seb.Length(); ++i) PutBank(game, i, blank);
  // Put in after the loop, which would otherwise overwrite it with the blank bank.
  PutBank(game, 17, PieceBank(2, {{Piece(0, 0, 0, 0, 0, 0, 4, 4), Piece(1, 0, 0, 0, 0, 0, 4, 4)}}));
  App().resGame_ = game;
  const PlanePtr plane = Own(u"a");
  plane->parts_[Airplane::PARTS_ARMS][0] = Weapon(true);
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  orvel::Graphics g;
  const size_t fighters = App().fighters_.size();
  size_t calls = 0;
  {
    // A run without a failure counts the drawing calls. The inner block ends this recorder before
    // the failing ones take their turn.
    DrawRecorder all;
    form->DrawAirplaneView(g, 10, 20, 200, 100, 110, plane, true, 100, 100);
    calls = all.Calls().size();
  }
  ASSERT_GT(calls, 1u) << "the backdrop's frame and the cart's shadow at least";
  // A failure of the backdrop goes on to the caller; one of an object of
  // the scene is the scene's to log, and the view goes on. Either way the
  // fighter is gone.
  for (size_t at = 0; at < calls; ++at) {
    // Call 0 is the backdrop's frame and the later ones belong to the scene, so going through them
    // all covers both ways a drawing can end.
    SCOPED_TRACE("failing at primitive " + std::to_string(at));
    DrawRecorder recorder;
    recorder.FailAt(at);
    bool thrown = false;
    try {
      form->DrawAirplaneView(g, 10, 20, 200, 100, 110, plane, true, 100, 100);
    } catch (const DrawRecorder::DrawFailure&) {
      thrown = true;
    }
    // Shows that the planned failure was really reached; otherwise the fighter count would only
    // confirm an ordinary run.
    EXPECT_TRUE(recorder.Failed());
    EXPECT_EQ(thrown, at == 0) << "only the frame is outside the scene";
    EXPECT_EQ(App().fighters_.size(), fighters);
  }
}

TEST_F(PlaneCard, ALostAircraftsPanelCentresItsLinesAndKeepsThemAtLeastAThousandWide) {
  const PlanePtr plane = Own(u"a");
  plane->state_ = Airplane::STATE_FALL;
  const auto form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  constexpr int32_t x = 10, y = 20, w = 200, h = 100;
  const int32_t cx = x + w / 2;
  struct Case {
    const char* what;
    int32_t page;
    // With the box at 20 and 100 high, the main page's first line stands at 20 + 28 + 1 = 49 and
    // the parts page's at 20 + 100 - 46 = 74. The time follows 18 below it and the cost 32 below
    // it.
    int32_t ly;
  } cases[] = {{"main page: the middle of the box", SubForm::AIRPLANEINFO_MAIN, y + (h - 44) / 2 + 1},
               {"parts page: above the box's foot", SubForm::AIRPLANEINFO_PARTS, y + h - 46}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->tabs_ = game::IntArray{c.page};
    form->scrollValue_ = 0;
    orvel::Graphics g;
    const size_t fighters = App().fighters_.size();
    DrawRecorder recorder;
    form->DrawAirplaneView(g, x, y, w, h, y + h - 5, plane, true, w, 100);
    EXPECT_EQ(App().fighters_.size(), fighters) << "no fighter for a lost aircraft";
    const auto texts = recorder.Named("DrawString");
    // Gives the first text drawn with exactly these letters, or nothing, so that a missing line
    // fails its own check before its place is read.
    const auto find = [&](const std::string& text) {
      const auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == text; });
      return it == texts.end() ? std::optional<DrawRecorder::Call>() : std::optional<DrawRecorder::Call>(*it);
    };
    const auto label = find("墜落中");
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(label->args[0], cx);
    EXPECT_EQ(label->args[1], c.ly);
    const auto cost = find("費用");
    ASSERT_TRUE(cost.has_value());
    EXPECT_EQ(cost->args[1], c.ly + 32);
    // The cost's value closes the line at the mirror of its label's start.
    const auto value = std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
      return t.args[1] == c.ly + 32 && t.text != "費用";
    });
    ASSERT_NE(value, texts.end());
    EXPECT_EQ(value->args[2], orvel::Graphics::ANCHOR_RIGHT);
    // The line is centred when its left end is as far from cx as its right end. One point is
    // allowed for the rounding of the half width.
    EXPECT_NEAR(value->args[0] - cx, cx - cost->args[0], 1.0f);
    // However low the cost, the line is as wide as a thousand's.
    const int32_t least = g.StringWidth(form->LT(u"費用")) + g.StringWidth(form->YEN(1000)) + 10;
    // The least width is the label, the amount for 1000 and a gap of 10, measured with the same
    // Graphics. One point less is accepted for rounding.
    EXPECT_GE(value->args[0] - cost->args[0], static_cast<float>(least - 1));
    // The time line between them, its value right-aligned at the same end.
    const auto time = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.args[1] == c.ly + 18; });
    ASSERT_NE(time, texts.end());
  }
}

// The card's marks as the demo content draws them, on the software screen.
class PackedCardMarks : public PackedBench<MenuBench> {
 protected:
  // The lit columns of the screen's rectangle, left to right.
  static std::vector<int32_t> LitColumns(int32_t x, int32_t y, int32_t w, int32_t h) {
    // A column counts as lit when one of its pixels is not black, so the screen has to be cleared
    // before the drawing under test. The break enters each column once, and the list rises from
    // left to right, as the search for gaps needs.
    std::vector<int32_t> columns;
    for (int32_t cx = x; cx < x + w; ++cx) {
      for (int32_t cy = y; cy < y + h; ++cy) {
        const auto p = testsupport::ScreenAt(cx, cy);
        if ((p.r | p.g | p.b) != 0) {
          columns.push_back(cx);
          break;
        }
      }
    }
    return columns;
  }
  orvel::ResourceManager& Com() { return *App().resCom_; }
};

// Each compatibility of the figures' last row: in a cell of
// GetEvenlyDivisionArea(R - 80, R - 10, 5, k, 2) at 0.84, the target's
// kind from the cell's left and the rank badge ending at its right, one
// figure row (14) high from y - 1, side by side.
TEST_F(PackedCardMarks, TheCompatibilityMarksStayInTheirCellOfTheFigureRow) {
  constexpr int32_t R = 227, y = 200;
  for (int32_t k = 0; k < 2; ++k) {
    const auto a = AppData::GetEvenlyDivisionArea(R - 80, R - 10, 5, k, 2);
    for (int32_t rank = 0; rank < 5; ++rank) {
      SCOPED_TRACE("cell " + std::to_string(k) + " rank " + std::to_string(rank));
      Clear();
      // The checks expect the marks to start at a[0] itself, so the scale has to shrink a picture
      // from its drawing point and leave that point where it is.
      g_.PushMatrix(orvel::Matrix::Scale(0.84f, 0.84f, 0, 0));
      Com().DrawSeb(g_, static_cast<float>(a[0]), static_cast<float>(y - 1), 78, k);
      // Taken before the badge is drawn, because afterwards the two can no longer be told apart by
      // their bounds. The right and lower bounds lie one past the last lit pixel, and -1 means
      // nothing is lit.
      const auto kind = testsupport::ScreenLitBounds();
      Com().DrawSebAnchor(g_, static_cast<float>(a[1]), static_cast<float>(y - 1), 103, rank,
                          orvel::Graphics::ANCHOR_RIGHT);
      g_.PopMatrix();
      const auto both = testsupport::ScreenLitBounds();
      ASSERT_NE(kind[2], -1) << "the target's kind shows";
      EXPECT_GE(both[0], a[0]);
      EXPECT_LE(both[2], a[1]);
      EXPECT_GE(both[1], y - 1);
      EXPECT_LE(both[3], y - 1 + 14);
      // The badge begins right of the kind's last column.
      const auto columns = LitColumns(a[0], y - 1, a[1] - a[0], 14);
      // Finds the last column before the first break: in 150, 151, 155 it is 151, and the next
      // entry is 155. The two checks below want that break exactly at the end of the kind, so a
      // break inside the kind fails as well.
      const auto gap = std::adjacent_find(columns.begin(), columns.end(), [](int32_t l, int32_t r) { return r > l + 1; });
      ASSERT_NE(gap, columns.end()) << "the kind and the badge stand apart";
      EXPECT_LT(*gap, kind[2]);
      EXPECT_GE(*(gap + 1), kind[2]);
    }
  }
}

// A resistance cell's head is cut to (c0 + 1, B - 38, w - 2, 16): the
// picture covers all of it from its corner.
TEST_F(PackedCardMarks, TheResistanceCellsHeadFillsItsCut) {
  constexpr int32_t x = 40, y = 120, w = 26;
  Clear();
  g_.PushClip(x, y, w, 16);
  Com().DrawSeb(g_, x, y, 93, 0);
  g_.PopClip();
  int32_t unlit = 0;
  for (int32_t cy = y; cy < y + 16; ++cy) {
    for (int32_t cx = x; cx < x + w; ++cx) {
      const auto p = testsupport::ScreenAt(cx, cy);
      // The inner brackets are needed, since == binds tighter than |. Each black pixel adds one,
      // and a single one within the 26 by 16 cut fails the test.
      unlit += (p.r | p.g | p.b) == 0;
    }
  }
  EXPECT_EQ(unlit, 0);
}

// The header's level caption stands from its corner (R - 30, HY + 4) in
// its 11 by 7 picture, and its two letters keep a column without a stroke
// between them, so it reads as an L and a v.
TEST_F(PackedCardMarks, TheLevelCaptionStandsInItsPlaceAsTwoLetters) {
  constexpr int32_t x = 197, y = 40;
  for (const int32_t bank : {10, 37}) {
    SCOPED_TRACE("bank " + std::to_string(bank));
    Clear();
    Com().DrawSeb(g_, x, y, bank, 0);
    const auto lit = testsupport::ScreenLitBounds();
    EXPECT_GE(lit[0], x);
    EXPECT_GE(lit[1], y);
    EXPECT_LE(lit[2], x + 11);
    EXPECT_LE(lit[3], y + 7);
    std::vector<bool> stroke;
    for (int32_t cx = x; cx < x + 11; ++cx) {
      bool white = false;
      for (int32_t cy = y; cy < y + 7; ++cy) {
        const auto p = testsupport::ScreenAt(cx, cy);
        // Only near-white pixels count as a stroke, so darker lit pixels around the letters do not
        // close the gap between them.
        white = white || (p.r > 200 && p.g > 200 && p.b > 200);
      }
      stroke.push_back(white);
    }
    // Runs of stroke columns: exactly two letters.
    int32_t runs = 0;
    // Counts a run at each stroke column whose left neighbour has none: 1 1 0 1 1 gives 2. The
    // test for i == 0 comes first, so the column before the first is never read.
    for (size_t i = 0; i < stroke.size(); ++i) runs += stroke[i] && (i == 0 || !stroke[i - 1]);
    EXPECT_EQ(runs, 2);
  }
}

// The durability gauge at 0.84 from (R - 46, T + 11), 36 points across:
// it begins at its point, right of its label "耐久度" (R - 80 and 10 points
// a letter), and stays in its 12-row box, its count included.
TEST_F(PackedCardMarks, TheDurabilityGaugeRunsFromItsPointRightOfItsLabel) {
  constexpr int32_t R = 227, T = 60;
  auto& models = App().airplaneData_;
  std::shared_ptr<game::AirplaneData> model;
  for (int32_t i = 0; i < models.Length() && !model; ++i) model = models[i];
  ASSERT_NE(model, nullptr);
  Airplane plane(model);
  // Both values are worked out before the loop starts, so the second is a fifth of the durability
  // the aircraft was built with, although the loop overwrites the field.
  for (const int32_t durability : {plane.durability_, plane.durability_ / 5}) {
    SCOPED_TRACE("durability " + std::to_string(durability));
    plane.durability_ = durability;
    Clear();
    g_.PushMatrix(orvel::Matrix::Scale(0.84f, 0.84f, 0, 0));
    App().DrawDurabilityGauge(g_, R - 46, T + 11, 36, plane, true);
    g_.PopMatrix();
    const auto lit = testsupport::ScreenLitBounds();
    ASSERT_NE(lit[2], -1) << "the gauge shows";
    EXPECT_GE(lit[0], R - 46);
    // With R at 227 the label starts at 147 and its three letters end at 177. The gauge has to
    // begin at 181, and one column of slack is allowed for the scaled edge.
    EXPECT_LE(lit[0], R - 45);
    EXPECT_LE(lit[2], R - 46 + 37);
    // The lower limit holds for both durabilities, so a low one must not shorten the gauge as a
    // whole.
    EXPECT_GE(lit[2], R - 46 + 34) << "it runs its width";
    EXPECT_GE(lit[1], T + 11);
    EXPECT_LE(lit[3], T + 11 + 11);
  }
}

// The payload line at two-thirds from (L + 6, T + 125) to X + 2: below the
// weapon box, whose outline's last row is T + 122, in the line's own band.
TEST_F(PackedCardMarks, ThePayloadLineSitsUnderTheWeaponBox) {
  constexpr int32_t L = 13, T = 60, X = 137;
  // Cuts off the fraction, so the 17 rows at two-thirds, 11.33, count as 11.
  const auto inch = [](float v) { return static_cast<int32_t>(v); };
  // The loads run from nothing to more than the 500 passed in the call, so the line has to keep
  // its band and width in all of these states.
  for (const int32_t load : {0, 180, 420, 700}) {
    SCOPED_TRACE("load " + std::to_string(load));
    Clear();
    g_.PushMatrix(orvel::Matrix::Scale(2.0f / 3, 2.0f / 3, 0, 0));
    App().DrawPayload(g_, orvel::String(), L + 6, T + 125, X + 2, load, 0, 500, nullptr, nullptr, true, 1, true);
    g_.PopMatrix();
    const auto lit = testsupport::ScreenLitBounds();
    ASSERT_NE(lit[2], -1) << "the line shows";
    // Row 183 is the first one under the box's outline, which ends at 182. The line may reach down
    // to 185 + 11 + 1 = 197.
    EXPECT_GE(lit[1], T + 123);
    EXPECT_LE(lit[3], T + 125 + inch(17 * 2.0f / 3) + 1);
    EXPECT_GE(lit[0], L + 6);
    EXPECT_LE(lit[2], X + 2 + 1);
  }
}

// A weight's decimal point: frame 11 of the weight fonts, right-aligned at
// X1 + 4 where the whole number ends at X1 and the tenths begin at X1 + 2,
// lights only the columns between the two digits' strokes, low in the row.
TEST_F(PackedCardMarks, AWeightsDecimalPointSitsBetweenTheDigits) {
  constexpr int32_t x1 = 100, y = 50;
  for (const int32_t font : {192, 193}) {
    SCOPED_TRACE("font " + std::to_string(font));
    Clear();
    Com().DrawSebAnchor(g_, static_cast<float>(x1 + 4), static_cast<float>(y), font, 11,
                        orvel::Graphics::ANCHOR_RIGHT);
    const auto point = testsupport::ScreenLitBounds();
    ASSERT_NE(point[2], -1) << "the point shows";
    EXPECT_GE(point[0], x1 - 1);
    // The point may light columns 99 to 102 only: the bound is one past the last column.
    EXPECT_LE(point[2], x1 + 3);
    const int32_t height = Com().seb[font]->GetBRect(0, 0).Height;
    // Half the height of the font's first frame, so the point has to lie in the lower half of the
    // row.
    EXPECT_GE(point[1], y + height / 2);
    EXPECT_LE(point[3], y + height);
    // The digits on either side leave the dot's column to it.
    Clear();
    App().DrawNumImage(g_, font, 8, static_cast<float>(x1), static_cast<float>(y), 0, orvel::Graphics::ANCHOR_RIGHT);
    App().DrawNumImage(g_, font, 8, static_cast<float>(x1 + 2), static_cast<float>(y), 0, orvel::Graphics::ANCHOR_LEFT);
    // The whole number ends before column 100 and the tenths start at 102, which leaves columns
    // 100 and 101 for the point.
    EXPECT_EQ(LitColumns(x1, y, 2, height).size(), 0U) << "a digit reaches the point's columns";
    // Column 98 has to be lit, which shows that the digit was drawn up to its place and that the
    // free columns are not just an empty screen.
    EXPECT_EQ(LitColumns(x1 - 2, y, 1, height).size(), 1U) << "the whole number ends at its place";
  }
}

}  // namespace
}  // namespace gametest
