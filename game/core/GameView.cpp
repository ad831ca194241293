// The game view: registration of touch areas, the standard looks drawn while
// registering, the overlap splitting, the end of a registration pass and the
// touch values of the top form. Event handling is in GameViewDispatch.cpp.
#include "game/core/GameView.h"

#include <algorithm>
#include <cmath>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"

namespace game {

using orvel::Graphics;
using orvel::TouchComponent;
using orvel::TouchOption;

namespace {

// Holds the one view behind GetShared, Exists and ResetForTest. It starts empty, so Exists can ask
// for the view without creating it.
std::shared_ptr<GameView>& Instance() {
  static std::shared_ptr<GameView> instance;
  return instance;
}

// The pictures live beside the view, not in it, so Load and the drawing functions reach them
// without an instance, and ResetForTest has to clear them separately.
std::array<std::shared_ptr<orvel::Image>, 2>& Images() {
  static std::array<std::shared_ptr<orvel::Image>, 2> images;
  return images;
}

// Touch values are packed: the upper 16 bits name the type, the lower 16 hold the value. This mask
// keeps the type in its place, unshifted.
constexpr int32_t HIGH = static_cast<int32_t>(0xFFFF0000u);
constexpr int32_t COMMON_SCROLL_BAR = 45;

// The cast to 16 bits brings the sign back: 0x0003FFFF yields -1, not 65535.
int32_t Low(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

// An id outside the table gets the fixed row kOther, with no margins, so the lookup never reads
// past the end.
const std::array<int32_t, 6>& Params(int32_t id) {
  static constexpr std::array<int32_t, 6> kOther{0, 0, 0, 0, 1, 1};
  if (id < 0 || id >= GameView::ID_END) return kOther;
  return GameView::TOUCHPARAMS[static_cast<size_t>(id)];
}

// Ids 32 apart share a bit: 3 and 35 both give bit 3, so a collision bit can stand for more than
// one id. The shift is unsigned because bit 31 would not fit a signed 1.
int32_t IdBit(int32_t id) { return static_cast<int32_t>(1u << static_cast<uint32_t>(sys::Mod(id, 32))); }

// The bits of the ids this area must not overlap: its own id if the table asks for it, plus
// whatever its option adds.
int32_t CollisionBits(const TouchComponent& c) {
  int32_t bits = Params(c.id)[GameView::TPARAM_COLLISION] == 1 ? IdBit(c.id) : 0;
  if (c.option != nullptr) bits |= c.option->collisionBits;
  return bits;
}

// Covers a missing option, a missing array and a short array alike; index itself must not be
// negative.
int32_t ArgAt(const TouchOption* opt, int32_t index, int32_t fallback) {
  if (opt == nullptr || opt->args.IsNull() || index >= opt->args.Length()) return fallback;
  return opt->args[index];
}

// The pointer is borrowed from the current AppData, which keeps ownership. It is null as long as
// there is no current AppData or it has no pack.
const orvel::ResourceManager* CommonPack() {
  const AppData* app = AppData::Current();
  return app != nullptr ? app->resCom_.get() : nullptr;
}

bool HasSeb(const orvel::ResourceManager* pack, int32_t seb) {
  return pack != nullptr && !pack->seb.IsNull() && seb < pack->seb.Length() && pack->seb[seb] != nullptr;
}

// The record of one layer of the bank at frame 0 repeated downwards from y
// over length pixels, the last tile cut to what is left. Nothing for a layer
// without a record or image, or a record of no height.
void TileDown(Graphics& g, orvel::Seb& bank, int32_t layer, int32_t x, int32_t y, int32_t length) {
  if (layer >= bank.GetLayersNum()) return;
  const IntArray sp = bank.GetSprite(0, layer);
  if (sp.IsNull() || sp[orvel::Seb::SP_TEX_ID] < 0) return;
  const std::shared_ptr<orvel::Image> image = bank.GetImage(sp[orvel::Seb::SP_TEX_ID]);
  const int32_t tile = sp[orvel::Seb::SP_H];
  // A tile height of 0 would never move done forward in the loop below, so it has to be refused
  // here.
  if (!image || tile <= 0) return;
  const int32_t u = sp[orvel::Seb::SP_U];
  const int32_t v = sp[orvel::Seb::SP_V];
  const int32_t w = sp[orvel::Seb::SP_W];
  const auto dx = static_cast<float>(x + sp[orvel::Seb::SP_TRANS_X]);
  for (int32_t done = 0; done < length;) {
    // With a tile of 8 and a length of 20 the parts are 8, 8 and 4. The source height is cut along
    // with the target, so the last tile is cropped, not squeezed.
    const int32_t part = std::min(tile, length - done);
    g.DrawImage(image, dx, static_cast<float>(y + done + sp[orvel::Seb::SP_TRANS_Y]), u, v, w, part);
    done += part;
  }
}

}  // namespace

// ---- The view ----------------------------------------------------------------

GameView::GameView() : font_(std::make_shared<orvel::Font>()) {}

GameView& GameView::GetInstance() { return *GetShared(); }

// Creates the view on first use, and again after ResetForTest. Callers who only want to know
// whether there is one should use Exists.
std::shared_ptr<GameView> GameView::GetShared() {
  auto& instance = Instance();
  if (!instance) instance = std::make_shared<GameView>();
  return instance;
}

bool GameView::Exists() { return Instance() != nullptr; }

void GameView::ResetForTest() {
  Instance().reset();
  for (auto& image : Images()) image.reset();
}

void GameView::Load(orvel::JarInflater& jar) {
  auto& images = Images();
  for (size_t i = 0; i < images.size(); ++i) {
    // The slot is emptied before anything can fail, so a picture that is absent from the jar (size
    // -1) or broken doesn't leave the one of an earlier Load behind.
    images[i].reset();
    try {
      const String name(FILENAMES[i]);
      if (jar.GetSize(name) == -1) continue;
      images[i] = orvel::Image::Load(jar.GetData(name), orvel::Image::Format::Default, orvel::Image::Filter::Default);
    } catch (const std::exception&) {
      // A broken image leaves its slot empty; the view draws without it.
    }
  }
}

// An index out of range throws, but an empty slot is a normal answer, so callers must test the
// pointer. The reference is to the slot itself and shows what a later Load puts there.
const std::shared_ptr<orvel::Image>& GameView::GetImage(int32_t index) {
  return Images().at(static_cast<size_t>(index));
}

// ---- Touch values ------------------------------------------------------------

orvel::FormBase* GameView::GetTouchValueAccessor() {
  orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  // With no manager or no top form the answer is null, which makes Get return 0 and Set do
  // nothing.
  return manager != nullptr ? manager->GetTopForm().get() : nullptr;
}

int32_t GameView::Get(int32_t type) { return Get(GetTouchValueAccessor(), type); }

// Only the upper half of type counts, so a component's packed value can be passed as it is;
// drawByKind relies on this to read the state of bars.
int32_t GameView::Get(orvel::FormBase* va, int32_t type) {
  return va != nullptr ? va->DoGetTouchValue(type & HIGH, 0) : 0;
}

void GameView::Set(orvel::FormBase* va, int32_t type, int32_t value, const TouchComponent* c) {
  if (va == nullptr) return;
  // A type of 0 in the upper half writes nothing for the value itself, yet the option's extra
  // values below are still written. They come second, so an extra value of the same type is the
  // one set last.
  if ((type & HIGH) != 0) va->DoSetTouchValue(type & HIGH, value);
  if (c != nullptr && c->option != nullptr && !c->option->extendValues.IsNull()) {
    for (const int32_t e : c->option->extendValues) va->DoSetTouchValue(e & HIGH, Low(e));
  }
}

void GameView::Set(int32_t value, const TouchComponent* c) { Set(GetTouchValueAccessor(), value, c); }

// Unpacks a packed value: 0x0002FFFE sets type 0x00020000 to -2.
void GameView::Set(orvel::FormBase* va, int32_t value, const TouchComponent* c) {
  Set(va, value & HIGH, Low(value), c);
}

void GameView::Set(int32_t type, int32_t value, const TouchComponent* c) {
  Set(GetTouchValueAccessor(), type, value, c);
}

// ---- The selection mark ------------------------------------------------------

void GameView::ClearMarker() {
  // Without this test GetInstance would create a view just to clear it. Resetting the frame as
  // well makes the next mark start its pulse from the beginning.
  if (!Exists()) return;
  GameView& view = GetInstance();
  view.markComponentKey_ = -1;
  view.markComponentFrame_ = 0;
}

bool GameView::CheckMarker(int32_t id, int32_t value) { return CheckMarker(TouchComponent::GetKey(id, value)); }

bool GameView::CheckMarker(int64_t key) { return Exists() && GetInstance().markComponentKey_ == key; }

// ---- Images ------------------------------------------------------------------

int32_t GameView::GetSideSoftWidth() {
  const GamePad& pad = GamePad::GetInstance();
  // The pad takes room from the view only when it lies over it; in the other modes the width is 0.
  if (pad.GetMode() != GamePad::MODE_OVERLAP) return 0;
  // 82 units of the pad are converted into units of the view: ratios of 150 and 100 give 123. The
  // added 0.01 keeps a float just under a whole number from being cut to the one below.
  return sys::ToInt(pad.GetScaleRatio() * 82 / GetInstance().GetScaleRatio() + 0.01f);
}

void GameView::DrawImage(Graphics& g, int32_t x, int32_t y, int32_t imgId) {
  const auto rect = GetImageRect(imgId);
  DrawScaledImage(g, x, y, sys::ToInt(rect[2]), sys::ToInt(rect[3]), imgId);
}

void GameView::DrawScaledImage(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t imgId) {
  // GetImageRect throws on an id outside the table, so it must come before the unchecked index on
  // the next line.
  const auto rect = GetImageRect(imgId);
  const auto& t = TEXTURES[static_cast<size_t>(imgId)];
  const auto& image = Images()[static_cast<size_t>(t[T_IMG])];
  if (image == nullptr) return;
  // The table's source coordinates assume an image of the width in IMAGE_WIDTH. For a file twice
  // as wide r is 2 and a U of 10 reads from 20; the 0.5 rounds to the nearest pixel.
  const double r = static_cast<double>(image->GetWidth()) / IMAGE_WIDTH[static_cast<size_t>(t[T_IMG])];
  auto source = [r](int32_t v) { return sys::ToInt(v * r + 0.5); };
  g.DrawScaledImage(image, static_cast<float>(x) + rect[0], static_cast<float>(y) + rect[1], static_cast<float>(w),
                    static_cast<float>(h), source(t[T_U]), source(t[T_V]), source(t[T_W]), source(t[T_H]));
}

// Draws the bar and answers the thumb's top and height, which drawByKind turns into the touch
// area. With h 104, type 0, maximum 19 and largeChange 5 the track is 100, the thumb 500 / 20 = 25
// and the range 15; value 15 puts the top at y + 77, so the thumb ends exactly at the end of the
// track.
std::array<int32_t, 2> GameView::DrawVerticalScroll(Graphics& g, int32_t x, int32_t y, int32_t /*w*/, int32_t h,
                                                    int32_t value, int32_t maximum, int32_t largeChange, bool touch,
                                                    int32_t type) {
  if (type != 1) x += 1;
  const int32_t length = type == 1 ? h - 3 : h;
  const int32_t track = length - 4;
  // Taking at least largeChange keeps the range from going negative and the thumb from outgrowing
  // the track when everything fits.
  const int32_t count = std::max(maximum, largeChange - 1) + 1;
  const int32_t thumb = std::clamp(sys::Div(largeChange * track, count), 0, std::max(track, 0));
  const int32_t range = count - largeChange;
  int32_t top = y + 2;
  if (range > 0) {
    // A value beyond the last scroll position, as after a list has shrunk, is held at the end of
    // the track.
    value = std::min(value, range);
    if (maximum > 0) top = y + 2 + sys::Div(value * (track - thumb), range);
  }
  // The bar's pieces are frames of the common pack's scroll-bar animation;
  // without the pack only the geometry is answered.
  const orvel::ResourceManager* pack = CommonPack();
  if (HasSeb(pack, COMMON_SCROLL_BAR)) {
    auto* drawer = const_cast<orvel::ResourceManager*>(pack);
    drawer->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), COMMON_SCROLL_BAR, 0);
    drawer->DrawSeb(g, static_cast<float>(x), static_cast<float>(y + length - 2), COMMON_SCROLL_BAR, 1);
    orvel::Seb& bank = *pack->seb[COMMON_SCROLL_BAR];
    // The track between the caps, then the thumb's ends and its body.
    TileDown(g, bank, 2, x, y + 2, track);
    // The ends sit just outside the thumb's height, two pixels above and directly below. DrawSeb
    // takes frame numbers here while TileDown takes a layer of frame 0, and the touched look uses
    // the numbers three higher.
    drawer->DrawSeb(g, static_cast<float>(x), static_cast<float>(top - 2), COMMON_SCROLL_BAR, touch ? 6 : 3);
    drawer->DrawSeb(g, static_cast<float>(x), static_cast<float>(top + thumb), COMMON_SCROLL_BAR, touch ? 7 : 4);
    TileDown(g, bank, touch ? 8 : 5, x, top, thumb);
  }
  return {top, thumb};
}

