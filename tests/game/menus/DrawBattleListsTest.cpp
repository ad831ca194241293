// The sortie's unit lists and the arms panel drawn over the base on the
// menu bench: the rows' touch areas, the status bars or the durability in
// their place, the effects beyond three, an empty unit's footer, and the
// panel's slide, background pieces, ammunition pips and their brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Fighter;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;

// Packs a colour the way the recorder reports it, without alpha: 30, 100, 200 becomes 0x1E64C8.
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// Sizes of the banks told apart.
constexpr int32_t kHpW = 8, kHpH = 5;        // the points' label, field bank 53
// Shares its width with the points' label and its height with the level mark, so a drawn rectangle
// is told by both sizes together. Making any two of these pairs equal would mix up the labels in
// the searches by size.
constexpr int32_t kFuelW = 8, kFuelH = 4;    // the fuel's label, field bank 50
constexpr int32_t kLevelW = 7, kLevelH = 4;   // the level mark, common bank 10
constexpr int32_t kPanelH = 5;                // the arms panel, battle bank 5
// Narrower than the view, so the panel's background has to be put together from several pieces
// unless a test puts in a wider bank.
constexpr int32_t kPanelPiece = 50;

// Bench for the sortie's lists. Pictures are replaced by plain banks of known sizes, so a label or
// mark can be found among the recorded rectangles by its width and height.
class BattleListDraw : public SortieBench {
 protected:
  void SetUp() override {
    SortieBench::SetUp();
    // Fills whole sets first, so that any bank a form asks for exists; the banks that the tests
    // look for are then put over these. The order matters, as this assignment replaces the whole
    // set.
    for (auto* set : {&App().resCom_, &App().resField_, &App().resBattle_, &App().resBody_, &App().resHead_}) {
      *set = FontBankSet(kBanks, 40, 6, 6);
    }
    PutBank(App().resField_, AppData::RESFIELD_HP, FontBank(1, kHpW, kHpH));
    PutBank(App().resField_, AppData::RESFIELD_FUEL, FontBank(1, kFuelW, kFuelH));
    PutBank(App().resCom_, 10, FontBank(2, kLevelW, kLevelH));
    PutBank(App().resBattle_, SubForm::RESBATTLE_ARMS_WINDOW, FontBank(4, kPanelPiece, kPanelH));
    // The edges come from the form base's own layout for the lists' window, so the expected places
    // below are counted from the box and not from the screen.
    const auto layout = MyFormBase::GetWindowLayout(218, 186, 8, 24, 21);
    L = layout[MyFormBase::WNDRET_BOX_LEFT];
    T = layout[MyFormBase::WNDRET_BOX_TOP];
    R = layout[MyFormBase::WNDRET_BOX_RIGHT];
    B = layout[MyFormBase::WNDRET_BOX_BOTTOM];
  }
  static constexpr int32_t kBanks = 230;

