// The bonus and rating screens drawn over the base on the menu bench: the
// login bonus's box as it opens, its day lines, rows, command, sparkles and
// flash; the rating's bonus rows of money and of other items; the install
// bonus's report with its slide, wipe, marker and its one delivery sound;
// and the play rating's total, record mark, lines and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawBonusKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameText;
using game::GameView;
using game::ItemData;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;
using Call = SortieRecorder::Call;

using drawbonuskit::Rgb;
// The colour a font bank's frame f fills with.
constexpr int32_t FrameRgb(int32_t f) { return ((8 + f * 4) << 16) | 0x4080; }

// Banks told apart by their size.
constexpr int32_t kMedal = 145, kPoint = 106, kSparkle = 154, kEndCap = 33, kNext = 42, kStage = 188, kRecord = 7;
constexpr int32_t kIcon = AppData::RESCOM_ICON;

// Keeps the drawing order, so index 0 is the first call of that name and later indexes can stand
// for layers painted over it.
std::vector<Call> Named(const SortieRecorder& rec, const std::string& name) {
  std::vector<Call> out;
  for (const Call& c : rec.calls) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

class BonusDraw : public drawbonuskit::BonusBench {
 protected:
  // The bench's own setup has to come first: it puts fresh bank sets into every pack, so a size
  // given before it would be lost. The sizes are chosen so that a rectangle alone names its
  // sprite, as 7 x 5 does for the medal and 5 x 7 for the sparkle.
  void SetUp() override {
    BonusBench::SetUp();
    Sized(App().resCom_, kMedal, 1, 7, 5);
    Sized(App().resCom_, kPoint, 1, 9, 3);
    Sized(App().resCom_, kSparkle, 12, 5, 7);
    Sized(App().resCom_, kNext, 1, 8, 8);
    Sized(App().resCom_, kStage, 1, 30, 20);
    Sized(App().resCom_, kRecord, 1, 4, 11);
    Sized(App().resCom_, kIcon, 250, 10, 10);
    Sized(App().resGame_, kEndCap, 1, 3, 13);
  }
  // Opens the dialog and lets one frame pass. The tests then overwrite its fields by hand and call
  // Draw with no further Frame, so what is drawn depends on the values they set.
  SubFormPtr Over(int32_t type) {
    auto form = Open(type);
    Frame();
    return form;
  }
  // A bonus row of the item of that id, shown and final amounts.
  std::shared_ptr<DataPack> Row(int32_t id, int32_t shown, int32_t total) {
    // Option 0 is the amount on show while it counts up and option 1 the one it ends at. Tests
    // give them different lengths to tell which one sets the layout.
    auto row = std::make_shared<DataPack>(App().itemData_[id]);
    row->SetOption(std::vector<int32_t>{shown, total});
    return row;
  }
  // Reads the touch areas left by the latest drawing, so call it after Draw. The width test
  // separates the area over the whole view from the 74-wide buttons, which carry the same id.
  int32_t WholeViewAreas() const {
    int32_t n = 0;
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c->id == GameView::ID_DLGCMD && c->width == GameView::GetInstance().GetGameWidth()) ++n;
    }
    return n;
  }
};

// --- the login bonus ---

