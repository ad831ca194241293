#pragma once
// A visual effect of "effects.txt": a single image playing its frames, or a
// key-frame script that starts child effects and raises effect events at
// given frames while its command rows animate the effect's parameters.
//
// Script cell (three levels): elements separated by "@", an element's rows
// by "&". Row 0 of an element is its head [key frame, element type, id,
// ...]: type 0 starts a child effect of record id (its rows the child's
// command rows, head position 3 its frame length), any other type raises
// effect event id with the head's values from position 3 as arguments.
// Command rows are [command, begin value, last value, begin frame, last
// frame (-1 the last), easing]. An image record keeps its image in row 0 of
// element 0: [image type, image id, ...].
//
// Columns: 0-3 not read, 4 id, 5 name, 6 type, 7 script, 8 fixed rotation,
// 9 base rotation, 10 scale, 11 depth, 12 wait, 13 blend, 14 alpha,
// 15 resistance, 16 fall, 17 frame length, 18 flag.

#include <array>
#include <cstdint>

#include "game/data/BaseData.h"

namespace game {

using EffectScript = sys::Array<sys::Array<sys::Array<int32_t>>>;

class EffectData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 19;

  static constexpr int32_t TYPE_IMAGE = 0;
  static constexpr int32_t TYPE_SCRIPT = 1;
  static constexpr int32_t BLEND_HARF = 0;
  static constexpr int32_t BLEND_ADD = 1;

  static constexpr int32_t FLAG_LOOP = 1;
  static constexpr int32_t FLAG_2D = 2;
  static constexpr int32_t FLAG_REF_ONLY = 4;
  static constexpr int32_t FLAG_SCROLL = 8;

  static constexpr int32_t SCRELEM_KEYFRAME = 0;
  static constexpr int32_t SCRELEM_TYPE = 1;
  static constexpr int32_t SCRELEM_ID = 2;

  static constexpr int32_t SCRP_COMMAND = 0;
  static constexpr int32_t SCRP_BEGIN_VALUE = 1;
  static constexpr int32_t SCRP_LAST_VALUE = 2;
  static constexpr int32_t SCRP_BEGIN_FRAME = 3;
  static constexpr int32_t SCRP_LAST_FRAME = 4;
  static constexpr int32_t SCRP_EASING = 5;

  static constexpr int32_t SCRCMD_X = 0;
  static constexpr int32_t SCRCMD_Y = 1;
  static constexpr int32_t SCRCMD_H = 2;
  static constexpr int32_t SCRCMD_VX = 3;
  static constexpr int32_t SCRCMD_VY = 4;
  static constexpr int32_t SCRCMD_VH = 5;
  static constexpr int32_t SCRCMD_WAIT = 6;
  static constexpr int32_t SCRCMD_ROTATE = 7;
  static constexpr int32_t SCRCMD_ALPHA = 8;
  static constexpr int32_t SCRCMD_DEPTH = 9;
  static constexpr int32_t SCRCMD_SCALE_X = 10;
  static constexpr int32_t SCRCMD_SCALE_Y = 11;
  // The effect parameter each command drives; -1 for the frame step.
  static constexpr std::array<int32_t, 12> SCRCMDTOPARAM = {0, 1, 2, 3, 4, 5, -1, 8, 9, 6, 10, 11};

  static constexpr int32_t IMGTYPE_SHAPE = 0;
  static constexpr int32_t IMGTYPE_SEB = 1;
  static constexpr int32_t SHAPE_SCREEN = -1;
  static constexpr int32_t SHAPE_TEXT = -2;

  static constexpr int32_t FRAMELENGTH_AUTO = -1;
  static constexpr int32_t FRAMELENGTH_ENDLESS = -2;