// Keeps a mark for drawDelayedMarks. Only the first delayPaintCount_ entries are in use; the rest
// are left from earlier passes and refilled to spare allocations. The scale goes in last, in
// hundredths, and the reader expects it there.
void GameView::AddDelayPaintBuffer(Graphics& g, const std::vector<int32_t>& paint) {
  if (delayPaintCount_ == delayPaintBuffer_.size()) delayPaintBuffer_.emplace_back();
  std::vector<int32_t>& entry = delayPaintBuffer_[delayPaintCount_++];
  entry.assign(paint.begin(), paint.end());
  entry.push_back(sys::ToInt(g.GetScale() * 100));
}

// ---- The AddTouch family -----------------------------------------------------

GameView::TouchComponentPtr GameView::AddTouch(int32_t id) { return AddTouch(id, 0, nullptr); }

GameView::TouchComponentPtr GameView::AddTouch(int32_t id, int32_t value) { return AddTouch(id, value, nullptr); }

GameView::TouchComponentPtr GameView::AddTouch(int32_t id, const OptionPtr& opt) { return AddTouch(id, 0, opt); }

// Registers the whole game area without a Graphics, so no look is drawn and no origin is added.
GameView::TouchComponentPtr GameView::AddTouch(int32_t id, int32_t value, const OptionPtr& opt) {
  GameView& view = GetInstance();
  return view.addTouch(nullptr, id, 0, 0, view.GetGameWidth(), view.GetGameHeight(), value, opt);
}

