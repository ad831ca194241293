#pragma once
// The last role of the game state's members: the interface's drawing, and
// the small rules the screens show beside it. It holds the number fonts,
// command rows, scroll bars and gradient boxes, windows and speech
// balloons, information widgets, gauges, the icons of items, skills, parts,
// enchantments and aircraft, status drawings, work signs and decorations,
// the turn counter and the banners; the pop-up message queue; durations as
// text, the player's calendar and the filling of names into dialogue;
// rectangle arithmetic; and the shown rules (the menu screens' removal, the
// cleaning wait, the play time, the card combo's ratio and log, medal
// costs, composition experience).
//
// It stands on the scene, whose sprite-bank frames, people and aircraft it
// draws with. The rules below that queue a pop-up message or read the
// player's calendar reach these members through App().

#include "game/core/AppDataScene.h"

namespace game {

class AppDataDrawing : public AppDataScene {
 public:
  // --- number fonts (AppDataNumbers.cpp) -------------------------------------
  // Image fonts: banks of resCom_ whose frame n is digit n and whose frame
  // c - 48 is any other character c; every glyph advances by the width of
  // line 0 of frame 0.
  static constexpr int32_t RESCOM_NUM_BLACK = 18;
  static constexpr int32_t RESCOM_NUM_RED = 19;
  static constexpr int32_t RESCOM_NUM_SE1 = 29;
  static constexpr int32_t RESCOM_NUM_SE2 = 30;
  static constexpr int32_t RESCOM_NUM24 = 39;
  static constexpr int32_t RESCOM_SE_ICON = 74;
  static constexpr int32_t RESCOM_SE_ICON_BG = 75;
  static constexpr int32_t RESCOM_NUM33 = 84;
  static constexpr int32_t RESCOM_NUM_LEVEL = 88;