  static constexpr int32_t ID_EXPLOSION = 1;
  static constexpr int32_t ID_WATER_COLUMN_S = 21;
  static constexpr int32_t ID_WATER_COLUMN_M = 22;
  static constexpr int32_t ID_WATER_COLUMN_L = 23;
  static constexpr int32_t ID_GROUND_BOMB_M = 31;
  static constexpr int32_t ID_GROUND_BOMB_S = 32;
  static constexpr int32_t ID_HIT_GROUND_M = 33;
  static constexpr int32_t ID_HIT_GROUND_S = 34;
  static constexpr int32_t ID_HOLE_M = 35;
  static constexpr int32_t ID_HOLE_S = 36;
  static constexpr int32_t ID_HIT_EXPLODE_M = 37;
  static constexpr int32_t ID_HIT_EXPLODE_L = 38;
  static constexpr int32_t ID_HIT_FIRE_S = 39;
  static constexpr int32_t ID_HIT_FIRE_M = 40;
  static constexpr int32_t ID_HIT_FIRE_L = 41;
  static constexpr int32_t ID_HIT_HYDRO_S = 42;
  static constexpr int32_t ID_HIT_HYDRO_M = 43;
  static constexpr int32_t ID_HIT_HYDRO_L = 44;
  static constexpr int32_t ID_HIT_NORMAL_S = 45;
  static constexpr int32_t ID_HIT_NORMAL_M = 46;
  static constexpr int32_t ID_HIT_NORMAL_L = 47;
  static constexpr int32_t ID_HIT_THUNDER_S = 48;
  static constexpr int32_t ID_HIT_THUNDER_M = 49;
  static constexpr int32_t ID_HIT_THUNDER_L = 50;
  static constexpr int32_t ID_ECMPOD_EFFECT = 134;
  static constexpr int32_t ID_HIT_EARTH_S = 140;
  static constexpr int32_t ID_HIT_EARTH_M = 141;
  static constexpr int32_t ID_HIT_EARTH_L = 142;
  static constexpr int32_t ID_HIT_WIND_S = 143;
  static constexpr int32_t ID_HIT_WIND_M = 144;
  static constexpr int32_t ID_HIT_WIND_L = 145;
  static constexpr int32_t ID_STEALTH = 148;
  static constexpr int32_t ID_HIT_AP_S = 210;
  static constexpr int32_t ID_HIT_AP_M = 211;
  static constexpr int32_t ID_HIT_AP_L = 212;
  static constexpr int32_t ID_HIT_BEEM_S = 213;
  static constexpr int32_t ID_HIT_BEEM_M = 214;
  static constexpr int32_t ID_HIT_BEEM_L = 215;
  static constexpr int32_t ID_SING_SKILL = 308;
  static constexpr int32_t ID_BARRIER = 313;
  static constexpr int32_t ID_SURPRISE_ATK = 346;
  static constexpr int32_t ID_SEED_BIRTH = 347;
  static constexpr int32_t ID_FAILED_ATTACK_PARALYSIS = 348;
  static constexpr int32_t ID_SING_SKILL_FAST = 376;
  static constexpr int32_t ID_SING_SKILL_FAST2 = 379;

  // Effect ids by size class 0 to 3.
  static constexpr std::array<int32_t, 4> SIZEOF_HIT_GROUND = {34, 33, 33, 33};
  static constexpr std::array<int32_t, 4> SIZEOF_GROUND_BOMB = {32, 31, 31, 31};
  static constexpr std::array<int32_t, 4> SIZEOF_WATER_COLUMN = {21, 22, 23, 23};
  static constexpr std::array<int32_t, 4> SIZEOF_HOLE = {36, 35, 35, 35};

  EffectData() = default;
  explicit EffectData(const String& src);

  // One line of "effects.txt"; a short row raises IllegalFileException.
  void Load(const String& src);

  // eventNum_ = the effect events the script raises, nested effects of the
  // game state's effect table included.
  void NewGame() override;
  // Adds the events of data's script to eventNum_, recursing into the
  // records its child elements start. A child that names itself again
  // through its descendants, or a record missing from the table, raises
  // IllegalFileException naming the effect.
  void CalcEventNum(const EffectData& data);
  // The events of a script: its event elements plus the eventNum_ of the
  // records its child elements start (0 for null or empty).
  static int32_t GetEventNum(const EffectScript& effectScript);
  // The computed frame length of a script: the largest key frame + 1 over
  // its elements, event 3 lasting 11 frames and event 2 the frames at head
  // position 6 (when present and not -1, else 2).
  static int32_t GetScriptFrameLength(const EffectScript& effectScript);

  String name_;
  int32_t type_ = TYPE_IMAGE;
  EffectScript effectScript_ = EffectScript(0);
  bool fixedRotate_ = false;
  int32_t baseRotate_ = 0;
  int32_t scale_ = 100;
  int32_t depth_ = 0;
  int32_t wait_ = 0;
  int32_t alphaBlend_ = BLEND_HARF;
  int32_t alpha_ = 255;
  int32_t resistance_ = 0;
  int32_t fallRapid_ = 0;
  int32_t frameLength_ = FRAMELENGTH_AUTO;
  int32_t eventNum_ = 0;

 private:
  void AddEventNum(const EffectData& data, std::vector<int32_t>& path);
};

using EffectDataPtr = std::shared_ptr<EffectData>;

}  // namespace game
