// The pub's traffic: in the distant view whales and yachts far out, and a
// helicopter, an aircraft and a boat that land and take off one at a time;
// in front, now and then a resident walking by.

#include "framework/runtime/math/OrvelMath.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// The farthest layer of the view: its y and its scroll.
constexpr int32_t FAR_Y = GameForm::DISTVIEW_INFO[0][GameForm::DISTVIEWINFO_Y];
constexpr int32_t FAR_SCROLL = GameForm::DISTVIEW_INFO[0][GameForm::DISTVIEWINFO_SCROLL];
// Tries to find a free place for each whale or yacht.
constexpr int32_t FAR_TRIES = 10;
// An aircraft may follow one that has been landing or taking off this long.
constexpr int32_t PLANE_FOLLOW_FRAMES = 6;
// Aircraft in a row in one direction.
constexpr int32_t PLANES_IN_A_ROW = 3;

int32_t takeoffY(int32_t kind) { return RoomObject::GetTakeoffPosition(kind)[1]; }

float takeoffX(int32_t kind) { return static_cast<float>(RoomObject::GetTakeoffPosition(kind)[0]); }

// The frames the object's first command, a take-off or a landing, has run;
// -1 for any other first command.
int32_t flightFrames(const RoomObject& obj) {
  const int32_t id = obj.GetFirstScriptId();
  if (id != RoomObject::SCR_TAKEOFF && id != RoomObject::SCR_LANDING) return -1;
  const auto first = obj.GetFirstScript();
  return first->command[RoomObject::SCR_FLIGHT_FRAMES];
}

}  // namespace

void GameForm::buildDistantView() {
  distViewHeli_.reset();
  distViewPlane_.reset();
  distViewBoat_.reset();
  distViewEtc_.clear();
  distViewPlaneCount_ = {0, 0};
  const int32_t far = 2 + Util::Random(3);
  for (int32_t n = 0; n < far; ++n) {
    for (int32_t attempt = 0; attempt < FAR_TRIES; ++attempt) {
      const int32_t m = Util::Random(60);
      const int32_t o = Util::Random(18);
      bool overlaps = false;
      for (const auto& other : distViewEtc_) {
        if (orvel::OrvelMath::CheckHitRect(m + 149, FAR_Y - 53 + o, 12, 6, static_cast<int32_t>(other->x_) - 6,
                                           static_cast<int32_t>(other->y_) - 3, 12, 6)) {
          overlaps = true;
          break;
        }
      }
      if (overlaps) continue;
      const int32_t kind = Util::Random(100) < 50 ? RoomObject::VIEWOBJ_WHALE : RoomObject::VIEWOBJ_YACHT;
      const int32_t dir = Util::Random(2) != 0 ? 3 : 1;
      auto obj = AddRoomViewObject(kind, static_cast<float>(m + 155), static_cast<float>(FAR_Y - 50 + o), 0, dir,
                                   FAR_SCROLL);
      obj->count_ = Util::Random(1000);
      distViewEtc_.push_back(obj);
      break;
    }
  }
  if (Util::Random(3) == 0) {
    const int32_t kind = RoomObject::VIEWOBJ_HELI1 + Util::Random(3);
    const int32_t dir = Util::Random(2) != 0 ? 1 : 3;
    auto heli = AddRoomViewObject(kind, takeoffX(kind), static_cast<float>(takeoffY(kind)), 0, dir, FAR_SCROLL);
    heli->AddCommandWait(60 + Util::Random(200));
    heli->AddCommandTakeOff();
    heli->AddCommandRemove();
    distViewHeli_ = heli;
  }
  if (Util::Random(3) == 0) {
    const int32_t kind = RoomObject::VIEWOBJ_BOAT;
    auto boat = AddRoomViewObject(kind, takeoffX(kind), static_cast<float>(takeoffY(kind)), 0, 3, FAR_SCROLL);
    boat->AddCommandWait(60 + Util::Random(200));
    boat->AddCommandTakeOff();
    boat->AddCommandRemove();
    distViewBoat_ = boat;
  }
}

