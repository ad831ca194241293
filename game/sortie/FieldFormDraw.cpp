// The field map's frame: the map layer, then the command box under the map
// view, live while it takes input, with its late icons, touch areas and
// target ranges over the frame.

#include "framework/graphics/Graphics.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/sortie/FieldForm.h"

namespace game {

bool FieldForm::IsCmdBoxEnable() const {
  if (!noticeText_.IsNull()) return false;
  if (cmdBox_ == nullptr || cmdBox_->mode_ != CommandBox::MODE_COMMAND) return true;
  return script_.empty() && state_ == STATE_COMMAND && !passageTurn_;
}

void FieldForm::Draw(orvel::Graphics& g) {
  DrawField(g, 0, 0);
  CommandBox& box = CommandBox::GetInstance();
  const int32_t viewH = GameView::GetInstance().GetGameHeight() - VIEW_Y - CMDBOX_HEIGHT;
  box.Draw(g, 0, VIEW_Y + viewH, IsCmdBoxEnable());
  box.DrawDelay(g);
  box.AddTouch(g, 0, 0);
  if (box.mode_ != CommandBox::MODE_TARGET) return;
  AppData& app = AppData::GetInstance();
  const auto& table = box.targetTable_;
  for (size_t yi = 0; yi < table.size(); ++yi) {
    for (size_t xi = 0; xi < table[yi].size(); ++xi) {
      if (table[yi][xi]) app.DrawTargetRange(g, table[yi][xi], static_cast<int32_t>(xi), static_cast<int32_t>(yi));
    }
  }
}

}  // namespace game
