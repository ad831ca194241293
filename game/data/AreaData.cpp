/*
 * Fills an area from its table row, tracks whether it has been found, and builds, saves and
 * restores its list of stages. After loading, NewGame collects the area's stages from AppData's
 * shared stage table, while Deserialize restores the saved state and, for a challenge area, the
 * saved list. Stages are held as ids and looked up on use, so the list and the shared table must
 * agree. A challenge area adds its stages one by one, drawing each landform from a generator
 * seeded by the stage number.
 */
#include "game/data/AreaData.h"

#include <utility>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "engine/sys/ScopeGuard.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// Turns a null list into one of length zero, so the loops and Length() calls on the fields need no
// null test. Rows inside a table may still be null.
template <typename T>
sys::Array<T> OrEmpty(const sys::Array<T>& a) {
  return a.IsNull() ? sys::Array<T>(0) : a;
}

// Per landform: the lowest stage number it appears from in the challenge,
// and the topography of its generated maps.
struct ChallengeLandform {
  int32_t firstStage;
  int32_t topography;
};
constexpr std::array<ChallengeLandform, AreaData::LANDFORM_END> kChallengeLandforms = {{
    {0, AppData::TOPOGRAPHY_NORMAL},
    {1, AppData::TOPOGRAPHY_NORMAL},
    {1, AppData::TOPOGRAPHY_NORMAL},
    {1, AppData::TOPOGRAPHY_NORMAL},
    {1, AppData::TOPOGRAPHY_STRAIGHT},
    {1, AppData::TOPOGRAPHY_NORMAL},
    {1, AppData::TOPOGRAPHY_NORMAL},
    {1, AppData::TOPOGRAPHY_CURVE},
    {4, AppData::TOPOGRAPHY_STRAIGHT},
    {4, AppData::TOPOGRAPHY_NORMAL},
}};

// The stage record an id names, or null.
std::shared_ptr<StageData> StageAt(int32_t id) {
  const auto& stages = AppData::GetInstance().stageData_;
  return id >= 0 && !stages.IsNull() && id < stages.Length() ? stages[id] : nullptr;
}

}  // namespace

const std::array<const char16_t*, AreaData::LANDFORM_END> AreaData::LANDFORMNAMES = {
    u"草原", u"砂漠", u"火山", u"電撃", u"海", u"湿地", u"森林", u"密林", u"基地", u"深夜"};

const sys::Array<IntArray> AreaData::LANDFORMRESOURCES = [] {
  sys::Array<IntArray> rows(LANDFORM_END);
  rows[LANDFORM_MEADOW] = IntArray{20, 14, 1};
  rows[LANDFORM_DESERT] = IntArray{6, 3, 36};
  rows[LANDFORM_VOLCANO] = IntArray{11, 10, 45};
  rows[LANDFORM_THUNDER] = IntArray{-1, 22, -1, 24, 21, 13, 57};
  rows[LANDFORM_SEA] = IntArray{19, 17, 1};
  rows[LANDFORM_MARSH] = IntArray{20, 46, 1};
  rows[LANDFORM_FOREST] = IntArray{56, 37, 1};
  rows[LANDFORM_JUNGLE] = IntArray{20, 42, 1, 41, 44};
  rows[LANDFORM_BASE] = IntArray{20, 29, 1};
  rows[LANDFORM_NIGHT] = IntArray{53, 51, 49, 54};
  return rows;
}();

AreaData::AreaData(const String& src) { Load(src); }

void AreaData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"area");
  id_ = Int(c[0]);
  number_ = Int(c[1]);
  name_ = c[2];
  type_ = Int(c[3]);
  icon_ = Int(c[4]);
  mark_ = Int(c[5]);
  attributes_ = OrEmpty(Util::GetIntArray(c[6]));
  baseLandform_ = Int(c[7]);
  extLandform_ = OrEmpty(Util::GetInt2Array(c[8]));
  stageLevel_ = OrEmpty(Util::GetIntArray(c[9]));
  stageStamina_ = OrEmpty(Util::GetIntArray(c[10]));
  stageDepartCost_ = OrEmpty(Util::GetIntArray(c[11]));
  stageClearGold_ = OrEmpty(Util::GetIntArray(c[12]));
  stageClearPoint_ = OrEmpty(Util::GetIntArray(c[13]));
  creatures_ = OrEmpty(Util::GetInt2Array(c[14]));
  guerrillaDay_ = OrEmpty(Util::GetIntArray(c[15]));
  guerrillaTime_ = Int(c[16]);
  for (int32_t i = 0; i < 3; ++i) randomEvents_[static_cast<size_t>(i)] = OrEmpty(Util::GetInt2Array(c[17 + i]));
  data_ = OrEmpty(Util::GetInt2Array(c[20]));
  timing_ = Int(c[21]);
  termsScript_ = OrEmpty(Util::GetInt2Array(c[22]));
  findsScript_ = OrEmpty(Util::GetInt2Array(c[23]));
  clearScript_ = OrEmpty(Util::GetInt2Array(c[24]));
  explain_ = c[25];
  flag_ = Int(c[26]);
  completeWeights();
}

