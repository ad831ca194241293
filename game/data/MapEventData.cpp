/*
 * Holds a map event, filled either from a table row by Load or from a challenge record by
 * LoadChallenge. The definition and the progress are stored apart: SaveChallenge writes what the
 * event is, Serialize only its state and new mark. An empty challenge has a short record and no
 * progress, so chalEmpty_ must be known before Deserialize runs. GetCaption and IsBattle derive
 * their answers from the type.
 */
#include "game/data/MapEventData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

// Item ids of the prize a generated checkpoint once gave and the one it gives.
constexpr int32_t kItemMedal = 20;
constexpr int32_t kItemGoldTool = 69;

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

IntTable OrEmpty(const IntTable& a) { return a.IsNull() ? IntTable(0) : a; }

void WriteTable(const orvel::OutputStreamPtr& os, const IntTable& table) { StreamUtil::WriteArray(os, table, 4); }

// Accepts -1, which stands for a null list, up to max. The limit keeps a damaged count from asking
// for a huge array.
int32_t ReadCount(const orvel::InputStreamPtr& stream, int32_t max, const char16_t* what) {
  const int32_t n = StreamUtil::ReadInt(stream);
  if (n < -1 || n > max) {
    throw orvel::IllegalFileException(u"challenge event: " + String(what) + u" count " + JInteger::ToString(n));
  }
  return n;
}

// A list of int rows; every count is checked before anything is allocated.
IntTable ReadTable(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t rows = ReadCount(stream, MapEventData::CHALLENGE_ROWS_MAX, what);
  // A null table stays distinct from one with 0 rows. A row count of -1 likewise skips the row,
  // and its slot stays as the table was created.
  if (rows == -1) return IntTable();
  IntTable table(rows);
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t n = ReadCount(stream, MapEventData::CHALLENGE_ROW_MAX, what);
    if (n == -1) continue;
    IntArray row(n);
    for (int32_t i = 0; i < n; ++i) row[i] = StreamUtil::ReadInt(stream);
    table[r] = row;
  }
  return table;
}

}  // namespace

MapEventData::MapEventData(const String& src) { Load(src); }

// The first four cells are not read; the id comes from column 4, not from the line number. Null
// tables become empty ones.
void MapEventData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"map event");
  id_ = Int(c[4]);
  type_ = Int(c[5]);
  bell_ = Int(c[6]);
  chara_ = Int(c[7]);
  dice_ = Int(c[8]);
  caption_ = c[9];
  bossLevelOffset_ = Int(c[10]);
  enemyLevelOffset_ = Int(c[11]);
  enemiesNum_ = Int(c[12]);
  enemy_ = OrEmpty(Util::GetInt2Array(c[13]));
  enemyLeader_ = Int(c[14]);
  item_ = Int(c[15]);
  itemNum_ = Int(c[16]);
  execsScript_ = OrEmpty(Util::GetInt2Array(c[17]));
  achieveTermScript_ = OrEmpty(Util::GetInt2Array(c[18]));
  successScript_ = OrEmpty(Util::GetInt2Array(c[19]));
  failureScript_ = OrEmpty(Util::GetInt2Array(c[20]));
  battleScript_ = OrEmpty(Util::GetInt2Array(c[21]));
  winScript_ = OrEmpty(Util::GetInt2Array(c[22]));
  loseScript_ = OrEmpty(Util::GetInt2Array(c[23]));
  flag_ = Int(c[24]);
}

void MapEventData::ChangeState(int32_t state) {
  // Only the step from unfound to found marks the event new, so setting the found state again does
  // not bring the mark back.
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

void MapEventData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
}

void MapEventData::Serialize(const orvel::OutputStreamPtr& os) {
  // Nothing at all is written for an empty challenge. Deserialize makes the same test, and the two
  // must agree or the data after it is read from the wrong place.
  if (chalEmpty_) return;
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
}

void MapEventData::Deserialize(const orvel::InputStreamPtr& stream) {
  if (chalEmpty_) return;
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
}

