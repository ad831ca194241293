// The consort's choice drawn over the base on the menu bench: the rows'
// touch areas with the marker, the footer of the chosen guest, and the
// names of other players drawn as plain text.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/WappenData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Airplane.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;
using drawskillkit::Shown;

// Drives the consort's choice two ways: Choice builds and opens the form, Draw records the touches
// of one drawing into the GameView, and Rows reads them back. A test may change the form's fields
// between Choice and Draw, since Draw opens nothing again.
class ConsortDraw : public drawskillkit::FontPackBench {
 protected:
  // The choice among copies of the leader, one per name.
  SubFormPtr Choice(const std::vector<std::u16string>& names) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_SELECT);
    const auto& leader = App().characters_[AppData::CHARA_LEADER];
    for (const auto& name : names) {
      // Each guest is a copy of its own, so renaming it leaves the leader in App() and the other
      // guests as they were.
      auto guest = std::make_shared<Character>(*leader);
      guest->name_ = game::String(name);
      form->consortList_.push_back(guest);
    }
    Open(form);
    Frame();
    return form;
  }
  void Draw(const SubFormPtr& form) {
    ClearScreen();
    RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
  }
  // The list rows the view holds: {id, value, x, y, w, h, flag}.
  static std::vector<std::array<int32_t, 7>> Rows() {
    // Reads the view's live components, so the answer holds for the last registration and has to
    // be taken before the next one. A component without a touch option counts as flag 0, and other
    // ids are passed over, so buttons do not disturb the comparison of the rows.
    std::vector<std::array<int32_t, 7>> out;
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c->id != GameView::ID_LIST) continue;
      out.push_back({c->id, c->value, c->x, c->y, c->width, c->height, c->option ? c->option->flag : 0});
    }
    return out;
  }
};