GameView::TouchComponentPtr GameView::AddTouch(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                               int32_t value, const OptionPtr& opt) {
  return GetInstance().addTouch(&g, id, x, y, w, h, value, opt);
}

GameView::TouchComponentPtr GameView::AddTouch(Graphics& g, int32_t id, const std::shared_ptr<orvel::Image>& img,
                                               int32_t x, int32_t y, int32_t u, int32_t v, int32_t w, int32_t h,
                                               int32_t value, const OptionPtr& opt) {
  if (img != nullptr) g.DrawImage(img, static_cast<float>(x), static_cast<float>(y), u, v, w, h);
  const int32_t px = x + g.GetOriginX();
  const int32_t py = y + g.GetOriginY();
  TouchComponentPtr c = GetInstance().addTouch(&g, id, x, y, w, h, value, opt);
  if (c != nullptr) c->SetPaint(px, py);
  return c;
}

GameView::TouchComponentPtr GameView::AddTouch(Graphics& g, int32_t id, int32_t x, int32_t y, const orvel::Seb& seb,
                                               int32_t frame, int32_t value, const OptionPtr& opt) {
  GameView& view = GetInstance();
  // The frame's box is relative to the point it is drawn at. For ids other than the arrows it only
  // sets the touch area; the caller draws the animation itself.
  const auto box = seb.GetBoundingRect(frame);
  int32_t rx = x + box[0], ry = y + box[1], rw = box[2], rh = box[3];
  int32_t px = x, py = y;
  const bool arrow = id == ID_DLGPAGE || id == ID_ARROW || id == ID_ARROWPRESS || id == ID_ARROWPRESS_L ||
                     id == ID_ARROWPRESS_R;
  if (arrow) {
    const bool left = frame == 0 || frame == 3;
    const bool large = view.CheckTouch(id, value);
    const int32_t imgId = left ? (large ? TEX_LEFT_ARW_L : TEX_LEFT_ARW) : (large ? TEX_RIGHT_ARW_L : TEX_RIGHT_ARW);
    const auto image = GetImageRect(imgId);
    // The arrow is centred on the frame's box, so the small and the large picture share a centre
    // and it grows in place. With the box from 100 to 120 and an image of offset -6 and width 12,
    // px is 110 and the picture covers 104 to 116.
    const float cx = static_cast<float>(x + box[0]) + static_cast<float>(box[2]) / 2;
    const float cy = static_cast<float>(y + box[1]) + static_cast<float>(box[3]) / 2;
    px = sys::ToInt(cx - (image[0] + image[2] / 2));
    py = sys::ToInt(cy - (image[1] + image[3] / 2));
    DrawImage(g, px, py, imgId);
    rx = sys::ToInt(static_cast<float>(px) + image[0]);
    ry = sys::ToInt(static_cast<float>(py) + image[1]);
    rw = sys::ToInt(image[2]);
    rh = sys::ToInt(image[3]);
    if (id != ID_DLGPAGE) {
      // 30 on the arrow's own side, 10 on the other, 10 above and below.
      const bool wideLeft = id == ID_ARROWPRESS_L || (id != ID_ARROWPRESS_R && left);
      // The L and R ids fix the wide side whatever the frame shows. The width grows by 40 either
      // way, so moving the left edge by 30 leaves 10 on the right, and moving it by 10 leaves 30.
      rx -= wideLeft ? 30 : 10;
      ry -= 10;
      rw += 40;
      rh += 20;
    }
  }
  const int32_t paintX = px + g.GetOriginX();
  const int32_t paintY = py + g.GetOriginY();
  TouchComponentPtr c = view.addTouch(&g, id, rx, ry, rw, rh, value, opt);
  // addTouch has recorded the corner of the area it was given; this replaces it with the drawing
  // position and adds the frame.
  if (c != nullptr) c->SetPaint(paintX, paintY, frame);
  return c;
}

