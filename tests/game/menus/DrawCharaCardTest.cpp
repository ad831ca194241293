// The character card: its slot box by the pilot's slots, which slots take
// taps, the footer's commands per screen, the tool mode's bare window, the
// job-change balloon's clock and the arena's aircraft, whose fighter leaves
// the scene however the card's drawing ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawCharaKit.h"
#include "tests/support/ScreenPixels.h"

namespace gametest {
namespace {

using game::MyFormBase;

// Every text a drawing shows, with the colour (RGB) it is drawn in.
class CardTexts final : public orvel::Graphics::DrawObserver {
 public:
  // One text as it was drawn: args are the drawing call's own arguments, of which the status test
  // reads the first two as x and y, and rgb is the colour without its top byte.
  struct Text {
    std::string text;
    std::array<float, 4> args;
    int32_t rgb;
  };
  // The observer is a global setting, so the object takes the place on construction and puts the
  // former one back when it dies. Two of them must therefore end in the reverse order of their
  // making. Copying is barred because a copy's end would restore the former observer while the
  // original still listens.
  CardTexts() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~CardTexts() override { orvel::Graphics::SetDrawObserver(previous_); }
  CardTexts(const CardTexts&) = delete;
  CardTexts& operator=(const CardTexts&) = delete;
  // Calls that carry no text are passed over. The colour belongs to the graphics state rather than
  // to the call, so it is read here, before later drawing can change it.
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    if (call.Text != nullptr) texts.push_back({call.Text->ToUtf8(), call.Args, g.GetColor() & 0xFFFFFF});
  }
  std::vector<Text> texts;

