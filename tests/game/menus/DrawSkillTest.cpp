// The skill and job screens drawn over the base on the menu bench: the
// rows' touch areas and values, the emptying row and the empty list, the
// learning list's rates, limits and read marks, the skill use's costs, the
// learning attempt's scene with its result and command, and the job change
// with its status marks and its finish.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::IntArray;
using game::MyFormBase;
using game::SkillData;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;
using drawskillkit::Shown;

using Area = FlaggedArea;

// Packs a colour as 0xRRGGBB, the form Shown records once it has masked off the bits above, so
// Rgb(100, 255, 200) is 0x64FFC8. The AppData colours are masked with 0xFFFFFF below for the same
// reason. Nothing clamps the channels: a value over 255 would spill into the next one.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// The edges of a window's box, with the heights of its header and footer lines. The tests state
// positions as offsets from these, so they hold wherever the layout puts the window.
struct Box {
  int32_t L, T, R, B, HY, FY;
};

// Takes the box from the layout code the forms inherit instead of from fixed numbers. Each test
// passes the size and margins of the screen it draws; with another screen's numbers all its
// offsets would miss.
Box BoxOf(int32_t w, int32_t h, int32_t side, int32_t top, int32_t bottom) {
  const auto l = MyFormBase::GetWindowLayout(w, h, side, top, bottom);
  const int32_t T = l[MyFormBase::WNDRET_BOX_TOP], B = l[MyFormBase::WNDRET_BOX_BOTTOM];
  return {l[MyFormBase::WNDRET_BOX_LEFT], T, l[MyFormBase::WNDRET_BOX_RIGHT], B, MyFormBase::GetBoxHeaderY(T),
          MyFormBase::GetBoxFooterY(B)};
}

// The bench for the skill screens. The leader and the skills are shared with App(), so what a test
// changes on them is what a form finds when it looks a skill up by its id.
class SkillDraw : public drawskillkit::FontPackBench {
 protected:
  // The base goes first, as the characters and the skills are read from App() once it has set them
  // up.
  void SetUp() override {
    FontPackBench::SetUp();
    leader = App().characters_[AppData::CHARA_LEADER];
    // Empty entries are left out, so a place in skills need not be the skill's id. Lists given to
    // a form take skill->id_, never the index.
    for (const auto& skill : App().skillData_) {
      if (skill) skills.push_back(skill);
    }
  }
  // The skill i of the content, learnable to level 3 at 100 points a
  // level, asking intelligence iq.
  std::shared_ptr<SkillData> Skill(size_t i, int32_t iq = 1) {
    // Throws when the content has fewer skills, which is why the tests assert the count first.
    const auto& skill = skills.at(i);
    skill->levels_ = IntArray{1, 2, 3};
    skill->acquirePoints_ = IntArray{100, 100, 100};
    skill->acquireIqs_ = IntArray{iq, iq, iq};
    skill->values_ = IntArray{10, 20, 30};
    // Each call puts the leader's level back to 0, so a test that wants another level sets it
    // after its last call for that skill.
    leader->skillLevel_[skill->id_] = 0;
    leader->skillLevelMax_[skill->id_] = 3;
    return skill;
  }
  // Opens a form for the leader and runs one frame. The tests set the lists, the page and the
  // cursor after this call, so their values replace whatever opening and that frame left there.
  SubFormPtr Over(int32_t type) {
    auto form = std::make_shared<SubForm>(type);
    form->chara_ = leader;
    Open(form);
    Frame();
    return form;
  }
  // Draws the form directly instead of through Frame(), so the fields a test has just set are
  // drawn as they stand. A Shown that is alive meanwhile records the same drawing.
  std::vector<Area> Draw(const SubFormPtr& form) {
    ClearScreen();
    RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
    return Registered();
  }
  // What the view makes of the areas given in the form's design
  // coordinates (the scroll bar the drawing registered first, as it does).
  std::vector<Area> Expected(const SubForm& form, const std::vector<Area>& raw) {
    return ExpectedAreas(g, form.GetWindowPosition(), [&raw](Graphics& on) { AddAreas(on, raw); }, true);
  }
  static std::vector<Area> Registered() { return FlaggedAreas(); }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
  // n rows of touch areas id, each w by h, the first at (x, top) and each
  // step lower, the row's index their value.
  static std::vector<Area> Column(int32_t id, int32_t n, int32_t x, int32_t top, int32_t step, int32_t w, int32_t h) {
    std::vector<Area> out;
    // The index is or-ed into the value, as the screens' rows carry it. With a step of 20, rows 0,
    // 1 and 2 start at top, top + 20 and top + 40.
    for (int32_t k = 0; k < n; ++k) out.push_back({id, GameView::VALUE_SELECT | k, x, top + step * k, w, h, 0});
    return out;
  }