TEST_F(BonusDraw, LoginBonusBoxOpensFromTheCentreToItsFullSize) {
  // The run of days must be in the save before the dialog opens, since its rows are already there
  // after Over.
  App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 3;
  auto form = Over(SubForm::TYPE_LOGIN_BONUS);
  ASSERT_EQ(form->ary2_.size(), 2u) << "a run of days brings medals and points";
  form->mode_ = 1;
  form->value2_ = 0;
  // With two rows the full height is 19 * 2 + 60 = 98. At 50 the box is 92 x 49, and its corner is
  // 120 - 92 / 2 = 74 and 120 - 49 / 2 = 96, the half of 49 cut to 24.
  struct Case {
    int32_t open, x, y, w, h;
  };
  // 184 x (19 n + 60) at 100, each division truncated toward zero.
  for (const Case c : {Case{100, 28, 71, 184, 98}, Case{50, 74, 96, 92, 49}, Case{0, 120, 120, 0, 0}}) {
    form->value3_ = c.open;
    SortieRecorder rec;
    const auto areas = Draw(form);
    // Three outlines are looked at in drawing order: brown, then white, then cream.
    const auto outlines = Named(rec, "DrawRect");
    ASSERT_GE(outlines.size(), 3u) << c.open;
    // DrawRect2 covers the given size: its outline spans one point less.
    EXPECT_EQ(outlines[0].x, c.x) << c.open;
    EXPECT_EQ(outlines[0].y, c.y) << c.open;
    // At 0 this expects -1: the outlines are still issued for an empty box, not skipped.
    EXPECT_EQ(outlines[0].w, c.w - 1) << c.open;
    EXPECT_EQ(outlines[0].h, c.h - 1) << c.open;
    EXPECT_EQ(outlines[0].rgb, Rgb(176, 125, 78));
    EXPECT_EQ(outlines[1].rgb, Rgb(255, 255, 255));
    EXPECT_EQ(outlines[2].rgb, Rgb(255, 233, 204));
    EXPECT_EQ(WholeViewAreas(), 1) << "a tap anywhere goes on";
  }
}

// Mode 0 comes before the box proper. The run of 3 days gives two rows, so the flash at 50 is 92 x
// 49, the very size the half-open box would have.
TEST_F(BonusDraw, LoginBonusFlashBeforeTheBoxIsOnlyAWhiteRectangle) {
  App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 3;
  auto form = Over(SubForm::TYPE_LOGIN_BONUS);
  form->mode_ = 0;
  form->value3_ = 50;
  form->value2_ = 128;
  SortieRecorder rec;
  Draw(form);
  EXPECT_TRUE(Named(rec, "DrawRect").empty());
  EXPECT_TRUE(Named(rec, "DrawString").empty());
  const auto white = rec.Sized(92, 49);
  ASSERT_EQ(white.size(), 1u);
  EXPECT_EQ(white[0].x, 74);
  EXPECT_EQ(white[0].y, 96);
  // value2_ is 128 here, yet the recorded colour is full white, so this line says nothing about
  // how strong the flash is.
  EXPECT_EQ(white[0].rgb, Rgb(255, 255, 255));
  EXPECT_EQ(WholeViewAreas(), 1);
}

