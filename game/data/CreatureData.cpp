/*
 * Reads a creature from its table row and works out its status values, drop chances, action texts
 * and action points. The rank texts are compiled once into tables shared by all creatures, and
 * status lookups interpolate in them by rank and level. Load must come before NewGame and
 * Deserialize, because both size the found-drop flags by the drop list that Load builds. Use
 * prepares the per-frame points and the sorted drop chances from the loaded data, and Unuse
 * releases them.
 */
#include "game/data/CreatureData.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/BulletData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"

namespace game {

using orvel::Graph;
using orvel::JInteger;
using orvel::StreamUtil;

const std::array<const char16_t*, 3> CreatureData::AREANAMES = {u"地上", u"海上", u"空中"};

// One row per STRANKPARAM id, so the order of rows must match those ids. The first cell lists the
// soft limits, where an empty cell means none, and the others hold one text per rank. In "[
// 35][20:x2.0]" the value is 35 at level 1 and twice that, 70, at level 20.
const std::array<std::array<const char*, 9>, 10> CreatureData::STRANKPARAMATER_SOURCE = {{
    {"999", "[ 35][20:x2.0][35:x2.5][50:x3.0]", "[ 55]", "[ 85]", "[180][20:x2.7][35:x3.8][50:x4.4]",
     "[380][20:x3.6][35:x5.4][50:x6.0]", "[550]", "[850]", "[1200]"},
    {"600,750,900", "[20][10:x3][20:x4.6][40:x7.5]", "[30]", "[40]", "[55]", "[70]", "[85]", "[90]", "[105]"},
    {"150,300,450", "[  4][20:x2.6][40:x3.6][60:x4.0]", "[  8]", "[ 20]", "[ 70]", "[100]", "[120]", "[150]",
     "[180]"},
    {"800,1200,1600", "[ 40][10:x2][37:x5][46:x6.5]", "[ 50]", "[ 60]", "[ 80]", "[110]", "[140]", "[170]", "[200]"},
    {"999,1500", "[ 40][20:x2]", "[ 60]", "[ 80]", "[110]", "[140]", "[170]", "[200]", "[230]"},
    {"600,1200", "[ 40][20:x2][40:x3][50:x4]", "[ 55]", "[ 70]", "[ 90]", "[110]", "[130]", "[150]", "[170]"},
    {"300,600", "[ 5][20:x2]", "[10]", "[20]", "[30]", "[40]", "[50]", "[60]", "[70]"},
    {"80,160,240", "[ 40][20:x2.0][40:x3.0]", "[ 50]", "[ 60]", "[ 70]", "[ 80]", "[ 90]", "[100]", "[110]"},
    {"400,600,800", "[ 50][20:x2.0][40:x3.0]", "[ 70]", "[ 90]", "[110]", "[130]", "[150]", "[170]", "[190]"},
    {"", "[  3][20:x2]", "[  6]", "[ 10]", "[ 20][20:x2.5]", "[ 40][20:x5]", "[100][20:x9]", "[110][20:x9]",
     "[120][20:x9]"},
}};

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Empty pieces are kept and there is at least one piece, even for an empty text. ReadSegment
// relies on this when it takes the first piece.
std::vector<std::string> Cut(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(sep, from);
    out.push_back(Trim(s.substr(from, at == std::string::npos ? std::string::npos : at - from)));
    if (at == std::string::npos) return out;
    from = at + 1;
  }
}

int32_t ToInt(const std::string& s) { return JInteger::ParseInt(String::FromUtf8(s)); }

// The segments of a rank text: "[" removed, one trailing "]" dropped, cut at "]".
std::vector<std::string> Segments(const char* text) {
  // "[ 40][20:x2]" becomes "40" and "20:x2". Without dropping the last "]" the cut would add an
  // empty segment at the end.
  std::string s;
  for (const char* p = text; *p; ++p) {
    if (*p != '[') s += *p;
  }
  s = Trim(s);
  if (!s.empty() && s.back() == ']') s.pop_back();
  return Cut(s, ']');
}

// The value stays text here, because a factor or percentage can only be worked out once the first
// value of the rank is known.
struct Segment {
  int32_t level;
  std::string value;
  int32_t easing;
};

// A segment without a colon starts at level 1, and one without a comma has easing 0. "20:x2.5,1"
// gives level 20, value "x2.5" and easing 1.
Segment ReadSegment(const std::string& text) {
  const size_t colon = text.find(':');
  Segment seg{1, text, 0};
  if (colon != std::string::npos) {
    seg.level = ToInt(Trim(text.substr(0, colon)));
    seg.value = text.substr(colon + 1);
  }
  const std::vector<std::string> parts = Cut(seg.value, ',');
  seg.value = parts[0];
  if (parts.size() > 1) seg.easing = ToInt(parts[1]);
  return seg;
}

