#pragma once
// One piece of a sprite-bank frame as the drawing members read it, and the
// two ways they put a piece on the screen.

#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Seb.h"
#include "game/core/ResourceBanks.h"

namespace orvel {
class ResourceManager;
}

namespace game::presentation {

// The checked look-ups of a set and its banks, shared with the screens.
using game::BankAt;
using game::SetAt;

// A local coordinate system at (x, y) for the scope, so that a caller's
// local matrix applies around the point; x and y then read 0, the point
// being the frame's origin. Closed at the end of the scope only when the
// caller had one open.
class LocalFrame {
 public:
  LocalFrame(orvel::Graphics& g, int32_t& x, int32_t& y) : g_(g), open_(g.CheckLocalMatrix()) {
    g_.BeginLocalCoordination(x, y);
  }
  ~LocalFrame() {
    if (open_) g_.EndLocalCoordination();
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  orvel::Graphics& g_;
  bool open_;
};

struct Piece {
  explicit Piece(const sys::Array<int32_t>& sp)
      : tex(sp[orvel::Seb::SP_TEX_ID]),
        u(sp[orvel::Seb::SP_U]),
        v(sp[orvel::Seb::SP_V]),
        w(sp[orvel::Seb::SP_W]),
        h(sp[orvel::Seb::SP_H]),
        tx(sp[orvel::Seb::SP_TRANS_X]),
        ty(sp[orvel::Seb::SP_TRANS_Y]),
        flip(sp[orvel::Seb::SP_REVERS_U] + 2 * sp[orvel::Seb::SP_REVERS_V]) {}

  int32_t tex, u, v, w, h, tx, ty;
  // FLIP_HORIZONTAL 1, FLIP_VERTICAL 2, both 3.
  int32_t flip;
};

// The piece's mirroring while it lives, then no mirroring.
class FlipScope {
 public:
  FlipScope(orvel::Graphics& g, const Piece& p) : g_(g), set_(p.flip != 0) {
    if (set_) g_.SetFlipMode(p.flip);
  }
  ~FlipScope() {
    if (set_) g_.SetFlipMode(orvel::Graphics::FLIP_NONE);
  }
  FlipScope(const FlipScope&) = delete;
  FlipScope& operator=(const FlipScope&) = delete;

 private:
  orvel::Graphics& g_;
  bool set_;
};

// The source (u, v, w, h) of img at (x + tx, y + ty), mirrored as the
// piece; nothing for a missing image.
inline void Put(orvel::Graphics& g, const std::shared_ptr<orvel::Image>& img, float x, float y, const Piece& p,
                int32_t u, int32_t v) {
  if (!img) return;
  const FlipScope flip(g, p);
  g.DrawImage(img, x + static_cast<float>(p.tx), y + static_cast<float>(p.ty), u, v, p.w, p.h);
}

// The piece's source of img, then the same rectangle of over (a cap) when
// given. Under a local matrix the piece's offset is pushed as a translation
// and the piece drawn at (x, y), so the caller's scale and rotation apply
// about the figure's anchor.
void PutLocal(orvel::Graphics& g, const std::shared_ptr<orvel::Image>& img, const std::shared_ptr<orvel::Image>& over,
              float x, float y, const Piece& p);

}  // namespace game::presentation
