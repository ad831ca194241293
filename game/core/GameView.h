#pragma once
// The game's main touch surface: the one surface that draws the form stack
// and on which every game screen registers its touchable areas while it
// draws. A registration names a component id (the kind of control), a
// rectangle, a value and an optional TouchOption; the view draws the
// standard look of some kinds, widens each area by the kind's touch margins,
// clips it to the screen and splits the overlap of colliding neighbours.
// When the frame's registration closes it adds the invisible scroll buttons
// of scrolling lists and the area that clears the selection mark, and draws
// the delayed selection marks.
//
// Its touch events become keys on the canvas and touch values of the top
// form: the top form's OnTouchEvent sees each event first (false consumes
// it), then the handler of the component id acts (GameViewDispatch.cpp).
//
// A touch value is one int whose high 16 bits name a type and whose low 16
// bits (signed) carry an index or value. On the key kinds a value whose high
// half is 0 is a key bit number (0 meaning the select key).
//
// The selection mark: the key of the component tapped once on a marker
// list; any key press, a touch on a scrolling bar and the un-marker area
// clear it.
//
// UI thread only. The registration path allocates nothing once its pools
// and work lists have grown.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/SurfaceBase.h"

namespace orvel {
class Font;
class FormBase;
class Graphics;
class Image;
class JarInflater;
class MotionEvent;
class Seb;
}  // namespace orvel

namespace game {

class TouchEffect;

class GameView : public orvel::SurfaceBase {
 public:
  using TouchComponentPtr = orvel::TouchComponentPtr;
  using OptionPtr = orvel::TouchOption::Ptr;

  // Component ids.
  static constexpr int32_t ID_TITLEMENU = 0;
  static constexpr int32_t ID_DLGPAGE = 1;
  static constexpr int32_t ID_DLGCMD = 2;
  static constexpr int32_t ID_DLGSEL = 3;
  static constexpr int32_t ID_DLGSEL2 = 4;
  static constexpr int32_t ID_DLGSEL3 = 5;
  static constexpr int32_t ID_KEYCLICK = 6;
  static constexpr int32_t ID_KEYPRESS = 7;
  static constexpr int32_t ID_KEYDOWN = 8;
  static constexpr int32_t ID_KEYUP = 9;
  static constexpr int32_t ID_MAINMENU = 10;
  static constexpr int32_t ID_SUBMENU = 11;
  static constexpr int32_t ID_LIST = 12;
  static constexpr int32_t ID_SLIST = 13;
  static constexpr int32_t ID_VSCROLLBAR = 14;
  static constexpr int32_t ID_VSCROLLBTN = 15;
  static constexpr int32_t ID_VSCROLLBAR2 = 16;
  static constexpr int32_t ID_VSCROLLBAR3 = 17;
  static constexpr int32_t ID_VSCROLLBAR4 = 18;
  static constexpr int32_t ID_UNMARKER = 19;
  static constexpr int32_t ID_CAMERA = 20;
  static constexpr int32_t ID_ARROW = 21;
  static constexpr int32_t ID_TRACKBAR = 22;
  static constexpr int32_t ID_PLUS = 23;
  static constexpr int32_t ID_MINUS = 24;
  static constexpr int32_t ID_OVER = 25;
  static constexpr int32_t ID_ARROWPRESS = 26;
  static constexpr int32_t ID_ARROWPRESS_L = 27;
  static constexpr int32_t ID_ARROWPRESS_R = 28;
  static constexpr int32_t ID_NOTES = 29;
  static constexpr int32_t ID_CARD = 30;
  static constexpr int32_t ID_TARGET = 31;
  static constexpr int32_t ID_TAB = 32;
  static constexpr int32_t ID_PLUS2 = 33;
  static constexpr int32_t ID_MINUS2 = 34;
  static constexpr int32_t ID_LOT_BUTTON = 35;
  static constexpr int32_t ID_GRADATION_BOX = 36;
  static constexpr int32_t ID_CARDRESET = 37;
  static constexpr int32_t ID_RECOVERY = 38;
  static constexpr int32_t ID_MEDALGET = 39;
  static constexpr int32_t ID_DAZOVA_BANNAER = 40;
  static constexpr int32_t ID_GUEST = 41;
  static constexpr int32_t ID_CHAT = 42;
  static constexpr int32_t ID_ARENALOG = 43;
  static constexpr int32_t ID_HARVEST = 44;
  static constexpr int32_t ID_END = 45;