// A first day has one line, 15 below the box's top. From the second day the line moves up to 7 to
// make room for the count of days 17 below it, at 24.
TEST_F(BonusDraw, LoginBonusDayLinesFollowTheRunOfDays) {
  struct Case {
    int32_t days, dy;
    bool count;
  };
  for (const Case c : {Case{1, 15, false}, Case{2, 7, true}}) {
    App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = c.days;
    auto form = Over(SubForm::TYPE_LOGIN_BONUS);
    form->mode_ = 1;
    form->value3_ = 100;
    // The row count is read from the dialog because it depends on the days: one day gives none, so
    // the box is 60 high and y0 is 90.
    const int32_t n = static_cast<int32_t>(form->ary2_.size());
    const int32_t y0 = 120 - (19 * n + 60) / 2;
    SortieRecorder rec;
    Draw(form);
    const auto change = rec.Texts("日付が変わりました");
    ASSERT_EQ(change.size(), 1u) << c.days;
    EXPECT_EQ(change[0].x, 120);
    EXPECT_EQ(change[0].y, y0 + c.dy) << c.days;
    EXPECT_EQ(change[0].rgb, Rgb(30, 30, 30));
    const auto run = rec.Texts(std::to_string(c.days) + "日連続起動!");
    EXPECT_EQ(run.size(), c.count ? 1u : 0u) << c.days;
    // The size check above doesn't stop the test, so the empty case has to be kept away from
    // run[0].
    if (c.count && !run.empty()) {
      EXPECT_EQ(run[0].y, y0 + c.dy + 17);
    }
    // Close this dialog before the next case, which needs one opened with its own run of days.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(BonusDraw, LoginBonusRowsShowTheirIconsBandEndCapCommandSparklesAndFlash) {
  App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 3;
  // The rows are replaced after opening, and no Frame follows before Draw, so the shown amounts
  // stay as given here.
  auto form = Over(SubForm::TYPE_LOGIN_BONUS);
  // A medal row, a points row and a row of an item with neither icon.
  form->ary2_ = {Row(ItemData::ID_MEDAL, 1, 1), Row(ItemData::ID_POINT, 3, 3), Row(ItemData::ID_MONEY, 40, 250)};
  form->value1_ = 250;
  form->value3_ = 100;
  form->value2_ = 60;
  form->mode_ = 2;
  // A sparkle is x, y and age. x counts from the box's left edge, y from its top plus 19 for each
  // row after the first, and the age picks the frame.
  form->sparkles_ = {{92, 48, 3}};
  // Here the box is 117 high and y0 is 120 - 58 = 62, the half of 117 being cut to 58.
  const int32_t n = 3, x0 = 28, y0 = 120 - (19 * n + 60) / 2;
  // The three figures are those of 250, not of the 40 on show. All rows share this width of 46, so
  // the icons line up: the medal at 117 - 23 = 94 and the points at 120 - 23 = 97, though their
  // own amounts have one figure.
  const int32_t w = 8 * 3 + 22;  // the widest amount has three figures
  SortieRecorder rec;
  Draw(form);
  const auto medal = rec.Sized(7, 5);
  ASSERT_EQ(medal.size(), 1u);
  EXPECT_EQ(medal[0].x, 117 - w / 2);
  EXPECT_EQ(medal[0].y, y0 + 42 - 4);
  const auto point = rec.Sized(9, 3);
  ASSERT_EQ(point.size(), 1u) << "the money row has no icon";
  EXPECT_EQ(point[0].x, 120 - w / 2);
  EXPECT_EQ(point[0].y, y0 + 42 + 19);
  // Three rows of 19 less one point make the band 56 high. It is a single rectangle behind all the
  // rows, not one for each.
  const auto band = rec.Sized(151, 19 * n - 1);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].x, 45);
  EXPECT_EQ(band[0].y, y0 + 39);
  EXPECT_EQ(band[0].rgb, Rgb(255, 227, 133));
  const auto cap = rec.Sized(3, 13);
  ASSERT_EQ(cap.size(), 1u);
  // The end cap, the command and the sparkle are placed from the last row, so they move down 19
  // for each row added. For three rows the cap is at y 62 + 44 + 38 = 144.
  EXPECT_EQ(cap[0].x, x0 + 137);
  EXPECT_EQ(cap[0].y, y0 + 44 + 19 * (n - 1));
  const auto command = rec.Texts("ﾎﾞｰﾅｽをうけとる");
  ASSERT_EQ(command.size(), 1u);
  EXPECT_EQ(command[0].y, y0 + 61 + 19 * (n - 1));
  const auto sparkle = rec.Sized(5, 7);
  ASSERT_EQ(sparkle.size(), 1u);
  EXPECT_EQ(sparkle[0].x, x0 + 92);
  EXPECT_EQ(sparkle[0].y, y0 + 19 * (n - 1) + 48);
  EXPECT_EQ(sparkle[0].rgb, FrameRgb(3));
  // The outlines can't be mistaken for the flash here, as they are recorded one point smaller, at
  // 183 x 116.
  const auto boxes = rec.Sized(184, 19 * n + 60);
  ASSERT_EQ(boxes.size(), 1u) << "the flash over the whole box, last";
  EXPECT_EQ(boxes[0].rgb, Rgb(255, 255, 255));
  EXPECT_EQ(rec.calls.back().w, 184) << "nothing is drawn over the flash";

  // The same rows drawn again one mode earlier: the command belongs to mode 2, and the flash goes
  // by value2_.
  form->mode_ = 1;
  form->value2_ = 0;
  SortieRecorder plain;
  Draw(form);
  EXPECT_TRUE(plain.Texts("ﾎﾞｰﾅｽをうけとる").empty()) << "the command waits for the count";
  EXPECT_TRUE(plain.Sized(184, 19 * n + 60).empty()) << "no flash at 0";
}