  // Header, signed value and footer in font seb; a space takes a pitch and
  // draws nothing. The glyphs are drawn under a local matrix level, so the
  // caller's transform applies to the whole number.
  void DrawNumImage(orvel::Graphics& g, int32_t seb, const String& header, int64_t value, const String& footer,
                    float x, float y, float padding, int32_t anchor);
  void DrawNumImage(orvel::Graphics& g, int32_t seb, int64_t value, float x, float y, int32_t padding,
                    int32_t anchor);
  // The characters of a text; the drawn width.
  int32_t DrawNumImage(orvel::Graphics& g, int32_t seb, const String& value, float x, float y, float padding,
                       int32_t anchor);
  // [H:]MM:SS or M:SS of a time in ms (below 0 as 0).
  void DrawNumTime(orvel::Graphics& g, int32_t x, int32_t y, int64_t time, int32_t anchor);
  void DrawNumTime(orvel::Graphics& g, int32_t x, int32_t y, int64_t time) { DrawNumTime(g, x, y, time, 17); }
  // A signed integer with thousands commas, red when negative.
  void DrawNumFont(orvel::Graphics& g, int32_t x, int32_t y, int64_t value, int32_t anchor);
  void DrawNumFont(orvel::Graphics& g, int32_t x, int32_t y, int64_t value) { DrawNumFont(g, x, y, value, 17); }
  // The shot mark and count of a weapon; the width, 14.
  int32_t DrawArmsShotNum(orvel::Graphics& g, int32_t x, int32_t y, int32_t shots, int32_t anchor);
  int32_t DrawArmsShotNum(orvel::Graphics& g, int32_t x, int32_t y, int32_t shots) {
    return DrawArmsShotNum(g, x, y, shots, 17);
  }
  // Money with separators and an optional currency mark; the x where the
  // digits begin. A value of 0 draws the mark alone.
  int32_t DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor, int32_t seb,
                    bool yenMark);
  int32_t DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor, int32_t seb) {
    return DrawMoney(g, x, y, value, anchor, seb, true);
  }
  int32_t DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor) {
    return DrawMoney(g, x, y, value, anchor, RESCOM_NUM5, true);
  }
  void DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value) {
    DrawMoney(g, x, y, value, 17, RESCOM_NUM5, true);
  }
  // Money without separators, the mark after it; {left x, right x}, one
  // shared array.
  IntArray DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int64_t value, int32_t anchor);
  IntArray DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int64_t value) { return DrawMoney(g, x, y, value, 17); }
  // "1,234,567", "-1,000".
  static String CommaSeparate(int64_t value);
  // The level in the level font when it is not 0.
  void DrawSkillLevel(orvel::Graphics& g, float x, float y, int32_t skill, int32_t level, int32_t anchor);

  // --- aircraft and fighters (presentation/AppDataAirplanes.cpp) -------------
  // Writes the emblem scaled (percent), turned a quarter when rotate, into
  // dstImg's pixels from (x, y).
  void DrawEmblem(orvel::Image& dstImg, int32_t x, int32_t y, int32_t emblem, int32_t size, int32_t scaleX,
                  int32_t scaleY, bool rotate);

  // --- command rows, scroll bars and gradients
  // (presentation/AppDataCommandRows.cpp) -------------------------------------
  static constexpr int32_t RESCOM_FINGER_L = 1;
  static constexpr int32_t RESCOM_FINGER_R = 2;
  static constexpr int32_t RESCOM_SCROLL_UI = 45;
  // Disabled text; an active row drawn in it keeps it.
  static const int32_t COLOR_FONT_GRAY;
  // Whether form is the top form of the game's form stack.
  static bool IsTopForm(const orvel::FormBase* formBase);
  // The rows return the rectangle {x, y, width, height} they cover, for the
  // caller's touch area. The colour they set stays set in g. The
  // variable-width rows draw their background and finger only while form is
  // the top form.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                     int32_t frame, int32_t selectTextColor);
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                     int32_t frame) {
    return DrawCommand(g, str, x, y, anchor, active, margin, cursor, form, frame, COLOR_COMMAND_TEXT);
  }
  // Fixed width: the background and colour follow active alone.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                     int32_t anchor, bool active, bool cursor, const orvel::FormBase* form,
                                     int32_t frame);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                    int32_t frame, int32_t selectTextColor);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                    int32_t frame) {
    return DrawSelect(g, str, x, y, anchor, active, margin, cursor, form, frame, COLOR_SELECT_TEXT);
  }
  // Fixed width, the text wrapped inside w.
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                    int32_t anchor, bool active, bool cursor, const orvel::FormBase* form,
                                    int32_t frame);
  // Track and thumb from pieces type x 6 to type x 6 + 5 of bank seb of
  // resCom_; the thumb covers largeChange of max(maximum, largeChange - 1,
  // 0) + 1.
  void DrawVerticalScrollSeb(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t value, int32_t maximum,
                             int32_t largeChange, int32_t seb, int32_t type);
  // w has no effect.
  void DrawVerticalScroll(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                          int32_t maximum, int32_t largeChange) {
    DrawVerticalScrollSeb(g, x, y, h - 1, value, maximum, largeChange, RESCOM_SCROLL_UI, 0);
  }
  void DrawVerticalScroll2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                           int32_t maximum, int32_t largeChange) {
    DrawVerticalScrollSeb(g, x, y, h - 2, value, maximum, largeChange, RESCOM_SCROLL_UI, 0);
  }
  void DrawHorizontallScroll(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                             int32_t maximum, int32_t largeChange);
  // Vertical gradients, one fill a line: (r, g, b) channels eased by
  // Graph::Easing, or ARGB colours eased channel by channel (alpha
  // included); FillGradientRect2 goes to color2 at mid-height and back.
  static void FillGradientRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t red1,
                               int32_t green1, int32_t blue1, int32_t red2, int32_t green2, int32_t blue2,
                               int32_t easing);
  static void FillGradientRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1,
                               int32_t color2, int32_t easing);
  static void FillGradientRect2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1,
                                int32_t color2, int32_t easing);
  // Bands of step lines (at least 1) between two (r, g, b) colours; nothing
  // for an empty rectangle or a missing colour. A rectangle lower than one
  // band takes the start colour.
  static void FillRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const IntArray& startColor,
                       const IntArray& endColor, int32_t step);
  // colorType is an INFO_BAR_COLOR_ value (0 to 9).
  static void DrawGradationBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colorType,
                               const IntArray& topColor, const IntArray& bottomColor);
  static void DrawGradationBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                               const IntArray& topColor, const IntArray& bottomColor) {
    DrawGradationBox(g, x, y, w, h, INFO_BAR_COLOR_BLUE, topColor, bottomColor);
  }
  // colors: {top, bottom}, each (r, g, b).
  static void DrawGradationBox2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t borderColor,
                                const IntTable& colors);
  // colors[0]: the border colours from the outside in; colors[1]: {top,
  // bottom}; every colour (r, g, b).
  static void DrawGradationBox3(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                const sys::Array<IntTable>& colors);
  static void DrawInfoBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colorType);

  // --- information widgets (presentation/AppDataInfoWidgets.cpp) -------------
  static constexpr int32_t RESCOM_NEW = 15;
  static constexpr int32_t RESCOM_MINI_CARD = 97;
  static constexpr int32_t RESCOM_MINI_CARD_NUM = 98;
  static constexpr int32_t RESCOM_MEDAL = 145;
  static constexpr int32_t RESCOM_POINT_BG = 202;
  static constexpr int32_t RESCOM_MEDAL_BG = 203;
  static constexpr int32_t RESCOM_MEDAL_PLUS = 211;
  static constexpr int32_t RESFIELD_SELECT_FRAME = 24;
  static constexpr int32_t RESDECO_DECORATION = 0;
  static constexpr int32_t RESDECO_RIBBONS = 1;
  static constexpr int32_t RESDECO_CASE = 2;
  static constexpr int32_t RESDECO_GRASS = 3;
  // The plate under a rank's award date.
  static constexpr int32_t RESDECO_NUM_WINDOW = 5;
  // Back (front false) or front of a display case of height: the middle
  // stretched down in pieces of at most 45 lines.
  void DrawDecoCase(orvel::Graphics& g, int32_t x, int32_t y, int32_t height, bool front);
  // The 12 x 14 card of a card type with its value (1 and up).
  void DrawCardMini(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t value, int32_t anchor);
  void DrawCardMini(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t value) {
    DrawCardMini(g, x, y, type, value, 17);
  }
  // Corners, and with midframe 20-pixel middles centred along the sides,
  // around the rectangle pulled in by spread; focus picks the frames + 10.
  void DrawTargetFrame(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, bool focus,
                       int32_t spread, bool midframe);
  // The new-item marker under a scale about the origin, so the place scales
  // too; anchor 0 draws it 3 pixels right of x.
  void DrawNew(orvel::Graphics& g, int32_t x, int32_t y, int32_t anchor, float scale);
  // Medal and point counters at the right edge of the game view; with no
  // screen stacked above, the medal box takes taps (GameView::ID_MEDALGET).
  void DrawMedalPoint(orvel::Graphics& g, int32_t y, bool medal, bool point);

  // --- boxes and speech balloons (presentation/AppDataWindows.cpp) -----------
  // The titled window of GWidth by GHeight centred on x = 120 and on
  // y = 120 + GTop, its title bar tiled from RESCOM_TITLEBAR frame 1 with the
  // title T_S centred on it; center has no effect.
  void DrawWindow(orvel::Graphics& g, int32_t GWidth, int32_t GHeight, int32_t GTop, const String& T_S, bool center);
  void DrawWindow(orvel::Graphics& g, int32_t GWidth, int32_t GHeight, int32_t GTop, const String& T_S) {
    DrawWindow(g, GWidth, GHeight, GTop, T_S, false);
  }
  // The sprite frame of a box from (BoxX1, BoxY1) to (BoxX2, BoxY2); head has
  // no effect.
  void DrawBoxFrame(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2, int32_t head);
  void DrawBoxFrame(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2) {
    DrawBoxFrame(g, BoxX1, BoxY1, BoxX2, BoxY2, 0);
  }
  // The frame filled with a light colour.
  void DrawBox(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2, int32_t head);
  void DrawBox(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2) {
    DrawBox(g, BoxX1, BoxY1, BoxX2, BoxY2, 0);
  }
  void DrawTalkBox(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2) {
    DrawBox(g, BoxX1, BoxY1, BoxX2, BoxY2, 0);
  }
  void DrawBoxRing(orvel::Graphics&, int32_t, int32_t, int32_t) {}
  // Rounded rectangles in the current colour.
  static void DrawArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);
  static void FillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);
  static void DrawFillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t r0,
                              int32_t g0, int32_t b0, int32_t r1, int32_t g1, int32_t b1);
  static void DrawFillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r,
                              int32_t color1, int32_t color2);
  // colors: outline, face, highlight, shadow, each (r, g, b).
  static void Draw3DBox(orvel::Graphics& g, int32_t offset_x, int32_t offset_y, int32_t width, int32_t height,
                        const IntTable& colors);
  // A balloon window centred on x, base line y, kept inside vx..vx + vw when
  // vw is not 0, tail at fukiX; the text area {left, top, width, height}.
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width, bool tail, float vx,
                                             int32_t vw, float fukiX);
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width, bool tail, float vx,
                                             int32_t vw) {
    return DrawFukidashiWindow(g, x, y, width, tail, vx, vw, x);
  }
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width, bool tail) {
    return DrawFukidashiWindow(g, x, y, width, tail, 0, 0, x);
  }
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width) {
    return DrawFukidashiWindow(g, x, y, width, true, 0, 0, x);
  }
  // A balloon window whose middle starts at x and is width wide.
  void DrawFukidashiWindow2(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, bool tail, int32_t fukiX);
  // The same with a shadowed caption, red when warn, else green.
  void DrawFukidashiWindow2(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, bool tail, int32_t fukiX,
                            const String& str, bool warn);
  void DrawSideFukidashi(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // The y of balloon fukidashiId time frames after it appeared.
  static float GetFukidashiY(float y, int32_t fukidashiId, int32_t time);
  // A balloon of the balloon table; ids outside it draw nothing.
  void DrawFukidashi(orvel::Graphics& g, float x, float y, int32_t fukidashiId, int32_t time, bool clamp);
  void DrawFukidashi(orvel::Graphics& g, float x, float y, int32_t fukidashiId, int32_t time) {
    DrawFukidashi(g, x, y, fukidashiId, time, false);
  }
  // The picture of a balloon, kept inside 0..240 on both axes when clamp.
  void DrawFukidashiImage(orvel::Graphics& g, float x, float y, int32_t fukidashiId, int32_t time, bool clamp);
  // A framework balloon with msg at (x, y); left and right have no effect.
  void DrawVariableFukidashi(orvel::Graphics& g, int32_t x, int32_t y, int32_t left, int32_t right, const String& msg);
  // A sprite balloon window from left to right, tail at x, msg as caption.
  void DrawVariableFukidashiImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t left, int32_t right,
                                  const String& msg);
  // A new balloon src may replace the shown dest (-1: no balloon).
  static bool CheckFukidashiPriority(int32_t src, int32_t dest) { return dest == -1 || src != -1; }
  static int32_t GetFukidashiPriority(int32_t fukidashi) { return fukidashi == -1 ? -1 : 0; }

  // --- durations, calendars and name filling (presentation/AppDataTime.cpp) ---
  // Durations are milliseconds; a negative one counts as 0.
  static String GetTimeText(int64_t time) { return GetTimeText(time, false); }
  // hh:mm:ss without the days when digital, else "<0>日と<0>時間" and the
  // like, the two largest units that are not 0.
  static String GetTimeText(int64_t time, bool digital);
  static String GetTimeTextUnit(int64_t time) { return GetTimeTextUnit(time, false); }
  // The duration in its one largest unit; hours run to 25 (useDay) or 100.
  static String GetTimeTextUnit(int64_t time, bool useDay);
  // {milliseconds, seconds, minutes, hours, whole days}.
  static std::array<int32_t, 5> GetTimeElements(int64_t time);
  // {year, month 1-12, day, day of week 0 (Sunday)-6, hour, minute, second,
  // millisecond} of the instant in the player's zone, written into inAry
  // (at least 8 ints) and returned, or into a fresh array when inAry is
  // null. currentTimeZone has no effect. An unknown zone id counts as UTC.
  IntArray GetCalendar(const IntArray& inAry, int64_t time, bool currentTimeZone);
  IntArray GetCalendar(const IntArray& inAry, bool currentTimeZone);
  IntArray GetCalendar(int64_t time, bool currentTimeZone);
  // The instant of a date and time (month 1-12; fields past their range
  // carry over) in the player's zone.
  int64_t GetCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t ms, bool currentTimeZone);
  int32_t GetMinute() const { return GetTime() / 60 % 60; }
  // 0 when the game date (year, month, 1-based) is the current one, 1 when
  // it is earlier, -1 when later.
  int32_t CheckDate(int32_t year, int32_t month) const;
  // time in [start, end), wrapping past midnight when end < start.
  static bool CheckTimeZone(int32_t time, int32_t start, int32_t end) {
    return end < start ? (time >= start || time < end) : (time >= start && time < end);
  }
  bool CheckNightTime() const { return false; }
  bool CheckNightTime(int32_t) const { return false; }
  bool IsTimeEffectEnable() const { return false; }
  static int64_t FrameToMilliSecond(int64_t frame) { return frame * 1000 / 20; }
  // Fills "<0>"... from args, then "<name>", "<lname>", "<lomit>" from the
  // save and the leader (a filled name cannot open or close a tag), then
  // "<class>" (ReplaceTeamRating).
  String Replace(const String& text, const String& args) const;
  // Replace(text, null): the save's and the leader's placeholders.
  String Replace(const String& text) const { return Replace(text, String()); }
  // A name or text from a player, a table or the service shown inside
  // tagged text: its angle brackets show as plain text instead of opening
  // a tag. Null stays null.
  static String Untagged(const String& text);
  static String Format(int64_t v, int32_t len, char16_t pad);
  static String GetHttpErrorText();

  // --- inline answers --------------------------------------------------------
  // A resource re-download does nothing; a formation has four places.
  void ResourceReDownload() {}
  void ResourceReDownload(bool) {}
  static int32_t GetFormationMax() { return 4; }

  // --- popup messages (presentation/AppDataPopups.cpp) -----------------------
  // The queue (popupMessages_) is not saved; the pop-up script buffer is.
  static constexpr int32_t RESGAME_NOTICE = 75;
  // The pop-up styles (AddPopupMessage's id); the assistant's, POPUP_ASSIST,
  // stands with the scripts (AppDataEvents.h).
  static constexpr int32_t POPUP_TANSELT = 1;
  static constexpr int32_t POPUP_MASTER = 2;
  static constexpr int32_t POPUP_MECHANIC = 3;
  static constexpr int32_t POPUP_TOBBLE = 4;
  static constexpr int32_t POPUP_PLANESHOP = 5;
  static constexpr int32_t POPUP_PARTSSHOP = 6;
  static constexpr int32_t POPUP_EQUIPSHOP = 6;
  static constexpr int32_t POPUP_TOOLSHOP = 6;
  static constexpr int32_t POPUP_CHARA = 7;
  static constexpr int32_t POPUP_WEAPONSHOP = 8;
  static constexpr int32_t POPUP_PRIZE = 9;
  static constexpr int32_t POPSPEED = 8;
  static constexpr int32_t POPLENGTH = 44;
  // The same text is never queued twice: queueing it again only lowers its
  // start. length -1 means POPLENGTH.
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                       bool isAnimation, int32_t character, const IntArray& arg);
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                       bool isAnimation, int32_t character) {
    AddPopupMessage(id, msg, key, start, length, wait, isAnimation, character, IntArray());
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                       bool isAnimation) {
    AddPopupMessage(id, msg, key, start, length, wait, isAnimation, -1);
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait) {
    AddPopupMessage(id, msg, key, start, length, wait, true);
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t start, int32_t length) {
    AddPopupMessage(id, msg, -1, start, length, 0);
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t wait) {
    AddPopupMessage(id, msg, -1, -1, POPLENGTH, wait);
  }
  void AddPopupMessage(int32_t id, const String& msg) { AddPopupMessage(id, msg, -1, -1, POPLENGTH, 0); }
  void ClearPopupMessages() { popupMessages_.clear(); }
  void RemovePopupMessages(int32_t key);
  void UpdatePopupMessage() { UpdatePopupMessage(-1); }
  // Counts down the waits, then the frame counters, of that key (-1: all)
  // and drops the messages past their time.
  void UpdatePopupMessage(int32_t key);
  // The visible messages of that key (-1: all), the oldest just above
  // bottom; fukidashi has no effect.
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom, bool fukidashi, int32_t key);
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom) { DrawPopupMessage(g, bottom, false, -1); }
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom, bool fukidashi) {
    DrawPopupMessage(g, bottom, fukidashi, -1);
  }
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom, int32_t key) { DrawPopupMessage(g, bottom, false, key); }
  // One balloon of style id with text, outside the queue.
  void DrawPopupMessage(orvel::Graphics& g, int32_t id, const String& text, int32_t bottom);
  // A literal text would otherwise turn into the fukidashi flag.
  void DrawPopupMessage(orvel::Graphics& g, int32_t id, const char16_t* text, int32_t bottom) {
    DrawPopupMessage(g, id, String(text), bottom);
  }
  // The stack height of every visible message, whatever its key.
  int32_t GetPopupMessageHeight() const;
  // Base height b of message index scaled by its slide; negative before it
  // opens.
  int32_t popupHeight(size_t index, int32_t b) const;
  // The newest message or scripted notice of key, or null.
  const PopupMessage* GetPopupMessage(int32_t key) const;
  const PopupScript* GetPopupScript(int32_t key) const;
  bool CheckPopupMessageAndScript(int32_t key) const {
    return GetPopupMessage(key) != nullptr || GetPopupScript(key) != nullptr;
  }

  // --- gauges (presentation/AppDataGauges.cpp) -------------------------------
  static constexpr int32_t RESCOM_GAUGE = 8;
  static constexpr int32_t RESCOM_STATUS_GAUGE = 57;
  static constexpr int32_t RESCOM_DURABLE_GAUGE_BG = 67;
  static constexpr int32_t RESCOM_DURABLE_GAUGE = 68;
  static constexpr int32_t RESCOM_PAYLOAD_BG = 189;
  static constexpr int32_t RESCOM_PAYLOAD_GAUGE_BG = 190;
  static constexpr int32_t RESCOM_PAYLOAD_GAUGE = 191;
  static constexpr int32_t RESCOM_NUM_WEIGHT1 = 192;
  static constexpr int32_t RESCOM_NUM_WEIGHT2 = 193;
  static constexpr int32_t RESCOM_NUM_DURA_MINI1 = 194;
  static constexpr int32_t RESCOM_NUM_DURA_MINI2 = 195;
  static constexpr int32_t RESGAME_WORK_GAUGE = 56;
  // A gauge without a maximum shows full.
  void DrawGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value, int32_t max, int32_t color);
  void DrawGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value, int32_t max, int32_t color,
                 int32_t easing);
  void DrawArmorGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t right, int32_t value, int32_t max) {
    DrawGauge(g, x, y, right - x, value, max, 1);
  }
  // -1 at the highest rank.
  int32_t GetNextRankPoint() const;
  void DrawRankGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value);
  void DrawStatusGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t speckId, int32_t value);
  // The same with the aircraft's own value of that speck.
  void DrawStatusGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane,
                       int32_t speckId);
  // {pixel width, cell width, full cells, shown cells, cells that fit}.
  static std::array<int32_t, 5> GetDurabilityGauge(int32_t width, int32_t duraValue, int32_t duraMax,
                                                   int32_t duraAll);
  void DrawWorkGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max);
  // Experience toward max (-1: no next level, shown full); a positive add
  // shows the gain as a bar pulsing with the form loop under the value.
  void DrawExpGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int64_t value, int64_t max, int64_t add);
  void DrawFuelGauge(orvel::Graphics&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
  void DrawFuelGauge(orvel::Graphics&, int32_t, int32_t, int32_t, int32_t) {}
  void DrawPayloadBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // Whether the load is over the payload.
  bool DrawPayloadGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t partsWeight, int32_t armsWeight,
                        int32_t payload, bool num, int32_t partsType);
  // weight / 10 padded with spaces to figInt, ".", weight mod 10.
  static String GetWeight(int32_t weight, int32_t figInt);
  // The aura gauge of the pub (common bank) or of the field screens, from
  // the banks that stand with the aura rules (AppDataBattle.h); drawn a
  // second time, lighter, while an addition still flows.
  void DrawAuraGauge(orvel::Graphics& g, int32_t x, int32_t y, bool pub);

  // --- durability and payload lines, special-effect icons
  // (presentation/AppDataGaugeLines.cpp) --------------------------------------
  // Cells of durability against durabilityMax on a gauge scaled to the
  // aircraft's full durability; with num the durability ends at the
  // gauge's right edge, in the warning font below 30 % of the aircraft's.
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t durability,
                           int32_t durabilityMax, const Airplane& airplane, bool num, int32_t anchor);
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t durability,
                           const Airplane& airplane, bool num, int32_t anchor);
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane, bool num,
                           int32_t anchor);
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane, bool num) {
    DrawDurabilityGauge(g, x, y, w, airplane, num, 17);
  }
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane) {
    DrawDurabilityGauge(g, x, y, w, airplane, false, 17);
  }
  // The load as it would be with remove taken off and equip put on (either
  // may be null); whether it is over the payload.
  bool DrawPayloadGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t partsWeight, int32_t armsWeight,
                        int32_t payload, const Parts* remove, const Parts* equip, bool num, int32_t partsType);
  // Box, name, gauge and, with equipInfo and equip, the weight equip adds
  // ("+") or carries ("E"); whether the load is over the payload.
  bool DrawPayload(orvel::Graphics& g, const String& name, int32_t left, int32_t y, int32_t right,
                   int32_t partsWeight, int32_t armsWeight, int32_t payload, const Parts* remove, const Parts* equip,
                   bool num, int32_t partsType, bool equipInfo);
  // The slot of a special effect, its icon (id -1: the empty slot only) and
  // its value unless value is 0x7FFFFFFF or the effect shows none; a
  // negative value shows ";" and the other colour; multiply adds ":".
  void DrawSpeicalEffectIcon(orvel::Graphics& g, int32_t x, int32_t y, int32_t id, int32_t value, bool multiply);

  // --- status gauges, emblems and icons (presentation/AppDataStatusIcons.cpp) ---
  static constexpr int32_t RESCOM_ENERGY_GAUGE = 56;
  static constexpr int32_t RESFIELD_ATTRIBUTE_GAUGE = 52;
  // sub has no effect.
  void DrawEnergyGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t num, int32_t max, int64_t sub,
                       int32_t anchor);
  // The emblem cut unscaled from the emblem sheet, placed by anchor.
  void DrawEmblem(orvel::Graphics& g, int32_t x, int32_t y, int32_t emblem, int32_t size, int32_t anchor);
  void DrawEmblem(orvel::Graphics& g, int32_t x, int32_t y, int32_t emblem, int32_t size) {
    DrawEmblem(g, x, y, emblem, size, 17);
  }
  void DrawAttributeGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max,
                          int32_t attribute);

  // --- rectangles (presentation/AppDataRects.cpp) ----------------------------
  // Rectangles are {x, y, width, height}. The point test is strict (edges
  // are outside); the rectangle test counts touching edges as overlapping.
  static bool ColRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom);
  static bool ColRect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                      int32_t right2, int32_t bottom2);
  // The intersection; width and height never below 0.
  static std::array<int32_t, 4> GetContainRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2,
                                               int32_t y2, int32_t w2, int32_t h2);
  // The smallest rectangle holding both.
  static std::array<int32_t, 4> CompositeRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                                              int32_t w2, int32_t h2);
  // The other one when one is absent (null); none when both are.
  static std::optional<std::array<int32_t, 4>> CompositeRect(const IntArray& rc1, const IntArray& rc2);
  // The same in 16-bit values (results wrap as 16-bit stores do).
  static std::array<int16_t, 4> CompositeRect(int16_t x1, int16_t y1, int16_t w1, int16_t h1, int16_t x2, int16_t y2,
                                              int16_t w2, int16_t h2);
  static std::optional<std::array<int16_t, 4>> CompositeRect(const sys::Array<int16_t>& rc1,
                                                             const sys::Array<int16_t>& rc2);
  // {cell left, cell right, cell centre} of cell index of max equal cells
  // between left and right with padding between cells; an index past the
  // end counts as the last cell.
  static std::array<int32_t, 3> GetEvenlyDivisionArea(int32_t left, int32_t right, int32_t padding, int32_t index,
                                                      int32_t max);
  // In place, largest first.
  static void BubbleSort(const IntArray& list);

  // --- shown rules (presentation/AppDataShownRules.cpp) ----------------------
  // Pops every menu sub-screen (SubForm::IsMenu) on the form stack; true.
  bool RemoveAllMenuForms();
  int32_t GetQualityLevel() const;
  // Time left before the next cleaning of the warehouse (six hours after
  // the stored sweep time), at least 0.
  int64_t GetRemainingSweepTime() const;
  // The loaded game's play time, or that of save slot 1 when no game is
  // loaded.
  int64_t GetPlayTime() const;
  // Percent: 100 below level 1, else 105 + 5 per level.
  static int32_t GetCardComboDamageRatio(int32_t level);
  // The card just used becomes the newest of the three logged.
  void AddCardLog(int32_t type, int32_t value);
  static int32_t GetAdvInventoryMax() { return 3; }
  int32_t GetChallengeMedal() const;
  // The stage has no effect on the cost.
  static int32_t GetPickMedalCost(int32_t stage, int32_t lockLevel);

  // --- turn counter, connecting sign and battle screen frame
  // (presentation/AppDataTurn.cpp) --------------------------------------------
  static constexpr int32_t RESFIELD_SCREEN_FRAME = 2;
  static constexpr int32_t RESFIELD_TURN = 39;
  static constexpr int32_t RESFIELD_FUKI_TIMELIMIT = 41;
  static constexpr int32_t RESCOM_NUM_TURN3 = 31;
  static constexpr int32_t RESCOM_NUM_TURN1 = 146;
  static constexpr int32_t RESCOM_NUM_TURN2 = 147;
  static constexpr int32_t RESCONNECT_BG = 0;
  static constexpr int32_t RESCONNECT_PLANE = 1;
  static constexpr int32_t RESCONNECT_FONT = 2;
  // The field's turn as an odometer beside the turn limit, with the roll
  // after a change and the warning balloon near the limit; advances the
  // field's turnChangeFrame_ (at most 100). Nothing without a field.
  void DrawTurn(orvel::Graphics& g, int32_t x, int32_t y);
  void DrawConnecting(orvel::Graphics& g, int32_t x, int32_t y) { DrawConnecting(g, x, y, false); }
  // Nothing, and no step of connectFrame_, while resConnect_ is not loaded.
  void DrawConnecting(orvel::Graphics& g, int32_t x, int32_t y, bool simple);
  // Corners and tiled edges of 5-pixel pieces around the rectangle.
  void DrawScreenFrame(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height);

  // --- item and skill icons, the bullet meter and weights
  // (presentation/AppDataIcons.cpp) -------------------------------------------
  static constexpr int32_t RESCOM_BULLET_METER = 80;
  static constexpr int32_t RESCOM_NUM18 = 35;
  // Item-type icon by number (-1 shows none), with the filled or empty
  // background when bg.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, int32_t icon, bool bg);
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item, bool bg);
  // An owned item; with quality, the glow of its grade, a brightening and
  // its grade number.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Item>& item, bool bg, bool quality);
  void DrawItemIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item, int32_t anchor);
  void DrawItemIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item) {
    DrawItemIcon(g, x, y, item, 17);
  }
  // max cells of 5 pixels with separators, the first num filled.
  void DrawBulletMeter(orvel::Graphics& g, int32_t x, int32_t y, int32_t num, int32_t max, int32_t anchor);
  // Tenths as text with one decimal: 123 is "12.3", -5 is "-0.5".
  static String GetWeight(int32_t weight);
  static constexpr int32_t RESCOM_BATSU = 123;
  static constexpr int32_t RESCOM_ICON_LEVEL = 196;
  static constexpr int32_t RESCOM_NUM_ICON_LEVEL = 197;
  // A skill icon (the empty background for none) with its level plate when
  // level > 0. Unusable, a limited-use skill is dimmed and crossed out and
  // any other skill gets a pulsing cyan frame; no skill counts as usable.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<SkillData>& skill, int32_t level,
                bool usable);

  // --- status drawings (presentation/AppDataStatusDrawings.cpp) --------------
  static constexpr int32_t RESCOM_BAR_TECH = 209;
  static constexpr int32_t RESCOM_NUM33B = 217;
  static constexpr int32_t RESGAME_RIREKI = 97;
  void DrawTechnologyBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t level);
  void DrawRirekiBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // The text DrawTimeDigital shows: seconds, M:SS, then H:MM:SS; a negative
  // duration shows 0.
  static String GetTimeDigitalText(int64_t time);
  // A duration in ms in the font RESCOM_NUM33, or in the mini font
  // RESCOM_NUM33B placed by anchor.
  void DrawTimeDigital(orvel::Graphics& g, int32_t x, int32_t y, int64_t time, int32_t anchor, bool mini);
  void DrawChatButton(orvel::Graphics&, int32_t, int32_t) {}
  static constexpr int32_t RESCOM_STAMINA = 152;
  static constexpr int32_t RESCOM_EXP = 66;
  static constexpr int32_t RESCOM_IMG_EXP = 61;
  // The stamina label at its current frame placed by anchor; outside
  // Japanese at 0.86 of its size.
  void DrawStamina(orvel::Graphics& g, int32_t x, int32_t y, int32_t anchor);
  // The experience label; for "zh-CN" its image scaled into 17 x 10.
  void DrawExp(orvel::Graphics& g, int32_t x, int32_t y);

  // --- composition experience and the medal shop's new mark
  // (presentation/AppDataComposeRules.cpp) ------------------------------------
  // What a part, item or aircraft gives as material in a composition, with
  // its rarity and the owned wappens' bonuses, a multiple of 5; 0 for none
  // or another kind.
  int32_t GetComposeExp(const DataPack* data) const;
  // Some medal-shop row on show is still marked new.
  bool IsNewMedalshopItem() const;

  // --- part, weapon, category and technology icons
  // (presentation/AppDataPartIcons.cpp) ---------------------------------------
  static constexpr int32_t RESCOM_PARTS_ICON_BG = 72;
  static constexpr int32_t RESCOM_STAR = 73;
  static constexpr int32_t RESCOM_ARMS_ATTRIBUTE = 76;
  static constexpr int32_t RESCOM_MAGA_GAUGE = 166;
  static constexpr int32_t RESCOM_ARMS_UP_EFFECT = 213;
  // An owned part or weapon: its background when bg, the turning marker
  // when it suits airplane, its icon and attribute mark, its level plate
  // (bit 0 of level) and quality stars (bit 0 of quality); unusable, at half
  // strength and crossed out (a null part only dimmed).
  void DrawIcon(orvel::Graphics& g, float x, float y, const std::shared_ptr<Parts>& parts, bool bg, bool usable,
                int32_t level, int32_t quality, const AirplanePtr& airplane);
  // The same in the magazine style, with its magazine gauge: cells up to a
  // count of 6, bars beyond.
  void DrawIconMagazine(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, bool usable,
                        int32_t level, int32_t quality, const AirplanePtr& airplane);
  // A part model's icon; with an attribute, a weapon's attribute mark. The
  // aircraft is not read.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, bool bg,
                const AirplanePtr& airplane) {
    DrawIcon(g, x, y, parts, bg, -1, airplane);
  }
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, bool bg,
                int32_t attribute, const AirplanePtr& airplane);
  // A part category's icon; none shows the empty background.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsCategoryData>& category,
                const AirplanePtr& airplane);
  // A technology's icon, dimmed below level 1.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<TechnologyData>& tech);
  // A part model's picture placed by anchor, its bullets under it when the
  // model always shows them; nothing for none.
  void DrawParts(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, int32_t anchor);

 protected:
  void drawArmsUpMarker(orvel::Graphics& g, float x, float y);
  void drawIconLevel(orvel::Graphics& g, float x, float y, int32_t level);
  void drawIconStars(orvel::Graphics& g, float x, float y, int32_t quality, float scale);

 public:
  // --- enchantment icons (presentation/AppDataEnchantIcons.cpp,
  // presentation/AppDataTargetRange.cpp) --------------------------------------
  // A 7 x 7 icon of a battle unit's enchantment by its skill and item ids
  // (-1 none): an item's icon at half size (on the small background unless
  // a harmless skill comes with it); else the skill's icon at half size at
  // (x + 6, y + 2), or for the status changes (skills 10 to 14) the status
  // letter with the skill's arrow piece.
  static constexpr int32_t RESCOM_ICON_BG_MINI = 182;
  void DrawEnchantMiniIcon(orvel::Graphics& g, int32_t x, int32_t y, int32_t skillId, int32_t itemId);
  // The 7 x 7 icon of an enchantment record (DrawEnchantMiniIcon by its
  // skill and item ids).
  void DrawEnchantMiniIcon(orvel::Graphics& g, int32_t x, int32_t y, const FighterEnchant& enchant);

  // --- aircraft icons (presentation/AppDataAirplaneIcons.cpp) ----------------
  // The aircraft in shape pattern flight, shrunk to fit width x height,
  // centred and kept inside the box, clipped to it; with bit 0 of level its
  // level plate, with bit 0 of quality its stars. Under a local matrix the
  // box is mapped to the screen and the aircraft drawn there at the
  // matrix's scale; the matrices are put back afterwards. Nothing for none.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const AirplanePtr& plane, int32_t flight, int32_t level,
                int32_t quality, int32_t width, int32_t height);
  // A model's aircraft, built afresh on every call, without level or stars.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AirplaneData>& plane, int32_t flight,
                int32_t width, int32_t height);

  // --- work signs, the parts cart, reinforcement slots and decorations
  // (presentation/AppDataWorkWidgets.cpp) -------------------------------------
  static constexpr int32_t RESCOM_REINFORCE_SLOT = 85;
  static constexpr int32_t RESGAME_CART = 17;
  static constexpr int32_t RESGAME_INFOBAR_ICON = 55;
  static constexpr int32_t RESHANGAR_LABO_MSG = 22;
  static constexpr int32_t RESHANGAR_LABO_STR = 47;
  // The cart (and its shadow) with the part on it, twice for a model with
  // PartsData::FLAG_CART_DOUBLE; without a part no front.
  void DrawCart(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, bool shadow);
  // The part model's picture; nothing without a part.
  void DrawParts(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, int32_t anchor);
  // The progress sign above a laboratory floor with a task.
  void DrawLaboMessage(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& labo);
  // The progress sign and model name above a floor being built.
  void DrawBuildMessage(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor);
  // The 47 x 16 work sign of a floor being built or working, placed by
  // anchor.
  void DrawWorkInfo(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor,
                    int32_t anchor);
  void DrawWorkInfo(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor) {
    DrawWorkInfo(g, x, y, floor, 17);
  }
  // A part's reinforcement slot: the glow of a positive bonus (flickering
  // every 2 frames), the slot frame and its material, darkened for a
  // negative bonus.
  void DrawReinforceSlot(orvel::Graphics& g, int32_t x, int32_t y, const PartsReinforceSlot& slot);
  // The slot frame and material for itemId (-1 none); quality has no
  // effect.
  void DrawReinforceSlot(orvel::Graphics& g, int32_t x, int32_t y, const PartsReinforceSlot& slot, int32_t itemId,
                         int32_t quality);
  void DrawReinforceSlot(orvel::Graphics& g, int32_t x, int32_t y, const PartsReinforceSlot& slot,
                         const std::shared_ptr<Item>& item);
  // The material's icon, inside the slot's shape for a sub slot; nothing
  // for -1 or an id the item table lacks.
  void DrawReinforceMaterial(orvel::Graphics& g, int32_t x, int32_t y, const PartsReinforceSlot& slot,
                             int32_t itemId, int32_t quality);
  void DrawReinforceMaterial(orvel::Graphics& g, int32_t x, int32_t y, const PartsReinforceSlot& slot,
                             const std::shared_ptr<Item>& item);
  // A decoration's picture at a rank (rank 0 the first picture, ranks past
  // the pictures the last), its ribbon when ribbon and ranked, and the
  // shine at shineFrame (none for -1 or rank 0); nothing without pictures.
  void DrawDecoration(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                      int32_t rank, bool ribbon, int32_t shineFrame);
  void DrawDecoration(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                      int32_t rank, bool ribbon) {
    DrawDecoration(g, x, y, deco, rank, ribbon, -1);
  }
  void DrawDecoration(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                      int32_t rank) {
    DrawDecoration(g, x, y, deco, rank, false, -1);
  }

 protected:
  // The board, bar, time and frame of a laboratory or construction sign.
  void drawWorkSign(orvel::Graphics& g, int32_t x, int32_t y, int32_t percent, int64_t rest);

 public:
  // --- the lottery banner and the automatic-save sign
  // (presentation/AppDataBanners.cpp) -----------------------------------------
  // The lottery banner: once the first lottery has run, blinking at half
  // size at the bottom of the game view and registered as ID_DAZOVA_BANNAER
  // over its halved frame.
  static constexpr int32_t RESCOM_DAZOVA_BAR = 210;
  void DrawDazovaBanner(orvel::Graphics& g);

  // The automatic-save sign: while showSave_, its animation once at half
  // size at the top right of the view (placed by the bottom screen of the
  // stack: below the base screen's bar, left of its items in use; y 0 under
  // a take-off screen); then showSave_ is cleared.
  static constexpr int32_t RESCOM_SAVE = 204;
  void DrawAutoSave(orvel::Graphics& g);

 protected:
  explicit AppDataDrawing(bool existAutoSave) : AppDataScene(existAutoSave) {}
};

}  // namespace game
