// The blinking lottery banner at the bottom of the game view.

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

void AppData::DrawDazovaBanner(Graphics& g) {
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

}  // namespace game
