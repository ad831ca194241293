// The base screen's registry of room objects: the searches over the pub's
// and the hangar's lists, the pub's additions, and the hit test under a
// point.

#include <cmath>

#include "engine/sys/Exception.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

namespace {

using List = std::vector<RoomObjectPtr>;

// An absent hangar gives the static empty list, which outlives the returned reference. Any other
// scene throws, -1 included, so searchOrder has to resolve -1 first.
const List& sceneList(const AppData& app, int32_t scene) {
  static const List none;
  if (scene == RoomObject::SCENE_PUB) return app.pubObjects_;
  if (scene == RoomObject::SCENE_HANGAR) return app.hangar_ ? app.hangar_->roomObjects_ : none;
  throw sys::ArgumentOutOfRangeException(u"no room-object scene " + orvel::JInteger::ToString(scene));
}

// The scenes a search walks, in order.
std::vector<int32_t> searchOrder(const AppData& app, int32_t scene) {
  // With -1 both scenes are searched, the current one first, or the pub first if frmGame_ is no
  // GameForm. The 1 - current below relies on the two scene ids being 0 and 1.
  if (scene != -1) return {scene};
  const auto* base = dynamic_cast<const GameForm*>(app.frmGame_.get());
  const int32_t current = base ? base->GetSceneType() : RoomObject::SCENE_PUB;
  return {current, 1 - current};
}

// Compares addresses, not contents: an equal copy does not match. Null data matches objects that
// hold none.
bool matchesData(const RoomObject& obj, const std::shared_ptr<sys::Object>& data) {
  const sys::Object* held = obj.data_ ? obj.data_->data_.get() : nullptr;
  return held == data.get();
}

// Walks the lists in search order until found answers true.
template <typename Found>
void walk(int32_t scene, Found found) {
  // A true from found ends the search in both scenes, not just the current list. The callback must
  // not add or remove objects, as that would invalidate the running iteration.
  const AppData& app = AppData::GetInstance();
  for (const int32_t s : searchOrder(app, scene)) {
    for (const auto& obj : sceneList(app, s)) {
      if (obj && found(obj)) return;
    }
  }
}

}  // namespace

// Always adds to the pub, at the end of its list. The returned pointer shares the listed object,
// so callers can go on setting it up or queue commands on it.
RoomObjectPtr GameForm::AddRoomObject(int32_t type, const std::shared_ptr<DataPack>& data, float x, float y, float h,
                                      int32_t seb, int32_t frame, int32_t flag, const sys::Array<int32_t>& var) {
  auto obj = std::make_shared<RoomObject>();
  obj->Init(RoomObject::SCENE_PUB, type, data, x, y, h, seb, frame, flag, var);
  if (data && data->type_ == DataPack::TYPE_CHARA) obj->count_ = Util::Random(20);
  AppData::GetInstance().pubObjects_.push_back(obj);
  return obj;
}

// The view object's id travels as the DataPack's content, while direction and scroll are set after
// the object has joined the list.
RoomObjectPtr GameForm::AddRoomViewObject(int32_t viewObjId, float x, float y, float h, int32_t dir, int32_t scroll) {
  auto obj = AddRoomObject(RoomObject::TYPE_VIEWOBJECT, std::make_shared<DataPack>(viewObjId), x, y, h, 0, 0, 0,
                           sys::Array<int32_t>());
  obj->dir_ = dir;
  obj->scroll_ = scroll;
  return obj;
}

// Returns the first match in search order, or null.
RoomObjectPtr GameForm::GetRoomObject(int32_t type, int32_t scene) {
  RoomObjectPtr hit;
  walk(scene, [&](const RoomObjectPtr& obj) {
    if (obj->type_ != type) return false;
    hit = obj;
    return true;
  });
  return hit;
}

// Answering false throughout keeps the walk going to the end of every list searched.
std::vector<RoomObjectPtr> GameForm::GetRoomObjects(int32_t type, int32_t scene) {
  std::vector<RoomObjectPtr> found;
  walk(scene, [&](const RoomObjectPtr& obj) {
    if (obj->type_ == type) found.push_back(obj);
    return false;
  });
  return found;
}

// Type -1 accepts any type; SetSeatChara uses this to get from a character to its pub object.
RoomObjectPtr GameForm::GetRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data, int32_t scene) {
  RoomObjectPtr hit;
  walk(scene, [&](const RoomObjectPtr& obj) {
    if ((type != -1 && obj->type_ != type) || !matchesData(*obj, data)) return false;
    hit = obj;
    return true;
  });
  return hit;
}

// Only the first object of the type is judged: if it is invisible or cannot talk, a later one that
// would pass is not tried.
bool GameForm::CheckTouchableRoomObject(int32_t type) {
  const auto obj = GetRoomObject(type, -1);
  return obj && obj->Check(RoomObject::FLAG_TALK) && !obj->Check(RoomObject::FLAG_INVISIBLE);
}

bool GameForm::CheckTouchableRoomObject(const std::shared_ptr<sys::Object>& data) {
  const auto obj = GetRoomObject(-1, data, -1);
  return obj && obj->Check(RoomObject::FLAG_TALK) && !obj->Check(RoomObject::FLAG_INVISIBLE);
}

// Nothing is hit unless this form is on top and the application has focus. Only the current scene
// is tested.
RoomObjectPtr GameForm::GetTouchObject(int32_t x, int32_t y, bool ignoreTalkWait) {
  const auto* app = orvel::IApplication::GetCurrentApp();
  const auto* forms = orvel::FormManagerBase::GetInstance();
  if (forms == nullptr || forms->GetTopForm().get() != this || app == nullptr || !app->Focus()) return nullptr;
  RoomObjectPtr nearest;
  int32_t best = 0;
  for (const auto& obj : sceneList(AppData::GetInstance(), GetSceneType())) {
    if (!obj) continue;
    const int32_t measure = obj->CheckHit(x, y, ignoreTalkWait);
    if (measure < 0) continue;
    // Distances are compared as whole numbers: measures 10 and 15 both become 3. On such a tie the
    // strict comparison keeps the object earlier in the list.
    const auto d = static_cast<int32_t>(std::sqrt(static_cast<double>(measure)));
    if (!nearest || d < best) {
      nearest = obj;
      best = d;
    }
  }
  return nearest;
}

// Finds nothing while touchCameraPoint_ has entries; otherwise tests the current scene's own
// cursor.
RoomObjectPtr GameForm::GetTouchObject(bool ignoreTalkWait) {
  if (!touchCameraPoint_.empty()) return nullptr;
  const auto& cursor = cursor_[static_cast<size_t>(GetSceneType())];
  return GetTouchObject(cursor[0], cursor[1], ignoreTalkWait);
}

}  // namespace game
