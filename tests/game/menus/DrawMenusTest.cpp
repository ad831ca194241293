// The command menus, selectable texts, value input, field bars and the main
// menu drawn on the software screen over the demo content. The banks a test
// reads back are swapped for filled rectangles whose red names a frame
// (FrameAt), each bank given its own names; texts use the fixed test face
// (6 pixels a character in a 12-pixel font).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/font/FontAsset.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "framework/app/Config.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "framework/io/resource/Seb.h"
#include "game/base/HarvestPanel.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/BankWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::SubForm;
using orvel::Graphics;
using Rgb = std::array<int32_t, 3>;
using SubFormPtr = std::shared_ptr<SubForm>;

// The names the swapped banks draw with: frame f of a bank shows base + f.
constexpr int32_t ROW_NAMES = 0;       // common 13, six frames
constexpr int32_t ICON_NAMES = 6;      // common 9, seven frames
constexpr int32_t FINGER_NAME = 13;    // common 1
constexpr int32_t GUIDE_NAME = 14;     // common 205
constexpr int32_t BOX_NAME = 15;       // game 2
constexpr int32_t BAR_NAME = 16;       // game 99
constexpr int32_t FRAME_NAMES = 17;    // common 142, three frames
constexpr int32_t PICTURE_NAMES = 20;  // common 141, twelve frames
constexpr int32_t GAUGE_NAMES = 32;    // common 122, eight frames
constexpr int32_t DIGIT_NAMES = 40;    // common 38, the ten digits
constexpr int32_t RED_NAMES = 50;      // common 41, the ten digits
constexpr int32_t NEW_NAME = 60;       // common 15

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kSelectedText{0, 20, 37};
constexpr Rgb kSelectBg{0, 110, 218};
constexpr Rgb kOrange{255, 128, 0};
constexpr Rgb kWhite{255, 255, 255};

constexpr int32_t kNames = 64;
constexpr int16_t kBlock = 32;

// A sheet of kNames blocks of 128 x 32 pixels, block k in the colour that
// FrameAt reads as name k.
std::shared_ptr<orvel::Image> NamedSheet() {
  const int32_t w = 128;
  const int32_t h = kNames * kBlock;
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    const auto red = static_cast<uint8_t>(democontent::bank::FrameRed(y / kBlock));
    for (int32_t x = 0; x < w; ++x) {
      texels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {red, 0x40, 0x80,
                                                                                                  0xFF};
    }
  }
  texture->SetPixels32(texels);
  texture->SetFilterMode(engine::FilterMode::Point);
  auto image = std::make_shared<orvel::Image>(texture);
  image->SetAlphaType(orvel::Image::ALPHATYPE_OPAQUE);
  return image;
}

// Frame f a w x h piece of the sheet's block base + f.
std::shared_ptr<orvel::Seb> Named(int32_t frames, int16_t w, int16_t h, int32_t base) {
  std::vector<democontent::bank::Rec> recs;
  for (int32_t f = 0; f < frames; ++f) {
    recs.push_back(Piece(static_cast<int16_t>(f), 0, 0, 0, 0, static_cast<int16_t>((base + f) * kBlock), w, h));
  }
  return PieceBank(frames, {recs});
}

// A set of `banks` banks of 64 grey 4 x 4 frames that no test reads back.
std::shared_ptr<orvel::ResourceManager> PlainSet(int32_t banks) {
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < 64; ++f) {
    democontent::bank::Rec r = democontent::bank::NamedRect(f, 0, 0, 4, 4, 0);
    r.color = 0xFF202020u;
    recs.push_back(r);
  }
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(banks);
  set->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
  set->img[0] = NamedSheet();
  for (int32_t i = 0; i < banks; ++i) {
    set->seb[i] = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, 64, {recs}));
    set->seb[i]->SetResource(set);
  }
  return set;
}

void Swap(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id, const std::shared_ptr<orvel::Seb>& bank) {
  bank->SetResource(set);
  set->seb[id] = bank;
}

struct Area {
  int32_t id, value, x, y, w, h;
  bool operator==(const Area& o) const {
    return id == o.id && value == o.value && x == o.x && y == o.y && w == o.w && h == o.h;
  }
};

std::ostream& operator<<(std::ostream& os, const Area& a) {
  return os << "{" << a.id << ", 0x" << std::hex << a.value << std::dec << ", " << a.x << ", " << a.y << ", " << a.w
            << ", " << a.h << "}";
}

