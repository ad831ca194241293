#pragma once
// The base of every game screen: binds the shared objects at Init, counts
// its updates and draws, closes itself with a result, and offers the text
// helpers every screen uses for numbers and money (GameText).
//
// The result protocol: an opener pushes a form and keeps it; the form's
// result_ is -1 until it closes with Pop(result), and the opener reads it in
// a later update.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/forms/FormBase.h"
#include "game/core/GameText.h"

namespace orvel {
class Canvas;
class IApplication;
class TextFormat;
class TouchEvent;
}  // namespace orvel

namespace game {

using orvel::String;

class AppData;
class FormManager;
class GamePad;
class GameView;
class SubForm;

class MyFormBase : public orvel::FormBase, public GameText {
 public:
  explicit MyFormBase(int32_t id);

  // Binds the shared objects, clears result_, decides the key state of
  // this frame (a key that opened the form is not seen again) and ends the
  // touch feedback of the game view.
  bool Init() override;
  // On devices whose sound stops on resume, every update of a game form
  // asks for the music again, unless the current form's ResumesMusic says
  // no.
  bool Update() override;
  // Whether the updates while this form is the current one ask for the
  // music again on such devices; the boot screen says no.
  virtual bool ResumesMusic() const { return true; }
  // Whether the pad draws the privacy link below the game view while this
  // form is on top; the title says yes in its menu.
  virtual bool ShowsPrivacyLink() const { return false; }
  void Draw(orvel::Graphics& g) override;
  bool Resume() override { return true; }
  // Ends the touch feedback of the game view.
  bool Finish() override;

  // The settings the options screens change: the game speed and quality of
  // the game save, the sound levels, currency, orientation and vibration of
  // the system save, and key clicks. Unknown types answer 0 (and fail with
  // an ArgumentException while Config::PRINT is on);
  // core/rules/MyFormBaseTouchValues.cpp.
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // Sets the four soft-key labels from AppData's label table; soft3 and
  // soft4 of -1 give no label.
  virtual void SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4);
  // This form is the top form and the application has focus.
  bool Active() const;
  // Stores result and pops this form.
  bool Pop(int32_t result);

  // Flag bits, touch values (type in the high half, value in the low), and
  // the rows of a box's header and footer.
  static bool Check(int32_t flag, int32_t bit) { return (flag & bit) != 0; }
  static int32_t Tv(int32_t type, int32_t value) { return type | (value & 0xFFFF); }
  static int32_t GetBoxHeaderY(int32_t boxTop) { return boxTop - 16; }
  static int32_t GetBoxFooterY(int32_t boxBottom) { return boxBottom + 4; }

  // --- text formats for drawing ----------------------------------------------
  // TextFormat::Create(format): the one shared format, valid until the next
  // Create anywhere.
  orvel::TextFormat* LF(const String& format);
  // A format under which text fits width, for translated texts that run
  // longer than the Japanese: format itself when text fits under it, else
  // "size,x,+dy" with the font shrunk by one size at a time (down to 2), the
  // format's x field kept and the line moved down by half the shrink of a
  // 13-pixel line. The last attempt even when text still does not fit; null
  // in Japanese or when no smaller size is left.
  orvel::TextFormat* LF(const String& format, orvel::Graphics& g, const String& text, int32_t width);
  // --- end of text formats for drawing -------------------------------------

