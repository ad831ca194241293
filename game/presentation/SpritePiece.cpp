#include "game/presentation/SpritePiece.h"

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JString.h"
#include "framework/graphics/Matrix.h"

namespace game::presentation {

orvel::Seb& BankAt(const orvel::ResourceManager* res, int32_t seb) {
  if (res == nullptr || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length() || !res->seb[seb]) {
    throw sys::ArgumentOutOfRangeException(u"sprite bank " + orvel::JString::ValueOf(seb));
  }
  return *res->seb[seb];
}

orvel::ResourceManager& SetAt(const std::shared_ptr<orvel::ResourceManager>& res) {
  if (!res) throw sys::ArgumentNullException(u"resource set");
  return *res;
}

void PutLocal(orvel::Graphics& g, const std::shared_ptr<orvel::Image>& img, const std::shared_ptr<orvel::Image>& over,
              float x, float y, const Piece& p) {
  if (!img) return;
  const FlipScope flip(g, p);
  float dx = x + static_cast<float>(p.tx), dy = y + static_cast<float>(p.ty);
  const bool local = g.CheckLocalMatrix();
  if (local) {
    g.PushMatrix(orvel::Matrix::Translate(static_cast<float>(p.tx), static_cast<float>(p.ty)));
    dx = x;
    dy = y;
  }
  const sys::ScopeGuard pop([&] {
    if (local) g.PopMatrix();
  });
  g.DrawImage(img, dx, dy, p.u, p.v, p.w, p.h);
  if (over) g.DrawImage(over, dx, dy, p.u, p.v, p.w, p.h);
}

}  // namespace game::presentation