 private:
  // Not owned: it has to outlive this object, which hands it back to the graphics.
  orvel::Graphics::DrawObserver* previous_;
};

// The tests open a screen with Card, adjust its fields, draw it through Drawn and then look at the
// touch areas that drawing registered, at the screen's pixels or at the texts.
class DrawCharaCard : public DrawCharaBench {
 protected:
  // The slot box and status tests measure their expected positions from this window's edges, so a
  // change to these numbers shifts what they look for.
  static MyFormBase::WindowLayout CardWindow() { return MyFormBase::GetWindowLayout(222, 216, 8, 24, 21); }
  // A card screen of type over the bench showing the pilots of list, on
  // page kind `kind`.
  std::shared_ptr<SubForm> Card(int32_t type, const game::IntArray& list, int32_t kind = 0) {
    // The screen is opened first and its fields are overwritten afterwards, so whatever opening
    // set up in them does not reach the test.
    auto form = Open(type);
    form->list1_ = list;
    form->page_ = 0;
    form->tabs_ = game::IntArray{SubForm::CHARAINFOPAGE_MAIN, SubForm::CHARAINFOPAGE_EQUIP,
                                 SubForm::CHARAINFOPAGE_ABILITY};
    // The kind is an index into tabs_: 0 is the main page, 1 the equipment and 2 the abilities.
    form->scrollValue_ = kind;
    form->focus_ = 1;  // no slot selected: the slot box shows its fill
    form->thState_ = SubForm::THSTATE_NONE;
    return form;
  }
  std::vector<Area> Drawn(SubForm& form) {
    return Areas([&] { form.drawCharaScreen(g); });
  }
  // Values keeps the areas' order and any duplicates, so comparing its result with a list checks
  // the number and the order of the areas as well as their values.
  static std::vector<int32_t> Values(const std::vector<Area>& areas, int32_t id) {
    std::vector<int32_t> out;
    for (const Area& a : Only(areas, id)) out.push_back(a[1]);
    return out;
  }
  // The leader in a job of the highest grade below the last, due for a
  // change from its next grade's level on; that level.
  int32_t LeaderInFirstGrade() {
    const auto& jobs = App().jobData_;
    int32_t best = -1;
    // Empty job entries are skipped, and so is the last grade, which has no next one: with four
    // grade levels, grades 0 to 2 qualify and 2 wins. Among jobs of equal grade the first is kept.
    // The test of best < 0 comes first so that jobs is not indexed with -1.
    for (int32_t i = 0; i < jobs.Length(); ++i) {
      if (jobs[i] && jobs[i]->grade_ + 1 < static_cast<int32_t>(game::JobData::JOBGRADE_LEVEL.size()) &&
          (best < 0 || jobs[i]->grade_ > jobs[best]->grade_)) {
        best = i;
      }
    }
    // The job is set before the level is asked for, because the level wanted is the one at which
    // this job gives way to the next.
    Chara(AppData::CHARA_LEADER)->job_ = best;
    return Chara(AppData::CHARA_LEADER)->GetNextJobLevel();
  }
  int32_t Mercenary() {
    const int32_t id = AddChara(Character::TYPE_NPC_PILOT);
    Chara(id)->state_ = Character::STATE_MEMBER;
    return id;
  }
};

TEST_F(DrawCharaCard, TheSlotBoxIsAsHighAsThePilotsSlotsAndGreyForAMercenary) {
  const int32_t merc = Mercenary();
  const auto wnd = CardWindow();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t y0 = wnd[MyFormBase::WNDRET_BOX_TOP] + 48;
  // An entry of -1 stands for a place in the list with no pilot.
  struct Case {
    const char* what;
    int32_t entry;
    int32_t rows;  // the slot rows the box spans
    int32_t fill;
  } cases[] = {{"the leader: four slots", AppData::CHARA_LEADER, 4, 0xF5F5F5},
               {"a mercenary: two, grey", merc, 2, 0xC8C8C8},
               {"no pilot: the box of four, empty", -1, 4, 0xF5F5F5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Card(SubForm::TYPE_CHARA_INFO, game::IntArray{c.entry});
    Drawn(*form);
    const int32_t x = left + 105;
    // Rows are 19 high: four put the bottom at y0 + 95, two at y0 + 57. The pixel checked for the
    // outside lies two below that, clear of the box's edge.
    const int32_t bottom = y0 + 19 + 19 * c.rows;  // one below the fill's last line
    EXPECT_TRUE(Is(testsupport::ScreenAt(x, y0 + 21), c.fill)) << "the fill's top";
    EXPECT_TRUE(Is(testsupport::ScreenAt(x, bottom - 1), c.fill)) << "the fill's last line";
    EXPECT_FALSE(Is(testsupport::ScreenAt(x, bottom + 2), c.fill)) << "below the box";
    // One column of pixels is counted down the whole box. For four rows, 77 are looked at and 70
    // must have the fill colour; for two, 39 and 34. The slack leaves room for lines that are not
    // fill, yet a box filled only in part still fails.
    EXPECT_GE(Count(x, y0 + 19, 1, 19 * c.rows + 1, c.fill), 19 * c.rows - c.rows - 2);
    // The card is closed and a frame is run before the next case opens its own, so the cases do
    // not pile up over the bench.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(DrawCharaCard, OnlyTheInformationAndPilotScreensLetAPilotsOwnSlotsBeTouched) {
  const int32_t merc = Mercenary();
  struct Case {
    const char* what;
    int32_t type, entry, kind;
    // The slots expected to take taps, by index; an empty list means that no slot area may be
    // registered at all.
    std::vector<int32_t> slots;
  } cases[] = {
      {"the leader's skills", SubForm::TYPE_CHARA_INFO, AppData::CHARA_LEADER, 0, {0, 1, 2, 3}},
      {"the leader's equipment for a sortie", SubForm::TYPE_PILOT_SELECT, AppData::CHARA_LEADER, 1, {0, 1, 2, 3}},
      {"a mercenary's", SubForm::TYPE_CHARA_INFO, merc, 0, {}},
      {"the leader on the job change", SubForm::TYPE_CHARA_JOB, AppData::CHARA_LEADER, 0, {}},
      {"the ability page", SubForm::TYPE_CHARA_INFO, AppData::CHARA_LEADER, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Card(c.type, game::IntArray{c.entry}, c.kind);
    std::vector<int32_t> want;
    // A slot's area carries its index joined to the select flag, so slot 2 is expected as
    // VALUE_SCROLL_SELECT | 2.
    for (const int32_t j : c.slots) want.push_back(GameView::VALUE_SCROLL_SELECT | j);
    EXPECT_EQ(Values(Drawn(*form), GameView::ID_DLGSEL), want);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(DrawCharaCard, EachScreensFooterOffersItsCommandOnlyWhereItApplies) {
  const int32_t merc = Mercenary();
  const int32_t pupil = AddChara(Character::TYPE_PUPIL);
  const int32_t current = AddChara(Character::TYPE_PUPIL);
  // This save entry is the one thing set differently between the two pupils, so it accounts for
  // one having a command and the other a message.
  App().save_->ints[AppData::SAVEI_CURRENT_PUPIL] = current;
  // This also changes the leader's job for all the cases below. The job change is then tried at
  // exactly next and at next - 1, the two sides of the limit.
  const int32_t next = LeaderInFirstGrade();
  ASSERT_GT(next, 1) << "the leader's job has a next grade";
  struct Case {
    const char* what;
    int32_t type, entry, level;
    std::vector<int32_t> commands;  // the values of the footer's areas
  } cases[] = {
      {"the information: two commands", SubForm::TYPE_CHARA_INFO, AppData::CHARA_LEADER, 10,
       {GameView::VALUE_SELECT2 | 0, GameView::VALUE_SELECT2 | 1}},
      {"a mercenary's sorties left instead", SubForm::TYPE_CHARA_INFO, merc, 10, {}},
      {"boarding", SubForm::TYPE_PILOT_SELECT, AppData::CHARA_LEADER, 10, {0}},
      {"dismissal", SubForm::TYPE_CHARA_LAYOFF, merc, 10, {0}},
      {"a pupil called back", SubForm::TYPE_PUPIL_SELECT, pupil, 10, {0}},
      {"the pupil at hand: a message", SubForm::TYPE_PUPIL_SELECT, current, 10, {}},
      {"an empty entry: nothing", SubForm::TYPE_PUPIL_SELECT, -1, 10, {}},
      {"a job change at its level", SubForm::TYPE_CHARA_JOB, AppData::CHARA_LEADER, next, {0}},
      {"one level short: the level text", SubForm::TYPE_CHARA_JOB, AppData::CHARA_LEADER, next - 1, {}},
      {"a mercenary cannot change jobs", SubForm::TYPE_CHARA_JOB, merc, 99, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level is written for each case because the leader appears in several and would otherwise
    // keep the one before. The entry of -1 has no character to write to. The mercenary gets 99 on
    // the job change so that a low level cannot be why the command is absent.
    if (c.entry >= 0) Chara(c.entry)->level_ = c.level;
    const auto form = Card(c.type, game::IntArray{c.entry});
    EXPECT_EQ(Values(Drawn(*form), GameView::ID_DLGCMD), c.commands);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(DrawCharaCard, AToolInUseShowsNeitherArrowsNorTheScrollBarUntilItsResultTakesAnyTap) {
  // The leader is listed twice to give the card a second page, without which the arrows would have
  // nowhere to lead.
  const auto form = Card(SubForm::TYPE_USE_TOOL_CHARA, game::IntArray{AppData::CHARA_LEADER, AppData::CHARA_LEADER});
  auto areas = Drawn(*form);
  EXPECT_EQ(Only(areas, GameView::ID_VSCROLLBAR).size(), 1u) << "choosing: the page-kind bar";
  EXPECT_FALSE(Only(areas, GameView::ID_DLGPAGE).empty()) << "choosing: the arrows";
  form->mode_ = 1;
  form->frame3_ = 30;
  form->switch1_ = false;
  areas = Drawn(*form);
  EXPECT_TRUE(Only(areas, GameView::ID_VSCROLLBAR).empty());
  EXPECT_TRUE(Only(areas, GameView::ID_DLGPAGE).empty());
  EXPECT_TRUE(Only(areas, GameView::ID_DLGCMD).empty()) << "before the result";
  // The switch is the only field changed since the last drawing, so the new tap area is due to it
  // alone.
  form->switch1_ = true;
  areas = Drawn(*form);
  const auto taps = Only(areas, GameView::ID_DLGCMD);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0][4], GameView::GetInstance().GetGameWidth()) << "the whole view";
}

TEST_F(DrawCharaCard, AfterAToolOnlyAChangedStatusShowsItsDifferenceAndItsValueInTheColourOfItsWay) {
  const auto form = Card(SubForm::TYPE_USE_TOOL_CHARA, game::IntArray{AppData::CHARA_LEADER});
  form->mode_ = 1;
  form->frame3_ = 30;
  form->switch1_ = false;
  Character& leader = *Chara(AppData::CHARA_LEADER);
  form->list2_ = game::IntArray(static_cast<int32_t>(Character::STATUSNAME.size()));
  // list2_ holds the statuses from before the tool. The test copies the present ones and then
  // shifts the copies, leaving the leader as he is: a stored value 3 too low reads as a rise of 3,
  // one 2 too high as a fall of 2.
  for (int32_t id = 0; id < form->list2_.Length(); ++id) form->list2_[id] = leader.GetStatus(id);
  const int32_t up = Character::SUB_STATUS[0];
  const int32_t down = Character::MAIN_STATUS[0];
  form->list2_[up] -= 3;
  form->list2_[down] += 2;
  CardTexts seen;
  Drawn(*form);
  const auto wnd = CardWindow();
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  // The sub-statuses' first line at T + 26, the main statuses' at T + 67.
  struct Line {
    const char* what;
    int32_t y;
    int32_t rgb;
    const char* difference;
  } lines[] = {{"risen", T + 26, 0x0000FF, "+3"},
               {"unchanged", T + 26 + 14, 0x1E1E1E, nullptr},
               {"fallen", T + 67, 0xFF0000, "-2"},
               {"unchanged", T + 67 + 14, 0x1E1E1E, nullptr}};
  for (const Line& line : lines) {
    SCOPED_TRACE(line.what);
    int32_t values = 0;
    int32_t differences = 0;
    // The value is found at (R - 10, y - 2) and the difference at (R - 9, y). Both are counted,
    // since a text missing from its place would skip the checks inside the loop and let them pass
    // unnoticed.
    for (const auto& t : seen.texts) {
      if (t.args[0] == R - 10 && t.args[1] == line.y - 2) {
        ++values;
        EXPECT_EQ(t.rgb, line.rgb);
      }
      if (t.args[0] == R - 9 && t.args[1] == line.y) {
        ++differences;
        if (line.difference != nullptr) {
          EXPECT_EQ(t.text, line.difference);
        }
      }
    }
    EXPECT_EQ(values, 1);
    EXPECT_EQ(differences, line.difference != nullptr ? 1 : 0);
  }
}

TEST_F(DrawCharaCard, TheJobChangeBalloonsClockRunsOnlyOnTheInformationOfAPilotDueForIt) {
  const auto leader = Chara(AppData::CHARA_LEADER);
  const int32_t next = LeaderInFirstGrade();
  ASSERT_GT(next, 1);
  struct Case {
    const char* what;
    int32_t type, level, want;
  } cases[] = {{"due", SubForm::TYPE_CHARA_INFO, next, 3},
               {"not yet", SubForm::TYPE_CHARA_INFO, next - 1, 0},
               {"on the pilot choice", SubForm::TYPE_PILOT_SELECT, next, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    leader->level_ = c.level;
    const auto form = Card(c.type, game::IntArray{AppData::CHARA_LEADER});
    // Zeroed after opening, so the count comes from the three drawings below: one step for each
    // when the pilot is due, none otherwise.
    form->frame2_ = 0;
    for (int32_t i = 0; i < 3; ++i) Drawn(*form);
    EXPECT_EQ(form->frame2_, c.want);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(DrawCharaCard, TheArenaPilotsAircraftLeavesTheSceneEvenWhenTheCardFailsToDraw) {
  // The opponent is a copy, so giving him an aircraft does not change the leader's own.
  auto opponent = std::make_shared<Character>(*Chara(AppData::CHARA_LEADER));
  opponent->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[5]);
  const auto form = Card(SubForm::TYPE_ARENA_CHARA_INFO, game::IntArray{0});
  form->ary1_ = {std::make_shared<game::DataPack>(opponent)};
  const size_t before = App().fighters_.size();
  Drawn(*form);
  EXPECT_EQ(App().fighters_.size(), before);
  // A bank the card draws after the aircraft is missing: the failure goes
  // on to the caller, the scene's list as it was.
  App().resCom_->seb[136] = nullptr;
  // The throw is asserted because the list's size afterwards would otherwise say nothing about a
  // drawing that was cut short.
  EXPECT_THROW(Drawn(*form), std::exception);
  EXPECT_EQ(App().fighters_.size(), before);
}

// The card's portrait shows a leader's whole figure whichever face the
// creation screen gives it: the standing body (bank 2) on its place, the
// head over its neck, 15 points up.
TEST_F(PackedPilots, EveryFaceALeaderCanBeGivenShowsItsHeadOnThePortrait) {
  constexpr int32_t x = 60, y = 120;
  for (const auto& faces : Character::PC_HEADS) {
    for (const int32_t face : faces) {
      SCOPED_TRACE("face " + std::to_string(face));
      leader_->head_ = face;
      Figure(AppData::RESBODY_STAND_R, 0, x, y);
      int32_t head = 0;
      // The region is 16 wide and 12 high, 192 pixels, and ends 15 above the figure's place. Black
      // pixels do not count, so 60 asks for nearly a third of it to be coloured.
      for (int32_t cy = y - 27; cy < y - 15; ++cy) {
        for (int32_t cx = x - 8; cx < x + 8; ++cx) {
          const auto p = testsupport::ScreenAt(cx, cy);
          if ((p.r | p.g | p.b) != 0) ++head;
        }
      }
      EXPECT_GE(head, 60) << "the head shows";
    }
  }
}

// A mercenary's sorties left, set at two thirds from (L + 8, T + 8) with
// the ':' after them, stand inside the portrait's frame
// (L + 9, T + 9, 62, 40) rather than across its corner: inside its line,
// so the digits' tops and the colon keep their outline.
TEST_F(PackedPilots, AMercenarysSortiesStandInsideThePortraitsFrame) {
  constexpr int32_t L = 20, T = 80;
  for (const int32_t sorties : {0, 16, 99}) {
    SCOPED_TRACE(sorties);
    // The bounds below cover whatever is lit on the screen, so the digits of the previous count
    // must be gone first.
    Clear();
    g_.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
    App().DrawNumImage(g_, 77, orvel::String(u""), sorties, orvel::String(u":"), L + 8, T + 8, 0, 0);
    g_.PopMatrix();
    const auto r = testsupport::ScreenLitBounds();
    // With nothing lit the right edge is -1, which would satisfy the upper limits below; the check
    // stops the test before that.
    ASSERT_NE(r[2], -1) << "the count shows";
    // With L = 20 and T = 80 the lit pixels must lie from 30 to 91 across and from 90 to 129 down.
    EXPECT_GE(r[0], L + 10) << "right of the frame's line";
    EXPECT_GE(r[1], T + 10) << "under the frame's line";
    EXPECT_LE(r[2], L + 9 + 62);
    EXPECT_LE(r[3], T + 9 + 40);
  }
}

}  // namespace
}  // namespace gametest
