// The hangar backdrop: the runway tiles drawn directly on the first
// repaint, the picture rendered at the next update and stretched from then
// on, when the picture is made anew, and that a screen gone or closed
// renders nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::SubForm;

struct Box {
  int32_t x, y, w, h, pos;
  float scale = 1.0f;
};
constexpr Box kBox{20, 10, 60, 60, 60};

// Runway bank 2: a 12 x 10 tile of the sheet at (0, 0) drawn upward from
// its point; bank 3: a 16 x 8 tile of the sheet at (20, 40) drawn 150
// points above its point, so that it shows just over the floor line.
class Hangar : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    auto runway = MakeSet(4, 1);
    runway->img[0] = CoordSheet(80, 80);
    PutBank(runway, 2, PieceBank(1, {{Piece(0, 0, 0, -10, 0, 0, 12, 10)}}));
    PutBank(runway, 3, PieceBank(1, {{Piece(0, 0, 0, -150, 20, 40, 16, 8)}}));
    App().resRunway_ = runway;
    form_ = std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO);
  }
  void TearDown() override {
    form_.reset();
    app.ExecuteUpdateMethods();
    SceneWorld::TearDown();
  }
  void Draw(const Box& b, bool frame = false) { form_->DrawHanger(g, b.x, b.y, b.w, b.h, b.pos, b.scale, frame); }
  // Every pixel of the box, row by row.
  static std::vector<uint32_t> Pixels(const Box& b) {
    std::vector<uint32_t> px;
    for (int32_t y = b.y; y < b.y + b.h; ++y) {
      for (int32_t x = b.x; x < b.x + b.w; ++x) {
        const auto c = At(x, y);
        px.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
      }
    }
    return px;
  }
  // Draws the box, runs the render the drawing queued and checks the
  // picture is ready.
  void Ready(const Box& b) {
    Draw(b);
    ASSERT_EQ(app.ExecuteUpdateMethods(), 1);
    ASSERT_TRUE(form_->hangarImageOk_);
  }

  std::shared_ptr<SubForm> form_;
};

TEST_F(Hangar, TheFirstRepaintTilesAndQueuesARenderTheNextShowsThePictureAlike) {
  std::vector<DrawRecorder::Call> first;
  {
    DrawRecorder recorder;
    Draw(kBox);
    first = recorder.Named("DrawImage");
  }
  ASSERT_NE(form_->hangarImage_, nullptr);
  EXPECT_FALSE(form_->hangarImageOk_) << "not rendered during the repaint";
  // 10 image pixels of margin on each side of the floor line, 10 more in
  // width than the box.
  EXPECT_EQ(form_->hangaWidth_, 70);
  EXPECT_EQ(form_->hangarHeight_, 80);
  EXPECT_EQ(form_->hangarPos_, 60);
  // Stacked tiles from the floor line less 32 up to the box top; the
  // lower row at the floor line less 32 plus 180, which this art draws 150
  // higher.
  EXPECT_EQ(SourceAt(20, 27), std::make_pair(0, 9));
  EXPECT_EQ(SourceAt(33, 17), std::make_pair(1, 9));
  EXPECT_EQ(SourceAt(21, 58), std::make_pair(21, 40));
  EXPECT_EQ(SourceAt(37, 60), std::make_pair(21, 42));
  const auto direct = Pixels(kBox);

  ASSERT_EQ(app.ExecuteUpdateMethods(), 1) << "one render queued";
  EXPECT_TRUE(form_->hangarImageOk_);
  // Without the tiles the picture can only come from the cache.
  const auto runway = App().resRunway_;
  App().resRunway_.reset();
  ClearScreen();
  {
    DrawRecorder recorder;
    Draw(kBox);
    // One stretch of the cached picture over the whole box, nothing else.
    ASSERT_EQ(recorder.Calls().size(), 1u);
    const auto& call = recorder.Calls()[0];
    EXPECT_EQ(call.name, "DrawImage");
    EXPECT_EQ(call.picture, form_->hangarImage_.get());
    EXPECT_EQ(call.args, (std::array<float, 4>{20, 10, 60, 60}));
  }
  ASSERT_FALSE(first.empty());
  for (const auto& call : first) EXPECT_NE(call.picture, form_->hangarImage_.get()) << "the first repaint tiles";
  EXPECT_EQ(Pixels(kBox), direct);
  EXPECT_EQ(At(kBox.x - 1, 40).r, 0) << "nothing outside the box";
  EXPECT_EQ(At(kBox.x + kBox.w, 40).r, 0);
  EXPECT_EQ(app.ExecuteUpdateMethods(), 0) << "a ready picture queues nothing";
  App().resRunway_ = runway;
}

