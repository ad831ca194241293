// The message dialogs and the wait screens: one window with the message and
// a row of buttons under it.
#include <algorithm>
#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {
namespace drawdialog {

// The message's box and text area, and the row of buttons.
constexpr int32_t kTextX = 26;
constexpr int32_t kTextY = 105;
constexpr int32_t kTextW = 187;
constexpr int32_t kTextH = 32;
constexpr int32_t kTextLineSpace = 6;
constexpr int32_t kButtonY = 155;
constexpr int32_t kHighlightY = 153;
constexpr int32_t kHighlightH = 16;
// The least distance between two buttons' centres, and the room a caption
// keeps beside the widest one.
constexpr int32_t kButtonSpacing = 65;
constexpr int32_t kButtonRoom = 22;

// The centre of button index of count, spacing apart around the middle.
int32_t ButtonX(int32_t index, int32_t count, int32_t spacing) {
  return 120 + index * spacing - ((count - 1) * spacing) / 2;
}

}  // namespace drawdialog
}  // namespace

void SubFormDrawing::drawDialog(orvel::Graphics& g) {
  using namespace drawdialog;
  SubForm& s = self();
  if (s.type_ == SubForm::TYPE_WAIT || s.type_ == SubForm::TYPE_AUTO_SAVE) return;
  AppData& app = AppData::GetInstance();
  // Without the common pack (a message before the packs load) the message
  // and its buttons still show.
  if (app.resCom_) {
    app.DrawWindow(g, 210, 110, 0, SubForm::LT(u"メッセージ"));
    app.DrawBox(g, 26, 90, 213, 148);
  }
  {
    orvel::Font::PushLocalizeSetting(false);
    const sys::ScopeGuard popped([] { orvel::Font::PopLocalizeSetting(); });
    orvel::TextLayout::Draw(g, s.text_.IsNull() ? String(u"") : s.text_, kTextX, kTextY, kTextW, kTextH,
                            orvel::Graphics::GetColorOfRGB(6, 6, 6), kTextLineSpace,
                            orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE, false);
  }
  // The save's buttons wait for the save to have finished.
  if (s.type_ == SubForm::TYPE_SAVE && s.saveState_ != 2) return;
  const StringArray& buttons = s.selectButtons_;
  const int32_t n = buttons.IsNull() ? 0 : buttons.Length();
  if (n == 0) return;
  int32_t widest = 0;
  for (int32_t j = 0; j < n; ++j) widest = std::max(widest, g.StringWidth(buttons[j]));
  const int32_t spacing = std::max(kButtonSpacing, widest + kButtonRoom);
  for (int32_t j = 0; j < n; ++j) {
    const int32_t cx = ButtonX(j, n, spacing);
    const int32_t left = cx - 5 - (widest + 2) / 2 - AppData::FILL_MARGIN_W;
    const int32_t width = widest + 12 + 2 * AppData::FILL_MARGIN_W;
    if (j == s.select_) {
      g.SetColor(255, 157, 187);
      g.FillRect(static_cast<float>(left), static_cast<float>(kHighlightY), static_cast<float>(width),
                 static_cast<float>(kHighlightH));
    }
    g.SetColor(37, 35, 54);
    g.DrawString(buttons[j], static_cast<float>(cx), static_cast<float>(kButtonY), orvel::Graphics::ANCHOR_CENTER);
    if (n >= 2) {
      GameView::AddTouch(g, GameView::ID_DLGCMD, left, kHighlightY, width, kHighlightH, GameView::VALUE_SELECT + j);
    }
  }
  // One button: a tap anywhere presses it.
  if (n == 1) GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
