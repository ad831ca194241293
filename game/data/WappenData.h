#pragma once
// A wappen, a badge of the squadron: its picture is shown in front of the
// squadron's name as the pictograph tag "<pic=" + photoGraph_ + ">". The
// squadron holds every wappen.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class WappenData : public BaseData {
 public:
  WappenData() = default;

  String GetPhotoGraphCode() const { return String(u"<pic=") + photoGraph_ + u">"; }
  bool HasGet() const { return true; }

  String name_;
  String photoGraph_;
  int32_t auraRatio_ = 0;
};

using WappenDataPtr = std::shared_ptr<WappenData>;

}  // namespace game
