/*
 * Parses key labels, keeps the pad's pictures and turns touches on its components into key
 * presses, form actions and debug switches. Parsed labels, pictures and the pad itself live in
 * statics outside the instance, made on first use. Touches arrive at OnTouchEvent, which chooses
 * by component id; the web key, the held keys and the pad-mode keys have handlers of their own
 * because they also follow the phases of a touch. The two timed holds keep a start time in which 0
 * means that no hold is running. Layout and pad mode reach beyond the pad, to the surface manager
 * and the system save.
 */
#include "game/core/GamePad.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/SurfaceManager.h"
#include "game/core/TouchEffect.h"
#include "game/core/TouchEffectManager.h"
#include "game/core/Util.h"

namespace game {

namespace {

// Lets strings serve as map keys; a null one hashes to 0 without its view being taken.
struct StringHash {
  std::size_t operator()(const String& s) const {
    return s.IsNull() ? 0 : std::hash<std::u16string_view>()(s.View());
  }
};

std::unordered_map<String, std::shared_ptr<const GamePad::Label>, StringHash>& Labels() {
  static std::unordered_map<String, std::shared_ptr<const GamePad::Label>, StringHash> labels;
  return labels;
}

// Keeps empty parts, so positions hold their meaning: "skip||0,255,0,64" gives "skip", an empty
// part and "0,255,0,64". The result has at least one part even for an empty string, which lets
// GetLabel read parts[0] unchecked.
std::vector<String> SplitAt(const String& s, char16_t sep) {
  std::vector<String> out;
  int32_t from = 0;
  for (;;) {
    const int32_t at = s.IndexOf(sep, from);
    if (at < 0) {
      out.push_back(s.Substring(from));
      return out;
    }
    out.push_back(s.Substring(from, at - from));
    from = at + 1;
  }
}

// One colour channel: decimal digits naming 0 to 255.
int32_t ParseChannel(const String& s) {
  // Three digits at most keep v at 999 or below, so the sum cannot overflow before the range
  // check. Leading zeros are accepted: "007" is 7.
  if (s.Length() == 0 || s.Length() > 3) throw sys::FormatException(u"colour channel");
  int32_t v = 0;
  for (int32_t i = 0; i < s.Length(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') throw sys::FormatException(u"colour channel");
    v = v * 10 + (s[i] - u'0');
  }
  if (v > 255) throw sys::FormatException(u"colour channel");
  return v;
}

// "r,g,b" or "r,g,b,a" to 0xAARRGGBB; an empty part is no colour.
int32_t ParseColor(const String& s) {
  if (s.Length() == 0) return 0;
  const std::vector<String> c = SplitAt(s, u',');
  if (c.size() != 3 && c.size() != 4) throw sys::FormatException(u"colour");
  // Without a fourth part the colour is opaque: "200,0,0" becomes 0xFFC80000, while "0,255,0,64"
  // becomes 0x4000FF00. The parts are joined unsigned because an alpha of 128 or more reaches the
  // sign bit.
  const uint32_t a = c.size() == 4 ? static_cast<uint32_t>(ParseChannel(c[3])) : 255u;
  const uint32_t rgb = static_cast<uint32_t>(ParseChannel(c[0])) << 16 |
                       static_cast<uint32_t>(ParseChannel(c[1])) << 8 | static_cast<uint32_t>(ParseChannel(c[2]));
  return static_cast<int32_t>(a << 24 | rgb);
}

// Changes only A to Z, so the result does not depend on a locale and the katakana name in
// WEB_NAMES is compared as it stands.
char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

bool EqualsIgnoreCase(const String& a, const String& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

// Each entry reads text|colour|background. An empty middle part, as in skip, leaves the colour at
// 0 and still gives a background.
const std::array<String, GamePad::ID_END> GamePad::LABELS{
    String(), String(), String(), String(), String(), String(),
    String(u"debug|200,0,0"), String(u"skip||0,255,0,64"), String(u"dialog||0,255,0,64"), String(u"hittest"),
    String(u"slow|128,0,128|0,255,0,64"), String(), String(u"layout"), String(), String(u"captcha"),
    String(u"hide"), String(u"text"), String(), String()};

const std::array<String, 2> GamePad::FILENAMES{String(u"keypad01.png"), String(u"keypad02.png")};

const std::array<String, 3> GamePad::WEB_NAMES{String(u"ｻｲﾄ"), String(u"site"), String(u"web")};

// Parses a label once and returns the same shared object afterwards, keyed by the whole string
// with its colours. Entries stay until ResetForTest. A malformed colour throws before the entry is
// stored, so the next call with that label parses and throws again.
std::shared_ptr<const GamePad::Label> GamePad::GetLabel(const String& label) {
  auto& labels = Labels();
  if (const auto it = labels.find(label); it != labels.end()) return it->second;
  const std::vector<String> parts = SplitAt(label, u'|');
  auto parsed = std::make_shared<Label>();
  parsed->parts = sys::Array<String>(static_cast<int32_t>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) parsed->parts[static_cast<int32_t>(i)] = parts[i];
  const int32_t comma = parts[0].IndexOf(u',');
  // The text ends at the first comma of the first part, while parts keeps that part whole:
  // "a,b|200,0,0" has the text "a" and parts[0] "a,b".
  parsed->text = comma < 0 ? parts[0] : parts[0].Substring(0, comma);
  if (parts.size() > 1) parsed->color = ParseColor(parts[1]);
  if (parts.size() > 2) parsed->bgColor = ParseColor(parts[2]);
  labels.emplace(label, parsed);
  return parsed;
}

// Takes a page counted from 0 and shows it counted from 1: page 0 of 2 gives "1 / 2", in white on
// a red of alpha 128 once GetLabel has parsed it.
String GamePad::GetOptionPageLabel(int32_t page, int32_t pageMax) {
  return orvel::JString::ValueOf(page + 1) + u" / " + orvel::JString::ValueOf(pageMax) +
         u"|255,255,255|200,0,0,128";
}

bool GamePad::IsWebLabel(const String& label) {
  if (label.IsNull()) return false;
  // The whole label must match apart from ASCII case: "Site" is a web label, "website" is not.
  return std::any_of(WEB_NAMES.begin(), WEB_NAMES.end(), [&](const String& n) { return EqualsIgnoreCase(label, n); });
}

// Splits left to right into max equal parts with padding between them and returns the left edge,
// right edge and centre of one. From 0 to 100 with padding 5 and three parts, each is 30 wide, and
// index 1 gives 35, 65 and 50. An index past the end is taken as the last part; a negative one is
// not adjusted.
std::array<float, 3> GamePad::GetDivisionArea(float left, float right, float padding, int32_t index, int32_t max) {
  if (max <= 1) return {left, right, left + (right - left) * 0.5f};
  index = std::min(index, max - 1);
  const float a = (right - left - static_cast<float>(max - 1) * padding) / static_cast<float>(max);
  const float o = (a + padding) * static_cast<float>(index);
  // Offsets are cut to whole points. The added 0.1 keeps a value that float rounding left just
  // below a whole number, such as 34.9999, from losing a point.
  const float partLeft = left + static_cast<float>(static_cast<int32_t>(o + 0.1f));
  const float partRight = left + static_cast<float>(static_cast<int32_t>(a + o + 0.1f));
  return {partLeft, partRight, partLeft + (partRight - partLeft) * 0.5f};
}

// Fills a fixed row of slots in which -1 marks an empty one. The option key is in slot 0 on
// whatever page, so paging on stays possible. With ptw set, page 0 keeps option, skip and slow,
// and page 1 keeps option, pause and skip.
std::array<int32_t, GamePad::DEBUG_BUTTONS> GamePad::GetDebugButtons(int32_t optionPage, bool ptw) {
  std::array<int32_t, DEBUG_BUTTONS> slots{};
  slots.fill(-1);
  slots[0] = ID_OPTION;
  if (optionPage == 0) {
    if (!ptw) {
      slots[1] = ID_HITTEST;
      slots[2] = ID_LAYOUT;
      slots[3] = ID_DEBUG;
      slots[6] = ID_HIDE;
    }
    slots[4] = ID_SKIP;
    slots[5] = ID_SLOW;
  } else if (optionPage == 1) {
    if (!ptw) {
      slots[1] = ID_CAPTCHA;
      slots[5] = ID_TEXTRECT;
      slots[6] = ID_PAD_ON;
    }
    slots[2] = ID_PAUSE;
    slots[4] = ID_SKIP;
  }
  return slots;
}

// Gives the canvas key that debug, skip and slow stand for, which OnTouchEvent forwards as key
// events. Keys such as layout or hide act there directly and get 0.
int32_t GamePad::GetDebugButtonValue(int32_t id) {
  switch (id) {
    case ID_DEBUG:
      return orvel::Canvas::KEY_0;
    case ID_SKIP:
      return orvel::Canvas::KEY_4;
    case ID_SLOW:
      return orvel::Canvas::KEY_ASTERISK;
    default:
      return 0;
  }
}

namespace {

std::shared_ptr<GamePad>& Instance() {
  static std::shared_ptr<GamePad> instance;
  return instance;
}

std::array<std::shared_ptr<orvel::Image>, 2>& Images() {
  static std::array<std::shared_ptr<orvel::Image>, 2> images;
  return images;
}

// Constant-initialized, so a maker installed while the program starts stays.
constinit GamePad::SupportScreenMaker g_supportScreenMaker = nullptr;

}  // namespace

// Returns the maker installed before, so a caller can put it back later. Installing null removes
// it, and a completed hold of the web key on the title form then throws.
GamePad::SupportScreenMaker GamePad::SetSupportScreenMaker(SupportScreenMaker make) {
  const SupportScreenMaker previous = g_supportScreenMaker;
  g_supportScreenMaker = make;
  return previous;
}

GamePad& GamePad::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_shared<GamePad>();
  return *instance;
}

void GamePad::ResetForTest() {
  Instance().reset();
  // Labels and pictures are cleared separately because they would survive the instance.
  Labels().clear();
  for (auto& image : Images()) image.reset();
  versionVisible_ = true;
}

GamePad::GamePad() : font_(std::make_shared<orvel::Font>()) {
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  const float automatic = app != nullptr ? app->GetScaleRatio(true) : 100.0f;
  // Comes to three quarters of the automatic ratio: 100, also the value used without an
  // application, gives 75.
  SetScaleRatio(automatic * 240 / 100 * 100 / 320);
  font_->SetSize(14, true);
}

void GamePad::Load(orvel::JarInflater& jar) {
  auto& images = Images();
  for (size_t i = 0; i < images.size(); ++i) {
    // The slot is emptied before the archive is asked, so a picture from an earlier load does not
    // stay when the new archive lacks it. Each file has its own try, so a failure in one does not
    // keep the other from loading.
    images[i].reset();
    try {
      if (jar.GetSize(FILENAMES[i]) == -1) continue;
      images[i] =
          orvel::Image::Load(jar.GetData(FILENAMES[i]), orvel::Image::Format::Default, orvel::Image::Filter::Default);
    } catch (const std::exception&) {
      // A broken picture leaves its slot empty; the keys draw without it.
    }
  }
}

const std::shared_ptr<orvel::Image>& GamePad::GetImage(int32_t index) {
  // Throws std::out_of_range for an index other than 0 or 1; a negative one turns into a huge
  // size_t and is caught as well.
  return Images().at(static_cast<size_t>(index));
}

// Ignores modes other than 0 and 1. The mode is stored even when there is no surface manager to
// tell. Mode 1 returns early so that the application's scale ratio is left alone; only going to
// mode 0 resets it.
void GamePad::SetLayoutMode(int32_t mode) {
  if (mode != 0 && mode != 1) return;
  layoutMode_ = mode;
  SurfaceManager* surfaces = SurfaceManager::GetInstance();
  if (mode == 1) {
    if (surfaces != nullptr) surfaces->SetLayoutMode(true);
    return;
  }
  if (surfaces != nullptr) surfaces->SetLayoutMode(false);
  // Automatic scaling again.
  if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->SetScaleRatio(NAN);
}

void GamePad::addButtonEffect(const orvel::TouchComponent& c) {
  // The id is checked before it indexes COMPONENTS. A component without a paint position or
  // without a pressed texture gets no effect.
  if (c.id < 0 || c.id >= ID_END) return;
  if (c.paintX == orvel::TouchComponent::PAINT_UNSET || c.paintY == orvel::TouchComponent::PAINT_UNSET) return;
  const int32_t pressed = COMPONENTS[static_cast<size_t>(c.id)][C_TEX_ON];
  if (pressed < 0) return;
  const auto& p = TEXTURES[static_cast<size_t>(pressed)];
  const auto& image = GetImage(p[T_IMG]);
  // The table's texture coordinates refer to IMAGE_WIDTH. If the loaded picture is twice that
  // wide, r is 2 and the source rectangle doubles, while the first two sizes of the argument stay
  // unscaled. Without a picture r is 1.
  const float r = image != nullptr ? static_cast<float>(image->GetWidth()) /
                                         static_cast<float>(IMAGE_WIDTH[static_cast<size_t>(p[T_IMG])])
                                   : 1.0f;
  TouchEffect::ButtonArg arg{image,
                             {static_cast<float>(p[T_W]), static_cast<float>(p[T_H]), r * static_cast<float>(p[T_U]),
                              r * static_cast<float>(p[T_V]), r * static_cast<float>(p[T_W]),
                              r * static_cast<float>(p[T_H])}};
  // The effect keeps its surface; the pad lives as long as the process.
  const std::shared_ptr<orvel::SurfaceBase> self(std::shared_ptr<void>(), this);
  // The pointer made above has an empty owner: it points at the pad but counts no reference, so
  // releasing it does not delete the pad.
  TouchEffectManager::GetInstance().AddEffect(self, TouchEffect::ID_BUTTON, static_cast<float>(c.paintX + p[T_X]),
                                              static_cast<float>(c.paintY + p[T_Y]), &c, arg);
}

// Looks at where touches started, which lets the hold handlers ignore a finger that slid onto the
// key from elsewhere.
bool GamePad::beganOn(int32_t id) const { return CheckTouchId(StartTouchList(), id); }

// Dispatches by component id. Most cases wait for a click, whereas pause acts on the press, and
// the keys with handlers pass the whole event on. Events without a component are dropped first,
// since id and value are read from it.
void GamePad::OnTouchEvent(orvel::TouchEvent& evt) {
  if (!evt.component) return;
  const int32_t id = evt.component->id;
  const int32_t value = evt.component->value;
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  const bool click = evt.type == orvel::TouchEvent::TYPE_CLICK;
  switch (id) {
    case ID_SOFT1:
    case ID_SOFT2:
    case ID_SOFT3:
    case ID_SOFT4:
    case ID_SOFTM:
    case ID_DEBUG:
      if (click) canvas.KeyClick(value);
      break;
    case ID_WEB:
      onWebKey(evt);
      break;
    case ID_SKIP:
    case ID_DIALOG:
    case ID_SLOW:
      onHeldKey(evt, value);
      break;
    case ID_HITTEST:
      if (click) visibleTouchRange_ = !visibleTouchRange_;
      break;
    case ID_OPTION:
      // Wraps round: with two pages it goes 0, 1, 0.
      if (click) optionPage_ = sys::Mod(optionPage_ + 1, optionPageMax_);
      break;
    case ID_LAYOUT:
      if (click) SetLayoutMode(sys::Mod(layoutMode_ + 1, 2));
      break;
    case ID_PAUSE:
      if (evt.type == orvel::TouchEvent::TYPE_DOWN) {
        if (auto* manager = orvel::FormManagerBase::GetInstance()) manager->SetPause(!manager->IsPause());
        // Drops the effects already running at the moment the pause is switched; a click from the
        // same touch still adds its own effect at the end.
        TouchEffectManager::GetInstance().Clear();
      }
      break;
    case ID_CAPTCHA:
      if (click) {
        if (auto* manager = orvel::FormManagerBase::GetInstance()) {
          manager->Capture(GameView::GetShared(), orvel::StringArray(), nullptr, false, false);
        }
      }
      break;
    case ID_HIDE:
      if (click) {
        hide_ = !hide_;
        Util::Gc();
      }
      break;
    case ID_TEXTRECT:
      if (click) orvel::TextLayout::SetRenderRectVisible(!orvel::TextLayout::GetRenderRectVisible());
      break;
    case ID_PAD_ON:
    case ID_PAD_OFF:
      onPadKey(evt, id);
      break;
    default:
      break;
  }
  // Runs after the action, so a throwing action shows no effect. The pad-mode keys are left out.
  if (click && id != ID_PAD_ON && id != ID_PAD_OFF) addButtonEffect(*evt.component);
}

// A click sends the key's value, while a hold on the title form opens the support screen. The
// press stores the start time, and losing or cancelling the touch sets it back to 0.
void GamePad::onWebKey(const orvel::TouchEvent& evt) {
  const int64_t now = orvel::ClockTime::GetTime();
  switch (evt.type) {
    case orvel::TouchEvent::TYPE_CLICK:
      orvel::Canvas::GetInstance().KeyClick(evt.component->value);
      break;
    case orvel::TouchEvent::TYPE_DOWN:
      webTouchBegin_ = now;
      break;
    case orvel::TouchEvent::TYPE_LOST:
    case orvel::TouchEvent::TYPE_CANCEL:
      webTouchBegin_ = 0;
      break;
    case orvel::TouchEvent::TYPE_ON: {
      // The hold must last longer than WEB_HOLD_MILLIS; exactly that long is not yet enough.
      if (webTouchBegin_ <= 0 || !beganOn(ID_WEB) || now - webTouchBegin_ <= WEB_HOLD_MILLIS) break;
      auto* manager = orvel::FormManagerBase::GetInstance();
      const auto top = manager != nullptr ? manager->GetTopForm() : nullptr;
      // Leaves the start time running, so a finger kept down can still open the screen once the
      // title form is on top.
      if (!top || top->GetId() != AppData::FORMID_TITLE) break;
      // Cleared before the push, so further events of the same hold do not open a second screen.
      webTouchBegin_ = 0;
      if (g_supportScreenMaker == nullptr) {
        throw sys::InvalidOperationException(u"the held web key opens the support screen, and none is installed");
      }
      manager->Push(g_supportScreenMaker());
      break;
    }
    default:
      break;
  }
}

// Mirrors the touch as a key kept down, for keys whose effect lasts as long as the finger rests on
// them.
void GamePad::onHeldKey(const orvel::TouchEvent& evt, int32_t value) {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  switch (evt.type) {
    case orvel::TouchEvent::TYPE_DOWN:
      canvas.KeyDown(value, true);
      break;
    case orvel::TouchEvent::TYPE_ON:
      // Presses the key again if its state was cleared while the finger stayed, but only for a
      // touch that started on this key.
      if (!canvas.CheckKeyState(value) && beganOn(evt.component->id)) canvas.KeyDown(value, true);
      break;
    case orvel::TouchEvent::TYPE_LOST:
    case orvel::TouchEvent::TYPE_CANCEL:
      canvas.KeyUp(value);
      break;
    default:
      break;
  }
}

void GamePad::onPadKey(const orvel::TouchEvent& evt, int32_t id) {
  const int64_t now = orvel::ClockTime::GetTime();
  // The hold is tracked only in debug builds without PTW; in others just the click below counts.
  if (orvel::Config::DEBUG && !orvel::Config::PTW) {
    if (evt.type == orvel::TouchEvent::TYPE_DOWN) {
      padTouchBegin_ = now;
    } else if (evt.type == orvel::TouchEvent::TYPE_LOST) {
      padTouchBegin_ = 0;
    } else if (evt.type == orvel::TouchEvent::TYPE_ON && padTouchBegin_ > 0 && beganOn(id) &&
               now - padTouchBegin_ > PAD_HOLD_MILLIS) {
      // One hold toggles once: with the start time at 0 the test fails until the next press.
      padTouchBegin_ = 0;
      hideDebugButton_ = !hideDebugButton_;
      // The set of buttons has just changed, so the areas registered for the former set are
      // dropped.
      ClearTouchComponent();
    }
  }
  if (evt.type != orvel::TouchEvent::TYPE_CLICK) return;
  // Set before the save is looked at, so the mode takes effect even when no system save exists and
  // the method returns early.
  mode_ = id == ID_PAD_ON ? MODE_FULL : MODE_PLAIN;
  AppData& app = AppData::GetInstance();
  if (!app.sysSave_) return;
  app.sysSave_->ints[AppData::SYSSAVEI_PADMODE] = mode_;
  // A failed write is dropped: the pad mode stays set for this run, and the
  // next system save keeps it.
  app.SaveSystem([](const std::exception&) {});
}

}  // namespace game
