#pragma once
// The soft-key surface around the game view: its modes, design sizes, image
// regions, key components with their touch margins and looks, the parsing of
// key label strings, the even division of a row into key places, the slots
// of the developer row, and the handling of taps on its keys (soft keys
// become key clicks; a long press of the web key on the title screen opens
// the support screen; developer keys switch the pad's own settings).
//
// A label string is a text, then optionally "|" and a text colour, then
// optionally "|" and a background colour; a colour is "r,g,b" or "r,g,b,a"
// in decimal. The shown text is the first part up to any ",". Each distinct
// string is parsed once; the cache is for the UI thread only.
//
// The pad draws and registers its keys on its own surface from the canvas's
// soft labels. Its layout mode, option page and the switch that shows the
// text-layout rectangles are stored with every system save and set again
// when one loads (AppData's StorePadSettings, ApplyPadSettings).

#include <array>
#include <cstdint>
#include <memory>

#include "framework/app/SurfaceBase.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {
class Font;
class FormBase;
class Graphics;
class Image;
class JarInflater;
}  // namespace orvel

namespace game {

using orvel::String;

class GamePad : public orvel::SurfaceBase {
 public:
  // Modes.
  static constexpr int32_t MODE_FULL = 0;
  static constexpr int32_t MODE_PLAIN = 1;
  static constexpr int32_t MODE_OVERLAP = 2;
  static constexpr bool FULLMODE_ENABLE = false;
  // Design heights of the pad strip.
  static constexpr int32_t SIZE_FULL = 160;
  static constexpr int32_t SIZE_PLAIN = 90;
  static constexpr int32_t SIZE_PLAIN_MIN = 40;

  // Image regions, columns as in GameView.
  static constexpr int32_t TEX_BG_HIDE1 = 0;
  static constexpr int32_t TEX_BG_HIDE2_TOP = 1;
  static constexpr int32_t TEX_BG_HIDE2_BOTTOM = 2;
  static constexpr int32_t TEX_BUTTON = 3;
  static constexpr int32_t TEX_BUTTON_L = 4;
  static constexpr int32_t TEX_BUTTON_H = 5;
  static constexpr int32_t TEX_SBUTTON = 6;
  static constexpr int32_t TEX_SBUTTON_L = 7;
  static constexpr int32_t TEX_SBUTTON_H = 8;
  static constexpr int32_t TEX_ORVEL1 = 9;
  static constexpr int32_t TEX_ORVEL2 = 10;
  static constexpr int32_t TEX_COPYLIGHT = 11;
  static constexpr int32_t TEX_COPYLIGHT_EN = 12;
  static constexpr int32_t TEX_PAD_ON = 13;
  static constexpr int32_t TEX_PAD_OFF = 14;
  static constexpr int32_t TEX_SOFT1_FRAME = 15;
  static constexpr int32_t TEX_SOFT2_FRAME = 16;
  static constexpr int32_t TEX_END = 17;
  static constexpr int32_t T_IMG = 0;
  static constexpr int32_t T_X = 1;
  static constexpr int32_t T_Y = 2;
  static constexpr int32_t T_U = 3;
  static constexpr int32_t T_V = 4;
  static constexpr int32_t T_W = 5;
  static constexpr int32_t T_H = 6;
  static constexpr std::array<std::array<int32_t, 7>, TEX_END> TEXTURES{{{1, 0, 0, 0, 0, 320, 65},
                                                                         {1, 0, 0, 0, 67, 320, 50},
                                                                         {1, 0, 0, 0, 118, 320, 90},
                                                                         {0, 0, 0, 1, 0, 73, 37},
                                                                         {0, -5, -7, 75, 0, 81, 47},
                                                                         {0, -1, 1, 237, 0, 73, 34},
                                                                         {0, 0, 0, 0, 37, 38, 20},
                                                                         {0, -5, -2, 320, 69, 41, 22},
                                                                         {0, -1, 0, 237, 35, 37, 17},
                                                                         {0, 0, 0, 432, 13, 21, 19},
                                                                         {0, 0, 0, 454, 13, 20, 19},
                                                                         {0, 0, 0, 432, 0, 52, 12},
                                                                         {0, 0, 0, 432, 53, 52, 12},
                                                                         {0, 0, 0, 432, 65, 22, 12},
                                                                         {0, 0, 0, 453, 65, 22, 12},
                                                                         {1, -1, 0, 320, 0, 85, 46},
                                                                         {1, 1, 0, 320, 46, 85, 46}}};
  static constexpr std::array<int32_t, 2> IMAGE_WIDTH{480, 320};
  // The fill of a margin whose picture is missing: light, so that the
  // labels' default black stays readable on it.
  static constexpr int32_t MARGIN_COLOR = static_cast<int32_t>(0xFFE0E0E0u);

