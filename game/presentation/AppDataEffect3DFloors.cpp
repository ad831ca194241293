// The 3D effect records that follow a hangar floor (icons leaving a floor,
// sprites thrown in a laboratory) and the icon records (icons entering a
// floor, enchantment icons popping off a fighter).

#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"

namespace game {

using orvel::Graph;

namespace {

// Starts, steps and draws effect records held as plain integer arrays. The two Add methods write
// the floor's model and number into a new record, and updateEffect3DFloor uses them to look the
// floor up again on every step, so a record follows the floor's current position and ends when the
// floor is gone. Speeds are kept in hundredths of a unit per step. drawEffect3DIcon only reads a
// record and turns its id and frame count into sprites.
int32_t Trunc(float v) { return sys::ToInt(v); }

// A missing set, bank or index counts as 0 frames, which callers must handle before using the
// count as a divisor.
int32_t FramesOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length() || !res->seb[seb]) return 0;
  return res->seb[seb]->GetMaxFrame();
}

template <class T>
std::shared_ptr<T> Row(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  if (table.IsNull() || id < 0 || id >= table.Length()) return nullptr;
  return table[id];
}

// Each division cuts toward zero and the rest is not carried over: a speed of 250 moves 2 units, a
// speed of 50 moves none.
void Move(const IntArray& o) {
  o[AppData::EFF3DP_X] += o[AppData::EFF3DP_VX] / 100;
  o[AppData::EFF3DP_Y] += o[AppData::EFF3DP_VY] / 100;
  o[AppData::EFF3DP_H] += o[AppData::EFF3DP_VH] / 100;
}

// A bounce on the height line fh within this step: the part t of the step
// before contact moves at the old speeds, the rest at half of them upwards.
void Bounce(const IntArray& o, int32_t fh) {
  using A = AppData;
  // The caller only gets here when vh / 100 reaches the floor from above, so vh is -100 or lower
  // and t lies above 0 and at most 1. From 2 above the floor at -400, t is 0.5; the rest of the
  // step rises 400 / 200 * 0.5 = 1, and vh becomes 200.
  const int32_t vh = o[A::EFF3DP_VH];
  const float t = static_cast<float>((fh - o[A::EFF3DP_H]) * 100) / static_cast<float>(vh);
  o[A::EFF3DP_X] += Trunc(t * (static_cast<float>(o[A::EFF3DP_VX]) / 100));
  o[A::EFF3DP_Y] += Trunc(t * (static_cast<float>(o[A::EFF3DP_VY]) / 100));
  o[A::EFF3DP_H] = fh;
  // A fall slower than 3 units a step ends the bouncing: with all speeds at 0 the lines below add
  // nothing and the record rests on fh.
  if (vh >= -299) o[A::EFF3DP_VX] = o[A::EFF3DP_VY] = o[A::EFF3DP_VH] = 0;
  const int32_t vx1 = o[A::EFF3DP_VX], vy1 = o[A::EFF3DP_VY], vh1 = o[A::EFF3DP_VH];
  o[A::EFF3DP_VY] = vy1 / 2;
  o[A::EFF3DP_VH] = -vh1 / 2;
  o[A::EFF3DP_X] += Trunc(static_cast<float>(vx1) / 200 * (1 - t));
  o[A::EFF3DP_Y] += Trunc(static_cast<float>(vy1) / 200 * (1 - t));
  o[A::EFF3DP_H] += Trunc(static_cast<float>(-vh1) / 200 * (1 - t));
  o[A::EFF3DP_VX] = vx1 / 2;
}

}  // namespace

void AppDataScene::AddEffectRemoveIcon(const std::shared_ptr<Viewport>& view, int32_t id, int32_t x, int32_t y, int32_t h,
                                  int32_t depth, int32_t pattern, const std::shared_ptr<HangarFloor>& floor) {
  // Without a floor no record is made, because the update could not find its height.
  if (!floor) return;
  IntArray o = AddEffectObject(view, nullptr, EFF3D_REMOVE_ICON, x, y, h, depth - 200 * y, 0, false, 0, id);
  o[EFF3DP_ARG2] = pattern;
  // ARG2 is taken by the pattern, so both floor keys share ARG3: model 3 and number 5 give
  // 0x00030005. The number must fit 16 unsigned bits and the model 16 signed bits to come back
  // unchanged.
  o[EFF3DP_ARG3] = static_cast<int32_t>(static_cast<uint32_t>(floor->modelId_) << 16) | (floor->number_ & 0xFFFF);
}

void AppDataScene::AddEffectLaboThrow(const std::shared_ptr<Viewport>& view, int32_t seb, int32_t x, int32_t y, int32_t h,
                                 int32_t depth, float vx, float vy, float vh,
                                 const std::shared_ptr<HangarFloor>& floor) {
  if (!floor) return;
  IntArray o = AddEffectObject(view, nullptr, EFF3D_LABO_THROW, x, y, h, depth - 200 * y, 0, false, 0, seb);
  o[EFF3DP_VX] = Trunc(vx * 100);
  o[EFF3DP_VY] = Trunc(vy * 100);
  o[EFF3DP_VH] = Trunc(vh * 100);
  o[EFF3DP_ARG2] = floor->modelId_;
  o[EFF3DP_ARG3] = floor->number_;
}

