// The two forms in which pilots travel between players: the upload form, a
// byte record of the whole pilot, and the challenge info, a short text of
// what a rival's pilot shows and fights with. Both come from other
// installations, so the readers take nothing on trust: every id is checked
// against the tables, names are capped, and a form no writer of this layout
// produces is refused as a whole.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Item.h"

namespace game {

using orvel::IllegalFileException;
using orvel::JInteger;
using orvel::StreamUtil;
using orvel::StringUtil;

namespace {

// The upload form holds the number of skills in one signed byte, which sets this limit.
constexpr int32_t SKILL_ENTRY_MAX = std::numeric_limits<int8_t>::max();

// A table that is not loaded counts as empty, so the checks below refuse each id instead of
// indexing into null.
int32_t TableLength(const auto& table) { return table.IsNull() ? 0 : table.Length(); }

// Falls back to def when there is no save or its array is too short for the slot.
int32_t SaveInt(int32_t slot, int32_t def) {
  const auto& save = AppData::GetInstance().save_;
  if (!save || save->ints.IsNull() || slot >= save->ints.Length()) return def;
  return save->ints[slot];
}

// Being noreturn, it lets the checks below go on without an else branch: code after a failed check
// does not run.
[[noreturn]] void Refuse(const String& what) { throw IllegalFileException(u"pilot form: " + what); }

String Num(int64_t v) { return orvel::JLong::ToString(v); }

// A null name passes; just the length is limited.
void CheckName(const String& name, const char16_t* what) {
  if (!name.IsNull() && name.Length() > Character::WIRE_NAME_MAX) {
    Refuse(String(what) + u" of " + Num(name.Length()) + u" units, at most " + Num(Character::WIRE_NAME_MAX));
  }
}

// -1 is accepted as well as the listed genders.
void CheckGender(int32_t gender) {
  if (gender < -1 || gender >= Character::GENDER_END) Refuse(u"gender " + Num(gender));
}

void CheckJob(int32_t job) {
  const auto& jobs = AppData::GetInstance().jobData_;
  // A gap in the table, a null row within its length, is refused like a number outside it.
  if (job < 0 || job >= TableLength(jobs) || !jobs[job]) Refuse(u"job " + Num(job));
}

void CheckSkill(int32_t skill, int32_t skills) {
  if (skill < 0 || skill >= skills) Refuse(u"skill " + Num(skill));
}

void CheckItem(int32_t itemId) {
  const auto& items = AppData::GetInstance().itemData_;
  if (itemId < 0 || itemId >= TableLength(items) || !items[itemId]) Refuse(u"item " + Num(itemId));
}

// Looks and progress of a pilot from another player. Levels and power-up
// steps enter the status formulas as multipliers, so they stay within what
// a status's 16 bits can hold; -1 is the head of a resident.
void CheckHead(int32_t head) {
  if (head < -1 || head > std::numeric_limits<int16_t>::max()) Refuse(u"head " + Num(head));
}

void CheckLevel(int32_t level) {
  if (level < 1 || level > std::numeric_limits<int16_t>::max()) Refuse(u"level " + Num(level));
}

// Narrows to 16 bits by refusing what does not fit, where a bare cast would turn 40000 into
// -25536.
int16_t Short(int32_t v, const char16_t* what) {
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
    Refuse(String(what) + u" " + Num(v));
  }
  return static_cast<int16_t>(v);
}

}  // namespace