  std::shared_ptr<game::Character> leader;
  // The content's skills without the empty entries, in the content's order.
  std::vector<std::shared_ptr<SkillData>> skills;
};

// --- the skill of one slot ---

TEST_F(SkillDraw, EquipRowsRegisterTheirPlacesTheEmptyingRowAndMarkTheSlotsSkill) {
  // Skill(7) is the highest index used, so eight are needed.
  ASSERT_GE(skills.size(), 8u);
  const Box b = BoxOf(218, 209, 8, 24, 21);
  auto form = Over(SubForm::TYPE_EQUIP_SKILL);
  form->skill_ = Skill(1);
  // Eight entries for six visible rows: -1 is the row that empties the slot, row 1 is the skill
  // the slot holds and row 2 is under the cursor. Own mark and cursor thus fall on different rows
  // and can be told apart.
  form->list1_ = IntArray{-1, Skill(1)->id_, Skill(2)->id_, Skill(3)->id_, Skill(4)->id_, Skill(5)->id_,
                          Skill(6)->id_, Skill(7)->id_};
  form->scrollValue_ = 0;
  form->select_ = 2;
  // Must exist before the drawing, as it records from its construction on.
  Shown shown;
  const auto rows = Of(Draw(form), GameView::ID_SLIST);
  // The first row's line is at b.T + 16 and its area starts 7 above it. Areas 14 high at a step of
  // 20 leave 6 untouched between rows, and the width leaves 9 free on either side.
  const auto want = Column(GameView::ID_SLIST, 6, b.L + 9, b.T + 16 - 7, 20, b.R - b.L - 18, 14);
  EXPECT_EQ(rows, Of(Expected(*form, want), GameView::ID_SLIST)) << "six rows from the scroll, the rest hidden";

  const auto remove = shown.Texts("[スキルを外す]");
  ASSERT_EQ(remove.size(), 1u);
  EXPECT_EQ(remove[0].args[0], 120);
  EXPECT_EQ(remove[0].args[1], b.T + 16 - 6);
  const auto own = shown.Fills(Rgb(100, 255, 200));
  ASSERT_EQ(own.size(), 1u) << "only the slot's own skill is marked";
  EXPECT_EQ(own[0].args[0], b.L + 9);
  // Row 1 has its line at 16 + 20 = 36, and the mark starts 8 above it.
  EXPECT_EQ(own[0].args[1], b.T + 36 - 8);
  const auto selected = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_FALSE(selected.empty());
  // Row 2 has its line at 16 + 2 * 20 = 56, and the cursor's bar starts 7 above it.
  EXPECT_EQ(selected[0].args[1], b.T + 56 - 7) << "the cursor's row, the third";
  const auto names = shown.Texts(Skill(2)->name_.ToUtf8());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF);
  EXPECT_EQ(names[0].args[0], b.L + 30);
  EXPECT_EQ(shown.Texts("タッチで装備します").size(), 1u);
}

