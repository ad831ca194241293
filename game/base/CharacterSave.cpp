// The saved state of a person in the game save's pilot block. The record
// carries no length of its own, so every count read from it is checked
// against the bytes the stream still holds, and the person takes the read
// state only once the whole record has been read.

#include <algorithm>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

// The stream still holds count elements of elementBytes each.
int32_t CheckCount(const orvel::InputStreamPtr& stream, int64_t count, int32_t elementBytes, const char16_t* what) {
  const int64_t remaining = stream->Remaining();
  if (count < 0 || (remaining >= 0 && count * elementBytes > remaining)) {
    throw orvel::IllegalFileException(String(u"character ") + what + u": count " + JString::ValueOf(count) +
                                      u" with " + JString::ValueOf(remaining) + u" bytes left");
  }
  return static_cast<int32_t>(count);
}

int32_t SkillCount(const AppData* app) { return app ? app->skillData_.Length() : 0; }

}  // namespace

void Character::Serialize(const orvel::OutputStreamPtr& os) {
  const AppData* app = AppData::Current();
  // The skill list counts its entries in one byte: a longer list fails
  // before anything is written.
  int32_t skills = 0;
  for (int32_t i = 0; i < skillLevel_.Length() && i < skillLevelMax_.Length(); ++i) {
    if (skillLevel_[i] > 0 || skillLevelMax_[i] > 0) ++skills;
  }
  if (skills > 255) {
    throw sys::InvalidOperationException(u"character " + JString::ValueOf(id_) + u": " + JString::ValueOf(skills) +
                                         u" skills do not fit the one-byte count");
  }

  StreamUtil::WriteByte(os, static_cast<uint8_t>(type_));
  StreamUtil::WriteByte(os, static_cast<uint8_t>(state_));
  if (state_ == STATE_REMOVE) return;
  if (type_ == TYPE_NETWORK && state_ != STATE_MEMBER) return;
  if (type_ == TYPE_SPECIAL) {
    StreamUtil::WriteBoolean(os, isRoomAppearance_);
    StreamUtil::WriteByte(os, static_cast<uint8_t>(unGuestCount_));
    return;
  }
  StreamUtil::WriteBoolean(os, mercenaryLock_);

  const bool own = type_ == TYPE_PC || type_ == TYPE_PUPIL;
  if (type_ == TYPE_NETWORK || own) {
    StreamUtil::WriteString(os, name_);
    StreamUtil::WriteString(os, omit_);
    StreamUtil::WriteInt(os, gender_);
    StreamUtil::WriteInt(os, head_);
  }
  if (own) {
    StreamUtil::WriteInt(os, failedAcquireSkill_.Length());
    for (int8_t v : failedAcquireSkill_) StreamUtil::WriteByte(os, v);
    StreamUtil::WriteByte(os, failedAcquireBonus_);
    if (type_ == TYPE_PUPIL) {
      StreamUtil::WriteInt(os, pupilNumber_);
      for (int32_t v : estimation_) StreamUtil::WriteInt(os, v);
      StreamUtil::WriteInt(os, giftMedal_);
      StreamUtil::WriteInt(os, helperCount_);
      StreamUtil::WriteInt(os, mercenaryCount_);
    }
  }

  StreamUtil::WriteInt(os, job_);
  // One rank per record of the job table, as the reader takes them.
  const int32_t jobs = app && !app->jobData_.IsNull() ? app->jobData_.Length() : jobRank_.Length();
  for (int32_t i = 0; i < jobs; ++i) StreamUtil::WriteShort(os, i < jobRank_.Length() ? jobRank_[i] : int16_t{0});
  StreamUtil::WriteInt(os, level_);
  StreamUtil::WriteLong(os, exp_);

  for (int32_t i = 0; i < STATUS_END; ++i) {
    StreamUtil::WriteInt(os, static_cast<int32_t>(status_[i]));
    StreamUtil::WriteInt(os, static_cast<int32_t>(trainingStatus_[i]));
    if (type_ == TYPE_PC) {
      StreamUtil::WriteInt(os, powerupStatus_[i]);
      StreamUtil::WriteInt(os, powerupGauge_[i]);
    }
  }

  StreamUtil::WriteInt(os, energy_);
  StreamUtil::WriteLong(os, energyHealTime_);
  int32_t planeIndex = -1;
  if (plane_ && app) {
    const auto at = std::find(app->airplanes_.begin(), app->airplanes_.end(), plane_);
    if (at != app->airplanes_.end()) planeIndex = static_cast<int32_t>(at - app->airplanes_.begin());
  }
  StreamUtil::WriteInt(os, planeIndex);

  for (int32_t i = 0; i < EQUIP_END; ++i) {
    const auto& item = equips_[i];
    if (item) {
      StreamUtil::WriteShort(os, static_cast<int16_t>(item->itemId_));
      StreamUtil::WriteByte(os, static_cast<int8_t>(item->GetQuality()));
    } else {
      StreamUtil::WriteShort(os, int16_t{-1});
    }
  }

  StreamUtil::WriteByte(os, static_cast<uint8_t>(skills));
  for (int32_t i = 0; i < skillLevel_.Length() && i < skillLevelMax_.Length(); ++i) {
    if (skillLevel_[i] <= 0 && skillLevelMax_[i] <= 0) continue;
    StreamUtil::WriteShort(os, static_cast<int16_t>(i));
    StreamUtil::WriteByte(os, skillLevel_[i]);
    StreamUtil::WriteByte(os, skillLevelMax_[i]);
  }
  for (int32_t i = 0; i < EQUIPSKILL_MAX; ++i) StreamUtil::WriteShort(os, equipSkill_[i]);

  if (state_ == STATE_MEMBER) {
    const auto room = room_.lock();
    StreamUtil::WriteByte(os, static_cast<uint8_t>(room ? room->xi_ : 255));
    StreamUtil::WriteByte(os, static_cast<uint8_t>(room ? room->yi_ : 255));
    StreamUtil::WriteInt(os, lastPlaneId_);
    if (!own) {
      StreamUtil::WriteInt(os, contractContinue_);
      StreamUtil::WriteInt(os, mercenarySortieMax_);
    }
  }
  if (type_ == TYPE_NETWORK) {
    StreamUtil::WriteBoolean(os, !belongTeam_.IsNull());
    if (!belongTeam_.IsNull()) {
      StreamUtil::WriteString(os, belongTeam_);
      StreamUtil::WriteLong(os, belongTeamId_);
      StreamUtil::WriteInt(os, belongNumber_);
      StreamUtil::WriteInt(os, belongCharaId_);
    }
    StreamUtil::WriteInt(os, bodyEmbelm_);
    StreamUtil::WriteInt(os, wingEmbelm_);
  }
  if (state_ == STATE_MEMBER) {
    if (!own) StreamUtil::WriteByte(os, static_cast<uint8_t>(sortieCount_));
    for (int32_t v : {auraLevel_, useAuraType_, useAuraLevel_, delayAuraLevel_, delayAuraWait_}) {
      StreamUtil::WriteByte(os, static_cast<int8_t>(v));
    }
    StreamUtil::WriteShort(os, static_cast<int16_t>(useAuraFrame_));
  }
}