// A sparkle lives for the frames of the burst bank (158) and shows the
// frames of the sparkle bank (154): once its age passes the sparkle's last
// frame it is still kept but shows nothing, rather than starting over.
TEST_F(BonusDraw, LoginBonusSparkleShowsNothingPastItsLastFrame) {
  // The burst must outlast the sparkle for this test to mean anything: ages 12 to 19 are those
  // where the sparkle is kept with no frame left to show.
  constexpr int32_t kBurst = 158, kBurstFrames = 20, kSparkleFrames = 12;
  Sized(App().resCom_, kBurst, kBurstFrames, 2, 2);
  App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 3;
  auto form = Over(SubForm::TYPE_LOGIN_BONUS);
  form->mode_ = 2;
  form->value3_ = 100;
  form->value2_ = 0;
  // It starts at age 10, so the one Frame below brings it to 11, the last frame of the twelve.
  form->sparkles_ = {{92, 48, kSparkleFrames - 2}};
  Frame();
  ASSERT_EQ(form->sparkles_.size(), 1u);
  ASSERT_EQ(form->sparkles_[0][2], kSparkleFrames - 1);
  {
    SortieRecorder last;
    Draw(form);
    const auto sparkle = last.Sized(5, 7);
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_EQ(sparkle[0].rgb, FrameRgb(kSparkleFrames - 1));
  }
  // Frame runs before the checks, so the sparkle's age equals the loop's variable when it is
  // drawn.
  for (int32_t age = kSparkleFrames; age < kBurstFrames; ++age) {
    Frame();
    ASSERT_EQ(form->sparkles_.size(), 1u) << "kept by the burst's frames at age " << age;
    SortieRecorder past;
    Draw(form);
    EXPECT_TRUE(past.Sized(5, 7).empty()) << "a sparkle shown at age " << age;
  }
  // This step takes the age from 19 to 20, and a sparkle whose age reaches the burst's frame count
  // is removed.
  Frame();
  EXPECT_TRUE(form->sparkles_.empty()) << "gone at the burst's frame count";
}

// With no rows the band's height would come to 19 * 0 - 1 = -1, so it has to be left out
// altogether. It is looked for by colour because a size of that kind would be no reliable key.
TEST_F(BonusDraw, LoginBonusWithoutRowsDrawsNoBand) {
  App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 1;
  auto form = Over(SubForm::TYPE_LOGIN_BONUS);
  ASSERT_TRUE(form->ary2_.empty());
  form->mode_ = 1;
  form->value3_ = 100;
  SortieRecorder rec;
  Draw(form);
  for (const Call& c : rec.calls) EXPECT_NE(c.rgb, Rgb(255, 227, 133)) << c.name << " " << c.h;
  // The end cap is still drawn without rows. The same formula puts it one row above the first, at
  // 90 + 44 - 19 = 115.
  const auto cap = rec.Sized(3, 13);
  ASSERT_EQ(cap.size(), 1u);
  EXPECT_EQ(cap[0].y, 90 + 44 - 19);
}

// --- the rating's bonus ---

