// A status bar on the software screen: frame f of the bar bank is a row
// piece cut from row f of a coordinate sheet, so the frame, the maximum's
// part and the value's part are told apart by the sheet row they show.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::StatusBox;

// Draws a battle status panel onto the software screen and checks the pixels and the fields it
// leaves behind. The first fixture calls the static bar drawing directly and counts pixels by
// sheet row. The second keeps a box bound to one member: a test sets the member's real values,
// lets SetUnit snap the shown ones to them, moves the real values again and then draws layer by
// layer. Drawing advances state as well as painting, so the number and the layer of the draws
// matter: layer 0 runs the shake, layer 1 the shown values, layer 2 the effect.
constexpr int32_t kBarWidth = 40;

// Gives the bar a four-row bank: row 0 is the frame, 2 the maximum's part, and 1 or 3 the value's
// part, depending on the status id.
class StatusBar : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(60, 60);
    SetBank(AppData::RESFIELD_STATUSBAR, RowBank(4, kBarWidth));
    App().resField_ = pack;
    ClearScreen();
  }
};

// The value is painted over the maximum, so only the rest of the maximum stays countable. With
// value 30, maximum 80 and limit 100 on 40 pixels, the maximum takes 80 * 40 / 100 = 32 and the
// value 12, which leaves 20 in view.
TEST_F(StatusBar, TheMaximumAndTheValueFillTheirSharesOfTheLimit) {
  struct Case {
    const char* what;
    int32_t value, max, limit, statusId;
    int32_t maxPart, valuePart;  // pixels of the maximum's part left in view, of the value's part
    int32_t valueRow;
  } cases[] = {
      {"a value under its maximum", 30, 80, 100, game::Fighter::STATUS_AP, 20, 12, 1},
      {"full", 100, 100, 100, game::Fighter::STATUS_FUEL, 0, 40, 1},
      {"the durability's colour", 30, 80, 100, -1, 20, 12, 3},
      {"nothing left", 0, 100, 100, 0, 40, 0, 1},
      {"beyond the limit: the whole bar", 250, 100, 100, 0, 0, 40, 1},
      {"no limit: empty bars", 30, 80, 0, 0, 0, 0, 1},
      {"a value whose product leaves 32 bits", 2'000'000'000, 2'000'000'000, 2'000'000'000, 0, 0, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    StatusBox::DrawStatusBar(g, 10, 20, c.value, c.max, c.limit, c.statusId);
    EXPECT_EQ(CountSheetRow(0, 20), kBarWidth) << "the frame";
    EXPECT_EQ(CountSheetRow(2, 21), c.maxPart);
    EXPECT_EQ(CountSheetRow(c.valueRow, 21), c.valuePart);
    EXPECT_EQ(CountSheetRow(c.valueRow == 1 ? 3 : 1, 21), 0) << "one colour for the value";
    // An empty value has no first pixel to look at, so the left edge is checked just where some of
    // it was drawn.
    if (c.valuePart > 0) {
      EXPECT_EQ(SheetRow(11, 21), c.valueRow) << "from the frame's inner edge";
    }
  }
}

}  // namespace
}  // namespace gametest

// A panel bound to a member whose real values the test moves: the panel's
// drawing is what runs its shown values, its shake and its effect.
namespace gametest {
namespace {

using game::AppData;
using game::Fighter;
using game::StatusBox;

// Binds one box to member 0 and keeps pointers to both, so that a test can change the fighter
// behind the panel's back between draws.
class Panel : public BattleScreenWorld {
 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    unit_ = Member(0);
    fighter_ = unit_->fighter_;
    fighter_->SetPilot(Resident());
    // The durability gauge's pieces.
    for (const int32_t bank : {AppData::RESCOM_DURABLE_GAUGE_BG, AppData::RESCOM_DURABLE_GAUGE}) {
      PutBank(App().resCom_, bank, FontBank(1, 1, 1));
    }
    box_ = std::make_shared<StatusBox>(0);
    // The box under test takes the first of the four slots and the others stay empty.
    App().statusBox_ = {box_, nullptr, nullptr, nullptr};
  }
  void TearDown() override {
    // The application object outlives the test, so the box is let go before the base fixture takes
    // down what it refers to.
    App().statusBox_ = {};
    BattleScreenWorld::TearDown();
  }
  // The real values the panel snaps to first, then those it runs after.
  void Real(int32_t hp, int32_t fuel, int32_t stealth, int32_t durability) {
    fighter_->status_[Fighter::STATUS_AP] = hp;
    fighter_->status_[Fighter::STATUS_FUEL] = fuel;
    fighter_->status_[Fighter::STATUS_STEALTH] = stealth;
    // Durability belongs to the airplane and not to the fighter's status array, though the panel
    // shows it as the fourth of its own values.
    fighter_->airplane_->durability_ = durability;
  }
  // The arguments after the layer are the same in every test, so the layer number alone decides
  // what a draw advances.
  void Layer(int32_t layer) { box_->Draw(g, 0, 0, layer, false, -1, false); }

