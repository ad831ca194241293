#pragma once
// What the drawing tests of the reference screens and the small dialogs
// draw with: the font-bank menu bench, the touch areas the game view holds
// after a draw, the same areas as a drawing in the screen's own coordinates
// would register them, and the inner box of a window's layout.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest::drawbookkit {

struct RefArea {
  int32_t id, value, x, y, w, h, flag;
  bool operator==(const RefArea&) const = default;
};

struct RefBox {
  int32_t L, T, R, B, W, H, HY, FY, BOTTOM;
};

inline RefBox RefBoxOf(int32_t w, int32_t h, int32_t side, int32_t top, int32_t bottom) {
  const auto l = game::MyFormBase::GetWindowLayout(w, h, side, top, bottom);
  using M = game::MyFormBase;
  const int32_t T = l[M::WNDRET_BOX_TOP], B = l[M::WNDRET_BOX_BOTTOM];
  return {l[M::WNDRET_BOX_LEFT], T, l[M::WNDRET_BOX_RIGHT], B, l[M::WNDRET_BOX_WIDTH], l[M::WNDRET_BOX_HEIGHT],
          M::GetBoxHeaderY(T), M::GetBoxFooterY(B), l[M::WNDRET_BOTTOM]};
}

constexpr int32_t RefRgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

class ReferenceBench : public drawskillkit::FontPackBench {
 protected:
  std::shared_ptr<game::SubForm> Over(const std::shared_ptr<game::SubForm>& form) {
    Open(form);
    Frame();
    return form;
  }
  std::shared_ptr<game::SubForm> Over(int32_t type) { return Over(std::make_shared<game::SubForm>(type)); }
  // The areas the game view holds after the form's draw.
  std::vector<RefArea> Draw(const std::shared_ptr<game::SubForm>& form) {
    ClearScreen();
    RecordTouches(g, [&form](orvel::Graphics& on) { form->Draw(on); });
    return Registered();
  }
  static std::vector<RefArea> Registered() {
    std::vector<RefArea> out;
    for (const auto& c : game::GameView::GetInstance().GetComponents()) {
      out.push_back({c->id, c->value, c->x, c->y, c->width, c->height, c->option ? c->option->flag : 0});
    }
    return out;
  }
  // The areas a drawing of the form registers at these places of its own
  // coordinates (the view's margins of each kind applied).
  std::vector<RefArea> InView(const game::SubForm& form, const std::vector<RefArea>& raw) {
    game::GameView& view = game::GameView::GetInstance();
    const auto [ox, oy] = form.GetWindowPosition();
    view.ClearTouchComponent();
    view.BeginTouchRegist(g);
    g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
    for (const RefArea& a : raw) {
      game::GameView::AddTouch(g, a.id, a.x, a.y, a.w, a.h, a.value,
                               a.flag == 0 ? nullptr : orvel::TouchOption::Create(a.flag));
    }
    g.PopOrigin();
    view.EndTouchRegist(g);
    return Registered();
  }
  // The common set over a picture sheet: the banks given {bank, width,
  // height} are pieces of it, frame f (of 5) being width + f wide, so that a
  // drawn picture tells its bank and frame; every other bank a font bank.
  void SheetBanks(std::initializer_list<std::array<int32_t, 3>> banks) {
    auto com = MakeSet(230, 2);
    com->img[1] = CoordSheet(60, 60);
    for (int32_t bank = 0; bank < 230; ++bank) PutBank(com, bank, FontBank(80, 6, 6));
    for (const auto& [bank, width, height] : banks) {
      std::vector<democontent::bank::Rec> frames;
      for (int16_t f = 0; f < 5; ++f) {
        frames.push_back(Piece(f, 1, 0, 0, 0, 0, static_cast<int16_t>(width + f), static_cast<int16_t>(height)));
      }
      PutBank(com, bank, PieceBank(5, {frames}));
    }
    App().resCom_ = com;
  }
  static std::vector<RefArea> Of(const std::vector<RefArea>& areas, int32_t id) { return WithId(areas, id); }
};

}  // namespace gametest::drawbookkit