  // Columns of TOUCHPARAMS.
  static constexpr int32_t TPARAM_LEFT = 0;
  static constexpr int32_t TPARAM_RIGHT = 1;
  static constexpr int32_t TPARAM_TOP = 2;
  static constexpr int32_t TPARAM_BOTTOM = 3;
  static constexpr int32_t TPARAM_COLLISION = 4;
  static constexpr int32_t TPARAM_SCREEN = 5;
  // Per component id: the four touch margins, whether it collides, whether
  // it is clipped to the screen.
  static constexpr std::array<std::array<int32_t, 6>, ID_END> TOUCHPARAMS{
      {{10, 10, 10, 10, 1, 1},   {120, 120, 120, 20, 1, 1}, {31, 31, 18, 18, 1, 1}, {16, 16, 8, 8, 1, 1},
       {16, 16, 8, 8, 0, 1},     {16, 16, 8, 8, 1, 1},      {0, 0, 0, 0, 0, 1},     {0, 0, 0, 0, 1, 1},
       {0, 0, 0, 0, 1, 1},       {0, 0, 0, 0, 1, 1},        {40, 40, 10, 10, 1, 1}, {40, 40, 10, 10, 1, 1},
       {240, 240, 10, 10, 1, 1}, {80, -10, 3, 3, 1, 1},     {20, 40, 0, 0, 0, 1},   {0, 0, 0, 0, 0, 0},
       {20, 40, 0, 0, 0, 1},     {20, 40, 0, 0, 0, 1},      {20, 3, 0, 0, 0, 1},    {0, 0, 0, 0, 0, 1},
       {0, 0, 0, 0, 0, 1},       {0, 0, 0, 0, 1, 1},        {0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 1, 1},
       {0, 0, 0, 0, 1, 1},       {0, 0, 0, 0, 1, 1},        {0, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 1, 1},
       {0, 0, 0, 0, 1, 1},       {0, 0, 0, 0, 1, 1},        {0, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 1, 1},
       {16, 16, 8, 8, 1, 1},     {0, 0, 0, 0, 1, 1},        {0, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 1, 1},
       {0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 1, 0},        {0, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 1, 1},
       {0, 0, 0, 0, 1, 1},       {0, 0, 0, 0, 1, 1},        {0, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 1, 1},
       {0, 0, 0, 0, 1, 1}}};

  // Image regions and their columns.
  static constexpr int32_t TEX_LEFT_ARW = 0;
  static constexpr int32_t TEX_RIGHT_ARW = 1;
  static constexpr int32_t TEX_LEFT_ARW_L = 2;
  static constexpr int32_t TEX_RIGHT_ARW_L = 3;
  static constexpr int32_t TEX_MINUS = 4;
  static constexpr int32_t TEX_PLUS = 5;
  static constexpr int32_t TEX_MINUS_L = 6;
  static constexpr int32_t TEX_PLUS_L = 7;
  static constexpr int32_t TEX_MARKER_LEFT = 8;
  static constexpr int32_t TEX_MARKER_CENTER = 9;
  static constexpr int32_t TEX_MARKER_RIGHT = 10;
  static constexpr int32_t TEX_TRACK_BAR = 11;
  static constexpr int32_t TEX_NOTES = 12;
  static constexpr int32_t T_IMG = 0;
  static constexpr int32_t T_X = 1;
  static constexpr int32_t T_Y = 2;
  static constexpr int32_t T_U = 3;
  static constexpr int32_t T_V = 4;
  static constexpr int32_t T_W = 5;
  static constexpr int32_t T_H = 6;
  static constexpr std::array<std::array<int32_t, 7>, 13> TEXTURES{{{0, -5, -8, 0, 57, 15, 20},
                                                                    {0, -4, -8, 15, 57, 15, 20},
                                                                    {0, -9, -12, 31, 57, 20, 26},
                                                                    {0, -6, -12, 52, 57, 20, 26},
                                                                    {0, -11, -11, 1, 85, 22, 21},
                                                                    {0, -11, -11, 24, 85, 22, 21},
                                                                    {0, -14, -14, 47, 85, 28, 28},
                                                                    {0, -14, -14, 76, 85, 28, 28},
                                                                    {0, 0, 0, 70, 1, 7, 26},
                                                                    {0, 0, 0, 78, 1, 8, 26},
                                                                    {0, 0, 0, 87, 1, 7, 26},
                                                                    {0, -2, -13, 73, 57, 9, 23},
                                                                    {1, 0, 0, 0, 0, 63, 22}}};
  static constexpr std::array<int32_t, 2> IMAGE_WIDTH{128, 63};

