/*
 * Keeps a room's objects alive: placing them, animating them, moving them and testing touches on
 * them. Init sets an object up, and Update then advances its counters, picks its frame and runs
 * its script, marking it for removal when the script ends. The sprite and frame chosen there
 * decide the touch box, which is cached until either changes and which CheckHit measures against.
 * The emphasis flag is also kept in a list of AppData, from which Init restores it on a newly made
 * object.
 */
#include "game/base/RoomObject.h"

#include <climits>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The small addition absorbs float error from repeated steps, so 4.995 reads as 5.
int32_t truncated(float v) { return sys::ToInt(v + 0.01f); }

// Guards the body tables, which are indexed by sprite number.
bool isBodySprite(int32_t seb) { return seb >= 0 && seb < AppData::BODY_PARAMS.Length(); }

}  // namespace

GameForm* RoomObject::form() { return dynamic_cast<GameForm*>(AppData::GetInstance().frmGame_.get()); }

bool RoomObject::isCharaData() const { return data_ && data_->type_ == DataPack::TYPE_CHARA && data_->GetChara(); }

bool RoomObject::isResident() const {
  const auto chara = GetChara();
  return chara && chara->talk_ != -1;
}

// --- flags ---

void RoomObject::FlagOn(int32_t bit) {
  // Set the emphasis bit through here rather than in flag_ directly, or the shared list misses it
  // and a rebuilt object loses the mark.
  flag_ |= bit;
  if ((bit & FLAG_EMPHASIS) != 0) AppData::GetInstance().AddRoomObjectEmphasis(*this);
}

void RoomObject::FlagOff(int32_t bit) {
  flag_ &= ~bit;
  if ((bit & FLAG_EMPHASIS) == 0) return;
  AppData& app = AppData::GetInstance();
  const int32_t index = app.SearchRoomObjectEmphasis(*this);
  if (index != -1) app.roomObjectEmphasis_.erase(app.roomObjectEmphasis_.begin() + index);
}

// For the talk and emphasis bits the answer can be true although flag_ lacks them: a shop whose
// character has id 12 answers true while the plane plan stock is above 0. Reading flag_ directly
// skips this.
bool RoomObject::Check(int32_t bit) const {
  if ((bit & (FLAG_TALK | FLAG_EMPHASIS)) != 0) {
    const AppData& app = AppData::GetInstance();
    const auto& ints = app.save_->ints;
    if (type_ == TYPE_MASTER && ints[AppData::SAVEI_RECIPE_STOCK] > 0 && app.Check(AppData::FLAG_LUNCH)) return true;
    if (type_ == TYPE_SHOP) {
      if (const auto chara = GetChara()) {
        const int32_t slot = chara->id_ == 12   ? AppData::SAVEI_PLAN_PLANE_STOCK
                             : chara->id_ == 13 ? AppData::SAVEI_PLAN_WEAPON_STOCK
                             : chara->id_ == 25 ? AppData::SAVEI_PLAN_CUSTOM_STOCK
                                                : -1;
        if (slot != -1 && ints[slot] > 0) return true;
      }
    }
  }
  return (flag_ & bit) != 0;
}

// --- life ---

void RoomObject::Init(int32_t scene, int32_t type, std::shared_ptr<DataPack> data, float x, float y, float h,
                      int32_t seb, int32_t frame, int32_t flag, sys::Array<int32_t> var) {
  scene_ = scene;
  type_ = type;
  data_ = std::move(data);
  x_ = x;
  y_ = y;
  h_ = h;
  seb_ = seb;
  frame_ = frame;
  flag_ = flag;
  var_ = std::move(var);
  scroll_ = 100;
  sitTableIndex_ = -1;
  sitChairIndex_ = -1;
  if (isCharaData()) {
    const auto chara = GetChara();
    // The first appearance in a room carries the character's own mark into
    // the emphasis list, so it outlives the rebuilt pub.
    if (!chara->isRoomAppearance_ && chara->Check(Character::FLAG_EMPHASIS)) FlagOn(FLAG_EMPHASIS);
    chara->isRoomAppearance_ = true;
  }
  // Sets the bit directly because the object is already listed; FlagOn would add it again.
  if (AppData::GetInstance().SearchRoomObjectEmphasis(*this) != -1) flag_ |= FLAG_EMPHASIS;
  // Comes last, since the sprite lookup depends on the type, data and sprite set above.
  UpdateBoundRect();
}