// ---- The core of every registration ------------------------------------------

GameView::TouchComponentPtr GameView::addTouch(Graphics* g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                               int32_t value, OptionPtr opt) {
  // When RegistTouch refuses, nothing is drawn or registered. Null is therefore an ordinary result
  // of every AddTouch, and callers must test for it.
  if (!RegistTouch()) return nullptr;
  if (id == ID_DLGCMD) {
    if (opt == nullptr) opt = TouchOption::Create();
    // The pointer is a copy but the option is the caller's, so flags set here and further down
    // remain in an option that is used again.
    opt->flag |= TouchOption::FLAG_SAME_ID | TouchOption::FLAG_TOUCH_LIGHT;
  }
  // The area: left, top, right and bottom before the margins.
  std::array<int32_t, 4> rect{x, y, x + w, y + h};
  // Must run before the origin is moved, as it draws in the caller's coordinates. It may replace
  // rect, for example with a knob's surroundings, and may create or extend the option's drag data.
  if (g != nullptr) drawByKind(*g, id, x, y, w, h, value, opt, rect);
  // Checked only after the drawing, so a cancelled component still shows its look but can't be
  // touched.
  if (opt != nullptr && opt->Check(TouchOption::FLAG_CANCEL_COMPONENT)) return nullptr;
  if (value < 0 && orvel::Config::PRINT) {
    // A programming error of the screen that registered the area.
    auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, String(u"GameTouch._addTouch"));
    dialog->SetText(orvel::Language::LT(u"valueの値が不正です(value=<0>)", static_cast<int64_t>(value)));
    dialog->Show(nullptr);
    if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->Terminate();
    return nullptr;
  }
  float originX = 0, originY = 0;
  const int32_t xBefore = x, yBefore = y;
  // From here on x, y and rect are free of the origin, which is set to 0 to match. The float
  // origin is kept beside the whole-number one to restore it exactly and for the scaling at the
  // end.
  if (g != nullptr) {
    originX = g->GetOriginFX();
    originY = g->GetOriginFY();
    const int32_t ox = g->GetOriginX(), oy = g->GetOriginY();
    x += ox;
    y += oy;
    rect = {rect[0] + ox, rect[1] + oy, rect[2] + ox, rect[3] + oy};
    g->SetOrigin(0, 0);
  }
  // Puts the origin back on each way out, including the null return when no component was made.
  const auto restoreOrigin = sys::ScopeGuard([g, originX, originY] {
    if (g != nullptr) g->SetOrigin(originX, originY);
  });
  if (g != nullptr && opt != nullptr) drawHighlights(*g, id, x, y, w, h, value, opt, x - xBefore, y - yBefore);

  const auto& params = Params(id);
  // The order is left, right, top, bottom, unlike rect, which goes left, top, right, bottom. An
  // option's margin replaces all four values and has to follow this order.
  std::array<int32_t, 4> m{params[TPARAM_LEFT], params[TPARAM_RIGHT], params[TPARAM_TOP], params[TPARAM_BOTTOM]};
  if (opt != nullptr && !opt->margin.IsNull() && opt->margin.Length() >= 4) {
    m = {opt->margin[0], opt->margin[1], opt->margin[2], opt->margin[3]};
  }
  int32_t left = rect[0] - m[0];
  int32_t right = rect[2] + m[1];
  int32_t top = rect[1] - m[2];
  int32_t bottom = rect[3] + m[3];
  switch (id) {
    case ID_MAINMENU: {
      orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
      // The margin on the right is dropped while another form lies on top.
      if (manager == nullptr || manager->GetCurrentForm() != manager->GetTopForm()) right = rect[2];
      break;
    }
    case ID_SUBMENU:
      // The left margin is given up so as not to reach into the main menu. This works only if the
      // main menu was registered earlier in the pass.
      if (GetComponentId(ID_MAINMENU) != nullptr) left = rect[0];
      break;
    case ID_SLIST:
      // drawByKind sets the flag when it handles a scroll bar, so the bar must be registered
      // before the rows that are to get the wider margin.
      if (addScrollMargin_) right += 120;
      break;
    case ID_VSCROLLBAR:
    case ID_VSCROLLBAR2:
    case ID_VSCROLLBAR3:
    case ID_VSCROLLBAR4:
      // A bar already held takes top priority over its neighbours; otherwise it only gets 20 more
      // above and below to make it easier to catch.
      if (CheckFirstTouch(id, value)) {
        if (opt == nullptr) opt = TouchOption::Create();
        opt->flag |= TouchOption::FLAG_TOP_PRIORITY;
      } else {
        top -= 20;
        bottom += 20;
      }
      break;
    case ID_VSCROLLBTN:
      for (const TouchComponentPtr& c : GetComponents()) {
        if (c->id != ID_DLGCMD && c->id != ID_DLGSEL) continue;
        // The button gives way to dialog commands and choices that it meets: the one with 0 in the
        // low half starts below them, the one with 1 ends above them. Components registered later
        // aren't considered.
        if (c->y + c->height >= top && c->x + c->width >= left && right >= c->x && bottom >= c->y) {
          if ((value & 0xFFFF) == 0) {
            top = c->y + c->height;
          } else if ((value & 0xFFFF) == 1) {
            bottom = c->y;
          }
        }
      }
      break;
    case ID_TRACKBAR:
      if (CheckFirstTouch(id, value)) {
        if (opt == nullptr) opt = TouchOption::Create();
        opt->flag |= TouchOption::FLAG_TOP_PRIORITY;
        // While the knob is held the area covers the whole game, so the finger may leave the bar
        // during the drag.
        left = 0;
        top = 0;
        right = GetGameWidth();
        bottom = GetGameHeight();
      }
      break;
    default:
      break;
  }
  const float scale = g != nullptr ? g->GetScale() : GetScaleRatio();
  // The limits are converted into the drawing's units: a width of 480 at scale 200 ends at 240. An
  // option can switch this off, which a held scroll bar needs for its oversized area.
  if (params[TPARAM_SCREEN] == 1 && !(opt != nullptr && opt->Check(TouchOption::FLAG_CANCEL_SCREEN_LIMIT))) {
    right = std::min(right, sys::ToInt(static_cast<float>(GetWidth()) * 100 / scale + 0.01f));
    bottom = std::min(bottom, sys::ToInt(static_cast<float>(GetHeight()) * 100 / scale + 0.01f));
    left = std::max(left, 0);
    top = std::max(top, 0);
  }
  int32_t width = right - left;
  int32_t height = bottom - top;
  // Components are kept in the view's scale, so an area drawn at another one is converted. At
  // scale 200 against 100, with origin 10 and left 30, the result is 20 + 40 = 60, and the width
  // doubles.
  if (g != nullptr && g->GetScale() != GetScaleRatio()) {
    const double r = static_cast<double>(g->GetScale()) / GetScaleRatio();
    width = sys::ToInt(width * r);
    height = sys::ToInt(height * r);
    left = sys::ToInt(originX * static_cast<float>(r)) + sys::ToInt(r * (left - originX));
    top = sys::ToInt(originY * static_cast<float>(r)) + sys::ToInt(r * (top - originY));
  }
  TouchComponentPtr c = AddTouchComponent(id, left, top, width, height, value, opt);
  if (c == nullptr) return nullptr;
  c->SetPaint(x, y);
  // Comes last because it compares finished rectangles, and it may trim both the new component and
  // those already registered.
  resolveCollisions(*c);
  return c;
}

