// The game view's receiving half: touch events on its areas become keys on
// the canvas and touch values of the top form; it also draws the form stack.
// The handlers that act on particular screens, and the choice of the forms
// below the top one that keep their areas, are core/rules/GameViewScreens.cpp.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/TouchEffectManager.h"

namespace game {

using orvel::Canvas;
using orvel::TouchComponent;
using orvel::TouchEvent;
using orvel::TouchOption;

namespace {

// Mask of the upper 16 bits. Handlers treat a value with one of them set as a touch value to
// store, and a value with none as a key's bit number: 0x00010002 is stored, 5 presses the key 1 <<
// 5 = 32.
constexpr int32_t HIGH = static_cast<int32_t>(0xFFFF0000u);

// The key whose bit number is k.
int32_t KeyBit(int32_t k) { return static_cast<int32_t>(1u << static_cast<uint32_t>(sys::Mod(k, 32))); }

bool IsScrollBar(int32_t id) {
  return id == GameView::ID_VSCROLLBAR || id == GameView::ID_VSCROLLBAR2 || id == GameView::ID_VSCROLLBAR3 ||
         id == GameView::ID_VSCROLLBAR4;
}

// An area may carry fewer arguments than a handler reads, so a missing option, a null array or an
// index past the end gives the fallback. The index must not be negative.
int32_t ArgAt(const TouchComponent& c, int32_t index, int32_t fallback) {
  if (c.option == nullptr || c.option->args.IsNull() || index >= c.option->args.Length()) return fallback;
  return c.option->args[index];
}

Canvas& Keys() { return Canvas::GetInstance(); }

}  // namespace

// The first key listed in the area's option wins over the default, so a screen can redirect an
// area without a handler of its own.
int32_t GameView::GetKey(const TouchComponent& c, int32_t defaultKey) {
  if (c.option != nullptr && !c.option->keys.IsNull() && c.option->keys.Length() > 0) return c.option->keys[0];
  return defaultKey;
}

void GameView::DoBegin() {
  // handled_ covers the events since the last DoBegin. It is emptied before the base class runs,
  // so whatever the base dispatches is recorded in the new list.
  handled_.clear();
  SurfaceBase::DoBegin();
}

// Looks both in handled_ and in what GetTouchEventKey finds, so an event that OnTouchEvent has
// already taken still counts.
bool GameView::receivedKey(int64_t key, int32_t type) const {
  const bool seen = std::any_of(handled_.begin(), handled_.end(),
                                [&](const auto& h) { return h.first == key && h.second == type; });
  return seen || GetTouchEventKey(key, type) != nullptr;
}

bool GameView::receivedScrollBar(int32_t type) const {
  const bool seen = std::any_of(handled_.begin(), handled_.end(), [&](const auto& h) {
    // handled_ stores component keys, not ids, so the id has to be taken out of the key before it
    // is compared.
    return h.second == type && IsScrollBar(TouchComponent::GetId(h.first));
  });
  if (seen) return true;
  for (const int32_t id : {ID_VSCROLLBAR, ID_VSCROLLBAR2, ID_VSCROLLBAR3, ID_VSCROLLBAR4}) {
    if (GetTouchEventId(id, type) != nullptr) return true;
  }
  return false;
}

void GameView::OnTouchEvent(TouchEvent& e) {
  if (e.component == nullptr) return;
  // Recorded before the top form can take the event, so receivedKey and receivedScrollBar also
  // count the events that go no further than the form.
  handled_.emplace_back(e.component->GetKey(), e.type);
  // The top form sees the event first; false takes it.
  if (auto* top = dynamic_cast<MyFormBase*>(GetTouchValueAccessor())) {
    if (!top->OnTouchEvent(e)) return;
  }
  const int32_t id = e.component->id;
  const int32_t v = e.component->value;
  const int32_t type = e.type;
  switch (id) {
    case ID_TITLEMENU:
      OnTouchTitleMenu(type, v, e);
      break;
    case ID_DLGPAGE:
    case ID_ARROW:
      OnTouchDlgPage(type, v, e);
      break;
    case ID_DLGCMD:
    case ID_SUBMENU:
    case ID_GUEST:
    case ID_HARVEST:
      // No marking for these ids: the first release already clicks the key, while the ids of the
      // next group may need two.
      onSelect(type, v, e, false);
      break;
    case ID_DLGSEL:
    case ID_DLGSEL2:
    case ID_DLGSEL3:
    case ID_LIST:
    case ID_SLIST:
      onSelect(type, v, e, true);
      break;
    case ID_KEYCLICK:
    case ID_PLUS:
    case ID_MINUS:
    case ID_KEYPRESS:
    case ID_KEYDOWN:
    case ID_KEYUP:
      onKeyValue(id, type, v, e);
      break;
    case ID_MAINMENU:
      OnTouchMainMenu(type, v, e);
      break;
    case ID_VSCROLLBAR:
    case ID_VSCROLLBAR2:
    case ID_VSCROLLBAR3:
    case ID_VSCROLLBAR4:
      OnTouchVScrollBar(type, v, e);
      break;
    case ID_VSCROLLBTN:
      OnTouchVScrollButton(type, v, e);
      break;
    case ID_UNMARKER:
      OnTouchUnMarker(type);
      break;
    case ID_TRACKBAR:
      if (type == TouchEvent::TYPE_CELL_DRAG) Set(v, e.dx, e.component.get());
      break;
    case ID_OVER:
      if (type == TouchEvent::TYPE_ON) Set(v, e.component.get());
      break;
    case ID_ARROWPRESS:
    case ID_ARROWPRESS_L:
    case ID_ARROWPRESS_R:
      OnTouchArrowPress(id, type, v, e);
      break;
    case ID_TAB:
      OnTouchTab(type, v, e);
      break;
    case ID_PLUS2:
    case ID_MINUS2:
      OnTouchPlusMinus(id, type, v, e);
      break;
    case ID_LOT_BUTTON:
      OnTouchLotButton(type, v, e);
      break;
    case ID_GRADATION_BOX:
      OnTouchGradationBox(type, v, e);
      break;
    case ID_CARDRESET:
      OnTouchCardReset(type);
      break;
    case ID_RECOVERY:
      OnTouchRecovery(type, v);
      break;
    case ID_CHAT:
      OnTouchChat(type);
      break;
    case ID_DAZOVA_BANNAER:
      OnTouchLotteryBanner(type);
      break;
    default:
      // The camera, notes, card, target and arena-log areas are read by the
      // forms' own OnTouchEvent.
      break;
  }
}

void GameView::OnTouchTitleMenu(int32_t type, int32_t v, TouchEvent& e) {
  // The selection is stored on entering and the key is clicked on release, so VALUE_SELMENU
  // already names the entry when the key arrives.
  if (type == TouchEvent::TYPE_ENTER) Set(VALUE_SELMENU, v, e.component.get());
  if (type == TouchEvent::TYPE_UP) Keys().KeyClick(GetKey(*e.component, Canvas::KEY_SELECT));
}

void GameView::OnTouchDlgPage(int32_t type, int32_t v, TouchEvent& e) {
  const TouchComponent& c = *e.component;
  // Worked out once for both branches, so the key that goes up is the one that went down.
  const int32_t key = GetKey(c, KeyBit(v));
  if (type == TouchEvent::TYPE_DOWN) {
    Keys().KeyDown(key, true);
    auto effect =
        AddEffect(TouchEffect::ID_BUTTON, c.paintX, c.paintY, c.paintFrame == 3 ? TEX_LEFT_ARW_L : TEX_RIGHT_ARW_L,
                  e.component);
    // The drift follows the key while the picture follows the painted frame (3 is the left arrow),
    // so an area has to set both alike.
    effect->vx_ = v == KEYID_LEFT ? -10.0f : 10.0f;
  } else if (type == TouchEvent::TYPE_LOST || type == TouchEvent::TYPE_CANCEL) {
    Keys().KeyUp(key);
  }
}

void GameView::onSelect(int32_t type, int32_t v, TouchEvent& e, bool mark) {
  const TouchComponent& c = *e.component;
  if (type == TouchEvent::TYPE_ENTER) {
    Set(v, &c);
  } else if (type == TouchEvent::TYPE_UP) {
    // Stored again before the click, so the key finds this row's value even if another area
    // changed it since the enter.
    Set(v, &c);
    // Only areas with FLAG_MARKER need two releases; the others click at once. The click leaves
    // the mark in place, so a further release on the same row clicks again without marking first.
    if (mark && c.Check(TouchOption::FLAG_MARKER) && markComponentKey_ != c.GetKey()) {
      // The first release marks the row; the second one selects it.
      markComponentKey_ = c.GetKey();
      return;
    }
    Keys().KeyClick(GetKey(c, Canvas::KEY_SELECT));
  }
}

void GameView::onKeyValue(int32_t id, int32_t type, int32_t v, TouchEvent& e) {
  const TouchComponent& c = *e.component;
  // A value of 0 stands for KEYID_SELECT. Without upper bits, k is a bit number: k = 3 gives the
  // key 1 << 3 = 8, unless the area lists its own key.
  const int32_t k = v == 0 ? KEYID_SELECT : v;
  const bool value = (k & HIGH) != 0;
  const int32_t key = GetKey(c, KeyBit(k));
  // Stores the value or puts the key down, never both, so a value leaves no key held.
  auto press = [&](bool pulse) {
    if (value) {
      Set(k, &c);
    } else {
      Keys().KeyDown(key, pulse);
    }
  };
  switch (id) {
    case ID_KEYCLICK:
    case ID_PLUS:
    case ID_MINUS:
      if (type != TouchEvent::TYPE_CLICK) return;
      if (value) {
        Set(k, &c);
      } else {
        Keys().KeyClick(key);
      }
      return;
    case ID_KEYPRESS:
      if (type == TouchEvent::TYPE_DOWN) press(false);
      // Only a key needs releasing; for a value nothing was pressed on the way down.
      if ((type == TouchEvent::TYPE_LOST || type == TouchEvent::TYPE_CANCEL) && !value) Keys().KeyUp(key);
      return;
    case ID_KEYDOWN:
      if (type == TouchEvent::TYPE_DOWN) press(true);
      return;
    case ID_KEYUP:
      if (type == TouchEvent::TYPE_UP) press(true);
      return;
    default:
      return;
  }
}

// Arguments of the area: 0 the number of rows, 1 the rows visible at once, 2 the touch value of
// the list's cursor (-1 or absent for none). A cell drag gives the new position itself, a grid
// drag a distance from the present one.
void GameView::OnTouchVScrollBar(int32_t type, int32_t v, TouchEvent& e) {
  const TouchComponent& c = *e.component;
  int32_t target = 0;
  if (type == TouchEvent::TYPE_CELL_DRAG) {
    target = e.dy;
  } else if (type == TouchEvent::TYPE_GRID_DRAG) {
    target = Get(v) + e.dy;
  } else {
    return;
  }
  // INT32_MAX carries no position. Without this return the clamp below would turn it into the end
  // of the list.
  if (target == INT32_MAX) return;
  const int32_t count = ArgAt(c, 0, 0);
  const int32_t visible = ArgAt(c, 1, 0);
  // With 30 rows and 8 visible, a target of 25 becomes 22. With 5 rows and 8 visible the upper
  // limit is -3, so the limit at 0 has to be applied last.
  const int32_t p = std::max(std::min(target, count - visible), 0);
  const int32_t o = Get(v);
  if (p == o) return;
  Set(v, p, &c);
  const int32_t cursor = ArgAt(c, 2, -1);
  if (cursor == -1) return;
  const int32_t current = Get(cursor);
  // The cursor moves with the list and so keeps its place in the window: a position going from 4
  // to 7 takes cursor 6 to 9, at most count - 1. For ID_VSCROLLBAR2 each row moved counts as two
  // cursor steps, so 6 becomes 12.
  const int32_t moved = c.id == ID_VSCROLLBAR2 ? std::max(0, current + 2 * (p - o))
                                               : std::min(std::max(0, current + p - o), count - 1);
  Set(GetTouchValueAccessor(), cursor, moved, nullptr);
}

// The lower 16 bits of v give the direction, 1 for the next row and 0 for the previous one; the
// whole of v names the touch value of the list position. The arguments are laid out as for the
// scroll bar, but without a cursor the button does nothing.
void GameView::OnTouchVScrollButton(int32_t type, int32_t v, TouchEvent& e) {
  if (type != TouchEvent::TYPE_ON) return;
  const TouchComponent& c = *e.component;
  const int32_t cursorType = ArgAt(c, 2, -1);
  if (cursorType == -1) return;
  const int32_t count = ArgAt(c, 0, 0);
  const int32_t visible = ArgAt(c, 1, 0);
  orvel::FormBase* form = GetTouchValueAccessor();
  int32_t cursor = Get(form, cursorType);
  if ((v & 0xFFFF) == 1) {
    if (cursor < count - 1) ++cursor;
  } else if ((v & 0xFFFF) == 0) {
    if (cursor > 0) --cursor;
  }
  Set(form, cursorType, cursor, nullptr);
  // The list follows so that the cursor stays visible.
  int32_t position = Get(form, v);
  // With 5 rows visible from position 3, cursor 8 lies just below the window and moves it to 4,
  // showing rows 4 to 8. Cursor 2 lies above it and moves it to 2.
  if (cursor >= position + visible) {
    position = cursor - visible + 1;
  } else if (cursor < position) {
    position = cursor;
  }
  while (position > 0 && position + visible > count) --position;
  // By now the loop has pulled the position back until no space is left under the last row: 10
  // rows, 5 visible and position 7 give 5. A list shorter than its window ends at 0.
  Set(form, v, position, nullptr);
}

// The mark survives an event that also reached the marked area, and on down and up one that
// reached a scroll bar, so a marked row can be scrolled without losing its mark.
void GameView::OnTouchUnMarker(int32_t type) {
  switch (type) {
    case TouchEvent::TYPE_DOWN:
      // Reset on every touch down, also when a scroll bar makes the handler return early.
      markComponentFrame_ = 0;
      if (receivedScrollBar(TouchEvent::TYPE_DOWN)) return;
      if (markComponentKey_ != -1 && !receivedKey(markComponentKey_, TouchEvent::TYPE_DOWN)) ClearMarker();
      return;
    case TouchEvent::TYPE_UP:
      if (markComponentKey_ != -1 && !receivedScrollBar(TouchEvent::TYPE_UP) &&
          !receivedKey(markComponentKey_, TouchEvent::TYPE_UP)) {
        ClearMarker();
      }
      return;
    case TouchEvent::TYPE_DRAG:
      // Scroll bars are not asked here: a drag keeps the mark only if the marked area received it
      // too.
      if (markComponentKey_ != -1 && !receivedKey(markComponentKey_, TouchEvent::TYPE_DRAG)) ClearMarker();
      return;
    default:
      return;
  }
}

// The branches for down and for lost or cancel must choose the same key under the same conditions,
// otherwise a key stays held after the touch ends.
void GameView::OnTouchArrowPress(int32_t id, int32_t type, int32_t v, TouchEvent& e) {
  const TouchComponent& c = *e.component;
  const int32_t k = v == 0 ? KEYID_SELECT : v;
  const bool value = (k & HIGH) != 0;
  const int32_t sideKey = id == ID_ARROWPRESS_L ? Canvas::KEY_LEFT : Canvas::KEY_RIGHT;
  const bool sided = id == ID_ARROWPRESS_L || id == ID_ARROWPRESS_R;
  switch (type) {
    case TouchEvent::TYPE_DOWN:
      if (value) {
        Set(k, &c);
        // A value area with a side also holds its arrow key; plain ID_ARROWPRESS only stores the
        // value.
        if (sided) Keys().KeyDown(GetKey(c, sideKey), true);
      } else {
        Keys().KeyDown(GetKey(c, KeyBit(k)), true);
      }
      return;
    case TouchEvent::TYPE_CLICK: {
      const bool right = c.paintFrame == 1 || c.paintFrame == 2;
      auto effect =
          AddEffect(TouchEffect::ID_BUTTON, c.paintX, c.paintY, right ? TEX_RIGHT_ARW_L : TEX_LEFT_ARW_L, e.component);
      // Either condition sends the effect left, since || binds tighter than the conditional
      // operator. The picture is chosen apart from this, by the painted frame.
      effect->vx_ = v == KEYID_LEFT || id == ID_ARROWPRESS_L ? -10.0f : 10.0f;
      return;
    }
    case TouchEvent::TYPE_LOST:
    case TouchEvent::TYPE_CANCEL:
      if (value) {
        if (sided) Keys().KeyUp(GetKey(c, sideKey));
      } else {
        Keys().KeyUp(GetKey(c, KeyBit(k)));
      }
      return;
    default:
      return;
  }
}

void GameView::OnTouchTab(int32_t type, int32_t v, TouchEvent& e) {
  if (type != TouchEvent::TYPE_DOWN) return;
  const TouchComponent& c = *e.component;
  Set(v, &c);
  auto effect = AddEffect(TouchEffect::ID_TAB, c.paintX, c.paintY, -1, e.component);
  // The area's rectangle takes entries 0 to 3 and the option's arguments follow from entry 4;
  // without arguments there are just four entries.
  std::vector<int32_t> area{c.x, c.y, c.width, c.height};
  if (c.option != nullptr && !c.option->args.IsNull()) area.insert(area.end(), c.option->args.begin(), c.option->args.end());
  effect->arg_ = std::move(area);
}

void GameView::OnTouchPlusMinus(int32_t id, int32_t type, int32_t v, TouchEvent& e) {
  const TouchComponent& c = *e.component;
  if (type == TouchEvent::TYPE_ENTER) {
    Set(v, &c);
  } else if (type == TouchEvent::TYPE_CLICK) {
    Keys().KeyClick(GetKey(c, Canvas::KEY_SELECT));
    // This effect starts from the middle of the area, unlike the arrows: an area painted at 20 and
    // 100 wide gives 70, before AddEffect adds the sprite's own offset.
    AddEffect(TouchEffect::ID_BUTTON, c.paintX + c.width / 2, c.paintY + c.height / 2,
              id == ID_PLUS2 ? TEX_PLUS_L : TEX_MINUS_L, e.component);
  }
}

void GameView::OnTouchLotButton(int32_t type, int32_t v, TouchEvent& e) {
  const TouchComponent& c = *e.component;
  if (type == TouchEvent::TYPE_ENTER) {
    Set(v, &c);
  } else if (type == TouchEvent::TYPE_UP) {
    Set(v, &c);
    auto effect = AddEffect(TouchEffect::ID_LOT_BTN, c.paintX, c.paintY, -1, e.component);
    // The area's first two arguments, 0 where absent, followed by two entries that start at 0.
    effect->arg_ = std::vector<int32_t>{ArgAt(c, 0, 0), ArgAt(c, 1, 0), 0, 0};
    Keys().KeyClick(GetKey(c, Canvas::KEY_SELECT));
  }
}

void GameView::OnTouchGradationBox(int32_t type, int32_t v, TouchEvent& e) {
  if (type != TouchEvent::TYPE_CLICK) return;
  const TouchComponent& c = *e.component;
  // The two-step marking of onSelect, but counted in clicks, and the marking click stores no
  // value.
  if (c.Check(TouchOption::FLAG_MARKER) && markComponentKey_ != c.GetKey()) {
    markComponentKey_ = c.GetKey();
    return;
  }
  // A touch value is stored before its key is clicked. A plain bit number is clicked directly,
  // without asking GetKey.
  if ((v & HIGH) != 0) {
    Set(v, &c);
    Keys().KeyClick(GetKey(c, Canvas::KEY_SELECT));
  } else {
    Keys().KeyClick(KeyBit(v));
  }
  int32_t w = c.width, h = c.height;
  // Margins 0 and 1 come off the width, 2 and 3 off the height: a width of 200 with margins of 10
  // and 10 leaves 180. An array of fewer than four entries is ignored.
  if (c.option != nullptr && !c.option->margin.IsNull() && c.option->margin.Length() >= 4) {
    w -= c.option->margin[0] + c.option->margin[1];
    h -= c.option->margin[2] + c.option->margin[3];
  }
  auto effect = AddEffect(TouchEffect::ID_GRADATION_BOX, c.paintX, c.paintY, 0, e.component);
  effect->arg_ = TouchEffect::Rect{c.paintX, c.paintY, w, h};
}

std::shared_ptr<TouchEffect> GameView::AddEffect(int32_t id, int32_t x, int32_t y, int32_t imgId,
                                                const orvel::TouchComponentPtr& c) {
  TouchEffectManager& effects = TouchEffectManager::GetInstance();
  // The effect keeps its surface; a view that is not the shared one (a test's
  // own) is referred to without being owned.
  const std::shared_ptr<orvel::SurfaceBase> self =
      Exists() && &GetInstance() == this ? std::shared_ptr<orvel::SurfaceBase>(GetShared())
                                         : std::shared_ptr<orvel::SurfaceBase>(std::shared_ptr<void>(), this);
  // With -1 the effect has no sprite, and the caller fills in arg_ afterwards.
  if (imgId == -1) return effects.AddEffect(self, id, static_cast<float>(x), static_cast<float>(y), c.get());
  // Any other index must lie within TEXTURES; at() throws for one outside it.
  const auto& t = TEXTURES.at(static_cast<size_t>(imgId));
  const auto& image = GetImage(t[T_IMG]);
  // The table's source coordinates refer to the nominal sheet width in IMAGE_WIDTH. If the loaded
  // sheet is 1024 wide instead of 512, r is 2 and a source x of 30 becomes 60. Height uses the
  // same factor, and a missing image counts as 1.
  const float r = image != nullptr
                      ? static_cast<float>(image->GetWidth()) / static_cast<float>(IMAGE_WIDTH[static_cast<size_t>(t[T_IMG])])
                      : 1.0f;
  // The drawn size is three quarters of the table's size (80 becomes 60), while the source
  // rectangle keeps the full size times r.
  TouchEffect::ButtonArg arg{image,
                             {t[T_W] * 0.75f, t[T_H] * 0.75f, r * static_cast<float>(t[T_U]),
                              r * static_cast<float>(t[T_V]), r * static_cast<float>(t[T_W]),
                              r * static_cast<float>(t[T_H])}};
  // The sprite's offset shrinks by the same three quarters as its size, so it stays in line with
  // the area.
  return effects.AddEffect(self, id, static_cast<float>(x) + t[T_X] * 0.75f, static_cast<float>(y) + t[T_Y] * 0.75f,
                           c.get(), arg);
}

void GameView::Draw(orvel::Graphics& g) {
  g.SetRenderRect(GetX(), GetY(), GetWidth(), GetHeight());
  g.Scale(GetScaleRatio());
  const std::shared_ptr<orvel::Font> font = g.GetFont();
  // Set only while the forms and the auto-save sign draw; the guard clears it so that no pointer
  // to g outlives the block.
  graphics_ = &g;
  {
    // Runs at the end of the block, also when a form throws. What is drawn after it is therefore
    // unscaled and unclipped and has to add GetX() and GetY() itself.
    const auto restore = sys::ScopeGuard([this, &g, &font] {
      graphics_ = nullptr;
      g.SetFont(font);
      g.Scale(100);
      g.ClearRenderRect();
    });
    g.SetFont(font_);
    if (orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance()) manager->Draw(g);
    if (AppData* app = AppData::Current()) app->DrawAutoSave(g);
  }
  orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  const bool paused = manager != nullptr && manager->IsPause();
  if (!paused && orvel::Config::SHOW_FPS && manager != nullptr) {
    // The guard has already run, so the colour is saved and put back by hand.
    const int32_t color = g.GetColor();
    g.SetColor(0, 0, 0);
    g.SetRenderMode(orvel::Graphics::OP_ADD, 128, 127);
    g.FillRect(static_cast<float>(GetX()), static_cast<float>(GetY()), 14, 14);
    g.SetRenderMode();
    g.SetColor(255, 255, 255);
    g.DrawString(orvel::JString::ValueOf(manager->GetFps()), static_cast<float>(GetX() + 1),
                 static_cast<float>(GetY() + 1), orvel::Graphics::ANCHOR_TOP | orvel::Graphics::ANCHOR_LEFT);
    g.SetColor(color);
  }
  // The hit-test switch of the pad shows where the last touch landed.
  const GamePad& pad = GamePad::GetInstance();
  if (!paused && !pad.IsHide() && pad.IsVisibleTouchRange()) {
    // The last touch is in unscaled view units: at a scale of 200 percent, 101 becomes 202, and
    // the view's origin is added to reach the screen.
    const float ratio = GetScaleRatio() / 100;
    const float px = std::trunc(static_cast<float>(LastTouchX()) * ratio) + static_cast<float>(GetX());
    const float py = std::trunc(static_cast<float>(LastTouchY()) * ratio) + static_cast<float>(GetY());
    const int32_t color = g.GetColor();
    g.SetColor(255, 0, 0);
    g.FillRect(static_cast<float>(GetX()), py, static_cast<float>(GetWidth()), 1);
    g.FillRect(px, static_cast<float>(GetY()), 1, static_cast<float>(GetHeight()));
    g.SetColor(color);
  }
}

}  // namespace game