// With nothing to choose, the screen registers no rows but one command area as wide as the game,
// which stands for the second soft key.
TEST_F(SkillDraw, AnEmptyEquipListShowsTheNoticeAndTakesATapAsTheSecondSoftKey) {
  const Box b = BoxOf(218, 209, 8, 24, 21);
  auto form = Over(SubForm::TYPE_EQUIP_SKILL);
  // The parentheses make an array of length 0; IntArray{0} would be a list of one entry, the id 0.
  form->list1_ = IntArray(0);
  form->skill_.reset();
  Shown shown;
  const auto areas = Draw(form);
  const auto notice = shown.Texts("装備可能なスキルがありません");
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0].args[1], b.T + 10);
  EXPECT_EQ(notice[0].rgb, Rgb(60, 100, 200));
  EXPECT_TRUE(Of(areas, GameView::ID_SLIST).empty());
  int32_t whole = 0;
  // Reads the view's components themselves, since an Area does not carry the keys a touch stands
  // for.
  for (const auto& c : GameView::GetInstance().GetComponents()) {
    if (c->id != GameView::ID_DLGCMD) continue;
    ++whole;
    EXPECT_EQ(c->width, GameView::GetInstance().GetGameWidth());
    ASSERT_TRUE(c->option);
    ASSERT_FALSE(c->option->keys.IsNull());
    ASSERT_EQ(c->option->keys.Length(), 1);
    EXPECT_EQ(c->option->keys[0], orvel::Canvas::KEY_SOFT2);
  }
  EXPECT_EQ(whole, 1);
}

// --- the learnable skills ---

TEST_F(SkillDraw, LearningRowsShowRateAndPriceOnlyBelowTheLimitInTheirColours) {
  ASSERT_GE(skills.size(), 4u);
  const Box b = BoxOf(222, 196, 8, 24, 21);
  // The required intelligence sets the chance: 100000 is far out of the leader's reach and 0 asks
  // nothing, which gives the two ends of the rate without knowing the leader's own value.
  const auto hard = Skill(0, 100000);
  const auto easy = Skill(1, 0);
  const auto full = Skill(2);
  const auto plain = Skill(3);
  // The levels come after all four Skill() calls, which reset them. Level 3 equals the maximum
  // Skill() sets, and level 1 is learnt but can still rise.
  leader->skillLevel_[full->id_] = 3;
  leader->skillLevel_[plain->id_] = 1;
  auto form = Over(SubForm::TYPE_ACQUIRE_SKILL);
  // One list for each tab; the second is empty.
  form->qlist1_ = {IntArray{hard->id_, easy->id_, full->id_, plain->id_}, IntArray(0)};
  form->page_ = 0;
  form->scrollValue_ = 0;
  // The cursor sits on the plain skill, so the red and blue rows keep their own colours.
  form->select_ = 3;
  // Enough for any of these skills at 100 points a level.
  App().save_->ints[AppData::SAVEI_POINT] = 1000;
  Shown shown;
  const auto rows = Of(Draw(form), GameView::ID_SLIST);
  EXPECT_EQ(rows.size(), 4u);

  struct Case {
    const char* what;
    std::shared_ptr<SkillData> skill;
    int32_t row;
    bool rated;
    int32_t rgb;
  } cases[] = {
      {"no chance: red", hard, 0, true, Rgb(255, 30, 30)},
      {"a sure chance: blue", easy, 1, true, Rgb(30, 30, 255)},
      {"at its limit: no rate", full, 2, false, 0},
      {"the cursor's row keeps the row colour", plain, 3, true, AppData::COLOR_SELECT_TEXT & 0xFFFFFF},
  };
  int32_t rates = 0;
  // Counts the texts that end in a percent sign and have something before it; a sign drawn alone
  // is not a rate.
  for (const auto& item : shown.items) rates += item.text.size() > 1 && item.text.back() == '%';
  EXPECT_EQ(rates, 3) << "one rate per row below its limit";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row's line, with its rate drawn 6 above it: row 3 has its line at b.T + 78 and its rate
    // at b.T + 72.
    const int32_t r = b.T + 18 + 20 * c.row;
    std::vector<Shown::Item> rate;
    for (const auto& item : shown.items) {
      if (item.text.size() > 1 && item.text.back() == '%' && item.args[1] == r - 6) rate.push_back(item);
    }
    // The colour given for a row without a rate is never compared.
    if (!c.rated) {
      EXPECT_TRUE(rate.empty());
      continue;
    }
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_EQ(rate[0].rgb, c.rgb);
  }
  EXPECT_EQ(shown.Texts("初").size(), 2u) << "the two skills not learnt yet";
  EXPECT_EQ(shown.Texts("タッチで習得します").size(), 1u);
  EXPECT_TRUE(shown.Texts("レベルが上限に達しています").empty());

  form->select_ = 2;
  // Takes over as the observer, so shown gains nothing from the second drawing. It is destroyed
  // first and hands the observing back to shown, which then restores the one before it.
  Shown limit;
  Draw(form);
  EXPECT_EQ(limit.Texts("レベルが上限に達しています").size(), 1u) << "the cursor on the skill at its limit";
}

