#pragma once
// The menu bench drawn on the software screen, for the character lists and
// cards: pilots copied from the leader, one drawing with its touch areas
// read back, and the pixels it leaves (counted by DrawKit); and the leader
// drawn from the demo content's packs.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {

class DrawCharaBench : public MenuBench {
 protected:
  using AppData = game::AppData;
  using Character = game::Character;
  using GameView = game::GameView;
  using SubForm = game::SubForm;

  static constexpr int32_t kBanks = 230;
  static constexpr int32_t kFrames = 60;

  // One touch area as the view keeps it (margins and reach added):
  // {id, value, x, y, w, h}.
  using Area = std::array<int32_t, 6>;

  void SetUp() override {
    MenuBench::SetUp();
    orvel::Graphics::InitGUIGroup();
    g.Init();
    GameView& view = GameView::GetInstance();
    scaleRatio_ = view.GetScaleRatio();
    view.SetScaleRatio(g.GetScale());
    // Every bank of the common and game sets a small synthetic one, so that
    // the pixels tell which frame of a bank shows.
    for (auto* set : {&App().resCom_, &App().resGame_, &App().resBody_}) *set = FontBankSet(kBanks, kFrames, 2, 2);
    App().resHead_ = MakeSet(kBanks, 0);
    Clear();
  }
  void TearDown() override {
    GameView::GetInstance().SetTouchRegistEnable(false);
    GameView::GetInstance().SetScaleRatio(scaleRatio_);
    g.Dispose(false);
    MenuBench::TearDown();
  }
  static void Clear() { ClearScreen(); }

  // A copy of the leader of type and level entered into characters_; its
  // index.
  int32_t AddChara(int32_t type, int32_t level = 10) {
    auto& table = App().characters_;
    const auto& leader = table[AppData::CHARA_LEADER];
    auto chara = std::make_shared<Character>(*leader);
    chara->type_ = type;
    chara->level_ = level;
    chara->omit_ = orvel::String(u"Ace");
    sys::Array<std::shared_ptr<Character>> grown(table.Length() + 1);
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    chara->id_ = table.Length();
    grown[table.Length()] = chara;
    table = grown;
    return chara->id_;
  }
  std::shared_ptr<Character> Chara(int32_t id) { return App().characters_[id]; }

  // The touch areas one call of draw registers, on a cleared screen.
  template <typename Body>
  std::vector<Area> Areas(Body draw) {
    GameView& view = GameView::GetInstance();
    Clear();
    view.ClearTouchComponent();
    view.SetTouchRegistEnable(true);
    draw();
    view.SetTouchRegistEnable(false);
    std::vector<Area> out;
    for (int32_t i = 0; i < view.GetComponentLength(); ++i) {
      const auto c = view.GetComponent(i);
      if (c) out.push_back({c->id, c->value, c->x, c->y, c->width, c->height});
    }
    return out;
  }
  // The area the view keeps for a registration of (x, y, w, h) by itself,
  // to hold a drawing's areas against.
  std::vector<Area> Reference(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                              const game::IntArray& args = game::IntArray()) {
    return Areas([&] {
      GameView::AddTouch(g, id, x, y, w, h, value, args.IsNull() ? nullptr : orvel::TouchOption::Create(args));
    });
  }
  static std::vector<Area> Only(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
  // The arguments of the first scroll bar of id the last drawing
  // registered.
  static std::vector<int32_t> ScrollArgs(int32_t id) {
    GameView& view = GameView::GetInstance();
    for (int32_t i = 0; i < view.GetComponentLength(); ++i) {
      const auto c = view.GetComponent(i);
      if (!c || c->id != id || !c->option || c->option->args.IsNull()) continue;
      std::vector<int32_t> args;
      for (int32_t k = 0; k < c->option->args.Length(); ++k) args.push_back(c->option->args[k]);
      return args;
    }
    return {};
  }

  static bool Is(engine::Color32 p, int32_t rgb) {
    return p.r == ((rgb >> 16) & 0xFF) && p.g == ((rgb >> 8) & 0xFF) && p.b == (rgb & 0xFF);
  }
  // How many pixels of the rectangle show the colour (0xRRGGBB).
  static int32_t Count(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb) {
    return CountPixels(x, y, w, h, [rgb](engine::Color32 p) { return Is(p, rgb); });
  }
  // How many pixels of the rectangle are reddish (text drawn in pure red,
  // its edges blended).
  static int32_t Reds(int32_t x, int32_t y, int32_t w, int32_t h) {
    return CountPixels(x, y, w, h, [](engine::Color32 p) { return p.r >= 128 && p.g < 64 && p.b < 64; });
  }
  // How many pixels of the rectangle are lit.
  static int32_t Lit(int32_t x, int32_t y, int32_t w, int32_t h) {
    return CountPixels(x, y, w, h, [](engine::Color32 p) { return (p.r | p.g | p.b) != 0; });
  }

  orvel::Graphics g;
  float scaleRatio_ = 100;
};

// The lists' and cards' pilots as the demo content draws them, on the
// software screen: the leader, without an aura, drawn by itself.
class PackedPilots : public PackedBench<MenuBench> {
 protected:
  using AppData = game::AppData;
  using Character = game::Character;

  void SetUp() override {
    PackedBench::SetUp();
    if (HasFatalFailure()) return;
    leader_ = App().characters_[AppData::CHARA_LEADER];
    leader_->auraLevel_ = -1;
    leader_->useAuraType_ = -1;
  }
  void TearDown() override {
    leader_.reset();
    PackedBench::TearDown();
  }
  // The lit bounds {left, top, right, bottom} of the leader drawn alone
  // with a body bank and frame at (x, y).
  std::array<int32_t, 4> Figure(int32_t seb, int32_t frame, int32_t x, int32_t y) {
    Clear();
    App().DrawHuman(g_, x, y, seb, frame, *leader_, 0, 0, -1);
    return testsupport::ScreenLitBounds();
  }

  std::shared_ptr<Character> leader_;
};

}  // namespace gametest
