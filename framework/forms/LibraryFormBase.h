#pragma once
// The base of the framework's own screens (dialog, language selection,
// account deletion, review request, splash, test screens, controller help,
// game over, text-image generator).
//
// Such a screen reads keys from the canvas directly and handles its own
// touch areas: at Init it hooks itself into the game's touch surface (the
// first surface whose class name contains "GameView"), so touches on its
// buttons reach it before the game sees them. Touch values pack a kind in
// the high 16 bits and a signed argument in the low 16 bits.
//
// The shared window style: a dimmed background, a window with a title bar
// (title in (250, 250, 225)), body text in (44, 21, 10), and buttons whose
// label turns (48, 181, 236) when focused. The framework's window frames are
// drawn as filled shapes in the style's colours.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/app/TouchOption.h"
#include "framework/forms/FormBase.h"

namespace orvel {

class Canvas;
class IApplication;
class SurfaceBase;
class TouchComponent;
class TouchEvent;

class LibraryFormBase : public FormBase {
 public:
  static constexpr int32_t ID_DLGCMD = 2;
  static constexpr int32_t ID_ARROW = 18;
  static constexpr int32_t ID_SWITCH = 31;
  static constexpr int32_t VALUE_KEY = 0x10000;
  static constexpr int32_t VALUE_SELECT = 0x20000;
  static constexpr int32_t VALUE_SELMENU = 0x30000;
  static constexpr int32_t VALUE_BOOL = 0x50000;

  // Colours of the window style.
  static constexpr int32_t COLOR_TITLE = static_cast<int32_t>(0xFFFAFAE1u);
  static constexpr int32_t COLOR_TEXT = static_cast<int32_t>(0xFF2C150Au);
  static constexpr int32_t COLOR_FOCUS = static_cast<int32_t>(0xFF30B5ECu);

  using TouchComponentPtr = std::shared_ptr<TouchComponent>;

  explicit LibraryFormBase(int32_t id);
  ~LibraryFormBase() override;

  // Takes the application, the canvas and the game's surface, settles the
  // key state and hooks OnTouchEvent into the surface. The counters restart.
  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Resume() override { return true; }
  // Removes the touch hook.
  bool Finish() override;

  // VALUE_SELECT kinds read select_; other kinds 0.
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  // VALUE_SELECT kinds set select_, VALUE_KEY kinds click key bit
  // (value mod 32); other kinds are ignored.
  void SetTouchValue(int32_t type, int32_t value) override;

  // The surface's hook: command buttons and arrows are taken (false); any
  // other area goes on to the surface (true).
  virtual bool OnTouchEvent(TouchEvent& e);
  // Up and enter focus the button; up also clicks its key (select unless
  // the area's option names one).
  void OnTouchDlgCmd(int32_t type, int32_t v, TouchEvent& e);
  // Clicks set the arrow's value (and its extra values).
  void OnTouchArrow(int32_t type, int32_t v, TouchEvent& e);

  // --- touch values ------------------------------------------------------
  static int32_t Tv(int32_t type, int32_t value) { return (type & ~0xFFFF) | (value & 0xFFFF); }
  // The kind (a small kind number or one already shifted) joined with the
  // low half of v: Join(2, 5) == Join(VALUE_SELECT, 5) == 0x20005.
  static int32_t Join(int32_t type, int32_t v);
  // The form manager's top form.
  static FormBase* GetTouchValueAccessor();
  int32_t Get(int32_t type) { return Get(GetTouchValueAccessor(), type); }
  static int32_t Get(FormBase* va, int32_t type);
  void Set(int32_t value, const TouchComponentPtr& c) { Set(GetTouchValueAccessor(), value, c); }
  static void Set(FormBase* va, int32_t value, const TouchComponentPtr& c);
  void Set(int32_t type, int32_t value, const TouchComponentPtr& c) { Set(GetTouchValueAccessor(), type, value, c); }
  // Writes the kind of `type` with `value`, then every extra value of the
  // area's option.
  static void Set(FormBase* va, int32_t type, int32_t value, const TouchComponentPtr& c);
  // The first key of the area's option, else defaultKey.
  static int32_t GetKey(const TouchComponentPtr& c, int32_t defaultKey);

  // --- touch areas (only the top screen's count) ---------------------------
  static void AddTouch(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value, TouchOption::Ptr option);
  static void AddTouch(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, TouchOption::Ptr option) {
    AddTouch(id, x, y, w, h, 0, std::move(option));
  }
  static void AddTouch(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                       TouchOption::Ptr option);
  static void AddTouch(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, TouchOption::Ptr option) {
    AddTouch(g, id, x, y, w, h, 0, std::move(option));
  }
  // One area over the whole screen, value 0.
  static void AddTouch(int32_t id, TouchOption::Ptr option);

  // --- soft keys and texts -------------------------------------------------
  // The shown label of soft key 1, 2 or 3 equals `softlabel` and that key
  // pulsed, or `key` (0: none) pulsed.
  bool IsPushSoftLabel(const String& softlabel, int32_t key);
  bool IsPushSoftLabel(const String& softlabel) { return IsPushSoftLabel(softlabel, 0); }
  static String LT(const String& text);
  static String LT(const String& text, const String& arg);
  static String LT(const String& text, int64_t arg);
  static String Replace(const String& text, const String& arg);
  static String Replace(const String& text, const String& oldStr, const String& newStr);

  // --- the window style ------------------------------------------------------
  // The screen in design units (width, height): the application's size, or
  // with `g` the render rectangle's, over the UI scale ratio.
  static std::array<int32_t, 2> GetScreenSize();
  static std::array<int32_t, 2> GetScreenSize(const Graphics& g);
  // Black at `alpha` over the screen.
  static void DrawDimmer(Graphics& g, int32_t width, int32_t height, int32_t alpha);
  // A window of inner size w by h at (x, y) with its title bar; the title
  // (when not null) is centred at y + 5.
  static void DrawWindow(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const String& title);
  // A bar w wide at (x, y): frame 1 plain, 2 focused, 3 marked.
  static void DrawBar(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t frame);
  // A button bar w wide at (x, y) with its label in a w by 16 box.
  static void DrawButton(Graphics& g, int32_t x, int32_t y, int32_t w, const String& label, bool focused);
  // The text laid out in a w by h box (tags, "<br>", wrapping, alignment by
  // anchor) and drawn line by line.
  static void DrawTextBox(Graphics& g, const String& text, float x, float y, float w, float h, int32_t color,
                          int32_t lineSpace, int32_t anchor);

  int32_t GetSelect() const { return select_; }
  void SetSelect(int32_t select) { select_ = select; }
  int32_t GetUpdateCount() const { return update_; }
  int32_t GetDrawCount() const { return draw_; }
  // The surface that carries the hook; null with keys only.
  std::shared_ptr<SurfaceBase> GetView() const { return view_.lock(); }

 protected:
  // This form as held by its manager's stack; null when not on it.
  std::shared_ptr<FormBase> SelfOnStack() const;

  IApplication* app_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::weak_ptr<SurfaceBase> view_;
  int32_t update_ = 0;
  int32_t draw_ = 0;
  int32_t select_ = 0;
};

}  // namespace orvel
