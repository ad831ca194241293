#pragma once
// An area of the world map, one line of "areas.txt": the sequence of stages
// flown in it, the landform of their terrain, the creatures met there and
// how often, the difficulty and prizes that rise over its stages, and the
// random events of its maps. A challenge area makes its stages one after
// another at run time; a guerrilla area opens for a few hours on given days.
//
// Columns: 0 id, 1 number, 2 name, 3 type, 4 icon, 5 mark, 6 attributes,
// 7 base landform, 8 further landform rows, 9-13 (first, last) level,
// stamina, departure cost, prize money and rank points, 14 creature rows,
// 15 guerrilla days, 16 guerrilla hours, 17-19 random events of the blue,
// yellow and red event squares, 20 data, 21 poll group, 22 terms, 23 finds
// script, 24 clear script, 25 explanation, 26 flag.
//
// The saved state depends on the type of the current table: the stage list
// follows only for challenge areas and the opening time only for guerrilla
// areas, so an area keeps its type between the build that wrote a save and
// the one that reads it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class TownData;

class AreaData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 27;

  static constexpr int32_t STATE_CLEAR = 2;
  static constexpr int32_t STATE_HIDE = 3;

  static constexpr int32_t TYPE_NORMAL = 0;
  static constexpr int32_t TYPE_CHALLENGE = 1;
  static constexpr int32_t TYPE_GUERRILLA = 2;
  static constexpr int32_t TYPE_END = 3;

  static constexpr int32_t FLAG_RANDOM_QUEST = 2;

  static constexpr int32_t LANDFORM_MEADOW = 0;
  static constexpr int32_t LANDFORM_DESERT = 1;
  static constexpr int32_t LANDFORM_VOLCANO = 2;
  static constexpr int32_t LANDFORM_THUNDER = 3;
  static constexpr int32_t LANDFORM_SEA = 4;
  static constexpr int32_t LANDFORM_MARSH = 5;
  static constexpr int32_t LANDFORM_FOREST = 6;
  static constexpr int32_t LANDFORM_JUNGLE = 7;
  static constexpr int32_t LANDFORM_BASE = 8;
  static constexpr int32_t LANDFORM_NIGHT = 9;
  static constexpr int32_t LANDFORM_END = 10;

  static constexpr int32_t LANDFORMRES_SKY = 0;
  static constexpr int32_t LANDFORMRES_GROUND = 1;
  static constexpr int32_t LANDFORMRES_CLOUD = 2;

  static constexpr int32_t ID_METAL = 60;
  static constexpr int32_t ID_EGG = 61;
  static constexpr int32_t ID_INGOT = 62;
  static constexpr int32_t ID_MEDAL = 63;

  // A creature row: id (-1 skips the row), most in one group and on one map
  // (-1 no limit), 1 for a rare creature (its weights are chances per 10000),
  // then the appearance weight per stage of the area.
  static constexpr int32_t CPARAM_ID = 0;
  static constexpr int32_t CPARAM_COUBLE_APPEAR = 1;
  static constexpr int32_t CPARAM_APPEAR_MAX = 2;
  static constexpr int32_t CPARAM_RARE = 3;
  static constexpr int32_t CPARAM_ENCOUNT_HEAD = 4;

  static constexpr int32_t RANDOMEVENT_BLUE = 0;
  static constexpr int32_t RANDOMEVENT_YELLOW = 1;
  static constexpr int32_t RANDOMEVENT_RED = 2;

  static const std::array<const char16_t*, LANDFORM_END> LANDFORMNAMES;
  // Per landform the sprite sets of its background layers (sky, ground,
  // cloud, then extra layers; -1 none).
  static const sys::Array<IntArray> LANDFORMRESOURCES;

  AreaData() = default;
  explicit AreaData(const String& src);

  // A row of fewer than 27 cells raises IllegalFileException.
  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  bool CheckTerm() override;
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  // A stage count beyond what the stream holds is damage.
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // Found from any state but found or cleared also finds the first stage.
  void ChangeState(int32_t state);
  void Find() { Find(true); }
  void Find(bool popup);

  bool IsAppear() const { return state_ == STATE_FINDED || state_ == STATE_CLEAR; }
  bool IsChallenge() const { return type_ == TYPE_CHALLENGE; }
  bool IsGuellira() const { return type_ == TYPE_GUERRILLA; }
  bool IsGuerrilla() const { return IsGuellira(); }
  // 1 over the sea, else 0.
  int32_t GetLandArea() const { return baseLandform_ == LANDFORM_SEA ? 1 : 0; }
  // A random entry of attributes_; -1 when there is none.
  int32_t GetAttribute() const;
  // Stages of the area cleared at least once; slots that name no stage
  // count as not cleared.
  int32_t GetClearStageNum() const;
  // The first town, in table order, whose field is this area; null for none.
  std::shared_ptr<TownData> GetTown() const;
  // Some stage of the area is found and still marked new.
  bool IsNew() const;
  // Generates challenge stage number stage (0 and up) of this area with the
  // shared generator seeded by the stage number, so every player gets the
  // same landform for the same stage, and reseeds it from the clock however
  // it ends. The stage takes the id 100 + stage in stageData_ and slot stage
  // of stages_. A negative number raises ArgumentOutOfRangeException; a stage
  // the data cannot give raises InvalidOperationException and leaves the
  // earlier stages as they were.
  void MakeChallengeStage(int32_t stage);
  // The landform and topography a challenge stage takes: a landform whose
  // lowest stage number is at most stage, differing from those in recent
  // (the landforms of the last n / 3 + 1 stages, -1 for a missing one).
  // Draws from the shared generator.
  static std::array<int32_t, 2> ChooseChallengeLandform(int32_t stage, const std::vector<int32_t>& recent);
  // The candidates for stage: landforms whose lowest stage is at most it.
  static int32_t ChallengeCandidates(int32_t stage);

  int32_t number_ = 0;
  String name_;
  int32_t type_ = TYPE_NORMAL;
  int32_t icon_ = 0;
  int32_t mark_ = 0;
  IntArray attributes_ = IntArray(0);
  int32_t baseLandform_ = LANDFORM_MEADOW;
  IntTable extLandform_ = IntTable(0);
  IntArray stageLevel_ = IntArray(0);
  IntArray stageStamina_ = IntArray(0);
  IntArray stageDepartCost_ = IntArray(0);
  IntArray stageClearGold_ = IntArray(0);
  IntArray stageClearPoint_ = IntArray(0);
  IntTable creatures_ = IntTable(0);
  // Weekdays (0 Sunday to 6 Saturday) on which a guerrilla area is due.
  IntArray guerrillaDay_ = IntArray(0);
  // Hours it stays open; the game-clock time of its latest opening (0 never).
  int32_t guerrillaTime_ = 0;
  std::array<IntTable, 3> randomEvents_{IntTable(0), IntTable(0), IntTable(0)};
  IntTable data_ = IntTable(0);
  int32_t timing_ = 0;
  IntTable termsScript_ = IntTable(0);
  IntTable findsScript_ = IntTable(0);
  IntTable clearScript_ = IntTable(0);
  String explain_;

  int32_t state_ = STATE_UNFINDED;
  // Stage ids in stage order; -1 for a challenge slot not made yet.
  IntArray stages_ = IntArray(0);
  int32_t time_ = -1;
  int64_t guerrillaBeginTime_ = 0;

 private:
  // Completes the appearance weights of every creature row.
  void completeWeights();
};

using AreaDataPtr = std::shared_ptr<AreaData>;

}  // namespace game
