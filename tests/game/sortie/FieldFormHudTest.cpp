// The field map's head-up display layer drawn straight onto the software
// screen: the radar's notice blinking by the signal's distance, the
// gauge icon's warning frames, the move panel's count and prompt, the
// stage title's banner of at least 72 points, the timing gauge lighting
// the position it will score, the random-event table dimming the rows the
// die did not land on, and the layer keeping its picture under a menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/RandomEventData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldScreenWorld.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::CommandBox;
using game::FieldForm;

// The map view starts 54 points down and leaves 60 points below it, so kViewH is 280 - 54 - 60 =
// 166.
constexpr int32_t kViewY = 54;
// The map view's height on the 280-point screen.
constexpr int32_t kViewH = 280 - 54 - 60;

// Fixture for the tests below, each of which sets the map form's fields directly and then reads
// back the texts, kit frames or colours that a draw leaves behind.
class FieldHud : public FieldScreenWorld {
 protected:
  // The layer drawn once onto the screen; the texts it drew.
  std::vector<std::string> Layer() {
    // The recorder must exist before the render, since the texts are read from the calls it
    // caught.
    DrawRecorder recorder;
    // A true result means the layer really was redrawn, so Layer() needs the map to be the top
    // form. The last test, which puts a menu over it, calls DynamicRender itself.
    EXPECT_TRUE(map_->DynamicRender(g, *map_->offscreen_));
    std::vector<std::string> texts;
    for (const auto& call : recorder.Named("DrawString")) texts.push_back(call.text);
    return texts;
  }
  // The whole string has to match. A label drawn joined to another text would not be found, which
  // is why the move panel's "あと" and "マス移動" are looked up separately.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts) {
      if (t == text) return true;
    }
    return false;
  }
  // A field of the stage, with the encounters' thresholds given (in
  // hundreds).
  std::shared_ptr<game::Field> FieldOf(sys::Array<int32_t> encount, const char16_t* areaName) {
    // A threshold of 3 stands for a gauge of 300, and -1 for a stage with no encounters. Each call
    // replaces the map's field with a new one.
    auto stage = std::make_shared<game::StageData>();
    stage->encount_ = std::move(encount);
    auto area = std::make_shared<game::AreaData>();
    area->name_ = orvel::String(areaName);
    auto field = std::make_shared<game::Field>();
    field->stage_ = stage;
    field->area_ = area;
    map_->field_ = field;
    return field;
  }
};

// --- the radar ---

TEST_F(FieldHud, TheRadarNoticeBlinksNearTenInFifteenFarTwentyInThirtyOnceItsPlateIsIn) {
  // The flag is ORed in so that the save's other flags keep their values.
  App().save_->lngs[0] |= AppData::FLAG_RADER;
  map_->state_ = FieldForm::STATE_COMMAND;
  const struct {
    int32_t dist;
    std::string text;
    int32_t period, shown;
  } cases[] = {{3, "近くに反応！", 15, 10}, {1, "近くに反応！", 15, 10}, {4, "反応は鈍い", 30, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dist);
    map_->raderNoticeNum_ = 2;
    map_->raderNoticeDist_ = c.dist;
    map_->raderNoticeFrame_ = 0;
    std::string seen;
    // Three blank frames and two whole periods make 33 draws for a near signal and 63 for the far
    // one.
    for (int32_t f = 0; f < 3 + 2 * c.period; ++f) {
      // Each Layer() call moves the notice on by one frame, so a second call inside this loop
      // would shift the pattern.
      const auto texts = Layer();
      seen += Has(texts, c.text) ? '#' : '.';
      EXPECT_EQ(map_->raderNoticeFrame_, f + 1) << "a redraw moves it on";
    }
    // Nothing while the plate fades in, then shown frames of each period.
    std::string want = "...";
    // A near signal gives ten '#' and five '.', twice over; the far one gives twenty and ten.
    for (int32_t k = 0; k < 2; ++k) want += std::string(c.shown, '#') + std::string(c.period - c.shown, '.');
    EXPECT_EQ(seen, want);
  }
  map_->raderNoticeNum_ = 0;
  map_->raderNoticeFrame_ = 7;
  EXPECT_FALSE(Has(Layer(), "近くに反応！"));
  EXPECT_EQ(map_->raderNoticeFrame_, 7) << "no notice, no count";
}

