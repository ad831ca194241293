// Releasing the field map after a sortie lets go of its view, its notices
// and the squadron, and leaves an empty group for the next sortie.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::FieldForm;

class FieldFormDispose : public GameWorld {};

TEST_F(FieldFormDispose, LetsGoOfTheSortieAndKeepsAnEmptyGroup) {
  auto form = std::make_shared<FieldForm>();
  auto unit = std::make_shared<game::FieldUnit>();
  form->myGroup_->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  form->myGroup_->units_[0] = unit;
  form->viewScreen_ = std::make_shared<game::Viewport>();
  form->OnPutPotence(unit, {});
  const std::weak_ptr<game::FieldGroup> squad = form->myGroup_;
  const std::weak_ptr<game::Viewport> view = form->viewScreen_;
  const std::weak_ptr<game::FieldUnit> unitLeft = unit;
  unit.reset();

  form->Dispose();

  EXPECT_TRUE(squad.expired());
  EXPECT_TRUE(view.expired());
  EXPECT_TRUE(unitLeft.expired());
  EXPECT_TRUE(form->potenceNotices_.empty());
  ASSERT_NE(form->myGroup_, nullptr) << "a character may still join before the next map sets up";
  EXPECT_TRUE(form->myGroup_->units_.empty());
  EXPECT_EQ(form->myGroup_->type_, game::FieldGroup::TYPE_MY);
}

}  // namespace
}  // namespace gametest
