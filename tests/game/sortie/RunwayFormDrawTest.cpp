// The runway scene's drawing: which objects the scene's depth list takes
// (scenery within 240 points of the view's left edge, people and crew from
// -30 to 270, puffs while they reach the view), the puffs' growth and
// fading, the opening from a line in the middle over the darkening screens
// below, the fade, the delivery's name banner, the one touch area over the
// view; and the take-off and the delivery over the demo content, kept as
// pictures (golden/runway_takeoff.png, golden/runway_delivery.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/Util.h"
#include "tests/game/sortie/RunwayKit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::RunwayForm;

// Checks the scene's drawing on three levels: the records RenderObject puts into the depth list,
// the pixels or draw calls of a single _draw, and whole pictures compared with kept ones. The
// first two set the form's counters by hand and draw without updating, so each expected value
// belongs to one exact frame. The kept pictures instead run the scene forward from a fixed random
// seed.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;
// The aircraft used wherever a test needs just some plane.
constexpr int32_t kModel = 5;

class RunwayDraw : public RunwayBench {
 protected:
  // A plain copy of the fields the tests compare, so the results stay valid when the list is
  // cleared for the next rendering.
  struct Record {
    int32_t type, seb, x, y, alpha, scaleX, scaleY;
  };
  // The records of depth list 0 after the objects were put into it at
  // (ofsX, 0).
  static std::vector<Record> Rendered(RunwayForm& form, int32_t ofsX) {
    AppData& app = AppData::GetInstance();
    // The list belongs to the shared app data and gathers objects, so without this the records of
    // an earlier call would be counted too.
    app.ClearZSortObjects();
    form.RenderObject(ofsX, 0);
    std::vector<Record> out;
    for (int32_t i = 0; i < app.gameObjectSize_[AppData::ZLIST_NORMAL]; ++i) {
      const auto o = app.gameObjects_[AppData::ZLIST_NORMAL][i];
      out.push_back({o[AppData::GOBJP_TYPE], o[AppData::GOBJP_SEB], o[AppData::GOBJP_X], o[AppData::GOBJP_Y],
                     o[AppData::GOBJP_ALPHA], o[AppData::GOBJP_SCALE_X], o[AppData::GOBJP_SCALE_Y]});
    }
    return out;
  }
  // The screen below the scene: white.
  void White() {
    Clear();
    // Opaque white gives the darkening a known start: a pixel outside the scene reads 255 until
    // something is laid over it.
    g_.FillRect(0, 0, kWidth, kHeight, static_cast<int32_t>(0xFFFFFFFFu));
  }
  // Uses the pixel counter as a reader, its callback storing the colour on the way. Red alone is
  // enough because white darkens evenly. The -1 remains if no pixel was visited.
  static int32_t Grey(int32_t x, int32_t y) {
    int32_t v = -1;
    CountPixels(x, y, 1, 1, [&v](engine::Color32 c) {
      v = c.r;
      return true;
    });
    return v;
  }
  // The black rows of a column.
  static int32_t BlackRows(int32_t x) {
    // Values below 8 pass as black, which allows for small rounding differences.
    return CountPixels(x, 0, 1, kHeight, [](engine::Color32 c) { return c.r < 8 && c.g < 8 && c.b < 8; });
  }
};