  // Skips the empty places in the table and gives null when there is no entry at all.
  std::shared_ptr<game::AirplaneData> Model() {
    for (int32_t i = 0; i < App().airplaneData_.Length(); ++i) {
      if (App().airplaneData_[i]) return App().airplaneData_[i];
    }
    return nullptr;
  }
  // A unit of the demo content: its first aircraft flown by a pilot of it.
  std::shared_ptr<Fighter> Unit() {
    auto fighter = std::make_shared<Fighter>();
    fighter->airplane_ = std::make_shared<game::Airplane>(Model());
    // The loop ends at the first character with a non-empty omit_ text; the condition on pilot_
    // stops it from going on to later ones.
    for (int32_t i = 0; i < App().characters_.Length() && !fighter->pilot_; ++i) {
      if (App().characters_[i] && !game::String::IsNullOrEmpty(App().characters_[i]->omit_)) {
        fighter->pilot_ = App().characters_[i];
      }
    }
    // The status has to be worked out before the next loop, which reads its limits. The second
    // value of a limit is the maximum, and adding it brings points and fuel up from the start, so
    // the unit counts as whole.
    fighter->UpdateStatus();
    for (const int32_t id : {Fighter::STATUS_AP, Fighter::STATUS_FUEL}) {
      fighter->AddStatus(id, fighter->GetStatusLimit(id)[1], false);
    }
    return fighter;
  }
  // Opens a list form with the units and puts them in again after the first frame, together with
  // the selection, so the rows drawn are those of the case whatever the opening did. An empty list
  // gives a null fighter_, and null entries are allowed as rows without a unit.
  SubFormPtr List(int32_t type, std::vector<std::shared_ptr<Fighter>> units, int32_t select) {
    auto form = std::make_shared<SubForm>(type);
    form->fighters_ = units;
    form->fighter_ = units.empty() ? nullptr : units[0];
    Open(form);
    Frame();
    form->fighters_ = std::move(units);
    form->select_ = select;
    return form;
  }
  // The list rows the view makes of the raw rectangles in form's design
  // coordinates.
  std::vector<Area> ExpectedRows(const SubForm& form, int32_t rows) {
    // Rows are 28 apart and 22 high, starting 5 above their text: row 0 begins at T + 9, row 1 at
    // T + 37. The rectangles pass through the view like the drawn ones, so the two lists can be
    // compared whole.
    return Expected(form, [&](orvel::Graphics& on) {
      for (int32_t k = 0; k < rows; ++k) {
        GameView::AddTouch(on, GameView::ID_LIST, L + 29, T + 14 + 28 * k - 5, R - L - 38, 22,
                           GameView::VALUE_SELECT | k);
      }
    });
  }

  int32_t L = 0, T = 0, R = 0, B = 0;
};

TEST_F(BattleListDraw, EachListHasItsTitleQuestionAndARowPerEntryEvenAnEmptyOne) {
  struct Case {
    int32_t type;
    const char* title;
    const char* question;
  } cases[] = {
      {SubForm::TYPE_SKILL_CHARA, "スキルを使う", "誰がスキルを使いますか？"},
      {SubForm::TYPE_ESCAPE_SELECT, "街へ退却", "誰を退却させますか？"},
      {SubForm::TYPE_FIGHTER_STATUS_LIST, "機体の状態一覧", "誰の状態を見ますか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The empty entry is in the middle and selected, so it must keep its place: the row after it
    // stays the third, and the band is drawn for it too.
    const auto form = List(c.type, {Unit(), nullptr, Unit()}, 1);
    SortieRecorder recorder;
    const auto drawn = Draw(form);
    EXPECT_EQ(WithId(drawn, GameView::ID_LIST), ExpectedRows(*form, 3));
    const auto question = recorder.Texts(c.question);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].x, 120.0f);
    EXPECT_EQ(question[0].y, static_cast<float>(T - 16));
    EXPECT_EQ(question[0].rgb, Rgb(30, 100, 200));
    // The selected (empty) row's band.
    const auto bands = recorder.Sized(static_cast<float>(R - L - 38), 22);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, static_cast<float>(T + 14 + 28 - 5));
    // The mask takes off the bits above the 24 of the colour, as the recorder's value has none.
    EXPECT_EQ(bands[0].rgb, AppData::COLOR_SELECT_BG & 0xFFFFFF);
    // Closes the list before the next type is opened, so that a single one is on the stack.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(BattleListDraw, AUnitWithoutPointsShowsItsDurabilityInPlaceOfTheFirstBar) {
  const auto spent = Unit();
  // Takes away exactly the points the unit has, which leaves 0; the check after it makes sure that
  // no limit held the value up.
  spent->AddStatus(Fighter::STATUS_AP, -spent->GetStatus(Fighter::STATUS_AP), false);
  ASSERT_EQ(spent->GetStatus(Fighter::STATUS_AP), 0);
  const auto whole = Unit();
  ASSERT_GT(whole->GetStatus(Fighter::STATUS_AP), 0);
  const auto form = List(SubForm::TYPE_ESCAPE_SELECT, {whole, spent}, 0);
  SortieRecorder recorder;
  Draw(form);
  // The status lines' labels at R - 67: points, then fuel.
  const auto labels = [&](int32_t w, int32_t h) {
    std::vector<float> ys;
    for (const auto& r : recorder.Sized(static_cast<float>(w), static_cast<float>(h))) {
      if (r.x == static_cast<float>(R - 67)) ys.push_back(r.y);
    }
    return ys;
  };
  const float y0 = static_cast<float>(T + 14), y1 = static_cast<float>(T + 14 + 28);
  // One y instead of two: the whole unit's label at T + 11. The second row has none, its
  // durability being shown there.
  EXPECT_EQ(labels(kHpW, kHpH), (std::vector<float>{y0 - 3})) << "the spent unit shows no points";
  // The spent unit's fuel line moves 2 further down.
  EXPECT_EQ(labels(kFuelW, kFuelH), (std::vector<float>{y0 + 7, y1 + 9}));
}

