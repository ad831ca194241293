// Aircraft fitted into a box, the fighters built to load the owned models'
// shapes, and the body lines of creature fighters.

#include <algorithm>
#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/data/CreatureData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/presentation/SpritePiece.h"

namespace game {

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// A null table, an id out of range and an empty slot all give null, which the caller takes as
// nothing to draw.
std::shared_ptr<orvel::Image> ImageAt(const AppData::ImageTable& images, int32_t id) {
  if (images.IsNull() || id < 0 || id >= images.Length()) return nullptr;
  return images[id];
}

}  // namespace

void AppDataScene::DrawCreatureFighter(orvel::Graphics& g, int32_t x, int32_t y, Fighter& fighter, int32_t frame,
                                  int32_t beginLayer, int32_t lastLayer) {
  const auto bank = fighter.creature_->GetSeb();
  if (!bank) return;
  const auto& sprites = bank->GetSprites(frame);
  if (sprites.IsNull()) return;
  // A large lastLayer therefore means up to the last line. Lines are drawn in rising order, so
  // later ones cover earlier ones.
  lastLayer = std::min(lastLayer, sprites.Length() - 1);
  for (int32_t line = std::max(beginLayer, 0); line <= lastLayer; ++line) {
    if (sprites[line].IsNull()) continue;
    const presentation::Piece p(sprites[line]);
    if (p.tex < 0) continue;
    std::shared_ptr<orvel::Image> image;
    // Ids 0 to 99 are looked up in resCreature_ first and fall back to the same index in
    // creatureImages_; ids from 100 come from creatureImages_ alone.
    if (p.tex <= 99 && resCreature_) image = ImageAt(resCreature_->img, p.tex);
    if (!image) image = ImageAt(creatureImages_, p.tex);
    if (!image) continue;
    presentation::PutLocal(g, image, nullptr, F(x), F(y), p);
  }
}

// rect is the aircraft's extent around the anchor at 100 percent. Each edge is tested with the
// scale the earlier edges left, so the tightest one decides: with x 50, right 80 and rx + rw 60,
// the extent 60 exceeds the room of 30 and s becomes 3000 / 60 = 50. While the anchor lies inside
// the box, a test passes only with a nonzero divisor, and s only shrinks.
int32_t AppDataScene::GetBoxedAirplaneScale(const std::array<int32_t, 4>& rect, int32_t x, int32_t y, int32_t left,
                                       int32_t top, int32_t right, int32_t bottom) {
  const auto [rx, ry, rw, rh] = rect;
  int32_t s = 100;
  if (s * rx / 100 < left - x) s = std::abs(sys::Div((left - x) * 100, rx));
  if (right - x < s * (rx + rw) / 100) s = std::abs(sys::Div((right - x) * 100, rx + rw));
  if (s * ry / 100 < top - y) s = std::abs(sys::Div((top - y) * 100, ry));
  if (bottom - y < s * (ry + rh) / 100) s = std::abs(sys::Div((bottom - y) * 100, ry + rh));
  return s;
}

void AppDataScene::DrawScaledAirplane(orvel::Graphics& g, int32_t x, int32_t y,
                                 const std::shared_ptr<Airplane>& airplane, int32_t shapePattern, int32_t left,
                                 int32_t top, int32_t right, int32_t bottom, int32_t shadow, int32_t dir) {
  if (!airplane) return;
  const auto pattern = airplane->GetShapePattern(shapePattern);
  // Measured with the coordinate type and direction used for the drawing below; otherwise the
  // scale would fit a different outline.
  const auto rect = Fighter::GetRenderRect(pattern.get(), Fighter::COORDTYPE_CENTER, 1.0f, 0, dir != 0);
  const int32_t s = GetBoxedAirplaneScale(rect, x, y, left, top, right, bottom);
  g.ClipRect(F(left), F(top), F(right - left), F(bottom - top), true);
  // Pops the clip even when the drawing throws.
  const sys::ScopeGuard pop([&] { g.PopClip(); });
  DrawAirplane(g, x, y, 0, Fighter::COORDTYPE_CENTER, airplane, shapePattern, nullptr, 3, s, shadow, dir, false);
}

void AppDataScene::UpdateAirplaneResource() { UpdateAirplaneResource(airplanes_); }

// A fighter reads its model's shape from airplaneShape_ only, so the shapes
// of the aircraft are loaded here before their fighters are built.
void AppDataScene::UpdateAirplaneResource(const std::vector<std::shared_ptr<Airplane>>& airplanes) {
  std::vector<int32_t> shapes;
  for (const auto& plane : airplanes) {
    if (plane) shapes.push_back(plane->GetShapeIndex());
  }
  // Indices are not made unique: two aircraft of one model put its shape in twice.
  IntArray indices(static_cast<int32_t>(shapes.size()));
  for (size_t i = 0; i < shapes.size(); ++i) indices[static_cast<int32_t>(i)] = shapes[i];
  LoadShapeData(indices, IntArray());
  for (const auto& plane : airplanes) {
    if (!plane) continue;
    // The fighter is dropped at the end of each pass, so only what Init does beyond the fighter
    // itself remains.
    auto fighter = std::make_shared<Fighter>();
    fighter->Init(Fighter::COORDTYPE_CENTER, plane, 1, nullptr, 0, 3, 100, false, Fighter::DIR_RIGHT);
  }
}

}  // namespace game
