// The saved state of a person in the game save's pilot block. The record
// carries no length of its own, so every count read from it is checked
// against the bytes the stream still holds, and the person takes the read
// state only once the whole record has been read.

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/RecordBytes.h"
#include "game/model/Item.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

// The stream still holds count elements of elementBytes each.
int32_t CheckCount(const orvel::InputStreamPtr& stream, int64_t count, int32_t elementBytes, const char16_t* what) {
  // Callers check before they read the elements, so a damaged count fails here and not halfway
  // through the loop. Ten elements of 2 bytes with 15 bytes left throw. A negative Remaining skips
  // the size test and leaves only the sign test.
  const int64_t remaining = stream->Remaining();
  if (count < 0 || (remaining >= 0 && count * elementBytes > remaining)) {
    throw orvel::IllegalFileException(String(u"character ") + what + u": count " + JString::ValueOf(count) +
                                      u" with " + JString::ValueOf(remaining) + u" bytes left");
  }
  return static_cast<int32_t>(count);
}

int32_t SkillCount(const AppData* app) { return app ? app->skillData_.Length() : 0; }

// The record's name in a write that a field cannot hold.
constexpr const char16_t* RECORD = u"character";

// The hangar cell byte that marks no floor; a cell takes 0 to 254.
constexpr uint8_t NO_CELL = 255;

uint8_t CellByte(int32_t value, int32_t id, const char16_t* field) {
  // 255 would fit the byte but read back as no floor, so it is refused like a value too large.
  if (value < 0 || value >= NO_CELL) detail::FieldOverflow(value, RECORD, id, field);
  return static_cast<uint8_t>(value);
}