TEST_F(BattleListDraw, MoreThanThreeEffectsShowThreeAndTheDots) {
  // 3 is the last count without dots, 4 the first with them, and 6 shows that the dots don't
  // repeat for further effects.
  for (const size_t effects : {3u, 4u, 6u}) {
    SCOPED_TRACE(std::to_string(effects) + " effects");
    const auto unit = Unit();
    // The effects are default ones without content, since their number is what the row depends on.
    for (size_t i = 0; i < effects; ++i) unit->enchants_.push_back(std::make_shared<game::FighterEnchant>());
    const auto form = List(SubForm::TYPE_FIGHTER_STATUS_LIST, {unit}, 0);
    SortieRecorder recorder;
    Draw(form);
    const auto dots = recorder.Texts("..");
    ASSERT_EQ(dots.size(), effects > 3 ? 1u : 0u);
    if (!dots.empty()) {
      // The dots stand on the text line of row 0, left of the status bars' labels at R - 67.
      EXPECT_EQ(dots[0].x, static_cast<float>(R - 84));
      EXPECT_EQ(dots[0].y, static_cast<float>(T + 14));
    }
    form->Pop(-1);
    Frame();
  }
}

// The second entry is null, so a selection of 1 asks the footer for a unit that isn't there. The
// labels and the level mark must then still be drawn, but nothing that is read from a pilot.
TEST_F(BattleListDraw, AnEmptyUnitsFooterShowsOnlyItsLabels) {
  const auto unit = Unit();
  const auto job = unit->pilot_->GetJob();
  struct Case {
    const char* what;
    int32_t type;
    int32_t select;
    const char* label;
    bool level;
  } cases[] = {
      {"skills, a unit", SubForm::TYPE_SKILL_CHARA, 0, "兵器", true},
      {"skills, none", SubForm::TYPE_SKILL_CHARA, 1, "兵器", true},
      {"status list, none", SubForm::TYPE_FIGHTER_STATUS_LIST, 1, "兵器", true},
      {"retreat, none", SubForm::TYPE_ESCAPE_SELECT, 1, "搭乗機", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = List(c.type, {unit, nullptr}, c.select);
    SortieRecorder recorder;
    Draw(form);
    const float FY = static_cast<float>(B + 4);
    const auto label = recorder.Texts(c.label);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].x, static_cast<float>(L));
    EXPECT_EQ(label[0].y, FY);
    size_t marks = 0;
    // The comparison gives 0 or 1 and is added up. The position is checked besides the size, so
    // marks in the rows aren't counted as the footer's.
    for (const auto& r : recorder.Sized(kLevelW, kLevelH)) marks += r.x == static_cast<float>(R - 30) && r.y == FY + 4;
    EXPECT_EQ(marks, c.level ? 1u : 0u);
    // A pilot may have no job, and then there is no name to look for. With one, it is drawn once
    // for the selected unit and not at all for the empty row.
    if (job) {
      EXPECT_EQ(recorder.Texts(job->name_.ToUtf8()).size(), c.select == 0 ? 1u : 0u);
    }
    form->Pop(-1);
    Frame();
  }
}