  // Component ids.
  static constexpr int32_t ID_SOFT1 = 0;
  static constexpr int32_t ID_SOFT2 = 1;
  static constexpr int32_t ID_SOFT3 = 2;
  static constexpr int32_t ID_SOFT4 = 3;
  static constexpr int32_t ID_SOFTM = 4;
  static constexpr int32_t ID_WEB = 5;
  static constexpr int32_t ID_DEBUG = 6;
  static constexpr int32_t ID_SKIP = 7;
  static constexpr int32_t ID_DIALOG = 8;
  static constexpr int32_t ID_HITTEST = 9;
  static constexpr int32_t ID_SLOW = 10;
  static constexpr int32_t ID_OPTION = 11;
  static constexpr int32_t ID_LAYOUT = 12;
  static constexpr int32_t ID_PAUSE = 13;
  static constexpr int32_t ID_CAPTCHA = 14;
  static constexpr int32_t ID_HIDE = 15;
  static constexpr int32_t ID_TEXTRECT = 16;
  static constexpr int32_t ID_PAD_ON = 17;
  static constexpr int32_t ID_PAD_OFF = 18;
  static constexpr int32_t ID_END = 19;
  // Columns of COMPONENTS: touch margins, then the normal, pressed and
  // label-less textures.
  static constexpr int32_t C_L = 0;
  static constexpr int32_t C_R = 1;
  static constexpr int32_t C_T = 2;
  static constexpr int32_t C_B = 3;
  static constexpr int32_t C_TEX = 4;
  static constexpr int32_t C_TEX_ON = 5;
  static constexpr int32_t C_TEX_HIDE = 6;
  static constexpr std::array<std::array<int32_t, 7>, ID_END> COMPONENTS{
      {{10, -7, 10, 10, 3, 4, 5}, {-6, 10, 10, 10, 3, 4, 5}, {10, -7, 10, 10, 3, 4, 5}, {-6, 10, 10, 10, 3, 4, 5},
       {10, 10, 10, 10, 3, 4, 5}, {10, -7, 10, 10, 3, 4, 5}, {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},
       {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},
       {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},
       {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8},     {1, 1, 0, 0, 6, 7, 8}}};
  // The fixed labels of the developer keys, by component id; null for the
  // soft keys, the page key, the pause key and the image keys.
  static const std::array<String, ID_END> LABELS;
  static const std::array<String, 2> FILENAMES;
  static const std::array<String, 3> WEB_NAMES;
  static constexpr int32_t DEBUG_BUTTONS = 20;

  // A parsed label string: its "|" parts, the shown text and the colours as
  // 0xAARRGGBB (0 = none; a colour without alpha is opaque).
  struct Label {
    sys::Array<String> parts;
    String text;
    int32_t color = 0;
    int32_t bgColor = 0;
  };

  // The parsed label, parsed on the first request of each string. A colour
  // part that is no list of three or four numbers raises
  // sys::FormatException and caches nothing.
  static std::shared_ptr<const Label> GetLabel(const String& label);
  // The label string of the option key on a page: "1 / 2" in white on a
  // half-transparent red box for page 0 of 2.
  static String GetOptionPageLabel(int32_t page, int32_t pageMax);
  // The left soft label names the web page (case ignored).
  static bool IsWebLabel(const String& label);
  // Part min(index, max - 1) of [left, right] split into max equal parts
  // with padding between them: {part left, part right, part centre}.
  static std::array<float, 3> GetDivisionArea(float left, float right, float padding, int32_t index, int32_t max);
  // The component ids of the developer row's slots on an option page, -1
  // for an empty slot; ptw hides the keys that only developers use.
  static std::array<int32_t, DEBUG_BUTTONS> GetDebugButtons(int32_t optionPage, bool ptw);
  // The key value a developer key sends.
  static int32_t GetDebugButtonValue(int32_t id);
  // Milliseconds a press of the web key on the title screen, or of a pad
  // key in a developer build, must be held.
  static constexpr int64_t WEB_HOLD_MILLIS = 5000;
  static constexpr int64_t PAD_HOLD_MILLIS = 1000;

  // Makes the support screen that the held web key opens. The support
  // screen's source installs its maker (boot/SpForm.cpp); with none
  // installed the held key fails with an InvalidOperationException. Returns
  // the maker it replaces; null uninstalls.
  using SupportScreenMaker = std::shared_ptr<orvel::FormBase> (*)();
  static SupportScreenMaker SetSupportScreenMaker(SupportScreenMaker make);

