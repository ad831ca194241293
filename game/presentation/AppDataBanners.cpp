// The blinking lottery banner at the bottom of the game view and the
// automatic-save sign at its top right.

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/GameForm.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/presentation/SpritePiece.h"
#include "game/sortie/FieldForm.h"

namespace game {

using orvel::Graphics;

void AppDataDrawing::DrawDazovaBanner(Graphics& g) {
  if (!CheckAlreadyEvent(AppData2::EVENT_FIRST_LOTTERY)) return;
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  orvel::Seb& bank = presentation::BankAt(com, RESCOM_DAZOVA_BAR);
  GameView& view = GameView::GetInstance();
  g.PushOrigin(0, 0, false);
  const sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  const int32_t by = view.GetGameHeight() - 25;
  {
    // Frames under a local matrix scale about the place they are drawn at.
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard popMatrix([&g] { g.PopMatrix(); });
    const int32_t frame = FormManager::GetInstance().loopCounter_ / 10 % 2;
    com.DrawSeb(g, 120, static_cast<float>(by), RESCOM_DAZOVA_BAR, frame);
    if (view.CheckTouch(GameView::ID_DAZOVA_BANNAER)) {
      g.SetRenderMode(Graphics::OP_ADD, 128, 255);
      const sys::ScopeGuard normal([&g] { g.SetRenderMode(); });
      com.DrawSeb(g, 120, static_cast<float>(by), RESCOM_DAZOVA_BAR, frame);
    }
  }
  const auto rect = bank.GetBoundingRect();
  auto option = orvel::TouchOption::Create();
  option->Margin(10, 10, 5, 5);
  GameView::AddTouch(g, GameView::ID_DAZOVA_BANNAER, 120 + rect[0] / 2, by + rect[1] / 2, rect[2] / 2, rect[3] / 2, 0,
                     option);
}

void AppDataDrawing::DrawAutoSave(Graphics& g) {
  if (!showSave_) return;
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  orvel::Seb& bank = presentation::BankAt(com, RESCOM_SAVE);
  GameView& view = GameView::GetInstance();
  g.ResetRender();
  g.SetRenderRect(view.GetX(), view.GetY(), view.GetWidth(), view.GetHeight());
  g.Scale(view.GetScaleRatio());
  int32_t x = view.GetGameWidth();
  int32_t y = 0;
  const auto forms = FormManager::GetInstance().GetForms();
  if (!forms.empty() && forms.front()) {
    switch (forms.front()->GetId()) {
      case FORMID_GAME:
        y = GameForm::VIEW_Y + 15;
        // Left of the items in use shown under the bar.
        if (!usingItems_.empty()) x -= 15 * static_cast<int32_t>(usingItems_.size()) + 1;
        break;
      case FORMID_FIELD:
        y = FieldForm::VIEW_Y;
        break;
      case FORMID_BATTLE:
        y = BattleForm::VIEW_Y;
        break;
      default:
        break;
    }
  }
  for (const auto& form : forms) {
    if (form && form->GetId() == FORMID_RUNWAY) y = 0;
  }
  {
    // Frames under a local matrix scale about the place they are drawn at.
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard popMatrix([&g] { g.PopMatrix(); });
    com.DrawSebAnchor(g, static_cast<float>(x - 1), static_cast<float>(y + 1), RESCOM_SAVE, showSaveFrame_ / 2,
                      Graphics::ANCHOR_RIGHT);
  }
  // The animation plays once at half the form rate.
  ++showSaveFrame_;
  if (showSaveFrame_ / 2 >= bank.GetMaxFrame()) showSave_ = false;
}

}  // namespace game