TEST_F(BonusDraw, EstimateBonusRowsCentreIconAndAmountAndSparkleOverTheAmount) {
  auto form = Over(SubForm::TYPE_ESTIMATE_BONUS);
  form->ary2_ = {Row(ItemData::ID_MONEY, 700, 1500), Row(ItemData::ID_MEDAL, 2, 12)};
  // The sparkles start at frame 10 and run for the bank's 12 frames, so frame 12 shows their frame
  // 2.
  form->frame_ = 12;
  SortieRecorder rec;
  Draw(form);
  const auto icons = rec.Sized(10, 10);
  ASSERT_EQ(icons.size(), 2u);
  // Money: the icon and the yen text share the centre 120.
  const auto yen = rec.Texts(GameText::YEN(700).ToUtf8());
  ASSERT_EQ(yen.size(), 1u) << "money is written as yen, not in the image font";
  // The icon and the text lie equally far from 120 on opposite sides, so the two add up to 240
  // whatever width the font gives the text.
  EXPECT_EQ(icons[0].x + yen[0].x, 240);
  EXPECT_EQ(icons[0].y, 219 - 6);
  EXPECT_EQ(yen[0].y, 219 - 5);
  EXPECT_EQ(yen[0].rgb, Rgb(30, 30, 30));
  // Another item: 8 points a figure of the final amount, plus 22.
  const int32_t h = (8 * 2 + 22) / 2;
  EXPECT_EQ(icons[1].x, 120 - h);
  EXPECT_EQ(icons[1].y, 219 + 19 - 5);
  const auto sparkles = rec.Sized(5, 7);
  ASSERT_EQ(sparkles.size(), 2u);
  // Stepping back four points a figure from the row's right end lands on the middle of the amount,
  // at 120 + 19 - 8 = 131.
  EXPECT_EQ(sparkles[1].x, 120 + h - 4 * 2);
  EXPECT_EQ(sparkles[1].y, 219 + 19);
  EXPECT_EQ(sparkles[1].rgb, FrameRgb(2));
  const auto band = rec.Sized(151, 19 * 2 - 1);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].y, 211);
  const auto cap = rec.Sized(3, 13);
  ASSERT_EQ(cap.size(), 1u);
  EXPECT_EQ(cap[0].x, 165);
  EXPECT_EQ(cap[0].y, 19 * 2 + 197);
  EXPECT_EQ(WholeViewAreas(), 1);

  // The frames just outside the run, one before its start at 10 and the first after its last at
  // 21.
  for (const int32_t frame : {9, 10 + 12}) {
    form->frame_ = frame;
    SortieRecorder off;
    Draw(form);
    EXPECT_TRUE(off.Sized(5, 7).empty()) << "no sparkle at frame " << frame;
  }
}

// --- the install bonus received ---

class InstallBonusDraw : public BonusDraw {
 protected:
  void SetUp() override {
    BonusDraw::SetUp();
    form = Over(SubForm::TYPE_RECEIVED_INSTALLBONUS);
    form->value1_ = 5;
    // The expected places are built on the layout helper instead of fixed numbers. Its arguments
    // have to agree with the dialog's own window, or the line and marker checks would fail.
    const auto l = MyFormBase::GetWindowLayout(214, 118, 6, 4, 7);
    T = l[MyFormBase::WNDRET_BOX_TOP];
    right = l[MyFormBase::WNDRET_RIGHT];
    bottom = l[MyFormBase::WNDRET_BOTTOM];
  }
  SubFormPtr form;
  // The top of the inner box, then the right and bottom edges of the window. The text is placed
  // from the first, the marker from the other two.
  int32_t T = 0, right = 0, bottom = 0;
};

