/*
 * Reads a training's row, tracks whether it has been found, and picks the arrow that shows each
 * status change. CheckTerm leads to Find, which sets the state and then runs the record's script;
 * ChangeState sets the state alone. The arrow lookup goes from status to effect id to a row of
 * effect_, and gives none when a step has no match.
 */
#include "game/data/TrainingData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/RecordBytes.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

TrainingData::TrainingData(int32_t id, const String& src) {
  id_ = id;
  Load(src);
}

void TrainingData::Load(const String& src) {
  const auto c = BaseData::SplitRow(src, COLUMNS, u"training");
  name_ = c[0];
  effect_ = Util::GetInt2Array(c[1]);
  // An empty table instead of null lets GetEffectSebFrame ask for the length without a null test.
  if (effect_.IsNull()) effect_ = IntTable(0);
  animation_ = JInteger::ParseInt(c[2]);
  cost_ = JInteger::ParseInt(c[3]);
  energy_ = JInteger::ParseInt(c[4]);
  execText_ = c[5];
  timing_ = JInteger::ParseInt(c[6]);
  termsScript_ = Util::GetInt2Array(c[7]);
  execsScript_ = Util::GetInt2Array(c[8]);
  explain_ = c[9];
  flag_ = JInteger::ParseInt(c[10]);
}

bool TrainingData::CheckTerm() {
  const bool holds = AppData::GetInstance().CheckTermScript(termsScript_);
  // Find runs the script on every call, even for a record already found, and the state is not
  // tested here.
  if (holds) Find();
  return holds;
}

void TrainingData::ChangeState(int32_t state) {
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

void TrainingData::Find() {
  // Tested before the state is overwritten; the other way round new_ would never be set.
  if (state_ == STATE_UNFINDED) new_ = true;
  state_ = STATE_FINDED;
  AppData::GetInstance().ExecuteScript(execsScript_, true, name_, IntArray(), 0);
}

void TrainingData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  // Records found from the start are marked new too, but their script does not run.
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

void TrainingData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteShort(os, detail::CheckedShort(state_, u"training", id_, u"state"));
  StreamUtil::WriteBoolean(os, new_);
}

void TrainingData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadShort(stream);
  new_ = StreamUtil::ReadBoolean(stream);
}

String TrainingData::GetExecText() const {
  if (execText_.IsNull() || execText_.Length() == 0 || !orvel::Language::Japanese()) return name_;
  return execText_;
}

int32_t TrainingData::SearchEffectId(int32_t status) {
  for (int32_t i = 0; i < EFFID_END; ++i) {
    if (EFFIDSTATUS[i] == status) return i;
  }
  return -1;
}

std::optional<std::array<int32_t, 2>> TrainingData::GetEffectSebFrameStatus(int32_t status) const {
  const int32_t effId = SearchEffectId(status);
  if (effId == -1) return std::nullopt;
  return GetEffectSebFrame(effId);
}

std::optional<std::array<int32_t, 2>> TrainingData::GetEffectSebFrame(int32_t effId) const {
  if (effId < 0 || effId >= effect_.Length()) return std::nullopt;
  const IntArray& row = effect_[effId];
  if (row.IsNull() || row.Length() <= EFFP_UP) return std::nullopt;
  const int32_t up = row[EFFP_UP];
  if (up == 0) return std::nullopt;
  int32_t frame = 0;
  // Tested from the top down, so the first match decides: 4 fails the first test and takes frame
  // 1, and -4 falls through to frame 6. Zero has already left above.
  if (up >= 6) frame = 2;
  else if (up >= 4) frame = 1;
  else if (up >= 1) frame = 0;
  else if (up >= -3) frame = 5;
  else if (up >= -5) frame = 6;
  else frame = 7;
  return std::array<int32_t, 2>{19, frame};
}

}  // namespace game