class DrawMenus : public MenuBench {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    engine::RenderDevice::Instance().SetScreenSize(kWidth, kHeight);
    orvel::MaterialManager::ResetForTest();
    MenuBench::SetUp();
    Graphics::InitGUIGroup();
    g.Init();
    engine::FontAsset::ResetResources();
    engine::FontAsset::Register("Fonts/default", engine::FontAsset::FixedFactory());
    orvel::Font::ResetStatics();
    g.SetFont(std::make_shared<orvel::Font>());
    view().SetSize(kWidth, kHeight);
    view().SetScaleRatio(100);
    view().SetTouchRegistEnable(true);
    AppData& app = App();
    app.resCom_ = PlainSet(230);
    app.resGame_ = PlainSet(120);
    app.resBody_ = PlainSet(40);
    // Some guests are residents, drawn from the residents' pack.
    app.resResident_ = PlainSet(40);
    Swap(app.resCom_, 13, Named(6, 80, 24, ROW_NAMES));
    Swap(app.resCom_, 9, Named(7, 19, 19, ICON_NAMES));
    Swap(app.resCom_, AppData::RESCOM_FINGER_L, Named(1, 4, 4, FINGER_NAME));
    Swap(app.resCom_, 205, Named(1, 3, 3, GUIDE_NAME));
    Swap(app.resGame_, 2, Named(1, 6, 6, BOX_NAME));
    Swap(app.resGame_, 99, Named(1, 120, 20, BAR_NAME));
    Swap(app.resCom_, 142, Named(3, 3, 3, FRAME_NAMES));
    Swap(app.resCom_, 141, Named(12, 10, 14, PICTURE_NAMES));
    Swap(app.resCom_, 122, Named(8, 4, 10, GAUGE_NAMES));
    Swap(app.resCom_, 38, Named(10, 5, 7, DIGIT_NAMES));
    Swap(app.resCom_, 41, Named(10, 5, 7, RED_NAMES));
    Clear();
  }
  void TearDown() override {
    game::GamePad::GetInstance().SetMode(game::GamePad::MODE_FULL);
    view().ClearTouchLists();
    MenuBench::TearDown();
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    orvel::Font::ResetStatics();
    engine::FontAsset::ResetResources();
    engine::RenderDevice::ResetForTest();
  }
  static GameView& view() { return GameView::GetInstance(); }
  static game::AppData& App() { return AppData::GetInstance(); }
  static void Clear() { ClearScreen(); }
  static Rgb Pixel(int32_t x, int32_t y) {
    const engine::Color32 p = testsupport::ScreenAt(x, y);
    return {p.r, p.g, p.b};
  }
  static int32_t FrameAt(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    const engine::Color32 p = testsupport::ScreenAt(x, y);
    if (p.g != 0x40 || p.b != 0x80) return -1;
    return (p.r - 8) / 4;
  }
  // Pixels of colour c, or of frame name `name`, in [left, right) x [top, bottom).
  static int32_t Count(const Rgb& c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
      for (int32_t x = std::max(left, 0); x < std::min(right, kWidth); ++x) n += Pixel(x, y) == c ? 1 : 0;
    }
    return n;
  }
  static int32_t CountName(int32_t name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
      for (int32_t x = std::max(left, 0); x < std::min(right, kWidth); ++x) n += FrameAt(x, y) == name ? 1 : 0;
    }
    return n;
  }
  // The first row showing frame name `name` in column x, or -1.
  static int32_t TopOf(int32_t name, int32_t x) {
    for (int32_t y = 0; y < kHeight; ++y) {
      if (FrameAt(x, y) == name) return y;
    }
    return -1;
  }
  static std::vector<Area> Areas(int32_t id = -1) {
    std::vector<Area> out;
    for (int32_t i = 0; i < view().GetComponentLength(); ++i) {
      const auto c = view().GetComponent(i);
      if (id == -1 || c->id == id) out.push_back({c->id, c->value, c->x, c->y, c->width, c->height});
    }
    return out;
  }
  // A screen of type on top of the stack, its rows {menu id, state} and
  // the cursor on row select, fully open.
  SubFormPtr Menu(int32_t type, const std::vector<std::array<int32_t, 2>>& rows, int32_t select = 0) {
    const auto form = Open(type);
    form->menus_ = game::IntTable(0);
    for (const auto& r : rows) form->AddMenu(r[0], r[1]);
    form->select_ = select;
    form->frame_ = 3;
    form->mode_ = 0;
    return form;
  }
  // Draws the rows of form at (ox, oy) in layout type.
  void DrawRows(const SubFormPtr& form, int32_t type, int32_t ox, int32_t oy, bool cursor = true) {
    view().ClearTouchComponent();
    Clear();
    g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
    form->DrawMenu(g, type, cursor);
    g.PopOrigin();
  }
  // The areas that registering rects of id at the origin (ox, oy) leaves
  // (the view widens its areas by margins of its own).
  std::vector<Area> Registered(int32_t id, const std::vector<std::array<int32_t, 5>>& rects, int32_t ox, int32_t oy) {
    view().ClearTouchComponent();
    g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
    for (const auto& r : rects) GameView::AddTouch(g, id, r[0], r[1], r[2], r[3], r[4]);
    g.PopOrigin();
    auto out = Areas(id);
    view().ClearTouchComponent();
    return out;
  }
  // The rows' rects of a menu of n rows, w wide, at (x, y).
  static std::vector<std::array<int32_t, 5>> RowRects(int32_t n, int32_t w, int32_t x, int32_t y) {
    std::vector<std::array<int32_t, 5>> out;
    for (int32_t i = 0; i < n; ++i) out.push_back({x, y + 25 * i, w, 25, GameView::VALUE_SELECT + i});
    return out;
  }
  // The main menu's drawing at the view's corner.
  void DrawMain(const SubFormPtr& form) {
    view().ClearTouchComponent();
    Clear();
    g.PushOrigin(0, 0, false);
    form->drawMenuScreen(g);
    g.PopOrigin();
  }

  testsupport::ConfigSnapshot config_;
  Graphics g;
};

const std::vector<std::array<int32_t, 2>> kThreeRows{
    {SubForm::MENU_SAVE, 1}, {SubForm::MENU_CONFIG, 1}, {SubForm::MENU_TUTORIAL, 1}};