TEST_F(ConsortDraw, EachGuestRegistersItsRowWithTheMarker) {
  auto form = Choice({u"一", u"二", u"三"});
  form->select_ = 1;
  // These numbers have to agree with the window the form opens, as the box edges below are worked
  // out from them.
  const auto l = MyFormBase::GetWindowLayout(234, 230, 4, 24, 21);
  const int32_t L = l[MyFormBase::WNDRET_BOX_LEFT], T = l[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = l[MyFormBase::WNDRET_BOX_RIGHT];
  Draw(form);
  // Taken before the view is cleared below: Rows reads whatever the view holds at the moment of
  // the call.
  const auto got = Rows();
  // The same rows registered by hand in the window's place.
  GameView& view = GameView::GetInstance();
  const auto [ox, oy] = form->GetWindowPosition();
  view.ClearTouchComponent();
  view.BeginTouchRegist(g);
  // The box edges are relative to the window, so its position is pushed as the origin before the
  // areas are added, and popped again after the last.
  g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
  for (int32_t m = 0; m < 3; ++m) {
    // A row takes 33 points and its area 29, which leaves 4 untouched between two rows. The third
    // row, m = 2, starts at T + 6 + 66 - 2 = T + 70.
    GameView::AddTouch(g, GameView::ID_LIST, L + 6, T + 6 + 33 * m - 2, R - L - 12, 29, GameView::VALUE_SELECT | m,
                       orvel::TouchOption::Create(orvel::TouchOption::FLAG_MARKER));
  }
  g.PopOrigin();
  view.EndTouchRegist(g);
  EXPECT_EQ(got, Rows());
  ASSERT_EQ(got.size(), 3u);
  for (const auto& row : got) EXPECT_TRUE(row[6] & orvel::TouchOption::FLAG_MARKER);
}

TEST_F(ConsortDraw, NamesOfOtherPlayersAreDrawnPlainNeverAsMarkupOrPlaceholders) {
  struct Case {
    const char* what;
    std::u16string name, want;
  } cases[] = {
      {"markup", u"<co=255,0,0>Red", u"＜co=255,0,0>Red"},
      {"a tab and control characters", u"A\tB\x01\nC\x7f", u"ABC"},
      {"a placeholder", u"<1>", u"＜1>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SubForm::Consorts::PlainName(game::String(c.name)).ToUtf8(), game::String(c.want).ToUtf8());
  }
  EXPECT_EQ(SubForm::Consorts::PlainName(game::String()).ToUtf8(), "") << "no name is the empty text";

  // A team's emblems, put before its name by the game, stay pictures; a
  // code the player typed into the name does not.
  const auto& wappens = App().wappenData_;
  ASSERT_FALSE(wappens.IsNull());
  ASSERT_GT(wappens.Length(), 0);
  ASSERT_TRUE(wappens[0]);
  const game::String code = wappens[0]->GetPhotoGraphCode();
  const game::String typed = code + game::String(u"Sky") + code;
  const std::string plainCode = SubForm::Consorts::PlainName(code).ToUtf8();
  // The code in front stays as it is while the same code behind the name comes out as PlainName
  // writes it: one input shows both treatments.
  EXPECT_EQ(SubForm::Consorts::PlainTeamName(typed).ToUtf8(), code.ToUtf8() + "Sky" + plainCode);
  // Were the two spellings equal, the comparison above could not tell a kept code from a widened
  // one.
  EXPECT_NE(plainCode, code.ToUtf8());

  // On the screen: the pilot's name and the team line.
  auto form = Choice({u"<1>\tPilot"});
  const auto& guest = form->consortList_[0];
  guest->belongTeamId_ = -1;
  Shown shown;
  Draw(form);
  bool name = false, line = false;
  const auto job = guest->GetJob();
  const std::string jobName = job ? job->name_.ToUtf8() : "";
  for (const auto& t : shown.items) {
    name = name || t.text == "＜1>Pilot";
    EXPECT_EQ(t.text.find('\t'), std::string::npos) << t.text;
    // Looks for a text that holds the particle and ends in the job's name. The size test has to
    // come first: for a text shorter than the name the unsigned subtraction would wrap and compare
    // would throw. A guest without a job gives an empty ending, which each text satisfies.
    if (t.text.find("の") != std::string::npos && t.text.size() >= jobName.size() &&
        t.text.compare(t.text.size() - jobName.size(), jobName.size(), jobName) == 0) {
      line = true;
    }
  }
  EXPECT_TRUE(name) << "the name drawn as it reads, its markup sign widened";
  EXPECT_TRUE(line) << "the team line ends in the job's name";
}

TEST_F(ConsortDraw, TheFooterNamesTheChosenGuestsAircraft) {
  auto form = Choice({u"一"});
  form->select_ = 0;
  std::shared_ptr<game::AirplaneData> model;
  // Entries of the table may be null, so the search runs on to the first one that is set; the
  // ASSERT below fails on a table without any.
  for (int32_t i = 0; i < App().airplaneData_.Length() && !model; ++i) model = App().airplaneData_[i];
  ASSERT_TRUE(model);
  const auto& guest = form->consortList_[0];
  guest->plane_ = std::make_shared<game::Airplane>(model);
  const auto l = MyFormBase::GetWindowLayout(234, 230, 4, 24, 21);
  const int32_t FY = MyFormBase::GetBoxFooterY(l[MyFormBase::WNDRET_BOX_BOTTOM]);
  Shown shown;
  Draw(form);
  // The place is checked at each caption found, and the count makes the test fail when none is
  // drawn, as the loop alone would pass then.
  int32_t caption = 0;
  for (const auto& t : shown.items) {
    if (t.text == "乗機") {
      ++caption;
      EXPECT_EQ(t.args[0], l[MyFormBase::WNDRET_BOX_LEFT]);
      EXPECT_EQ(t.args[1], FY);
    }
  }
  EXPECT_EQ(caption, 1);
}

}  // namespace
}  // namespace gametest
