// The part's effect and attribute choices, the paint colours, the painting
// and the pupil menu drawn over the base on the menu bench: the choices'
// window by their count with each row's area its highlight, the colour the
// aircraft wears grey and unpriced, the painter's two looks, and the
// pupils' places and rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/game/menus/DrawBonusKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using drawbonuskit::Rgb;
using game::AppData;
using game::GameText;
using game::GameView;
using game::IntArray;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;

// Opens one menu form at a time on the bench, sets its fields by hand, draws it and checks the
// result from two sides: the touch areas the drawing registers and the draw calls a SortieRecorder
// keeps. A recorder is made before the Draw it listens to, and a new one for each drawing it
// checks, so counts don't add up across drawings. Cases that open several forms in a loop close
// each before the next.
class PaintDraw : public drawbonuskit::BonusBench {
 protected:
  SubFormPtr Over(const SubFormPtr& form) {
    Open(form);
    Frame();
    return form;
  }
  void Close(const SubFormPtr& form) {
    game::FormManager::GetInstance().Pop(form);
    Frame();
  }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
};

TEST_F(PaintDraw, TheChoicesWindowGrowsTwoAChoiceAndEachRowTouchesItsHighlight) {
  // Both kinds go through the same steps; they differ in the rows' left edge and in the word in
  // the footer.
  for (const int32_t type : {SubForm::TYPE_CHOOSE_PARTS_SE, SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE}) {
    for (const int32_t n : {1, 3}) {
      SCOPED_TRACE(std::to_string(type) + " with " + std::to_string(n));
      auto form = std::make_shared<SubForm>(type);
      form->parts_ = std::make_shared<game::Parts>(composekit::PartModel(App(), true));
      form->list1_ = IntArray(n);
      for (int32_t j = 0; j < n; ++j) {
        // Row j's first entry equals list1_[j]; for j = 1 the row is {1, 6, 1, 0}.
        form->qlist1_.push_back(IntArray{j, 5 + j, j % 2, 0});
        form->list1_[j] = j;
      }
      Over(form);
      // One choice gives 138 and three give 142, so a fixed height would fail one of the counts.
      const int32_t height = 136 + 2 * n;
      const auto l = MyFormBase::GetWindowLayout(218, height, 8, 24, 21);
      const int32_t L = l[MyFormBase::WNDRET_BOX_LEFT], R = l[MyFormBase::WNDRET_BOX_RIGHT];
      const int32_t T = l[MyFormBase::WNDRET_BOX_TOP];
      // A row's area starts at xr - 1 and is R - xr - 8 wide, so it ends at R - 9 for either
      // indent.
      const int32_t xr = L + (type == SubForm::TYPE_CHOOSE_PARTS_SE ? 45 : 30);
      for (int32_t selected = 0; selected < n; ++selected) {
        form->select_ = selected;
        SortieRecorder rec;
        const auto rows = Of(Draw(form), GameView::ID_DLGSEL);
        // The wanted areas don't depend on the selection: moving it must leave each row's place
        // and value unchanged.
        const auto want = Expected(*form, [&](Graphics& on) {
          for (int32_t j = 0; j < n; ++j) {
            GameView::AddTouch(on, GameView::ID_DLGSEL, xr - 1, T + 10 + 21 * j, R - xr - 8, 16,
                               GameView::VALUE_SELECT | j);
          }
        });
        EXPECT_EQ(rows, want) << "selected " << selected;
        // The highlight is found by its size alone, the full row area; exactly one match means the
        // unselected rows have no such fill.
        const auto fills = rec.Sized(static_cast<float>(R - xr - 8), 16);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].x, xr - 1);
        // With the third row selected this is T + 10 + 42.
        EXPECT_EQ(fills[0].y, T + 10 + 21 * selected) << "the highlight is the selected row's area";
      }
      // The footer line sits on the window's height.
      SortieRecorder rec;
      Draw(form);
      const std::string footer =
          GameText::LT(u"タッチで<0>を確定させます",
                       GameText::LT(type == SubForm::TYPE_CHOOSE_PARTS_SE ? u"特性 " : u"属性"))
              .ToUtf8();
      const auto shown = rec.Texts(footer);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].y, MyFormBase::GetBoxFooterY(l[MyFormBase::WNDRET_BOX_BOTTOM]));
      Close(form);
    }
  }
}