  // --- the window, the result dialogs and the touch hook ------------------
  static constexpr int32_t TITLE_HEIGHT = 16;
  static constexpr int32_t WNDFLAG_LEFT_ARW = 1;
  static constexpr int32_t WNDFLAG_RIGHT_ARW = 2;
  static constexpr int32_t WNDFLAG_BOX = 4;
  static constexpr int32_t WNDFLAG_NONE_ARW = 8;
  static constexpr int32_t WNDFLAG_NONE_WND = 16;
  static constexpr int32_t WNDFLAG_NONE = 32;
  static constexpr int32_t WNDRET_TOP = 0;
  static constexpr int32_t WNDRET_RIGHT = 1;
  static constexpr int32_t WNDRET_BOTTOM = 2;
  static constexpr int32_t WNDRET_LEFT = 3;
  static constexpr int32_t WNDRET_WIDTH = 4;
  static constexpr int32_t WNDRET_HEIGHT = 5;
  static constexpr int32_t WNDRET_BOX_TOP = 6;
  static constexpr int32_t WNDRET_BOX_RIGHT = 7;
  static constexpr int32_t WNDRET_BOX_BOTTOM = 8;
  static constexpr int32_t WNDRET_BOX_LEFT = 9;
  static constexpr int32_t WNDRET_BOX_WIDTH = 10;
  static constexpr int32_t WNDRET_BOX_HEIGHT = 11;
  static constexpr int32_t WNDRET_BOX_END = 12;
  using WindowLayout = std::array<int32_t, WNDRET_BOX_END>;

  // The game view offers every touch event to the top form first; false
  // takes the event.
  virtual bool OnTouchEvent(orvel::TouchEvent& e);

  // The sub-screens' dialogs (game/menus/MyFormBaseDialogs.cpp): a message
  // dialog above this form, not kept.
  bool Push(const String& text);
  // A choice dialog (tab-separated buttons) above this form, kept in
  // dialog_ until the form has read its answer.
  bool Push(const String& text, const String& cmds);
  bool Push(const String& text, const String& cmds, int32_t defaultSelect);
  using orvel::FormBase::Push;

  // The standard titled window centred on (120, 120) of the design screen:
  // the body's top is 136 - height / 2, the title bar 16 high above it.
  // With pageMax >= 1 the title ends in " page+1/pageMax"; with pageMax >= 2
  // page arrows (keys left and right) are registered while this form is on
  // top. A drawing failure falls back to a plain white window; the layout
  // is returned in any case.
  WindowLayout DrawWindow(orvel::Graphics& g, int32_t width, int32_t height, const String& title, int32_t sideSpace,
                          int32_t topSpace, int32_t bottomSpace, int32_t flag);
  WindowLayout DrawWindow(orvel::Graphics& g, int32_t width, int32_t height, const String& title, int32_t sideSpace,
                          int32_t topSpace, int32_t bottomSpace, int32_t flag, int32_t page, int32_t pageMax);
  // The layout of DrawWindow without drawing.
  static WindowLayout GetWindowLayout(int32_t width, int32_t height, int32_t sideSpace, int32_t topSpace,
                                      int32_t bottomSpace);
  // The text with a black shadow one pixel down and right.
  void DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y);
  void DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor);

  // Command rows owned by this form (highlighted only while it is on top),
  // animated by loopCounter_; each returns the rectangle the row covers. A
  // screen that overrides the anchor-and-margin form changes the two
  // shorter forms as well.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, bool active,
                                     bool cursor) {
    return DrawCommand(g, str, x, y, 0, active, 1, cursor);
  }
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, bool cursor) {
    return DrawCommand(g, str, x, y, anchor, active, 1, cursor);
  }
  virtual std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                             int32_t anchor, bool active, int32_t margin, bool cursor);
  // color: the text colour of the row while active.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, int32_t margin, bool cursor, int32_t color);
  // A row of the fixed width w.
  virtual std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                             int32_t anchor, bool active, bool cursor);

  GameView* view_ = nullptr;
  GamePad* pad_ = nullptr;
  // A dialog this screen opened and reads the answer of (result_ of the
  // dialog, -1 until it closes).
  std::shared_ptr<SubForm> dialog_;

  orvel::IApplication* app_ = nullptr;
  AppData* apdat_ = nullptr;
  orvel::Canvas* canvas_ = nullptr;
  FormManager* formMan_ = nullptr;
  int32_t update_ = 0;
  int32_t draw_ = 0;
  int32_t result_ = -1;
  int32_t loopCounter_ = 0;
};

}  // namespace game