// The value of a segment relative to the first value a of its rank.
int32_t SegmentValue(const std::string& spec, int32_t a) {
  // A percentage of a: "150%" with 40 gives 60.
  if (!spec.empty() && spec.back() == '%') return a * ToInt(Trim(spec.substr(0, spec.size() - 1))) / 100;
  if (!spec.empty() && spec[0] == 'x') {
    const float factor = std::strtof(spec.c_str() + 1, nullptr);
    // Adding a half rounds positive results to the nearest whole number: "x2.5" with 35 is 87.5
    // and gives 88.
    return static_cast<int32_t>(factor * static_cast<float>(a) + 0.5f);
  }
  return ToInt(spec);
}

// Both arrays are indexed by STRANKPARAM id. A table holds one flat array per rank, in groups of
// level, value and easing.
struct RankTables {
  sys::Array<IntArray> limits = sys::Array<IntArray>(CreatureData::STRANKPARAM_END);
  sys::Array<IntTable> tables = sys::Array<IntTable>(CreatureData::STRANKPARAM_END);
};

RankTables BuildRankTables() {
  RankTables out;
  for (int32_t t = 0; t < CreatureData::STRANKPARAM_END; ++t) {
    const auto& row = CreatureData::STRANKPARAMATER_SOURCE[static_cast<size_t>(t)];
    const std::string limits = Trim(row[0]);
    out.limits[t] = limits.empty() ? IntArray(0) : Util::GetIntArray(String::FromUtf8(limits));
    out.tables[t] = IntTable(CreatureData::STRANK_END);
    // Declared inside the loop over parameters, so growth is not carried from one parameter to the
    // next.
    std::vector<std::string> carried;
    for (int32_t r = 0; r < CreatureData::STRANK_END; ++r) {
      const std::vector<std::string> own = Segments(row[static_cast<size_t>(r) + 1]);
      // A rank with a single segment borrows the growth of the last rank that had several. After
      // "[20][10:x3][20:x4.6][40:x7.5]" a plain "[30]" becomes 30 at level 1, 90 at level 10, 138
      // at level 20 and 225 at level 40.
      if (own.size() >= 2) carried = own;
      const std::vector<std::string>& walk = own.size() < 2 && !carried.empty() ? carried : own;
      // The first segment has to be a plain number: a factor or percentage would be taken of 0
      // here.
      const int32_t a = SegmentValue(ReadSegment(own[0]).value, 0);
      IntArray triplets(static_cast<int32_t>(walk.size()) * 3);
      for (size_t i = 0; i < walk.size(); ++i) {
        // The rank's own first segment is kept; only the missing ones come from the borrowed rank.
        const Segment seg = ReadSegment(i < own.size() ? own[i] : walk[i]);
        const auto at = static_cast<int32_t>(i) * 3;
        triplets[at] = seg.level;
        triplets[at + 1] = SegmentValue(seg.value, a);
        triplets[at + 2] = seg.easing;
      }
      out.tables[t][r] = triplets;
    }
  }
  return out;
}

const RankTables& Ranks() {
  // Built on the first call and kept for the rest of the run.
  static const RankTables tables = BuildRankTables();
  return tables;
}

// Each limit passed halves what lies above it. With limits 600, 750 and 900, a value of 1000
// becomes 800 at the first and 775 at the second, and so does not reach the third. The limits must
// be in rising order for this.
int32_t ApplyLimits(int32_t tableId, int32_t value) {
  const IntArray& limits = Ranks().limits[tableId];
  for (int32_t i = 0; i < limits.Length(); ++i) {
    if (value > limits[i]) value = limits[i] + (value - limits[i]) / 2;
  }
  return value;
}

template <typename T>
sys::Array<T> OrEmpty(const sys::Array<T>& a) {
  // Turns a null array into an empty one, so that later code can ask for its length without a
  // test.
  return a.IsNull() ? sys::Array<T>(0) : a;
}

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

[[noreturn]] void Fail(int32_t id, const String& what) {
  throw orvel::IllegalFileException(u"creature " + JInteger::ToString(id) + u": " + what);
}

}  // namespace

const sys::Array<IntArray>& CreatureData::STRANKPARAM_LIMITS() { return Ranks().limits; }
const sys::Array<IntTable>& CreatureData::STRANKPARAM_TABLE() { return Ranks().tables; }