TEST_F(Hangar, APictureIsMadeAnewOnlyWhenTheBoxNeedsMoreOfIt) {
  struct Case {
    const char* what;
    Box box;
    bool anew;
  } cases[] = {
      {"the same box lower on the screen", {20, 40, 60, 60, 90}, false},
      {"a box 10 wider", {20, 10, 70, 60, 60}, false},
      {"a box 11 wider", {20, 10, 71, 60, 60}, true},
      {"a box 20 taller", {20, 10, 60, 80, 60}, false},
      {"a box 21 taller", {20, 10, 60, 81, 60}, true},
      {"the floor 10 lower", {20, 10, 60, 60, 70}, false},
      {"the floor 21 lower", {20, 10, 60, 60, 81}, true},
      {"the floor 1 higher", {20, 10, 60, 60, 59}, true},
      {"the same box at half the scale", {20, 10, 60, 60, 60, 0.5f}, true},
      {"the same box at twice the scale", {20, 10, 60, 60, 60, 2.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_ = std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO);
    Ready(kBox);
    const auto before = form_->hangarImage_;
    Draw(c.box);
    EXPECT_EQ(form_->hangarImage_ != before, c.anew);
    EXPECT_EQ(before->IsDisposed(), c.anew) << "a replaced picture is freed";
    EXPECT_EQ(form_->hangarImageOk_, !c.anew);
    EXPECT_EQ(app.ExecuteUpdateMethods(), c.anew ? 1 : 0);
  }
}

TEST_F(Hangar, ABoxWithinThePictureShowsItsMiddlePartOfIt) {
  Ready(kBox);
  const auto runway = App().resRunway_;
  App().resRunway_.reset();
  // 40 wide: (70 - 40 - 10) / 2 = 10 image pixels in, the middle of the
  // first tile column.
  Draw({20, 10, 40, 60, 60});
  EXPECT_EQ(SourceAt(20, 27), std::make_pair(10, 9));
  // 68 wide is wider than the margin leaves: the picture's left edge.
  ClearScreen();
  Draw({20, 10, 68, 60, 60});
  EXPECT_EQ(form_->hangarImageOk_, true);
  EXPECT_EQ(SourceAt(20, 27), std::make_pair(0, 9));
  App().resRunway_ = runway;
}

TEST_F(Hangar, WhileAnOffscreenRendersTheCacheStaysAsItIs) {
  Ready(kBox);
  const auto cached = form_->hangarImage_;
  auto other = orvel::Image::CreateImage(40, 40, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
  orvel::Offscreen::Render(other, [&](orvel::Graphics& og, orvel::Offscreen&) {
    form_->DrawHanger(og, 0, 0, 200, 100, 90, 1.0f, false);
    return true;
  });
  EXPECT_EQ(form_->hangarImage_, cached);
  EXPECT_TRUE(form_->hangarImageOk_);
  EXPECT_EQ(app.ExecuteUpdateMethods(), 0);
}

TEST_F(Hangar, TheFrameLiesOnePointOutsideTheBox) {
  for (const bool frame : {false, true}) {
    SCOPED_TRACE(frame ? "framed" : "unframed");
    ClearScreen();
    Draw(kBox, frame);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {kBox.x - 1, kBox.y - 1}, {kBox.x + kBox.w, kBox.y + kBox.h}, {kBox.x + 30, kBox.y - 1},
             {kBox.x - 1, kBox.y + 30}}) {
      const auto c = At(x, y);
      EXPECT_EQ(c.r == 68 && c.g == 19 && c.b == 21, frame) << x << "," << y;
    }
  }
}

TEST_F(Hangar, AScreenGoneOrClosedBeforeTheUpdateRendersNothing) {
  Draw(kBox);
  form_.reset();
  EXPECT_EQ(app.ExecuteUpdateMethods(), 1) << "the request runs and finds no screen";

  form_ = std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO);
  Draw(kBox);
  form_->result_ = 0;  // popped with an answer
  app.ExecuteUpdateMethods();
  EXPECT_FALSE(form_->hangarImageOk_);

  // Boxes changing faster than the updates leave one request standing.
  form_ = std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO);
  Draw(kBox);
  Draw({20, 10, 100, 60, 60});
  Draw({20, 10, 140, 60, 60});
  EXPECT_EQ(app.ExecuteUpdateMethods(), 1);
  EXPECT_TRUE(form_->hangarImageOk_);
  EXPECT_EQ(form_->hangaWidth_, 150) << "the newest picture is the one rendered";
}

TEST_F(Hangar, TilesOfNoWidthDrawNothingAndEnd) {
  auto runway = MakeSet(4, 1);
  runway->img[0] = CoordSheet(80, 80);
  PutBank(runway, 2, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 0, 0)}}));
  PutBank(runway, 3, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 0, 0)}}));
  App().resRunway_ = runway;
  form_->_drawHanger(g, 0, 0, 60, 60, 50, 1.0f, 0);
  EXPECT_FALSE(SourceAt(10, 10).has_value());
}

}  // namespace
}  // namespace gametest
