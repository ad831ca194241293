// The hangar's records in the base screen's depth lists: the tiled
// background and the frame, then each floor's sprite, touch mark and what
// its model shows, the aircraft through their hangar display units.
//
// Depths: a floor at height h draws at B = h x 200000 and its objects at
// O = B + 300000; an object standing at depth row y adds y x 200.

#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/FastVector.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

constexpr int32_t HANGAR = AppData::GOBJTYPE_HANGAR;
constexpr int32_t COM = AppData::GOBJTYPE_COM;

// Banks of the hangar's set.
constexpr int32_t SEB_FRAME = 0;
constexpr int32_t SEB_BACKGROUND = 1;
constexpr int32_t SEB_STAND = 4;
constexpr int32_t SEB_TOUCH = 5;
constexpr int32_t SEB_MECHANIC_DONE = 9;
constexpr int32_t SEB_MECHANIC_IDLE = 10;
constexpr int32_t SEB_MECHANIC_ARM = 11;
constexpr int32_t SEB_MECHANIC_IMPROVE = 12;
constexpr int32_t SEB_LABO_MACHINE1 = 17;
constexpr int32_t SEB_LABO_MACHINE2 = 18;
constexpr int32_t SEB_LABO_ARM1 = 19;
constexpr int32_t SEB_LABO_ARM2 = 20;
constexpr int32_t SEB_LABO_MACHINE3 = 21;
constexpr int32_t SEB_LABO_THROW = 28;
constexpr int32_t SEB_LABO_SHUTTER = 29;
constexpr int32_t SEB_TOBBLE = 30;
constexpr int32_t SEB_MECHANIC_PUT = 31;
constexpr int32_t SEB_PART_STAND = 32;
constexpr int32_t SEB_SPARK_PUT = 33;
constexpr int32_t SEB_PART_PLATE = 34;
constexpr int32_t SEB_MECHANIC_TAKE = 35;
constexpr int32_t SEB_SPARK_TAKE = 36;
constexpr int32_t SEB_SCAFFOLD = 46;
// Banks of the common set.
constexpr int32_t RESCOM_ITEM_ICON = 9;
constexpr int32_t RESCOM_PARTS_ICON = 71;
constexpr int32_t RESCOM_PARTS_ICON_BG = 72;
// The floor model whose sprite is animated.
constexpr int32_t MODEL_ANIMATED = 5;

// Packs both indices into one int, xi_ in the high 16 bits and yi_ in the low ones: xi_ 1 with yi_
// 3 gives 65539. The result is unique only while yi_ stays within 0 to 65535, because a negative
// yi_ would set the high bits as well.
int32_t cellId(const HangarFloor& floor) { return floor.xi_ << 16 | floor.yi_; }

// A room object's place on screen at the scene offset and its depth term.
struct Place {
  int32_t x, y, depth;
};
// Height lifts the object on screen but stays out of the depth term, so something raised keeps the
// depth of the row it stands on. With ofsY 0, y 40 and h 100 the screen y is -60 and the depth is
// 8000.
Place placeOf(const RoomObject& obj, int32_t ofsX, int32_t ofsY) {
  const int32_t x = sys::ToInt(obj.x_), y = sys::ToInt(obj.y_), h = sys::ToInt(obj.h_);
  return {ofsX + x, ofsY + y - h, y * 200};
}

// The number of frames of a bank of the set, 0 without it.
int32_t frameCount(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  // Zero for a missing bank lets callers use a plain comparison: the background is then not tiled
  // and no spark frame passes its check.
  const orvel::Seb* bank = FindBank(res, seb);
  return bank ? bank->GetMaxFrame() : 0;
}

// Looks at the order's type alone, so an order whose end_ is already set still counts as running
// until its type goes back to TYPE_NONE.
bool orderRuns(const HangarFloor& floor) { return floor.laboTask_.type_ != LaboTask::TYPE_NONE; }

}  // namespace