// Asking for the tables here means that they are built, and a bad rank text shows up, before the
// first status lookup.
CreatureData::CreatureData() { Ranks(); }

CreatureData::CreatureData(int32_t /*no*/, const String& src) {
  Ranks();
  Load(src);
}

// The cell numbers are fixed positions in the row, and the first four cells are not read. The drop
// list at the end asks the game state for item indices, so AppData must exist by then.
void CreatureData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"creature");
  id_ = Int(c[4]);
  name_ = c[5];
  seb_ = Int(c[6]);
  image_ = Int(c[7]);
  animationSpeed_ = Int(c[8]);
  shadowImage_ = Int(c[9]);
  shadowWidth_ = Int(c[10]);
  attribute_ = Int(c[11]);
  baseArea_ = Int(c[12]);
  dir_ = Int(c[13]);
  actionPattern_ = Int(c[14]);
  strength_ = Int(c[15]);
  rare_ = Int(c[16]);
  habitats_ = OrEmpty(Util::GetIntArray(c[17]));
  crashEffect_ = Int(c[18]);
  crashScale_ = Int(c[19]);
  weightRank_ = Int(c[20]);
  bodySize_ = Int(c[21]);
  speedRank_ = Int(c[22]);
  wide_ = OrEmpty(Util::GetIntArray(c[23]));
  status_ = OrEmpty(Util::GetIntArray(c[24]));
  const IntTable resists = OrEmpty(Util::GetInt2Array(c[25]));
  abilities_ = OrEmpty(Util::GetIntArray(c[26]));
  actionTerm_ = OrEmpty(Util::GetInt4Array(c[27]));
  actionRatio_ = OrEmpty(Util::GetInt2Array(c[28]));
  actionData_ = OrEmpty(Util::GetInt2Array(c[29]));
  actionEffect_ = OrEmpty(Util::GetInt5Array(c[30]));
  const String badRatio = c[31];
  const String texts = c[32];
  dropExp_ = Int(c[33]);
  dropItemTable_ = OrEmpty(Util::GetInt2Array(c[34]));
  data_ = OrEmpty(Util::GetInt2Array(c[35]));
  explain_ = c[36];
  flag_ = Int(c[37]);

  // Every pattern has a term list per ratio; missing ones are empty.
  const int32_t patterns = std::max(actionTerm_.Length(), actionRatio_.Length());
  sys::Array<sys::Array<IntTable>> terms(patterns);
  for (int32_t p = 0; p < patterns; ++p) {
    const sys::Array<IntTable> own = p < actionTerm_.Length() ? OrEmpty(actionTerm_[p]) : sys::Array<IntTable>(0);
    const int32_t ratios = p < actionRatio_.Length() && !actionRatio_[p].IsNull() ? actionRatio_[p].Length() : 0;
    // A pattern with one term list and three ratios gets two empty lists added, so an index that
    // is valid for the ratios is valid for the terms too.
    sys::Array<IntTable> list(std::max(own.Length(), ratios));
    for (int32_t i = 0; i < list.Length(); ++i) list[i] = i < own.Length() ? OrEmpty(own[i]) : IntTable(0);
    terms[p] = list;
  }
  actionTerm_ = terms;

  for (int32_t i = 0; i < actionData_.Length(); ++i) {
    IntArray& row = actionData_[i];
    // The row is changed in place, so code reading it later finds 0 where the table had -1.
    if (!row.IsNull() && row.Length() > ACTDATA_HOMING && row[ACTDATA_HOMING] == -1) row[ACTDATA_HOMING] = 0;
  }

  const int32_t actions = actionData_.Length();
  const StringArray badPieces = badRatio.Length() == 0 ? StringArray(0) : orvel::StringUtil::Split(badRatio, u"@");
  // Fewer lists than actions are accepted, so actionBadRatio_ may be shorter than actionData_ and
  // an action number has to be checked against its length.
  if (badPieces.Length() > actions) Fail(id_, u"more bad-enchant lists than actions");
  actionBadRatio_ = sys::Array<IntTable>(badPieces.Length());
  for (int32_t i = 0; i < badPieces.Length(); ++i) actionBadRatio_[i] = OrEmpty(Util::GetInt2Array(badPieces[i]));

  const StringArray textPieces = texts.Length() == 0 ? StringArray(0) : orvel::StringUtil::Split(texts, u"&");
  // Padded with empty texts to at least one per action, since GetActionText reads by action number
  // without a check.
  actionText_ = sys::Array<String>(std::max(actions, textPieces.Length()));
  for (int32_t i = 0; i < actionText_.Length(); ++i) {
    actionText_[i] = i < textPieces.Length() ? textPieces[i] : String(u"");
  }

  // Kinds not named in the table keep 0. If a kind is named twice, the later row counts.
  resist_ = IntArray(10);
  for (int32_t i = 0; i < resists.Length(); ++i) {
    const IntArray& row = resists[i];
    if (row.IsNull() || row.Length() < 2 || row[0] < 0 || row[0] >= resist_.Length()) {
      Fail(id_, u"bad resistance row");
    }
    resist_[row[0]] = row[1];
  }

  // Collects the different drops of all tables in the order they first appear. This order gives
  // the positions used by findDropItems_.
  std::vector<int32_t> drops;
  auto add = [&drops](int32_t v) {
    if (std::find(drops.begin(), drops.end(), v) == drops.end()) drops.push_back(v);
  };
  for (int32_t t = 0; t < dropItemTable_.Length(); ++t) {
    const IntArray& row = dropItemTable_[t];
    // A row starts with its type and ratio, then come pairs of element and count, hence the start
    // at 2 and the step of 2.
    for (int32_t i = 2; !row.IsNull() && i < row.Length(); i += 2) {
      const int32_t element = row[i];
      // Negative elements are not packed values and are listed as they are.
      if (element < 0) {
        add(element);
        continue;
      }
      const auto info = AppData::UnpackElementsInfo(element);
      if (!info || (*info)[0] != 0) continue;
      // An item without a stock holder is listed as -1 (GetItemIndex's none),
      // so every item drop of the tables has an entry.
      add(AppData::GetInstance().GetItemIndex((*info)[3], std::max((*info)[2], 0)));
    }
  }
  dropItemList_ = IntArray(static_cast<int32_t>(drops.size()));
  for (size_t i = 0; i < drops.size(); ++i) dropItemList_[static_cast<int32_t>(i)] = drops[i];
  // One flag per entry of dropItemList_, at the same position.
  findDropItems_ = sys::Array<bool>(dropItemList_.Length());
}

