// The background of a field view: sky, ground, cloud rows in perspective,
// lightning on the thunder field, scenery rows in parallax and the night
// stars, inserted into depth list 0 behind the units of the view.

#include <algorithm>
#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/math/OrvelMath.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"

namespace game {

namespace {

// Builds the backdrop in six passes that share one camera origin: sky, ground, clouds, lightning,
// structures and stars. Each pass picks a bank, works out screen positions from the camera and the
// view's scroll, and inserts sprites with a depth that sets its layer, the sky having the lowest.
// Most passes tile a picture from a start at or left of the view edge and drop copies outside the
// view. Missing banks are skipped. The stars have to stay last, because their checks return from
// the whole method.
constexpr int32_t DEPTH_SKY = -2000000;
constexpr int32_t DEPTH_GROUND = -400000;
constexpr int32_t DEPTH_GROUND_NEAR = -80000;
constexpr int32_t DEPTH_STAR = -1800000;

// As filled by bounds, x and y are offsets from the place a picture is drawn at, not screen
// coordinates.
struct Rect4 {
  int32_t x, y, w, h;
};

// The start of a tiling of period p at value q: at or left of the edge.
// Callers make sure p is at least 1.
int32_t Phase(int32_t q, int32_t p) {
  // The result lies between 1 - p and 0: with p 100, q 130 gives 30 and then -70, while q -30
  // gives -30.
  int32_t start = sys::Mod(q, p);
  if (start > 0) start -= p;
  return start;
}

// Gives -1 for an unknown landform or layer, which callers test before asking for a bank.
int32_t LandformBank(int32_t landform, int32_t layer) {
  const auto& table = AreaData::LANDFORMRESOURCES;
  if (landform < 0 || landform >= table.Length()) return -1;
  const auto& row = table[landform];
  return layer >= 0 && layer < row.Length() ? row[layer] : -1;
}

}  // namespace

void AppDataScene::InsertGameObjectFill(const std::array<int32_t, 4>& viewport, int32_t seb, int32_t frame, int32_t x,
                                   int32_t y, int32_t depth, int32_t step) {
  if (!resStage_ || resStage_->seb.IsNull() || seb < 0 || seb >= resStage_->seb.Length() || !resStage_->seb[seb]) {
    return;
  }
  const auto b = resStage_->seb[seb]->GetBoundingRect(frame);
  // A step below 1 asks for tiles laid edge to edge at the picture's own width.
  if (step < 1) step = b[2];
  // A tile without width would never advance.
  if (step < 1) return;
  // For x 130, step 100 and a picture starting 50 left of its place, the first a is 30, so that
  // picture's left edge lies at -20 and covers the view's edge.
  const int32_t vx = viewport[0];
  const int32_t vy = viewport[1];
  const int32_t vw = viewport[2];
  const int32_t vh = viewport[3];
  // Tiles are laid by their pictures' left edges (b[0] from the place), so
  // a bank drawn about its place still reaches both sides of the view.
  for (int32_t a = Phase(x + b[0], step) - b[0]; a + b[0] < vw; a += step) {
    if (orvel::OrvelMath::CheckHitRect(vx + a + b[0], y + b[1], b[2], b[3], vx, vy, vw, vh)) {
      InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, depth, seb, frame, vx + a, y);
    }
  }
}