// Drawing and marking as read are two steps: the drawing shows the skill, and the frame after it
// sets read_. The test therefore needs a Draw and then a Frame for each tab.
TEST_F(SkillDraw, LearningTabsRegisterOverTheirLabelsAndDrawnNewSkillsAreReadAtTheNextUpdate) {
  ASSERT_GE(skills.size(), 2u);
  const Box b = BoxOf(222, 196, 8, 24, 21);
  const auto fresh = Skill(0);
  fresh->new_ = true;
  fresh->read_ = false;
  auto form = Over(SubForm::TYPE_ACQUIRE_SKILL);
  form->qlist1_ = {IntArray{fresh->id_}, IntArray{Skill(1)->id_}};
  // The second tab is shown while the new skill is on the first.
  form->page_ = 1;
  form->select_ = 0;
  const auto tabs = Of(Draw(form), GameView::ID_TAB);
  // The tabs are 60 wide but 59 apart, so they share one column of pixels. Both carry the highest
  // priority flag.
  EXPECT_EQ(tabs, Of(Expected(*form, {{GameView::ID_TAB, GameView::VALUE_PAGE | 0, b.L, b.HY - 2, 60, 19,
                                        orvel::TouchOption::FLAG_MAX_PRIORITY},
                                       {GameView::ID_TAB, GameView::VALUE_PAGE | 1, b.L + 59, b.HY - 2, 60, 19,
                                        orvel::TouchOption::FLAG_MAX_PRIORITY}}),
                     GameView::ID_TAB));
  Frame();
  EXPECT_FALSE(fresh->read_) << "a skill of the tab not shown stays new";
  form->page_ = 0;
  // Set together with page_, so the two agree when the next frame runs.
  form->oldPage_ = 0;
  Draw(form);
  Frame();
  EXPECT_TRUE(fresh->read_);
}

// --- the skill to use now ---

TEST_F(SkillDraw, SkillUseShowsTheFuelCostBeforeTheUsesAndGreysWhatCannotBeUsed) {
  ASSERT_GE(skills.size(), 2u);
  const Box b = BoxOf(218, 173, 8, 24, 21);
  const auto both = Skill(0);
  // One entry for each level; at level 1 the first applies.
  both->fuels_ = IntArray{7, 7, 7};
  both->countsMax_ = IntArray{3, 3, 3};
  const auto counted = Skill(1);
  counted->fuels_ = IntArray{0, 0, 0};
  counted->countsMax_ = IntArray{2, 2, 2};
  leader->skillLevel_[both->id_] = 1;
  leader->skillLevel_[counted->id_] = 1;
  // Built by hand instead of with Over(), as this screen is given a fighter, whose pilot is the
  // leader, and not a character.
  auto form = std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT);
  form->fighter_ = std::make_shared<game::Fighter>();
  form->fighter_->pilot_ = leader;
  // An empty tank cannot pay the 7 that the first skill burns.
  form->fighter_->status_[game::Fighter::STATUS_FUEL] = 0;
  Open(form);
  Frame();
  form->list1_ = IntArray{both->id_, counted->id_, -1};
  // On the empty slot, so that neither skill's name is drawn in the cursor's colour and the grey
  // can be seen.
  form->select_ = 2;
  Shown shown;
  const auto rows = Of(Draw(form), GameView::ID_LIST);
  // The first row's line is at b.T + 23 and its area starts 15 above it. The width leaves 29 free
  // on the left and 9 on the right, 38 together.
  const auto want = Column(GameView::ID_LIST, 3, b.L + 29, b.T + 23 - 15, 20, b.R - b.L - 38, 16);
  EXPECT_EQ(rows, Of(Expected(*form, want), GameView::ID_LIST)) << "the empty slot is a touchable row too";
  EXPECT_TRUE(shown.Texts("/3 回").empty()) << "a fuel cost hides the uses";
  const auto uses = shown.Texts("/2 回");
  ASSERT_EQ(uses.size(), 1u);
  // The second row's line is at 23 + 20 = 43, with the uses 13 above it.
  EXPECT_EQ(uses[0].args[1], b.T + 43 - 13);
  // The unit's tank is empty: the skill that burns fuel is grey, the one
  // that counts its uses is not.
  struct Colour {
    std::shared_ptr<SkillData> skill;
    int32_t rgb;
  } colours[] = {{both, Rgb(128, 128, 128)}, {counted, Rgb(30, 30, 30)}};
  for (const Colour& c : colours) {
    SCOPED_TRACE(c.skill->name_.ToUtf8());
    const auto name = shown.Texts(c.skill->name_.ToUtf8());
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name[0].rgb, c.rgb);
  }
  const auto left = shown.Texts("0");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left[0].rgb, Rgb(255, 0, 0)) << "no use left";
}

