#pragma once
// The game's main touch surface: its component ids with their touch margins,
// collision and screen clip, its image regions and its touch-value types. A
// touch value is one int whose high 16 bits name a type and whose low 16 bits
// (signed) carry an index or value.

#include <array>
#include <cstdint>

namespace game {

class GameView {
 public:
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

  GameView() = delete;
};

}  // namespace game
