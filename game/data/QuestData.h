#pragma once
// A quest of the quest table ("quests.txt"): what it asks, its level and
// stamina rules, when it is posted and for how long, its boss, prizes and
// the scripts that run around it, with its run-time state (found, posted,
// completed, waiting to be posted again) that the game save keeps.
//
// A line whose name or explanation cell is empty takes the text of the line
// read just before it when that line asks for the same kind of quest.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class Quest;
class StageData;
using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class QuestData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 39;

  static constexpr int32_t QUESTTYPE_COLLECT = 0;
  static constexpr int32_t QUESTTYPE_ADVENTURE = 1;
  static constexpr int32_t QUESTTYPE_ESCORT = 2;
  static constexpr int32_t QUESTTYPE_INVEST = 3;
  static constexpr int32_t QUESTTYPE_RESCUE = 4;
  static constexpr int32_t QUESTTYPE_END = 5;
  // By quest type: the board's names, icon numbers and list sort keys.
  static const sys::Array<String> QUESTTYPENAMES;
  static const IntArray QUESTTYPEICONS;
  static const IntArray QUESTTYPESORT;

  static constexpr int32_t ADVEVTTRIGGER_START = 0;
  static constexpr int32_t ADVEVTTRIGGER_APPROACH = 1;
  static constexpr int32_t ADVEVTTRIGGER_ENTER = 2;

  static constexpr int32_t FLAG_COMPLETE_EVENT = 2;
  // Withdrawn: never offered, and its posted quests are dropped.
  static constexpr int32_t FLAG_ABOLITION = 4;
  // Its paper is marked on the quest board.
  static constexpr int32_t FLAG_IMPORTANT = 8;

  static constexpr int32_t STATE_POST = 2;
  static constexpr int32_t STATE_COMPLETED = 3;
  static constexpr int32_t STATE_REPOST = 4;

  // The type and texts of the line read last, which an empty name or
  // explanation cell of the next line of the same type takes.
  struct LastLoad {
    int32_t questType = -1;
    String name;
    String explain;
  };
  static LastLoad lastLoadQuest_;

  QuestData() = default;
  explicit QuestData(const String& src);

  // Reads a table line. A line of too few cells, or whose cost or level rule
  // is not a pair {mode, value}, fails naming the quest.
  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  // The appearance test; when it holds the record is found.
  bool CheckTerm() override;
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void NewGame() override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;
  void Serialize(const orvel::OutputStreamPtr& os) override;

  // The appearance test, for records without a timing only.
  bool CheckAppearTerm();
  void ChangeState(int32_t state);
  void Find() { Find(true); }
  // Found; a record that is neither a random template nor posted at the
  // random hours is posted as a quest at once.
  void Find(bool popup);

  // The stage of an adventure, escort or rescue record, or null.
  std::shared_ptr<StageData> GetStage() const;
  int32_t GetIcon() const { return QUESTTYPEICONS[questType_]; }
  bool IsRandomQuest() const { return randomEnable_; }
  int32_t GetChara() const { return chara_ == -1 ? client_ : chara_; }
  // The texts with "<0>", "<1>" ... filled from the script arguments; a
  // random template gives its raw texts.
  String GetName() const;
  String GetExplain() const;
  // The tab-separated arguments of the record's texts, taken from quest
  // (its type arguments, character and boss leader) when it is given
  // (model/QuestDataArgument.cpp).
  String GetScriptArgument() const { return GetScriptArgument(questData_, GetChara(), bossLeader_); }
  String GetScriptArgument(const Quest* quest) const;
  // The arguments from the type arguments data, the character chara and
  // the boss leader bossLeader, by the record's quest type.
  String GetScriptArgument(const IntArray& data, int32_t chara, int32_t bossLeader) const;

  // --- table columns, in order ---
  String name_;
  IntArray costDefine_ = IntArray(0);
  IntArray levelDefine_ = IntArray(0);
  int32_t bossLevelOffset_ = 0;
  int32_t questType_ = QUESTTYPE_COLLECT;
  IntArray questData_ = IntArray(0);
  bool randomEnable_ = false;
  int32_t randomLand_ = -1;
  bool postRandom_ = false;
  IntArray postHour_ = IntArray(0);
  IntArray postRe_ = IntArray(0);
  int32_t investTime_ = -1;
  int32_t cell_ = 0;
  int32_t chara_ = -1;
  int32_t advEventTrigger_ = ADVEVTTRIGGER_START;
  IntTable advEventScript_ = IntTable(0);
  IntTable boss_ = IntTable(0);
  int32_t bossLeader_ = -1;
  int32_t dropItem_ = -1;
  int32_t dropItemNum_ = 0;
  int32_t prizeRankPoint_ = 0;
  IntArray prizeItems_ = IntArray(0);
  String prizeText_;
  int32_t appearGuildRank_ = 0;
  sys::Array<int8_t> appearTechnology_ = sys::Array<int8_t>(0);
  String explain_;
  int32_t client_ = -1;
  int32_t timing_ = 0;
  IntTable termsScript_ = IntTable(0);
  IntTable findsScript_ = IntTable(0);
  IntTable execsScript_ = IntTable(0);
  IntTable successScript_ = IntTable(0);
  IntTable failureScript_ = IntTable(0);
  IntTable bossScript_ = IntTable(0);
  IntTable bossWinScript_ = IntTable(0);
  IntTable bossLoseScript_ = IntTable(0);
  IntTable goalScript_ = IntTable(0);

  // Appearance terms of rank, technology or script are given.
  bool isAppearTerm_ = false;

  // --- run-time state: saved, except level_ ---
  int32_t state_ = STATE_UNFINDED;
  int64_t completeDate_ = -1;
  int32_t completeClient_ = -1;
  int64_t rePostBeginTime_ = 0;
  int64_t rePostTimeLength_ = 0;
  int32_t level_ = 1;

 private:
  bool checkAppearTerm();
};

using QuestDataPtr = std::shared_ptr<QuestData>;

}  // namespace game