// With a card in use, a skill the aura strengthens tells what the pilot's
// aura brings it (the shots one and a half times at the top aura level);
// without a card, or without aura, it is used plainly.
TEST_F(SkillDraw, SkillUseTellsWhatTheAuraBringsOnlyWithACardAndAnAura) {
  // Taken from the content with its own values, as it is not passed through Skill(). If several
  // skills match, the last one is kept.
  std::shared_ptr<SkillData> shots;
  for (const auto& skill : skills) {
    if (skill->auraRevType_ == SkillData::AURAREVTYPE_SHOTS) shots = skill;
  }
  ASSERT_TRUE(shots) << "the content has a skill whose aura adds shots";
  leader->skillLevel_[shots->id_] = 1;
  const Box b = BoxOf(218, 173, 8, 24, 21);
  struct Case {
    const char* what;
    bool card;
    int32_t aura;
    std::string text;
    int32_t rgb;
  } cases[] = {
      {"a card and the top aura", true, 9, "オーラを使って発射数 1.5倍!!", Rgb(255, 255, 255)},
      {"no card", false, 9, "タッチで使用します", Rgb(60, 100, 200)},
      {"no aura", true, -1, "タッチで使用します", Rgb(60, 100, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    leader->auraLevel_ = c.aura;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT);
    form->fighter_ = std::make_shared<game::Fighter>();
    form->fighter_->pilot_ = leader;
    form->fighter_->status_[game::Fighter::STATUS_FUEL] = 50;
    Open(form);
    Frame();
    form->list1_ = IntArray{shots->id_};
    form->select_ = 0;
    // Given after the opening frame, like the list and the cursor.
    if (c.card) form->card_ = std::make_shared<game::Card>(game::Card::TYPE_SKILL, 1);
    Shown shown;
    Draw(form);
    // A bold text is its outline's copies and its face over them.
    std::vector<Shown::Item> face;
    for (const auto& item : shown.Texts(c.text)) {
      // The outline's copies read the same but have another colour, so the colour picks out the
      // face, which must be drawn once.
      if (item.rgb == c.rgb) face.push_back(item);
    }
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0].args[0], 120);
    EXPECT_EQ(face[0].args[1], b.FY);
    // Closes this form and runs a frame, so the next case opens over the base and not over this
    // one.
    form->Pop(-1);
    Frame();
  }
}

// --- one learning attempt ---

class AttemptDraw : public SkillDraw {
 protected:
  // Opens the screen for one attempt at the first skill. The level is written after Skill(), which
  // would set it back to 0, and is stored in eight bits, so it must stay within -128 to 127.
  SubFormPtr Attempt(int32_t level, int32_t iq) {
    skill = Skill(0, iq);
    leader->skillLevel_[skill->id_] = static_cast<int8_t>(level);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_SKILL_TRY);
    form->chara_ = leader;
    form->skill_ = skill;
    Open(form);
    Frame();
    return form;
  }
  // The skill of the latest Attempt(), kept for the tests that look for its name.
  std::shared_ptr<SkillData> skill;
};

