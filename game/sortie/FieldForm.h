#pragma once
// The field map of a sortie.

#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "framework/forms/FormBase.h"

namespace game {

class FieldUnit;
class SkillData;
class Viewport;

class FieldForm : public orvel::FormBase {
 public:
  FieldForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }

  // The card-reset button is usable; a tap on it asks for a reset; the
  // recovery tap's value.
  bool SpecialButtonEnable = false;
  bool TouchCardReset = false;
  int32_t TouchRecovery = 0;

  // --- potence notices ---
  // The skills whose passive effects took effect on a unit; the screen shows
  // them in the order they came.
  struct PotenceNotice {
    std::weak_ptr<FieldUnit> unit;
    std::vector<std::shared_ptr<SkillData>> skills;
  };
  void OnPutPotence(const std::shared_ptr<FieldUnit>& unit, const std::vector<std::shared_ptr<SkillData>>& skills);
  std::vector<PotenceNotice> potenceNotices_;
  // --- effects on the map ---
  // The map's view for 3D effects (effects at the status panels show in it).
  std::shared_ptr<Viewport> viewScreen_;
  // --- end of effects on the map ---
  // --- the map view's place on the game view ---
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 54;
  // --- end of the map view's place ---
};

}  // namespace game