// DeserializeUpload reads these fields by position, so a change of order or width here has to be
// made there too. Skills are sparse: one is listed when its level or its maximum is above zero.
void Character::SerializeUpload(const orvel::OutputStreamPtr& os) const {
  std::vector<int32_t> skills;
  for (int32_t i = 0; i < skillLevel_.Length() && i < skillLevelMax_.Length(); ++i) {
    if (skillLevel_[i] > 0 || skillLevelMax_[i] > 0) skills.push_back(i);
  }
  // Checked before the first write, so a pilot with too many skills leaves no half form in the
  // stream.
  if (skills.size() > static_cast<size_t>(SKILL_ENTRY_MAX)) {
    throw sys::InvalidOperationException(u"the upload form carries at most 127 skills, the pilot has " +
                                         Num(static_cast<int64_t>(skills.size())));
  }
  StreamUtil::WriteInt(os, SaveInt(AppData::SAVEI_SAVEDATA_VERSION, 16));
  StreamUtil::WriteInt(os, UPLOAD_CODE);
  StreamUtil::WriteString(os, name_);
  StreamUtil::WriteString(os, omit_);
  StreamUtil::WriteInt(os, gender_);
  StreamUtil::WriteInt(os, head_);
  StreamUtil::WriteInt(os, job_);
  const int32_t jobs = TableLength(AppData::GetInstance().jobData_);
  // The form has one rank for each job in the table, with 0 where the pilot's array is shorter.
  // The reader takes as many as its own jobRank_ holds, so the two lengths must agree or the
  // fields after them shift.
  for (int32_t i = 0; i < jobs; ++i) {
    StreamUtil::WriteShort(os, i < jobRank_.Length() ? jobRank_[i] : int16_t{0});
  }
  StreamUtil::WriteInt(os, level_);
  StreamUtil::WriteLong(os, exp_);
  for (int32_t i = 0; i < STATUS_END; ++i) {
    StreamUtil::WriteInt(os, int32_t{status_[i]});
    StreamUtil::WriteInt(os, int32_t{trainingStatus_[i]});
    StreamUtil::WriteInt(os, powerupStatus_[i]);
  }
  StreamUtil::WriteInt(os, energy_);
  StreamUtil::WriteByte(os, static_cast<int8_t>(skills.size()));
  for (const int32_t id : skills) {
    StreamUtil::WriteShort(os, static_cast<int16_t>(id));
    StreamUtil::WriteByte(os, skillLevel_[id]);
    StreamUtil::WriteByte(os, skillLevelMax_[id]);
  }
  for (int32_t i = 0; i < EQUIPSKILL_MAX; ++i) StreamUtil::WriteShort(os, equipSkill_[i]);
  for (int32_t i = 0; i < EQUIP_END; ++i) {
    const auto& item = equips_[i];
    // Just the item's id travels, with -1 for an empty slot.
    StreamUtil::WriteInt(os, item && item->GetData() ? item->GetData()->id_ : -1);
  }
  // The emblems come from the player's save, not from the pilot; the reader keeps them in the
  // pilot's bodyEmbelm_ and wingEmbelm_.
  StreamUtil::WriteInt(os, SaveInt(AppData::SAVEI_BODY_EMBELM, -1));
  StreamUtil::WriteInt(os, SaveInt(AppData::SAVEI_WING_EMBELM, -1));
}