TEST_F(DrawMenus, EveryRowTakesTapsOverItsFullWidthInEachLayout) {
  struct Case {
    const char* what;
    int32_t screen, layout, id, width;
  } cases[] = {{"the main menu", SubForm::TYPE_MAIN_MENU, 0, GameView::ID_MAINMENU, 82},
               {"a sub-menu", SubForm::TYPE_SYSTEM_MENU, 1, GameView::ID_SUBMENU, 75},
               {"a narrow command menu", SubForm::TYPE_SYSTEM_MENU, 2, GameView::ID_SUBMENU, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Menu(c.screen, kThreeRows);
    const auto want = Registered(c.id, RowRects(3, c.width, 0, 0), 10, 20);
    DrawRows(form, c.layout, 10, 20);
    EXPECT_EQ(Areas(c.id), want);
  }
}

TEST_F(DrawMenus, AMenuThatWouldLeaveTheViewIsPulledBackInside) {
  const std::vector<std::array<int32_t, 2>> four{
      {SubForm::MENU_SAVE, 1}, {SubForm::MENU_CONFIG, 1}, {SubForm::MENU_TUTORIAL, 1}, {SubForm::MENU_TITLE, 1}};
  const int32_t w = view().GetGameWidth();
  const int32_t h = view().GetGameHeight();
  struct Case {
    const char* what;
    int32_t ox, oy;
    std::array<int32_t, 2> firstRow;
  } cases[] = {
      // 25 x 4 + 3 = 103 points do not fit in the 100 left: dy is -3.
      {"100 points above the bottom", 0, h - 100, {0, h - 103}},
      {"103 points above the bottom", 0, h - 103, {0, h - 103}},
      {"75 wide, 40 from the right edge", w - 40, 0, {w - 75, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, four);
    const auto want = Registered(GameView::ID_SUBMENU, RowRects(4, 75, c.firstRow[0], c.firstRow[1]), 0, 0);
    DrawRows(form, 1, c.ox, c.oy);
    EXPECT_EQ(Areas(GameView::ID_SUBMENU), want);
    // The frame moves with the rows: its outer outline's right column.
    EXPECT_EQ(Pixel(c.firstRow[0] + 75, c.firstRow[1] + 50), (Rgb{24, 24, 24}));
  }
}

TEST_F(DrawMenus, WhileClosedTheMenuShowsNothingButTakesTapsAtFullSize) {
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, kThreeRows);
  DrawRows(form, 1, 10, 20);
  const auto open = Areas(GameView::ID_SUBMENU);
  ASSERT_GT(CountName(ROW_NAMES + 3, 0, 0, kWidth, kHeight), 0) << "the open menu shows its rows";
  form->frame_ = 0;
  DrawRows(form, 1, 10, 20, false);
  EXPECT_EQ(Areas(GameView::ID_SUBMENU), open);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1) << "nothing lit on the screen";
  // Half open: the frame and rows at two thirds.
  form->frame_ = 2;
  DrawRows(form, 1, 10, 20, false);
  // The rows' pictures (80 wide) cut to (80 - 1) x 2 / 3 + 1 = 53 from x 11;
  // the outer outline's right column at 10 + 75 x 2 / 3.
  EXPECT_GT(CountName(ROW_NAMES + 2, 60, 0, 64, kHeight), 0);
  EXPECT_EQ(CountName(ROW_NAMES + 2, 64, 0, kWidth, kHeight), 0);
  EXPECT_EQ(Pixel(10 + 50, 40), (Rgb{24, 24, 24})) << "between the first two rows' pictures";
  EXPECT_EQ(Pixel(10 + 75, 30), (Rgb{0, 0, 0}));
}

TEST_F(DrawMenus, TheSelectedRowIsHighlightedAndADisabledRowStaysGrey) {
  const std::vector<std::array<int32_t, 2>> rows{{SubForm::MENU_SAVE, 1}, {SubForm::MENU_CONFIG, 0}};
  struct Case {
    const char* what;
    int32_t select;
    std::array<bool, 2> dark;  // row i's caption in the selected colour
  } cases[] = {{"the enabled row selected", 0, {true, false}}, {"the disabled row selected", 1, {false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, rows, c.select);
    DrawRows(form, 1, 0, 0, false);
    for (int32_t i = 0; i < 2; ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      const int32_t top = 25 * i;
      // Layout 1: frames 2 and 3 of the row backgrounds.
      EXPECT_EQ(FrameAt(40, top + 3), ROW_NAMES + 2 + (i == c.select ? 1 : 0));
      EXPECT_EQ(Count(kSelectedText, 0, top, 75, top + 25) > 0, c.dark[i]);
      EXPECT_EQ(Count(kGrey, 0, top, 75, top + 25) > 0, i == 1) << "grey for the disabled row alone";
    }
  }
}

TEST_F(DrawMenus, TheCursorAndTheGuideShowOnlyOnTheTopScreenWithTheCursorOn) {
  struct Case {
    const char* what;
    int32_t layout;
    bool cursor, covered;
    int32_t fingerX;  // -1: none
  } cases[] = {{"sub-menu", 1, true, false, 75 + 2},
               {"narrow menu", 2, true, false, 42 + 5},
               {"cursor off", 1, false, false, -1},
               // Last: the covering screen stays.
               {"another screen on top", 1, true, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, kThreeRows, 1);
    if (c.covered) Open(SubForm::TYPE_SYSTEM_MENU);
    DrawRows(form, c.layout, 0, 0, c.cursor);
    const int32_t shown = CountName(FINGER_NAME, 0, 0, kWidth, kHeight);
    if (c.fingerX < 0) {
      EXPECT_EQ(shown, 0);
    } else {
      EXPECT_EQ(FrameAt(c.fingerX, 25 + 13), FINGER_NAME);
      EXPECT_EQ(shown, 16) << "one finger";
    }
  }
}

TEST_F(DrawMenus, ASelectionHighlightsOnlyOnTheTopScreenAndItsCursorOnlyWithoutAWorker) {
  struct Case {
    const char* what;
    bool covered, active, worker;
    bool highlight, finger;
  } cases[] = {{"active on top", false, true, false, true, true},
               {"inactive", false, false, false, false, true},
               {"a worker running", false, true, true, true, false},
               // Last: the covering screen stays.
               {"active under another screen", true, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
    if (c.covered) Open(SubForm::TYPE_SYSTEM_MENU);
    form->thState_ = c.worker ? SubForm::THSTATE_RUN : SubForm::THSTATE_NONE;
    Clear();
    g.SetColor(30, 30, 30);
    const auto box = form->DrawSelect(g, orvel::String(u"ABCD"), 20, 40, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP,
                                      c.active, 3, true);
    form->thState_ = SubForm::THSTATE_NONE;
    // The text's box widened by the margin 3 and by 1 above and below.
    const int32_t tw = g.GetFont()->StringWidth(orvel::String(u"ABCD"));
    const int32_t th = g.GetFont()->GetHeight();
    EXPECT_EQ(box, (std::array<int32_t, 4>{17, 39, tw + 6, th + 2}));
    EXPECT_EQ(Count(kSelectBg, 0, 0, kWidth, kHeight) > 0, c.highlight);
    if (!c.highlight) {
      EXPECT_GT(Count(Rgb{30, 30, 30}, 20, 40, 44, 52), 0) << "the text keeps its colour";
    }
    EXPECT_EQ(CountName(FINGER_NAME, 0, 0, kWidth, kHeight) > 0, c.finger);
  }
}

TEST_F(DrawMenus, AMedalAmountTurnsRedWhenThePlayerHoldsFewer) {
  App().SubMedal(App().GetMedal(), 0, game::IntArray());
  struct Case {
    int32_t value, medals;
    bool red;
  } cases[] = {{0, 0, false}, {1, 0, true}, {7, 7, false}, {8, 7, true}};
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.medals));
    App().SubMedal(App().GetMedal(), 0, game::IntArray());
    if (c.medals > 0) App().AddMedal(c.medals, 0, game::IntArray());
    ASSERT_EQ(App().GetMedal(), c.medals);
    Clear();
    form->DrawInputValue(g, 100, 50, c.value, 0, true, 3);
    // One digit, right-aligned at 100: its glyph ends at x 99.
    const int32_t digit = c.value % 10;
    EXPECT_EQ(FrameAt(99, 50), (c.red ? RED_NAMES : DIGIT_NAMES) + digit);
    EXPECT_EQ(FrameAt(100, 50), -1);
  }
}

