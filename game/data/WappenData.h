#pragma once
// A wappen ("wappens.txt"), a badge of the squadron: its picture beside the
// squadron's name, the rare aircraft its own game event gives, the medals
// it pays per day of play in a row and the bonus percentages the rules
// read. The squadron holds every wappen. No saved state.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class AirplaneData;
using IntArray = sys::Array<int32_t>;

class WappenData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 12;

  static constexpr int32_t ID_GOLD_WAPPEN = 0;
  static constexpr int32_t ID_PLATINUM_WAPPEN = 1;
  // The game events that give each wappen's aircraft.
  static constexpr int32_t EVENT_GOLD_WAPPEN = 552;
  static constexpr int32_t EVENT_PLATINUM_WAPPEN = 553;

  WappenData() = default;
  explicit WappenData(const String& src);

  // The columns in order; each explanation is translated with the medal
  // value, compose_ and exp_ filling "<0>", "<1>" and "<2>".
  void Load(const String& src);

  // Takes eventId_ from the id and plane_ from the last gift of an aircraft
  // in that event's script (null when it gives none).
  void NewGame() override;

  // "<pic=" + photoGraph_ + ">".
  String GetPhotoGraphCode() const;
  // medal_[1] on a build of platform type APPLITYPE_IPHONE, else medal_[0].
  int32_t GetMedal() const;
  // The squadron holds every wappen.
  bool HasGet() const { return true; }

  String name_;
  String photoGraph_;
  int32_t image_ = 0;
  IntArray medal_ = IntArray{0, 0};
  int32_t compose_ = 0;
  int32_t exp_ = 0;
  int32_t auraRatio_ = 0;
  int32_t airplane_ = -1;
  // Looked up through OrvelText::LT (the language tables, then the service
  // screens' own table); the medal, compose and experience values then fill
  // placeholders <0>, <1> and <2>.
  sys::Array<String> explains_ = sys::Array<String>(2);

  int32_t eventId_ = -1;
  std::shared_ptr<AirplaneData> plane_;
};

using WappenDataPtr = std::shared_ptr<WappenData>;

}  // namespace game