  // Key bit numbers, as the canvas numbers them.
  static constexpr int32_t KEYID_0 = 0;
  static constexpr int32_t KEYID_9 = 9;
  static constexpr int32_t KEYID_ASTERISK = 10;
  static constexpr int32_t KEYID_POUND = 11;
  static constexpr int32_t KEYID_LEFT = 16;
  static constexpr int32_t KEYID_UP = 17;
  static constexpr int32_t KEYID_RIGHT = 18;
  static constexpr int32_t KEYID_DOWN = 19;
  static constexpr int32_t KEYID_SELECT = 20;
  static constexpr int32_t KEYID_SOFT1 = 21;
  static constexpr int32_t KEYID_SOFT2 = 22;
  static constexpr int32_t KEYID_SOFT3 = 23;
  static constexpr int32_t KEYID_SOFT4 = 24;
  static constexpr int32_t KEYID_USER1 = 25;
  static constexpr int32_t KEYID_USER6 = 30;

  // The region's drawing offset and size at three quarters of its design
  // size: {x, y, w, h}.
  static std::array<float, 4> GetImageRect(int32_t imgId);
  // The rectangles overlap or touch.
  static bool CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                           int32_t h2);
  // A touch value of the type (a full type or its high half) and v.
  static int32_t Join(int32_t type, int32_t v);

  static constexpr int32_t VALUE_KEY = 0x10000;
  static constexpr int32_t VALUE_SELECT = 0x20000;
  static constexpr int32_t VALUE_SELMENU = 0x30000;
  static constexpr int32_t VALUE_SCROLL = 0x40000;
  static constexpr int32_t VALUE_BUILDCATEGORY = 0x50000;
  static constexpr int32_t VALUE_QUALITY = 0x60000;
  static constexpr int32_t VALUE_GAMESPEED = 0x70000;
  static constexpr int32_t VALUE_BGM_VOLUME = 0x80000;
  static constexpr int32_t VALUE_SE_VOLUME = 0x90000;
  static constexpr int32_t VALUE_CURRENCY = 0xA0000;
  static constexpr int32_t VALUE_ORIENTATION = 0xB0000;
  static constexpr int32_t VALUE_SELECT2 = 0xC0000;
  static constexpr int32_t VALUE_PAGE = 0xE0000;
  static constexpr int32_t VALUE_SELECTS = 0xF0000;
  static constexpr int32_t VALUE_SELECT_1_2 = 0x100000;
  static constexpr int32_t VALUE_CARD = 0x110000;
  static constexpr int32_t VALUE_VIBRATION = 0x120000;
  static constexpr int32_t VALUE_PLANEINFO_SUB_SELECT = 0x130000;
  static constexpr int32_t VALUE_PLANEINFO_SUB_SCROLL = 0x140000;
  static constexpr int32_t VALUE_SCROLL_SELECT = 0x150000;
  static constexpr int32_t VALUE_FOCUS = 0x160000;
  static constexpr int32_t VALUE_DUMMY = 0x170000;