TEST_F(RunwayDraw, SceneryFromTheViewsEdgeTo240PeopleAndCrewFromMinus30To270) {
  // The distances on the screen come from x plus the offset scaled by scroll percent. At 340 with
  // a scroll of 10 and an offset of -1000 that is 340 - 100 = 240, still drawn, while 341 gives
  // 241 and is left out.
  struct Case {
    const char* what;
    int32_t type, x, scroll, ofsX;
    bool drawn;
  } cases[] = {
      {"scenery at sx 240", RunwayForm::OBJTYPE_RESRUNWAY, 240, 100, 0, true},
      {"scenery at sx 241", RunwayForm::OBJTYPE_RESRUNWAY, 241, 100, 0, false},
      {"scenery at sx -240", RunwayForm::OBJTYPE_RESRUNWAY, -240, 100, 0, true},
      {"scenery at sx -241", RunwayForm::OBJTYPE_RESRUNWAY, -241, 100, 0, false},
      {"far scenery moves a tenth of the ground", RunwayForm::OBJTYPE_RESRUNWAY, 340, 10, -1000, true},
      {"and is left behind a tenth as fast", RunwayForm::OBJTYPE_RESRUNWAY, 341, 10, -1000, false},
      {"a person at sx 270", RunwayForm::OBJTYPE_CHARA, 1270, 100, -1000, true},
      {"a person at sx 271", RunwayForm::OBJTYPE_CHARA, 1271, 100, -1000, false},
      {"crew at sx -30", RunwayForm::OBJTYPE_CREW, -30, 100, 0, true},
      {"crew at sx -31", RunwayForm::OBJTYPE_CREW, -31, 100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunwayForm form(RunwayForm::TYPE_TAKEOFF);
    // AddObject returns the new object's record, so the scale is set in the same statement.
    form.AddObject(c.type, 0, c.x, 100, 10, RunwayForm::RESRUNWAY_PEOPLE, 2, 0, 0, c.scroll, 500)
        [RunwayForm::OBJ_SCALE] = 120;
    const auto records = Rendered(form, c.ofsX);
    ASSERT_EQ(records.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_EQ(records[0].type, AppData::GOBJTYPE_RUNWAY);
    EXPECT_EQ(records[0].seb, RunwayForm::RESRUNWAY_PEOPLE);
    EXPECT_EQ(records[0].y, 90) << "the height lifts it";
    EXPECT_EQ(records[0].scaleX, 120);
  }
}

TEST_F(RunwayDraw, PuffsGrowAndFadeFromTheirStartTo20Over40UpdatesThenOut) {
  for (const int32_t type : {RunwayForm::OBJTYPE_SMOKE, RunwayForm::OBJTYPE_SMOKE2}) {
    const bool tyre = type == RunwayForm::OBJTYPE_SMOKE;
    SCOPED_TRACE(tyre ? "tyre smoke" : "take-off dust");
    RunwayForm form(RunwayForm::TYPE_DELIVER);
    // Held by reference, so a change to its count is seen by the next rendering.
    auto& puff = form.AddObject(type, 0, 120, 100, 0, RunwayForm::RESCOM_SMOKE, 1, 0, 0, 100, 0);
    std::vector<int32_t> alphas;
    for (int32_t count = 0; count < 60; ++count) {
      // Set by hand in place of updates, which gives every age from 0 to 59 its own rendering.
      puff[RunwayForm::OBJ_COUNT] = count;
      const auto records = Rendered(form, 0);
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].type, AppData::GOBJTYPE_COM);
      alphas.push_back(records[0].alpha);
      if (count == 0) {
        EXPECT_EQ(records[0].scaleX, tyre ? 200 : 100);
        EXPECT_EQ(records[0].scaleY, tyre ? 200 : 100);
      } else if (count == 40) {
        // The puff widens faster than it rises: tyre smoke goes from 200 to 1400 across but only
        // to 700 in height, take-off dust from 100 to 800 and 400.
        EXPECT_EQ(records[0].scaleX, tyre ? 1400 : 800);
        EXPECT_EQ(records[0].scaleY, tyre ? 700 : 400);
      }
    }
    EXPECT_EQ(alphas[0], tyre ? 128 : 40);
    EXPECT_EQ(alphas[40], 20);
    // Two loops, one for each stretch of the fading. Equal neighbours are allowed since
    // whole-number alphas can repeat.
    for (int32_t count = 1; count <= 40; ++count) EXPECT_LE(alphas[count], alphas[count - 1]) << count;
    for (int32_t count = 41; count < 60; ++count) EXPECT_LE(alphas[count], alphas[count - 1]) << count;
    EXPECT_LT(alphas[45], 20) << "fading out after 40";
    EXPECT_LE(alphas[59], 2) << "nearly gone as it is removed";
  }
  // A puff is drawn while its width reaches the view: 40 points each side
  // at the start of tyre smoke.
  for (const auto& [x, drawn] : {std::pair{-40, true}, std::pair{-41, false}, std::pair{280, true},
                                 std::pair{281, false}}) {
    RunwayForm form(RunwayForm::TYPE_DELIVER);
    form.AddObject(RunwayForm::OBJTYPE_SMOKE, 0, x, 100, 0, RunwayForm::RESCOM_SMOKE, 0, 0, 0, 100, 0);
    EXPECT_EQ(Rendered(form, 0).size(), drawn ? 1u : 0u) << x;
  }
}