// Returns true once the effect is over, including when its floor can no longer be found.
bool AppDataScene::updateEffect3DFloor(const IntArray& o) {
  const bool leaving = o[EFF3DP_ID] == EFF3D_REMOVE_ICON;
  const int32_t model = leaving ? o[EFF3DP_ARG3] >> 16 : o[EFF3DP_ARG2];
  const int32_t number = leaving ? o[EFF3DP_ARG3] & 0xFFFF : o[EFF3DP_ARG3];
  const auto floor = hangar_ ? hangar_->SearchFloor(model, number) : nullptr;
  if (!floor) return true;
  const auto at = floor->GetRenderPosition();
  const int32_t fh = at[2];
  if (!leaving) {
    if (o[EFF3DP_H] > fh) o[EFF3DP_VH] -= 100;
    Move(o);
    ++o[EFF3DP_FRAME];
    // Tested after the move: a thrown sprite lives while it is at least 10 above the floor, within
    // 80 of it sideways and under 20 steps old.
    return !(o[EFF3DP_H] - 10 >= fh && std::abs(o[EFF3DP_X] - at[0]) <= 80 && o[EFF3DP_FRAME] < 20);
  }
  // The launch speeds are set here and not when the record is made. An icon starting at floor
  // height rises to 10 above it and touches down on the eighth step.
  if (o[EFF3DP_FRAME] == 0) {
    o[EFF3DP_X] += 4;
    o[EFF3DP_H] += 4;
    o[EFF3DP_VX] = 400;
    o[EFF3DP_VH] = 400;
  }
  if (o[EFF3DP_H] > fh) {
    o[EFF3DP_VH] -= 100;
    // Looks ahead with the speed already lowered for this step, so the icon cannot pass through
    // the floor.
    if (o[EFF3DP_H] + o[EFF3DP_VH] / 100 <= fh) {
      Bounce(o, fh);
    } else {
      Move(o);
    }
  } else {
    Move(o);
  }
  return ++o[EFF3DP_FRAME] >= 60;
}

void AppDataScene::drawEffect3DIcon(const IntArray& o, int32_t sx, int32_t sy, int32_t e) {
  const int32_t frame = o[EFF3DP_FRAME];
  switch (o[EFF3DP_ID]) {
    case EFF3D_REMOVE_ICON:
    case EFF3D_INSERT_ICON: {
      const int32_t id = o[EFF3DP_ARG];
      // Ids below 1000 are items and 1000 to 1999 are parts, so 1012 is part 12; higher ids draw
      // no icon.
      if (id < 1000) {
        if (const auto item = Row(itemData_, id)) {
          InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, -1, e, RESCOM_ICON, item->icon_, sx - 7, sy - 14, 0, -1, 100,
                           100, 0, 0, 0, o[EFF3DP_ALPHA], 0);
        }
      } else if (id < 2000) {
        if (const auto parts = Row(partsData_, id - 1000)) {
          InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, -1, e, RESCOM_PARTS_ICON, parts->GetIcon(), sx - 8, sy - 16, 0,
                           -1, 100, 100, 0, 0, 0, o[EFF3DP_ALPHA], 0);
        }
      }
      // An icon entering a floor sparkles as it lands.
      if (o[EFF3DP_ID] == EFF3D_INSERT_ICON && frame - 20 >= 0 && frame - 20 < FramesOf(resEffect_, RESEFFECT_POWUP)) {
        InsertGameObject(ZLIST_NORMAL, GOBJTYPE_EFFECT, -1, e, RESEFFECT_POWUP, frame - 20, sx, sy - 8);
      }
      break;
    }
    case EFF3D_LABO_THROW: {
      const int32_t count = FramesOf(resHangar_, o[EFF3DP_ARG]);
      // Each picture is held for two steps, and a count of 0 must not reach Mod.
      int32_t t = count == 0 ? frame / 2 : sys::Mod(frame / 2, count);
      // Thrown to the left, the sprite turns the other way.
      if (o[EFF3DP_VX] < 0) t = count - 1 - t;
      InsertGameObject(ZLIST_NORMAL, GOBJTYPE_HANGAR, 0, e, o[EFF3DP_ARG], t, sx, sy);
      break;
    }
    case EFF3D_ENCHANT_LOST: {
      const int32_t k = Graph::Easing(50, 100, 5, frame, 0);
      const int32_t id = o[EFF3DP_ARG];
      int32_t bank = -1, icon = 0;
      // The id ranges differ from the icons above: below 1000 is a skill, from 1000 on an item, so
      // 1012 is item 12. If the record is missing, bank stays -1 and nothing is drawn.
      if (id < 1000) {
        if (const auto skill = Row(skillData_, id)) {
          bank = RESCOM_ICON_SKILL;
          icon = skill->icon_;
        }
      } else if (const auto item = Row(itemData_, sys::Mod(id, 1000))) {
        bank = RESCOM_ICON;
        icon = item->icon_;
      }
      if (bank == -1) break;
      // The shift grows with the scale k to keep the icon centred: -3 at 50, -7 at 100. The fade
      // starts at frame 20.
      InsertGameObject(ZLIST_NORMAL, GOBJTYPE_COM, 0, e, bank, icon, sx + k * 7 / -100, sy + k * 7 / -100, 0, -1, k,
                       k, 0, 0, 0, Graph::Easing(255, 0, 10, frame - 20, 0), 0);
      break;
    }
    default:
      break;
  }
}

}  // namespace game