void RoomObject::Update() {
  // Counting from 0, the 41st update clears fukiType_.
  if (fukiType_ != FUKITYPE_NONE && ++fukiFrame_ > 40) fukiType_ = FUKITYPE_NONE;
  if (type_ == TYPE_GOLD_FRUIT || type_ == TYPE_POINT_FRUIT) {
    const auto floor = data_ ? data_->GetFloor() : nullptr;
    const int32_t model = type_ == TYPE_GOLD_FRUIT ? HangarFloor::MODEL_GOLDTREE : HangarFloor::MODEL_POINTTREE;
    // A fruit lasts only as long as its floor is still the matching tree.
    if (!floor || floor->modelId_ != model) {
      state_ = STATE_REMOVE;
      return;
    }
  }
  count_ += 1;
  if (talkWait_ > 0) talkWait_ -= 1;
  if (type_ == TYPE_VIEWOBJECT && data_) {
    const auto kind = data_->GetInteger();
    // The random extra step makes this counter run unevenly.
    if (kind && kind->IntValue() == VIEWOBJ_YACHT) count_ += Util::Random(2);
  }
  if (type_ == TYPE_FOUNTAIN) frame_ = sys::Mod(count_ / 4, 4);
  if (isCharaData()) {
    const int32_t first = GetFirstScriptId();
    // Only an object without a script, or with an idle one, gets its pose here; any other script
    // keeps control of sprite and frame.
    if (first == -1 || first == SCR_IDLE || first == SCR_IDLE_SYNC) {
      const AppData& app = AppData::GetInstance();
      if (baseSeb_ != -1) seb_ = baseSeb_;
      if (isResident()) {
        frame_ = app.GetResidentBodyFrame(seb_, count_);
      } else if (isBodySprite(seb_)) {
        frame_ = app.GetBodyFrame(seb_, count_);
      }
    }
    if (script_.empty()) queueSeatedIdle();
  }
  // An object that has no script stays; one is removed only when Script answers false.
  if (!script_.empty() && !Script()) state_ = STATE_REMOVE;
}

// --- place and pose ---

int32_t RoomObject::GetX() const { return truncated(x_); }
int32_t RoomObject::GetY() const { return truncated(y_); }
int32_t RoomObject::GetH() const { return truncated(h_); }

// Character data takes precedence over the object's type. Types without a sprite bank give null,
// which callers must expect.
orvel::Seb* RoomObject::GetSeb() const {
  const AppData& app = AppData::GetInstance();
  if (const auto chara = GetChara(); chara && data_->type_ == DataPack::TYPE_CHARA) {
    if (type_ == TYPE_GUEST && (chara->id_ == 15 || chara->id_ == 4)) return FindBank(app.resGame_, seb_);
    return FindBank(chara->talk_ == -1 ? app.resBody_ : app.resResident_, seb_);
  }
  switch (type_) {
    case TYPE_PLANE: return FindBank(app.resAirplane_, seb_);
    case TYPE_IMAGE:
    case TYPE_FOUNTAIN: {
      const auto kind = data_ ? data_->GetInteger() : nullptr;
      return kind ? FindBank(app.GetResource(kind->IntValue()), seb_) : nullptr;
    }
    case TYPE_MECHANIC:
    case TYPE_SWEEP:
    case TYPE_GOLD_FRUIT:
    case TYPE_POINT_FRUIT: return FindBank(app.resHangar_, seb_);
    default: return nullptr;
  }
}

// INT32_MAX keeps an axis at its present whole coordinate, and a speed under 0.01 means the type's
// own speed. From (0, 0) towards (30, 40) at speed 10 the object reaches (6, 8) and the answer is
// false; it turns true within half a unit of the goal.
bool RoomObject::Move(int32_t toX, int32_t toY, float speed) {
  const float tx = toX == INT32_MAX ? static_cast<float>(GetX()) : static_cast<float>(toX);
  const float ty = toY == INT32_MAX ? static_cast<float>(GetY()) : static_cast<float>(toY);
  if (speed < 0.01f) speed = GetMaxRapid();
  const float dx = tx - x_;
  const float dy = ty - y_;
  const float s = dx * dx + dy * dy;
  // Leaves before dividing by a length near zero; so close to the goal the answer is true.
  if (s <= 0.01f) return s < 0.25f;
  const float len = std::sqrt(s);
  // Capping the step at the distance left prevents overshooting.
  const float step = std::min(speed, len);
  x_ += dx / len * step;
  y_ += dy / len * step;
  // A purely vertical move keeps the previous facing.
  if (dx > 0) dir_ = 1;
  if (dx < 0) dir_ = 3;
  const float rx = tx - x_;
  const float ry = ty - y_;
  return rx * rx + ry * ry < 0.25f;
}