// Fields are set while they are read, so a refusal half way leaves the record partly changed. Call
// it on a new record that can be dropped, as ArenaTeam does.
void Character::DeserializeUpload(const orvel::InputStreamPtr& stream, const ArenaTeam* team) {
  AppData& app = AppData::GetInstance();
  // Fields the form does not carry keep their new-game values. The record
  // starts as the network pilot it becomes, so none of a hireable pilot's
  // new-game steps (its job chain, learnt skills and starting equipment)
  // adds to what the form says.
  type_ = TYPE_NETWORK;
  NewGame();
  type_ = TYPE_NETWORK;
  state_ = STATE_FINDED;
  // The version is read to keep the position and to appear in the error text; just the code
  // decides whether the form is accepted.
  const int32_t version = StreamUtil::ReadInt(stream);
  const int32_t code = StreamUtil::ReadInt(stream);
  if (code != UPLOAD_CODE) {
    throw IllegalFileException(u"ｷｬﾗｸﾀのﾃﾞｰﾀｺｰﾄﾞが不正:" + Num(version) + u"," + Num(code));
  }
  name_ = StreamUtil::ReadString(stream);
  CheckName(name_, u"name");
  omit_ = StreamUtil::ReadString(stream);
  CheckName(omit_, u"short name");
  gender_ = StreamUtil::ReadInt(stream);
  CheckGender(gender_);
  head_ = StreamUtil::ReadInt(stream);
  CheckHead(head_);
  job_ = StreamUtil::ReadInt(stream);
  CheckJob(job_);
  for (int32_t i = 0; i < jobRank_.Length(); ++i) jobRank_[i] = StreamUtil::ReadShort(stream);
  level_ = StreamUtil::ReadInt(stream);
  CheckLevel(level_);
  exp_ = StreamUtil::ReadLong(stream);
  if (exp_ < 0) Refuse(u"experience " + Num(exp_));
  for (int32_t i = 0; i < STATUS_END; ++i) {
    status_[i] = Short(StreamUtil::ReadInt(stream), u"status");
    trainingStatus_[i] = Short(StreamUtil::ReadInt(stream), u"training");
    const int32_t powerup = StreamUtil::ReadInt(stream);
    // Power-ups may not be negative, while status and training may be any 16-bit value.
    if (powerup < 0) Refuse(u"power-up " + Num(powerup));
    powerupStatus_[i] = Short(powerup, u"power-up");
  }
  // GetEnergyMax depends on the level, so level_ has to be set before this check.
  energy_ = StreamUtil::ReadInt(stream);
  // The sender's energy never passes the maximum of the pilot's level.
  if (energy_ < 0 || energy_ > GetEnergyMax()) Refuse(u"energy " + Num(energy_));
  const int32_t skillCount = StreamUtil::ReadByte(stream);
  if (skillCount < 0) Refuse(u"skill count " + Num(skillCount));
  const int32_t skills = skillLevel_.Length();
  for (int32_t i = 0; i < skillCount; ++i) {
    const int32_t id = StreamUtil::ReadShort(stream);
    CheckSkill(id, skills);
    // The id was checked against the length of this array just above, which is what makes the
    // index valid. An id listed twice keeps the later levels.
    skillLevel_[id] = StreamUtil::ReadByte(stream);
    skillLevelMax_[id] = StreamUtil::ReadByte(stream);
  }
  for (int32_t i = 0; i < EQUIPSKILL_MAX; ++i) {
    const int16_t id = StreamUtil::ReadShort(stream);
    if (id != -1) CheckSkill(id, skills);
    equipSkill_[i] = id;
  }
  for (int32_t i = 0; i < EQUIP_END; ++i) {
    const int32_t itemId = StreamUtil::ReadInt(stream);
    // An empty entry leaves the slot as NewGame set it.
    if (itemId == -1) continue;
    CheckItem(itemId);
    equips_[i] = app.GetItem(itemId, 0);
  }
  bodyEmbelm_ = StreamUtil::ReadInt(stream);
  wingEmbelm_ = StreamUtil::ReadInt(stream);
  // Without a team the pilot's team fields are not touched.
  if (team) {
    belongTeam_ = team->teamName_;
    belongTeamId_ = team->friendId_;
  }
  lastPlaneId_ = -1;
}

// Writes seven fields: name, gender, head, job, level, skills, equipment. An example with two
// skill slots is "name,1,8,3,25,4@2&-1,17&-1", where skill 4 is at level 2, the second skill slot
// is empty and equipment starts with item 17.
String Character::ToChallengeInfo() const {
  String out = name_.IsNull() ? String(u"") : name_;
  for (const int32_t v : {gender_, head_, job_, level_}) out += u"," + Num(v);
  out += u",";
  for (int32_t i = 0; i < GetEquipSkillMax(); ++i) {
    if (i > 0) out += u"&";
    const int32_t id = equipSkill_[i];
    out += Num(id);
    if (id != -1) out += u"@" + Num(skillLevel_[id]);
  }
  out += u",";
  for (int32_t i = 0; i < EQUIP_END; ++i) {
    if (i > 0) out += u"&";
    const auto& item = equips_[i];
    out += Num(item && item->GetData() ? item->GetData()->id_ : -1);
  }
  return out;
}

