#pragma once
// The menu bench for the sortie's screens drawn over the base (the unit
// lists, the arms panel, the notice with its retry offer and the repair):
// each primitive recorded with the colour it is drawn in, and the touch
// areas a drawing registers set beside those the view makes of the
// rectangles a screen is meant to register.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/DrawObserver.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {

// Every primitive with the colour it is drawn in (a font bank's frame f is
// a rectangle of red FrameRed(f)) and the context's origin, which puts
// the call's place on the screen (x + ox, y + oy).
class SortieRecorder final : public orvel::DrawObserver {
 public:
  struct Call {
    std::string name;
    float x, y, w, h;
    int32_t rgb;
    std::string text;
    int32_t ox, oy;
  };
  SortieRecorder() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~SortieRecorder() override { orvel::Graphics::SetDrawObserver(previous_); }
  SortieRecorder(const SortieRecorder&) = delete;
  SortieRecorder& operator=(const SortieRecorder&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::DrawCall& call) override {
    calls.push_back({call.Name, call.Args[0], call.Args[1], call.Args[2], call.Args[3], g.GetColor() & 0xFFFFFF,
                     call.Text ? call.Text->ToUtf8() : std::string(), g.GetOriginX(), g.GetOriginY()});
  }
  // The filled rectangles of that size.
  std::vector<Call> Sized(float w, float h) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == "FillRect" && c.w == w && c.h == h) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> Texts(const std::string& text) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == "DrawString" && c.text == text) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> calls;

 private:
  orvel::DrawObserver* previous_;
};

class SortieBench : public MenuBench {
 protected:
  using GameView = game::GameView;
  using SubForm = game::SubForm;
  using Area = FlaggedArea;

  void SetUp() override {
    MenuBench::SetUp();
    g.Init();
  }

  // The areas form registers in one drawing on a cleared screen.
  std::vector<Area> Draw(const std::shared_ptr<SubForm>& form) {
    ClearScreen();
    RecordTouches(g, [&form](orvel::Graphics& on) { form->Draw(on); });
    return Registered();
  }
  // What the view makes of the areas add registers in the design
  // coordinates of form.
  std::vector<Area> Expected(const SubForm& form, const std::function<void(orvel::Graphics&)>& add) {
    return ExpectedAreas(g, form.GetWindowPosition(), add, false);
  }
  static std::vector<Area> Registered() { return FlaggedAreas(); }

  orvel::Graphics g;
};

}  // namespace gametest