float RoomObject::GetMaxRapid() const {
  if (type_ != TYPE_VIEWOBJECT) return 1;
  const auto kind = data_ ? data_->GetInteger() : nullptr;
  const int32_t k = kind ? kind->IntValue() : -1;
  return IsViewPlane(k) ? 10.0f : IsViewHeli(k) ? 1.0f : 0.5f;
}

// --- touch box and hit test ---

void RoomObject::UpdateBoundRect() {
  // The box is {left, top, width, height} relative to the object's position. Later cases override
  // earlier ones: the default, the sprite's bounds, the aircraft's shape, then a fixed box for
  // figures.
  boundSeb_ = seb_;
  boundFrame_ = frame_;
  boundRect_ = {-30, -30, 60, 60};
  if (const orvel::Seb* seb = GetSeb()) {
    const auto r = seb->GetBoundingRect(frame_);
    boundRect_ = {r[0], r[1], r[2], r[3]};
  }
  if (type_ == TYPE_PLANE) {
    if (const auto plane = GetPlane()) {
      const auto pattern = plane->GetShapePattern(0);
      boundRect_ = Fighter::GetRenderRect(pattern.get(), 2, 1.0f, 0, false);
    }
  }
  if (isCharaData() || type_ == TYPE_MECHANIC || type_ == TYPE_TOBBLE) {
    boundRect_ = sitTableIndex_ != -1 ? std::array<int32_t, 4>{-10, -27, 20, 27}
                                      : std::array<int32_t, 4>{-10, -32, 20, 32};
  }
}

std::array<int32_t, 4> RoomObject::GetBoundRect() {
  // Only a new sprite or frame refreshes the box; after changing just the seat or the data, call
  // UpdateBoundRect.
  if (seb_ != boundSeb_ || frame_ != boundFrame_) UpdateBoundRect();
  std::array<int32_t, 4> box = boundRect_;
  if (isCharaData()) {
    const bool seated = isResident() ? seb_ >= AppData::RESRESIDENT_SIT_U && seb_ <= AppData::RESRESIDENT_SIT_L
                                     : isBodySprite(seb_) && AppData::GetBodySet(seb_) == 1;
    // Lowers the top by 5 and leaves the bottom: {-10, -32, 20, 32} becomes {-10, -27, 20, 27}.
    if (seated) {
      box[1] += 5;
      box[3] -= 5;
    }
  }
  return box;
}

// Answers -1 for a miss, else a squared distance, smaller being nearer.
int32_t RoomObject::CheckHit(int32_t x, int32_t y, bool ignoreTalkWait) {
  if ((talkWait_ > 0 && !ignoreTalkWait) || (flag_ & FLAG_INVISIBLE) != 0 || !Check(FLAG_TALK)) return -1;
  const int32_t dx = x - GetX();
  // The height is added back because a raised object appears further up the screen.
  const int32_t dy = y + GetH() - GetY();
  const auto [left, top, width, height] = GetBoundRect();
  const int32_t m = type_ >= 0 && type_ < static_cast<int32_t>(TYPEPARAMS.size())
                        ? TYPEPARAMS[static_cast<size_t>(type_)][TPARA_TMARGIN]
                        : 1;
  if (type_ == TYPE_PLANE) {
    if (!(left < dx && dx < left + width && top < dy && dy < top + height)) return -1;
    // For an aircraft only the vertical distance from the box's middle counts.
    const int32_t c = dy - (top + height / 2);
    return c * c;
  }
  // Box {-10, -32, 20, 32} accepts dx from -14 to 15 and dy from -37 to 5, measured from its
  // centre.
  if (m == 1) {
    if (!(left - 5 < dx && dx < left + width + 6 && top - 6 < dy && dy < top + height + 6)) return -1;
    const int32_t cx = dx - (left - 5) - (width + 10) / 2;
    const int32_t cy = dy - (top - 5) - (height + 10) / 2;
    return cx * cx + cy * cy;
  }
  // A margin of 2 or more widens the box by that much, 0 or less not at all; distance is taken
  // from the object's own position.
  const int32_t g = m >= 2 ? m : 0;
  if (!(left - g < dx && dx < left + width + g && top - g < dy && dy < top + height + g)) return -1;
  return dx * dx + dy * dy;
}

}  // namespace game
