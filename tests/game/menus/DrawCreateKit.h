#pragma once
// What the drawing tests of the creation, training, work confirmation,
// customisation result and adventure result draw with: a menu bench whose
// packs are all font banks (any frame of any bank draws), a watch on every
// primitive a draw calls with its colour, and one repaint with the touch
// areas it registers in the form's own coordinates.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest::drawcreatekit {

constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// Every primitive a draw calls, with the colour it draws in, while it lives.
class Seen final : public orvel::Graphics::DrawObserver {
 public:
  struct Call {
    std::string name, text;
    std::array<float, 4> args;
    int32_t rgb;
  };
  Seen() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~Seen() override { orvel::Graphics::SetDrawObserver(previous_); }
  Seen(const Seen&) = delete;
  Seen& operator=(const Seen&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    calls.push_back({call.Name, call.Text ? call.Text->ToUtf8() : std::string(), call.Args, g.GetColor() & 0xFFFFFF});
  }
  std::vector<Call> Texts(const std::string& text) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.text == text) out.push_back(c);
    }
    return out;
  }
  // Sprite pieces (the font banks draw each as a 6 x 6 fill; a number's
  // glyphs stand under a matrix of their own, each at the number's place)
  // drawn at (x, y).
  int32_t SpritesAt(float x, float y) const {
    int32_t n = 0;
    for (const Call& c : calls) {
      if (IsSprite(c) && std::fabs(c.args[0] - x) < 0.01f && std::fabs(c.args[1] - y) < 0.01f) ++n;
    }
    return n;
  }
  // The frames of the font-bank pieces drawn at (x, y), in their order
  // (each frame fills in its own red).
  std::vector<int32_t> FramesAt(float x, float y) const {
    std::vector<int32_t> out;
    for (const Call& c : calls) {
      if (c.name == "FillRect" && c.args[2] == 6 && c.args[3] == 6 && std::fabs(c.args[0] - x) < 0.01f &&
          std::fabs(c.args[1] - y) < 0.01f) {
        out.push_back(((c.rgb >> 16) - 8) / 4);
      }
    }
    return out;
  }
  // Sprite pieces at x whose top edge is in [y0, y1].
  int32_t SpritesInColumn(float x, float y0, float y1) const {
    int32_t n = 0;
    for (const Call& c : calls) {
      if (IsSprite(c) && std::fabs(c.args[0] - x) < 0.01f && c.args[1] >= y0 && c.args[1] <= y1) ++n;
    }
    return n;
  }
  static bool IsSprite(const Call& c) {
    return c.name == "DrawImage" || (c.name == "FillRect" && c.args[2] == 6 && c.args[3] == 6);
  }
  std::vector<Call> Fills(int32_t rgb) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == "FillRect" && c.rgb == rgb) out.push_back(c);
    }
    return out;
  }
  void Clear() { calls.clear(); }
  std::vector<Call> calls;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

// The inner box of a window of that size, as DrawWindow lays it out.
struct Box {
  int32_t L, T, R, B, W, HY, FY, Right, Bottom;
};
inline Box BoxOf(int32_t w, int32_t h, int32_t side, int32_t top, int32_t bottom) {
  const auto l = game::MyFormBase::GetWindowLayout(w, h, side, top, bottom);
  const int32_t T = l[game::MyFormBase::WNDRET_BOX_TOP], B = l[game::MyFormBase::WNDRET_BOX_BOTTOM];
  return {l[game::MyFormBase::WNDRET_BOX_LEFT],
          T,
          l[game::MyFormBase::WNDRET_BOX_RIGHT],
          B,
          l[game::MyFormBase::WNDRET_BOX_WIDTH],
          game::MyFormBase::GetBoxHeaderY(T),
          game::MyFormBase::GetBoxFooterY(B),
          l[game::MyFormBase::WNDRET_RIGHT],
          l[game::MyFormBase::WNDRET_BOTTOM]};
}

// The menu bench with every pack a set of font banks.
class Bench : public MenuBench {
 protected:
  using SubFormPtr = std::shared_ptr<game::SubForm>;
  // A registered area with its option's flag.
  struct Area {
    int32_t id, value, x, y, w, h, flag;
    bool operator==(const Area&) const = default;
  };

  void SetUp() override {
    MenuBench::SetUp();
    if (HasFatalFailure()) return;
    g.Init();
    game::AppData& app = App();
    for (auto* set : {&app.resCom_, &app.resGame_, &app.resField_, &app.resEffect_, &app.resBody_,
                      &app.resResident_, &app.resHangar_, &app.resRunway_, &app.resPub_}) {
      *set = FontBankSet(230, 80, 6, 6);
    }
    app.resHead_ = MakeSet(230, 0);
  }
  // One repaint of the form: the areas it registers, as the view keeps them.
  std::vector<Area> Draw(const SubFormPtr& form) {
    RecordTouches(g, [&form](orvel::Graphics& on) { form->Draw(on); });
    return Registered();
  }
  // What the view keeps of areas given in the form's design coordinates,
  // registered as the form's drawing registers them (after a Draw: the
  // view's areas are replaced).
  std::vector<Area> Expected(const game::SubForm& form, const std::vector<Area>& raw) {
    game::GameView& view = game::GameView::GetInstance();
    const auto [ox, oy] = form.GetWindowPosition();
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
    for (const Area& a : raw) {
      game::GameView::AddTouch(g, a.id, a.x, a.y, a.w, a.h, a.value,
                               a.flag == 0 ? nullptr : orvel::TouchOption::Create(a.flag));
    }
    g.PopOrigin();
    view.EndTouchRegist(g);
    return Registered();
  }
  static std::vector<Area> Registered() {
    std::vector<Area> out;
    for (const auto& c : game::GameView::GetInstance().GetComponents()) {
      out.push_back({c->id, c->value, c->x, c->y, c->width, c->height, c->option ? c->option->flag : 0});
    }
    return out;
  }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
  static bool Has(const std::vector<Area>& areas, int32_t id, int32_t value) {
    for (const Area& a : areas) {
      if (a.id == id && a.value == value) return true;
    }
    return false;
  }

  orvel::Graphics g;
};

}  // namespace gametest::drawcreatekit