// The last two fields, skills and equipment, may be missing; the pilot then keeps what it has
// there.
void Character::FromChallengeInfo(const String& src) {
  const StringArray pieces = StringUtil::Split(src, u",", false, false, false);
  const int32_t n = pieces.Length();
  if (n < 5 || n > 7) Refuse(u"challenge info of " + Num(n) + u" fields, needs 5 to 7");
  CheckName(pieces[0], u"name");
  const int32_t gender = JInteger::ParseInt(pieces[1]);
  CheckGender(gender);
  const int32_t head = JInteger::ParseInt(pieces[2]);
  CheckHead(head);
  const int32_t job = JInteger::ParseInt(pieces[3]);
  CheckJob(job);
  const int32_t level = JInteger::ParseInt(pieces[4]);
  CheckLevel(level);

  // Everything is read and checked before the record changes.
  struct SkillSlot {
    int32_t id = -1;
    int8_t level = 0;
  };
  // The position in this list is the equipped slot, so empty entries are kept as -1 to hold the
  // later ones in place.
  std::vector<SkillSlot> skillSlots;
  if (n >= 6) {
    const StringArray entries = StringUtil::Split(pieces[5], u"&", false, true, false);
    if (entries.Length() > EQUIPSKILL_MAX) Refuse(u"skill list of " + Num(entries.Length()) + u" entries");
    for (int32_t i = 0; i < entries.Length(); ++i) {
      const StringArray parts = StringUtil::Split(entries[i], u"@", false, true, false);
      if (parts.Length() == 0) Refuse(u"skill entry " + entries[i]);
      SkillSlot slot;
      slot.id = JInteger::ParseInt(parts[0]);
      if (slot.id != -1) {
        CheckSkill(slot.id, skillLevel_.Length());
        // An empty slot is a bare "-1"; a real skill needs its "@level" part.
        if (parts.Length() < 2) Refuse(u"skill " + Num(slot.id) + u" without a level");
        const int32_t lv = JInteger::ParseInt(parts[1]);
        if (lv < std::numeric_limits<int8_t>::min() || lv > std::numeric_limits<int8_t>::max()) {
          Refuse(u"skill level " + Num(lv));
        }
        slot.level = static_cast<int8_t>(lv);
      }
      skillSlots.push_back(slot);
    }
  }
  std::vector<std::optional<int32_t>> itemSlots;
  if (n >= 7) {
    const StringArray entries = StringUtil::Split(pieces[6], u"&", true, true, false);
    if (entries.Length() > EQUIP_END) Refuse(u"equipment list of " + Num(entries.Length()) + u" entries");
    const int32_t items = TableLength(AppData::GetInstance().itemData_);
    for (int32_t i = 0; i < entries.Length(); ++i) {
      const int32_t id = JInteger::ParseInt(entries[i]);
      // An item id outside the table empties the entry but does not refuse the text, unlike an
      // unknown skill. With 100 items, "5&-1&900" gives item 5 and two entries without a value.
      itemSlots.push_back(id >= 0 && id < items ? std::optional<int32_t>(id) : std::nullopt);
    }
  }

  // Parsing and checks are done at this point, so a refused text has changed nothing.
  name_ = pieces[0];
  gender_ = gender;
  head_ = head;
  job_ = job;
  level_ = level;
  for (size_t i = 0; i < skillSlots.size(); ++i) {
    const SkillSlot& s = skillSlots[i];
    if (s.id == -1) continue;
    skillLevel_[s.id] = s.level;
    // The text carries one level for a skill, so it serves as both the current level and the
    // maximum.
    skillLevelMax_[s.id] = s.level;
    equipSkill_[static_cast<int32_t>(i)] = static_cast<int16_t>(s.id);
  }
  for (size_t i = 0; i < itemSlots.size(); ++i) {
    // Entries without a value are skipped, and the slot keeps the item it already had.
    if (itemSlots[i]) equips_[static_cast<int32_t>(i)] = AppData::GetInstance().GetItem(*itemSlots[i], 0);
  }
}

}  // namespace game