void CreatureData::ChangeState(int32_t state) {
  // Only the step from unfound to found marks the creature as new; other changes leave the mark
  // alone.
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

// Resets the progress of one creature and leaves its table data alone. In the photo fields -1
// stands for no best photo yet.
void CreatureData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  lockRandomAppear_ = false;
  findDropItems_ = sys::Array<bool>(dropItemList_.Length());
  photoCount_ = 0;
  photoPoint_ = 0;
  photoBestStage_ = -1;
  photoBestChara_ = -1;
  photoBestRank_ = -1;
  photoNew_ = false;
  photoRead_ = false;
  // A creature known from the start also begins with the new mark.
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

void CreatureData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteBoolean(os, lockRandomAppear_);
  StreamUtil::WriteInt(os, photoCount_);
  StreamUtil::WriteInt(os, photoPoint_);
  StreamUtil::WriteInt(os, photoBestStage_);
  StreamUtil::WriteInt(os, photoBestChara_);
  StreamUtil::WriteInt(os, photoBestRank_);
  StreamUtil::WriteBoolean(os, photoNew_);
  // The number of found drops is written ahead of them, so that the reader knows how many follow.
  int32_t found = 0;
  for (int32_t i = 0; i < findDropItems_.Length(); ++i) found += findDropItems_[i] ? 1 : 0;
  StreamUtil::WriteInt(os, found);
  for (int32_t i = 0; i < findDropItems_.Length(); ++i) {
    // The drop's value is stored rather than its position, so a save still fits after the drop
    // tables have been reordered.
    if (findDropItems_[i]) StreamUtil::WriteInt(os, dropItemList_[i]);
  }
}

// Reads in exactly the order Serialize writes. The drop list from Load must already be there to
// match the values against.
void CreatureData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  lockRandomAppear_ = StreamUtil::ReadBoolean(stream);
  photoCount_ = StreamUtil::ReadInt(stream);
  photoPoint_ = StreamUtil::ReadInt(stream);
  photoBestStage_ = StreamUtil::ReadInt(stream);
  photoBestChara_ = StreamUtil::ReadInt(stream);
  photoBestRank_ = StreamUtil::ReadInt(stream);
  photoNew_ = StreamUtil::ReadBoolean(stream);
  const int32_t found = StreamUtil::ReadInt(stream);
  if (found < 0) Fail(id_, u"negative count of obtained drops");
  findDropItems_ = sys::Array<bool>(dropItemList_.Length());
  for (int32_t n = 0; n < found; ++n) {
    // Each value is read even if the list no longer holds it, which keeps the stream in step; such
    // a value is then dropped.
    const int32_t value = StreamUtil::ReadInt(stream);
    for (int32_t i = 0; i < dropItemList_.Length(); ++i) {
      if (dropItemList_[i] == value) {
        findDropItems_[i] = true;
        break;
      }
    }
  }
}

