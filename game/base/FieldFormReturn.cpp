// The field map's hand-over to the base screen at the end of a sortie: the
// base shows the field's last picture as a fading backdrop while its return
// work runs. It stands with the base because it gives the base its picture.

#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/sortie/FieldForm.h"

namespace game {

bool FieldForm::ReturnToGameForm() {
  AppData& app = AppData::GetInstance();
  if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) {
    GameView& view = GameView::GetInstance();
    base->imgFieldForm_ = orvel::Image::CreateImage(view.GetGameWidth(), view.GetGameHeight(),
                                                    orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
    orvel::Offscreen::Render(base->imgFieldForm_,
                             [this](orvel::Graphics& g, orvel::Offscreen& o) { return RenderReturnPicture(g, o); });
  }
  return FormManager::GetInstance().ChangeCurrentForm(app.frmGame_, false);
}

}  // namespace game
