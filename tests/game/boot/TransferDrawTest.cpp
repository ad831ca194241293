// What the title's transfer window and the support screen paint on the
// software device: both lay themselves out on a 240 x 240 square centred on
// the view, with their rows' lines, icons, cursor and touch areas.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/SpForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::MyFormBase;
using game::SpForm;
using game::TitleForm;

std::array<uint8_t, 3> Rgb(int32_t packed) {
  return {static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed)};
}

// Two views taller or wider than the 240 x 240 square, and where the square's
// corner lands on each.
struct ViewCase {
  int32_t width, height, ox, oy;
};
constexpr ViewCase kViews[] = {{240, 280, 0, 20}, {320, 320, 40, 40}};

class TransferDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    App().InitSystemSaveData();
    view().SetScaleRatio(100);
    view().SetTouchRegistEnable(true);
    // The common pack: the transfer icons (two frames of 20 x 10) and the
    // finger (one frame of 4 x 4); no window pictures, so windows are plain.
    App().resCom_ = MakeSet(TitleForm::RESCOM_DATA_TRANSFER + 1, 1);
    App().resCom_->img[0] = CoordSheet(60, 60);
    PutBank(App().resCom_, TitleForm::RESCOM_DATA_TRANSFER, FontBank(2, 20, 10));
    PutBank(App().resCom_, AppData::RESCOM_FINGER_R, FontBank(1, 4, 4));
  }
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    orvel::OrvelBase::SetOfflineMode(false);
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  static std::array<uint8_t, 3> Pixel(int32_t x, int32_t y) {
    const auto p = At(x, y);
    return {p.r, p.g, p.b};
  }
  void Show(const std::shared_ptr<orvel::FormBase>& form) {
    game::FormManager::GetInstance().Push(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  void Paint(orvel::FormBase& form) {
    ClearScreen();
    view().ClearTouchComponent();
    form.Draw(g);
  }

  testsupport::ConfigSnapshot config_;
};

TEST_F(TransferDraw, TheTransferWindowIsCentredWithItsLinesIconsAndCursor) {
  auto title = std::make_shared<TitleForm>();
  App().frmTitle_ = title;
  Show(title);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return title->IsMusicDone(); }, [&] { app.ExecuteUIMethods(); }));
  title->ChangeState(TitleForm::STATE_MIGRATION);
  const auto w = MyFormBase::GetWindowLayout(218, 246, 6, 6, 6);
  const int32_t left = w[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = w[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t send = w[MyFormBase::WNDRET_BOX_BOTTOM] - 42;
  const int32_t receive = send + 21;
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.width);
    view().SetSize(c.width, c.height);
    Paint(*title);
    // The icons at the rows' left: sending above receiving.
    EXPECT_EQ(FrameAt(c.ox + left + 6, c.oy + send + 1), 0);
    EXPECT_EQ(FrameAt(c.ox + left + 6, c.oy + receive + 1), 1);
    // The ruled line above each row, the upper row's second line, and the
    // chosen row's fill.
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + send - 2), Rgb(AppData::COLOR_RULED_LINE));
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + send - 3), Rgb(AppData::COLOR_LINE));
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + receive - 2), Rgb(AppData::COLOR_RULED_LINE));
    EXPECT_NE(Pixel(c.ox + right - 2, c.oy + receive - 3), Rgb(AppData::COLOR_LINE));
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + send + 16), Rgb(AppData::COLOR_SELECT_BG));
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + receive + 16), (std::array<uint8_t, 3>{255, 255, 255}));
    // The finger points at the chosen row from its left.
    EXPECT_EQ(FrameAt(c.ox + left - 6, c.oy + send + 9), 0);
    EXPECT_EQ(FrameAt(c.ox + left - 6, c.oy + receive + 9), -1);
    // Each row is touched where it is drawn.
    const auto row = view().GetComponent(GameView::ID_DLGSEL, 1 | TitleForm::TOUCH_MIGRATION_SELECT);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((std::array<int32_t, 2>{row->paintX, row->paintY}), (std::array<int32_t, 2>{c.ox + left, c.oy + receive}));
  }
  title->SetTouchValue(TitleForm::TOUCH_MIGRATION_SELECT, 1);
  view().SetSize(240, 280);
  Paint(*title);
  EXPECT_EQ(Pixel(right - 2, 20 + receive + 16), Rgb(AppData::COLOR_SELECT_BG)) << "the fill follows the choice";
  EXPECT_EQ(FrameAt(left - 6, 20 + receive + 9), 0);
  EXPECT_EQ(FrameAt(left - 6, 20 + send + 9), -1);
  title->Finish();
}

TEST_F(TransferDraw, TheSupportListIsCentredWithItsLinesAndCursor) {
  auto support = std::make_shared<SpForm>();
  Show(support);
  ASSERT_EQ(support->GetCommands().size(), 2u);
  // Two entries of negative ids: 48 + 2 x 19.
  const auto w = MyFormBase::GetWindowLayout(220, 86, 6, 6, 21);
  const int32_t left = w[MyFormBase::WNDRET_BOX_LEFT] + 4;
  const int32_t right = w[MyFormBase::WNDRET_BOX_RIGHT] - 4;
  const int32_t first = w[MyFormBase::WNDRET_BOX_TOP] + 6;
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.width);
    view().SetSize(c.width, c.height);
    Paint(*support);
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + first + 13), (std::array<uint8_t, 3>{200, 200, 255}));
    EXPECT_EQ(Pixel(c.ox + right - 2, c.oy + first + 15), (std::array<uint8_t, 3>{206, 187, 153}))
        << "the line between the entries";
    EXPECT_NE(Pixel(c.ox + right - 2, c.oy + first + 19 + 15), (std::array<uint8_t, 3>{206, 187, 153}))
        << "none after the last";
    EXPECT_EQ(FrameAt(c.ox + left - 6, c.oy + first + 7), 0) << "the finger at the chosen entry";
    EXPECT_EQ(FrameAt(c.ox + left - 6, c.oy + first + 19 + 7), -1);
    const auto row = view().GetComponent(GameView::ID_DLGSEL, 1 | SpForm::TOUCH_SELECT);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((std::array<int32_t, 2>{row->paintX, row->paintY}),
              (std::array<int32_t, 2>{c.ox + left, c.oy + first + 19 - 2}));
  }
}

TEST_F(TransferDraw, TheSupportScreenTakesTheRankingScreensFormId) {
  auto support = std::make_shared<SpForm>();
  Show(support);
  EXPECT_EQ(support->GetId(), AppData::FORMID_RANK);
  EXPECT_TRUE(App().CheckForm(AppData::FORMID_RANK, -1));
  EXPECT_FALSE(App().CheckForm(AppData::FORMID_SUB, -1));
}

}  // namespace
}  // namespace gametest