// ---- the arms panel ----

class ArmsDraw : public BattleListDraw {
 protected:
  // A weapon of the demo content holding n shots, used shots of them
  // spent: one of its own count where the content has it (its seven-shot
  // rocket), else its first weapon made to hold n.
  game::PartsPtr Weapon(int32_t n, int32_t used) {
    // One pass keeps two candidates: the first weapon with any shots, and the first with exactly
    // n. The exact one is preferred because it needs no change to the content.
    std::shared_ptr<game::PartsData> model;
    std::shared_ptr<game::PartsData> first;
    for (int32_t i = 0; i < App().partsData_.Length(); ++i) {
      const auto& data = App().partsData_[i];
      if (!data || !data->IsArms() || data->GetSpeck(game::PartsData::SPECK_COUNT) <= 0) continue;
      if (!first) first = data;
      if (!model && data->GetSpeck(game::PartsData::SPECK_COUNT) == n) model = data;
    }
    EXPECT_TRUE(first) << "the demo content has a weapon with shots";
    if (!model && first) {
      // The pointer is shared with the table, so the new count is written into the content's own
      // entry and later calls in the same test see it.
      model = first;
      model->speck_[game::PartsData::SPECK_COUNT] = n;
    }
    if (!model) return nullptr;
    auto weapon = std::make_shared<game::Parts>(model);
    weapon->SetUseMax(n);
    // useNum_ holds the shots that are left, not those fired: 4 shots with 2 used gives 2.
    weapon->useNum_ = n - used;
    return weapon;
  }
  // The arms panel of a unit with the weapons, each row {slot, usable}.
  SubFormPtr Panel(const std::vector<game::PartsPtr>& weapons, const std::vector<game::IntArray>& rows,
                   int32_t frame) {
    // Builds what the panel needs around the unit before it is opened: its parts, then a field
    // with the player's group, then its place in that group. The opening runs a frame, so the unit
    // has to be complete by then.
    const auto unit = Unit();
    auto& plane = *unit->airplane_;
    // Replaces all the plane's parts by an empty grid of four places a row, so the weapons given
    // are the only ones. No more than four may be passed, as they are written by index.
    plane.parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
    for (int32_t r = 0; r < game::Airplane::PARTS_ROWS; ++r) plane.parts_[r] = sys::Array<game::PartsPtr>(4);
    for (size_t k = 0; k < weapons.size(); ++k) plane.parts_[game::Airplane::PARTS_ARMS][static_cast<int32_t>(k)] = weapons[k];
    // The unit stands alone in the player's group on the game's field.
    auto field = std::make_shared<game::Field>();
    auto mine = std::make_shared<game::FieldGroup>();
    field->groups_ = {mine};
    field->myGroup_ = mine;
    App().field_ = field;
    auto member = std::make_shared<game::FieldUnit>();
    member->Init(game::FieldUnit::TYPE_MEMBER, unit);
    member->group_ = mine;
    // The group gets its full number of places first, since writing to place 0 of an empty vector
    // would be out of bounds.
    mine->units_.resize(game::FieldGroup::UNIT_NUM);
    mine->units_[0] = member;
    // Links the fighter back to its unit on the field; from there its group can be reached through
    // group_.
    unit->unit_ = member;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ARMS_SELECT);
    form->fighter_ = unit;
    Open(form);
    Frame();
    // The first update could close the panel again; without this check the draws that follow would
    // test a form that is no longer shown.
    EXPECT_TRUE(OnStack(form)) << "the panel stays open";
    // Written after the frame, so the rows, the selection and the slide's frame are the case's and
    // not those the opening worked out.
    form->fighter_ = unit;
    form->qlist1_ = rows;
    form->select_ = 0;
    form->frame_ = frame;
    return form;
  }
  int32_t GameWidth() { return GameView::GetInstance().GetGameWidth(); }
  int32_t GameHeight() { return GameView::GetInstance().GetGameHeight(); }
  // The pips' outer rectangles (3 high) drawn right of gw - 90.
  std::vector<SortieRecorder::Call> Pips(const SortieRecorder& recorder) {
    // Tells the pips by height and place, from 90 to 70 left of the view's right edge; the panel's
    // background is 5 high and so never taken for one. They come in drawing order, pip 0 first.
    std::vector<SortieRecorder::Call> out;
    for (const auto& c : recorder.calls) {
      if (c.name == "FillRect" && c.h == 3 && c.x >= static_cast<float>(GameWidth() - 90) &&
          c.x < static_cast<float>(GameWidth() - 70)) {
        out.push_back(c);
      }
    }
    return out;
  }
};