// Gives -1 for a status that has no rank table, such as stealth; callers must not use that as an
// index.
int32_t CreatureData::GetParamIdFromRank(int32_t statusId) {
  switch (statusId) {
    case STATUS_HP: return STRANKPARAM_HP;
    case STATUS_SPEED: return STRANKPARAM_SPEED;
    case STATUS_DEFENSE: return STRANKPARAM_DEFENSE;
    case STATUS_MOBILITY: return STRANKPARAM_MOBIL;
    case STATUS_LUCK: return STRANKPARAM_LUCK;
    case STATUS_ATK_TEC: return STRANKPARAM_ATK_TEC;
    case STATUS_DEF_TEC: return STRANKPARAM_DEF_TEC;
    default: return -1;
  }
}

// Returns the plain rank value, without the percentages and limits that GetStatus adds.
int32_t CreatureData::GetStatusValueFromRank(int32_t statusId, int32_t rank3, int32_t level) {
  const int32_t table = GetParamIdFromRank(statusId);
  if (table < 0) throw sys::ArgumentOutOfRangeException(u"statusId");
  return GetValueFromRank(table, rank3, level);
}

// The table is a flat list of level, value and easing with rising levels. Up to the first level
// the first value holds, between two levels the value is eased, and beyond the last level the
// curve runs on in a straight line.
int32_t CreatureData::GetStatusValueFromRank(const IntArray& table, int32_t level) {
  const int32_t n = table.Length() / 3;
  if (n == 0) throw sys::ArgumentException(u"empty rank table");
  if (level <= table[0]) return table[1];
  for (int32_t up = 0; up < n; ++up) {
    if (table[up * 3] < level) continue;
    int32_t low = 0;
    // low is the last entry at or below the level and up the first at or above it. With entries at
    // 20 and 40, level 30 lies 10 of 20 levels into the span. On an exact level both are the same
    // entry.
    for (int32_t i = 0; i < n && table[i * 3] <= level; ++i) low = i;
    const int32_t lowLevel = table[low * 3];
    return Graph::Easing(table[low * 3 + 1], table[up * 3 + 1], table[up * 3] - lowLevel, level - lowLevel,
                         table[up * 3 + 2]);
  }
  const int32_t last = n - 1;
  const int32_t vLast = table[last * 3 + 1];
  // A single entry has no slope and stays constant.
  if (last == 0) return vLast;
  const int32_t span = table[last * 3] - table[(last - 1) * 3];
  // The value one level before the end gives the size of the final step, which is then repeated.
  // With 120 at level 40 and a step of 2, level 45 gives 130.
  const float before = Graph::Easing(static_cast<float>(table[(last - 1) * 3 + 1]), static_cast<float>(vLast),
                                     static_cast<float>(span), static_cast<float>(span - 1),
                                     static_cast<float>(table[last * 3 + 2]));
  const float step = static_cast<float>(vLast) - before;
  // The small addition keeps a result such as 129.999 from being cut to 129.
  return static_cast<int32_t>(step * static_cast<float>(level - table[last * 3]) + static_cast<float>(vLast) + 0.01f);
}

// Each rank has three steps: rank3 / 3 is the rank and the remainder shifts the value. With
// neighbouring ranks worth 40, 60 and 80, the middle one gives 55, 60 and 65 for the remainders 0,
// 1 and 2.
int32_t CreatureData::GetValueFromRank(int32_t tableId, int32_t rank3, int32_t level) {
  if (tableId < 0 || tableId >= STRANKPARAM_END) throw sys::ArgumentOutOfRangeException(u"tableId");
  if (rank3 < 0 || rank3 >= STRANK_END * 3) throw sys::ArgumentOutOfRangeException(u"rank3");
  const IntTable& ranks = Ranks().tables[tableId];
  const int32_t r = rank3 / 3;
  const int32_t step = rank3 % 3;
  auto value = [&](int32_t rank) { return GetStatusValueFromRank(ranks[rank], level); };
  int32_t a = value(r);
  if (step == 2) {
    // The top rank has no neighbour above, so a quarter of its distance to the rank below is added
    // instead.
    a += r == STRANK_END - 1 ? (a - value(r - 1)) * 25 / 100 : (value(r + 1) - a) * 25 / 100;
  } else if (step == 0) {
    // The lowest rank mirrors this: worth 40 with 60 above it, it drops to 35.
    a += r > 0 ? (value(r - 1) - a) * 25 / 100 : (a - value(1)) * 25 / 100;
  }
  // Only these two are limited here. GetStatus limits its own values after its percentages, and as
  // no status maps to offense or hit, nothing is limited twice.
  if (tableId == STRANKPARAM_OFFENSE || tableId == STRANKPARAM_HIT) a = ApplyLimits(tableId, a);
  return a;
}

