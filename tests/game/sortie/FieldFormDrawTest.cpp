// The field map's command box on the software screen: it stands in the
// strip under the map view (drawn by the head-up display layer, whose
// picture the frame puts over the map), live (its selected command lit)
// only while the map waits for a command, nothing of it while it is
// hidden; and the map hands touch values to it first while it is active
// and visible.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/sortie/FieldForm.h"
#include "engine/host/Png.h"
#include "game/battle/command/Card.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::CommandBox;
using game::FieldForm;
using game::GameView;

constexpr int32_t kGameHeight = 280;
// The box's top edge: the map view's foot, a box strip above the bottom.
constexpr int32_t kTop = kGameHeight - FieldForm::CMDBOX_HEIGHT;

class FieldFormDraw : public BattleScreenWorld {
 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    GameView::GetInstance().SetSize(240, kGameHeight);
    CommandBox::ResetForTest();
    map_ = std::make_shared<FieldForm>();
    App().frmField_ = map_;
    Forms().Push(map_);
    Forms().ExecuteInitAndFinish();
    map_->cmdBox_ = &box();
    // The window's top and foot as two 4-pixel kit frames; the aura gauge
    // over the map's corner.
    PutBank(App().resField_, AppData::RESFIELD_CAARDWINDOW, FontBank(2, 240, 4));
    PutBank(App().resField_, AppData::RESFIELD_AURA_GAUGE, FontBank(2, 1, 1));
    PutBank(App().resCom_, AppData::RESCOM_AURA_LIGHT, FontBank(1, 1, 1));
    box().Init(CommandBox::SCENE_FIELD);
    ClearScreen();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().frmField_.reset();
    CommandBox::ResetForTest();
    BattleScreenWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static CommandBox& box() { return CommandBox::GetInstance(); }
  // The frame as a repaint makes it: the head-up display layer renders,
  // then the frame is drawn.
  void Repaint(orvel::Graphics& on) {
    map_->offscreen_->Render();
    map_->Draw(on);
  }
  // The selected command row's lit corner (the row's fill starts 18 in
  // and 7 down).
  static bool CommandLit() {
    const engine::Color32 p = At(18, kTop + 7);
    const int32_t rgb = (p.r << 16) | (p.g << 8) | p.b;
    return rgb == (AppData::COLOR_COMMAND_BG & 0xFFFFFF);
  }

  std::shared_ptr<FieldForm> map_;
};

TEST_F(FieldFormDraw, TheBoxStandsUnderTheMapViewLiveOnlyWhileTheMapWaitsForACommand) {
  const struct {
    const char* what;
    int32_t state;
    int32_t mode;
    bool lit;
  } cases[] = {
      {"the map waits for a command", FieldForm::STATE_COMMAND, CommandBox::MODE_COMMAND, true},
      {"the squad flies in", 0, CommandBox::MODE_COMMAND, false},
      {"the squad picks its route", 2, CommandBox::MODE_COMMAND, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map_->state_ = c.state;
    // Past the start's fade-in.
    map_->frame_ = 30;
    box().SetMode(c.mode);
    ClearScreen();
    Repaint(g);
    EXPECT_EQ(FrameAt(120, kTop), 0) << "the window's top at the view's foot";
    EXPECT_EQ(FrameAt(120, kTop - 1), -1) << "nothing of it over the map";
    EXPECT_EQ(FrameAt(120, kTop + 56), 1) << "its foot";
    EXPECT_EQ(CommandLit(), c.lit);
    EXPECT_EQ(map_->IsCmdBoxEnable(), c.lit);
  }
  // Outside the command mode the box takes input in any state.
  map_->state_ = 0;
  box().SetMode(CommandBox::MODE_MESSAGE);
  EXPECT_TRUE(map_->IsCmdBoxEnable());

  box().SetVisible(false);
  ClearScreen();
  Repaint(g);
  EXPECT_EQ(CountPixels(0, kTop, 240, kGameHeight - kTop, [](engine::Color32 p) { return (p.r | p.g | p.b) != 0; }), 0)
      << "a hidden box draws nothing";
}

TEST_F(FieldFormDraw, TouchValuesGoToTheBoxWhileItIsActiveAndVisible) {
  map_->state_ = FieldForm::STATE_COMMAND;
  box().SetMode(CommandBox::MODE_COMMAND);
  map_->SetTouchValue(GameView::VALUE_SELECT | 0, 2);
  EXPECT_EQ(box().commandSelect_[0], 2);
  EXPECT_EQ(map_->GetTouchValue(GameView::VALUE_SELECT, 0), 2);

  const struct {
    const char* what;
    bool active;
    bool visible;
  } off[] = {{"inactive", false, true}, {"hidden", true, false}};
  for (const auto& c : off) {
    SCOPED_TRACE(c.what);
    box().SetActive(c.active);
    box().SetVisible(c.visible);
    map_->SetTouchValue(GameView::VALUE_SELECT | 0, 1);
    EXPECT_EQ(box().commandSelect_[0], 2) << "the box is left alone";
  }
}

// The same box in the demo pack's pictures: its paper starts at the map
// view's foot, the command waited for lit, with a hand of move cards. The
// picture is left to look at (field_map_box.png in the build's test output).
using FieldFormDrawPacked = PackedBench<FieldFormDraw>;

TEST_F(FieldFormDrawPacked, TheDemoBoxFillsTheStripUnderTheMapView) {
  for (int32_t i = 0; i < 3; ++i) {
    auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, i + 2);
    card->x_ = i * CommandBox::CARD_STEP;
    App().cards_.push_back(card);
  }
  box().Init(CommandBox::SCENE_FIELD);
  map_->state_ = FieldForm::STATE_COMMAND;
  Clear();
  Repaint(g_);
  engine::WritePng(TestOutput("field_map_box.png").string(), CaptureScreen(240, kGameHeight).View());
  const auto lit = testsupport::ScreenLitBounds();
  // Over the map view only the sky's light along its top and the aura gauge
  // in its corner.
  EXPECT_EQ(CountPixels(0, 54 + 30, 240, kTop - 54 - 30, [](engine::Color32 p) { return (p.r | p.g | p.b) != 0; }), 0)
      << "nothing over the map view";
  EXPECT_GE(lit[3], kGameHeight - 4) << "down to the foot of the screen";
  EXPECT_TRUE(CommandLit());
  EXPECT_GT(CountPixels(66, kTop + 6, 33, 50, [](engine::Color32 p) { return (p.r | p.g | p.b) != 0; }), 800)
      << "the first card stands in its slot";
  App().cards_.clear();
}

}  // namespace
}  // namespace gametest
