// Script commands that reach into the rooms, the hangar and the gift
// screens: room-object marks, gifts of packed element numbers, delivered
// aircraft and the durability upgrade.

#include <algorithm>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

// Carries out event-script commands on the pub's room objects, the player's aircraft and the
// screens that show a gift. A command row starts with the command number and its arguments follow;
// character indexes go through one lookup that throws on an empty entry. The gift and delivery
// paths build their object, store it if it is an aircraft, push a form and return that same form
// to the caller. The durability upgrade shows no screen and works directly on the owned aircraft.
std::shared_ptr<Character> CharacterAt(const Array<std::shared_ptr<Character>>& table, int32_t index) {
  auto chara = RecordAt(table, index);
  if (!chara) throw sys::ArgumentOutOfRangeException(u"no character " + orvel::JInteger::ToString(index));
  return chara;
}

}  // namespace

void AppDataEvents::roomObjectCommand(const IntArray& row) {
  const bool erase = row[0] == EventData::SCR_ERASE_ROOMOBJ;
  const int32_t type = row[1];
  const auto objects = GameForm::GetRoomObjects(type, RoomObject::SCENE_PUB);
  std::shared_ptr<RoomObject> target;
  std::shared_ptr<Character> chara;
  if (row.Length() >= 3) {
    chara = CharacterAt(characters_, row[2]);
    // The third number serves twice, as the index into characters_ and as the id_ looked for among
    // the objects' characters.
    const auto found = std::find_if(objects.begin(), objects.end(), [&](const auto& obj) {
      const auto shown = obj->GetChara();
      return shown && shown->id_ == row[2];
    });
    if (found != objects.end()) target = *found;
  } else if (!objects.empty()) {
    target = objects.front();
  } else {
    AddRoomObjectEmphasis(RoomObject::SCENE_PUB, type, nullptr);
    return;
  }
  if (target) {
    if (erase) {
      // Matching is by pointer, so other objects of the same type stay in the pub.
      pubObjects_.erase(std::remove(pubObjects_.begin(), pubObjects_.end(), target), pubObjects_.end());
    } else {
      target->FlagOn(RoomObject::FLAG_EMPHASIS);
    }
    return;
  }
  // Not in the room yet: the mark waits for the object.
  AddRoomObjectEmphasis(RoomObject::SCENE_PUB, type, std::make_shared<DataPack>(chara));
  if (type == RoomObject::TYPE_GUEST) SetGuestChara(row[2], true);
}

FormPtr AppDataEvents::giftCommand(const IntArray& row, int32_t screenType, const IntTable& script) {
  const int32_t len = row.Length();
  const bool random = row[0] == EventData::SCR_GIFT_RANDOM;
  if (len < 2) throw sys::ArgumentException(u"script command " + orvel::JInteger::ToString(row[0]) + u" names no gift");
  // A random row holds only candidates after the command number: with four numbers in the row, the
  // index is Random(3) + 1.
  const int32_t element = random ? row[Util::Random(len - 1) + 1] : row[1];
  // The giver is settled first: a bad index changes nothing.
  const auto giver = !random && len >= 4 ? CharacterAt(characters_, row[3]) : GetScriptChara(row, script);
  const auto pack = UnpackElements(element);
  // An aircraft skips the requested screen type: it is registered and added to the hangar here,
  // then shown on its own form.
  if (pack && (pack->type_ == DataPack::TYPE_PLANE_DATA || pack->type_ == DataPack::TYPE_PLANE) && pack->GetPlane()) {
    const auto plane = pack->GetPlane();
    if (plane->GetData()) plane->GetData()->SetAcquire();
    plane->Regist();
    AddAirplane(plane);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_GET_AIRPLANE);
    form->airplane_ = plane;
    App().Push(form);
    return form;
  }
  auto form = std::make_shared<SubForm>(screenType);
  // The screen hands over an object of its own.
  form->data_ = UnpackElements(element);
  // Only a named gift reads the third number as its option, since in a random row that place holds
  // another candidate. An element that unpacks to nothing leaves data_ null, hence the check.
  if (!random && len >= 3 && form->data_) form->data_->SetOption(row[2]);
  form->chara_ = giver;
  App().Push(form);
  return form;
}

FormPtr AppDataEvents::deliverCommand(int32_t sub) {
  std::shared_ptr<AirplaneData> model;
  if (sub == 0) {
    // The first type in table order with rare_ equal to 1 wins; later ones are not looked at.
    for (int32_t i = 0; !model && !airplaneData_.IsNull() && i < airplaneData_.Length(); ++i) {
      if (airplaneData_[i] && airplaneData_[i]->rare_ == 1) model = airplaneData_[i];
    }
    if (!model) throw sys::InvalidOperationException(u"script command 42 delivers a rare aircraft, but no type is rare");
  } else {
    const int32_t id = save_->ints[SAVEI_DELIVER_PLANE];
    model = RecordAt(airplaneData_, id);
    if (!model) throw sys::ArgumentOutOfRangeException(u"no aircraft type " + orvel::JInteger::ToString(id));
    model->SetAcquire();
  }
  auto plane = std::make_shared<Airplane>(model);
  plane->Regist();
  AddAirplane(plane);
  auto form = std::make_shared<RunwayForm>(RunwayForm::TYPE_DELIVER);
  form->airplane_ = plane;
  App().Push(form);
  return form;
}

// Works in two passes around the flag, because the old shares can't be measured once the raised
// table is in force. For example, 45 of 60 gives a share of 75; if the new full value is 80, the
// aircraft ends at 60.
void AppDataEvents::raiseDurabilities() {
  // Each aircraft keeps its share of durability across the raised table.
  std::vector<int64_t> ratios;
  ratios.reserve(airplanes_.size());
  for (const auto& plane : airplanes_) {
    // An empty place still pushes a 0, which keeps ratios and airplanes_ in step by index.
    ratios.push_back(plane ? sys::Div<int64_t>(int64_t{plane->durability_} * 100, plane->GetDurabilityMax(true)) : 0);
  }
  On(FLAG_DURABILITY_UP);
  for (size_t i = 0; i < airplanes_.size(); ++i) {
    const auto& plane = airplanes_[i];
    if (!plane) continue;
    // Lifts a low durabilityMax_ to 30 percent of the table value: with 200 in the table, 50
    // becomes 60 while 70 stays.
    plane->durabilityMax_ = std::max(plane->durabilityMax_, plane->GetDurabilityMax(false) * 30 / 100);
    const int64_t full = plane->GetDurabilityMax(true);
    // The old durability is the lower bound, so rounding in the percentage can't cost points; the
    // next line then caps the result at the full value.
    const int64_t kept = std::max<int64_t>(sys::Div<int64_t>(ratios[i] * full, 100), plane->durability_);
    plane->durability_ = static_cast<int32_t>(std::min<int64_t>(kept, full));
  }
}

}  // namespace game