  static constexpr std::array<const char16_t*, 2> FILENAMES{u"buttoneffect.png", u"notes.png"};

  // The one view, made on first use.
  static GameView& GetInstance();
  static std::shared_ptr<GameView> GetShared();
  // The view exists (made by an earlier GetInstance).
  static bool Exists();
  // Forgets the view and its images (tests only).
  static void ResetForTest();
  // Loads the view's images from the archive; a file it lacks leaves its
  // slot empty and every failure is swallowed.
  static void Load(orvel::JarInflater& jar);
  static const std::shared_ptr<orvel::Image>& GetImage(int32_t index);

  GameView();

  // ---- Registration --------------------------------------------------------
  // Whole-surface areas: nothing is drawn, surface coordinates as they are.
  static TouchComponentPtr AddTouch(int32_t id);
  static TouchComponentPtr AddTouch(int32_t id, int32_t value);
  static TouchComponentPtr AddTouch(int32_t id, const OptionPtr& opt);
  static TouchComponentPtr AddTouch(int32_t id, int32_t value, const OptionPtr& opt);
  // An area in the drawing's coordinates; some kinds draw their look.
  static TouchComponentPtr AddTouch(orvel::Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                    int32_t value = 0, const OptionPtr& opt = nullptr);
  // Draws the image region (u, v, w, h) at (x, y) and registers (x, y, w, h).
  static TouchComponentPtr AddTouch(orvel::Graphics& g, int32_t id, const std::shared_ptr<orvel::Image>& img,
                                    int32_t x, int32_t y, int32_t u, int32_t v, int32_t w, int32_t h,
                                    int32_t value = 0, const OptionPtr& opt = nullptr);
  // The bounding box of a sprite frame at (x, y); the page and arrow kinds
  // (1, 21, 26-28) draw the view's own arrow centred on it instead, with a
  // wider area for the arrow-press kinds.
  static TouchComponentPtr AddTouch(orvel::Graphics& g, int32_t id, int32_t x, int32_t y, const orvel::Seb& seb,
                                    int32_t frame, int32_t value = 0, const OptionPtr& opt = nullptr);

  void BeginTouchRegist(orvel::Graphics& g) override;
  void EndTouchRegist(orvel::Graphics& g) override;

