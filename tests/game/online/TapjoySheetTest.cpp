// The offer wall's hand-out and currency-sale screens over the base on the
// menu bench with the demo content's pictures: the hand-out while its
// amount slides in, with its result text and with the push mark, and the
// sale notice with its text revealed and with the note that the offer wall
// follows. Each picture is drawn as the repaint draws the form stack,
// under a label naming it, and the pictures are tiled into one sheet,
// compared with golden/tapjoy_sheet.png beside this file by the golden rule
// (equal size, at most 0.1 % of the pixels off by more than 2 in a
// channel); SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "game/core/FormManager.h"
#include "game/online/MyTapjoy.h"
#include "game/online/TapjoyForm.h"
#include "tests/support/FakeTapjoySdk.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::MyTapjoy;
using game::TapjoyForm;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class TapjoySheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    MyTapjoy::ResetForTest();
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    MyTapjoy::ResetForTest();
    PackedBench<MenuBench>::TearDown();
  }
  engine::FrameImage Shot() {
    Clear();
    RecordTouches(g_, [](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
    return CaptureScreen(kWidth, kHeight);
  }
  // The top screen's frames run up to frame, one update each.
  void RunTo(const std::shared_ptr<TapjoyForm>& screen, int32_t frame) {
    while (screen->GetFrame() < frame) Frame();
  }

  testsupport::ScopedTapjoySdk sdk_;
};

TEST_F(TapjoySheet, TheHandOutAndTheSaleNoticeAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("tapjoy_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  auto& forms = game::FormManager::GetInstance();
  const engine::FrameImage bare = Shot();
  std::vector<engine::FrameImage> cells;

  MyTapjoy::GetInstance().AddBalance(120);
  ASSERT_TRUE(TapjoyForm::AcquireBalance());
  forms.ExecuteInitAndFinish();
  const auto handOut = std::dynamic_pointer_cast<TapjoyForm>(Top());
  ASSERT_NE(handOut, nullptr);
  for (const auto& [label, frame] : {std::pair<const char*, int32_t>{"0 hand-out, frame 6", 6},
                                     {"0 hand-out, frame 40", 40},
                                     {"0 hand-out, frame 60", 60}}) {
    RunTo(handOut, frame);
    const engine::FrameImage shot = Shot();
    EXPECT_GT(Compare(shot, bare).offPixels, 0) << label;
    cells.push_back(Labelled(label, shot));
  }
  forms.Pop(handOut);
  forms.ExecuteInitAndFinish();

  TapjoyForm::ShowCurrencySale(u"currencysale_全品半額");
  forms.ExecuteInitAndFinish();
  const auto sale = std::dynamic_pointer_cast<TapjoyForm>(Top());
  ASSERT_NE(sale, nullptr);
  for (const auto& [label, frame] : {std::pair<const char*, int32_t>{"4 sale, frame 30", 30},
                                     {"4 sale, frame 60", 60}}) {
    RunTo(sale, frame);
    const engine::FrameImage shot = Shot();
    EXPECT_GT(Compare(shot, bare).offPixels, 0) << label;
    cells.push_back(Labelled(label, shot));
  }

  const engine::FrameImage sheet = Tile(cells, 3);
  EXPECT_EQ(golden.Check("tapjoy_sheet", sheet), "");
}

}  // namespace
}  // namespace gametest