// Draws the standard look of the ids that have one, in the caller's coordinates. For bars it also
// reads the current touch value and narrows or widens rect, which addTouch then uses instead of
// the area it was called with.
void GameView::drawByKind(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                          OptionPtr& opt, std::array<int32_t, 4>& rect) {
  switch (id) {
    case ID_TRACKBAR: {
      g.SetColor(30, 30, 30);
      const int32_t gy = y + (h - 4) / 2;
      g.FillRect(static_cast<float>(x + 1), static_cast<float>(gy), static_cast<float>(w - 2), 4);
      g.FillRect(static_cast<float>(x), static_cast<float>(gy + 1), static_cast<float>(w), 2);
      const int32_t cells =
          opt != nullptr && !opt->dragCell.IsNull() && opt->dragCell.Length() >= 5 ? opt->dragCell[4] : 1;
      // The knob's positions are spread so that the last one reaches the end: with w 102 and 5
      // cells the step is 25, and value 4 stands at x + 100. One cell or none gives a step of 0.
      const int32_t step = cells > 1 ? sys::Div(w - 2, cells - 1) : 0;
      const int32_t knob = x + Get(value) * step;
      DrawImage(g, knob, gy + 2, TEX_TRACK_BAR);
      rect[0] = knob - 15;
      rect[2] = rect[0] + 32;
      break;
    }
    case ID_PLUS:
      DrawImage(g, x + 15, y + h / 2, CheckTouch(id, value) ? TEX_PLUS_L : TEX_PLUS);
      break;
    case ID_MINUS:
      DrawImage(g, x + w - 15, y + h / 2, CheckTouch(id, value) ? TEX_MINUS_L : TEX_MINUS);
      break;
    case ID_PLUS2:
      DrawImage(g, x + w / 2, y + h / 2, CheckFirstTouch(id, value) ? TEX_PLUS_L : TEX_PLUS);
      break;
    case ID_MINUS2:
      DrawImage(g, x + w / 2, y + h / 2, CheckFirstTouch(id, value) ? TEX_MINUS_L : TEX_MINUS);
      break;
    case ID_VSCROLLBAR:
    case ID_VSCROLLBAR2:
    case ID_VSCROLLBAR3:
    case ID_VSCROLLBAR4: {
      if (opt == nullptr || opt->args.IsNull() || opt->args.Length() < 2) {
        throw sys::ArgumentException(u"a scroll bar needs an option with {count, visible}");
      }
      const int32_t count = opt->args[0];
      const int32_t visible = opt->args[1];
      // A list that fits entirely can't be dragged, so its bar never counts as touched.
      const bool touch = visible < count && CheckFirstTouch(id, value);
      if (touch) ClearMarker();
      addScrollMargin_ = opt->Check(TouchOption::FLAG_SCROLL_BAR_ADD_MARGIN);
      // This kind draws nothing and keeps the area it was given; only the checks and flags above
      // apply to it.
      if (id == ID_VSCROLLBAR3) break;
      const auto thumb = DrawVerticalScroll(g, x, y, w, h, Get(value), count - 1, visible, touch,
                                            id == ID_VSCROLLBAR ? 0 : 1);
      if (touch) {
        if (count - visible > 0) {
          opt->flag |= TouchOption::FLAG_MAX_PRIORITY | TouchOption::FLAG_CANCEL_SCREEN_LIMIT;
        }
        if (visible == 1) {
          // With one visible entry the drag works by cells, one for each entry. The position
          // includes the origin because the drag data is not adjusted later.
          opt->dragCell = IntArray{x + g.GetOriginX(), y + g.GetOriginY(), w, h, 0, count};
        } else {
          // The way left to the thumb divided by the number of scroll steps: (104 - 25) / (20 - 5)
          // gives 5 pixels a step. Long lists would come to 0, so at least 1 is used.
          const int32_t grid = sys::Div(h - thumb[1], count - visible);
          opt->dragGridH = static_cast<float>(grid > 0 ? grid : 1);
        }
        // A held bar reaches far beyond the screen, so the finger can drift off it without letting
        // go. That works only with FLAG_CANCEL_SCREEN_LIMIT, set above.
        rect = {x - 30, -1000, x - 30 + 125, 1000};
      } else {
        rect = {x, thumb[0], x + 5, thumb[0] + thumb[1]};
      }
      break;
    }
    default:
      break;
  }
}

