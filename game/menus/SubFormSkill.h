#pragma once
// The entries of skills and jobs: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.
//
// A learning attempt and a job change pay and apply in the one update that
// the player confirms them in, so a save made while their animation plays
// holds the outcome with its price; the animation shows a copy of the values
// from before (shownSkillLevel_, the rows of qlist1_) until its reveal.

#include <memory>
#include <optional>

#include "game/menus/SubForm.h"

namespace game {

class SkillData;

struct SubForm::Skills {
  SubForm& s;

  void init();
  bool update();
  // The drawing of each type (SubFormDrawSkill.cpp). The attempt's outcome
  // counts as shown (value2_, switch1_) once its text has stood for 20
  // frames.
  void draw(orvel::Graphics& g);
  void drawEquip(orvel::Graphics& g);
  void drawAcquire(orvel::Graphics& g);
  void drawSkillUse(orvel::Graphics& g);
  void drawAttempt(orvel::Graphics& g);
  void drawJobChange(orvel::Graphics& g);
  // The rule under a skill list and the explanation of skill at the level
  // after level (within the pilot's maximum).
  void drawSkillFooter(orvel::Graphics& g, const WindowLayout& wnd, const std::shared_ptr<SkillData>& skill,
                       int32_t level);
  // The level the attempt starts from, also once its outcome applied.
  int32_t attemptLevel() const;

  // The set-up and update of each type.
  void initEquipSkill();
  bool updateEquipSkill();
  void initAcquireSkill();
  bool updateAcquireSkill();
  void initAcquireTry();
  bool updateAcquireTry();
  void initJobSelect();
  bool updateJobSelect();
  void initSkillSelect();
  void initSkillChara();
  bool updateSkillChara();

  // The skill record of id, null for an id outside the table.
  static std::shared_ptr<SkillData> skillOf(int32_t id);
  // The attempt confirmed with the stake in value3_: points and medals
  // paid, the outcome drawn and applied, the game saved.
  void tryAcquire();
  // The attempt's outcome once its animation reaches it.
  void revealAcquire();
  // The confirmed job change: points paid, the job taken, the rows' after
  // values kept in list2_ for the reveal.
  void changeJob();

  // The skill use that the skill selection and the sortie inventory's item
  // use share (the inventory's differences follow the screen's type): a
  // child's answer, the cursor, and select on the slot under it.
  bool updateSkillUse();
  std::optional<bool> readSkillUseChild();
  bool selectSkillUse();
  // Whether the field map lies at the bottom of the stack (else a battle).
  static bool fieldScene();
};

}  // namespace game