// The two clip arrays are tested separately, so a caller can ask for the background alone or for
// the front alone. The floors belong to the front pass and are skipped together with it.
void Hangar::Render(int32_t ofsX, int32_t ofsY, const sys::Array<int32_t>& frontClips,
                    const sys::Array<sys::Array<int32_t>>& backClips) {
  const int32_t viewHeight = GetViewSize()[1];
  if (!backClips.IsNull()) {
    const auto& res = AppData::GetInstance().resHangar_;
    // A frame count above zero also proves that the bank exists, which the direct access to its
    // bounding rectangle below relies on.
    if (frameCount(res, SEB_BACKGROUND) > 0) {
      // A tile of no height would never reach the bottom: it is laid once.
      const int32_t t = res->seb[SEB_BACKGROUND]->GetBoundingRect()[3];
      // Tiles start 60 below the scene's top and repeat down to the view's height: a tile 200 high
      // in a view of 480 is laid at 60, 260 and 460.
      for (int32_t a = 60; a < viewHeight; a += t) {
        GameForm::InsertGameObjectBack(backClips, HANGAR, -1, -2000000, SEB_BACKGROUND, 0, ofsX, ofsY + a);
        if (t < 1) break;
      }
    }
  }
  if (frontClips.IsNull()) return;
  GameForm::InsertGameObjectFront(frontClips, HANGAR, -1, 0, SEB_FRAME, 0, ofsX, ofsY + 50);
  for (int32_t row = 0; !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& cells = floors_[row];
    for (int32_t i = 0; !cells.IsNull() && i < cells.Length(); ++i) {
      if (cells[i]) cells[i]->Render(ofsX, ofsY, frontClips);
    }
  }
}