TEST_F(DrawMenus, AShrunkenTextFitsItsWidthAndLeavesTheCallersFont) {
  // The test face draws 8 pixels a character below size 16, 16 from it.
  struct Case {
    const char* what;
    const char16_t* text;
    bool shrinks;
  } cases[] = {{"fits as it is", u"ABCDE", false}, {"too wide", u"ABCDEFGHIJ", true}};
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  constexpr int32_t kLimit = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const orvel::String text(c.text);
    g.PushFont(16);
    const auto caller = g.GetFont();
    g.SetColor(255, 255, 255);
    Clear();
    g.DrawString(text, 10, 100, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    const auto plain = testsupport::ScreenLitBounds();
    Clear();
    form->_drawStringLimitWidth(g, text, 10, 100, kLimit, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    EXPECT_EQ(g.GetFont(), caller) << "the caller's font is on top again";
    const auto lit = testsupport::ScreenLitBounds();
    ASSERT_NE(lit[2], -1);
    EXPECT_LE(lit[2] - lit[0], kLimit);
    EXPECT_EQ(lit[3] - lit[1] < plain[3] - plain[1], c.shrinks) << "a smaller font";
    // Centred on y 100.
    EXPECT_LE(lit[1], 100);
    EXPECT_GE(lit[3], 100);
    g.PopFont();
  }
}

TEST_F(DrawMenus, ARowShowsTheNewMarkWhenAnyBookItReachesHasSomethingNew) {
  Swap(App().resCom_, AppData::RESCOM_NEW, Named(1, 8, 8, NEW_NAME));
  auto& effects = App().specialEffectData_;
  auto& creatures = App().creatureData_;
  std::shared_ptr<game::SpecialEffectData> effect;
  std::shared_ptr<game::CreatureData> creature;
  for (const auto& e : effects) {
    if (!e) continue;
    e->new_ = false;
    if (!effect) effect = e;
  }
  for (const auto& c : creatures) {
    if (!c) continue;
    c->photoNew_ = false;
    if (!creature) creature = c;
  }
  ASSERT_TRUE(effect && creature) << "an effect and a creature in the content";
  struct Case {
    const char* what;
    int32_t menuId;
    bool newEffect, newPhoto, uncounted;
    bool marked;
  } cases[] = {
      {"the team row, nothing new", SubForm::MENU_TEAM, false, false, false, false},
      {"the team row, a new effect", SubForm::MENU_TEAM, true, false, false, true},
      // The team row reaches the effect book first: its having nothing new
      // still leaves the album to be asked.
      {"the team row, a new photo alone", SubForm::MENU_TEAM, false, true, false, true},
      {"the team row, a new photo not counted", SubForm::MENU_TEAM, false, true, true, false},
      {"the effect book, a new photo alone", SubForm::MENU_SE_BOOK, false, true, false, false},
      {"the effect book, a new effect", SubForm::MENU_SE_BOOK, true, false, false, true},
      {"the album, a new photo", SubForm::MENU_CREATURE_BOOK, false, true, false, true},
  };
  const int32_t flags = creature->flag_;
  const int32_t state = effect->state_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effect->state_ = c.newEffect ? game::SpecialEffectData::STATE_FINDED : state;
    effect->new_ = c.newEffect;
    creature->photoNew_ = c.newPhoto;
    creature->flag_ = c.uncounted ? (flags | 512) : (flags & ~512);
    const auto form = Menu(SubForm::TYPE_TEAM_MENU, {{c.menuId, 1}});
    DrawRows(form, 1, 40, 40, false);
    EXPECT_EQ(CountName(NEW_NAME, 0, 0, kWidth, kHeight) > 0, c.marked);
  }
  effect->state_ = state;
  effect->new_ = false;
  creature->photoNew_ = false;
  creature->flag_ = flags;
}