// The record of the person, written to os; a value that does not fit its
// field fails the write.
void WriteRecord(const Character& c, const AppData* app, const orvel::OutputStreamPtr& os) {
  // The skill list counts its entries in one byte: a longer list fails the
  // write.
  int32_t skills = 0;
  // Counts by the same test as the loop that writes the entries below; if the two differed, the
  // reader would take the wrong number of entries and misread what follows.
  for (int32_t i = 0; i < c.skillLevel_.Length() && i < c.skillLevelMax_.Length(); ++i) {
    if (c.skillLevel_[i] > 0 || c.skillLevelMax_[i] > 0) ++skills;
  }
  if (skills > 255) {
    throw sys::InvalidOperationException(u"character " + JString::ValueOf(c.id_) + u": " + JString::ValueOf(skills) +
                                         u" skills do not fit the one-byte count");
  }

  // Type and state come first because the reader decides from them which fields follow. Each early
  // return here has its twin in readState.
  StreamUtil::WriteByte(os, detail::CheckedByte(c.type_, RECORD, c.id_, u"type"));
  StreamUtil::WriteByte(os, detail::CheckedByte(c.state_, RECORD, c.id_, u"state"));
  if (c.state_ == Character::STATE_REMOVE) return;
  if (c.type_ == Character::TYPE_NETWORK && c.state_ != Character::STATE_MEMBER) return;
  if (c.type_ == Character::TYPE_SPECIAL) {
    StreamUtil::WriteBoolean(os, c.isRoomAppearance_);
    StreamUtil::WriteByte(os, detail::CheckedByte(c.unGuestCount_, RECORD, c.id_, u"guest count"));
    return;
  }
  StreamUtil::WriteBoolean(os, c.mercenaryLock_);

  const bool own = c.type_ == Character::TYPE_PC || c.type_ == Character::TYPE_PUPIL;
  if (c.type_ == Character::TYPE_NETWORK || own) {
    StreamUtil::WriteString(os, c.name_);
    StreamUtil::WriteString(os, c.omit_);
    StreamUtil::WriteInt(os, c.gender_);
    StreamUtil::WriteInt(os, c.head_);
  }
  if (own) {
    StreamUtil::WriteInt(os, c.failedAcquireSkill_.Length());
    for (int8_t v : c.failedAcquireSkill_) StreamUtil::WriteByte(os, v);
    StreamUtil::WriteByte(os, c.failedAcquireBonus_);
    if (c.type_ == Character::TYPE_PUPIL) {
      StreamUtil::WriteInt(os, c.pupilNumber_);
      for (int32_t v : c.estimation_) StreamUtil::WriteInt(os, v);
      StreamUtil::WriteInt(os, c.giftMedal_);
      StreamUtil::WriteInt(os, c.helperCount_);
      StreamUtil::WriteInt(os, c.mercenaryCount_);
    }
  }

  StreamUtil::WriteInt(os, c.job_);
  // One rank per record of the job table, as the reader takes them.
  const int32_t jobs = app && !app->jobData_.IsNull() ? app->jobData_.Length() : c.jobRank_.Length();
  // No count is stored, so ranks lacking in a short array are written as 0 and ranks beyond the
  // table are left out. One short more or less would shift the fields after it.
  for (int32_t i = 0; i < jobs; ++i) StreamUtil::WriteShort(os, i < c.jobRank_.Length() ? c.jobRank_[i] : int16_t{0});
  StreamUtil::WriteInt(os, c.level_);
  StreamUtil::WriteLong(os, c.exp_);

  for (int32_t i = 0; i < Character::STATUS_END; ++i) {
    // Each status takes 32 bits in the record, though the reader keeps 16. The power-up pair is
    // stored just for TYPE_PC, so the type decides the record's length here.
    StreamUtil::WriteInt(os, static_cast<int32_t>(c.status_[i]));
    StreamUtil::WriteInt(os, static_cast<int32_t>(c.trainingStatus_[i]));
    if (c.type_ == Character::TYPE_PC) {
      StreamUtil::WriteInt(os, c.powerupStatus_[i]);
      StreamUtil::WriteInt(os, c.powerupGauge_[i]);
    }
  }

  StreamUtil::WriteInt(os, c.energy_);
  StreamUtil::WriteLong(os, c.energyHealTime_);
  // The plane is stored as its position in airplanes_, so that list must load in the same order.
  // No plane, or one that is not in the list, is stored as -1.
  int32_t planeIndex = -1;
  if (c.plane_ && app) {
    const auto at = std::find(app->airplanes_.begin(), app->airplanes_.end(), c.plane_);
    if (at != app->airplanes_.end()) planeIndex = static_cast<int32_t>(at - app->airplanes_.begin());
  }
  StreamUtil::WriteInt(os, planeIndex);

  for (int32_t i = 0; i < Character::EQUIP_END; ++i) {
    const auto& item = c.equips_[i];
    if (item) {
      StreamUtil::WriteShort(os, detail::CheckedShort(item->itemId_, RECORD, c.id_, u"equipment id"));
      StreamUtil::WriteByte(os, detail::CheckedByte(item->GetQuality(), RECORD, c.id_, u"equipment quality"));
    } else {
      // An empty slot is the short -1 with no quality byte after it, so a slot takes 2 or 3 bytes.
      StreamUtil::WriteShort(os, int16_t{-1});
    }
  }

  StreamUtil::WriteByte(os, static_cast<uint8_t>(skills));
  for (int32_t i = 0; i < c.skillLevel_.Length() && i < c.skillLevelMax_.Length(); ++i) {
    if (c.skillLevel_[i] <= 0 && c.skillLevelMax_[i] <= 0) continue;
    StreamUtil::WriteShort(os, static_cast<int16_t>(i));
    StreamUtil::WriteByte(os, c.skillLevel_[i]);
    StreamUtil::WriteByte(os, c.skillLevelMax_[i]);
  }
  for (int32_t i = 0; i < Character::EQUIPSKILL_MAX; ++i) StreamUtil::WriteShort(os, c.equipSkill_[i]);

  if (c.state_ == Character::STATE_MEMBER) {
    const auto room = c.room_.lock();
    // room_ is a weak reference: a floor that no longer exists is written as 255 for both column
    // and row, like no floor at all.
    StreamUtil::WriteByte(os, room ? CellByte(room->xi_, c.id_, u"hangar column") : NO_CELL);
    StreamUtil::WriteByte(os, room ? CellByte(room->yi_, c.id_, u"hangar row") : NO_CELL);
    StreamUtil::WriteInt(os, c.lastPlaneId_);
    if (!own) {
      StreamUtil::WriteInt(os, c.contractContinue_);
      StreamUtil::WriteInt(os, c.mercenarySortieMax_);
    }
  }
  if (c.type_ == Character::TYPE_NETWORK) {
    StreamUtil::WriteBoolean(os, !c.belongTeam_.IsNull());
    if (!c.belongTeam_.IsNull()) {
      StreamUtil::WriteString(os, c.belongTeam_);
      StreamUtil::WriteLong(os, c.belongTeamId_);
      StreamUtil::WriteInt(os, c.belongNumber_);
      StreamUtil::WriteInt(os, c.belongCharaId_);
    }
    StreamUtil::WriteInt(os, c.bodyEmbelm_);
    StreamUtil::WriteInt(os, c.wingEmbelm_);
  }
  if (c.state_ == Character::STATE_MEMBER) {
    if (!own) StreamUtil::WriteByte(os, detail::CheckedByte(c.sortieCount_, RECORD, c.id_, u"sortie count"));
    const std::pair<int32_t, const char16_t*> aura[] = {{c.auraLevel_, u"aura level"},
                                                        {c.useAuraType_, u"aura type in use"},
                                                        {c.useAuraLevel_, u"aura level in use"},
                                                        {c.delayAuraLevel_, u"delayed aura level"},
                                                        {c.delayAuraWait_, u"delayed aura wait"}};
    for (const auto& [v, field] : aura) StreamUtil::WriteByte(os, detail::CheckedByte(v, RECORD, c.id_, field));
    StreamUtil::WriteShort(os, detail::CheckedShort(c.useAuraFrame_, RECORD, c.id_, u"aura frame"));
  }
}

}  // namespace

