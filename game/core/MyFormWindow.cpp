// MyFormBase: the standard window and the touch hook (the dialogs it pushes
// are game/menus/MyFormBaseDialogs.cpp).
#include "framework/app/TouchEvent.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"

namespace game {

namespace {

// The common pack's page arrows.
constexpr int32_t RESCOM_SCROLL_ARROW = 44;

// The arrow sprite, still owned by the common pack, or null while there is no game state, no pack
// or fewer than 45 entries in it. DrawWindow turns null into its plain fallback.
const orvel::Seb* ScrollArrow() {
  const AppData* app = AppData::Current();
  const orvel::ResourceManager* pack = app != nullptr ? app->resCom_.get() : nullptr;
  if (pack == nullptr || pack->seb.IsNull() || RESCOM_SCROLL_ARROW >= pack->seb.Length()) return nullptr;
  return pack->seb[RESCOM_SCROLL_ARROW].get();
}

}  // namespace

bool MyFormBase::OnTouchEvent(orvel::TouchEvent& /*e*/) { return true; }

// Right and bottom are inclusive edges, hence the added 1 in the sizes. For width 200, height 160,
// side 8, top 4 and bottom 6, the body spans 20 to 220 across and 56 to 200 down, 201 by 145, and
// the box spans 28 to 212 and 60 to 194, 185 by 135. The title bar above starts at 40, so the
// whole window is centred on 120.
MyFormBase::WindowLayout MyFormBase::GetWindowLayout(int32_t width, int32_t height, int32_t sideSpace,
                                                     int32_t topSpace, int32_t bottomSpace) {
  WindowLayout w{};
  w[WNDRET_TOP] = 136 - height / 2;
  w[WNDRET_LEFT] = 120 - width / 2;
  w[WNDRET_RIGHT] = w[WNDRET_LEFT] + width;
  w[WNDRET_BOTTOM] = w[WNDRET_TOP] + height - TITLE_HEIGHT;
  w[WNDRET_WIDTH] = width + 1;
  w[WNDRET_HEIGHT] = height - 15;
  w[WNDRET_BOX_TOP] = w[WNDRET_TOP] + topSpace;
  w[WNDRET_BOX_RIGHT] = w[WNDRET_RIGHT] - sideSpace;
  w[WNDRET_BOX_BOTTOM] = w[WNDRET_BOTTOM] - bottomSpace;
  w[WNDRET_BOX_LEFT] = w[WNDRET_LEFT] + sideSpace;
  w[WNDRET_BOX_WIDTH] = w[WNDRET_BOX_RIGHT] - w[WNDRET_BOX_LEFT] + 1;
  w[WNDRET_BOX_HEIGHT] = w[WNDRET_BOX_BOTTOM] - w[WNDRET_BOX_TOP] + 1;
  return w;
}

MyFormBase::WindowLayout MyFormBase::DrawWindow(orvel::Graphics& g, int32_t width, int32_t height,
                                                const String& title, int32_t sideSpace, int32_t topSpace,
                                                int32_t bottomSpace, int32_t flag) {
  // A pageMax of -1 gives neither a page suffix nor arrows.
  return DrawWindow(g, width, height, title, sideSpace, topSpace, bottomSpace, flag, 0, -1);
}

MyFormBase::WindowLayout MyFormBase::DrawWindow(orvel::Graphics& g, int32_t width, int32_t height,
                                                const String& title, int32_t sideSpace, int32_t topSpace,
                                                int32_t bottomSpace, int32_t flag, int32_t page, int32_t pageMax) {
  // Translated before the page suffix is added, so the lookup sees the bare title. Page counts
  // from 0: page 0 of 3 ends in " 1/3".
  String text = LT(title);
  if (pageMax >= 1) {
    text = text + u" " + orvel::JString::ValueOf(page + 1) + u"/" + orvel::JString::ValueOf(pageMax);
  }
  if (pageMax >= 2) flag |= WNDFLAG_LEFT_ARW | WNDFLAG_RIGHT_ARW;
  const WindowLayout w = GetWindowLayout(width, height, sideSpace, topSpace, bottomSpace);
  if ((flag & WNDFLAG_NONE) != 0) return w;
  // Uses nothing but the graphics object, so it works when the sprites are what failed. It also
  // outlines the box, because an exception in the frame or arrows skips the DrawBox step.
  auto plain = [&] {
    g.SetColor(255, 255, 255);
    g.FillRect(static_cast<float>(w[WNDRET_LEFT]), static_cast<float>(w[WNDRET_TOP]),
               static_cast<float>(w[WNDRET_WIDTH]), static_cast<float>(w[WNDRET_HEIGHT]));
    g.SetColor(0, 0, 0);
    g.DrawRect(static_cast<float>(w[WNDRET_LEFT]), static_cast<float>(w[WNDRET_TOP]),
               static_cast<float>(w[WNDRET_WIDTH]), static_cast<float>(w[WNDRET_HEIGHT]));
    if ((flag & WNDFLAG_BOX) != 0) {
      g.DrawRect(static_cast<float>(w[WNDRET_BOX_LEFT]), static_cast<float>(w[WNDRET_BOX_TOP]),
                 static_cast<float>(w[WNDRET_BOX_WIDTH]), static_cast<float>(w[WNDRET_BOX_HEIGHT]));
    }
  };
  // The exceptions thrown inside serve as jumps to the plain window and do not reach the caller.
  try {
    if ((flag & WNDFLAG_NONE_WND) == 0) {
      // The window's frame and title bar from the common sprites.
      if (apdat_ == nullptr) throw sys::InvalidOperationException(u"the window images are not loaded");
      apdat_->DrawWindow(g, width + 3, height, 0, text);
      // A window under another form registers no arrows, so it does not turn pages from beneath a
      // dialog.
      const bool top = FormManager::GetInstance().GetTopForm().get() == this;
      if (top && pageMax >= 2 && (flag & WNDFLAG_NONE_ARW) == 0) {
        const orvel::Seb* arrow = ScrollArrow();
        if (arrow == nullptr) throw sys::InvalidOperationException(u"the page arrows are not loaded");
        // The middle of the title bar: height 160 gives 48, between 40 and 56.
        const int32_t y = (240 - height) / 2 + 8;
        // Runs 0 to 3, holding each value for five draws, and pushes both arrows outward. It
        // relies on draw_, which MyFormBase::Draw advances.
        const int32_t bob = (draw_ % 20) / 5;
        if ((flag & WNDFLAG_LEFT_ARW) != 0) {
          // At width 200 the arrows rest at 35 and 205, 15 pixels inside the window's edges.
          GameView::AddTouch(g, GameView::ID_DLGPAGE, 135 - width / 2 - bob, y, *arrow, 3, GameView::KEYID_LEFT);
        }
        if ((flag & WNDFLAG_RIGHT_ARW) != 0) {
          GameView::AddTouch(g, GameView::ID_DLGPAGE, 105 + width / 2 + bob, y, *arrow, 1, GameView::KEYID_RIGHT);
        }
      }
    }
    // Tested apart from the frame, so WNDFLAG_NONE_WND with WNDFLAG_BOX draws the box alone.
    // DrawBox takes the right and bottom edges, not a width and height.
    if ((flag & WNDFLAG_BOX) != 0) {
      if (apdat_ == nullptr) throw sys::InvalidOperationException(u"the window images are not loaded");
      apdat_->DrawBox(g, w[WNDRET_BOX_LEFT], w[WNDRET_BOX_TOP], w[WNDRET_BOX_RIGHT], w[WNDRET_BOX_BOTTOM]);
    }
  } catch (const std::exception&) {
    // A window that cannot be drawn in full is drawn plain.
    plain();
  }
  return w;
}

void MyFormBase::DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y) {
  DrawStringShadow(g, str, x, y, orvel::Graphics::ANCHOR_TOP | orvel::Graphics::ANCHOR_LEFT);
}

// The text takes the colour set on entry. The shadow goes first so that the text covers it, and
// the colour is put back in between, which also leaves it unchanged for the caller.
void MyFormBase::DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor) {
  const int32_t color = g.GetColor();
  g.SetColor(0, 0, 0);
  g.DrawString(str, static_cast<float>(x + 1), static_cast<float>(y + 1), anchor);
  g.SetColor(color);
  g.DrawString(str, static_cast<float>(x), static_cast<float>(y), anchor);
}

}  // namespace game
