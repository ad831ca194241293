/*
 * Holds one technology: a definition parsed from a text row, and the play state made of state, new
 * mark and level. NewGame resets the play state from the definition, and finding the technology
 * runs its script through AppData. Only the play state goes through the streams, so the definition
 * has to come from Load.
 */
#include "game/data/TechnologyData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/RecordBytes.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

TechnologyData::TechnologyData(int32_t id, const String& src) {
  id_ = id;
  Load(src);
}

void TechnologyData::Load(const String& src) {
  const auto c = BaseData::SplitRow(src, COLUMNS, u"technology");
  name_ = c[0];
  icon_ = JInteger::ParseInt(c[1]);
  levelups_ = Util::GetInt2Array(c[2]);
  // NewGame takes the length without a null test, so a null table becomes an empty one.
  if (levelups_.IsNull()) levelups_ = IntTable(0);
  timing_ = JInteger::ParseInt(c[3]);
  termsScript_ = Util::GetInt2Array(c[4]);
  findsScript_ = Util::GetInt2Array(c[5]);
  explain_ = c[6];
  flag_ = JInteger::ParseInt(c[7]);
}

// Not a plain query: each call whose terms hold runs Find, and with it the finds script.
bool TechnologyData::CheckTerm() {
  const bool holds = AppData::GetInstance().CheckTermScript(termsScript_);
  if (holds) Find();
  return holds;
}

void TechnologyData::ChangeState(int32_t state) {
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

void TechnologyData::Find(bool popup) {
  if (state_ == STATE_UNFINDED) new_ = true;
  // Set before the script runs, so the script already meets the technology as found.
  state_ = STATE_FINDED;
  AppData::GetInstance().ExecuteScript(findsScript_, popup, name_, IntArray(), 0);
}

void TechnologyData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  // A first row starting with -1 means level 0 is skipped.
  const bool startsAtOne = levelups_.Length() > 0 && !levelups_[0].IsNull() && levelups_[0].Length() > 0 &&
                           levelups_[0][0] == -1;
  level_ = startsAtOne ? 1 : 0;
  // Sets the state directly, so the finds script does not run here.
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

void TechnologyData::Serialize(const orvel::OutputStreamPtr& os) {
  // Both values are converted before the first write, so a failing check leaves no partial record.
  const auto state = detail::CheckedByte(state_, u"technology", id_, u"state");
  const auto level = detail::CheckedByte(level_, u"technology", id_, u"level");
  StreamUtil::WriteByte(os, state);
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteByte(os, level);
}

void TechnologyData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  level_ = StreamUtil::ReadByte(stream);
}

const sys::Array<int32_t>* TechnologyData::NextLevelup() const {
  // The current level indexes the row of the next step: with three rows, level 2 gives the last
  // and level 3 null.
  if (levelups_.IsNull() || level_ < 0 || level_ >= levelups_.Length()) return nullptr;
  const sys::Array<int32_t>& row = levelups_[level_];
  return row.IsNull() || row.Length() < 2 ? nullptr : &row;
}

}  // namespace game