// Draws the looks that an option's flags ask for. It runs with the origin at 0, so x and y are
// already absolute, while ox and oy carry the removed origin for the option's own area.
void GameView::drawHighlights(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                              const OptionPtr& opt, int32_t ox, int32_t oy) {
  const int32_t color = g.GetColor();
  const auto restoreColor = sys::ScopeGuard([&g, color] { g.SetColor(color); });
  // The option's own area (args) is in the drawing's coordinates.
  const bool hasArea = !opt->args.IsNull() && opt->args.Length() >= 4;
  const std::array<float, 4> area =
      hasArea ? std::array<float, 4>{static_cast<float>(opt->args[0] + ox), static_cast<float>(opt->args[1] + oy),
                                     static_cast<float>(opt->args[2]), static_cast<float>(opt->args[3])}
              : std::array<float, 4>{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h)};
  // The mark is only noted here and drawn at the end of the pass, so that components registered
  // later don't cover it. It is left out during a touch.
  if (opt->Check(TouchOption::FLAG_MARKER) && CheckMarker(id, value) && !IsTouch()) {
    AddDelayPaintBuffer(g, {0, x, y, w, h});
  }
  if (opt->Check(TouchOption::FLAG_TOUCH_F_RECT) && (value == 0 || Get(value) != Low(value))) {
    constexpr double kDegree = 3.14159265358979323846 / 180;
    // 45 frames of 4 degrees make half a sine wave, so the glow rises from 0 to nearly 96 and
    // falls back without going negative. It shows for entries that are not the current value, and
    // for value 0 in any case.
    const int32_t s = sys::ToInt(std::sin(sys::Mod(loopFrame_, 45) * 4 * kDegree) * 96);
    g.SetColor(239, 154, 22);
    g.SetRenderMode(Graphics::OP_ADD, s, 255 - s);
    g.FillRect(area[0], area[1], area[2], area[3]);
    g.SetRenderMode();
  }
  if (opt->Check(TouchOption::FLAG_TOUCH_RECT)) {
    // The frame jumps inwards by one pixel and back every 12 frames.
    const int32_t k = sys::Mod(loopFrame_ / 12, 2);
    g.SetColor(239, 154, 22);
    g.DrawRect(static_cast<float>(x + k), static_cast<float>(y + k), static_cast<float>(w - 2 * k),
               static_cast<float>(h - 2 * k));
  }
  if (opt->Check(TouchOption::FLAG_TOUCH_LIGHT) && CheckTouch(id, value)) {
    g.SetColor(255, 255, 255);
    g.SetRenderMode(Graphics::OP_ADD, 64, 255);
    g.FillRect(area[0], area[1], area[2], area[3]);
    g.SetRenderMode();
  }
}