void Character::Deserialize(const orvel::InputStreamPtr& stream) {
  // Read into a copy: a damaged record leaves this person as it was. Init
  // gives the copy arrays of its own, so nothing it reads reaches arrays
  // the original still holds.
  Character read(*this);
  read.readState(stream);
  *this = std::move(read);
}

void Character::readState(const orvel::InputStreamPtr& stream) {
  const AppData* app = AppData::Current();
  const auto* save = app ? app->ReadingState().save_.get() : nullptr;
  const int32_t version = save ? save->ints[AppData::SAVEI_SAVEDATA_VERSION] : 0;
  const int32_t type = StreamUtil::ReadByte(stream);
  const int32_t state = StreamUtil::ReadByte(stream);
  if (type < TYPE_SPECIAL || type > TYPE_PUPIL) {
    throw orvel::IllegalFileException(u"character " + JString::ValueOf(id_) + u": type " + JString::ValueOf(type));
  }
  // Fields the record does not store keep the new-game values of the
  // person's stored type; a network pilot starts empty.
  type_ = type;
  if (type == TYPE_NETWORK) {
    Init();
  } else {
    NewGame();
  }
  deserialize_plane_ = -1;
  state_ = state;
  if (state_ == STATE_REMOVE) return;
  if (type_ == TYPE_NETWORK && state_ != STATE_MEMBER) return;
  if (type_ == TYPE_SPECIAL) {
    isRoomAppearance_ = StreamUtil::ReadBoolean(stream);
    unGuestCount_ = StreamUtil::ReadByte(stream);
    return;
  }
  mercenaryLock_ = StreamUtil::ReadBoolean(stream);

  const bool own = type_ == TYPE_PC || type_ == TYPE_PUPIL;
  if (type_ == TYPE_NETWORK || own) {
    name_ = StreamUtil::ReadString(stream);
    omit_ = StreamUtil::ReadString(stream);
    gender_ = StreamUtil::ReadInt(stream);
    head_ = StreamUtil::ReadInt(stream);
  }
  if (own) {
    const int32_t n = CheckCount(stream, StreamUtil::ReadInt(stream), 1, u"failed skill counts");
    for (int32_t i = 0; i < n; ++i) {
      const int8_t v = StreamUtil::ReadByte(stream);
      if (i < failedAcquireSkill_.Length()) failedAcquireSkill_[i] = v;
    }
    failedAcquireBonus_ = StreamUtil::ReadByte(stream);
    if (type_ == TYPE_PUPIL) {
      pupilNumber_ = StreamUtil::ReadInt(stream);
      if (version > 3) {
        for (int32_t& v : estimation_) v = StreamUtil::ReadInt(stream);
        giftMedal_ = StreamUtil::ReadInt(stream);
      }
      if (version > 4) {
        helperCount_ = StreamUtil::ReadInt(stream);
        mercenaryCount_ = StreamUtil::ReadInt(stream);
      }
    }
  }

  job_ = StreamUtil::ReadInt(stream);
  CheckCount(stream, jobRank_.Length(), 2, u"job ranks");
  for (int32_t i = 0; i < jobRank_.Length(); ++i) jobRank_[i] = StreamUtil::ReadShort(stream);
  level_ = StreamUtil::ReadInt(stream);
  exp_ = StreamUtil::ReadLong(stream);

  for (int32_t i = 0; i < STATUS_END; ++i) {
    status_[i] = static_cast<int16_t>(StreamUtil::ReadInt(stream));
    trainingStatus_[i] = static_cast<int16_t>(StreamUtil::ReadInt(stream));
    if (type_ == TYPE_PC) {
      powerupStatus_[i] = StreamUtil::ReadInt(stream);
      powerupGauge_[i] = StreamUtil::ReadInt(stream);
    }
  }

  energy_ = StreamUtil::ReadInt(stream);
  energyHealTime_ = StreamUtil::ReadLong(stream);
  deserialize_plane_ = StreamUtil::ReadInt(stream);

  for (int32_t i = 0; i < EQUIP_END; ++i) {
    const int32_t itemId = StreamUtil::ReadShort(stream);
    // An empty slot stays empty, whatever the new-game equipment was.
    if (itemId == -1) {
      equips_[i] = nullptr;
      continue;
    }
    const int32_t quality = StreamUtil::ReadByte(stream);
    const auto data = app ? RecordAt(app->itemData_, itemId) : nullptr;
    if (!data) {
      throw orvel::IllegalFileException(u"character " + JString::ValueOf(id_) + u": equipment " +
                                        JString::ValueOf(itemId) + u" is not in the item table");
    }
    equips_[i] = std::make_shared<Item>(data, quality);
  }

  const int32_t skills = CheckCount(stream, StreamUtil::ReadUnsignedByte(stream), 4, u"skills");
  for (int32_t i = 0; i < skills; ++i) {
    const int32_t skill = StreamUtil::ReadShort(stream);
    const int8_t level = StreamUtil::ReadByte(stream);
    const int8_t max = StreamUtil::ReadByte(stream);
    if (skill < 0 || skill >= skillLevel_.Length()) {
      throw orvel::IllegalFileException(u"character " + JString::ValueOf(id_) + u": skill " + JString::ValueOf(skill) +
                                        u" of " + JString::ValueOf(SkillCount(app)));
    }
    skillLevel_[skill] = level;
    skillLevelMax_[skill] = max;
  }
  for (int32_t i = 0; i < EQUIPSKILL_MAX; ++i) equipSkill_[i] = StreamUtil::ReadShort(stream);

  if (state_ == STATE_MEMBER) {
    const int32_t column = StreamUtil::ReadUnsignedByte(stream);
    const int32_t row = StreamUtil::ReadUnsignedByte(stream);
    // The floor is found once the loaded hangar is in place.
    deserialize_room_ = column == 255 ? std::array<int32_t, 2>{-1, -1} : std::array<int32_t, 2>{column, row};
    lastPlaneId_ = StreamUtil::ReadInt(stream);
    if (!own) {
      contractContinue_ = StreamUtil::ReadInt(stream);
      mercenarySortieMax_ = StreamUtil::ReadInt(stream);
      if (version <= 5) mercenarySortieMax_ += 8;
    }
  }
  if (type_ == TYPE_NETWORK) {
    if (StreamUtil::ReadBoolean(stream)) {
      belongTeam_ = StreamUtil::ReadString(stream);
      belongTeamId_ = StreamUtil::ReadLong(stream);
      belongNumber_ = StreamUtil::ReadInt(stream);
      belongCharaId_ = StreamUtil::ReadInt(stream);
    }
    bodyEmbelm_ = StreamUtil::ReadInt(stream);
    wingEmbelm_ = StreamUtil::ReadInt(stream);
  }
  if (state_ == STATE_MEMBER) {
    if (!own) sortieCount_ = StreamUtil::ReadByte(stream);
    auraLevel_ = StreamUtil::ReadByte(stream);
    useAuraType_ = StreamUtil::ReadByte(stream);
    useAuraLevel_ = StreamUtil::ReadByte(stream);
    delayAuraLevel_ = StreamUtil::ReadByte(stream);
    delayAuraWait_ = StreamUtil::ReadByte(stream);
    useAuraFrame_ = StreamUtil::ReadShort(stream);
  }
}

void Character::DeserializeFinal() {
  const AppData* app = AppData::Current();
  const PlayState* state = app ? &app->ReadingState() : nullptr;
  plane_.reset();
  const auto [column, row] = deserialize_room_;
  deserialize_room_ = {-1, -1};
  if (column >= 0 && state && state->hangar_) {
    const auto& floors = state->hangar_->floors_;
    if (!floors.IsNull() && row < floors.Length() && !floors[row].IsNull() && column < floors[row].Length()) {
      room_ = floors[row][column];
    }
  }
  if (!state || deserialize_plane_ < 0 || static_cast<size_t>(deserialize_plane_) >= state->airplanes_.size()) return;
  plane_ = state->airplanes_[static_cast<size_t>(deserialize_plane_)];
}

}  // namespace game