// Takes the rank value at this level, scales it by a percentage that depends on flying and on two
// special creatures, and applies the soft limits last, so that they act on the final value.
int32_t CreatureData::GetStatus(int32_t statusId, int32_t level) const {
  if (statusId < 0 || statusId >= STATUS_END) throw sys::ArgumentOutOfRangeException(u"statusId");
  // Stealth is stored as a plain value, not as a rank.
  if (statusId == STATUS_STEALTH) return status_[statusId];
  const int32_t v = GetStatusValueFromRank(statusId, status_[statusId], level);
  int32_t p = 100;
  if (statusId == STATUS_DEFENSE && !IsFlying()) {
    // On the ground defense starts at 120 percent and rises towards 140 over 20 levels.
    p = Graph::Easing(120, 140, 20, level, 0);
  } else if (statusId == STATUS_MOBILITY) {
    // In the air mobility rises from 100 towards 275 percent over 15 levels, counted from level 5;
    // on the ground it is a fixed 75.
    p = IsFlying() ? Graph::Easing(100, 275, 15, level - 5, 0) : 75;
  }
  if (id_ == ID_MEDALBOC || id_ == ID_METALBOC) {
    // These factors multiply the percentage found above: 120 becomes 360 for the first of the two.
    if (statusId == STATUS_DEFENSE) p = p * (id_ == ID_MEDALBOC ? 300 : 400) / 100;
    if (statusId == STATUS_MOBILITY) p = p * 250 / 100;
    if (statusId == STATUS_HP) p = p * 40 / 100;
  }
  return ApplyLimits(GetParamIdFromRank(statusId), v * p / 100);
}

std::shared_ptr<orvel::Seb> CreatureData::GetSeb() const {
  const auto& res = AppData::GetInstance().resCreature_;
  // The file numbers are shifted by 100, so values of seb_ down to -100 are valid. An index
  // outside the array gives null.
  const int32_t index = seb_ + 100;
  if (!res || res->seb.IsNull() || index < 0 || index >= res->seb.Length()) return nullptr;
  return res->seb[index];
}

std::shared_ptr<ShapeData> CreatureData::GetShape() const {
  AppData* app = AppData::Current();
  return app == nullptr ? nullptr : app->GetShapeOnFirstUse(false, GetShapeIndex());
}

