#pragma once
// A decoration of "decorations.txt": an award of up to five ranks that the
// player earns by reaching counts (enemies shot down, quests cleared, money
// and so on). It keeps the rank reached, whether the next rank's term is
// met, and the date of each rank.
//
// Columns: 0 id (which count it measures), 1 name, 2 one image per rank,
// 3 the value each rank needs, 4 term text ("<0>" the remaining amount),
// 5 points per rank, 6 prizes per rank, 7 explanation, 8 flag.

#include <array>
#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;
using LongArray = sys::Array<int64_t>;

class DecorationData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 9;
  static constexpr int32_t RANK_MAX = 5;

  static constexpr int32_t FLAG_SHOW_TERM = 2;

  // The count each id measures; other ids measure 0.
  static constexpr int32_t ID_SHOOT = 0;
  static constexpr int32_t ID_INDUSTRY = 1;
  static constexpr int32_t ID_EXPLORE = 2;
  static constexpr int32_t ID_RESCUE = 3;
  static constexpr int32_t ID_QUEST = 4;
  static constexpr int32_t ID_COLLECT = 5;
  static constexpr int32_t ID_BOOT = 6;
  static constexpr int32_t ID_RICH = 7;

  // Rank class names, lowest to highest.
  static const std::array<const char16_t*, RANK_MAX> CLASS_NAMES;

  DecorationData() = default;
  explicit DecorationData(const String& src);

  // A row of fewer than 9 cells, or of more than five ranks, raises
  // IllegalFileException.
  void Load(const String& src);

  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  // A negative rank is damage.
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  void ChangeState(int32_t state) { state_ = state; }
  int32_t GetRankMax() const { return images_.Length(); }
  bool CheckRankMax() const { return acquireRank_ >= GetRankMax(); }
  bool CheckAcquire(int32_t rank) const { return acquireRank_ >= rank; }

  // {current, needed} of the next rank, current at most needed; {0, 1} when
  // every rank is acquired.
  std::array<int64_t, 2> GetAcquireValue() const;
  // The count the decoration's id measures.
  int64_t GetCurrentValue() const;
  // Whether the next rank may be awarded; meeting its term finds an unfound
  // decoration.
  bool UpdateAcquireTerms();
  // The term of the next rank with the remaining amount; empty when every
  // rank is acquired.
  String GetAcquireTermsText() const;
  // The name with the class of rank (counted from the top rank); the plain
  // name below rank 1.
  String GetName(int32_t rank) const;

  String name_;
  IntArray images_ = IntArray(0);
  IntArray acquireValues_ = IntArray(0);
  String acquireText_;
  IntArray rankPoints_ = IntArray(0);
  IntTable prizeItems_ = IntTable(0);
  String explain_;

  int32_t state_ = STATE_UNFINDED;
  int32_t acquireRank_ = 0;
  bool acquireOk_ = false;
  // Milliseconds per rank; -1 not yet.
  LongArray acquireDate_ = LongArray(0);
  int32_t sort_ = 0;
};

using DecorationDataPtr = std::shared_ptr<DecorationData>;

}  // namespace game
