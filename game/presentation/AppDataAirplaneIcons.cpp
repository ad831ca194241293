// Aircraft icons: an aircraft shrunk into its box and centred, with its
// level plate and quality stars. Under a caller's local matrix the box is
// worked out in screen space, so the aircraft keeps its drawn size.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const AirplanePtr& plane, int32_t flight, int32_t level,
                       int32_t quality, int32_t width, int32_t height) {
  if (!plane) return;
  const auto pattern = plane->GetShapePattern(flight);
  const auto [rx, ry, rw, rh] = Fighter::GetRenderRect(pattern.get(), Fighter::COORDTYPE_CENTER, 1.0f, 0, false);
  int32_t s = 100;
  // The caller's local matrices, outermost first, put back however the
  // drawing ends.
  std::vector<orvel::Matrix> saved;
  const sys::ScopeGuard restore([&] {
    for (const auto& m : saved) g.PushMatrix(m);
  });
  if (g.CheckLocalMatrix()) {
    const orvel::Matrix local = g.GetLocalMatrix();
    float x0 = 0, y0 = 0, x1 = F(width), y1 = F(height);
    local.MapPoints(x0, y0);
    local.MapPoints(x1, y1);
    s = sys::Div(sys::ToInt(x1 - x0) * 100, width);
    while (g.GetLocalMatrixIndex() >= 0) {
      saved.insert(saved.begin(), g.GetMatrix());
      g.PopMatrix();
    }
    x += sys::ToInt(x0);
    y += sys::ToInt(y0);
    width = sys::ToInt(x1 - x0);
    height = sys::ToInt(y1 - y0);
  }
  if (width < s * rw / 100) s = std::abs(sys::Div(width * 100, rw));
  if (height < s * rh / 100) s = std::abs(sys::Div(height * 100, rh));
  const auto& model = plane->GetData();
  const int32_t ax = x + width / 2 - s * (rx + rw / 2) / 100 - (model && model->isPropeller_ ? 1 : 0);
  // Centred, and pushed back inside when its top or bottom would leave.
  const int32_t ay = y + height / 2 + std::max(0, -height / 2 - s * ry / 100) +
                     std::min(0, height / 2 - s * (ry + rh) / 100);
  {
    g.PushClip(F(x), F(y), F(width), F(height));
    const sys::ScopeGuard pop([&] { g.PopClip(); });
    DrawAirplane(g, ax, ay, 0, Fighter::COORDTYPE_CENTER, plane, flight, nullptr, 3, s, 0, 0, false);
  }
  if ((level & 1) != 0) {
    g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
    const sys::ScopeGuard unscale([&] { g.PopMatrix(); });
    orvel::ResourceManager& com = presentation::SetAt(resCom_);
    presentation::BankAt(com, RESCOM_ICON_LEVEL);
    com.DrawSebAnchor(g, F(x - 1), F(y + height), RESCOM_ICON_LEVEL, 0, Graphics::ANCHOR_BOTTOM);
    presentation::BankAt(com, RESCOM_NUM_ICON_LEVEL);
    DrawNumImage(g, RESCOM_NUM_ICON_LEVEL, plane->level_, F(x + 6), F(y + height - 6), 0, 0);
  }
  if ((quality & 1) != 0 && plane->quality_ > 0) drawIconStars(g, F(x), F(y), plane->quality_, 0.5f);
}

void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AirplaneData>& plane, int32_t flight,
                       int32_t width, int32_t height) {
  if (!plane) return;
  auto airplane = std::make_shared<Airplane>();
  airplane->Init(plane);
  DrawIcon(g, x, y, airplane, flight, 0, 0, width, height);
}

}  // namespace game