// Builds what is needed while the creature is in play: the action points per animation frame, and
// the drop tables sorted by chance. It reads only loaded data and replaces the previous results,
// so it can be called again.
void CreatureData::Use() {
  std::vector<int32_t> frames;
  std::vector<sys::Array<IntArray>> points;
  if (const auto seb = GetSeb()) {
    for (int32_t f = 0; f < seb->GetMaxFrame(); ++f) {
      const sys::Array<IntArray>& rows = seb->GetSprites(f);
      if (rows.IsNull()) continue;
      // Rows with this texture id are markers for a position, not images to draw.
      auto isPoint = [&rows](int32_t i) { return !rows[i].IsNull() && rows[i][orvel::Seb::SP_TEX_ID] == -10; };
      int32_t lead = 0;
      while (lead < rows.Length() && isPoint(lead)) ++lead;
      // Points before the first image count downwards from minus their number, and later ones
      // upwards from 1. Two leading points, an image, a point, an image and a point give -2, -3, 1
      // and 2.
      int32_t order = -lead;
      std::vector<IntArray> found;
      for (int32_t i = 0; i < rows.Length(); ++i) {
        if (!isPoint(i)) {
          if (order < 2) order = 1;
          continue;
        }
        found.push_back(IntArray{rows[i][orvel::Seb::SP_TRANS_X], rows[i][orvel::Seb::SP_TRANS_Y], order});
        order += order < 0 ? -1 : 1;
      }
      // Frames without points are left out, so actionFrames_ and actionPoints_ share positions but
      // not frame numbers.
      if (found.empty()) continue;
      sys::Array<IntArray> list(static_cast<int32_t>(found.size()));
      for (size_t i = 0; i < found.size(); ++i) list[static_cast<int32_t>(i)] = found[i];
      frames.push_back(f);
      points.push_back(list);
    }
  }
  actionFrames_ = IntArray(static_cast<int32_t>(frames.size()));
  actionPoints_ = sys::Array<sys::Array<IntArray>>(static_cast<int32_t>(points.size()));
  for (size_t i = 0; i < frames.size(); ++i) {
    actionFrames_[static_cast<int32_t>(i)] = frames[i];
    actionPoints_[static_cast<int32_t>(i)] = points[i];
  }

  dropRatios_ = CalcDropRatio();
  dropItems_ = sys::Array<IntTable>(dropItemTable_.Length());
  for (int32_t t = 0; t < dropItemTable_.Length(); ++t) {
    const IntArray& row = dropItemTable_[t];
    // The type and ratio at the start are not part of the pairs, and a single leftover cell at the
    // end is ignored.
    const int32_t pairs = row.IsNull() || row.Length() < 2 ? 0 : (row.Length() - 2) / 2;
    IntTable items(pairs);
    for (int32_t k = 0; k < pairs; ++k) items[k] = IntArray{row[2 + k * 2], row[3 + k * 2]};
    dropItems_[t] = items;
  }
  // Smallest ratio first; equal ratios keep their table order.
  for (int32_t i = 0; i < dropRatios_.Length(); ++i) {
    for (int32_t j = dropRatios_.Length() - 1; j > i; --j) {
      // Both arrays are swapped together, because position i must mean the same table in each. A
      // table with the ratio -1 moves to the front.
      if (dropRatios_[j] < dropRatios_[j - 1]) {
        std::swap(dropRatios_[j], dropRatios_[j - 1]);
        std::swap(dropItems_[j], dropItems_[j - 1]);
      }
    }
  }
}

// The arrays become null again. GetActionPoints tests for that and then finds no points.
void CreatureData::Unuse() {
  actionFrames_ = IntArray();
  actionPoints_ = sys::Array<sys::Array<IntArray>>();
  dropRatios_ = sys::Array<float>();
  dropItems_ = sys::Array<IntTable>();
}

sys::Array<IntArray> CreatureData::GetActionPoints(int32_t frame) const {
  for (int32_t i = 0; !actionFrames_.IsNull() && i < actionFrames_.Length(); ++i) {
    if (actionFrames_[i] == frame) return actionPoints_[i];
  }
  // A frame without points gives a null array, which GetActionPointNum counts as 0.
  return {};
}

int32_t CreatureData::GetActionPointNum(int32_t frame) const {
  const auto points = GetActionPoints(frame);
  return points.IsNull() ? 0 : points.Length();
}

// Compares identity, not content, since two actions may hold the same numbers. The row passed in
// must come from actionData_ itself; a copy gives -1.
int32_t CreatureData::GetActionDataIndex(const IntArray& act) const {
  for (int32_t i = 0; i < actionData_.Length(); ++i) {
    if (ReferenceEquals(actionData_[i], act)) return i;
  }
  return -1;
}

sys::Array<float> CreatureData::CalcDropRatio() const {
  sys::Array<float> ratios(dropItemTable_.Length());
  for (int32_t i = 0; i < ratios.Length(); ++i) ratios[i] = CalcDropRatio(i);
  return ratios;
}

