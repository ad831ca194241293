#pragma once
// An emblem of "emblems.txt" that can be painted on aircraft: its name and
// its images, each with a name. The id is the line number; it keeps no
// run-time state.
//
// Columns: 0 name, 1 images, 2 image names (cut at ","), 3 flag.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using StringArray = sys::Array<String>;

using IntArray = sys::Array<int32_t>;

class EmblemData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 4;

  EmblemData() = default;
  EmblemData(int32_t no, const String& src);

  // A row of fewer than 4 cells raises IllegalFileException.
  void Load(const String& src);

  String name_;
  IntArray images_ = IntArray(0);
  StringArray imgNames_ = StringArray(0);
};

using EmblemDataPtr = std::shared_ptr<EmblemData>;

}  // namespace game