  // The one pad, built on first use: scale ratio from the application's
  // automatic ratio (the pad is designed 320 wide against the game's 240).
  static GamePad& GetInstance();
  // Forgets the pad and the parsed labels (tests only).
  static void ResetForTest();

  GamePad();

  int32_t GetMode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }
  int32_t GetLayoutMode() const { return layoutMode_; }
  // Mode 1: the game view keeps its own height right above the pad; mode 0:
  // the view fills the space again at the automatic scale. Other values
  // change nothing.
  void SetLayoutMode(int32_t mode);
  int32_t GetOptionPage() const { return optionPage_; }
  void SetOptionPage(int32_t page) { optionPage_ = page; }
  bool IsVisibleTouchRange() const { return visibleTouchRange_; }
  bool IsHide() const { return hide_; }
  bool IsHideDebugButton() const { return hideDebugButton_; }

  // Loads the pad's two pictures from the archive; a file it lacks leaves
  // its slot empty and every failure is swallowed (the keys then draw only
  // their labels, the margins a plain fill).
  static void Load(orvel::JarInflater& jar);
  static const std::shared_ptr<orvel::Image>& GetImage(int32_t index);

  // Draws key id at (x, y) and, when enabled, registers its touch area with
  // the value the key sends. Disabled keys show their label-less look.
  void AddTouch(orvel::Graphics& g, int32_t x, int32_t y, int32_t id) { AddTouch(g, x, y, id, 0, true); }
  void AddTouch(orvel::Graphics& g, int32_t x, int32_t y, int32_t id, int32_t value) {
    AddTouch(g, x, y, id, value, true);
  }
  void AddTouch(orvel::Graphics& g, int32_t x, int32_t y, int32_t id, int32_t value, bool enable);
  // An image region at its design size, or stretched to (w, h); the source
  // rectangle follows the loaded picture's width against its design width.
  static void DrawImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t imgId);
  static void DrawScaledImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t imgId);
  // The margins around the game view, the soft keys of the current labels,
  // the developer row and the version. The drawing state is restored
  // however the drawing ends.
  void Draw(orvel::Graphics& g) override;
  // "ver 2.11" centred on softX, in white (outlined when bold), until the
  // title screen finishes and never in a developer build's capture.
  void DrawVersion(orvel::Graphics& g, int32_t softX, int32_t softY, bool bold);
  // The version text of an application version: a point after its first
  // digit.
  static String VersionText(int32_t version);

  void OnTouchEvent(orvel::TouchEvent& evt) override;
  bool IsGameSurface() override { return false; }
  void RotateClear() override {}

  // The version text shows until the title screen finishes.
  static inline bool versionVisible_ = true;

 private:
  // The pad's key press of a touch that began on the component id.
  bool beganOn(int32_t id) const;
  void onWebKey(const orvel::TouchEvent& evt);
  void onHeldKey(const orvel::TouchEvent& evt, int32_t value);
  void onPadKey(const orvel::TouchEvent& evt, int32_t id);
  // The pressed look of the key flies off after a click.
  void addButtonEffect(const orvel::TouchComponent& c);
  // The label string a key shows; null for none.
  String keyLabel(int32_t id) const;
  void drawLabel(orvel::Graphics& g, int32_t x, int32_t y, int32_t id, const std::array<int32_t, 7>& r,
                 const String& label);
  // A margin strip: its picture stretched to (w, h), or a plain fill of
  // MARGIN_COLOR when the picture is missing.
  static void drawMargin(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t imgId);
  void drawDeveloperRow(orvel::Graphics& g, int32_t w, int32_t bottom);
  void drawPlain(orvel::Graphics& g, int32_t w, int32_t h, int32_t bottom, bool web);
  void drawOverlap(orvel::Graphics& g, int32_t w, int32_t h, bool web);

  std::shared_ptr<orvel::Font> font_;

  bool visibleTouchRange_ = false;
  int64_t webTouchBegin_ = 0;
  bool hideDebugButton_ = false;
  int64_t padTouchBegin_ = 0;
  int32_t optionPage_ = 0;
  int32_t optionPageMax_ = 2;
  int32_t layoutMode_ = 0;
  bool hide_ = false;
  int32_t mode_ = MODE_PLAIN;
  // The last built option-page label and its page.
  String optionCacheLabel_;
  int32_t optionCachePage_ = -1;
};

}  // namespace game