// The record has no field tags, so WriteRecord and readState must change together, and a field
// added later needs a save version test on the reading side, as some pupil fields have.
void Character::Serialize(const orvel::OutputStreamPtr& out) {
  // The record is built whole before its first byte reaches out, so a value
  // that does not fit its field leaves out untouched.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  WriteRecord(*this, AppData::Current(), os);
  out->Write(os->ToByteArray());
}

// Leaves the room and plane as saved positions; DeserializeFinal must follow once the hangar and
// the airplanes are loaded.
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
  // Without a save the version counts as 0 and takes the oldest layout, so the save's ints must be
  // in place before a person is read.
  const int32_t version = save ? save->ints[AppData::SAVEI_SAVEDATA_VERSION] : 0;
  const int32_t type = StreamUtil::ReadByte(stream);
  const int32_t state = StreamUtil::ReadByte(stream);
  // Checked before the early returns, because the type picks both the starting values and the
  // layout of the rest.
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
  // The copy may carry an index from an earlier load; a record that ends early would otherwise
  // have DeserializeFinal apply it.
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
      // Bytes beyond the array are read and dropped to keep the stream aligned: 5 stored counts
      // for an array of 3 read 5 and keep 3. A shorter list leaves the rest at their starting
      // values.
      if (i < failedAcquireSkill_.Length()) failedAcquireSkill_[i] = v;
    }
    failedAcquireBonus_ = StreamUtil::ReadByte(stream);
    if (type_ == TYPE_PUPIL) {
      pupilNumber_ = StreamUtil::ReadInt(stream);
      // Older records lack these fields and keep the starting values. A version 4 record holds the
      // estimations and the medal points but not the two counts below, which begin with version 5.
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
  // The record gives no number of ranks, so the length comes from the array itself, which must
  // match the job table the record was written with.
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
    // Without AppData there is no item table, so a filled slot then fails the read, as an unknown
    // item id does.
    const auto data = app ? RecordAt(app->itemData_, itemId) : nullptr;
    if (!data) {
      throw orvel::IllegalFileException(u"character " + JString::ValueOf(id_) + u": equipment " +
                                        JString::ValueOf(itemId) + u" is not in the item table");
    }
    equips_[i] = std::make_shared<Item>(data, quality);
  }

  // The count is read unsigned, as the writer allows up to 255; read signed, 200 would come back
  // as -56. Each entry takes 4 bytes: a short id and two level bytes.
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
    // The writer marks both cells together, so testing the column for NO_CELL is enough below.
    const int32_t column = StreamUtil::ReadUnsignedByte(stream);
    const int32_t row = StreamUtil::ReadUnsignedByte(stream);
    // The floor is found once the loaded hangar is in place.
    deserialize_room_ = column == NO_CELL ? std::array<int32_t, 2>{-1, -1} : std::array<int32_t, 2>{column, row};
    lastPlaneId_ = StreamUtil::ReadInt(stream);
    if (!own) {
      contractContinue_ = StreamUtil::ReadInt(stream);
      mercenarySortieMax_ = StreamUtil::ReadInt(stream);
      // Records up to version 5 hold this limit 8 lower: a stored 12 becomes 20.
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

// Second step of a load: turns the saved positions into links to the floor and plane of the state
// being read. It must run after that state's hangar and airplanes are filled.
void Character::DeserializeFinal() {
  const AppData* app = AppData::Current();
  const PlayState* state = app ? &app->ReadingState() : nullptr;
  // Drops the plane copied from before the load, so a bad index ends with no plane rather than the
  // former one.
  plane_.reset();
  // auto without a reference copies the pair, so the reset on the next line leaves column and row
  // usable; the reset keeps a second call from binding the room again.
  const auto [column, row] = deserialize_room_;
  deserialize_room_ = {-1, -1};
  if (column >= 0 && state && state->hangar_) {
    const auto& floors = state->hangar_->floors_;
    // Floors are stored by row first, and rows may differ in length or be null, so the row is
    // checked before its column. A cell outside the hangar leaves room_ as it was.
    if (!floors.IsNull() && row < floors.Length() && !floors[row].IsNull() && column < floors[row].Length()) {
      room_ = floors[row][column];
    }
  }
  // With 3 planes the index 3 is already outside, and plane_ stays null, as for -1.
  if (!state || deserialize_plane_ < 0 || static_cast<size_t>(deserialize_plane_) >= state->airplanes_.size()) return;
  plane_ = state->airplanes_[static_cast<size_t>(deserialize_plane_)];
}

}  // namespace game