// Both ends of the rate are forced through the required intelligence, 100000 and 0. The screen
// then still offers the attempt, with two arrow areas and one command area.
TEST_F(AttemptDraw, TheRateBeforeTheAttemptIsRedAtNoneAndBlueWhenSure) {
  ASSERT_FALSE(skills.empty());
  const Box b = BoxOf(190, 186, 8, 24, 21);
  struct Case {
    const char* what;
    int32_t iq, rgb;
  } cases[] = {{"no chance", 100000, Rgb(255, 0, 0)}, {"sure", 0, Rgb(0, 0, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Attempt(0, c.iq);
    Shown shown;
    const auto areas = Draw(form);
    std::vector<Shown::Item> rate;
    for (const auto& item : shown.items) {
      if (item.text.size() > 1 && item.text.back() == '%') rate.push_back(item);
    }
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_EQ(rate[0].rgb, c.rgb);
    EXPECT_EQ(rate[0].args[0], 155);
    EXPECT_EQ(rate[0].args[1], b.T + 13);
    EXPECT_EQ(shown.Texts("習得に挑戦する").size(), 1u);
    EXPECT_EQ(Of(areas, GameView::ID_ARROWPRESS).size(), 2u);
    EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), 1u);
    form->Pop(-1);
    Frame();
  }
}

// The result is written into the form, not drawn by lot, so both outcomes can be shown at will.
// The frame is set by hand for the same reason.
TEST_F(AttemptDraw, TheSceneShowsTheResultTextByLevelAndTheCommandFromFrame140) {
  ASSERT_FALSE(skills.empty());
  struct Case {
    const char* what;
    int32_t level, result;
    std::string text;
  } cases[] = {
      {"a first success", 0, 1, "習得しました!!"},
      {"a raise that failed", 1, 0, "強化に失敗しました…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Attempt(c.level, 50);
    // Puts the form into the attempt's scene, past the screen with the rate.
    form->mode_ = 1;
    form->value1_ = c.result;
    form->shownSkillLevel_ = c.level;
    form->value3_ = 0;
    // The texts one draw at frame shows.
    const auto textsAt = [&](int32_t frame) {
      form->frame_ = frame;
      Shown shown;
      Draw(form);
      return shown.items;
    };
    const auto count = [](const std::vector<Shown::Item>& items, const std::string& text) {
      int32_t n = 0;
      for (const auto& item : items) n += item.text == text;
      return n;
    };
    // The frames must go upwards: the drawing at 140 itself sets switch1_ and value2_, and the
    // checks before it need them still unset.
    const auto early = textsAt(100);
    EXPECT_EQ(count(early, "習得中…"), 1);
    EXPECT_EQ(count(early, "了解"), 0) << "no command before the result";
    EXPECT_FALSE(form->switch1_);
    const auto reveal = textsAt(139);
    EXPECT_EQ(count(reveal, "了解"), 0);
    EXPECT_EQ(form->value2_, 0);
    bool found = false;
    // The layout draws the lines piece by piece.
    for (const auto& item : reveal) found = found || item.text.find(c.text) != std::string::npos;
    EXPECT_TRUE(found) << c.text;
    const auto shownLong = textsAt(140);
    // Frame 140 is the first with the command; 139 already has the result but leaves both fields
    // alone.
    EXPECT_TRUE(form->switch1_);
    EXPECT_EQ(form->value2_, 1);
    EXPECT_EQ(count(shownLong, "了解"), 1);
    form->Pop(-1);
    Frame();
  }
}

// The header is measured through the place of the name: anything drawn beside it moves the name to
// the left, as the whole is centred on 137.
TEST_F(AttemptDraw, AFirstLearningShowsNoLevelAndARaiseTheLevelToBeReached) {
  ASSERT_FALSE(skills.empty());
  for (const int32_t level : {0, 2}) {
    SCOPED_TRACE(level);
    auto form = Attempt(level, 50);
    Shown shown;
    Draw(form);
    const auto name = shown.Texts(skill->name_.ToUtf8());
    ASSERT_FALSE(name.empty());
    const int32_t w1 = g.StringWidth(skill->name_);
    // Nothing for a first learning; at level 2 the level part takes 8 * 2 + 18 = 34.
    const int32_t w2 = level < 1 ? 0 : 8 * 2 + 18;
    // Whole-number division, so an odd width rounds down. A name 40 wide starts at 137 - 57 / 2 =
    // 109 for a first learning and at 137 - 91 / 2 = 92 for the raise.
    EXPECT_EQ(name[0].args[0], 137 - (w1 + w2 + 17) / 2) << "the header centred as a whole";
    form->Pop(-1);
    Frame();
  }
}

// --- the job change ---

TEST_F(SkillDraw, JobRowsRegisterTheirPlacesAndTheFinishRisesIntoItsClip) {
  const auto& jobs = App().jobData_;
  std::vector<int32_t> ids;
  // The index serves as the job's id, and empty entries are skipped. The search ends at two jobs,
  // the number of rows drawn.
  for (int32_t i = 0; i < jobs.Length() && ids.size() < 2; ++i) {
    if (jobs[i]) ids.push_back(i);
  }
  ASSERT_EQ(ids.size(), 2u);
  const Box b = BoxOf(208, 194, 8, 26, 37);
  auto form = Over(SubForm::TYPE_JOB_SELECT);
  form->list1_ = IntArray{ids[0], ids[1]};
  form->select_ = 1;
  form->mode_ = 0;
  const auto rows = Of(Draw(form), GameView::ID_LIST);
  // The rows start at b.T + 11 and b.T + 31, each as wide as the box less 88.
  EXPECT_EQ(rows, Of(Expected(*form, Column(GameView::ID_LIST, 2, b.L + 29, b.T + 9 + 2, 20, b.R - 88 - b.L, 14)),
                     GameView::ID_LIST));

  // From here the change is running: the rows take no more touches and a single command area
  // remains.
  form->mode_ = 1;
  struct Case {
    int32_t frame;
    bool shown;
    int32_t y;
  } cases[] = {{60, false, 0}, {66, true, b.T + 71}, {72, true, b.T + 65}, {78, true, b.T + 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    form->frame_ = c.frame;
    Shown shown;
    const auto areas = Draw(form);
    const auto done = shown.Texts("完了!!");
    EXPECT_EQ(Of(areas, GameView::ID_LIST).size(), 0u);
    EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), 1u);
    if (!c.shown) {
      EXPECT_TRUE(done.empty());
      continue;
    }
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].args[1], c.y);
  }
}

