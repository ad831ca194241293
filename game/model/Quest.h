#pragma once
// One quest of the player's quest board, made from a quest record when the
// record is posted or as a random quest from a random template. It carries
// its own copy of the type arguments, its level, prizes and boss, its state
// and the wall-clock times of its posting and investment.
//
// A quest shares its record's boss rows and prizes unless it is a random
// quest, whose own copies the save record keeps. The save record names the
// record by its index in the quest table; a save naming a record the table
// no longer holds fails to load.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

class AppData;
class AreaData;
class QuestData;
class StageData;
using orvel::String;
using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class Quest : public sys::Object, public std::enable_shared_from_this<Quest> {
 public:
  static constexpr int32_t STATE_POST = 0;
  static constexpr int32_t STATE_ACCEPT = 1;
  static constexpr int32_t STATE_INVEST = 2;
  static constexpr int32_t STATE_COMPLETED = 3;

  // The layout of a prize-list entry.
  static constexpr int32_t PRIZETYPE_PACK = 0;
  static constexpr int32_t PRIZELISTPACK_ID = 1;
  static constexpr int32_t PRIZELISTPACK_NUM = 2;
  static constexpr int32_t PRIZELISTEXP_VALUE = 1;
  static constexpr int32_t PRIZELISTMONEY_VALUE = 1;

  // 36 hours: how long a random quest stays posted.
  static constexpr int64_t DEFAULT_POST_LENGTH = 129600000;
  // 3 hours: an investment of a record without its own time.
  static constexpr int64_t DEFAULT_INVEST_TIME = 10800000;

  static AppData* apdat_;

  Quest();

  // Posted at the clock's time, unread, flagged new_, without bosses,
  // prizes or rescue position.
  void Init();
  // Init, then the level, rank points, type, a copy of the type arguments,
  // bosses, prizes and client of the record.
  void Init(const std::shared_ptr<QuestData>& data);
  void ChangeState(int32_t state);

  bool IsRandomQuest() const;
  String GetName();
  String GetExplain();
  String GetScriptArgument() const;
  // The stage of an adventure, escort or rescue quest, or null.
  std::shared_ptr<StageData> GetStage() const;
  // The area of that stage, or null.
  std::shared_ptr<AreaData> GetField() const;
  int32_t GetIcon() const;
  int32_t GetChara() const;

  // One entry {PRIZETYPE_PACK, pack id, count} when the quest has a prize.
  IntTable GetPrizeList();
  int64_t GetInvestTimeLength() const;
  // How far the investment has run, 0 to 100.
  int32_t GetInvestRatio() const;
  // For a posted quest with a limit the time left (ms, at least 0);
  // otherwise postTimeLength_ as it stands.
  int64_t GetPostedRemainingTime() const;
  // A collect quest whose items are in stock, or an invest quest whose
  // money the player has; never while investing or completed.
  bool CheckClear() const;
  // The stamina a sortie of the quest takes, by the record's rule {mode,
  // value}: mode 0 a fixed value; else from the stage's cost (0 for quests
  // without a sortie stage), mode 1 plus value, mode 2 value percent, each
  // at least 1.
  int32_t GetStaminaCost() const;
  // The guild-rank points a cleared quest pays: half of the stage's rank
  // points plus its clear points at the quest level (escort 200 %,
  // adventure 150 %, then the record's percentage); 0 without a stage.
  int32_t GetAcquireRankPoint() const;
  // Opens the prize screen of the quest when it has a prize. The quest must
  // be held by a shared_ptr (InvalidOperationException otherwise).
  void AcquirePrize();

  void Serialize(const orvel::OutputStreamPtr& os) const;
  // A record index the quest table does not hold raises
  // IllegalFileException naming it.
  void Deserialize(const orvel::InputStreamPtr& stream);

  int32_t id_ = -1;
  std::shared_ptr<QuestData> data_;
  String name_;
  int32_t level_ = 1;
  int32_t rankPoint_ = 0;
  int32_t questType_ = 0;
  IntArray questData_ = IntArray(0);
  IntTable boss_ = IntTable(0);
  int32_t bossLeader_ = -1;
  IntArray prizeItems_ = IntArray(0);
  int32_t client_ = -1;
  String explain_;
  IntTable prizeList_;
  bool read_ = false;
  bool new_ = false;
  int64_t postTimeBegin_ = 0;
  int64_t postTimeLength_ = -1;
  int64_t investStartTime_ = 0;
  int32_t state_ = STATE_POST;
  int32_t rescueX_ = -1;
  int32_t rescueY_ = -1;
};

using QuestPtr = std::shared_ptr<Quest>;

}  // namespace game