TEST_F(InstallBonusDraw, TheAmountSlidesInAndTheMessageAndMarkerFollow) {
  const std::string amount = "ルミナメダル5枚";
  // The pairs 24, 25 and 49, 50 sit on both sides of each change: the message appears at 25 and
  // the marker at 50.
  struct Case {
    int32_t frame;
    bool message, marker;
  };
  for (const Case c : {Case{0, false, false}, Case{5, false, false}, Case{24, false, false}, Case{25, true, false},
                       Case{49, true, false}, Case{50, true, true}}) {
    form->frame_ = c.frame;
    SortieRecorder rec;
    Draw(form);
    const auto line = rec.Texts(amount);
    ASSERT_EQ(line.size(), 1u) << c.frame;
    // The slide covers frames 0 to 9, starting at x 167 - 80 = 87. From frame 10 the line rests at
    // 167.
    const int32_t dx = c.frame <= 9 ? orvel::Graph::Easing(-80, 0, 10, c.frame, -80) : 0;
    EXPECT_EQ(line[0].x, 167 + dx) << c.frame;
    EXPECT_EQ(line[0].y, T + 16);
    EXPECT_EQ(line[0].rgb, Rgb(0, 128, 255));
    bool message = false;
    // A piece of the message is enough, so the check doesn't depend on how the rest of the text is
    // worded or broken into lines.
    for (const Call& call : rec.calls) message = message || call.text.find("アイテムが無事に") != std::string::npos;
    EXPECT_EQ(message, c.message) << c.frame;
    const auto marker = rec.Sized(8, 8);
    EXPECT_EQ(marker.size(), c.marker ? 1u : 0u) << c.frame;
    if (!marker.empty()) {
      EXPECT_EQ(marker[0].x, right - 17);
      EXPECT_EQ(marker[0].y, bottom - 14);
    }
    EXPECT_EQ(WholeViewAreas(), 1);
  }
  EXPECT_EQ(orvel::Graph::Easing(-80, 0, 10, 0, -80), -80) << "it starts 80 points to the left";
}

// The sound is started by the drawing, which can happen more than once for one update, so the
// frame number alone can't keep it to a single play.
TEST_F(InstallBonusDraw, TheDeliverySoundPlaysOnceHoweverOftenItsFrameRepaints) {
  form->frame_ = 3;
  int32_t before = App().playSeCount_;
  Draw(form);
  EXPECT_EQ(App().playSeCount_, before) << "not before frame 4";
  form->frame_ = 4;
  before = App().playSeCount_;
  Draw(form);
  Draw(form);
  EXPECT_EQ(App().playSeCount_ - before, 1) << "two repaints of one update";
  // The counter tells only that something was played; this entry ties it to sound 6.
  EXPECT_GT(App().playSeTable_[6], 0);
  form->frame_ = 5;
  before = App().playSeCount_;
  Draw(form);
  EXPECT_EQ(App().playSeCount_, before);
}

// --- the play rating ---

class MinstrelDraw : public BonusDraw {
 protected:
  void SetUp() override {
    BonusDraw::SetUp();
    form = Over(SubForm::TYPE_MINSTREL);
    // As with the install bonus, the arguments must match the dialog's window, since every
    // position below is taken from this layout.
    const auto l = MyFormBase::GetWindowLayout(226, 194, 8, 6, 21);
    L = l[MyFormBase::WNDRET_BOX_LEFT];
    R = l[MyFormBase::WNDRET_BOX_RIGHT];
    FY = MyFormBase::GetBoxFooterY(l[MyFormBase::WNDRET_BOX_BOTTOM]);
    cx = L + l[MyFormBase::WNDRET_BOX_WIDTH] / 2;
    yb = l[MyFormBase::WNDRET_BOX_TOP] + 5 + 20;  // the stage's bank is 20 high
  }
  SubFormPtr form;
  // The box's left and right edges, its footer line, its centre, and the foot of the stage
  // picture. The balloon is measured upward from yb and the lines downward.
  int32_t L = 0, R = 0, FY = 0, cx = 0, yb = 0;
};