void AppDataScene::RenderZBackGround(const Viewport& view, const Field& field, int32_t count) {
  if (!resStage_ || resStage_->seb.IsNull()) return;
  // The pointer is borrowed from resStage_; null stands for a bad id or an empty slot, so passes
  // can skip it.
  auto bank = [&](int32_t id) -> orvel::Seb* {
    if (id < 0 || id >= resStage_->seb.Length()) return nullptr;
    return resStage_->seb[id].get();
  };
  auto bounds = [](orvel::Seb& seb, int32_t frame) {
    const auto b = seb.GetBoundingRect(frame);
    return Rect4{b[0], b[1], b[2], b[3]};
  };
  const auto& rect = view.GetViewRect();
  const int32_t vx = rect[0];
  const int32_t vy = rect[1];
  const int32_t vw = rect[2];
  const int32_t vh = rect[3];
  const auto& cam = view.GetCamera();
  const float cx = cam[Viewport::CAM_X];
  const float cy = cam[Viewport::CAM_Y];
  const float ch = cam[Viewport::CAM_H];
  const float s = view.scroll_;
  const int32_t px = sys::ToInt(cx + s);
  const int32_t ich = sys::ToInt(ch);
  const int32_t icy = sys::ToInt(cy);
  // gx and gy are the screen place of world position 0, 0. A higher camera raises gy, which moves
  // the scenery down the screen.
  const int32_t gx = vx + vw / 2 - px;
  const int32_t gy = vy + vh / 2 - icy + ich;
  auto visible = [&](const Rect4& r, int32_t x, int32_t y) {
    return orvel::OrvelMath::CheckHitRect(x + r.x, y + r.y, r.w, r.h, vx, vy, vw, vh);
  };
  const bool thunder = field.landform_ == AreaData::LANDFORM_THUNDER;
  // From height 1500 on, the thunder field switches its sky frame, its cloud bank and the placing
  // of its lightning.
  const bool high = ch >= 1500;

  // 1. Sky.
  const int32_t skyId = LandformBank(field.landform_, AreaData::LANDFORMRES_SKY);
  if (skyId != -1) {
    if (auto* sky = bank(skyId)) {
      const Rect4 r = bounds(*sky, 0);
      // The sky's place slides from the view's bottom edge at height 0 to one picture height below
      // the top edge at height 3000.
      const int32_t y = orvel::Graph::Easing(vy + vh, vy + r.h, 3000, ich, 0);
      // The width test sits in the loop condition because a picture without width would not
      // advance x.
      for (int32_t x = vx; r.w > 0 && x + r.x < vx + vw; x += r.w) {
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, DEPTH_SKY, skyId, 0, x, y);
      }
    }
  } else if (thunder) {
    if (auto* sky = bank(RESSTAGE_THUNDER_SKY)) {
      const int32_t f = high ? 0 : 1;
      const Rect4 r = bounds(*sky, f);
      if (r.w > 0) {
        // This sky scrolls at a hundredth of the camera's movement: at cx + s = 5000 it has
        // shifted 50 pixels to the left.
        for (int32_t x = vx + Phase(sys::ToInt((cx + s) / -100.0f), r.w); x < vx + vw; x += r.w) {
          if (visible(r, x, vy)) {
            InsertGameObject(ZLIST_NORMAL, GOBJTYPE_SKY, 0, DEPTH_SKY, RESSTAGE_THUNDER_SKY, f, x, vy, 0, vh);
          }
        }
      }
    }
  }

  // 2. Ground.
  const int32_t groundId = LandformBank(field.landform_, AreaData::LANDFORMRES_GROUND);
  if (groundId != -1) {
    InsertGameObjectFill(rect, groundId, 0, gx, gy - 40, DEPTH_GROUND);
    // The nearer ground layer is frame 1, so it exists only in banks with at least two frames.
    if (auto* ground = bank(groundId); ground && ground->Length() >= 2) {
      InsertGameObjectFill(rect, groundId, 1, gx, gy - 40, DEPTH_GROUND_NEAR);
    }
  }

  // 3. Clouds.
  const int32_t cloudId =
      thunder && high ? RESSTAGE_THUNDER_CLOUD : LandformBank(field.landform_, AreaData::LANDFORMRES_CLOUD);
  if (auto* cloud = cloudId != -1 ? bank(cloudId) : nullptr) {
    const int32_t rows = thunder ? 5 : 11;
    const int32_t last = std::max(0, cloud->Length() - 1);
    for (int32_t o = 0; o < rows; ++o) {
      // Outside the thunder field, eleven rows share frames 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3. The
      // clamp repeats the last frame when the bank has fewer.
      const int32_t frame = std::clamp(thunder ? o : (o + 1) / 3, 0, last);
      const int32_t line = icy / 50 * 50 + 30 - o * (thunder ? 100 : 50);
      const float height = thunder ? static_cast<float>(vh / 4 + 3000) : 2960.0f;
      const auto p = GetPerspectiveRender(-(cx + s), static_cast<float>(line), height, 0, cy, ch);
      const int32_t rowY = gy + sys::ToInt(p[1] - p[2]);
      const Rect4 b = bounds(*cloud, frame);
      // Phase needs a period of at least 1, so an empty picture has to be left out before the
      // loop.
      if (b.w < 1) continue;
      // The small addition lifts a value just under a whole number, such as 11.9999, before it is
      // cut to an integer.
      for (int32_t x = vx + Phase(sys::ToInt(p[0] + 0.01f), b.w); x < vx + vw; x += b.w) {
        if (visible(b, x, rowY)) InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, line * 200, cloudId, frame, x, rowY);
      }
    }
  }

  // 4. Lightning.
  if (thunder) {
    for (const auto& l : view.lightnings_) {
      if (l.IsNull() || l.Length() < Viewport::LIGHTNING_END) continue;
      const bool bolt = l[Viewport::LIGHTNING_TYPE] == Viewport::LIGHTNINGTYPE_THUNDER;
      const int32_t ly = l[Viewport::LIGHTNING_Y];
      const int32_t lx = l[Viewport::LIGHTNING_X];
      const int32_t ratio = l[Viewport::LIGHTNING_SCROLL];
      const float d = static_cast<float>(ly) - cy;
      // Matters only when high, where bolts and sparks are kept if they lie from 0 to 400 below
      // the camera's y: with cy 500, ly 300 stays and ly 600 is skipped.
      const bool far = d > 0 || d < -400;
      int32_t frame = l[Viewport::LIGHTNING_CLASS];
      if (high && far) continue;
      if (bolt && !high) frame += 3;
      int32_t depth = ly * 200 + (bolt ? 10000 : 20000);
      const int32_t id = bolt ? RESSTAGE_THUNDER_BOLT : RESSTAGE_THUNDER_SPARK;
      auto* light = bank(id);
      if (!light) continue;
      const int32_t alpha = orvel::Graph::Easing(255, 0, 4, l[Viewport::LIGHTNING_FRAME], -80) + 2000;
      const Rect4 r = bounds(*light, frame);
      int32_t x = 0;
      int32_t y = 0;
      bool test = true;
      // Three ways to place a flash: in perspective near the cloud height when high, in parallax
      // when it has a scroll ratio, and in perspective at ground height otherwise.
      if (high) {
        const auto p = GetPerspectiveRender(static_cast<float>(lx), static_cast<float>(ly),
                                            static_cast<float>(vh / 4 + 3020), cx + s, cy, ch);
        x = gx + sys::ToInt(p[0]);
        y = gy + sys::ToInt(p[1] - p[2]);
      } else if (ratio != 0) {
        // The ratio is a percentage of the camera's movement: ratio 50 at px 200 shifts the flash
        // 100 pixels left.
        x = vx + ratio * px / -100 + vw / 2 + lx;
        y = bolt ? gy + ly : ly;
        depth = bolt ? (ratio > 50 ? -100000 : -500000) : -1800000;
      } else {
        const auto p = GetPerspectiveRender(static_cast<float>(lx), static_cast<float>(ly), 0, cx, cy, ch);
        x = gx + sys::ToInt(p[0]);
        y = gy + sys::ToInt(p[1] - p[2]);
        // Flashes placed this way are inserted without the view test.
        test = false;
      }
      if (!test || visible(r, x, y)) {
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, depth, id, frame, x, y, 0, -1, 100, 100, 0, 0, 0, alpha, 0);
      }
    }
  }

  // 5. Structures.
  for (const auto& row : field.structureTable_) {
    if (row.IsNull() || row.Length() < Field::STRUCT_END) continue;
    const int32_t id = row[Field::STRUCT_SEB];
    auto* seb = bank(id);
    const int32_t num = row[Field::STRUCT_NUM];
    const int32_t next = row[Field::STRUCT_NEXT];
    // A group row without spacing ends the pass for the remaining rows.
    if (num != -1 && next < 1) break;
    // Comes after the spacing test, so a group row without spacing ends the pass even if its bank
    // is missing.
    if (!seb) continue;
    int32_t frame = row[Field::STRUCT_FRAME];
    // A frame of -1 means the row is animated, each frame lasting wait + 1 counts. With 4 frames,
    // wait 5 and a begin of -3, phase becomes 20 + 3 = 23: count 0 shows frame 23 / 6 = 3, count 1
    // shows frame 0.
    if (frame == -1) {
      const int32_t frames = seb->Length();
      const int32_t wait = row[Field::STRUCT_ANIM_WAIT];
      int32_t phase = row[Field::STRUCT_ANIM_BEGIN];
      if (phase < 0) phase = std::abs(frames * wait - phase);
      // A wait of -1 or a bank without frames shows frame 0.
      frame = sys::Mod(sys::Div(count + phase, wait + 1), frames);
    }
    const int32_t ratio = row[Field::STRUCT_SCROLL];
    int32_t t = 0;
    int32_t e = 0;
    // Rows that scroll faster than the camera are placed from the ground's width; the others take
    // their depth from their own Y and Z.
    if (ratio > 100) {
      t = row[Field::STRUCT_Y] + view.groundWidth_ - 40;
      e = t * 200;
    } else {
      t = row[Field::STRUCT_Y];
      e = row[Field::STRUCT_Y] * 10 + row[Field::STRUCT_Z] * 200;
    }
    const int32_t rowY = t + gy - row[Field::STRUCT_H];
    const int32_t shift = ratio * px / 100;
    const int32_t cx0 = vx + vw / 2;
    const Rect4 r = bounds(*seb, frame);
    const int32_t step = row[Field::STRUCT_STEP];
    const int32_t offset = row[Field::STRUCT_OFFSET];
    if (num != -1) {
      // A group of num pictures, step apart, repeats every next pixels.
      for (int32_t x0 = cx0 + Phase(offset - shift, next); r.x + x0 < vx + vw; x0 += next) {
        for (int32_t i = 0; i < num; ++i) {
          const int32_t ex = vx + x0 + i * step;
          // Depth falls by 1 for every 10 pixels to the right, which gives neighbours in a row a
          // fixed order.
          if (visible(r, ex, rowY)) InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, e + ex / -10, id, frame, ex, rowY);
        }
      }
      continue;
    }
    // A row without spacing (-1, or any spacing below 1) is not drawn.
    if (step < 1) continue;
    // Runs one spacing past the right edge, so a picture that reaches left of its place is still
    // tried; the view test drops the rest.
    for (int32_t x = Phase(cx0 - shift + offset, step); x < step + vw; x += step) {
      if (visible(r, x + vx, rowY)) {
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, e + (x + vx) / -10, id, frame, x + vx, rowY);
      }
    }
  }

  // 6. Stars.
  if (field.starlitSkyTable_.empty()) return;
  auto* stars = bank(RESSTAGE_NIGHT_STAR);
  if (!stars) return;
  const int32_t last = std::max(0, stars->Length() - 1);
  const int32_t u = -ich * 10;
  constexpr int32_t step = Field::STARLITSKY_STEP;
  // Finds the cell by dividing downwards, since plain division would merge the cells on both sides
  // of 0. If step were 100, v = -150000 gives q = -150 and cell (-150 - 99) / 100 = -2.
  auto origin = [](int32_t v) {
    const int32_t q = v / 1000;
    return v < -999 ? (q - (step - 1)) / step : q / step;
  };
  const int32_t o0 = origin(px);
  const int32_t v0 = origin(u);
  const auto cells = static_cast<int32_t>(field.starlitSkyTable_.size());
  // One cell more than the rounded-up width, because the view can start in the middle of a cell.
  for (int32_t i = 0; i <= (vw + step - 1) / step; ++i) {
    for (int32_t j = 0; j <= (vh + step - 1) / step; ++j) {
      const int32_t w = o0 + i;
      const int32_t v = v0 + j;
      int32_t cellRow = v % Field::STAR_CELLS;
      int32_t cellCol = w % Field::STAR_CELLS;
      // The remainder keeps the sign of a negative cell number, so -1 has to wrap to the last
      // cell. This makes the sky repeat in both directions.
      if (cellRow < 0) cellRow += Field::STAR_CELLS;
      if (cellCol < 0) cellCol += Field::STAR_CELLS;
      // A table smaller than STAR_CELLS leaves the cells it lacks empty.
      if (cellRow >= cells) continue;
      const auto& line = field.starlitSkyTable_[static_cast<size_t>(cellRow)];
      if (cellCol >= static_cast<int32_t>(line.size())) continue;
      for (const auto& star : line[static_cast<size_t>(cellCol)]) {
        if (star.IsNull() || star.Length() <= Field::STARP_BRIGHT) continue;
        const int32_t x = w * step - px / 1000 + vx + star[Field::STARP_X];
        const int32_t y = v * step - u / 1000 + vy + star[Field::STARP_Y];
        if (vx < x && x < vx + vw && vy < y && y < vy + vh) {
          // Brightness picks a later frame, capped at the bank's last one.
          const int32_t frame = std::min(star[Field::STARP_FRAME] + star[Field::STARP_BRIGHT], last);
          InsertGameObject(ZLIST_NORMAL, GOBJTYPE_STAGE, 0, DEPTH_STAR, RESSTAGE_NIGHT_STAR, frame, x, y);
        }
      }
    }
  }
}

}  // namespace game
