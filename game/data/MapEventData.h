#pragma once
// An event placed on a cell of a field map, one line of "mapEvents.txt": a
// character who challenges the squadron, a chest to unlock, a battle, a
// story event or a checkpoint, with the bells it needs, its dice judgement,
// enemies and prize, and the scripts run at each of its stages. The
// challenge mode makes further events at run time (FLAG_CHALLENGE), which
// are saved whole in their own form.
//
// Columns: 0-3 not read, 4 id, 5 type, 6 bells, 7 character, 8 dice,
// 9 caption, 10 boss level offset, 11 enemy level offset, 12 enemy count,
// 13 enemy rows, 14 enemy leader, 15 prize (packed element), 16 prize count,
// 17 execs, 18 achieve terms, 19 success, 20 failure, 21 battle, 22 win,
// 23 lose scripts, 24 flag.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class MapEventData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 25;

  static constexpr int32_t TYPE_CHARA = 0;
  static constexpr int32_t TYPE_CASKET = 1;
  static constexpr int32_t TYPE_BATTLE = 2;
  static constexpr int32_t TYPE_EVENT = 3;
  static constexpr int32_t TYPE_CHECKPOINT = 4;

  static constexpr int32_t FLAG_FORCE_FIND = 1;
  static constexpr int32_t FLAG_FORCE_SUCCESS = 2;
  static constexpr int32_t FLAG_LUXURIOUS = 4;
  static constexpr int32_t FLAG_FORCE_STOP = 8;
  static constexpr int32_t FLAG_CHALLENGE = 16;

  static constexpr int32_t STATE_FINISH = 2;

  // The limits of a generated event read back: rows of a list and ints of a
  // row. Larger counts are damage.
  static constexpr int32_t CHALLENGE_ROWS_MAX = 4096;
  static constexpr int32_t CHALLENGE_ROW_MAX = 4096;

  // The empty record of a generated challenge event.
  MapEventData() = default;
  explicit MapEventData(const String& src);

  // A row of fewer than 25 cells raises IllegalFileException.
  void Load(const String& src);

  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void NewGame() override;
  // Nothing for an empty challenge slot.
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // The whole record of a generated event.
  void SaveChallenge(const orvel::OutputStreamPtr& os) const;
  // Reads SaveChallenge's form; a medal prize of a checkpoint becomes one
  // gold tool. A short form, a negative count other than -1 for a missing
  // list, or a count past the limits raises IllegalFileException.
  void LoadChallenge(const orvel::InputStreamPtr& stream);

  // A change from unfound to found marks the event new.
  void ChangeState(int32_t state);

  // The translated caption of a kind, with the placeholder "<0>" unless it
  // is a chest.
  static String GetCaption(int32_t type);
  // The caption filled with the character's name for a character event.
  String GetCaption() const;
  bool IsBattle() const;

  int32_t type_ = -1;
  int32_t bell_ = 0;
  int32_t chara_ = -1;
  int32_t dice_ = -1;
  String caption_;
  int32_t bossLevelOffset_ = -1;
  int32_t enemyLevelOffset_ = -1;
  int32_t enemiesNum_ = -1;
  IntTable enemy_ = IntTable(0);
  int32_t enemyLeader_ = -1;
  int32_t item_ = -1;
  int32_t itemNum_ = -1;
  IntTable execsScript_;
  IntTable achieveTermScript_;
  IntTable successScript_;
  IntTable failureScript_;
  IntTable battleScript_;
  IntTable winScript_;
  IntTable loseScript_;

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  // A generated challenge slot that holds no event.
  bool chalEmpty_ = false;
};

using MapEventDataPtr = std::shared_ptr<MapEventData>;

}  // namespace game