// Replaces each -1 weight: gaps at the head of a row become 0, gaps between two weights ramp from
// one to the other, and gaps at the tail repeat the last weight. With 10, -1, -1, 40 the first gap
// sees 40 three steps away from 10, and the second sees it two steps away from the value just
// filled in.
void AreaData::completeWeights() {
  for (int32_t r = 0; r < creatures_.Length(); ++r) {
    const IntArray& row = creatures_[r];
    if (row.IsNull()) continue;
    const int32_t n = row.Length();
    int32_t i = CPARAM_ENCOUNT_HEAD;
    for (; i < n && row[i] == -1; ++i) row[i] = 0;
    for (; i < n; ++i) {
      if (row[i] != -1) continue;
      int32_t next = i + 1;
      while (next < n && row[next] == -1) ++next;
      // Never reaches back into the id and limit columns: the first loop has already zeroed a
      // leading gap, so a weight stands before this cell.
      const int32_t previous = row[i - 1];
      // Each missing weight is one step of the ramp from the one before it.
      row[i] = next < n ? orvel::Graph::Easing(previous, row[next], next - (i - 1), 1, 0) : previous;
    }
  }
}

// More than a test: when the terms hold, the area is found at once, with its finds script and the
// popup argument set.
bool AreaData::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find(true);
  return true;
}

void AreaData::ChangeState(int32_t state) {
  // Runs before state_ is overwritten, since the old state decides whether the first stage is
  // found too. Deserialize sets state_ directly and so leaves that stage alone.
  if (state == STATE_FINDED && state_ != STATE_FINDED && state_ != STATE_CLEAR && stages_.Length() > 0 &&
      stages_[0] != -1) {
    if (const auto first = StageAt(stages_[0])) first->ChangeState(STATE_FINDED);
  }
  state_ = state;
}

void AreaData::Find(bool popup) {
  ChangeState(STATE_FINDED);
  AppData& app = AppData::GetInstance();
  if (findsScript_.Length() > 0) app.ExecuteScript(findsScript_, popup, name_, IntArray(), 0);
  // An area that already has stages does not generate stage 0 again when it is found once more.
  if (IsChallenge() && stages_.Length() == 0 && app.challengeArea_) app.challengeArea_->MakeChallengeStage(0);
}

void AreaData::NewGame() {
  state_ = STATE_UNFINDED;
  time_ = -1;
  const auto& stages = AppData::GetInstance().stageData_;
  std::vector<int32_t> mine;
  for (int32_t i = 0; !stages.IsNull() && i < stages.Length(); ++i) {
    const auto& stage = stages[i];
    if (!stage || stage->area_ != id_) continue;
    // Numbers follow table order: if stages with ids 5, 9 and 12 belong here, they get numbers 0,
    // 1 and 2, and stages_ becomes 5, 9, 12.
    stage->stageNo_ = static_cast<int32_t>(mine.size());
    mine.push_back(stage->id_);
  }
  stages_ = IntArray(static_cast<int32_t>(mine.size()));
  for (size_t i = 0; i < mine.size(); ++i) stages_[static_cast<int32_t>(i)] = mine[i];
  // Needs stages_ filled already, as finding the area also finds its first stage. The finds script
  // does not run on this path.
  if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

// Deserialize reads these fields back in the same order and under the same type tests, so both
// must change together.
void AreaData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteInt(os, time_);
  if (IsChallenge()) StreamUtil::WriteArray(os, stages_, 4);
  if (IsGuellira()) StreamUtil::WriteLong(os, guerrillaBeginTime_);
}

void AreaData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  time_ = StreamUtil::ReadInt(stream);
  if (IsChallenge()) {
    IntArray stages = StreamUtil::ReadArray<IntArray>(stream, 4);
    stages_ = stages.IsNull() ? IntArray(0) : stages;
  }
  if (IsGuellira()) guerrillaBeginTime_ = StreamUtil::ReadLong(stream);
}