TEST_F(ArmsDraw, SevenPipsOrMoreTakeThreeNarrowColumns) {
  // Up to six pips use two columns, from seven on three. Pip 0 stands at 4 * (n / columns) - 3
  // with whole division: 6 / 2 = 3 gives 9, 7 / 3 = 2 gives 5, 9 / 3 = 3 gives 9 and 1 / 2 = 0
  // gives -3, just above the row's y.
  struct Case {
    int32_t n;
    std::set<int32_t> columns;  // x - gw
    float width;
    int32_t firstRise;  // pip 0 below the row's y
  } cases[] = {
      {6, {-88, -83}, 3, 4 * 3 - 3},
      {7, {-88, -85, -82}, 2, 4 * 2 - 3},
      {9, {-88, -85, -82}, 2, 4 * 3 - 3},
      {1, {-88}, 3, 4 * 0 - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " pips");
    // Frame 4 is the first with the panel fully up, so the rows' places don't depend on the slide.
    const auto form = Panel({Weapon(c.n, 0)}, {game::IntArray{0, 1}}, 4);
    SortieRecorder recorder;
    Draw(form);
    const auto pips = Pips(recorder);
    ASSERT_EQ(pips.size(), static_cast<size_t>(c.n));
    std::set<int32_t> columns;
    for (const auto& p : pips) {
      // The place is taken relative to the view's width, as in the table, which keeps the cases
      // free of the real screen size.
      columns.insert(static_cast<int32_t>(p.x) - GameWidth());
      EXPECT_EQ(p.w, c.width);
    }
    EXPECT_EQ(columns, c.columns);
    const int32_t rowY = GameHeight() - 67 + 10;
    EXPECT_EQ(pips[0].y, static_cast<float>(rowY + c.firstRise));
    form->Pop(-1);
    Frame();
  }
}