TEST_F(MinstrelDraw, TheTotalStandsInTheBalloonWithItsShadowAndTheRecordMark) {
  form->mode_ = 2;
  form->frame_ = 20;
  form->valueL2_ = 12345;
  for (const int32_t record : {1, 0}) {
    form->value4_ = record;
    SortieRecorder rec;
    Draw(form);
    const auto total = rec.Texts("12,345");
    // The total is written twice: first the pale shadow, then the blue figures one point higher,
    // which must come second to lie on top.
    ASSERT_EQ(total.size(), 2u);
    EXPECT_EQ(total[0].x, cx);
    EXPECT_EQ(total[0].y, yb - 48 - 14);
    EXPECT_EQ(total[0].rgb, Rgb(208, 214, 192));
    EXPECT_EQ(total[1].y, yb - 48 - 15);
    EXPECT_EQ(total[1].rgb, Rgb(55, 75, 255));
    const auto mark = rec.Sized(4, 11);
    ASSERT_EQ(mark.size(), record == 1 ? 1u : 0u);
    if (record == 1) {
      EXPECT_EQ(mark[0].y, yb - 48 - 22);
      // Right-aligned beside a balloon at least 40 wide.
      EXPECT_GE(mark[0].x + 4, cx + 20 + 2);
    }
    EXPECT_TRUE(rec.Sized(5, 7).empty()) << "the sparkle is over by frame 20";
  }
  // The balloon bobs a point up on every other step of four frames.
  form->frame_ = 5;
  SortieRecorder bob;
  Draw(form);
  const auto up = bob.Texts("12,345");
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0].y, yb - 49 - 14);
  const auto sparkle = bob.Sized(5, 7);
  ASSERT_EQ(sparkle.size(), 1u);
  // The sparkle is placed from yb itself, so it doesn't share the balloon's one-point shift. Its
  // frame is the dialog's frame_, here 5.
  EXPECT_EQ(sparkle[0].x, cx);
  EXPECT_EQ(sparkle[0].y, yb - 20);
  EXPECT_EQ(sparkle[0].rgb, FrameRgb(5));
}

TEST_F(MinstrelDraw, LinesShowTheirValuesAfterFourFramesAndTheirPointsFromTheCount) {
  // The checks below index the first line, so an empty list has to stop the test here.
  ASSERT_GT(form->qlistL1_.Length(), 0);
  const std::string label = GameText::LT(AppData::PLAYPOINTTEXTS[0][0]).ToUtf8();
  form->mode_ = 0;
  form->frame_ = 2;
  SortieRecorder early;
  Draw(form);
  const auto first = early.Texts(label);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].x, L + 17);
  EXPECT_EQ(first[0].y, yb + 12);
  EXPECT_EQ(first[0].rgb, Rgb(255, 255, 255));
  // Kept as the base for the next drawing: between frames 2 and 6 the values are all that may be
  // added, so the difference in calls counts them.
  const size_t hidden = early.calls.size();
  form->frame_ = 6;
  SortieRecorder shown;
  Draw(form);
  // A line needs both an entry in the list and a label in the table, so the shorter of the two
  // sets the number of lines.
  const int32_t rows = std::min(form->qlistL1_.Length(), AppData::PLAYPOINTTEXTS.Length());
  EXPECT_EQ(shown.calls.size(), hidden + static_cast<size_t>(rows)) << "one value a line from frame 4";
  for (const Call& c : shown.calls) EXPECT_EQ(c.text.find("pt"), std::string::npos) << "no points before the count";
  ASSERT_FALSE(form->qlist1_.empty());
  EXPECT_EQ(form->qlist1_[0][1], (R - L) + 3 - 110);
  // The table under the lines: four rows of three columns, the labels'
  // column filled brown.
  const auto labels = shown.Sized(34 - 2, 16);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0].x, L + 1);
  EXPECT_EQ(labels[0].y, yb + 9 + 1);
  EXPECT_EQ(labels[0].rgb, Rgb(120, 80, 40));

  // Only the mode changes; frame_ stays at 6, so the points depend on the count having begun and
  // not on time.
  form->mode_ = 1;
  SortieRecorder counted;
  Draw(form);
  const auto points = counted.Texts(GameText::Comma(form->qlistL1_[0][1]).ToUtf8() + "pt");
  ASSERT_FALSE(points.empty());
  // With the offset checked above this comes to L + 29 + (R - L) + 3 - 110 + 76 = R - 2, two
  // points inside the box's right edge.
  EXPECT_EQ(points[0].x, L + 29 + form->qlist1_[0][1] + 76);
  EXPECT_EQ(points[0].y, yb + 12);
}