TEST_F(PaintDraw, TheColourTheAircraftWearsIsGreyWithoutAPriceAndAnUnaffordableOneIsRed) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_COLOR);
  form->airplane_ = composekit::ModelPlane(App());
  ASSERT_TRUE(form->airplane_);
  Over(form);
  // Matches the first row's colour id, which makes that row the worn one.
  form->airplane_->color_ = game::AirplaneData::PAINT_RED;
  const int64_t money = App().save_->lngs[AppData::SAVEL_MONEY];
  // Each row is {colour id, price}. The last price is one above the save's money, so it stays out
  // of reach whatever the save holds, as long as the sum fits 32 bits.
  form->qlist1_ = {IntArray{game::AirplaneData::PAINT_RED, 100}, IntArray{game::AirplaneData::PAINT_BLUE, 200},
                   IntArray{0, static_cast<int32_t>(money + 1)}};
  // The selection sits on the affordable row, so the worn and the unaffordable row show their own
  // colours.
  form->select_ = 1;
  SortieRecorder rec;
  Draw(form);
  const auto name = [](int32_t id) {
    return GameText::LT(game::AirplaneData::PAINTNAMES[static_cast<size_t>(id)]).ToUtf8();
  };
  const auto worn = rec.Texts(name(game::AirplaneData::PAINT_RED));
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0].rgb, Rgb(128, 128, 128));
  // The search covers the whole drawing, so no other row may cost 100.
  EXPECT_TRUE(rec.Texts(GameText::YEN(100).ToUtf8()).empty()) << "no price for the worn colour";
  const auto chosen = rec.Texts(GameText::YEN(200).ToUtf8());
  ASSERT_EQ(chosen.size(), 1u);
  // The mask keeps the low 24 bits, the part the recorded rgb is compared on.
  EXPECT_EQ(chosen[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF);
  const auto dear = rec.Texts(GameText::YEN(money + 1).ToUtf8());
  ASSERT_EQ(dear.size(), 1u);
  EXPECT_EQ(dear[0].rgb, Rgb(255, 0, 0));
  // The worn and the unaffordable colour keep their touch areas too.
  EXPECT_EQ(Of(Registered(), GameView::ID_DLGSEL).size(), 3u);
}

TEST_F(PaintDraw, ThePainterWorksUntilFrameTenOfApplyingAndThenStandsBack) {
  constexpr int32_t kPainting = 50;
  // The 7 by 11 size is what the check below looks for to tell that the painter is drawn.
  Sized(App().resGame_, kPainting, 4, 7, 11);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_EXEC);
  form->airplane_ = composekit::ModelPlane(App());
  // Open is used without Over's Frame, which would run an update before mode_ is set.
  Open(form);
  // The painting's update starts its worker: the case skips it.
  form->mode_ = 1;
  Frame();
  struct Case {
    int32_t mode, frame;
    bool painting;
  };
  // Frames 9 and 10 of mode 1 stand on both sides of the change; mode 2 at frame 3 shows that a
  // low frame alone doesn't bring the painter back.
  for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{1, 9, true}, Case{1, 10, false}, Case{2, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.frame));
    form->mode_ = c.mode;
    form->frame_ = c.frame;
    SortieRecorder rec;
    const auto areas = Draw(form);
    EXPECT_EQ(!rec.Sized(7, 11).empty(), c.painting);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].id, GameView::ID_DLGCMD);
    EXPECT_EQ(rec.Texts("ペイントが完了しました").size(), c.mode == 2 ? 1u : 0u);
  }
}

TEST_F(PaintDraw, ThePupilMenuShowsThreePlacesWhateverThePupilsCount) {
  // The list and the current pupil are put back at the end. The checks in the loop are EXPECTs,
  // which carry on after a failure; an ASSERT would return before the restore.
  const auto saved = App().pupilList_;
  const int32_t current = App().save_->ints[AppData::SAVEI_CURRENT_PUPIL];
  struct Case {
    int32_t pupils;
    size_t empty;
  };
  // The empty places are three less the pupils, never below zero: 3, 1 and 0.
  for (const Case c : {Case{0, 3}, Case{2, 1}, Case{4, 0}}) {
    SCOPED_TRACE(c.pupils);
    App().pupilList_.clear();
    for (int32_t i = 0; i < c.pupils; ++i) {
      auto pupil = std::make_shared<game::Character>(20 + i);
      pupil->name_ = game::String(u"弟子") + game::String(std::u16string(1, static_cast<char16_t>(u'A' + i)));
      App().pupilList_.push_back(pupil);
    }
    // Without pupils there is no first entry to read, so the save keeps its value.
    if (c.pupils > 0) App().save_->ints[AppData::SAVEI_CURRENT_PUPIL] = App().pupilList_[0]->id_;
    const SubFormPtr form = Over(std::make_shared<SubForm>(SubForm::TYPE_PUPIL_MANAGER));
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Texts("----------").size(), c.empty);
    for (int32_t i = 0; i < c.pupils; ++i) {
      const std::string name = App().pupilList_[static_cast<size_t>(i)]->name_.ToUtf8();
      bool shown = false;
      // One match among the calls is enough, so a name may be drawn more than once.
      for (const auto& call : rec.calls) shown = shown || call.text == name;
      // Of four pupils the last, at index 3, must not appear.
      EXPECT_EQ(shown, i < 3) << name;
    }
    // The current pupil's row is filled.
    EXPECT_EQ(rec.Sized(static_cast<float>(MyFormBase::GetWindowLayout(218, 186, 8, 8, 21)[MyFormBase::WNDRET_BOX_WIDTH] - 18), 16)
                  .size(),
              c.pupils > 0 ? 1u : 0u);
    Close(form);
  }
  App().pupilList_ = saved;
  App().save_->ints[AppData::SAVEI_CURRENT_PUPIL] = current;
}

}  // namespace
}  // namespace gametest
