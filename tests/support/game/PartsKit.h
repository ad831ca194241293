#pragma once
// A game world for the part tests: part categories (0 plain parts with two
// material slots and specks 2 and 4, 1 counted weapons with magazine 6,
// 2 parts without material slots), attack attributes 0 to 3 (3 with arms
// icon 33), reinforcement groups 0 <- 1 <- 2, special effects and materials
// made to order, and part models loaded from PartsRow lines.

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/ReinforceGroupData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Parts.h"
#include "tests/support/Bytes.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

class PartsWorld : public ScriptWorld {
 protected:
  static constexpr int32_t PLAIN = 0;
  static constexpr int32_t ARMS = 1;
  static constexpr int32_t NO_SLOT = 2;

  void SetUp() override;

  // The model of a PartsRow line, placed at its id.
  std::shared_ptr<game::PartsData> AddModel(const RowKit& row);

  // A special effect on a part speck, flat or bad as asked.
  std::shared_ptr<game::SpecialEffectData> AddEffect(int32_t id, int32_t partsSpeck, int32_t flag = 0);

  // A material whose rows for group `group` are `rows` ("9,0,30&12,4,0,5").
  std::shared_ptr<game::ItemData> AddMaterial(int32_t id, int32_t group, const char* rows);

  // The elements, for comparisons; empty for a null array.
  static std::vector<int32_t> Ints(const game::IntArray& a);

};

}  // namespace gametest