TEST_F(RunwayDraw, TheSceneOpensFromALineInTheMiddleWhileTheScreensBelowDarken) {
  const auto plane = std::make_shared<game::Airplane>(Model(kModel));
  auto form = Open(RunwayForm::TYPE_DELIVER, plane);
  // Starting values beyond the possible range, so the first pass compares cleanly: a band of 0 is
  // above -1 and an undarkened 255 is below 256.
  int32_t lastBand = -1, lastGrey = 256;
  for (int32_t open = 0; open <= 11; ++open) {
    SCOPED_TRACE(open);
    form->openFrame_ = open;
    form->frame_ = 0;
    White();
    form->_draw(g_);
    // At frame 0 the scene's part of the column counts as black, so the number of black rows is
    // the height of the opening.
    const int32_t band = BlackRows(5);
    if (open <= 9) {
      EXPECT_GT(band, lastBand) << "the scene opens wider";
      EXPECT_LT(band, kHeight);
      // The top row lies outside the band through step 9, so it still shows the screen below. From
      // step 10 the scene covers it, and lastGrey keeps the value of step 9.
      const int32_t grey = Grey(5, 0);
      EXPECT_LT(grey, lastGrey) << "the screens below darken";
      lastGrey = grey;
    } else {
      EXPECT_EQ(band, kHeight) << "the whole view is the scene's";
    }
    lastBand = band;
  }
  // The darkening at step 9 has to lie between 150 and 200, with 2 for rounding: a grey from 53 to
  // 105.
  EXPECT_GE(lastGrey, 255 - 200 - 2) << "towards 200 of 255";
  EXPECT_LE(lastGrey, 255 - 150);
}

