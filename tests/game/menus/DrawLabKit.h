#pragma once
// The menu bench for the drawing of the laboratory's screens: the common,
// game, hangar and effect sets of synthetic banks, a watch on every text a
// draw shows (with its place, anchor and colour) and on how many
// primitives it calls, and one repaint of a screen with the touch areas it
// registers and their options.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {

constexpr int32_t LabRgb(int32_t r, int32_t g, int32_t b) { return r << 16 | g << 8 | b; }

inline std::string LabLt(const char16_t* text) { return game::GameText::LT(text).ToUtf8(); }

// Every text a draw shows with its place, anchor and colour, and how many
// primitives it calls, while it lives.
class LabSeen final : public orvel::Graphics::DrawObserver {
 public:
  struct Text {
    std::string text;
    float x, y;
    int32_t anchor;
    int32_t rgb;
  };
  LabSeen() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~LabSeen() override { orvel::Graphics::SetDrawObserver(previous_); }
  LabSeen(const LabSeen&) = delete;
  LabSeen& operator=(const LabSeen&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    if (call.Text != nullptr) {
      texts.push_back({call.Text->ToUtf8(), call.Args[0], call.Args[1], static_cast<int32_t>(call.Args[2]),
                       g.GetColor() & 0xFFFFFF});
    }
    ++calls;
  }
  std::vector<const Text*> Find(const std::string& text) const {
    std::vector<const Text*> out;
    for (const auto& t : texts) {
      if (t.text == text) out.push_back(&t);
    }
    return out;
  }
  std::vector<Text> texts;
  int32_t calls = 0;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

class LabBench : public MenuBench {
 protected:
  using SubFormPtr = std::shared_ptr<game::SubForm>;
  // A registered touch area with its option's flag (0 without one).
  struct Area {
    int32_t id, value, flag, x, y;
  };
  static constexpr int32_t kLabBanks = 230;

  void SetUp() override {
    MenuBench::SetUp();
    if (HasFatalFailure()) return;
    g.Init();
    game::AppData& app = App();
    for (auto* set : {&app.resCom_, &app.resGame_, &app.resHangar_, &app.resEffect_}) {
      *set = FontBankSet(kLabBanks, 80, 6, 6);
    }
  }
  // One repaint of the form: the areas it registers, in their order.
  std::vector<Area> Draw(const SubFormPtr& form) {
    RecordTouches(g, [&form](orvel::Graphics& on) { form->Draw(on); });
    std::vector<Area> out;
    for (const auto& c : game::GameView::GetInstance().GetComponents()) {
      out.push_back({c->id, c->value, c->option ? c->option->flag : 0, c->x, c->y});
    }
    return out;
  }

  orvel::Graphics g;
};

}  // namespace gametest