TEST_F(FieldHud, TheGaugeIconWarnsTwoMovesBeforeAnEncounterAndAtTheLastOne) {
  App().save_->lngs[0] |= AppData::FLAG_RADER;
  FieldBank(FieldForm::RESFIELD_RADER, 30, 2, 2);
  map_->state_ = FieldForm::STATE_COMMAND;
  // The warning adds 10 or 20 to this value, hence the frames 2, 12 and 22 below.
  map_->rader_ = 2;
  const struct {
    const char* what;
    // One move adds 100 to the gauge. With a threshold of 3, a gauge of 150 lacks 150, which takes
    // two moves (frame 12), and 250 lacks 50, which takes one (frame 22). A full gauge keeps frame
    // 22.
    int32_t threshold, gauge, frame;
  } cases[] = {
      {"three moves off", 3, 0, 2},        {"two moves off", 3, 150, 12},   {"one move off", 3, 250, 22},
      {"the gauge is full", 3, 300, 22},   {"no encounters on the stage", -1, 250, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FieldOf(sys::Array<int32_t>{c.threshold}, u"森");
    map_->encountGauge_ = c.gauge;
    ClearScreen();
    Layer();
    EXPECT_EQ(map_->encountGaugeUpValue_, 100) << "the squad's rise, refreshed";
    EXPECT_EQ(FrameAt(kWidth - 29, kViewY - 3), c.frame);
  }
}

// --- the move panel ---

TEST_F(FieldHud, TheMovePanelCountsTheStepsLeftAndAsksForATouchOnceTheMoveIsComplete) {
  PutBank(App().resCom_, FieldForm::RESCOM_NUM_MOVE, FontBank(16, 2, 2));
  map_->state_ = FieldForm::STATE_MOVE_SELECT;
  // Three steps are allowed and each route entry uses one, so {1} leaves two and {1, 1, 1} leaves
  // none.
  map_->moveDist_ = 3;
  auto freeStop = std::make_shared<game::SkillData>();
  freeStop->id_ = FieldForm::SKILL_FREE_STOP;
  const struct {
    const char* what;
    std::vector<int32_t> route;
    bool skill;
    bool done;
  } cases[] = {
      {"two steps left", {1}, false, false},
      {"no step left", {1, 1, 1}, false, true},
      {"the free-stop skill", {1}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map_->moveRoute_ = c.route;
    // The command box is a shared instance, so mode and skill are both set in each case rather
    // than carried over from the one before.
    auto& box = CommandBox::GetInstance();
    box.mode_ = c.skill ? CommandBox::MODE_CARD_SKILL : CommandBox::MODE_COMMAND;
    box.skill_ = c.skill ? freeStop : nullptr;
    const auto texts = Layer();
    EXPECT_EQ(Has(texts, "タッチして完了"), c.done);
    EXPECT_EQ(Has(texts, "あと"), !c.done);
    EXPECT_EQ(Has(texts, "マス移動"), !c.done);
  }
  // A queued step hides the panel.
  map_->script_.push_back(std::make_shared<FieldForm::ScriptEntry>());
  // The last case left the free-stop skill on, which by itself shows the prompt, so its absence
  // here comes from the queued entry.
  EXPECT_FALSE(Has(Layer(), "タッチして完了"));
  map_->script_.clear();
}

// --- the stage title ---

TEST_F(FieldHud, TheStageTitlesBannerIsAtLeast72PointsAcrossItsName) {
  FieldBank(FieldForm::RESFIELD_TITLE, 3, 2, 2);
  map_->state_ = FieldForm::STATE_START;
  map_->frame_ = 30;
  const int32_t cx = kWidth / 2;
  const int32_t y = kViewY + kViewH / 2 + 42;
  // The first column showing a frame of the banner's kit bank on its row.
  const auto column = [&](int32_t frame) {
    for (int32_t x = 0; x < kWidth; ++x) {
      if (FrameAt(x, y) == frame) return x;
    }
    return -1;
  };
  const struct {
    const char16_t* name;
    bool longer;
  } cases[] = {{u"森", false}, {u"平原の全景と小径", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(orvel::String(c.name).ToUtf8());
    FieldOf(sys::Array<int32_t>{-1}, c.name);
    ClearScreen();
    const auto texts = Layer();
    EXPECT_TRUE(Has(texts, orvel::String(c.name).ToUtf8())) << "the name is wiped in";
    const int32_t left = column(0);
    const int32_t right = column(2);
    ASSERT_GE(left, 0);
    // Frame 0 is the left end, 40 points wide, and frame 2 the right end. The distance between
    // their first columns less 40 is the middle part, and both ends together add the 80 used
    // below.
    const int32_t w = right - left - 40;
    if (c.longer) {
      EXPECT_GT(w, 72) << "as wide as the name";
    } else {
      EXPECT_EQ(w, 72) << "a short name's banner";
    }
    EXPECT_EQ(left, cx - (w + 80) / 2) << "centred under the view";
  }
  map_->frame_ = 10;
  ClearScreen();
  Layer();
  EXPECT_EQ(column(0), -1) << "not before frame 11";
}

// --- the timing gauge ---

TEST_F(FieldHud, TheTimingGaugeLightsThePositionItWillScore) {
  map_->state_ = FieldForm::STATE_EVENT;
  map_->eventMode_ = FieldForm::EVENTMODE_TARGET;
  map_->eventTargetGauge_ = sys::Array<int32_t>(FieldForm::EVENTTARGET_LENGTH);
  const struct {
    // The sweep repeats after 750. It rests on position 0 up to 125, then spends 12.5 on each of
    // 40 positions, and holds 39 from 625 on. So 137 gives 12 / 12.5 = 0, 138 gives 1, 300 gives
    // 175 / 12.5 = 14, and 1050 is 300 again.
    int64_t after;
    int32_t position;
  } cases[] = {{0, 0},     {100, 0},   {125, 0},   {137, 0},  {138, 1},  {300, 14},
               {450, 26},  {624, 39},  {700, 39},  {749, 39}, {750, 0},  {1050, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    // The update below moves the state to 2, so each case has to start the gauge again.
    map_->eventState_ = 1;
    map_->frame_ = 0;
    map_->eventTargetBeginTime_ = 5000;
    map_->eventTargetOnKeyTime_ = 5000 + c.after;
    // Read while the gauge still runs, so that the position shown can be compared with the one
    // scored after the stop.
    const int32_t lit = map_->GetEventTargetLit();
    EXPECT_EQ(lit, c.position);
    map_->UpdateEventTarget();
    ASSERT_EQ(map_->eventState_, 2) << "the key stops the gauge";
    EXPECT_EQ(map_->eventTarget_, lit) << "the stopped gauge scores the lit position";
    EXPECT_EQ(map_->GetEventTargetLit(), lit);
  }
  map_->eventState_ = 0;
  EXPECT_EQ(map_->GetEventTargetLit(), -1) << "nothing lit before it runs";
}

TEST_F(FieldHud, TheTimingGaugesCellsFromTheRightAreLitUpToTheStoppedPosition) {
  FieldBank(FieldForm::RESFIELD_TARGET_PANEL, 1, 216, 58);
  FieldBank(FieldForm::RESFIELD_TARGET_CELL, 20, 4, 28);
  map_->state_ = FieldForm::STATE_EVENT;
  map_->eventMode_ = FieldForm::EVENTMODE_TARGET;
  auto gauge = sys::Array<int32_t>(FieldForm::EVENTTARGET_LENGTH);
  for (int32_t k = 0; k < gauge.Length(); ++k) gauge[k] = k % 3;
  map_->eventTargetGauge_ = gauge;
  map_->eventState_ = 2;
  map_->eventTarget_ = 10;
  map_->frame_ = 20;
  ClearScreen();
  Layer();
  const int32_t px = (kWidth - 216) / 2;
  for (const int32_t i : {0, 20, 28, 29, 30, 39}) {
    SCOPED_TRACE(i);
    // Cells are drawn 5 points apart from the left, while positions count from the right. With the
    // gauge stopped at 10, cell 29 is position 10 and lit (frame 1 + 10 = 11), while cell 28 is
    // position 11 and stays at frame 2.
    const int32_t k = 39 - i;
    EXPECT_EQ(FrameAt(px + 8 + 5 * i, kViewY + 49), k <= 10 ? gauge[k] + 10 : gauge[k]);
  }
}

// --- the random-event table ---

TEST_F(FieldHud, TheRandomEventTableDimsEveryRowButTheThrownOneWithin8Frames) {
  FieldBank(FieldForm::RESFIELD_EVENT_ROW, 4, 6, 6);
  auto events = sys::Array<std::shared_ptr<game::RandomEventData>>(60);
  for (int32_t id = 0; id < 6; ++id) {
    events[id] = std::make_shared<game::RandomEventData>();
    events[id]->id_ = id;
    events[id]->name_ = orvel::String(u"晴れ");
  }
  App().randomEventData_ = events;
  map_->state_ = FieldForm::STATE_EVENT;
  map_->eventMode_ = FieldForm::EVENTMODE_EVENT_DICE;
  map_->eventDiceTable_ = sys::Array<sys::Array<int32_t>>(6);
  // Both columns of row r name event r, so the six events filled in above cover the whole table.
  for (int32_t r = 0; r < 6; ++r) map_->eventDiceTable_[r] = sys::Array<int32_t>{r, r};
  map_->diceNumber_ = 1;
  const struct {
    const char* what;
    int32_t die, frame;
    // The expected green of the other rows. Halfway the opacity is 255 - 191 * 4 / 8 = 160, giving
    // 64 * 160 / 255 = 40; at the end it is 64, giving 16. A rolling die dims nothing, even at
    // frame 20.
    int32_t others;
  } cases[] = {
      {"the die rolls", FieldForm::DICESTATE_ROLL, 20, 0x40},
      {"it has just settled", FieldForm::DICESTATE_FIN, 5, 0x40},
      {"halfway", FieldForm::DICESTATE_FIN, 10, 0x40 * (255 - (255 - 64) * 4 / 8) / 255},
      {"8 frames on", FieldForm::DICESTATE_FIN, 14, 0x40 * 64 / 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map_->diceState_ = c.die;
    map_->diceFrame_ = c.frame;
    ClearScreen();
    Layer();
    // The left column's rows 0 to 2 from the screen's left edge.
    for (int32_t r = 0; r < 3; ++r) {
      // diceNumber_ counts from zero, so 1 is the second row, which keeps its full colour in all
      // four cases.
      const int32_t want = r == 1 ? 0x40 : c.others;
      EXPECT_NEAR(At(1, r * 21 + kHeight - 64 + 1).g, want, 3) << "row " << r;
    }
  }
}

// --- the layer under a menu ---

TEST_F(FieldHud, UnderAMenuTheLayerKeepsItsPicture) {
  map_->state_ = FieldForm::STATE_COMMAND;
  map_->noticeText_ = orvel::String(u"宝箱だ!!");
  map_->noticeFrame_ = 1;
  // The layer needs a picture before the menu opens, or there would be nothing to keep.
  map_->offscreen_->Render();
  ASSERT_FALSE(map_->offscreen_->IsEmpty());
  auto menu = std::make_shared<game::SubForm>(game::SubForm::TYPE_DIALOG);
  Forms().Push(menu);
  Forms().ExecuteInitAndFinish();
  {
    // The braces end the recorder before the menu is popped and the layer drawn again.
    DrawRecorder recorder;
    EXPECT_FALSE(map_->DynamicRender(g, *map_->offscreen_));
    EXPECT_TRUE(recorder.Calls().empty()) << "the half-faded notice stays as it was";
  }
  Forms().Pop(menu);
  Forms().ExecuteInitAndFinish();
  EXPECT_TRUE(map_->DynamicRender(g, *map_->offscreen_)) << "the top form redraws it";
}

}  // namespace
}  // namespace gametest