// Halving works on each channel with whole numbers: 0, 87, 27 becomes 0, 43, 13. The spent pips
// keep 87, 30, 60 even in a dimmed row.
TEST_F(ArmsDraw, AnUnusableOrEmptyWeaponIsDrawnAtHalfBrightnessButItsSpentPips) {
  struct Case {
    const char* what;
    int32_t used, usable;
    int32_t full;   // a pip still loaded
    int32_t spent;  // a pip used up
  } cases[] = {
      {"loaded and usable", 2, 1, Rgb(0, 87, 27), Rgb(87, 30, 60)},
      {"marked unusable", 2, 0, Rgb(0, 43, 13), Rgb(87, 30, 60)},
      {"no shots left", 4, 1, -1, Rgb(87, 30, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Panel({Weapon(4, c.used)}, {game::IntArray{0, c.usable}}, 4);
    SortieRecorder recorder;
    Draw(form);
    const auto pips = Pips(recorder);
    ASSERT_EQ(pips.size(), 4u);
    // A multiset keeps equal colours apart as entries, so their number can be compared with the
    // shots left and used.
    std::multiset<int32_t> colours;
    for (const auto& p : pips) colours.insert(p.rgb);
    // With all four shots used no loaded pip is drawn, so that case has no colour to look for; -1
    // stands for this.
    if (c.full != -1) {
      EXPECT_EQ(colours.count(c.full), static_cast<size_t>(4 - c.used));
    }
    EXPECT_EQ(colours.count(c.spent), static_cast<size_t>(c.used));
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ArmsDraw, ThePanelSlidesUpOverFourFramesAndEveryRowIsSelectable) {
  // The second row has no slot (-1) and the third names a slot whose weapon is null. Both have a
  // touch area like the first, so the player can select rows that can't be fired.
  const std::vector<game::IntArray> rows = {game::IntArray{0, 1}, game::IntArray{-1, 0}, game::IntArray{1, 1}};
  for (const int32_t frame : {0, 4, 9}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const auto form = Panel({Weapon(4, 0), nullptr}, rows, frame);
    const auto drawn = WithId(Draw(form), GameView::ID_LIST);
    // At frame 0 the panel's top is at the view's lower edge, out of sight; at frame 4 it is 67
    // higher and stays there, as frame 9 shows. The touch areas move with it.
    const int32_t top = GameHeight() + (frame == 0 ? 0 : -67);
    const auto want = Expected(*form, [&](orvel::Graphics& on) {
      for (int32_t k = 0; k < 3; ++k) {
        GameView::AddTouch(on, GameView::ID_LIST, 8, top + 10 + 18 * k - 1, GameWidth() - 100, 14,
                           GameView::VALUE_SELECT | k);
      }
    });
    EXPECT_EQ(drawn, want);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ArmsDraw, ABackgroundAsWideAsTheViewIsDrawnInOnePiece) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "as wide as the view" : "narrower");
    const int32_t piece = wide ? GameWidth() : kPanelPiece;
    // Put in before the panel is opened, in place of the bank from SetUp; its width alone decides
    // how the background is drawn.
    PutBank(App().resBattle_, SubForm::RESBATTLE_ARMS_WINDOW, FontBank(4, static_cast<int16_t>(piece), kPanelH));
    const auto form = Panel({Weapon(4, 0)}, {game::IntArray{0, 1}}, 4);
    SortieRecorder recorder;
    Draw(form);
    std::vector<SortieRecorder::Call> pieces;
    for (const auto& c : recorder.calls) {
      // The background is found by the bank's height of 5, which the pips and the touch rows don't
      // have.
      if (c.name == "FillRect" && c.h == kPanelH) pieces.push_back(c);
    }
    ASSERT_FALSE(pieces.empty());
    // The banks paint their frames in different reds, so the top byte of the colour tells which
    // frame was drawn; -1 means none of the four.
    const auto frameOf = [](const SortieRecorder::Call& c) {
      for (int32_t f = 0; f < 4; ++f) {
        if (c.rgb >> 16 == democontent::bank::FrameRed(f)) return f;
      }
      return -1;
    };
    if (wide) {
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_EQ(frameOf(pieces[0]), 0);
      EXPECT_EQ(pieces[0].x, 0.0f);
    } else {
      // Frame 1 is the left end, frame 3 the right end and frame 2 fills the space between. The
      // right end is set against the view's edge, so it may cover part of the piece before it when
      // the width isn't a multiple of 50.
      EXPECT_EQ(frameOf(pieces.front()), 1);
      EXPECT_EQ(pieces.front().x, 0.0f);
      EXPECT_EQ(frameOf(pieces.back()), 3);
      EXPECT_EQ(pieces.back().x, static_cast<float>(GameWidth() - kPanelPiece));
      for (size_t i = 1; i + 1 < pieces.size(); ++i) EXPECT_EQ(frameOf(pieces[i]), 2);
    }
    form->Pop(-1);
    Frame();
  }
}


// The selected weapon's information: its power and shots, then the effects
// of its own (not those that only raise a figure of the part or the
// aircraft), 18 apart, each numbered effect with its signed value, a share
// marked "%" and a zero left out.
TEST_F(ArmsDraw, TheSelectedWeaponListsItsOwnEffectsWithTheirSignedValues) {
  // The new effects go behind the content's own, so none of those is overwritten; base + 0 is the
  // first new index, also when the table is null.
  const int32_t base = App().specialEffectData_.IsNull() ? 0 : App().specialEffectData_.Length();
  // Adds an effect that either shows its number or not. A partsSpeck of -1 means that it raises no
  // figure of the part, which is what makes it one of the weapon's own effects.
  const auto effect = [&](int32_t at, const char16_t* name, bool numbered, int32_t partsSpeck) {
    auto d = std::make_shared<game::SpecialEffectData>();
    d->name_ = game::String(name);
    d->flag_ = numbered ? game::SpecialEffectData::FLAG_NUMBER : 0;
    d->partsSpeck_ = partsSpeck;
    Put(App().specialEffectData_, base + at, d);
  };
  effect(0, u"命中", true, -1);
  effect(1, u"貫通", false, -1);
  effect(2, u"射程", true, 3);  // raises a figure of the part: not listed
  effect(3, u"炸裂", true, -1);
  const auto weapon = Weapon(4, 0);
  ASSERT_TRUE(weapon);
  const auto form = Panel({weapon}, {game::IntArray{0, 1}}, 4);
  // Set once the panel is open, whose opening reads the part's effects
  // afresh from its model.
  weapon->specialEffects_ = sys::Array<game::IntArray>{
      game::IntArray{base + 0, 5, 0, 0}, game::IntArray{base + 1, 7, 0, 0}, game::IntArray{base + 2, 3, 0, 0},
      game::IntArray{base + 3, -4, 1, 0}, game::IntArray{base + 0, 0, 0, 0}};
  SortieRecorder recorder;
  Draw(form);
  const int32_t top = GameHeight() - 67;
  const int32_t fill = Rgb(55, 255, 128);
  // The places each text is drawn at in the fill colour (a bold text is
  // its outline drawn round it, then the fill).
  const auto at = [&](const std::string& text) {
    // A set, because the same text can be drawn more than once at one place; the fill's colour
    // keeps the outline's shifted copies out.
    std::set<std::pair<int32_t, int32_t>> places;
    for (const auto& c : recorder.calls) {
      if (c.text == text && c.rgb == fill) places.insert({static_cast<int32_t>(c.x), static_cast<int32_t>(c.y)});
    }
    return places;
  };
  using Places = std::set<std::pair<int32_t, int32_t>>;
  const int32_t gw = GameWidth();
  // Read from the weapon itself rather than written as numbers, so the check follows whatever
  // weapon the content provides.
  const int32_t power = weapon->GetSpeck(game::PartsData::SPECK_OFFENSE);
  const int32_t shots = weapon->GetSpeck(game::PartsData::SPECK_SHOT);
  EXPECT_FALSE(at(std::to_string(power)).empty());
  EXPECT_FALSE(at("x " + std::to_string(shots)).empty());
  // The five entries give four rows: the range effect is skipped and takes no row, so the one
  // after it moves up to row 2. The first effect comes again with the value 0 and takes row 3.
  const struct {
    const char* name;
    std::vector<int32_t> rows;  // from top + 46, 18 apart
  } names[] = {{"命中", {0, 3}}, {"貫通", {1}}, {"射程", {}}, {"炸裂", {2}}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    std::set<int32_t> ys;
    for (const auto& [x, y] : at(n.name)) {
      EXPECT_EQ(x, gw - 68);
      ys.insert(y);
    }
    std::set<int32_t> want;
    for (const int32_t row : n.rows) want.insert(top + 46 + 18 * row);
    EXPECT_EQ(ys, want);
  }
  EXPECT_EQ(at("+5"), (Places{{gw - 9, top + 46}}));
  // Row 2 lies 36 below the first. The entry's third value of 1 marks the share and adds the "%";
  // the minus comes from the value itself.
  EXPECT_EQ(at("-4%"), (Places{{gw - 9, top + 46 + 36}}));
  EXPECT_TRUE(at("+7").empty() && at("7").empty()) << "an effect without a number shows none";
  // The repeated effect still has its name on row 3, as checked above; only its number is dropped.
  EXPECT_TRUE(at("+0").empty() && at("0").empty()) << "a zero is left out";
}

}  // namespace
}  // namespace gametest