// Cuts overlapping areas apart so that a point belongs to one of them. It is called once for each
// new component, against all those present.
void GameView::resolveCollisions(const TouchComponent& n) {
  const int32_t nBits = CollisionBits(n);
  const int32_t nPriority = n.GetPriority();
  for (const TouchComponentPtr& cp : GetComponents()) {
    TouchComponent& c = *cp;
    // The rectangle test first: most registered areas are far apart.
    if (&c == &n || !CheckHitRect(c.x, c.y, c.width, c.height, n.x, n.y, n.width, n.height)) continue;
    const int32_t cBits = CollisionBits(c);
    // It is enough that one of the two names the other's id. Areas of different priority stay
    // overlapped.
    if ((nBits & IdBit(c.id)) == 0 && (cBits & IdBit(n.id)) == 0) continue;
    if (c.GetPriority() != nPriority) continue;
    // The new component may have to shrink as well, though the parameter is const.
    auto& nn = const_cast<TouchComponent&>(n);
    // The overlap in x, and below it the one in y: from 0 to 50 against a start at 40 gives 10.
    const int32_t v = c.x < n.x ? c.x + c.width - n.x : n.x + n.width - c.x;
    const int32_t u = c.y < n.y ? c.y + c.height - n.y : n.y + n.height - c.y;
    const bool sameColumn = c.x == n.x && c.width == n.width;
    // The cut goes across the smaller overlap. Areas with the same left edge and width are split
    // one above the other, except when top and height match too; those of equal top and height are
    // always split side by side.
    const bool sideways = c.y != n.y ? (v < u && !sameColumn) : (c.height == n.height || (v < u && !sameColumn));
    if (sideways) {
      TouchComponent& first = c.x < n.x ? c : nn;
      TouchComponent& second = c.x < n.x ? nn : c;
      // Both halves add up to the overlap even when it is odd: of 7, the first loses 3 and the
      // second moves by 4 and loses 4, so they meet without a gap.
      first.width -= v / 2;
      second.x += v - v / 2;
      second.width -= v - v / 2;
    } else {
      TouchComponent& upper = c.y < n.y ? c : nn;
      TouchComponent& lower = c.y < n.y ? nn : c;
      upper.height -= u / 2;
      lower.y += u - u / 2;
      lower.height -= u - u / 2;
    }
  }
}

// ---- The registration pass ---------------------------------------------------

void GameView::BeginTouchRegist(Graphics& g) { SurfaceBase::BeginTouchRegist(g); }

// Completes the pass: widens the outer list rows, adds the scroll buttons and the area for
// removing the mark, then draws the marks. The base class has to come last, since the components
// added here belong to the same pass.
void GameView::EndTouchRegist(Graphics& g) {
  TouchComponent* scrollBar = nullptr;
  TouchComponent* firstRow = nullptr;
  TouchComponent* lastRow = nullptr;
  bool marker = false;
  for (const TouchComponentPtr& cp : GetComponents()) {
    TouchComponent& c = *cp;
    if (c.id == ID_VSCROLLBAR3 || c.id == ID_VSCROLLBAR4 || c.id == ID_VSCROLLBAR) scrollBar = &c;
    if (c.id == ID_SLIST) {
      // First and last go by the low half of the value, the row number, and not by the position on
      // screen.
      if (firstRow == nullptr || Low(c.value) < Low(firstRow->value)) firstRow = &c;
      if (lastRow == nullptr || Low(c.value) > Low(lastRow->value)) lastRow = &c;
    }
    if (c.Check(TouchOption::FLAG_MARKER)) marker = true;
  }
  // The lists hold bare pointers to the components of this pass, so they are rebuilt each time.
  firstList_.clear();
  lastList_.clear();
  if (firstRow != nullptr) {
    const int32_t topLine = firstRow->y;
    const int32_t bottomLine = lastRow->y + lastRow->height;
    for (const TouchComponentPtr& cp : GetComponents()) {
      if (cp->id != ID_SLIST) continue;
      // A line can hold several components side by side; all those level with the first or last
      // row are collected before any of them is moved.
      if (cp->y == topLine) firstList_.push_back(cp.get());
      if (cp->y + cp->height == bottomLine) lastList_.push_back(cp.get());
    }
  }
  int32_t a = INT32_MAX, b = INT32_MIN;
  // Rows at the edge reach 10 further out. A single row is in both lists and grows at both ends.
  for (TouchComponent* c : firstList_) {
    c->y -= 10;
    c->height += 10;
  }
  for (TouchComponent* c : lastList_) c->height += 10;
  for (const auto* list : {&firstList_, &lastList_}) {
    for (const TouchComponent* c : *list) {
      a = std::min(a, c->x);
      b = std::max(b, c->x + c->width);
    }
  }
  if (scrollBar != nullptr && firstRow != nullptr) {
    const OptionPtr buttons = TouchOption::Create();
    if (scrollBar->option != nullptr && !scrollBar->option->args.IsNull()) {
      const IntArray& args = scrollBar->option->args;
      // The numbers are copied into a new array, so the buttons and the bar don't share one.
      buttons->args = IntArray(args.Length());
      std::copy(args.begin(), args.end(), buttons->args.begin());
    }
    const int32_t up = scrollBar->value;
    // The down button has the bar's value with the lowest bit set, so both carry the bar's type.
    const int32_t down = scrollBar->value | 1;
    auto touched = [this](const std::vector<TouchComponent*>& line, int32_t button) {
      if (CheckTouch(ID_VSCROLLBTN, button)) return true;
      return std::any_of(line.begin(), line.end(),
                         [this](const TouchComponent* c) { return CheckTouch(c->id, c->value); });
    };
    const int32_t rowTop = firstRow->y;
    const int32_t rowBottom = lastRow->y + lastRow->height;
    // The buttons exist only while they or a row of the outer line are touched. The upper one
    // fills the space from 0 to the first row, the lower one 240 from the last row down.
    if (touched(firstList_, up)) AddTouchComponent(ID_VSCROLLBTN, a, 0, b - a, rowTop, up, buttons);
    if (touched(lastList_, down)) AddTouchComponent(ID_VSCROLLBTN, a, rowBottom, b - a, 240, down, buttons);
  }
  // Everything is visible, so there is nothing to scroll: the bar steps back in priority and moves
  // aside, and the rows take over the 20 it frees. A bar without numbers compares 0 with 0 and is
  // treated the same.
  if (scrollBar != nullptr && ArgAt(scrollBar->option.get(), 1, 0) >= ArgAt(scrollBar->option.get(), 0, 0)) {
    if (scrollBar->option == nullptr) scrollBar->option = TouchOption::Create();
    scrollBar->option->flag |= TouchOption::FLAG_MIN_PRIORITY;
    scrollBar->x += 20;
    for (const TouchComponentPtr& cp : GetComponents()) {
      if (cp->id == ID_SLIST) cp->width += 20;
    }
  }
  if (marker) {
    AddTouchComponent(ID_UNMARKER, 0, 0, GetGameWidth(), GetGameHeight(), 0,
                      TouchOption::Create(TouchOption::FLAG_THROUGH));
  }
  drawDelayedMarks(g);
  // Only the count goes back to 0; the entries stay for reuse. This must follow the drawing, which
  // reads up to that count.
  delayPaintCount_ = 0;
  // Starting over just before the largest int avoids a signed overflow.
  loopFrame_ = loopFrame_ >= 2147483646 ? 0 : loopFrame_ + 1;
  SurfaceBase::EndTouchRegist(g);
}

