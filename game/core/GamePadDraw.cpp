// The pad's drawing: the margins around the game view, the keys with their
// labels and touch areas, the developer row, the version and the privacy
// link of the title menu.
#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"
#include "game/core/MyFormBase.h"
#include "game/core/SurfaceManager.h"

namespace game {

using orvel::Canvas;
using orvel::Graphics;
using orvel::TouchOption;

namespace {

// A label counts as held once it is set, even if its text is empty; NotEmpty asks for text as
// well. The gap matters for the third and fourth soft keys: a null label leaves the key out, while
// an empty one still draws it in its label-less look and registers no touch.
bool Held(const String& label) { return !label.IsNull(); }
bool NotEmpty(const String& label) { return !label.IsNull() && label.Length() > 0; }

// Yields -1 when there is no form manager or no form on top, so callers can compare ids without a
// null check.
int32_t TopFormId() {
  orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  const auto top = manager != nullptr ? manager->GetTopForm() : nullptr;
  return top != nullptr ? top->GetId() : -1;
}

bool Capturing() {
  const orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  return manager != nullptr && manager->IsCapturing();
}

}  // namespace

void GamePad::DrawImage(Graphics& g, int32_t x, int32_t y, int32_t imgId) {
  const auto& t = TEXTURES.at(static_cast<size_t>(imgId));
  DrawScaledImage(g, x, y, t[T_W], t[T_H], imgId);
}

void GamePad::DrawScaledImage(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t imgId) {
  const auto& t = TEXTURES.at(static_cast<size_t>(imgId));
  const auto& image = GetImage(t[T_IMG]);
  if (image == nullptr) return;
  // The tables hold design coordinates, so a picture 960 wide in slot 0 gives r = 2 and the region
  // at u 75, w 81 is read from 150, w 162. Adding 0.5 rounds a fractional result, as 112.5 to 113
  // at r = 1.5.
  const double r = static_cast<double>(image->GetWidth()) / IMAGE_WIDTH[static_cast<size_t>(t[T_IMG])];
  auto source = [r](int32_t v) { return sys::ToInt(v * r + 0.5); };
  // The region's own x and y offsets move the target but do not grow with a stretched w and h.
  g.DrawScaledImage(image, static_cast<float>(x + t[T_X]), static_cast<float>(y + t[T_Y]), static_cast<float>(w),
                    static_cast<float>(h), source(t[T_U]), source(t[T_V]), source(t[T_W]), source(t[T_H]));
}

void GamePad::drawMargin(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t imgId) {
  const auto& t = TEXTURES.at(static_cast<size_t>(imgId));
  if (GetImage(t[T_IMG]) != nullptr) {
    DrawScaledImage(g, x, y, w, h, imgId);
    return;
  }
  // The screen keeps what the last repaint left, so a margin without its
  // picture is filled: a label that changed leaves nothing behind.
  g.SetColor(MARGIN_COLOR);
  g.FillRect(static_cast<float>(x + t[T_X]), static_cast<float>(y + t[T_Y]), static_cast<float>(w),
             static_cast<float>(h));
}

String GamePad::VersionText(int32_t version) {
  const String digits = orvel::JString::ValueOf(version);
  // A single digit has nothing to put after the point, so 5 becomes "ver 5", while 211 becomes
  // "ver 2.11".
  if (digits.Length() < 2) return String(u"ver ") + digits;
  return String(u"ver ") + digits.Substring(0, 1) + u"." + digits.Substring(1);
}

void GamePad::DrawVersion(Graphics& g, int32_t softX, int32_t softY, bool bold) {
  if (!versionVisible_) return;
  if (orvel::Config::DEBUG && Capturing()) return;
  const String text = VersionText(orvel::Config::APPLI_VERSION.load());
  const int32_t color = g.GetColor();
  const auto restore = sys::ScopeGuard([&g, color] { g.SetColor(color); });
  g.SetColor(255, 255, 255);
  const int32_t anchor = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
  if (bold) {
    g.DrawStringBold(text, static_cast<float>(softX), static_cast<float>(softY), Graphics::GetColorOfRGB(30, 30, 30),
                     anchor);
  } else {
    g.DrawString(text, static_cast<float>(softX), static_cast<float>(softY), anchor);
  }
}

String GamePad::keyLabel(int32_t id) const {
  const Canvas& canvas = Canvas::GetInstance();
  switch (id) {
    case ID_SOFT1:
    case ID_WEB:
      return canvas.GetSoftLabel(Canvas::SOFT_KEY_1);
    case ID_SOFT2:
      return canvas.GetSoftLabel(Canvas::SOFT_KEY_2);
    case ID_SOFT3:
      return canvas.GetSoftLabel(Canvas::SOFT_KEY_3);
    case ID_SOFT4:
      return canvas.GetSoftLabel(Canvas::SOFT_KEY_4);
    case ID_SOFTM: {
      const String third = canvas.GetSoftLabel(Canvas::SOFT_KEY_3);
      // The third label wins over the fourth, in the same order in which drawPlain picks the key
      // value, so the text shown and the key sent belong together.
      return Held(third) ? third : canvas.GetSoftLabel(Canvas::SOFT_KEY_4);
    }
    case ID_OPTION:
      // This string is built by drawDeveloperRow before its loop draws any key; the option key
      // must not be drawn ahead of that.
      return optionCacheLabel_;
    case ID_PAUSE: {
      const orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
      return String(manager != nullptr && manager->IsPause() ? u"play" : u"pause");
    }
    default:
      return LABELS.at(static_cast<size_t>(id));
  }
}

// Expects the zero origin that AddTouch sets, and runs after the key pictures, so whatever it
// fills or writes lies on top of them.
void GamePad::drawLabel(Graphics& g, int32_t x, int32_t y, int32_t id, const std::array<int32_t, 7>& r,
                        const String& labelText) {
  const auto label = GetLabel(labelText);
  const auto& t = TEXTURES[static_cast<size_t>(r[C_TEX])];
  const bool pressed = r[C_TEX_ON] != -1 && beganOn(id);
  // A pressed key skips its background box, which would otherwise cover the pressed picture drawn
  // just before.
  if (label->bgColor != 0 && !pressed) {
    g.SetColor(label->bgColor);
    // The box stays inside the key's edge: on the 73 by 37 key it is 70 by 34, leaving 1 free at
    // the left and top and 2 at the right and bottom.
    g.FillRect(static_cast<float>(x + t[T_X] + 1), static_cast<float>(y + t[T_Y] + 1),
               static_cast<float>(t[T_W] - 3), static_cast<float>(t[T_H] - 3));
  }
  float cx = static_cast<float>(x) + static_cast<float>(t[T_X] + t[T_W]) * 0.5f - 1;
  const float cy = static_cast<float>(y) + static_cast<float>(t[T_Y] + t[T_H]) * 0.5f - 1;
  if (id == ID_WEB) {
    const bool linear = g.IsLinearFilter();
    g.LinearFilter(true);
    const int64_t ms = orvel::ClockTime::GetTime();
    // The two pictures alternate every 400 ms. Drawing starts 27 left of the key's centre, and the
    // text centre then moves 12 to the right to make room for the picture.
    DrawImage(g, sys::ToInt(cx - 27), sys::ToInt(cy - 10), sys::Mod(ms, int64_t{800}) < 400 ? TEX_ORVEL1 : TEX_ORVEL2);
    g.LinearFilter(linear);
    cx += 12;
  }
  const bool small = r[C_TEX] == TEX_SBUTTON;
  if (small) g.PushFont(8);
  const auto popFont = sys::ScopeGuard([&g, small] {
    if (small) g.PopFont();
  });
  // Colour 0 means that the label names none, so a label written with 0,0,0,0 also comes out
  // black.
  g.SetColor(label->color != 0 ? label->color : Graphics::BLACK);
  g.DrawText(orvel::Language::TranslateSoftLabel(label->text), cx - 30, cy, 60,
             Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

void GamePad::AddTouch(Graphics& g, int32_t x, int32_t y, int32_t id, int32_t value, bool enable) {
  const auto& r = COMPONENTS.at(static_cast<size_t>(id));
  // The caller's origin is added to the position and the origin is then set to zero, so the
  // pictures, the label and the touch area all use the same coordinates. With an origin of 390, a
  // key at y 7 is drawn and registered at 397. The guard puts back the float origin, since the
  // integer one may have lost a fraction.
  x += g.GetOriginX();
  y += g.GetOriginY();
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  const int32_t color = g.GetColor();
  const auto restore = sys::ScopeGuard([&g, originX, originY, color] {
    g.SetOrigin(originX, originY);
    g.SetColor(color);
  });
  g.SetOrigin(0, 0);
  const Canvas& canvas = Canvas::GetInstance();

  // A disabled key ends here in every case, so it never gets a touch area. The middle keys draw
  // nothing at all unless one of their labels is held.
  if (!enable) {
    if (r[C_TEX_HIDE] == -1) return;
    if (id == ID_SOFTM && mode_ == MODE_FULL) return;
    if (id == ID_SOFT3 && !Held(canvas.GetSoftLabel(Canvas::SOFT_KEY_3))) return;
    if (id == ID_SOFT4 && !Held(canvas.GetSoftLabel(Canvas::SOFT_KEY_4))) return;
    if (id == ID_SOFTM && !Held(canvas.GetSoftLabel(Canvas::SOFT_KEY_3)) &&
        !Held(canvas.GetSoftLabel(Canvas::SOFT_KEY_4))) {
      return;
    }
    DrawImage(g, x, y, r[C_TEX_HIDE]);
    return;
  }

  DrawImage(g, x, y, r[C_TEX]);
  if (r[C_TEX_ON] != -1 && beganOn(id)) DrawImage(g, x, y, r[C_TEX_ON]);
  if (id == ID_PAD_ON || id == ID_PAD_OFF) {
    DrawImage(g, x + 10, y + 4, id == ID_PAD_ON ? TEX_PAD_ON : TEX_PAD_OFF);
  } else if (const String label = keyLabel(id); !label.IsNull()) {
    drawLabel(g, x, y, id, r, label);
  }

  // A component with -1 in its pressed column is a picture only and takes no touches.
  if (r[C_TEX_ON] == -1) return;
  const bool through = (id == ID_SKIP && mode_ == MODE_FULL) || id == ID_DIALOG;
  TouchOption::Ptr option = TouchOption::Create(through ? TouchOption::FLAG_THROUGH : 0);
  if (mode_ != MODE_OVERLAP) option->flag |= TouchOption::FLAG_MIN_PRIORITY;
  const auto& p = TEXTURES[static_cast<size_t>(r[C_TEX_ON])];
  // The area is the pressed picture grown by the touch margins; a negative margin pulls that side
  // in, away from the neighbouring key. Taking the picture's offset out of the width puts the
  // right edge at x plus picture width plus right margin. The right soft key at (243, 7) gets left
  // 244, top -10, width 90 and height 74, so it ends at x 334 and y 64.
  int32_t left = x - r[C_L] + p[T_X];
  int32_t top = y - r[C_T] + p[T_Y];
  int32_t width = r[C_L] + p[T_W] + r[C_R] - p[T_X];
  int32_t height = r[C_T] + p[T_H] + r[C_B] - p[T_Y];
  if (id == ID_SOFT2) {
    const String right = canvas.GetSoftLabel(Canvas::SOFT_KEY_2);
    // The raw label string is compared, before translation, so a label with a colour part does not
    // match and keeps the plain area.
    if (!right.IsNull() && right == String(u"戻る")) {
      const int32_t form = TopFormId();
      if (mode_ == MODE_OVERLAP && (form == AppData::FORMID_RANK || form == AppData::FORMID_SUB)) {
        // Over the ranking and the sub-screens the back key also takes the
        // strip above it.
        left -= 10;
        width += 10;
        top -= 30;
        height += 30;
      }
      if (form == AppData::FORMID_DEBUG) {
        // Moving the left edge and cutting the width by the same 30 keeps the right edge where it
        // was.
        left += 30;
        width -= 30;
      }
    }
  }
  orvel::TouchComponentPtr c = AddTouchComponent(id, left, top, width, height, value, option);
  // The paint position is the key's own corner, not the corner of the larger touch area.
  if (c != nullptr) c->SetPaint(x, y);
}

void GamePad::drawDeveloperRow(Graphics& g, int32_t w, int32_t bottom) {
  const auto slots = GetDebugButtons(optionPage_, orvel::Config::PTW);
  // The label is rebuilt only when the page changes, and this has to come before the loop because
  // keyLabel hands out the cached string.
  if (optionCachePage_ != optionPage_ || optionCacheLabel_.IsNull()) {
    optionCacheLabel_ = GetOptionPageLabel(optionPage_, optionPageMax_);
    optionCachePage_ = optionPage_;
  }
  for (int32_t i = 0; i < DEBUG_BUTTONS; ++i) {
    const int32_t id = slots[static_cast<size_t>(i)];
    if (id == -1) continue;
    // The row has seven places; GetDivisionArea clamps the index, so slots from 7 up share the
    // last place. With w = 320 a place is about 44.9 wide. Slot 0 is flush left at 3, slot 3 is
    // flush right in its place at 182 - 38 = 144, and the others are centred, slot 1 at 70 - 19 =
    // 51.
    const auto part = GetDivisionArea(3, static_cast<float>(w - 3), 0, i, 7);
    int32_t x = 0;
    if (i == 0) {
      x = sys::ToInt(part[0]);
    } else if (i == 3) {
      x = sys::ToInt(part[1]) - 38;
    } else {
      x = sys::ToInt(part[2]) - 19;
    }
    AddTouch(g, x, bottom - 21, id, GetDebugButtonValue(id), true);
  }
}

void GamePad::drawPlain(Graphics& g, int32_t w, int32_t h, int32_t bottom, bool web) {
  const Canvas& canvas = Canvas::GetInstance();
  g.PushOrigin(0, static_cast<float>(h - bottom), false);
  const auto popOrigin = sys::ScopeGuard([&g] { g.PopOrigin(); });
  const int32_t row = orvel::Config::DEBUG ? 4 : 7;
  // The web key takes the place of the left soft key and sends the same key value, but has its own
  // component id, which the touch handling can tell apart.
  if (web) {
    AddTouch(g, 5, row, ID_WEB, Canvas::KEY_SOFT1, true);
  } else {
    AddTouch(g, 5, row, ID_SOFT1, Canvas::KEY_SOFT1, NotEmpty(canvas.GetSoftLabel(Canvas::SOFT_KEY_1)));
  }
  AddTouch(g, 243, row, ID_SOFT2, Canvas::KEY_SOFT2, NotEmpty(canvas.GetSoftLabel(Canvas::SOFT_KEY_2)));
  if (web) DrawImage(g, 15, 48, orvel::Language::Japanese() ? TEX_COPYLIGHT : TEX_COPYLIGHT_EN);
  const String third = canvas.GetSoftLabel(Canvas::SOFT_KEY_3);
  const String fourth = canvas.GetSoftLabel(Canvas::SOFT_KEY_4);
  // Two held labels take the second and third quarter of the row. With w = 320 the keys start at
  // 85 and 162, between the left key ending at 78 and the right one starting at 243.
  if (Held(third) && Held(fourth)) {
    const float right = static_cast<float>(w - 5);
    AddTouch(g, sys::ToInt(GetDivisionArea(5, right, 0, 1, 4)[2]) - 36, row, ID_SOFT3, Canvas::KEY_SOFT3,
             NotEmpty(third));
    AddTouch(g, sys::ToInt(GetDivisionArea(5, right, 0, 2, 4)[2]) - 36, row, ID_SOFT4, Canvas::KEY_SOFT4,
             NotEmpty(fourth));
  } else if (Held(third) || Held(fourth)) {
    // A single held label gets one key in the middle, at 124 for w = 320, and sends the value of
    // whichever label is held.
    const String& one = Held(third) ? third : fourth;
    AddTouch(g, w / 2 - 36, row, ID_SOFTM, Held(third) ? Canvas::KEY_SOFT3 : Canvas::KEY_SOFT4, NotEmpty(one));
  }
  // The hidden state is tested first, in any build. Its touch strip is registered directly and not
  // through AddTouch, so the pushed origin is not added and h - 30 counts from the top of the pad.
  if (hide_) {
    // A tap at the very bottom brings the developer row back.
    AddTouchComponent(ID_HIDE, 0, h - 30, w, 35, 0);
  } else if (orvel::Config::DEBUG && !hideDebugButton_ && !Capturing()) {
    drawDeveloperRow(g, w, bottom);
  }
  DrawVersion(g, 160, 48, true);
}

// Everything here is placed from the pad's lower edge, over the game view, and the frames are
// drawn first so that the keys lie on them. The third and fourth soft labels have no key in this
// mode.
void GamePad::drawOverlap(Graphics& g, int32_t w, int32_t h, bool web) {
  const Canvas& canvas = Canvas::GetInstance();
  DrawImage(g, 0, h - 46, TEX_SOFT1_FRAME);
  DrawImage(g, w - 85, h - 46, TEX_SOFT2_FRAME);
  if (web) {
    AddTouch(g, 3, h - 39, ID_WEB, Canvas::KEY_SOFT1, true);
  } else {
    AddTouch(g, 3, h - 39, ID_SOFT1, Canvas::KEY_SOFT1, NotEmpty(canvas.GetSoftLabel(Canvas::SOFT_KEY_1)));
  }
  AddTouch(g, w - 76, h - 39, ID_SOFT2, Canvas::KEY_SOFT2, NotEmpty(canvas.GetSoftLabel(Canvas::SOFT_KEY_2)));
  if (web) DrawImage(g, 13, h - 59, orvel::Language::Japanese() ? TEX_COPYLIGHT : TEX_COPYLIGHT_EN);
  if (orvel::Config::DEBUG) AddTouch(g, w - 76, h - 69, ID_SKIP, Canvas::KEY_4, true);
}

void GamePad::Draw(Graphics& g) {
  g.BeginGLRender(true);
  orvel::Font::PushLocalizeSetting(false);
  const std::shared_ptr<orvel::Font> font = g.GetFont();
  const int32_t color = g.GetColor();
  const float scale = g.GetScale();
  // Undoes the render and localize settings begun above and puts back the saved font, colour and
  // scale, even when a label fails to parse and throws midway.
  const auto restore = sys::ScopeGuard([&g, font, color, scale] {
    g.EndGLRender(false);
    orvel::Font::PopLocalizeSetting();
    g.SetFont(font);
    g.SetColor(color);
    g.Scale(scale);
    g.ClearRenderRect();
  });
  g.SetRenderRect(GetX(), GetY(), GetWidth(), GetHeight());
  // At scale 100 the margins are drawn in pixels; the keys follow in design units once the scale
  // is set to the ratio. A pad 720 pixels wide at ratio 225 gives w = 320.
  g.Scale(100);
  g.SetFont(font_);

  const bool web = IsWebLabel(Canvas::GetInstance().GetSoftLabel(Canvas::SOFT_KEY_1));
  const float ratio = GetScaleRatio();
  const int32_t w = sys::ToInt(static_cast<float>(GetWidth()) * 100 / ratio);
  const int32_t h = sys::ToInt(static_cast<float>(GetHeight()) * 100 / ratio);

  // The margins above and below the game view, in pixels.
  const std::shared_ptr<orvel::SurfaceBase>& view = SurfaceManager::view_;
  // Without a game view both margins come out as 0 and no strip is drawn.
  const int32_t viewY = view != nullptr ? view->GetY() : GetY();
  const int32_t viewBottom = view != nullptr ? view->GetY() + view->GetHeight() : GetY() + GetHeight();
  const int32_t above = viewY - GetY();
  if (above >= 1) {
    // A low upper margin keeps the strip 50 high and shifts it up, so only its lower part shows:
    // 20 pixels of margin draw it from -30 to 20. From 50 pixels on it is stretched to the margin
    // instead.
    if (above < 50) {
      drawMargin(g, 0, above - 50, GetWidth(), 50, TEX_BG_HIDE2_TOP);
    } else {
      drawMargin(g, 0, 0, GetWidth(), above, TEX_BG_HIDE2_TOP);
    }
  }
  const int32_t below = GetY() + GetHeight() - viewBottom;
  if (mode_ == MODE_PLAIN && below >= 1) {
    // The strip starts one pixel above the view's lower edge and is at least 91 high. On a pad 640
    // high with 60 below the view it runs from 579 to 670, and the part past the pad is cut off by
    // the render rectangle.
    drawMargin(g, 0, GetHeight() - below - 1, GetWidth(), std::max(below, 90) + 1, TEX_BG_HIDE2_BOTTOM);
  }

  g.Scale(ratio);
  const int32_t bottom = sys::ToInt(static_cast<float>(below) * 100 / ratio);
  // The full mode matches neither branch, so it draws no keys here.
  if (mode_ == MODE_PLAIN) {
    drawPlain(g, w, h, bottom, web);
  } else if (mode_ == MODE_OVERLAP) {
    drawOverlap(g, w, h, web);
  }

  // The privacy link, while the top form asks for it (the title menu).
  orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  const auto top = manager != nullptr ? manager->GetTopForm() : nullptr;
  if (const auto* form = dynamic_cast<const MyFormBase*>(top.get()); form != nullptr && form->ShowsPrivacyLink()) {
    // drawPlain has already popped its origin, and the other modes never set one, so the link
    // pushes the same shift again to sit 52 below the view's lower edge.
    g.PushOrigin(0, static_cast<float>(h - bottom), false);
    const auto popOrigin = sys::ScopeGuard([&g] { g.PopOrigin(); });
    orvel::Orvellib::DrawPrivacyPolicy(g, static_cast<float>(GetGameWidth() - 16), 52, Graphics::ANCHOR_RIGHT);
  }
}

}  // namespace game