// ---- the main menu ----------------------------------------------------------

class MainMenuDraw : public DrawMenus {
 protected:
  // The main menu on top with rows {member, adventure, hangar, compose,
  // team, action, system} or those given, no box being opened, the given
  // guests (characters of the first GUESTCHARAS rows).
  SubFormPtr Main(int32_t guests, const std::vector<int32_t>& ids = {SubForm::MENU_MEMBER, SubForm::MENU_ADVENTURE,
                                                                     SubForm::MENU_HANGAR, SubForm::MENU_COMPOSE,
                                                                     SubForm::MENU_TEAM, SubForm::MENU_ACTION,
                                                                     SubForm::MENU_SYSTEM}) {
    App().save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = -1;
    App().save_->ints[AppData::SAVEI_BELL_ABSENCE] = 0;
    std::vector<std::array<int32_t, 2>> rows;
    for (const int32_t id : ids) rows.push_back({id, 1});
    const auto form = Menu(SubForm::TYPE_MAIN_MENU, rows);
    form->x_ = 0;
    form->y_ = 0;
    form->qlist1_.clear();
    for (int32_t i = 0; i < guests; ++i) {
      form->qlist1_.push_back(game::IntArray{static_cast<int32_t>(AppData::GUESTCHARAS[i][0])});
    }
    return form;
  }
  // A time-limited area that is open, its end `left` ms from now.
  std::shared_ptr<game::AreaData> OpenGuerrilla(int64_t left) {
    std::shared_ptr<game::AreaData> model;
    for (const auto& a : App().areaData_) {
      if (a) model = a;
    }
    auto area = std::make_shared<game::AreaData>(*model);
    area->type_ = game::AreaData::TYPE_GUERRILLA;
    area->state_ = game::AreaData::STATE_FINDED;
    area->guerrillaTime_ = 2;
    area->guerrillaBeginTime_ = AppData::GetTimeMillis() + left - 2 * 3600000;
    area->mark_ = -1;
    auto& areas = App().areaData_;
    sys::Array<std::shared_ptr<game::AreaData>> grown(areas.Length() + 1);
    for (int32_t i = 0; i < areas.Length(); ++i) grown[i] = areas[i];
    grown[areas.Length()] = area;
    areas = grown;
    return area;
  }
};

TEST_F(MainMenuDraw, TheLimitedTimeAreasStandBesideTheAdventureRowOnly) {
  OpenGuerrilla(3600000);
  OpenGuerrilla(7200000);
  ASSERT_TRUE(App().GetAppearGuerrilla().has_value());
  const int32_t right = view().GetGameWidth() - 6;
  {
    SCOPED_TRACE("with the adventure row at index 1");
    const auto form = Main(0);
    DrawMain(form);
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t y = 25 + 4 + 23 * k;
      EXPECT_EQ(FrameAt(85, y - 3), FRAME_NAMES) << "bar " << k << "'s left cap at x 88 - 3";
      EXPECT_EQ(FrameAt(right, y - 3), FRAME_NAMES + 2) << "its right cap 6 points before the edge";
    }
  }
  {
    SCOPED_TRACE("without it");
    const auto form = Main(0, {SubForm::MENU_MEMBER, SubForm::MENU_HANGAR, SubForm::MENU_ACTION});
    DrawMain(form);
    EXPECT_EQ(CountName(FRAME_NAMES, 0, 0, kWidth, kHeight), 0);
    EXPECT_EQ(CountName(FRAME_NAMES + 1, 0, 0, kWidth, kHeight), 0);
  }
}

TEST_F(MainMenuDraw, EachRowShowsTheIconOfItsMenuRaisedWithTheSelection) {
  const auto form = Main(0);
  form->select_ = 0;
  DrawMain(form);
  // Rows {member, adventure, hangar, compose, team, action, system}.
  const int32_t frames[] = {3, 0, 2, 1, 6, 4, 5};
  for (int32_t i = 0; i < 7; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    // At (20 - 16, 25 i + 5), 19 x 19; the selected row one point higher.
    const int32_t top = 25 * i + 5 - (i == 0 ? 1 : 0);
    EXPECT_EQ(TopOf(ICON_NAMES + frames[i], 12), top);
    EXPECT_EQ(FrameAt(4, top + 9), ICON_NAMES + frames[i]);
    EXPECT_EQ(FrameAt(22, top + 9), ICON_NAMES + frames[i]);
    EXPECT_NE(FrameAt(23, top + 9), ICON_NAMES + frames[i]);
  }
}

TEST_F(MainMenuDraw, TheOpeningItemsLineStaysAboveTheHarvestPanel) {
  int32_t item = -1;
  for (int32_t i = 0; i < App().itemData_.Length() && item < 0; ++i) {
    if (App().itemData_[i]) item = i;
  }
  ASSERT_GE(item, 0);
  struct Case {
    int32_t height;
  } cases[] = {{280}, {200}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a view " + std::to_string(c.height) + " high");
    view().SetSize(kWidth, c.height);
    const auto form = Main(0);
    App().save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = item;
    const int32_t panel = form->harvestPanel_ ? form->harvestPanel_->GetHeight() : 0;
    // The action row is row 5.
    const int32_t y = std::min(25 * 5 + 8, view().GetGameHeight() - panel - 76);
    DrawMain(form);
    EXPECT_EQ(TopOf(BOX_NAME, 86), y - 4);
  }
  EXPECT_LT(200 - 76, 25 * 5 + 8) << "the short view clamps";
}

