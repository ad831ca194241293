/*
 * Draws the game's overlay onto a test screen and checks it by pixel colour and by the touch area
 * it leaves in the shared GameView. The fixture sets up a field form, a save, a medal list and
 * font banks whose colours can be told apart; a test adjusts that state, repaints through
 * DrawFront, then counts or samples pixels. The medal list, form stack, view and soft labels are
 * reached through singletons, so what one draw leaves there is still present at the next unless it
 * is cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameFront.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/online/CoinManager.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameFront;
using game::GameView;

// A font bank whose glyphs carry blue 0x10, so they never read as a frame of
// the kit's banks.
std::shared_ptr<orvel::Seb> OtherFont() {
  std::vector<democontent::bank::Rec> recs;
  for (int32_t f = 0; f < 10; ++f) {
    democontent::bank::Rec r = democontent::bank::Img(static_cast<int16_t>(f), 0, 0, 6, 8, orvel::Seb::TEXID_FRECT);
    // Red 0x20, green 0x40 and blue 0x10 are compared exactly in FontPixels, so the two places
    // must change together.
    r.color = 0xFF204010u;
    recs.push_back(r);
  }
  return std::make_shared<orvel::Seb>(democontent::bank::Bank(1, 10, {recs}));
}

// The field map at the bottom of the stack, a loaded game, the medal wallet,
// the overlay's banks: font 41 reads as kit frames, font 38 as "other".
class GameFrontWorld : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    game::MyCoin::ResetForTest();
    GameFront::ResetForTest();
    // Without a save the overlay paints nothing, and the pixel checks that expect text would fail.
    App().save_ = AppData::NewGameSave();
    App().resCom_ = pack;
    SetBank(41, FontBank(10, 6, 8));
    SetBank(38, OtherFont());
    App().resField_ = std::make_shared<orvel::ResourceManager>();
    App().resField_->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
    auto button = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, 2, {{Rect(0), Rect(1)}}));
    button->SetResource(App().resField_);
    // Only the card reset slot is filled; the array must stay longer than that index.
    App().resField_->seb = sys::Array<std::shared_ptr<orvel::Seb>>(63);
    App().resField_->seb[GameFront::RESFIELD_CARDRESET] = button;
    field_ = std::make_shared<game::FieldForm>();
    game::FormManager::GetInstance().Push(field_);
    front_.SetSize(240, 300);
    // The view outlives a test, so old areas are dropped first; registration must be on for a draw
    // to leave an area.
    GameView::GetInstance().ClearTouchComponent();
    GameView::GetInstance().SetTouchRegistEnable(true);
  }
  void TearDown() override {
    game::MyCoin::ResetForTest();
    GameFront::ResetForTest();
    SceneWorld::TearDown();
  }
  static democontent::bank::Rec Rect(int16_t frame) {
    democontent::bank::Rec r = democontent::bank::Img(frame, -20, -10, 40, 20, orvel::Seb::TEXID_FRECT);
    r.color = 0xFF303030u;
    return r;
  }
  // Replaces the whole list, so counts do not add up from case to case.
  static void Medals(int32_t n) { game::MyCoin::GetInstance().GetCoinList() = {game::CoinSet(-1, n)}; }

  // Pixels of font 41 and of font 38 on the whole screen.
  std::pair<int32_t, int32_t> FontPixels() const {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    int32_t warn = 0, plain = 0;
    for (int32_t y = 0; y < s->GetHeight(); ++y) {
      for (int32_t x = 0; x < s->GetWidth(); ++x) {
        if (FrameAt(x, y) != -1) ++warn;
        const engine::Color32 p = At(x, y);
        if (p.r == 0x20 && p.g == 0x40 && p.b == 0x10) ++plain;
      }
    }
    return {warn, plain};
  }

  // The overlay's pass on a fresh frame context, as each repaint has.
  void DrawFront() {
    g.Dispose(false);
    g.Init();
    front_.Draw(g);
  }

  GameFront front_;
  // The same object that is on the form stack, so a flag set here is seen by the next draw.
  std::shared_ptr<game::FieldForm> field_;
};

TEST_F(GameFrontWorld, TheCostTurnsToTheWarningFontWhenMedalsFallShort) {
  // The cases meet at the cost of 5: 4 medals still warn, exactly 5 do not.
  struct Case {
    int32_t medals;
    bool warn;
  } cases[] = {{3, true}, {4, true}, {5, false}, {12, false}};
  for (const Case& c : cases) {
    // FontPixels scans the whole screen, so warning pixels left from the 4 medal case would make
    // the 5 medal case fail.
    ClearScreen();
    Medals(c.medals);
    DrawFront();
    const auto [warn, plain] = FontPixels();
    EXPECT_EQ(warn > 0, c.warn) << c.medals;
    EXPECT_GT(plain, 0) << c.medals << ": the medal count is always in font 38";
  }
}

TEST_F(GameFrontWorld, OnlyAnEnabledButtonRegistersItsArea) {
  Medals(9);
  DrawFront();
  // Nine medals cover the cost, so the area is missing because of the button's flag and not for
  // lack of medals.
  EXPECT_EQ(GameView::GetInstance().GetComponentId(GameView::ID_CARDRESET), nullptr);
  field_->SpecialButtonEnable = true;
  DrawFront();
  const auto area = GameView::GetInstance().GetComponentId(GameView::ID_CARDRESET);
  ASSERT_NE(area, nullptr);
  // The button's frames are 40 x 20; the registered area is half that on each side.
  EXPECT_EQ(area->width, 20);
  EXPECT_EQ(area->height, 10);
}

TEST_F(GameFrontWorld, NothingIsDrawnWithMiddleKeysOnTheBootScreenOrWithoutASave) {
  Medals(3);
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"a middle soft key",
       [] { orvel::Canvas::GetInstance().SetSoftLabel(orvel::Canvas::SOFT_KEY_3, orvel::String(u"決定")); }},
      {"no game save", [this] { App().save_.reset(); }},
  };
  for (const Case& c : cases) {
    ClearScreen();
    c.arrange();
    // With the button enabled, a missing area can't be put down to the flag.
    field_->SpecialButtonEnable = true;
    GameView::GetInstance().ClearTouchComponent();
    DrawFront();
    const auto [warn, plain] = FontPixels();
    EXPECT_EQ(warn + plain, 0) << c.what;
    EXPECT_EQ(GameView::GetInstance().GetComponentId(GameView::ID_CARDRESET), nullptr) << c.what;
  }
}

TEST_F(GameFrontWorld, TheBootScreenAtTheBottomHidesTheOverlay) {
  Medals(3);
  // Removes the field form pushed in SetUp, so that Boot becomes the bottom of the stack.
  game::FormManager::GetInstance().ResetForTest();
  struct Boot : orvel::FormBase {
    Boot() : orvel::FormBase(AppData::FORMID_BOOT) {}
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Finish() override { return true; }
  };
  game::FormManager::GetInstance().Push(std::make_shared<Boot>());
  DrawFront();
  const auto [warn, plain] = FontPixels();
  EXPECT_EQ(warn + plain, 0);
  // A hidden overlay does not advance its frame counter, whereas the draws in the pointer test
  // below each add one.
  EXPECT_EQ(front_.frame_, 0);
}

TEST_F(GameFrontWorld, AnActiveMenuGuidePointsAtTheRightSoftKeyAndBobs) {
  Medals(9);
  SetBank(GameFront::RESCOM_POINTER, FontBank(2, 6, 6));
  App().touchGuide_[0][0] = 1;  // kind 0: the menu key
  // The pad at scale 200 puts the pointer 86 in from the right edge; the
  // view ends at y 100.
  game::GamePad::GetInstance().SetScaleRatio(200);
  GameView::GetInstance().SetScaleRatio(100);
  GameView::GetInstance().SetLocation(0, 40);
  GameView::GetInstance().SetSize(240, 60);
  // The first and third cases differ only in the label, so the label alone decides whether the
  // pointer shows; the second moves it down one pixel at frame 10.
  struct Case {
    const char16_t* right;
    int32_t frame;
    int32_t y;
    bool shown;
  } cases[] = {{u"メニュー", 0, 115, true}, {u"メニュー", 10, 116, true}, {u"戻る", 0, 115, false}};
  for (const Case& c : cases) {
    orvel::Canvas::GetInstance().SetSoftLabel(orvel::Canvas::SOFT_KEY_2, game::MyFormBase::LT(orvel::String(c.right)));
    // Set before the draw, which uses this value for the bob and then adds one, even when no
    // pointer is shown.
    front_.frame_ = c.frame;
    ClearScreen();
    DrawFront();
    EXPECT_EQ(FrameAt(240 - 86, c.y) == 1, c.shown) << c.frame;
    // The pointer is 6 pixels high: from y 115 it fills rows 115 to 120, and 121 is empty.
    EXPECT_EQ(FrameAt(240 - 86, c.y + 6), -1) << c.frame;
    EXPECT_EQ(FrameAt(86, c.y), -1) << "no left pointer";
    EXPECT_EQ(front_.frame_, c.frame + 1);
  }
}

}  // namespace
}  // namespace gametest