// Works in three stages: sprite, touch mark, then contents by model. Some records go through the
// front clips and others straight into the normal depth list, but both take their depth from B and
// O. For h_ 2, B is 400000 and O is 700000, and the fixed contents use values between the two.
void HangarFloor::Render(int32_t ofsX, int32_t ofsY, const sys::Array<int32_t>& frontClips) {
  AppData& app = AppData::GetInstance();
  const auto front = [&frontClips](int32_t type, int32_t depth, int32_t seb, int32_t frame, int32_t x, int32_t y) {
    GameForm::InsertGameObjectFront(frontClips, type, -1, depth, seb, frame, x, y);
  };
  const auto pos = GetRenderPosition();
  const int32_t sx = ofsX + pos[0];
  const int32_t sy = ofsY + pos[1] - pos[2];
  const int32_t B = h_ * 200000;
  const int32_t O = B + 300000;
  const bool building = state_ == STATE_BUILD;
  // The lock gives null instead of throwing when no shared_ptr owns the floor. The lookups that
  // need the floor as a key are then skipped, while its sprite is still drawn.
  const auto self = weak_from_this().lock();

  // 1. The floor's sprite.
  if (building) {
    front(HANGAR, B, SEB_SCAFFOLD, 0, sx, sy);
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_BUILD_INFO, cellId(*this), B + 200, 0, 0, sx - 19,
                         sy);
  } else if (const auto data = GetData()) {
    // The animated model holds each frame for two values of loop_ and repeats after eight: loop_
    // 13 gives 6, then frame 2. The other models stay on frame 0.
    front(HANGAR, B, data->seb_, modelId_ == MODEL_ANIMATED ? sys::Mod(loop_ / 2, 4) : 0, sx, sy);
  }

  // 2. The touch mark while the base screen's cursor holds the floor.
  if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get()); base && hangar_ && self) {
    const auto floorObject = hangar_->SearchRoomObject(RoomObject::TYPE_FLOOR, self);
    // The null test on floorObject matters: without it, a floor with no room object would match a
    // cursor that holds nothing, and would be marked.
    if (floorObject && floorObject == base->GetTouchObject(false)) {
      // Frames 0 and 1 blink on an ordinary floor, 10 and 11 on one that is building or on a
      // laboratory with an order. At loopCounter_ 25 a building floor shows frame 10, and at 30
      // frame 11.
      const int32_t k = building || (modelId_ == MODEL_LABORATORY && orderRuns(*this)) ? 10 : 0;
      front(HANGAR, B + 1, SEB_TOUCH, sys::Mod(base->loopCounter_ / 10, 2) + k, sx, sy);
    }
  }

  // 3. A floor being built shows nothing of its model.
  if (building) return;
  const auto roomObject = [&](int32_t type) -> RoomObjectPtr {
    return hangar_ && self ? hangar_->SearchRoomObject(type, self) : nullptr;
  };

  switch (modelId_) {
    case MODEL_LABORATORY: {
      if (const auto host = roomObject(RoomObject::TYPE_TOBBLE)) {
        const Place at = placeOf(*host, ofsX, ofsY);
        front(HANGAR, at.depth + O, SEB_TOBBLE, sys::Mod(loop_ / 10, 2), at.x, at.y);
      }
      // Reads past the end of param_ as 0, so a short list gives the first machine frame, no throw
      // and shutter value 0.
      const auto param = [this](size_t i) { return i < param_.size() ? param_[i] : 0; };
      const int32_t m = sys::Mod(param(2), 4);
      const int32_t throwing = param(3);
      front(HANGAR, B + 10, SEB_LABO_MACHINE1, m, sx, sy);
      front(HANGAR, B + 10, SEB_LABO_MACHINE2, m, sx, sy);
      // The machines and arms all share depth B + 10, so the only order these records carry is the
      // order of the calls. The arms go in between the second and third machine banks; keep that
      // sequence when adding a record.
      if (throwing > 0) {
        front(HANGAR, B + 10, SEB_LABO_ARM1, sys::Mod(throwing / 2, 4), sx, sy);
        front(HANGAR, B + 10, SEB_LABO_ARM2, sys::Mod(throwing / 2, 4), sx, sy);
      }
      front(HANGAR, B + 10, SEB_LABO_MACHINE3, m, sx, sy);
      if (throwing > 0) {
        // The throw shows frames 0 to 3 while param(3) runs from 2 to 9, two values to a frame. At
        // 1 and from 10 to 17 the result lies outside 0 to 3 and nothing is drawn; at 18 the cycle
        // begins again.
        const int32_t t = sys::Mod(throwing / 2, 8) - 1;
        if (t >= 0 && t <= 3) front(HANGAR, B + 297000, SEB_LABO_THROW, t, sx, sy);
      }
      app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_LABO_SHUTTER, number_, O, SEB_LABO_SHUTTER,
                           param(0), sx, sy);
      break;
    }
    case MODEL_WORKSHOP: {
      const LaboTask& task = laboTask_;
      const auto mechanic = roomObject(RoomObject::TYPE_MECHANIC);
      const Place worker = mechanic ? placeOf(*mechanic, ofsX, ofsY) : Place{sx, sy, 0};
      const int32_t mx = worker.x, my = worker.y, d = worker.depth;
      const int32_t blink = sys::Mod(loop_ / 10, 2);
      // Without an order the workshop shows only its idle mechanic. This returns before the stand,
      // the material queue and the progress record, all of which read the order.
      if (!orderRuns(*this)) {
        if (mechanic) front(HANGAR, d + O, SEB_MECHANIC_IDLE, blink, mx, my);
        return;
      }
      // The first param tells which way the work goes: below, 1 selects the putting-in pose and
      // sparks, and 0 the taking-out sparks. An empty list counts as 0.
      const int32_t side = param_.empty() ? 0 : param_[0];
      const int32_t px = sx - 8;

      // The target on its stand.
      if (const auto plane = task.target_.GetPlane()) {
        RednerAirplane(plane, ofsX, ofsY, O);
      } else if (const auto parts = task.target_.GetParts()) {
        app.InsertGameObject(SceneState::ZLIST_NORMAL, HANGAR, -1, B + 295950, SEB_PART_STAND, 0, sx, sy - 10);
        const int32_t tick = sys::Mod(loop_, 20);
        // The part jumps by one for two updates of every 20, just after the sparks start at 10,
        // and only while work rows remain and side is 0. At loop_ 31 the tick is 11, so hop is 1.
        const int32_t hop = !task.workTask_.empty() && side == 0 && (tick == 11 || tick == 12) ? 1 : 0;
        if (parts->IsArms()) {
          // A depth record holds only integers, so the part travels as an index into this list,
          // which is created on first use. A part already listed keeps its index. Records refer to
          // positions, so the list must not be reordered while they are in use.
          auto& arguments = app.gameObjectArguments_[SceneState::ZLIST_NORMAL];
          if (!arguments) arguments = std::make_shared<orvel::FastVector<sys::ObjectPtr>>();
          int32_t index = arguments->IndexOfFast(parts);
          if (index < 0) {
            index = arguments->Size();
            arguments->AddElement(parts);
          }
          app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_LABO_PARTS, index, B + 297200, 0, hop, sx,
                               sy - 24);
        } else {
          // The plate, icon background and icon share one position and are layered by depths 10
          // apart. The hop is taken off y here, whereas the arms record above passes it on for its
          // own drawing.
          const int32_t py = sy - hop - 40;
          app.InsertGameObject(SceneState::ZLIST_NORMAL, HANGAR, -1, B + 297180, SEB_PART_PLATE, 0, px, py);
          app.InsertGameObject(SceneState::ZLIST_NORMAL, COM, -1, B + 297190, RESCOM_PARTS_ICON_BG, parts->GetIconBg(),
                               px, py);
          app.InsertGameObject(SceneState::ZLIST_NORMAL, COM, -1, B + 297200, RESCOM_PARTS_ICON, parts->GetIcon(), px,
                               py);
        }
      }

      // The mechanic.
      const bool fitting = task.type_ == LaboTask::TYPE_PARTS_REINFORCE || task.type_ == LaboTask::TYPE_IMPROVE ||
                           task.type_ == LaboTask::TYPE_REPAIR;
      if (mechanic && fitting) {
        // The finished pose covers the last 40 frames of the ending, and its balloon stops 10
        // frames before the end. With endLength_ 100 the pose starts at endFrame_ 60 and the
        // balloon shows from 60 to 89. Before that the working animation goes on, even though end_
        // is set.
        if (task.end_ && task.endFrame_ >= task.endLength_ - 40) {
          front(HANGAR, d + O, SEB_MECHANIC_DONE, sys::Mod(task.endFrame_ / 10, 2), mx, my);
          if (task.endFrame_ < task.endLength_ - 10) {
            app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_FUKIDASHI, -1, B + 300010 + d, 0,
                                 AppData::FUKIDASHI_KANRYOU, mx, my - 35);
          }
        } else {
          const auto& res = app.resHangar_;
          const int32_t e = sys::Mod(loop_, 20);
          // The sparks of putting in (33) or taking out (36), in the
          // second half of each 20-update cycle.
          const auto sparks = [&](bool putting) {
            if (e <= 9) return;
            if (putting) {
              // The spark frame is e - 10, so a bank with six frames plays during e 10 to 15 and
              // shows nothing from 16 to 19.
              if (e - 10 < frameCount(res, SEB_SPARK_PUT)) {
                front(HANGAR, d + B + 299990, SEB_SPARK_PUT, e - 10, mx - 15, my);
              }
            } else if (e - 10 < frameCount(res, SEB_SPARK_TAKE)) {
              front(HANGAR, d + B + 299990, SEB_SPARK_TAKE, e - 10, mx - 23, my - 28);
            }
          };
          if (task.type_ == LaboTask::TYPE_PARTS_REINFORCE) {
            // The mechanic's layers are set around O: sparks 10 below it, the body on it and the
            // arm 10 above. All three add d, so they stay together when the mechanic changes rows.
            front(HANGAR, d + O, side == 1 ? SEB_MECHANIC_PUT : SEB_MECHANIC_TAKE, blink, mx, my);
            front(HANGAR, d + B + 300010, SEB_MECHANIC_ARM, blink, mx, my);
            // Any side other than 0 or 1 keeps the taking-out pose but gives no sparks.
            if (side == 0 || side == 1) sparks(side == 1);
          } else if (task.type_ == LaboTask::TYPE_IMPROVE) {
            front(HANGAR, d + O, SEB_MECHANIC_IMPROVE, blink, mx, my);
            front(HANGAR, d + B + 300010, SEB_MECHANIC_ARM, blink, mx, my);
          } else {
            front(HANGAR, d + O, SEB_MECHANIC_PUT, blink, mx, my);
            front(HANGAR, d + B + 300010, SEB_MECHANIC_ARM, blink, mx, my);
            sparks(true);
          }
        }
      }

      // The material queue: the n-th material row shows the n-th pack.
      if (task.type_ == LaboTask::TYPE_PARTS_REINFORCE || task.type_ == LaboTask::TYPE_IMPROVE) {
        size_t n = 0;
        for (const auto& row : task.workTask_) {
          // Only rows whose FROM is -1 use up a pack. With FROM values -1, 2, -1 the first row
          // shows pack 0 and the third pack 1. The counter moves on before the null test, so an
          // empty pack leaves a gap instead of shifting later packs onto the wrong row.
          if (row[LaboTask::WORKTASK_FROM] != -1) continue;
          const auto pack = n < task.workData_.size() ? task.workData_[n] : nullptr;
          ++n;
          if (!pack) continue;
          const int32_t r = row[LaboTask::WORKTASK_Y] * 200;
          const int32_t rowX = row[LaboTask::WORKTASK_X];
          // Row positions are relative to the floor's screen position. H lifts the icon, while the
          // depth above follows Y alone, as in placeOf.
          const int32_t rowY = sy + row[LaboTask::WORKTASK_Y] - row[LaboTask::WORKTASK_H];
          if (task.type_ == LaboTask::TYPE_PARTS_REINFORCE) {
            if (const auto item = pack->GetItemData(true)) {
              front(COM, r + O, RESCOM_ITEM_ICON, item->icon_, sx + rowX - 7, rowY - 14);
            }
          } else if (const auto part = pack->GetParts()) {
            front(COM, r + B + 299990, RESCOM_PARTS_ICON_BG, part->GetIconBg(), px + rowX, rowY - 16);
            front(COM, r + O, RESCOM_PARTS_ICON, part->GetIcon(), px + rowX, rowY - 16);
          }
        }
      }

      app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_LABO_PROGRESS, cellId(*this), O, 0, 0, sx,
                           sy - 60);
      break;
    }
    case MODEL_PARKING: {
      const auto plane = !planes_.IsNull() && planes_.Length() > 0 ? planes_[0] : nullptr;
      if (!plane) break;
      // An aircraft that reports a workshop is not drawn on its parking floor. Four stands mark
      // the place instead, the pair at 35 having a lower depth than the pair at 40.
      if (!plane->GetWorkshop()) {
        RednerAirplane(plane, ofsX, ofsY, O);
        break;
      }
      front(HANGAR, B + 298400, SEB_STAND, 0, sx - 40, sy - 8);
      front(HANGAR, B + 298400, SEB_STAND, 0, sx + 40, sy - 8);
      front(HANGAR, B + 294400, SEB_STAND, 1, sx - 35, sy - 28);
      front(HANGAR, B + 294400, SEB_STAND, 1, sx + 35, sy - 28);
      break;
    }
    default:
      break;
  }
}