TEST_F(RunwayDraw, TheFadeCoversTheSceneAndATapAnywhereClicksTheSelectKey) {
  Board(AppData::CHARA_LEADER, Model(kModel), 0);
  auto form = Open(RunwayForm::TYPE_TAKEOFF);
  // Fully open, so neither the opening band nor the darkening mixes into the shades measured here.
  form->openFrame_ = 10;
  // The scene's picture, as the frame's pass makes it.
  app_.OnAfterFrame();
  app_.OnPreRender();
  ASSERT_FALSE(form->offscreen_->IsEmpty());
  std::vector<int32_t> shades;
  for (const int32_t fade : {-1, 10, 20}) {
    SCOPED_TRACE(fade);
    form->fadeType_ = fade == -1 ? -1 : 1;
    // A fadeType_ of -1 means no fade, and then the frame is held at 0 instead of -1.
    form->fadeFrame_ = std::max(fade, 0);
    Clear();
    const auto areas = RecordTouches(g_, [&](orvel::Graphics& g) { form->Draw(g); });
    const auto taps = WithId(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(taps.size(), 1u) << "one area clicks the select key";
    EXPECT_LE(taps[0].x, 0);
    EXPECT_LE(taps[0].y, 0);
    EXPECT_GE(taps[0].x + taps[0].w, kWidth);
    EXPECT_GE(taps[0].y + taps[0].h, kHeight);
    // The sky's blue at the view's top.
    int32_t blue = -1;
    CountPixels(5, 2, 1, 1, [&blue](engine::Color32 c) {
      blue = c.b;
      return true;
    });
    shades.push_back(blue);
  }
  EXPECT_GT(shades[0], 200) << "the sky";
  // Frame 10 of 20 should halve the blue, and the margin of 8 takes up rounding.
  EXPECT_NEAR(shades[1], shades[0] / 2, 8) << "half way";
  EXPECT_EQ(shades[2], 0) << "black at the fade's end";
}

TEST_F(RunwayDraw, TheDeliveredPlanesNameBannerShowsDuringTheApproachAndLanding) {
  const auto plane = std::make_shared<game::Airplane>(Model(kModel));
  const std::string name = plane->GetName().ToUtf8();
  struct Case {
    // The bar shows from frame 61 to 167 and the name only from 85 to 143, which leaves 24 frames
    // of bare bar on each side. The last row repeats frame 120 during a fade, where neither may
    // show.
    int32_t frame;
    bool bar, name;
    bool fade = false;
  } cases[] = {{60, false, false}, {61, true, false},  {84, true, false},        {85, true, true},
               {120, true, true},  {143, true, true},  {144, true, false},       {167, true, false},
               {168, false, false}, {120, false, false, true}};
  // The take-off gets the same plane and frames, so it is the scene's type alone that keeps the
  // banner away.
  for (const int32_t type : {RunwayForm::TYPE_DELIVER, RunwayForm::TYPE_TAKEOFF}) {
    auto form = Open(type, plane);
    form->openFrame_ = 10;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(type) + " at frame " + std::to_string(c.frame) + (c.fade ? " fading" : ""));
      form->frame_ = c.frame;
      form->fadeType_ = c.fade ? 1 : -1;
      DrawRecorder recorder;
      form->_draw(g_);
      const auto fills = recorder.Named("FillRect");
      const bool bar = std::any_of(fills.begin(), fills.end(), [](const DrawRecorder::Call& call) {
        // Picks the bar by shape: at most 28 high with its middle no higher than row 249. A fill
        // at 235 with height 28 just qualifies, and one covering the view is too tall.
        return call.args[3] > 0 && call.args[3] <= 28 && call.args[1] + call.args[3] / 2 >= kHeight - 31;
      });
      const auto texts = recorder.Named("DrawString");
      const bool named = std::any_of(texts.begin(), texts.end(),
                                     [&](const DrawRecorder::Call& call) { return call.text == name; });
      const bool deliver = type == RunwayForm::TYPE_DELIVER;
      EXPECT_EQ(bar, deliver && c.bar);
      EXPECT_EQ(named, deliver && c.name);
    }
    // The form of the first type has to go before the loop opens the second.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// --- the scene over the demo content, kept ---

class RunwayKept : public RunwayDraw {
 protected:
  void SetUp() override {
    RunwayDraw::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it is checked here
    // before the golden folder is made.
    if (HasFatalFailure()) return;
    golden_ = std::make_unique<GoldenFolder>(testsupport::SourceDir() / "tests/game/sortie/golden",
                                             TestOutput("runway"));
  }
  std::unique_ptr<GoldenFolder> golden_;
};

TEST_F(RunwayKept, TheTakeOffAsTheRowsRoll) {
  // Another font would change the text's pixels, so the comparison is skipped rather than failed.
  if (!golden_->FontMismatch().empty()) GTEST_SKIP() << golden_->FontMismatch();
  // A biplane leads, a big aircraft beside it, the base fighter behind.
  Board(AppData::CHARA_LEADER, Model(22), 0);
  Board(0, Model(23), 1);
  Board(1, Model(kModel), 2);
  // Seeded before Open, so random choices made while the scene is built repeat as well as those of
  // the later updates.
  game::Util::Randomize(63);
  auto form = Open(RunwayForm::TYPE_TAKEOFF);
  // Waits for the camera's mode instead of a fixed frame. The 62 updates after it are then counted
  // from that change, and 400 is the limit if it never comes.
  ASSERT_TRUE(FramesUntil(400, [&] { return form->camMode_ == 1; }));
  // The start signal is up and the lead rolls, the others behind it.
  Frames(62);
  const auto shot = Picture(*form);
  EXPECT_EQ(golden_->Check("runway_takeoff", shot), "");
}

TEST_F(RunwayKept, TheDeliveryAsThePlaneComesInUnderItsName) {
  if (!golden_->FontMismatch().empty()) GTEST_SKIP() << golden_->FontMismatch();
  game::Util::Randomize(63);
  auto form = Open(RunwayForm::TYPE_DELIVER, std::make_shared<game::Airplane>(Model(kModel)));
  // The banner test shows the name from frame 85 to 143, and 112 leaves room on both sides of that
  // stretch.
  Frames(112);
  const auto shot = Picture(*form);
  EXPECT_EQ(golden_->Check("runway_delivery", shot), "");
}

}  // namespace
}  // namespace gametest