void GameForm::updateDistantView() {
  // The aircraft: a new one may follow one that is well under way, but never
  // a fourth in a row in the same direction.
  if (distViewPlane_ && distViewPlane_->state_ == RoomObject::STATE_REMOVE) distViewPlane_.reset();
  if (Util::Random(100) == 0) {
    int32_t d = -1;
    if (distViewPlane_) {
      const int32_t frames = flightFrames(*distViewPlane_);
      if (frames >= PLANE_FOLLOW_FRAMES && Util::Random(5) == 0) {
        d = distViewPlane_->GetFirstScriptId() == RoomObject::SCR_LANDING ? 1 : 0;
      }
    } else {
      d = Util::Random(2);
    }
    if (d != -1 && distViewPlaneCount_[static_cast<size_t>(d)] < PLANES_IN_A_ROW) {
      distViewPlaneCount_[static_cast<size_t>(d)] += 1;
      distViewPlaneCount_[static_cast<size_t>(1 - d)] = 0;
      const int32_t kind = RoomObject::VIEWOBJ_PLANE1 + Util::Random(3);
      const auto y = static_cast<float>(takeoffY(kind));
      if (d == 1) {
        distViewPlane_ = AddRoomViewObject(kind, 260, y, RoomObject::PLANE_ALTITUDE, 3, FAR_SCROLL);
        distViewPlane_->AddCommandLanding();
      } else {
        distViewPlane_ = AddRoomViewObject(kind, -20, y, 0, 1, FAR_SCROLL);
        distViewPlane_->AddCommandTakeOff();
      }
      distViewPlane_->AddCommandRemove();
    }
  }
  // The helicopter: another may come once this one is gone or leaving.
  if (distViewHeli_ && (distViewHeli_->state_ == RoomObject::STATE_REMOVE ||
                        distViewHeli_->GetFirstScriptId() == RoomObject::SCR_TAKEOFF)) {
    distViewHeli_.reset();
  }
  if (!distViewHeli_ && Util::Random(80) == 0) {
    const int32_t side = Util::Random(2);
    const int32_t kind = RoomObject::VIEWOBJ_HELI1 + Util::Random(3);
    auto heli = AddRoomViewObject(kind, side != 0 ? 260.0f : -20.0f, static_cast<float>(takeoffY(kind)),
                                  RoomObject::HELI_ALTITUDE, side != 0 ? 3 : 1, FAR_SCROLL);
    heli->AddCommandLanding();
    heli->AddCommandWait(40 + Util::Random(80));
    heli->AddCommandTakeOff();
    heli->AddCommandRemove();
    distViewHeli_ = heli;
  }
  // The boat: one at a time.
  if (distViewBoat_ && distViewBoat_->state_ == RoomObject::STATE_REMOVE) distViewBoat_.reset();
  if (!distViewBoat_ && Util::Random(80) == 0) {
    const int32_t kind = RoomObject::VIEWOBJ_BOAT;
    auto boat = AddRoomViewObject(kind, 260, static_cast<float>(takeoffY(kind)), 0, 3, FAR_SCROLL);
    boat->AddCommandLanding();
    boat->AddCommandWait(60 + Util::Random(200));
    boat->AddCommandTakeOff();
    boat->AddCommandRemove();
    distViewBoat_ = boat;
  }
}

void GameForm::sendPasserBy() {
  const int32_t k = passersCount_ < 5 ? 50 * (passersCount_ + 1) : 300;
  if (Util::Random(k) != 0) return;
  AppData& app = AppData::GetInstance();
  const auto& present = GetExistResidentList();
  std::vector<int32_t> candidates;
  for (int32_t i = 0; i < app.walkResidents_.Length(); ++i) {
    const int32_t id = app.walkResidents_[i];
    if (id < 0 || id >= static_cast<int32_t>(present.size()) || !present[static_cast<size_t>(id)]) {
      candidates.push_back(id);
    }
  }
  if (candidates.empty()) return;
  const auto chara = pubCharacter(takeRandomId(candidates));
  if (!chara) return;
  const int32_t width = gameViewWidth();
  const bool fromRight = Util::Random(2) != 0;
  const int32_t dir = fromRight ? 3 : 1;
  const auto x = static_cast<float>(fromRight ? width + 20 : -20);
  const auto y = static_cast<float>(fromRight ? VIEW_H - 172 : VIEW_H - 165);
  auto obj = AddRoomObject(RoomObject::TYPE_PASSERS, std::make_shared<DataPack>(chara), x, y, 0, 12, 0, 0,
                           sys::Array<int32_t>());
  obj->dir_ = dir;
  obj->seb_ = AppData::GetResidentRotateBody(11, dir);
  obj->AddCommandMove(fromRight ? -20 : width + 20, 2147483647);
  obj->AddCommandWait(200);
  obj->AddCommandRemove();
  ++passersCount_;
}

}  // namespace game