void GameView::drawDelayedMarks(Graphics& g) {
  if (delayPaintCount_ == 0) return;
  const float scale = g.GetScale();
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  const auto restore = sys::ScopeGuard([&g, scale, originX, originY] {
    g.SetRenderMode();
    g.Scale(scale);
    g.SetOrigin(originX, originY);
  });
  const float ratio = GetScaleRatio();
  // The origin becomes the view's own position, converted from pixels into its units, because the
  // marks were stored with absolute coordinates.
  g.SetOrigin(static_cast<float>(sys::ToInt(static_cast<float>(GetX()) * 100 / ratio + 0.01f)),
              static_cast<float>(sys::ToInt(static_cast<float>(GetY()) * 100 / ratio + 0.01f)));
  static constexpr std::array<int32_t, 6> kRatios{255, 224, 192, 160, 128, 96};
  for (size_t i = 0; i < delayPaintCount_; ++i) {
    const std::vector<int32_t>& e = delayPaintBuffer_[i];
    // A mark is five numbers and the scale added at the end, so anything shorter can't be read.
    if (e.size() < 6) continue;
    g.Scale(static_cast<float>(e.back()) / 100);
    if (e[0] != 0) continue;
    int32_t x = e[1], y = e[2], w = e[3], h = e[4];
    int32_t f = 2;
    // Larger areas carry the mark slightly inside their edge and pulse more slowly, with 3 frames
    // a step instead of 2.
    if (w >= 31 && h >= 31) {
      x += 4;
      y += 3;
      w -= 8;
      h -= 6;
      f = 3;
    }
    const int32_t p = sys::Mod(markComponentFrame_ / f, 6);
    // Six steps fade the mark from 255 to 96, then it starts again at full strength.
    const int32_t ratioSrc = kRatios[static_cast<size_t>(p)];
    g.SetRenderMode(Graphics::OP_ADD, ratioSrc, 255 - ratioSrc);
    // The three pieces join without a gap at any size: the left one ends at x + 2 - grow, where
    // the centre begins, and the centre ends at x + w - 2 + grow, where the right one begins.
    auto mark = [&](int32_t grow) {
      DrawScaledImage(g, x - grow - 3, y - grow - 3, 5, h + 2 * grow + 6, TEX_MARKER_LEFT);
      DrawScaledImage(g, x + 2 - grow, y - grow - 3, w - 4 + 2 * grow, h + 2 * grow + 6, TEX_MARKER_CENTER);
      DrawScaledImage(g, x + w - 2 + grow, y - grow - 3, 5, h + 2 * grow + 6, TEX_MARKER_RIGHT);
    };
    mark(0);
    // A second outline moves outwards by one pixel a step while the first stays; at step 0 the two
    // would coincide.
    if (p > 0) mark(p);
    g.SetRenderMode();
    markComponentFrame_ = markComponentFrame_ >= 2147483646 ? 0 : markComponentFrame_ + 1;
  }
}

// ---- Pure helpers ------------------------------------------------------------

std::array<float, 4> GameView::GetImageRect(int32_t imgId) {
  if (imgId < 0 || imgId >= static_cast<int32_t>(TEXTURES.size())) throw sys::IndexOutOfRangeException();
  const auto& t = TEXTURES[static_cast<size_t>(imgId)];
  // The table is in units of three quarters of a drawing unit, so a width of 40 is drawn as 30.
  return {t[T_X] * 0.75f, t[T_Y] * 0.75f, t[T_W] * 0.75f, t[T_H] * 0.75f};
}

bool GameView::CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                            int32_t h2) {
  // Edges that merely touch count as a hit: 0 to 10 meets 10 to 20. In resolveCollisions such a
  // pair has an overlap of 0 and isn't changed.
  return x1 + w1 >= x2 && x2 + w2 >= x1 && y2 + h2 >= y1 && y1 + h1 >= y2;
}

int32_t GameView::Join(int32_t type, int32_t v) {
  // The type may come plain or already in the upper half: 3 and 0x00030000 give the same result.
  // Whatever fits in 16 signed bits is taken as plain.
  const int32_t t = (type >= -32768 && type <= 32767) ? type : type >> 16;
  // Masking v keeps a negative value out of the type's half; Low brings the sign back when the
  // value is read.
  return static_cast<int32_t>(static_cast<uint32_t>(t) << 16) | (v & 0xFFFF);
}

}  // namespace game