// Gives the chance of one drop table in percent, or -1 if the index is outside the tables or no
// chance is left.
float CreatureData::CalcDropRatio(int32_t tableIndex) const {
  if (tableIndex < 0 || tableIndex >= dropItemTable_.Length()) return -1;
  const IntArray& row = dropItemTable_[tableIndex];
  if (row.IsNull() || row.Length() < 2) Fail(id_, u"drop table without type and ratio");
  const int32_t type = row[0];
  const int32_t ratio = row[1];
  // A written ratio is in hundredths of a percent, so 250 gives 2.5. Parts tables go on, as their
  // ratio only scales the computed chance.
  if (type != DROPTABLETYPE_PARTS && ratio != -1) return static_cast<float>(ratio) / 100;
  // Without a written ratio the chance starts at 100 percent and shrinks with each entry of the
  // table.
  float b = 100;
  bool placeholder = false;
  for (int32_t i = 2; i + 1 < row.Length(); i += 2) {
    const int32_t element = row[i];
    const int32_t count = row[i + 1];
    if (element < 0) {
      // All placeholders of a table together count once and leave 2 percent of the chance.
      if (!placeholder) b = b * 2 / 100;
      placeholder = true;
      continue;
    }
    int32_t value = 1;
    int32_t rarity = 0;
    const auto info = AppData::UnpackElementsInfo(element);
    if (info && (*info)[0] == AppData::ELEMENT_ITEM) {
      const auto& items = AppData::GetInstance().itemData_;
      const int32_t id = (*info)[3];
      // A drop naming a missing record stops with an error instead of getting a made-up chance.
      if (id >= items.Length() || !items[id]) Fail(id_, u"drop of a missing item " + JInteger::ToString(id));
      value = items[id]->GetValue(false);
      rarity = items[id]->rare_;
    } else if (info && (*info)[0] == AppData::ELEMENT_PARTS) {
      const auto& parts = AppData::GetInstance().partsData_;
      const int32_t id = (*info)[3];
      if (id >= parts.Length() || !parts[id]) Fail(id_, u"drop of a missing part " + JInteger::ToString(id));
      value = parts[id]->GetValue();
      rarity = parts[id]->rare_;
    }
    // A record without a value level counts as a middling one.
    if (value < 1) value = 5;
    // Value 1 starts at 4 percent and value 10 ends at 0.01. Each step of rarity then halves it.
    float e = Graph::Easing(4.0f, 0.01f, 9.0f, static_cast<float>(value - 1), 0.0f);
    for (int32_t k = 0; k < rarity; ++k) e /= 2;
    // Each piece multiplies the chance again. Two pieces at 2 percent each take 100 to 2 and then
    // to 0.04.
    for (int32_t k = 0; k < count; ++k) b = e * b / 100;
  }
  if (b <= 0) return -1;
  if (type != DROPTABLETYPE_PARTS) return b;
  // For parts the ratio is a share of the computed chance: 5000 is 50 percent, so a chance of 2
  // becomes 1.
  return static_cast<float>(ratio) / 100 * b / 100;
}

// Only the effect kinds up to ACTEFFECT_SHOT count; an action with nothing but later kinds is
// reported as having none.
bool CreatureData::HasEffect(int32_t actNo) const {
  if (actNo < 0 || actNo >= actionEffect_.Length() || actionEffect_[actNo].IsNull()) return false;
  const auto& effects = actionEffect_[actNo];
  for (int32_t k = 0; k < effects.Length() && k <= ACTEFFECT_SHOT; ++k) {
    if (!effects[k].IsNull() && effects[k].Length() > 0) return true;
  }
  return false;
}

// Picks the first text available: the action's own, then that of its bullet, then a general attack
// line. actNo must be a valid action number, as it is not checked.
String CreatureData::GetActionText(int32_t actNo) const {
  const IntArray& act = actionData_[actNo];
  const int32_t bullet = act.Length() > ACTDATA_BULLET ? act[ACTDATA_BULLET] : -1;
  const int32_t skill = act.Length() > ACTDATA_SKILL ? act[ACTDATA_SKILL] : -1;
  String text = actionText_[actNo];
  // An action that consists only of an effect keeps its own text for GetActionTextAfter, so it is
  // not used here.
  if (bullet == -1 && skill == -1 && HasEffect(actNo)) text = String(u"");
  if (text.Length() == 0 && bullet != -1) {
    const auto& bullets = AppData::GetInstance().bulletData_;
    if (bullet >= 0 && bullet < bullets.Length() && bullets[bullet]) text = bullets[bullet]->text_;
  }
  if (text.IsNull() || text.Length() == 0) text = String(u"<0>の攻撃");
  return orvel::Language::TranslateText(text, false);
}

// Gives a text only for actions with an effect; for others the result is null.
String CreatureData::GetActionTextAfter(int32_t actNo) const {
  const String& text = actionText_[actNo];
  if (text.IsNull() || text.Length() == 0 || !HasEffect(actNo)) return {};
  return orvel::Language::TranslateText(text, false);
}

int32_t CreatureData::GetHabitatRatio(int32_t landform) const {
  // A landform the habitat list does not cover has the ratio 0.
  if (landform < 0 || landform >= habitats_.Length()) return 0;
  return habitats_[landform];
}

int32_t CreatureData::GetHabitatRatio(const AreaData& field) const { return GetHabitatRatio(field.baseLandform_); }

int32_t CreatureData::GetPhotoPointMax() const {
  const int32_t v = 5 * strength_ + 5;
  // The maximum grows from v towards twice v as the rarity goes from 0 to 3. Strength 3 gives 20
  // at rarity 0 and 40 at rarity 3.
  return Graph::Easing(v, 2 * v, 3, rare_, 0);
}

}  // namespace game