  std::shared_ptr<game::FieldUnit> unit_;
  std::shared_ptr<Fighter> fighter_;
  std::shared_ptr<StatusBox> box_;
};

// The step is a whole-number fifth of the distance still to go. From 100 to 40 the rest is 60, 48,
// 39, 32 and the steps 12, 9, 7, 6, giving 88, 79, 72, 66. The same holds upward and below zero. A
// durability falling to 0 with no HP left goes by halves instead: 25, 12, 6, 3.
TEST_F(Panel, ShownValuesRunAfterTheRealOnesAFifthOfTheRestAtLeastOneAStep) {
  struct Case {
    const char* what;
    std::array<int32_t, 4> from, to;  // HP, fuel, stealth, durability
    size_t shown;                     // the shown entry read
    std::array<int32_t, 4> steps;
  } cases[] = {
      {"HP 100 to 40", {100, 50, 5, 50}, {40, 50, 5, 50}, StatusBox::STATUS_HP, {88, 79, 72, 66}},
      {"fuel 10 to 100", {100, 10, 5, 50}, {100, 100, 5, 50}, StatusBox::STATUS_FP, {28, 42, 53, 62}},
      {"the last point", {100, 50, 5, 50}, {99, 50, 5, 50}, StatusBox::STATUS_HP, {99, 99, 99, 99}},
      {"stealth 0 to -15", {100, 50, 0, 50}, {100, 50, -15, 50}, StatusBox::STATUS_STEALTH, {-3, -5, -7, -8}},
      {"no HP left: the durability falls at half the rest", {0, 50, 5, 50}, {0, 50, 5, 0},
       StatusBox::STATUS_DURABILITY, {25, 13, 7, 4}},
      {"no HP left: a durability still up runs at a fifth", {0, 50, 5, 50}, {0, 50, 5, 20},
       StatusBox::STATUS_DURABILITY, {44, 40, 36, 33}},
      {"HP left: the durability waits", {10, 50, 5, 50}, {10, 50, 5, 0}, StatusBox::STATUS_DURABILITY,
       {50, 50, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Real(c.from[0], c.from[1], c.from[2], c.from[3]);
    // SetUnit has to come between the two Real calls: it makes the shown values equal to the
    // starting ones, so the draws that follow have a distance to run and nothing is carried over
    // from the case before.
    box_->SetUnit(unit_);
    Real(c.to[0], c.to[1], c.to[2], c.to[3]);
    std::array<int32_t, 4> seen{};
    for (int32_t& v : seen) {
      Layer(1);
      v = box_->status_[c.shown];
    }
    EXPECT_EQ(seen, c.steps);
  }
}

TEST_F(Panel, TheStealthLineShowsNoNumberAt0AndANegativeValueInTheSecondFontAfterTheSign) {
  // Fonts told apart by their width; each glyph fills its box in its frame's
  // colour. The stealth line is the third, at y 42, right-aligned at x 49.
  PutBank(App().resCom_, AppData::RESCOM_NUM_SB_STEALTH1, FontBank(16, 4, 7));
  PutBank(App().resCom_, AppData::RESCOM_NUM_SB_STEALTH2, FontBank(16, 6, 7));
  // Turns a pixel back into a glyph's frame number: red is 8 + 4 * frame, so a red of 36 is frame
  // 7. Green and blue act as the mark of a glyph, and -1 means that none covers the pixel.
  const auto frameAt = [](int32_t x, int32_t y) {
    const auto p = At(x, y);
    return p.g == 0x40 && p.b == 0x80 ? (p.r - 8) / 4 : -1;
  };
  // Frames count on from the character '0', which puts '<' at 12. The three glyphs of -15 are 6
  // wide and end at 49, so the probes at 33, 39 and 45 hit one each, while the probe at 30 lies
  // left of the sign.
  const struct Case {
    const char* what;
    int32_t stealth;
    std::vector<std::pair<int32_t, int32_t>> glyphs;  // {x, frame}
  } cases[] = {
      {"0: no number", 0, {{46, -1}, {40, -1}}},
      {"7 in the first font", 7, {{46, 7}, {44, -1}}},
      {"-15: the sign '<', then 15, in the second font", -15, {{33, 12}, {39, 1}, {45, 5}, {30, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Real(100, 50, c.stealth, 50);
    box_->SetUnit(unit_);
    // Without a fresh screen the glyphs of the previous case would still stand where this one
    // expects nothing.
    ClearScreen();
    Layer(1);
    for (const auto& [x, frame] : c.glyphs) EXPECT_EQ(frameAt(x, 44), frame) << "x " << x;
  }
}

// A fifth of 2 is 0 in whole numbers, so the least step of one applies: the first draw shows 1 and
// the second 0. The shake is tied to the shown value arriving at 0, not to the real one, which was
// 0 before either draw.
TEST_F(Panel, TheShownHpReachingZeroShakesStronglyAndTheBaseLayerEndsTheShake) {
  Real(2, 50, 5, 50);
  box_->SetUnit(unit_);
  Real(0, 50, 5, 50);
  Layer(1);
  EXPECT_EQ(box_->shockFrame_, -1) << "1 HP still shown";
  Layer(1);
  EXPECT_EQ(box_->status_[StatusBox::STATUS_HP], 0);
  EXPECT_EQ(box_->shockFrame_, 0);
  EXPECT_EQ(box_->shockScale_, 1);
  int32_t drawn = 0;
  // The shake starts at step 0 and ends with the draw of its last step, so last step 10 takes 11
  // draws and last step 5 takes 6. The bound of 100 turns a shake that does not end into a failed
  // count instead of a hang.
  while (box_->shockFrame_ != -1 && drawn < 100) {
    Layer(0);
    ++drawn;
  }
  EXPECT_EQ(drawn, 11) << "a strong shake runs to its step 10";
  box_->Shock(0);
  drawn = 0;
  while (box_->shockFrame_ != -1 && drawn < 100) {
    Layer(0);
    ++drawn;
  }
  EXPECT_EQ(drawn, 6) << "a weak shake to its step 5";
}

// The heal case expects no shake although the damage case before it started one, so a shake must
// not survive from one case into the check of the next.
TEST_F(Panel, EachEffectLastsItsLengthOfOverlayDrawsAndADamageShakes) {
  const struct Case {
    int32_t type, length;
    bool shakes;
  } cases[] = {
      {StatusBox::EFFTYPE_DAMAGE, 15, true}, {StatusBox::EFFTYPE_HEAL, 15, false},
      {StatusBox::EFFTYPE_AURA, 35, false},  {StatusBox::EFFTYPE_LUNCH, 50, false},
      {StatusBox::EFFTYPE_SKILL, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    box_->SetUnit(unit_);
    box_->Effect(c.type, nullptr);
    EXPECT_EQ(box_->shockFrame_ != -1, c.shakes);
    EXPECT_EQ(box_->GetEffectLength(), c.length);
    int32_t draws = 0;
    while (box_->effType_ != StatusBox::EFFTYPE_NONE && draws < 100) {
      Layer(2);
      ++draws;
    }
    EXPECT_EQ(draws, c.length);
    // With no effect running the length is still 15, not 0; a caller cannot use it to tell whether
    // an effect is on.
    EXPECT_EQ(box_->GetEffectLength(), 15) << "none";
  }
}

// The panel is left unsettled in every respect first: shown values behind the real ones, an
// effect, a shake and a moved position. Skip settles the first three and keeps the unit; the
// position takes a separate ResetPosition. Unbinding the unit leaves four zeros.
TEST_F(Panel, SkipSnapsTheValuesAndStopsTheEffectAndTheShakeAndResetPositionPutsThePanelBack) {
  Real(100, 50, 5, 50);
  box_->SetUnit(unit_);
  Real(40, 20, 0, 30);
  box_->Effect(StatusBox::EFFTYPE_DAMAGE, nullptr);
  box_->x_ = 77;
  box_->front_ = true;
  box_->Skip();
  EXPECT_EQ(box_->status_, (std::array<int32_t, 4>{40, 20, 0, 30}));
  EXPECT_EQ(box_->effType_, StatusBox::EFFTYPE_NONE);
  EXPECT_EQ(box_->shockFrame_, -1);
  EXPECT_EQ(box_->unit_, unit_);
  box_->ResetPosition();
  EXPECT_EQ(box_->x_, 0);
  EXPECT_FALSE(box_->front_);
  box_->SetUnit(nullptr);
  EXPECT_EQ(box_->status_, (std::array<int32_t, 4>{}));
}

// The last two cases pair a skill with the run of the other help, which shows that one run of
// either blocks both.
TEST_F(Panel, TheFirstEffectOnAUnitRunsTheHelpOfItsKindUntilEitherHelpHasRun) {
  AddEvent(469, "");
  AddEvent(470, "");
  EnchantSkill(4, 3).flag_ |= game::SkillData::FLAG_BUFF;
  EnchantSkill(5, 3);
  const struct Case {
    const char* what;
    int32_t skill;
    int32_t ran469, ran470;  // runs before
    int32_t want469, want470;
  } cases[] = {
      {"a buff: the good help", 4, 0, 0, 1, 0},
      {"any other skill: the bad help", 5, 0, 0, 0, 1},
      {"the good help ran: none", 5, 1, 0, 1, 0},
      {"the bad help ran: none", 4, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().eventNum_[469] = c.ran469;
    App().eventNum_[470] = c.ran470;
    // The box outlives the case, so the fighter is stripped of its effects and updated once
    // without any; the help can then be put down to the enchant added afterwards.
    fighter_->enchants_.clear();
    fighter_->UpdateEnchantTable();
    box_->SetUnit(unit_);
    box_->Update();
    EXPECT_EQ(App().eventNum_[469], c.ran469) << "no effect, no help";
    fighter_->AddEnchant(nullptr, c.skill, 1, -1, nullptr);
    fighter_->UpdateEnchantTable();
    box_->Update();
    EXPECT_EQ(App().eventNum_[469], c.want469);
    EXPECT_EQ(App().eventNum_[470], c.want470);
  }
}

TEST_F(Panel, ADownedMemberShowsTheRecoveryButtonUnderTheBattleButNeverInAnArena) {
  game::GameView::GetInstance().SetSize(240, 240);
  auto& forms = game::FormManager::GetInstance();
  forms.Push(battle_);
  forms.ExecuteInitAndFinish();
  // Set again after the form's init has run, so that the first slot holds this test's box whatever
  // the init left there.
  App().statusBox_ = {box_, nullptr, nullptr, nullptr};
  box_->SetUnit(unit_);
  PutBank(App().resField_, AppData::RESFIELD_RECOVERY, FontBank(1, 20, 20));
  // The probe lies inside the 20 by 20 button; green and blue are the same glyph mark as in the
  // stealth test.
  const auto button = [] {
    const auto p = At(33, 27);
    return p.g == 0x40 && p.b == 0x80;
  };
  const struct Case {
    const char* what;
    int32_t state;
    bool arena;
    bool shown;
  } cases[] = {
      {"a falling member", Fighter::STATE_CRASH, false, true},
      {"a downed member", Fighter::STATE_DEAD, false, true},
      {"a member flying", Fighter::STATE_NORMAL, false, false},
      {"a downed member in an arena battle", Fighter::STATE_DEAD, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fighter_->state_ = c.state;
    App().battleArenaTeam_ = c.arena ? std::make_shared<game::ArenaTeam>() : nullptr;
    ClearScreen();
    Layer(2);
    EXPECT_EQ(button(), c.shown);
  }
  // The arena team and the battle form sit in shared objects and would otherwise reach the tests
  // that run next. The removal is carried through by ExecuteInitAndFinish, as the push was.
  App().battleArenaTeam_.reset();
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
}

}  // namespace
}  // namespace gametest