TEST_F(SkillDraw, TheFinishedJobChangeShowsEachChangeThenItsNewValue) {
  auto form = Over(SubForm::TYPE_JOB_SELECT);
  form->mode_ = 2;
  form->qlist1_.clear();
  // One entry for each status: the old value, the new one and the change. All start unchanged, so
  // the marks looked for can come from the first two alone.
  for (int32_t i = 0; i < game::Character::STATUS_END; ++i) form->qlist1_.push_back(IntArray{10, 10, 0});
  form->qlist1_[0] = IntArray{10, 13, 3};
  form->qlist1_[1] = IntArray{10, 8, -2};
  struct Case {
    int32_t frame;
    bool changes;
  } cases[] = {{12, false}, {13, true}, {22, true}, {23, false}, {34, true}, {53, false}};
  // The frames lie on both sides of each switch: the changes are on from 13 to 22 and off at 23,
  // then on again at 34 and off at 53.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    form->frame_ = c.frame;
    Shown shown;
    Draw(form);
    const auto up = shown.Texts("+3");
    const auto down = shown.Texts("-2");
    EXPECT_EQ(up.size(), c.changes ? 1u : 0u);
    EXPECT_EQ(down.size(), c.changes ? 1u : 0u);
    if (c.changes) {
      // A rise is blue and a fall is red.
      EXPECT_EQ(up[0].rgb, Rgb(0, 0, 255));
      EXPECT_EQ(down[0].rgb, Rgb(255, 0, 0));
    }
  }
}

}  // namespace
}  // namespace gametest