TEST_F(MainMenuDraw, TheGuestBarGrowsFromTheRightAndRisesOverTheOnScreenPad) {
  const int32_t w = view().GetGameWidth();
  const int32_t h = view().GetGameHeight();
  const int32_t all = AppData::GUESTCHARAS.Length();
  struct Case {
    const char* what;
    int32_t guests, padMode, oy;
  } cases[] = {{"three guests", 3, game::GamePad::MODE_FULL, 3},
               {"three over the pad", 3, game::GamePad::MODE_OVERLAP, -27},
               {"every guest", all, game::GamePad::MODE_FULL, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::GamePad::GetInstance().SetMode(c.padMode);
    const auto form = Main(c.guests);
    // The bar's picture is 120 x 20.
    const int32_t left = w - (113 * c.guests) / all;
    const int32_t top = c.oy + h - 24 - 20;
    std::vector<std::array<int32_t, 5>> rects;
    for (int32_t i = 0; i < c.guests; ++i) {
      const auto cell = AppData::GetEvenlyDivisionArea(left, w, 0, i, c.guests);
      rects.push_back({cell[0], top, cell[1] - cell[0], 20,
                       GameView::VALUE_SELECT2 + static_cast<int32_t>(AppData::GUESTCHARAS[i][0])});
    }
    const auto want = Registered(GameView::ID_GUEST, rects, 0, 0);
    DrawMain(form);
    EXPECT_EQ(Areas(GameView::ID_GUEST), want);
    EXPECT_EQ(FrameAt(left - 5, top), BAR_NAME) << "the bar overhangs its first guest by 5";
    EXPECT_EQ(FrameAt(left - 6, top), -1);
  }
  EXPECT_EQ(w - (113 * all) / all, w - 113) << "the full bar reaches bw - 7 from the right";
}

TEST_F(MainMenuDraw, WithoutGuestsThereIsNoBar) {
  const auto form = Main(0);
  DrawMain(form);
  EXPECT_TRUE(Areas(GameView::ID_GUEST).empty());
  EXPECT_EQ(CountName(BAR_NAME, 0, 0, kWidth, kHeight), 0);
  EXPECT_FALSE(Areas(GameView::ID_MAINMENU).empty()) << "the rows are there";
}

TEST_F(MainMenuDraw, ATouchedGuestHidesTheMenusCursor) {
  const auto form = Main(2);
  DrawMain(form);
  // The cursor of row 0, 82 wide: (82 + 2, 13).
  EXPECT_EQ(FrameAt(84, 13), FINGER_NAME);
  view().TouchDown(GameView::ID_GUEST);
  ASSERT_TRUE(view().CheckTouch(GameView::ID_GUEST));
  DrawMain(form);
  EXPECT_EQ(CountName(FINGER_NAME, 0, 0, kWidth, kHeight), 0);
  // A busy menu shows none either.
  view().ClearTouchLists();
  form->mode_ = 1;
  DrawMain(form);
  EXPECT_EQ(CountName(FINGER_NAME, 0, 0, kWidth, kHeight), 0);
}

TEST_F(MainMenuDraw, TheDebugClockShowsOnlyInADebugBuildWithTheSavesSwitch) {
  struct Case {
    bool debug;
    int32_t info;
    bool shown;
  } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.debug ? "debug" : "product") + " build, switch " + std::to_string(c.info));
    orvel::Config::DEBUG = c.debug;
    const auto form = Main(0, {SubForm::MENU_MEMBER, SubForm::MENU_HANGAR, SubForm::MENU_ACTION,
                               SubForm::MENU_SYSTEM});
    App().save_->ints[AppData::SAVEI_DEBUG_INFO] = c.info;
    DrawMain(form);
    // Under the four rows: the band from y 105, 32 high.
    EXPECT_EQ(Count(kWhite, 0, 105, 82, 137) > 0, c.shown);
  }
}

// ---- field bars, icons and the gauge ---------------------------------------

TEST_F(DrawMenus, AFieldBarsPictureSitsInItsFrame) {
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  const auto r = form->DrawFieldBarImage(g, 20, 60, 100, 4);
  EXPECT_EQ(r, (std::array<int32_t, 2>{70, 64}));
  EXPECT_EQ(SubForm::drawFieldBarImage_result, r);
  EXPECT_EQ(FrameAt(17, 57), FRAME_NAMES) << "left cap";
  EXPECT_EQ(FrameAt(60, 57), FRAME_NAMES + 1) << "the middle";
  EXPECT_EQ(FrameAt(120, 57), FRAME_NAMES + 2) << "right cap";
  EXPECT_EQ(FrameAt(20, 62), PICTURE_NAMES + 4);
  EXPECT_EQ(FrameAt(119, 62), PICTURE_NAMES + 4);
  EXPECT_EQ(FrameAt(120, 65), -1) << "the picture ends with the bar";
}