// Until switch1_ is set, a tap anywhere is taken. Once the buttons are shown the whole-view area
// must be gone, or it would compete with them for the same taps.
TEST_F(MinstrelDraw, TheButtonsRegisterTheirHalvesOnlyOnceShown) {
  form->mode_ = 2;
  form->frame_ = 30;
  form->switch1_ = false;
  Draw(form);
  EXPECT_EQ(WholeViewAreas(), 1);

  form->switch1_ = true;
  form->select_ = 1;
  SortieRecorder rec;
  const auto drawn = SortieBench::Draw(form);
  EXPECT_EQ(WholeViewAreas(), 0);
  std::vector<Area> buttons;
  for (const Area& a : drawn) {
    if (a.id == GameView::ID_DLGCMD) buttons.push_back(a);
  }
  ASSERT_EQ(buttons.size(), 2u);
  const int32_t h = buttons[0].h;
  // The wanted areas are registered through AddTouch too, so both sides have gone through the same
  // call before they are compared.
  const auto want = Expected(*form, [&](Graphics& on) {
    for (int32_t i = 0; i < 2; ++i) {
      // Each area is 74 wide and starts 37 before half[2], so it is centred there. The value is
      // VALUE_SELECT plus 0 for the first half and 1 for the second.
      const auto half = AppData::GetEvenlyDivisionArea(L + 10, R - 10, 0, i, 2);
      GameView::AddTouch(on, GameView::ID_DLGCMD, half[2] - 37, FY - 1, 74, h, GameView::VALUE_SELECT + i);
    }
  });
  ASSERT_EQ(want.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The height is the font's line, read back from the drawing.
    EXPECT_EQ(buttons[i].value, want[i].value) << i;
    EXPECT_EQ(buttons[i].x, want[i].x) << i;
    EXPECT_EQ(buttons[i].y, want[i].y) << i;
    EXPECT_EQ(buttons[i].w, want[i].w) << i;
  }
  // select_ is 1, so this caption belongs to the button that is not selected.
  const auto mine = rec.Texts("自分の順位");
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].rgb, 0) << "black while not selected";
  EXPECT_EQ(rec.Texts("ランキング").size(), 1u);
}

// The play rating's listener, as the demo content draws it on the software
// screen: character 0 stands as a resident (bank 2) on its foot line at
// x 50 while the song plays, and so does the rank-up's host, each frame
// of the bank.
class PackedListener : public PackedBench<MenuBench> {};

// Unlike the tests above, this one looks at the pixels on the screen, not at recorded calls.
TEST_F(PackedListener, CharacterZeroStandsAsAResidentOnItsPlace) {
  ASSERT_GT(App().characters_.Length(), 0);
  ASSERT_TRUE(App().characters_[0]);
  constexpr int32_t kX = 50, kFoot = 120;
  constexpr int32_t kTalkRight = 2;
  for (int32_t frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    // Each frame needs an empty screen, or the bounds would also take in the figures drawn before
    // it.
    Clear();
    App().DrawResident(g_, kX, kFoot, kTalkRight, frame, *App().characters_[0]);
    // The bounds are left, top, right and bottom, with -1 on the right when nothing is lit.
    const auto lit = testsupport::ScreenLitBounds();
    ASSERT_NE(lit[2], -1) << "nobody shows";
    // The figure has to span x 50, and its lowest row has to lie from 118 to 121, which leaves
    // room for frames whose feet differ by a point or two.
    EXPECT_LE(lit[0], kX);
    EXPECT_GE(lit[2], kX);
    EXPECT_LE(lit[3], kFoot + 1) << "standing on the foot line";
    EXPECT_GE(lit[3], kFoot - 2);
    EXPECT_GE(lit[3] - lit[1], 20) << "a whole figure";
  }
}

}  // namespace
}  // namespace gametest