int32_t AreaData::GetAttribute() const {
  if (attributes_.Length() == 0) return -1;
  return attributes_[Util::Random(attributes_.Length())];
}

int32_t AreaData::GetClearStageNum() const {
  int32_t n = 0;
  for (const int32_t id : stages_) {
    const auto stage = StageAt(id);
    if (stage && stage->clearCnt_ > 0) ++n;
  }
  return n;
}

bool AreaData::IsNew() const {
  for (const int32_t id : stages_) {
    const auto stage = StageAt(id);
    if (stage && stage->state_ == STATE_FINDED && stage->new_) return true;
  }
  return false;
}

// Gives 1 for stage 0, 8 for stages 1 to 3 and 10 from stage 4 on.
int32_t AreaData::ChallengeCandidates(int32_t stage) {
  int32_t n = 0;
  for (const auto& land : kChallengeLandforms) {
    if (land.firstStage <= stage) ++n;
  }
  return n;
}

std::array<int32_t, 2> AreaData::ChooseChallengeLandform(int32_t stage, const std::vector<int32_t>& recent) {
  const int32_t n = ChallengeCandidates(stage);
  if (n == 0) throw sys::ArgumentOutOfRangeException(u"stage");
  // The candidates are the first n landforms of the table, which is sorted
  // by the lowest stage; at most n / 3 + 1 of them are excluded, so a pick
  // always remains.
  auto excluded = [&](int32_t landform) {
    for (const int32_t r : recent) {
      if (r == landform) return true;
    }
    return false;
  };
  int32_t landform = Util::Random(n);
  while (excluded(landform)) landform = Util::Random(n);
  return {landform, kChallengeLandforms[static_cast<size_t>(landform)].topography};
}

void AreaData::MakeChallengeStage(int32_t stage) {
  if (stage < 0) throw sys::ArgumentOutOfRangeException(u"stage");
  AppData& app = AppData::GetInstance();
  Util::Randomize(stage);
  // Runs at every exit, exceptions included; without it, later draws elsewhere would continue the
  // sequence fixed by the stage number.
  const sys::ScopeGuard reseed([] { Util::Randomize(orvel::JSystem::CurrentTimeMillis()); });

  const int32_t n = ChallengeCandidates(stage);
  std::vector<int32_t> recent;
  // Looks back n / 3 + 1 stages: for stage 6, n is 10 and the window is stages 5 down to 2.
  for (int32_t k = stage - 1; k >= stage - (n / 3 + 1) && k >= 0; --k) {
    if (k >= stages_.Length()) continue;
    if (const auto earlier = StageAt(stages_[k])) recent.push_back(earlier->chalLandform_);
  }
  const auto [landform, topography] = ChooseChallengeLandform(stage, recent);

  auto made = std::make_shared<StageData>();
  made->MakeChallenge(stage, landform, topography);
  // Earlier stages are lost only once the next one stands.
  for (int32_t i = 0; i <= stage - 2 && i < stages_.Length(); ++i) {
    const auto earlier = StageAt(stages_[i]);
    // The loop bound of stage - 2 spares the stage just before: making stage 5 loses 0 to 3 and
    // leaves 4 as it is.
    if (earlier && earlier->state_ != StageData::STATE_LOST) earlier->ChangeState(StageData::STATE_LOST);
  }
  made->ChangeState(STATE_FINDED);
  // The table has a fixed length, so a longer copy takes its place. With 100 entries and a new id
  // of 100 it grows to 101.
  if (made->id_ >= app.stageData_.Length()) {
    sys::Array<std::shared_ptr<StageData>> grown(made->id_ + 1);
    for (int32_t i = 0; i < app.stageData_.Length(); ++i) grown[i] = app.stageData_[i];
    app.stageData_ = grown;
  }
  app.stageData_[made->id_] = made;
  if (made->stageNo_ >= stages_.Length()) {
    IntArray grown(made->stageNo_ + 1);
    // Slots skipped over get -1: going from length 1 to stage number 3 gives -1 in slots 1 and 2.
    for (int32_t i = 0; i < grown.Length(); ++i) grown[i] = i < stages_.Length() ? stages_[i] : -1;
    stages_ = grown;
  }
  stages_[made->stageNo_] = made->id_;
}

}  // namespace game
