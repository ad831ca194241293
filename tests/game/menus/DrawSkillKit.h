#pragma once
// What the consort and skill screens' drawing tests draw with: a menu bench
// whose packs are all font banks (any frame of any bank draws), and the
// texts and filled rectangles a drawing shows, each with its colour.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest::drawskillkit {

// Every text and filled rectangle a drawing shows, with its colour (RGB).
class Shown final : public orvel::Graphics::DrawObserver {
 public:
  struct Item {
    std::string name, text;
    std::array<float, 4> args;
    int32_t rgb;
  };
  Shown() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~Shown() override { orvel::Graphics::SetDrawObserver(previous_); }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    items.push_back({call.Name, call.Text ? call.Text->ToUtf8() : std::string(), call.Args, g.GetColor() & 0xFFFFFF});
  }
  // The texts that read text.
  std::vector<Item> Texts(const std::string& text) const {
    std::vector<Item> out;
    for (const Item& i : items) {
      if (!i.text.empty() && i.text == text) out.push_back(i);
    }
    return out;
  }
  std::vector<Item> Fills(int32_t rgb) const {
    std::vector<Item> out;
    for (const Item& i : items) {
      if (i.name == "FillRect" && i.rgb == rgb) out.push_back(i);
    }
    return out;
  }
  std::vector<Item> items;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

// The menu bench with every pack a set of font banks.
class FontPackBench : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    g.Init();
    for (auto* set : {&App().resCom_, &App().resGame_, &App().resField_, &App().resEffect_, &App().resBody_,
                      &App().resResident_, &App().resHangar_, &App().resRunway_}) {
      *set = FontBankSet(230, 80, 6, 6);
    }
    App().resHead_ = MakeSet(230, 0);
  }

  orvel::Graphics g;
};

}  // namespace gametest::drawskillkit