TEST_F(DrawMenus, AChallengeAreasBarShowsItsLastStagesLandformsInTheFirstThirds) {
  std::shared_ptr<game::StageData> stage;
  int32_t stageId = -1;
  for (int32_t i = 0; i < App().stageData_.Length() && !stage; ++i) {
    const auto& s = App().stageData_[i];
    if (s && !s->GetLandformAreas().empty()) {
      stage = s;
      stageId = i;
    }
  }
  ASSERT_TRUE(stage);
  const int32_t landform = stage->GetLandformAreas().front()->icon_;
  ASSERT_GE(landform, 0);
  ASSERT_LT(landform, 11);
  auto area = std::make_shared<game::AreaData>();
  area->type_ = game::AreaData::TYPE_CHALLENGE;
  area->icon_ = 11;
  area->mark_ = -1;
  area->stages_ = game::IntArray{stageId};
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  struct Case {
    const char* what;
    bool detail;
    int32_t left, middle;
  } cases[] = {{"with the stages", true, PICTURE_NAMES + landform, PICTURE_NAMES + 11},
               {"without", false, PICTURE_NAMES + 11, PICTURE_NAMES + 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    // Thirds of 90 from x 30: [30, 60), [60, 90), [90, 120).
    form->DrawFieldBarImage(g, 30, 60, 90, area, c.detail);
    EXPECT_EQ(FrameAt(30, 62), c.left);
    EXPECT_EQ(FrameAt(59, 62), c.left);
    EXPECT_EQ(FrameAt(60, 62), c.middle) << "one stage: the middle third keeps the area's picture";
    EXPECT_EQ(FrameAt(119, 62), PICTURE_NAMES + 11);
  }
}

TEST_F(DrawMenus, AFieldBarsNameStandsByItsAreaTypeOutlinedInTheFocusColours) {
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  constexpr Rgb kPlainOutline{64, 64, 64};
  struct Case {
    const char* what;
    int32_t type;
    bool focus;
    int32_t left;   // the first column of the outlined text, -1 none
    Rgb outline;
  } cases[] = {
      // "No.7" from x + 25; the bar 20 + 200, its centre 120.
      {"a regular area", game::AreaData::TYPE_NORMAL, false, 20 + 25, kPlainOutline},
      {"a regular area in focus", game::AreaData::TYPE_NORMAL, true, 20 + 25, kSelectBg},
      {"another kind of area: no name", 5, false, -1, kPlainOutline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto area = std::make_shared<game::AreaData>();
    area->type_ = c.type;
    area->number_ = 7;
    area->name_ = orvel::String(u"AB");
    area->mark_ = -1;
    Clear();
    form->DrawFieldBar(g, 20, 60, 200, area, c.focus, true);
    int32_t first = -1;
    for (int32_t x = 0; x < kWidth && first < 0; ++x) {
      for (int32_t y = 60; y < 80; ++y) {
        if (Pixel(x, y) == c.outline) {
          first = x;
          break;
        }
      }
    }
    if (c.left < 0) {
      EXPECT_EQ(first, -1);
      continue;
    }
    // The outline reaches a point left of the text.
    EXPECT_GE(first, c.left - 1);
    EXPECT_LE(first, c.left + 1);
    EXPECT_EQ(Count(c.focus ? kPlainOutline : kSelectBg, 0, 60, kWidth, 80), 0) << "the other outline";
  }
}

TEST_F(DrawMenus, ATimeLimitedAreaPastItsEndShowsNoTimeLeft) {
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  const auto clock = [&](int64_t left) {
    auto area = std::make_shared<game::AreaData>();
    area->type_ = game::AreaData::TYPE_GUERRILLA;
    area->mark_ = -1;
    area->guerrillaTime_ = 1;
    area->guerrillaBeginTime_ = AppData::GetTimeMillis() + left - 3600000;
    Clear();
    form->DrawFieldBar(g, 20, 60, 150, area, false, false);
    std::vector<Rgb> pixels;
    for (int32_t y = 60 + 11; y < 60 + 30; ++y) {
      for (int32_t x = 20 + 150 - 80; x < 20 + 150; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  const auto ended = clock(0);
  EXPECT_EQ(clock(-3600000), ended) << "an hour past its end reads as at its end";
  EXPECT_NE(clock(3600000), ended) << "an hour left reads otherwise";
}

TEST_F(DrawMenus, TheGaugeOutlinesTheCellAtTheCountOnlyWhereThereIsOne) {
  const auto form = Menu(SubForm::TYPE_SYSTEM_MENU, {});
  struct Case {
    const char* what;
    int32_t count, max;
    bool active, outlined;
  } cases[] = {{"12 of 12", 12, 12, true, false},  {"3 of 12", 3, 12, true, true},
               {"3 of 12, inactive", 3, 12, false, false}, {"2 of 4", 2, 4, true, true},
               {"4 of 4", 4, 4, true, false},    {"no cells", 0, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    form->DrawSkillGauge(g, 20, 120, 50, c.count, c.max, c.active);
    EXPECT_EQ(Count(kOrange, 0, 0, kWidth, kHeight) > 0, c.outlined);
    if (c.max == 0) {
      EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
    }
  }
  // Compact pips of 12: 25 points wide, started at 20 (the span is wider);
  // pip 0 is its left cap at 20 and its body at 21, the last body the right cap.
  Clear();
  form->DrawSkillGauge(g, 20, 120, 50, 5, 12, false);
  EXPECT_EQ(FrameAt(20, 52), GAUGE_NAMES + 5);
  EXPECT_EQ(FrameAt(21, 52), GAUGE_NAMES + 6);
  // Pip 4 (filled) at 21 + 8; pip 5 (empty) at 31; pip 11 at 43, the right cap.
  EXPECT_EQ(FrameAt(31, 52), GAUGE_NAMES + 3);
  EXPECT_EQ(FrameAt(43 + 3, 52), GAUGE_NAMES + 4);
}


// The menus' plates and marks as the demo content draws them, on the
// software screen cleared to black.
class PackedMenuRows : public PackedBench<MenuBench> {
 protected:
  static Rgb Pixel(int32_t x, int32_t y) {
    const engine::Color32 p = testsupport::ScreenAt(x, y);
    return {p.r, p.g, p.b};
  }
  // The contrast of two colours, as the ratio of their relative luminances
  // each raised by 0.05: 1 for equal colours, 21 for black on white.
  static double Contrast(const Rgb& a, const Rgb& b) {
    const auto luminance = [](const Rgb& c) {
      const auto channel = [](int32_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
    };
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
  }
};

// Rows stand 25 points apart from a point inside the frame: the plates
// cover the whole frame, so no line between two rows, nor under the last,
// shows what lies under the menu.
TEST_F(PackedMenuRows, ThePlatesCoverTheFrameWithoutALineOfWhatLiesUnder) {
  constexpr int32_t ox = 20, oy = 30, n = 3;
  const SubFormPtr form = Open(SubForm::TYPE_SYSTEM_MENU);
  form->menus_ = game::IntTable(0);
  for (const auto& row : kThreeRows) form->AddMenu(row[0], row[1]);
  form->select_ = 1;
  form->frame_ = 3;
  for (const auto& [layout, w] : {std::pair{0, 82}, std::pair{1, 75}, std::pair{2, 42}}) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    Clear();
    g_.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
    form->DrawMenu(g_, layout, false);
    g_.PopOrigin();
    int32_t unlit = 0;
    for (int32_t y = oy; y <= oy + 25 * n + 3; ++y) {
      for (int32_t x = ox; x <= ox + w; ++x) unlit += Pixel(x, y) == Rgb{0, 0, 0} ? 1 : 0;
    }
    EXPECT_EQ(unlit, 0);
    EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{ox, oy, ox + w + 1, oy + 25 * n + 4}));
  }
}

// A plain row's caption, light or the grey of an unavailable entry, stands
// out from its plate; the selected row's dark caption from the light one.
TEST_F(PackedMenuRows, EveryCaptionColourStandsOutFromItsRowsPlate) {
  const SubFormPtr form = Open(SubForm::TYPE_SYSTEM_MENU);
  form->menus_ = game::IntTable(0);
  for (const auto& row : kThreeRows) form->AddMenu(row[0], row[1]);
  form->select_ = 0;
  form->frame_ = 3;
  for (const int32_t layout : {0, 1, 2}) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    Clear();
    form->DrawMenu(g_, layout, false);
    // Left of the captions, halfway down a row.
    const Rgb selected = Pixel(4, 12);
    const Rgb plain = Pixel(4, 25 + 12);
    EXPECT_GE(Contrast(plain, {255, 235, 218}), 4.5);
    EXPECT_GE(Contrast(plain, kGrey), 2.5) << "an unavailable entry stays readable";
    EXPECT_GE(Contrast(selected, kSelectedText), 4.5);
  }
}

// The NEW mark drawn plainly stands from its corner 3 points right of the
// place, so a row's mark covers the row's corner rather than hanging off it
// (or off the screen's left edge).
TEST_F(PackedMenuRows, TheNewMarkStandsFromItsCorner) {
  Clear();
  App().DrawNew(g_, 40, 60, 0, 1.0f);
  const auto b = testsupport::ScreenLitBounds();
  EXPECT_EQ(b[0], 43);
  EXPECT_EQ(b[1], 60);
  EXPECT_GT(b[2] - b[0], 20) << "wide enough for its word";
  EXPECT_LE(b[3] - b[1], 25) << "no taller than a row";
  // At two thirds, a main-menu row's mark stands over the row's icon and
  // ends before the row's longest English caption starts, 31 points right
  // of the mark's place.
  Clear();
  App().DrawNew(g_, 40, 60, 0, 0.67f);
  const auto small = testsupport::ScreenLitBounds();
  EXPECT_EQ(small[0], 43);
  EXPECT_LT(small[2], 40 + 31);
}

// The small arrows of a tab, a choice or a window's title: frames 0 and 3
// point left, 1 and 2 right (as the view's arrow areas take them), each
// within 4 points of its place across, so that a tab's arrow 7 points in
// swinging out by 3 stays between the tab's edge and its label.
TEST_F(PackedMenuRows, TheSmallArrowsPointTheirWayWithinFourPointsOfTheirPlace) {
  constexpr int32_t x = 100, y = 100;
  for (int32_t frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Clear();
    App().resCom_->DrawSeb(g_, x, y, 44, frame);
    const auto b = testsupport::ScreenLitBounds();
    ASSERT_NE(b[2], -1);
    EXPECT_GE(b[0], x - 4);
    EXPECT_LE(b[2], x + 5);
    EXPECT_GE(b[1], y - 6);
    EXPECT_LE(b[3], y + 7);
    const auto lit = [](int32_t column, int32_t top, int32_t bottom) {
      int32_t count = 0;
      for (int32_t cy = top; cy < bottom; ++cy) count += Pixel(column, cy) == Rgb{0, 0, 0} ? 0 : 1;
      return count;
    };
    // The tip is the narrow end.
    const int32_t leftEnd = lit(b[0] + 1, b[1], b[3]);
    const int32_t rightEnd = lit(b[2] - 2, b[1], b[3]);
    const bool left = frame == 0 || frame == 3;
    EXPECT_EQ(leftEnd < rightEnd, left) << leftEnd << " lit at the left end, " << rightEnd << " at the right";
  }
}

// In a translated language the main menu's captions come from the game's
// text table where the content has them and from the framework's own words
// otherwise: the content gives every one of them, so the column reads in
// one language.
TEST_F(PackedMenuRows, TranslatedTheMainMenusCaptionsAllReadInTheTranslation) {
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  orvel::Language::ClearCache();
  orvel::Language::LoadTranslateTable();
  for (const int32_t id : {SubForm::MENU_ADVENTURE, SubForm::MENU_HANGAR, SubForm::MENU_COMPOSE, SubForm::MENU_MEMBER,
                           SubForm::MENU_ACTION, SubForm::MENU_TEAM, SubForm::MENU_SYSTEM}) {
    const std::string source = SubForm::MENU_STR[id].ToUtf8();
    SCOPED_TRACE(source);
    const std::string shown = SubForm::LT(SubForm::MENU_STR[id]).ToUtf8();
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << shown;
  }
}

}  // namespace
}  // namespace gametest