// Draws through a hangar display unit that is found or created once per aircraft and then kept.
// The unit takes its position from the aircraft's room object, and carries the depth and shadow
// height only for the length of this call.
void HangarFloor::RednerAirplane(const std::shared_ptr<Airplane>& airplane, int32_t ofsX, int32_t ofsY,
                                 int32_t depth) {
  if (!airplane) return;
  AppData& app = AppData::GetInstance();
  auto unit = app.SearchFighter(airplane, Fighter::USETYPE_HANGAR);
  if (!unit) {
    unit = std::make_shared<Fighter>(Fighter::USETYPE_HANGAR);
    unit->Init(Fighter::COORDTYPE_CENTER, airplane, 0, nullptr, 100, 0, 100, true, Fighter::DIR_RIGHT);
    // Keeping the unit in fighters_ lets the next call's search find it; otherwise each render
    // would build another one.
    app.fighters_.push_back(unit);
  }
  const auto obj = hangar_ ? hangar_->SearchRoomObject(RoomObject::TYPE_PLANE, airplane) : nullptr;
  // Without a room object there is no position to draw at. The unit stays registered for a later
  // call.
  if (!obj) return;
  const int32_t h = sys::ToInt(obj->h_);
  unit->SetPosition(static_cast<float>(sys::ToInt(obj->x_)), static_cast<float>(sys::ToInt(obj->y_)),
                    static_cast<float>(h));
  unit->depthOffset_ = depth;
  unit->shadowAltitude_ = h;
  // The unit outlives this call in fighters_, so the guard resets both fields on every way out,
  // including a throw from Render. Otherwise this floor's depth would leak into the unit's next
  // use.
  const sys::ScopeGuard restore([&unit] {
    unit->depthOffset_ = 0;
    unit->shadowAltitude_ = 0;
  });
  unit->Render(ofsX, ofsY);
}

}  // namespace game
