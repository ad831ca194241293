/*
 * Checks the shapes that Graphics draws by counting lit pixels, comparing whole screens and
 * counting triangles. Drawing takes two paths: at once to the screen, or collected between
 * BeginGLRender and EndGLRender, and several tests run the same calls through both and expect
 * equal results. Line graph corners are the case here where the two differ. Tests that draw a
 * second picture clear the screen and then call ResetRender, because clearing also wipes the
 * stencil that clipping uses.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"

namespace orvel {
namespace {

class ShapeDrawingTest : public ::testing::Test {
 protected:
  // The device and materials are reset before g is initialised on them, and TearDown disposes g
  // before it resets the materials again.
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    ClearScreen();
  }
  void TearDown() override {
    g.Dispose(false);
    MaterialManager::ResetForTest();
  }
  static void ClearScreen() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }
  // Returns a copy, so a picture taken earlier can be compared after the screen has been cleared
  // and redrawn.
  static std::vector<engine::Color32> Screen() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    return {s->Data(), s->Data() + static_cast<size_t>(s->GetWidth()) * static_cast<size_t>(s->GetHeight())};
  }
  static int32_t Lit() {
    int32_t n = 0;
    for (const auto& p : Screen()) n += (p.r | p.g | p.b) != 0 ? 1 : 0;
    return n;
  }
  // Counts what is waiting in the batch, so it has to be read after BeginGLRender and before a
  // flush.
  int32_t Triangles() {
    int32_t n = 0;
    for (auto& [m, b] : g.GetMeshManager()->MeshList()) n += b->GetTriangleCount();
    return n;
  }
  Graphics g;  // the frame context
};

TEST_F(ShapeDrawingTest, OutlinesAndFillsCoverTheirPixels) {
  struct Case {
    const char* name;
    void (*draw)(Graphics&);
    int32_t pixels;
  };
  // An 11 x 6 outline has 66 - 9 * 4 = 30 pixels and a 10 x 5 one 50 - 8 * 3 = 26. FillRectPoint
  // takes two corners, so (3, 4) to (13, 9) is again 10 x 5. The triangle has rows of 9, 8, 7 and
  // so on down to 0 pixels, 45 in all. Direction matters for thin lines: 11 pixels forward, 9
  // backward.
  const Case cases[] = {
      {"DrawRect 10x5 outlines 11x6", [](Graphics& g) { g.DrawRect(0, 0, 10, 5); }, 30},
      {"DrawRect2 10x5 outlines 10x5", [](Graphics& g) { g.DrawRect2(0, 0, 10, 5); }, 26},
      {"FillRect", [](Graphics& g) { g.FillRect(3, 4, 10, 5); }, 50},
      {"FillRectPoint", [](Graphics& g) { g.FillRectPoint(3, 4, 13, 9); }, 50},
      {"horizontal 1-pixel line", [](Graphics& g) { g.DrawLine(0, 0, 10, 0, 1); }, 11},
      {"backward line", [](Graphics& g) { g.DrawLine(10, 0, 0, 0, 1); }, 9},
      {"wide line", [](Graphics& g) { g.DrawLine(0, 5, 10, 5, 2); }, 20},
      {"zero-width line", [](Graphics& g) { g.DrawLine(0, 0, 10, 10, 0); }, 0},
      {"triangle", [](Graphics& g) { g.FillTriangle(0, 0, 10, 0, 0, 10); }, 45},
  };
  for (const Case& c : cases) {
    for (bool batched : {false, true}) {
      ClearScreen();
      g.ResetRender();
      g.SetColor(Graphics::WHITE);
      if (batched) g.BeginGLRender(true);
      c.draw(g);
      if (batched) g.EndGLRender(false);
      EXPECT_EQ(Lit(), c.pixels) << c.name << (batched ? " batched" : " immediate");
    }
  }
}

TEST_F(ShapeDrawingTest, ArcsAndPiesTakeTheirSegmentCounts) {
  g.BeginGLRender(true);
  g.FillArc(0, 0, 20, 20, 0, 90);
  EXPECT_EQ(Triangles(), 11);
  // Flushing empties the batch, so the next count covers the next arc alone.
  g.FlushGLRender(false);
  g.DrawArc(0, 0, 50, 50, 0, 360, 2);
  EXPECT_EQ(Triangles(), 47 * 2) << "47 segments of two triangles";
  g.FlushGLRender(false);
  g.DrawArc(0, 0, 50, 50, 0, 720, 2);
  EXPECT_EQ(Triangles(), 47 * 2) << "an arc of 720 is clamped to 360";
  g.FlushGLRender(false);
  g.FillArc(0, 0, 20, 20, 0, 0);
  EXPECT_EQ(Triangles(), 0);
  g.EndGLRender(true);
}

TEST_F(ShapeDrawingTest, AReversedArcDrawsTheSameArc) {
  g.SetColor(Graphics::WHITE);
  g.DrawArc(10, 10, 60, 60, 0, 90, 3);
  const auto forward = Screen();
  ClearScreen();
  g.ResetRender();  // the cleared stencil is written again
  g.SetColor(Graphics::WHITE);
  // Starting at 90 and sweeping -90 covers the same angles, 0 to 90, as the forward arc.
  g.DrawArc(10, 10, 60, 60, 90, -90, 3);
  EXPECT_EQ(Screen(), forward);
  EXPECT_GT(Lit(), 0);
}

TEST_F(ShapeDrawingTest, TheStencilClipLimitsAFullFill) {
  for (bool batched : {false, true}) {
    ClearScreen();
    g.ResetRender();
    ASSERT_TRUE(g.IsClipEnable());
    g.SetColor(Graphics::WHITE);
    if (batched) g.BeginGLRender(true);
    // The clip is set after the batch has begun, so batched drawing must honour it as well. The
    // fill is larger than the clip on all sides, which leaves 30 * 40 = 1200 lit pixels.
    g.SetClip(10, 20, 30, 40);
    g.FillRect(0, 0, 240, 280);
    if (batched) g.EndGLRender(false);
    EXPECT_EQ(Lit(), 30 * 40) << (batched ? "batched" : "immediate");
  }
}

TEST_F(ShapeDrawingTest, TheColourOverloadHoldsForOneCall) {
  g.SetColor(Graphics::RED);
  g.FillRect(0, 0, 4, 4, Graphics::BLUE);
  EXPECT_EQ(g.GetColor(), Graphics::RED);
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  EXPECT_EQ(s->Data()[static_cast<size_t>((s->GetHeight() - 1) * s->GetWidth())], (engine::Color32{0, 0, 255, 255}));
}

// An opaque random scene drawn at once and batched gives the same pixels.
TEST_F(ShapeDrawingTest, AnOpaqueSceneIsTheSameImmediateAndBatched) {
  const auto scene = [](Graphics& g) {
    // The generator is created inside the lambda with a fixed seed, so both calls replay the same
    // 300 shapes. Positions from -20 to 250 let shapes cross the screen's edges.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(-20, 250), size(1, 60), kind(0, 5), channel(0, 255);
    for (int i = 0; i < 300; ++i) {
      g.SetColor(channel(rng), channel(rng), channel(rng));
      const auto x = static_cast<float>(pos(rng)), y = static_cast<float>(pos(rng));
      const auto w = static_cast<float>(size(rng)), h = static_cast<float>(size(rng));
      switch (kind(rng)) {
        case 0: g.FillRect(x, y, w, h); break;
        case 1: g.DrawRect(x, y, w, h); break;
        case 2: g.FillTriangle(x, y, x + w, y, x, y + h); break;
        case 3: g.FillArc(x, y, w, h, static_cast<float>(channel(rng)), 200); break;
        case 4: g.DrawLine(x, y, x + w, y + h, 3); break;
        default: g.DrawArc(x, y, w, h, 0, static_cast<float>(channel(rng)), 2); break;
      }
    }
  };
  g.ResetRender();
  scene(g);
  const auto immediate = Screen();
  ClearScreen();
  g.ResetRender();
  g.BeginGLRender(true);
  scene(g);
  g.EndGLRender(false);
  const auto batched = Screen();
  ASSERT_EQ(immediate.size(), batched.size());
  size_t differ = 0;
  for (size_t i = 0; i < immediate.size(); ++i) differ += immediate[i] == batched[i] ? 0 : 1;
  EXPECT_EQ(differ, 0u);
  // Two blank screens would match as well, so a minimum of lit pixels is required.
  EXPECT_GT(Lit(), 10000) << "the scene covers the screen";
}

TEST_F(ShapeDrawingTest, ALineGraphBevelsItsCornersWhenDrawnAtOnce) {
  const auto at = [](int32_t x, int32_t y) {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    return s->Data()[static_cast<size_t>((s->GetHeight() - 1 - y) * s->GetWidth() + x)];
  };
  struct Case {
    const char* name;
    bool graph, batched;
    bool bevel;
  } const cases[] = {
      {"line graph at once", true, false, true},
      {"plain lines", false, false, false},
      {"line graph batched", true, true, false},
  };
  for (const Case& c : cases) {
    ClearScreen();
    g.ResetRender();
    g.SetOrigin(50, 50);
    g.SetColor(Graphics::WHITE);
    if (c.batched) g.BeginGLRender(true);
    if (c.graph) g.BeginLineGraph();
    g.DrawLine(0, 0, 10, 0, 4);
    g.DrawLine(10, 0, 10, 10, 4);
    if (c.graph) g.EndLineGraph();
    if (c.batched) g.EndGLRender(false);
    // The joint (8, 2), (12, 0), (10, -2) covers the corner's outer notch.
    EXPECT_EQ(at(60, 49).r != 0, c.bevel) << c.name;
    EXPECT_NE(at(55, 49).r, 0) << c.name << ": the first line";
  }
}

TEST_F(ShapeDrawingTest, ClearRectFillsInTheBackgroundAndKeepsTheColour) {
  Canvas::ResetForTest();
  // The value is ARGB, so the cleared pixel reads red 0x20, green 0x40 and blue 0x60. Canvas is
  // shared state that TearDown does not reset, so the test resets it before and after.
  Canvas::GetInstance().SetBackColor(static_cast<int32_t>(0xFF204060u));
  g.SetColor(Graphics::RED);
  g.ClearRect(0, 0, 4, 4);
  EXPECT_EQ(g.GetColor(), Graphics::RED);
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  EXPECT_EQ(s->Data()[static_cast<size_t>((s->GetHeight() - 1) * s->GetWidth())], (engine::Color32{0x20, 0x40, 0x60, 255}));
  Canvas::ResetForTest();
}

}  // namespace
}  // namespace orvel