// The id, the flag and the empty mark are written even for an empty challenge, as LoadChallenge
// needs the mark to know whether more follows. The order of the fields is the format: a change
// here needs the same change there.
void MapEventData::SaveChallenge(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, id_);
  StreamUtil::WriteInt(os, flag_);
  StreamUtil::WriteBoolean(os, chalEmpty_);
  if (chalEmpty_) return;
  StreamUtil::WriteInt(os, type_);
  StreamUtil::WriteInt(os, bell_);
  StreamUtil::WriteInt(os, chara_);
  StreamUtil::WriteInt(os, dice_);
  StreamUtil::WriteString(os, caption_);
  StreamUtil::WriteInt(os, bossLevelOffset_);
  StreamUtil::WriteInt(os, enemyLevelOffset_);
  StreamUtil::WriteInt(os, enemiesNum_);
  WriteTable(os, enemy_);
  StreamUtil::WriteInt(os, enemyLeader_);
  StreamUtil::WriteInt(os, item_);
  StreamUtil::WriteInt(os, itemNum_);
  // The scripts carry no names in the record, so only their place in this list tells them apart;
  // LoadChallenge goes through the same sequence.
  for (const IntTable* script : {&execsScript_, &achieveTermScript_, &successScript_, &failureScript_,
                                 &battleScript_, &winScript_, &loseScript_}) {
    WriteTable(os, *script);
  }
}

// A negative id, a count out of range and a record cut short all surface as IllegalFileException,
// so a caller has one error to handle. Fields are set as they are read.
void MapEventData::LoadChallenge(const orvel::InputStreamPtr& stream) {
  try {
    id_ = StreamUtil::ReadInt(stream);
    if (id_ < 0) throw orvel::IllegalFileException(u"challenge event: id " + JInteger::ToString(id_));
    flag_ = StreamUtil::ReadInt(stream);
    chalEmpty_ = StreamUtil::ReadBoolean(stream);
    // Leaves the whole method, so an empty challenge also passes by the prize exchange below.
    if (chalEmpty_) return;
    type_ = StreamUtil::ReadInt(stream);
    bell_ = StreamUtil::ReadInt(stream);
    chara_ = StreamUtil::ReadInt(stream);
    dice_ = StreamUtil::ReadInt(stream);
    caption_ = StreamUtil::ReadString(stream);
    bossLevelOffset_ = StreamUtil::ReadInt(stream);
    enemyLevelOffset_ = StreamUtil::ReadInt(stream);
    enemiesNum_ = StreamUtil::ReadInt(stream);
    enemy_ = OrEmpty(ReadTable(stream, u"enemy"));
    enemyLeader_ = StreamUtil::ReadInt(stream);
    item_ = StreamUtil::ReadInt(stream);
    itemNum_ = StreamUtil::ReadInt(stream);
    for (IntTable* script : {&execsScript_, &achieveTermScript_, &successScript_, &failureScript_, &battleScript_,
                             &winScript_, &loseScript_}) {
      *script = ReadTable(stream, u"script");
    }
  } catch (const sys::EndOfStreamException&) {
    throw orvel::IllegalFileException(u"challenge event: the record ends early");
  }
  // Checkpoint records that still hold the medal prize are converted while loading: the prize
  // becomes one gold tool, whatever number was stored. The exchange needs the type and the item,
  // so it follows the reading. Other prizes and other event types stay as stored.
  if (type_ == TYPE_CHECKPOINT) {
    const auto prize = AppData::UnpackElementsInfo(item_);
    if (prize && (*prize)[0] == AppData::ELEMENT_ITEM && (*prize)[3] == kItemMedal) {
      item_ = AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, 0, kItemGoldTool});
      itemNum_ = 1;
    }
  }
}

// Gives the translated caption with its "<0>" mark still in place; the overload without a
// parameter fills in the name.
String MapEventData::GetCaption(int32_t type) {
  return orvel::Language::TranslateText(type == TYPE_CASKET ? u"宝箱のロック解除に挑戦" : u"<0>からの挑戦", false);
}

String MapEventData::GetCaption() const {
  String name(u"");
  // Only character events look up a name. For other types, or a character the table lacks, the
  // name stays empty, and "<0>からの挑戦" becomes "からの挑戦".
  if (type_ == TYPE_CHARA) {
    const auto& charas = AppData::GetInstance().characters_;
    if (chara_ >= 0 && !charas.IsNull() && chara_ < charas.Length() && charas[chara_]) name = charas[chara_]->name_;
  }
  return orvel::StringUtil::Replace(GetCaption(type_), name);
}

bool MapEventData::IsBattle() const {
  // A checkpoint counts as a battle only when it lists enemies; an event of the battle type counts
  // even with an empty list.
  return type_ == TYPE_BATTLE || (type_ == TYPE_CHECKPOINT && !enemy_.IsNull() && enemy_.Length() > 0);
}

}  // namespace game
