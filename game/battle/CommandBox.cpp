/*
 * Owns the single command box, built on first use; after ResetForTest, references obtained earlier
 * no longer point to a live box.
 */
#include "game/battle/CommandBox.h"

#include "game/data/SkillData.h"

namespace game {

namespace {

std::unique_ptr<CommandBox>& Instance() {
  static std::unique_ptr<CommandBox> box;
  return box;
}

}  // namespace

CommandBox& CommandBox::GetInstance() {
  auto& box = Instance();
  if (!box) box = std::make_unique<CommandBox>();
  return *box;
}

void CommandBox::ResetForTest() { Instance().reset(); }

}  // namespace game
