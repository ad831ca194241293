/*
 * Releases the field's shared references and its tables in one call; startPoint_, goalPoint_,
 * overwriteCell_ and heldWrites_ keep their values, while GetWidth and GetHeight return 0
 * afterwards because mapchips_ is empty.
 */
#include "game/battle/field/Field.h"

#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"

namespace game {

void Field::Dispose() {
  groups_ = {};
  myGroup_.reset();
  allUnitList_ = {};
  structureTable_ = {};
  starlitSkyTable_ = {};
  starlitSkyList_ = {};
  area_.reset();
  stage_.reset();
  quest_.reset();
  goal_.reset();
  mapchips_ = {};
  cellList_ = {};
  creatureNum_ = {};
  creatureRatio_ = {};
  creatureRatioRare_ = {};
  creaturesDefeat_ = {};
  enchants_ = {};
}

}  // namespace game