  // The width the side soft keys cover in view units (0 unless the pad
  // overlaps the view).
  static int32_t GetSideSoftWidth();
  static void DrawImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t imgId);
  static void DrawScaledImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t imgId);
  // Draws a vertical scroll bar; {thumb top, thumb height}.
  static std::array<int32_t, 2> DrawVerticalScroll(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                                   int32_t value, int32_t maximum, int32_t largeChange, bool touch,
                                                   int32_t type);
  // Appends a highlight {kind, x, y, w, h} drawn after the frame's
  // registration, with the context's scale.
  void AddDelayPaintBuffer(orvel::Graphics& g, const std::vector<int32_t>& paint);

  // ---- The selection mark --------------------------------------------------
  static void ClearMarker();
  static bool CheckMarker(int32_t id, int32_t value);
  static bool CheckMarker(int64_t key);
  int64_t GetMarkComponentKey() const { return markComponentKey_; }
  int32_t GetLoopFrame() const { return loopFrame_; }

  // ---- Touch values of the top form ----------------------------------------
  static orvel::FormBase* GetTouchValueAccessor();
  static int32_t Get(int32_t type);
  static int32_t Get(orvel::FormBase* va, int32_t type);
  // Hands value to the form as the touch value of type (when type has a
  // high half), then the option's extra values.
  static void Set(orvel::FormBase* va, int32_t type, int32_t value, const orvel::TouchComponent* c);
  // value's high half is the type, its low half (signed) the value.
  static void Set(int32_t value, const orvel::TouchComponent* c);
  static void Set(orvel::FormBase* va, int32_t value, const orvel::TouchComponent* c);
  static void Set(int32_t type, int32_t value, const orvel::TouchComponent* c);

  // ---- Dispatch (GameViewDispatch.cpp; the members that act on particular
  // screens in core/rules/GameViewScreens.cpp) --------------------------------
  void DoBegin() override;
  void OnTouchEvent(orvel::TouchEvent& e) override;
  // The forms, then the automatic-save sign, and, with the pad's hit-test
  // switch on, a red cross-hair through the last touch (LastTouchX,
  // LastTouchY).
  void Draw(orvel::Graphics& g) override;
  bool IsGameSurface() override { return true; }
  void RotateClear() override { ClearMarker(); }
  void OnKeyDown(int32_t key) override;
  using orvel::SurfaceBase::OnKeyDown;
  bool CanForceRegistTouch(orvel::FormBase* form) override;
  using orvel::SurfaceBase::CanForceRegistTouch;
  // Queues the motion; a finger going down inside the view also sends the
  // select key to the field map or the battle at once, so their timing
  // games take the moment of the press.
  void OnReceiveTouchEvent(const orvel::MotionEvent& evt) override;
  using orvel::SurfaceBase::OnReceiveTouchEvent;
  // The first key of the component's option, else defaultKey.
  static int32_t GetKey(const orvel::TouchComponent& c, int32_t defaultKey);
  // Starts a touch effect of kind id on this view for the component; imgId
  // -1 gives it no image.
  std::shared_ptr<TouchEffect> AddEffect(int32_t id, int32_t x, int32_t y, int32_t imgId, const orvel::TouchComponentPtr& c);

 private:
  friend class GameViewTestPeer;

  TouchComponentPtr addTouch(orvel::Graphics* g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t value, OptionPtr opt);
  void drawByKind(orvel::Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                  OptionPtr& opt, std::array<int32_t, 4>& rect);
  void drawHighlights(orvel::Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                      const OptionPtr& opt, int32_t ox, int32_t oy);
  void resolveCollisions(const orvel::TouchComponent& n);
  void drawDelayedMarks(orvel::Graphics& g);
  // The event of the running step was seen (handed out already or still
  // pending) for the key, or for any scroll bar.
  bool receivedKey(int64_t key, int32_t type) const;
  bool receivedScrollBar(int32_t type) const;

  // The handlers by component id, each with the event type and the
  // component's value. onSelect is the shared select behaviour (with mark,
  // the mark-then-select one) and onKeyValue the shared key-value one.
  void OnTouchTitleMenu(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchDlgPage(int32_t type, int32_t v, orvel::TouchEvent& e);
  void onSelect(int32_t type, int32_t v, orvel::TouchEvent& e, bool mark);
  void onKeyValue(int32_t id, int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchVScrollBar(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchVScrollButton(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchUnMarker(int32_t type);
  void OnTouchArrowPress(int32_t id, int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchTab(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchPlusMinus(int32_t id, int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchLotButton(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchGradationBox(int32_t type, int32_t v, orvel::TouchEvent& e);
  // The handlers that act on particular screens (core/rules/GameViewScreens.cpp).
  void OnTouchMainMenu(int32_t type, int32_t v, orvel::TouchEvent& e);
  void OnTouchLotteryBanner(int32_t type);
  void OnTouchCardReset(int32_t type);
  void OnTouchRecovery(int32_t type, int32_t v);
  void OnTouchChat(int32_t type);

  // The font the forms draw with.
  std::shared_ptr<orvel::Font> font_;
  orvel::Graphics* graphics_ = nullptr;
  int64_t markComponentKey_ = -1;
  int32_t markComponentFrame_ = 0;
  bool addScrollMargin_ = false;
  int32_t loopFrame_ = 0;
  // Highlights of this pass and how many of them are in use.
  std::vector<std::vector<int32_t>> delayPaintBuffer_;
  size_t delayPaintCount_ = 0;
  // Work lists of EndTouchRegist.
  std::vector<orvel::TouchComponent*> firstList_;
  std::vector<orvel::TouchComponent*> lastList_;
  // Events of the running touch step already handed out: key and type.
  std::vector<std::pair<int64_t, int32_t>> handled_;
};

}  // namespace game
