// Vapour trails: pooled segments that age in update frames and become fading
// lines of depth list 0.

#include "engine/sys/IntMath.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Trail segments move between a live list and a free buffer: adding one reuses a buffered array or
// makes a new one, and ageing or clearing gives it back. Rendering draws nothing itself. It turns
// each segment in view into a GOBJTYPE_VAPOUR record, which DrawZSortObject later draws as a line.
// Segments tagged -1 belong to no viewport and are only shifted by the offsets, while the others
// go through the camera of the viewport whose id they carry.
int32_t ViewId(const Viewport* view) { return view ? view->id_ : -1; }

// The two signed 16-bit halves the renderer reads back as the older end.
int32_t PackEnd(int32_t x, int32_t y) {
  // The mask keeps the sign bits of a negative y out of x's half: x = 5, y = -3 gives 0x0005FFFD.
  // Both values must fit in 16 signed bits to come back unchanged.
  return static_cast<int32_t>((static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) & 0xFFFFu));
}

}  // namespace

// A reused array still holds its last trail's values, so a new per-segment field has to be set
// here too.
IntArray AppDataScene::AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2,
                            int32_t y2, int32_t h2, int32_t z2, int32_t scale, int32_t frame) {
  IntArray v;
  if (!vapourBuffer_.empty()) {
    v = vapourBuffer_.front();
    vapourBuffer_.erase(vapourBuffer_.begin());
  } else {
    v = IntArray(VAPOUR_END);
  }
  // The array is listed before it is filled, which relies on IntArray copies sharing one storage.
  // UpdateVapour ages segments through a copy in the same way.
  vapourList_.push_back(v);
  v[VAPOUR_X1] = x1;
  v[VAPOUR_Y1] = y1;
  v[VAPOUR_H1] = h1;
  v[VAPOUR_Z1] = z1;
  v[VAPOUR_X2] = x2;
  v[VAPOUR_Y2] = y2;
  v[VAPOUR_H2] = h2;
  v[VAPOUR_Z2] = z2;
  v[VAPOUR_SCALE] = scale;
  v[VAPOUR_FRAME] = frame;
  v[VAPOUR_INIT] = 1;
  v[VAPOUR_VIEWPORT] = ViewId(view);
  return v;
}

void AppDataScene::UpdateVapour() {
  // Runs from the back so that an erase shifts only entries already visited.
  for (size_t i = vapourList_.size(); i-- > 0;) {
    IntArray v = vapourList_[i];
    v[VAPOUR_FRAME] += 1;
    // A segment added with frame 0 survives VAPOUR_LIFE updates and leaves the list on the next
    // one.
    if (v[VAPOUR_FRAME] > VAPOUR_LIFE) {
      vapourList_.erase(vapourList_.begin() + static_cast<std::ptrdiff_t>(i));
      vapourBuffer_.push_back(v);
    }
  }
}

void AppDataScene::RenderVapour(const Viewport* view, int32_t ofsX, int32_t ofsY) {
  if (!view) {
    for (size_t i = 0; i < vapourList_.size(); ++i) {
      const IntArray& v = vapourList_[i];
      if (v[VAPOUR_VIEWPORT] != -1) continue;
      const int32_t sx1 = ofsX + v[VAPOUR_X1];
      const int32_t sx2 = ofsX + v[VAPOUR_X2];
      // Dropped only when both ends lie beyond the same side, so a segment crossing the edge
      // stays: ends at -30 and -5 are kept.
      if ((sx1 < -10 && sx2 < -10) || (sx1 > 250 && sx2 > 250)) continue;
      // The record's seb field carries the packed second end instead of a bank, and its frame
      // field the age that sets the line's opacity.
      InsertGameObject(ZLIST_NORMAL, GOBJTYPE_VAPOUR, static_cast<int32_t>(i), v[VAPOUR_Z1],
                       PackEnd(sx2, v[VAPOUR_Y2] + ofsY - v[VAPOUR_H2]), v[VAPOUR_FRAME], sx1,
                       ofsY + v[VAPOUR_Y1] - v[VAPOUR_H1], 0, -1, 100, 100, 0, 0, 0, 255, 0);
    }
    return;
  }
  const auto& rect = view->GetViewRect();
  const int32_t vx = rect[0];
  const int32_t vw = rect[2];
  const auto& cam = view->GetCamera();
  for (size_t i = 0; i < vapourList_.size(); ++i) {
    const IntArray& v = vapourList_[i];
    if (v[VAPOUR_VIEWPORT] != view->id_) continue;
    const auto r1 = GetPerspectiveRender(static_cast<float>(v[VAPOUR_X1]), static_cast<float>(v[VAPOUR_Y1]),
                                         static_cast<float>(v[VAPOUR_H1]), cam[Viewport::CAM_X],
                                         cam[Viewport::CAM_Y], cam[Viewport::CAM_H]);
    const int32_t s = sys::ToInt(r1[3] * static_cast<float>(v[VAPOUR_SCALE]) / 100.0f);
    // Only the first end decides the scale, so a segment outside 1 to 400 percent is skipped
    // before its second end is projected.
    if (s < 1 || s > 400) continue;
    const auto r2 = GetPerspectiveRender(static_cast<float>(v[VAPOUR_X2]), static_cast<float>(v[VAPOUR_Y2]),
                                         static_cast<float>(v[VAPOUR_H2]), cam[Viewport::CAM_X],
                                         cam[Viewport::CAM_Y], cam[Viewport::CAM_H]);
    const int32_t sx1 = sys::ToInt(r1[0] + static_cast<float>(ofsX));
    const int32_t sy1 = sys::ToInt(r1[1] + static_cast<float>(ofsY) - r1[2]);
    const int32_t sx2 = sys::ToInt(r2[0] + static_cast<float>(ofsX));
    const int32_t sy2 = sys::ToInt(r2[1] + static_cast<float>(ofsY) - r2[2]);
    if ((sx1 < vx - 10 && sx2 < vx - 10) || (sx1 > vx + vw + 10 && sx2 > vx + vw + 10)) continue;
    InsertGameObject(ZLIST_NORMAL, GOBJTYPE_VAPOUR, static_cast<int32_t>(i), v[VAPOUR_Z1], PackEnd(sx2, sy2),
                     v[VAPOUR_FRAME], sx1, sy1, 0, -1, s, s, 0, 0, 0, 255, 0);
  }
}

void AppDataScene::ClearVapour() {
  for (const auto& v : vapourList_) vapourBuffer_.push_back(v);
  vapourList_.clear();
  for (const auto& f : fighters_) {
    if (f) f->InitVapour();
  }
}

// A null view clears the segments tagged -1 and returns before any fighter's InitVapour is called.
void AppDataScene::ClearVapour(const Viewport* view) {
  const int32_t id = ViewId(view);
  for (size_t i = vapourList_.size(); i-- > 0;) {
    if (vapourList_[i][VAPOUR_VIEWPORT] != id) continue;
    vapourBuffer_.push_back(vapourList_[i]);
    vapourList_.erase(vapourList_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!view) return;
  for (const auto& unit : view->units_) {
    if (unit && unit->fighter_) unit->fighter_->InitVapour();
  }
}

}  // namespace game
