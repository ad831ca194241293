/*
 * Reads a job from its table row and keeps the two values that change in play, the found state and
 * the new mark. Load fills the fixed fields; NewGame or Deserialize then sets the changing ones.
 * CheckTerm leads to Find once the terms script holds, and Find runs the finds script through
 * AppData.
 */
#include "game/data/JobData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

template <typename T>
sys::Array<T> OrEmpty(const sys::Array<T>& a) {
  // Turns a null list into an empty one, so that after Load code such as Find and GetMercenaryType
  // can take Length() without a null test.
  return a.IsNull() ? sys::Array<T>(0) : a;
}

}  // namespace

JobData::JobData(int32_t no, const String& src) {
  id_ = no;
  Load(src);
}

void JobData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"job");
  name_ = c[4];
  icon_ = Int(c[5]);
  grade_ = Int(c[6]);
  termJobType_ = Int(c[7]);
  termJobs_ = OrEmpty(Util::GetIntArray(c[8]));
  body_ = OrEmpty(Util::GetIntArray(c[9]));
  status_ = OrEmpty(Util::GetIntArray(c[10]));
  levelupStatus_ = OrEmpty(Util::GetIntArray(c[11]));
  learnSkills_ = OrEmpty(Util::GetInt2Array(c[12]));
  cost_ = Int(c[13]);
  skill_ = OrEmpty(Util::GetIntArray(c[14]));
  nativeSkill_ = Int(c[15]);
  nativeSkillLevel_ = Int(c[16]);
  mercenaryType_ = OrEmpty(Util::GetIntArray(c[17]));
  timing_ = Int(c[18]);
  termsScript_ = OrEmpty(Util::GetInt2Array(c[19]));
  findsScript_ = OrEmpty(Util::GetInt2Array(c[20]));
  explain_ = c[21];
  flag_ = Int(c[22]);
}

// More than a query: when the terms hold, the job is found at once, with popup. The state is not
// tested here, so a call for a job already found runs its finds script again.
bool JobData::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find(true);
  return true;
}

// Sets the state without running the finds script; Find does both.
void JobData::ChangeState(int32_t state) {
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

void JobData::Find(bool popup) {
  // Must be tested before the state is overwritten. The state is set before the script runs, so
  // the script already meets the job as found.
  if (state_ == STATE_UNFINDED) new_ = true;
  state_ = STATE_FINDED;
  if (findsScript_.Length() > 0) AppData::GetInstance().ExecuteScript(findsScript_, popup, name_, IntArray(), 0);
}

void JobData::NewGame() {
  new_ = false;
  state_ = STATE_UNFINDED;
  // Jobs known from the start are marked new as well, but their finds script does not run.
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

// The state is stored in one byte, so its values must fit int8_t. Deserialize reads the two values
// in this order.
void JobData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
}

void JobData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
}

// The position is the type and a value above 0 allows it: {0, 1, 1} gives 1, the supporter.
int32_t JobData::GetMercenaryType() const {
  for (int32_t i = 0; i < mercenaryType_.Length(); ++i) {
    if (mercenaryType_[i] > 0) return i;
  }
  return -1;
}

}  // namespace game
