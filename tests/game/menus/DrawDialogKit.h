#pragma once
// The menu bench on the software screen, for the drawing of the dialogs,
// the talk window and the quest screens: the fixed test face (8 points a
// character), common and game sets of synthetic banks (a bank's
// frame is read back from the pixels it lights), and a screen's family
// drawing run at the design area's origin with its touch areas registered.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {

// An (r, g, b) a pixel is compared with.
using Rgb = std::array<uint8_t, 3>;

class DrawBench : public MenuBench {
 protected:
  using AppData = game::AppData;
  using GameView = game::GameView;
  using SubForm = game::SubForm;
  using SubFormPtr = std::shared_ptr<SubForm>;
  using String = orvel::String;

  // A registered touch area.
  struct Area {
    int32_t id, value, x, y, w, h;
    bool operator==(const Area&) const = default;
  };
  static constexpr int32_t COM_BANKS = 220;
  static constexpr int32_t GAME_BANKS = 110;

  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    MenuBench::SetUp();
    g.Init();
    fixedFont_.emplace();
    // The fixed face at 12 pixels: 8 points a character.
    auto font = std::make_shared<orvel::Font>();
    font->SetSize(12, true);
    g.SetFont(font);
    App().resCom_ = MakeSet(COM_BANKS, 1);
    App().resGame_ = MakeSet(GAME_BANKS, 1);
    GameView::GetInstance().SetTouchRegistEnable(true);
    Clear();
  }
  void TearDown() override {
    App().resCom_.reset();
    App().resGame_.reset();
    g.Dispose(false);
    fixedFont_.reset();
    orvel::MaterialManager::ResetForTest();
    MenuBench::TearDown();
  }

  // Bank id of the common (game) set: frames frames of w x h, each read
  // back by FrameAt.
  void ComBank(int32_t id, int32_t frames = 4, int16_t w = 4, int16_t h = 4) {
    PutBank(App().resCom_, id, FontBank(frames, w, h));
  }
  void GameBank(int32_t id, int32_t frames = 4, int16_t w = 4, int16_t h = 4) {
    PutBank(App().resGame_, id, FontBank(frames, w, h));
  }

  static void Clear() { ClearScreen(); }
  static engine::Color32 At(int32_t x, int32_t y) { return testsupport::ScreenAt(x, y); }
  // The frame of a synthetic bank lit at the pixel, -1 for none.
  static int32_t FrameAt(int32_t x, int32_t y) {
    const engine::Color32 p = At(x, y);
    if (p.g != 0x40 || p.b != 0x80) return -1;
    return (p.r - 8) / 4;
  }
  static bool Is(int32_t x, int32_t y, Rgb c) {
    const engine::Color32 p = At(x, y);
    return p.r == c[0] && p.g == c[1] && p.b == c[2];
  }
  // The pixels of colour c in the rectangle.
  static int32_t Count(int32_t x, int32_t y, int32_t w, int32_t h, Rgb c) {
    return CountPixels(x, y, w, h, [c](engine::Color32 p) { return p.r == c[0] && p.g == c[1] && p.b == c[2]; });
  }
  // The columns of rows y to y + h - 1 in colour c: {first, last}, {-1, -1}
  // for none.
  static std::array<int32_t, 2> Span(int32_t y, Rgb c, int32_t h = 1) {
    std::array<int32_t, 2> s{-1, -1};
    for (int32_t x = 0; x < 240; ++x) {
      for (int32_t j = y; j < y + h; ++j) {
        if (!Is(x, j, c)) continue;
        if (s[0] < 0) s[0] = x;
        s[1] = x;
        break;
      }
    }
    return s;
  }

  // Runs draw on a clear screen with the touch registration open; the
  // areas it registered.
  std::vector<Area> Draw(const std::function<void(orvel::Graphics&)>& draw) {
    GameView& view = GameView::GetInstance();
    Clear();
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    draw(g);
    std::vector<Area> out;
    for (const auto& c : view.GetComponents()) out.push_back({c->id, c->value, c->x, c->y, c->width, c->height});
    view.SetTouchRegistEnable(true);
    return out;
  }
  // The area the game view registers for the rectangle (x, y, w, h): the
  // view widens small areas for a finger.
  Area Registered(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value) {
    GameView& view = GameView::GetInstance();
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    const auto c = GameView::AddTouch(g, id, x, y, w, h, value);
    view.ClearTouchComponent();
    return {c->id, c->value, c->x, c->y, c->width, c->height};
  }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }

  orvel::Graphics g;

 private:
  std::optional<FixedMetricFont> fixedFont_;
};

}  // namespace gametest
