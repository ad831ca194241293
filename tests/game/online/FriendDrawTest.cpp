// What the friend pages paint: the banner grows from a thin band and shows
// its commands only from frame 24, a page with a running worker draws only
// the connecting window, the friend list's header, rows and match buttons
// (the list is also kept as a picture for a look), the pointing finger and
// the places of two choices.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/ConnectForm.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/runtime/util/ClockTime.h"
#include "tests/support/game/SceneKit.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::AppData;
using game::FriendForm;
using game::GameView;
using game::MyFriend;

class FriendDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
    App().sysSave_->ints[AppData::SYSSAVEI_FLAG] |= AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN;
    MyFriend::GetInstance().SetSaveInt(game::FriendData::FRISAVEI_FLAG, game::FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().SetTouchRegistEnable(true);
    game::ConnectForm::ResetForTest();
    // The pointing finger of the chosen command.
    SetBank(AppData::RESCOM_FINGER_L, FontBank(1, 4, 4));
    App().resCom_ = pack;
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    game::ConnectForm::ResetForTest();
    FriendForm::ResetForTest();
    online_.reset();
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  std::shared_ptr<FriendForm> Open(int32_t type) {
    auto page = std::make_shared<FriendForm>(type);
    Forms().Push(page);
    Forms().ExecuteInitAndFinish();
    return page;
  }
  void Settle(const std::shared_ptr<FriendForm>& page) {
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !page->IsWorking(); }, [&] {
      app.ExecuteUIMethods();
      page->Update();
    }));
  }
  void Paint(FriendForm& page) {
    ClearScreen();
    view().ClearTouchComponent();
    page.Draw(g);
  }
  static bool Yellowish(const engine::Color32& p) { return p.r > 120 && p.g > 90 && p.b < 60; }
  static bool Black(const engine::Color32& p) { return (p.r | p.g | p.b) == 0; }
  // Kit banks draw each frame in a colour of its own: how many pixels of
  // the screen show frame f.
  static int32_t CountFrame(int32_t f) {
    int32_t n = 0;
    for (int32_t y = 0; y < 280; ++y) {
      for (int32_t x = 0; x < 240; ++x) n += FrameAt(x, y) == f ? 1 : 0;
    }
    return n;
  }

  std::unique_ptr<gametest::OnlineScope> online_;
};

TEST_F(FriendDraw, TheBannerGrowsFromABandAndShowsItsCommandsFromFrame24) {
  auto banner = Open(FriendForm::TYPE_NEW_FRIEND_BONUS1);
  banner->Update();
  banner->Update();  // frame 2
  Paint(*banner);
  // The page's origin is 20 down (a 280 high view); the band is centred on
  // (240 - 20) / 2 = 110 of it: 26 high and 90 wide at frame 2.
  const int32_t mid = 20 + 110;
  EXPECT_TRUE(Yellowish(testsupport::ScreenAt(120, mid)));
  EXPECT_TRUE(Yellowish(testsupport::ScreenAt(120, mid - 12)));
  EXPECT_TRUE(Black(testsupport::ScreenAt(120, mid - 14)));
  EXPECT_TRUE(Black(testsupport::ScreenAt(120, mid + 14)));
  EXPECT_TRUE(Yellowish(testsupport::ScreenAt(76, mid)));
  EXPECT_TRUE(Black(testsupport::ScreenAt(73, mid)));
  EXPECT_EQ(view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0), nullptr);
  for (int32_t i = 2; i < FriendForm::PLAY_BONUS_END_FRAME; ++i) banner->Update();
  // Without a game only "了解"; below the bonus maximum both choices.
  Paint(*banner);
  EXPECT_NE(view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0), nullptr);
  EXPECT_EQ(view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | 1), nullptr);
  App().save_ = AppData::NewGameSave();
  App().save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] = 39;
  Paint(*banner);
  EXPECT_NE(view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0), nullptr);
  EXPECT_NE(view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | 1), nullptr);
}

TEST_F(FriendDraw, APageWithARunningWorkerDrawsOnlyTheConnectingWindow) {
  MyFriend::GetInstance().SetFriendName(u"Ace");
  auto list = Open(FriendForm::TYPE_FRIEND_LIST);
  ASSERT_TRUE(list->IsWorking());
  const int32_t frame = game::ConnectForm::GetFrame();
  Paint(*list);
  EXPECT_EQ(game::ConnectForm::GetFrame(), frame + 1) << "the connecting window advanced";
  EXPECT_EQ(view().GetComponentLength(), 0) << "no row registers its area";
  Settle(list);
  Paint(*list);
  EXPECT_NE(view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0), nullptr);
}

// The friend list against a service with nine friends and a request: the
// area pictures (bank 141 cut from the coordinate sheet: frame 0 at u 0,
// frame 1 at u 20), pilots told apart by their aura frames, the badges and
// digits of the common and game sets.
class FriendList : public FriendDraw {
 protected:
  static constexpr int32_t kBank = FriendForm::RESCOM_FIELD_BAR;
  void SetUp() override {
    FriendDraw::SetUp();
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    App().jobData_[0] = std::make_shared<game::JobData>();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>{CoordSheet(40, 40)};
    SetBank(kBank, PieceBank(2, {{Piece(0, 0, 0, 0, 0, 0, 10, 10), Piece(1, 0, 0, 0, 20, 0, 10, 10)}}));
    SetBank(AppData::RESCOM_AURA, FontBank(60, 6, 6));
    SetBank(FriendForm::RESCOM_ARENA_SCORE, FontBank(1, 10, 10));
    SetBank(FriendForm::RESCOM_NUM_ARENA_SCORE, FontBank(10, 6, 8));
    SetBank(FriendForm::RESCOM_NUM32, FontBank(10, 6, 8));
    SetBank(AppData::RESCOM_FUKIBOX, FontBank(6, 3, 3));
    App().resCom_ = pack;
    auto gamePack = MakeSet(FriendForm::RESGAME_GUILD_RANK + 1, 0);
    PutBank(gamePack, FriendForm::RESGAME_GUILD_RANK, FontBank(2, 16, 8));
    App().resGame_ = gamePack;
    App().resBody_ = MakeSet(28, 0);
    PutBank(App().resBody_, AppData::RESBODY_STAND_D, FontBank(1, 1, 1));
    // The first area for players without details, the challenge area for a
    // stage past the table.
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{Area(0, u"草原")};
    App().challengeArea_ = Area(1, u"挑戦");
    MyFriend::GetInstance().SetFriendName(u"Ace");
    // Friends 0 to 8 (ids 100 to 108), a request from 200.
    std::string list = "OK\n";
    for (int32_t k = 0; k <= 8; ++k) list += std::to_string(100 + k) + "|F" + std::to_string(k) + "|3|0|0,";
    list += "200|Rq|1|0|0";
    gametest::Answer("friend/friend_get.php", list);
    // Friend 8 (id 108) and the requester have details and pilots; 108 is
    // in the arena with a team of the upload form.
    gametest::AnswerTable(
        "gamedata.php", "t_gamedata_chal",
        "OK\n" +
            gametest::GameDataRow(
                108,
                {{"s_info", std::string("T|") + kPilot}, {"rank", "4"}, {"playpoint", "12345"}, {"advstg", "99"}}) +
            gametest::GameDataRow(200, {{"s_info", std::string("T|") + kPilot}, {"rank", "2"}}));
    const std::string code = std::to_string(game::Character::UPLOAD_CODE);
    gametest::AnswerTable(
        "gamedata.php", "t_gamedata_arena",
        "OK\n" +
            gametest::GameDataRow(
                108, {{"v0", "700"}, {"rank", "3"}, {"defensed", "0"}, {"chara_code", code}, {"plane_code", code}}));
  }
  static std::shared_ptr<game::AreaData> Area(int32_t icon, const char16_t* name) {
    auto area = std::make_shared<game::AreaData>();
    area->icon_ = icon;
    area->name_ = orvel::String(name);
    return area;
  }
  std::shared_ptr<FriendForm> OpenList(int32_t type) {
    auto list = Open(type);
    Settle(list);
    // Pilots told apart by their aura: friend 108's frame 10, the
    // requester's 14.
    for (const auto& [id, aura] : {std::pair{108, 5}, std::pair{200, 7}}) {
      const auto info = FriendForm::GetFriendInfo(id);
      EXPECT_TRUE(info && info->Leader) << id;
      if (info && info->Leader) info->Leader->auraLevel_ = aura;
    }
    return list;
  }
  // One update of the page with `key` pressed.
  static void Press(FriendForm& page, int32_t key) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    page.Update();
    canvas.DecideKeyState();
  }
  // The list's window: rows of 30 from the content's top every 32 points;
  // the page is drawn 20 down.
  static const game::MyFormBase::WindowLayout& Win() {
    static const auto w = game::MyFormBase::GetWindowLayout(230, 247, 4, 44, 21);
    return w;
  }
  static int32_t RowX() { return Win()[game::MyFormBase::WNDRET_BOX_LEFT]; }
  static int32_t RowY(int32_t row) { return 20 + Win()[game::MyFormBase::WNDRET_BOX_TOP] + 32 * row; }
  static int32_t RowW() { return Win()[game::MyFormBase::WNDRET_BOX_WIDTH]; }
  // The area picture of frame `frame` under the translucent white, at the
  // row's local point (dx, dy).
  static bool ShowsArea(int32_t row, int32_t frame, int32_t dx, int32_t dy) {
    const engine::Color32 p = At(RowX() + dx, RowY(row) + dy);
    const auto washed = [](int32_t c) { return c + (255 - c) * 100 / 255; };
    const int32_t r = washed(10 + 3 * (20 * frame + dx % 10));
    const int32_t g = washed(10 + 3 * (dy % 10));
    const int32_t b = washed(0x99);
    return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
  }
  static bool White(int32_t x, int32_t y) {
    const engine::Color32 p = At(x, y);
    return p.r == 255 && p.g == 255 && p.b == 255;
  }
  static int32_t CountColor(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    int32_t n = 0;
    for (int32_t y = y0; y < y0 + h; ++y) {
      for (int32_t x = x0; x < x0 + w; ++x) {
        const engine::Color32 p = At(x, y);
        n += p.r == r && p.g == g && p.b == b ? 1 : 0;
      }
    }
    return n;
  }
  void KeepPicture(const char* name) {
    const auto& screen = engine::RenderDevice::Instance().GetScreen();
    const int32_t w = screen->GetWidth();
    const int32_t h = screen->GetHeight();
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const engine::Color32 p = testsupport::ScreenAt(x, y);
        uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        out[0] = p.r;
        out[1] = p.g;
        out[2] = p.b;
        out[3] = 255;
      }
    }
    const auto png = engine::EncodePng({rgba.data(), w, h, w * 4});
    ASSERT_FALSE(png.empty());
    // Kept where SKYBASE_SHOT_DIR points, else in the test's own folder.
    const char* dir = std::getenv("SKYBASE_SHOT_DIR");
    const std::filesystem::path file = std::filesystem::path(dir ? dir : temp_.Path().string()) / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  static constexpr const char* kPilot = "a,0,3,0,1,-1&-1,-1&-1&-1&-1";
};

TEST_F(FriendList, EachRowShowsItsSlotsPlayerAndIsKeptAsAPicture) {
  auto list = OpenList(FriendForm::TYPE_FRIEND_LIST);
  Paint(*list);
  KeepPicture("friend_list.png");
  // Row 0 is the request row: white, the requester's pilot, no area.
  EXPECT_TRUE(White(RowX() + 120, RowY(0) + 12));
  EXPECT_EQ(FrameAt(RowX() + 17, RowY(0) + 29), 14) << "the requester's pilot";
  const int32_t rx = RowX() + RowW() - 84;
  EXPECT_EQ(FrameAt(rx + 1, RowY(0) + 4), 1) << "the requester's rank badge";
  EXPECT_EQ(FrameAt(rx + 22 + 1, RowY(0) + 4), 2) << "and rank, without arena data";
  // Friend k stands in slot k + 1: friend 0 has no details and shows the
  // first area, no pilot and no badges.
  EXPECT_TRUE(ShowsArea(1, 0, 120, 12));
  EXPECT_TRUE(ShowsArea(1, 0, 3, 25));
  EXPECT_EQ(FrameAt(RowX() + 17, RowY(1) + 29), -1);
  EXPECT_EQ(FrameAt(RowX() + 37, RowY(1) + 18), -1);
  EXPECT_GT(CountColor(RowX() + 100, RowY(1) + 1, RowW() - 100, 14, 60, 100, 200), 0) << "the area's name";
  // Each row is a selection area of its index with margins 5, 5, 0, 0.
  for (int32_t row = 0; row < FriendForm::FRIEND_LIST_MAX; ++row) {
    const auto c = view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | row);
    ASSERT_NE(c, nullptr) << row;
    EXPECT_EQ((std::array<int32_t, 4>{c->x, c->y, c->width, c->height}),
              (std::array<int32_t, 4>{RowX() - 5, RowY(row), RowW() + 10, 30}))
        << row;
  }
  EXPECT_EQ(view().GetComponent(GameView::ID_DLGSEL3, GameView::VALUE_SELECT | 0), nullptr) << "no match buttons";

  // The second page: slot 9 (row 4) shows friend 8 with its challenge area,
  // its pilot and its badges at 0.84 scale.
  Press(*list, orvel::Canvas::KEY_RIGHT);
  ASSERT_EQ(list->GetPage(), 1);
  list->SetTouchValue(GameView::VALUE_SELECT, 4);
  Paint(*list);
  EXPECT_TRUE(ShowsArea(4, 1, 120, 12)) << "the challenge area of a stage past the table";
  EXPECT_TRUE(ShowsArea(3, 0, 120, 12)) << "friend 7 without details";
  EXPECT_EQ(FrameAt(RowX() + 17, RowY(4) + 29), 10) << "friend 8's pilot";
  const int32_t bx = RowX() + 36;
  const int32_t by = RowY(4) + 17;
  EXPECT_EQ(FrameAt(bx + 1, by + 1), 0) << "the arena badge";
  EXPECT_EQ(FrameAt(bx + 7, by + 1), 0);
  EXPECT_EQ(FrameAt(bx + 9, by + 1), -1) << "10 points at 0.84 are 8";
  EXPECT_EQ(FrameAt(bx + 17, by + 1), 7) << "the arena score 700";
  EXPECT_EQ(FrameAt(bx + 56 + 22 + 1, by + 1), 4) << "rank 4 beside its badge";
  EXPECT_EQ(FrameAt(bx + 56 + 1, by + 1), 1);
  EXPECT_EQ(FrameAt(RowX() + RowW() + 1, RowY(4) + 16), 0) << "the finger at the chosen row";
  EXPECT_EQ(FrameAt(RowX() + RowW() + 1, RowY(3) + 16), -1);
  EXPECT_GT(CountColor(RowX() + RowW() - 60, RowY(4) + 15, 56, 14, 30, 30, 30), 0) << "its play points";
}

TEST_F(FriendList, TheMatchPageGivesEachFriendItsButtonFromItsOwnPictures) {
  // The arena team of friend 8 was defended long ago: it can be fought.
  orvel::ClockTime::SetTime(1700000000000, 10);
  auto match = Open(FriendForm::TYPE_FRIEND_MATCH);
  EXPECT_EQ(match->GetMatchResource(), nullptr) << "no record 23: no pictures, no failure";
  Settle(match);
  // The lobby's button, 112 x 34: shown at half its size, 56 x 17, right
  // in the row and centred down its 30 points.
  auto own = MakeSet(FriendForm::RESMATCH_SEB_BUTTON + 1, 0);
  PutBank(own, FriendForm::RESMATCH_SEB_BUTTON, FontBank(4, 112, 34));
  match->SetMatchResource(own);
  Paint(*match);
  // Page 1: the request row has no button; friend 0 (no details) has the
  // button it cannot use.
  EXPECT_EQ(view().GetComponent(GameView::ID_DLGSEL3, GameView::VALUE_SELECT | 0), nullptr);
  constexpr int32_t kW = 56, kH = 17, kTop = 6;
  const int32_t bx = RowX() + RowW() - 2 - kW;
  EXPECT_EQ(FrameAt(bx + 1, RowY(1) + kTop + 1), 0);
  Press(*match, orvel::Canvas::KEY_RIGHT);
  Paint(*match);
  EXPECT_EQ(FrameAt(bx + 1, RowY(4) + kTop + 1), 2) << "friend 8 can be fought";
  EXPECT_EQ(FrameAt(bx + 1, RowY(3) + kTop + 1), 0) << "friend 7 has no arena data";
  // The halved button's corners, and nothing of it beyond them: it ends
  // 2 points inside the row's right edge and 7 above the row's foot.
  const int32_t y4 = RowY(4) + kTop;
  EXPECT_EQ(FrameAt(bx + kW - 1, y4 + kH - 1), 2);
  EXPECT_EQ(FrameAt(bx + kW, y4 + 1), -1);
  EXPECT_EQ(FrameAt(bx + 1, y4 + kH), -1);
  EXPECT_EQ(FrameAt(bx + 1, y4 - 1), -1);
  EXPECT_EQ(FrameAt(bx - 1, y4 + 1), -1);
  EXPECT_GT(CountColor(bx, y4, kW, kH, 255, 255, 255), 0) << "its word in white over it";
  for (int32_t row : {3, 4}) {
    const auto c = view().GetComponent(GameView::ID_DLGSEL3, GameView::VALUE_SELECT | row);
    ASSERT_NE(c, nullptr) << row;
    EXPECT_EQ((std::array<int32_t, 4>{c->x, c->y, c->width, c->height}),
              (std::array<int32_t, 4>{bx, RowY(row) + kTop, kW, kH}))
        << row;
    ASSERT_NE(c->option, nullptr);
    ASSERT_FALSE(c->option->keys.IsNull());
    EXPECT_EQ(c->option->keys[0], orvel::Canvas::KEY_USER1) << row;
    // The row's area lies under the button; a touch goes to the area
    // registered last first, so the button must follow its row.
    const auto& areas = view().GetComponents();
    const auto rowArea = view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | row);
    ASSERT_NE(rowArea, nullptr) << row;
    const auto at = [&areas](const auto& area) { return std::find(areas.begin(), areas.end(), area) - areas.begin(); };
    EXPECT_LT(at(rowArea), at(c)) << "a tap on row " << row << "'s button is the button's";
  }
  // The finger down on the first button (row 0, friend 4) shows it
  // pressed: the next frame.
  view().TouchDown(GameView::ID_DLGSEL3);
  ASSERT_TRUE(view().CheckTouch(GameView::ID_DLGSEL3, GameView::VALUE_SELECT | 0));
  Paint(*match);
  EXPECT_EQ(FrameAt(bx + 1, RowY(0) + kTop + 1), 1);
  EXPECT_EQ(FrameAt(bx + 1, RowY(3) + kTop + 1), 0);
  EXPECT_EQ(FrameAt(bx + 1, RowY(4) + kTop + 1), 2) << "the other button stays up";
  EXPECT_EQ(CountColor(RowX(), RowY(4), RowW(), 30, 30, 30, 30), 0) << "no play points on the match page";
  EXPECT_GT(CountColor(RowX() + 100, RowY(4) + 1, bx - RowX() - 100, 14, 60, 100, 200), 0)
      << "the area's name left of the button";
}

TEST_F(FriendList, ALongNameKeepsItsLineWholeAndClearOfTheAreaAndTheButton) {
  // Friend 8 (page 2, row 4: details, badges, an area and a team to fight)
  // has the longest name a nickname gives; friend 7 (row 3) a short one.
  std::string list = "OK\n";
  for (int32_t k = 0; k <= 7; ++k) list += std::to_string(100 + k) + "|F" + std::to_string(k) + "|3|0|0,";
  list += "108|%E3%81%AA%E3%81%8C%E3%81%84%E3%81%AA%E3%81%BE%E3%81%88%E3%81%AE%E3%83%91%E3%82%A4%E3%83%AD%E3%83%83"
          "%E3%83%88|3|0|0,200|Rq|1|0|0";
  gametest::Answer("friend/friend_get.php", list);
  const auto dark = [](int32_t x0, int32_t y0, int32_t w, int32_t h) {
    int32_t n = 0;
    for (int32_t y = y0; y < y0 + h; ++y) {
      for (int32_t x = x0; x < x0 + w; ++x) {
        const engine::Color32 p = At(x, y);
        n += p.r < 80 && p.g < 80 && p.b < 80 ? 1 : 0;
      }
    }
    return n;
  };
  const int32_t nameX = RowX() + 36;
  {
    auto list = OpenList(FriendForm::TYPE_FRIEND_LIST);
    Press(*list, orvel::Canvas::KEY_RIGHT);
    Paint(*list);
    EXPECT_EQ(CountColor(RowX(), RowY(4), RowW(), 15, 60, 100, 200), 0) << "the long name keeps its line";
    EXPECT_GT(CountColor(RowX(), RowY(3), RowW(), 15, 60, 100, 200), 0) << "a short name leaves room for the area";
    EXPECT_GT(dark(nameX, RowY(4) + 2, 40, 3), 0) << "the name is drawn";
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // The match page asks for the details afresh (the loopback answers the
  // same rows), and shows the lobby's button.
  FriendForm::ResetFriendInfoForTest();
  orvel::ClockTime::SetTime(1700000000000, 10);
  auto match = OpenList(FriendForm::TYPE_FRIEND_MATCH);
  auto own = MakeSet(FriendForm::RESMATCH_SEB_BUTTON + 1, 0);
  PutBank(own, FriendForm::RESMATCH_SEB_BUTTON, FontBank(4, 112, 34));
  match->SetMatchResource(own);
  Press(*match, orvel::Canvas::KEY_RIGHT);
  Paint(*match);
  const auto button = view().GetComponent(GameView::ID_DLGSEL3, GameView::VALUE_SELECT | 4);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(dark(button->x - 4, RowY(4), 4, 16), 0) << "nothing of the name up to the button";
  // The name's glyphs whole: their dark rows span the height of a line of
  // text, not a cut part of one.
  int32_t first = -1, last = -1;
  for (int32_t y = RowY(4); y < RowY(4) + 16; ++y) {
    if (dark(nameX, y, button->x - 4 - nameX, 1) == 0) continue;
    if (first < 0) first = y;
    last = y;
  }
  ASSERT_GE(first, 0) << "the name is drawn left of the button";
  EXPECT_GE(last - first + 1, 7) << "the name's glyphs are cut";
}

TEST_F(FriendList, TheHeaderShowsTheLeaderAndTheTeamsRank) {
  struct Case {
    const char* name;
    bool game;
    int32_t head;  // the system save's leader head (-1: none)
    int32_t rank;  // the rank the header shows (-1: none)
  };
  const Case cases[] = {
      {.name = "a loaded game", .game = true, .head = 2, .rank = 7},
      {.name = "the last leader of the system save", .game = false, .head = 2, .rank = 12},
      {.name = "no leader yet", .game = false, .head = -1, .rank = -1},
  };
  const int32_t left = Win()[game::MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = Win()[game::MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t top = 20 + Win()[game::MyFormBase::WNDRET_TOP];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reads the players' details afresh.
    FriendForm::ResetFriendInfoForTest();
    auto leader = std::make_shared<game::Character>(AppData::CHARA_LEADER);
    leader->auraLevel_ = 3;
    App().characters_ = sys::Array<std::shared_ptr<game::Character>>(AppData::CHARA_LEADER + 1);
    App().characters_[AppData::CHARA_LEADER] = leader;
    App().save_.reset();
    if (c.game) {
      App().save_ = AppData::NewGameSave();
      App().save_->ints[AppData::SAVEI_RANK] = c.rank;
    }
    App().sysSave_->ints[AppData::SYSSAVEI_LEADER_HEAD] = c.head;
    App().sysSave_->ints[AppData::SYSSAVEI_LEADER_JOB] = 0;
    App().sysSave_->ints[AppData::SYSSAVEI_TEAM_RANK] = 12;
    auto list = OpenList(FriendForm::TYPE_FRIEND_LIST);
    EXPECT_EQ(list->GetTeamRank(), c.rank);
    Paint(*list);
    ASSERT_EQ(Forms().GetTopForm(), list);
    const engine::Color32 box = At(left + 100, top + 36);
    EXPECT_EQ((std::array<int32_t, 3>{box.r, box.g, box.b}), (std::array<int32_t, 3>{255, 247, 209}))
        << "the header's box";
    if (c.head == -1) {
      EXPECT_EQ(list->GetLeader(), nullptr);
      EXPECT_EQ(FrameAt(right - 18 + 1, top + 41), -1);
      EXPECT_EQ(FrameAt(left + 4 + 1, top + 7), -1) << "no rank badge";
    } else {
      EXPECT_EQ(list->GetLeader(), leader);
      if (!c.game) {
        EXPECT_EQ(leader->head_, 2) << "dressed as the last leader";
      }
      EXPECT_EQ(FrameAt(right - 18 + 1, top + 41), 6) << "the leader at the right";
      EXPECT_EQ(FrameAt(left + 4 + 1, top + 7), 1) << "the rank badge at the left";
      EXPECT_EQ(FrameAt(left + 26 + 1, top + 7), std::to_string(c.rank)[0] - '0') << "and the rank";
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FriendDraw, TheFingerPointsAtTheInputBoxWhileItIsChosen) {
  SetBank(AppData::RESCOM_FINGER_L, FontBank(3, 4, 4));
  App().resCom_ = pack;
  struct Case {
    int32_t type;
    int32_t x, y;
  };
  for (const Case& c : {Case{FriendForm::TYPE_INPUT_NAME, 207, 119}, Case{FriendForm::TYPE_RENAME, 207, 119},
                        Case{FriendForm::TYPE_SEARCH, 207, 143}}) {
    SCOPED_TRACE(c.type);
    auto page = Open(c.type);
    Paint(*page);
    const int32_t frame = FrameAt(c.x + 1, 20 + c.y + 1);
    EXPECT_GE(frame, 0) << "the finger";
    // Every update moves the finger on.
    page->Update();
    Paint(*page);
    EXPECT_EQ(FrameAt(c.x + 1, 20 + c.y + 1), (frame + 1) % 3);
    page->SetTouchValue(GameView::VALUE_SELECT, 1);
    Paint(*page);
    EXPECT_EQ(FrameAt(c.x + 1, 20 + c.y + 1), -1) << "the command is chosen";
    // A page under another page draws nothing.
    page->SetTouchValue(GameView::VALUE_SELECT, 0);
    auto above = Open(FriendForm::TYPE_ABOUT_FRIEND);
    Paint(*page);
    EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FriendDraw, TwoChoicesStandAtThirdsOfTheContentWidth) {
  struct Case {
    int32_t type;
    int32_t w, h, top, bottom;  // the window and its spaces
    int32_t first, second;      // the choices' selection indices
    const char16_t* text1;
    const char16_t* text2;
    int32_t shift1, shift2;
  };
  MyFriend::GetInstance().SetFriendName(u"Ace");
  const Case cases[] = {
      {FriendForm::TYPE_APPLY, 212, 118, 4, 4, 0, 1, u"申請する", u"やめる", 0, 0},
      {FriendForm::TYPE_REFUSE, 212, 118, 4, 4, 0, 1, u"拒否する", u"もどる", 0, 0},
      {FriendForm::TYPE_APPLY_CONFIRM, 232, 118, 4, 4, 0, 1, u"友達に知らせよう", u"閉じる", -8, 24},
      {FriendForm::TYPE_FRIEND_LIST, 230, 247, 44, 21, 5, 6, u"ﾌﾚﾝﾄﾞ説明", u"IDを教える", 0, 0},
  };
  // A command centred on cx with margin 10 and touch margins 20 on either
  // side, the area kept inside the 240-wide view: the first choice's left
  // edge and the second's right edge (where the two areas meet, the view
  // parts them).
  const auto leftEdge = [this](const char16_t* text, int32_t cx) {
    const int32_t w = g.GetFont()->StringWidth(orvel::String(text));
    return std::max(0, cx - w / 2 - 30);
  };
  const auto rightEdge = [this](const char16_t* text, int32_t cx) {
    const int32_t w = g.GetFont()->StringWidth(orvel::String(text));
    return std::min(240, cx - w / 2 + w + 30);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto page = Open(c.type);
    Settle(page);
    Paint(*page);
    const auto w = game::MyFormBase::GetWindowLayout(c.w, c.h, 4, c.top, c.bottom);
    const int32_t left = w[game::MyFormBase::WNDRET_BOX_LEFT];
    const int32_t width = w[game::MyFormBase::WNDRET_BOX_WIDTH];
    const auto a = view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | c.first);
    const auto b = view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT | c.second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->x, leftEdge(c.text1, left + width / 3 - 16 + c.shift1));
    EXPECT_EQ(b->x + b->width, rightEdge(c.text2, left + width * 2 / 3 + 16 + c.shift2));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

class FriendShapes : public FriendDraw {
 protected:
  void SetUp() override {
    FriendDraw::SetUp();
    friends_ = MakeSet(4, 0);
    PutBank(friends_, 3, FontBank(46, 6, 8));
    FriendForm::SetResource(friends_);
    ClearScreen();
  }
  std::shared_ptr<orvel::ResourceManager> friends_;
};

TEST_F(FriendShapes, DigitImagesCountTheirDigitsAndMarkANegativeNumber) {
  FriendForm::DrawNumImage(g, 3, 0, 10, 10);
  EXPECT_EQ(FrameAt(11, 11), 0);
  EXPECT_EQ(FrameAt(17, 11), -1) << "one digit for 0";
  // -12: frame 45 of a bank of 46 frames, then the two digits, 2 apart.
  FriendForm::DrawNumImage(g, 3, -12, 10, 30, 2, orvel::Graphics::ANCHOR_LEFT);
  EXPECT_EQ(Row(11, 31, 8, 4), (std::vector<int32_t>{45, 1, 2, -1}));
  // Right-aligned and bottom-anchored: the number ends at x and y.
  FriendForm::DrawNumImage(g, 3, 37, 100, 60, 0, orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_BOTTOM);
  EXPECT_EQ(Row(89, 58, 6, 2), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(FrameAt(101, 58), -1);
  EXPECT_EQ(FrameAt(95, 61), -1);
}

TEST_F(FriendShapes, TheGradientStepsEveryFourPointsFromItsStartingStrip) {
  const auto gray = [](int32_t x, int32_t y) { return static_cast<int32_t>(At(x, y).r); };
  // 8 high: three steps of -30 from 100.
  FriendForm::DrawGradation(g, 0, 0, 0, 0, 10, 8, 100, 100, 100, 10, 10, 10);
  EXPECT_EQ(gray(5, 0), 100);
  EXPECT_EQ(gray(5, 3), 100);
  EXPECT_EQ(gray(5, 4), 70);
  EXPECT_EQ(gray(5, 7), 70);
  EXPECT_EQ(gray(5, 8), 0) << "cut at its height";
  // From source row 5: one step in, a first strip of 1 point.
  FriendForm::DrawGradation(g, 20, 0, 0, 5, 10, 8, 100, 100, 100, 10, 10, 10);
  EXPECT_EQ(gray(25, 0), 70);
  EXPECT_EQ(gray(25, 1), 40);
  EXPECT_EQ(gray(25, 4), 40);
  EXPECT_EQ(gray(25, 5), 10);
  EXPECT_EQ(gray(25, 7), 10);
  // Nothing without a size.
  FriendForm::DrawGradation(g, 40, 0, 0, 0, 0, 8, 100, 100, 100, 10, 10, 10);
  EXPECT_EQ(gray(40, 0), 0);
  // The friend service's gradient is the pages' one.
  game::FriendData::DrawGradation(g, 60, 0, 0, 5, 10, 8, 100, 100, 100, 10, 10, 10);
  for (int32_t y = 0; y < 9; ++y) EXPECT_EQ(gray(65, y), gray(25, y)) << y;
}

TEST_F(FriendShapes, TheBonusBandKeepsItsRowsByHeight) {
  const auto red = [](int32_t y) { return static_cast<int32_t>(At(5, y).r); };
  FriendForm::DrawBonusObi(g, 0, 0, 10, 5, 0x400000, 0x800000, 0xC00000);
  EXPECT_EQ(red(0), 0) << "nothing up to 5 high";
  FriendForm::DrawBonusObi(g, 0, 0, 10, 14, 0x400000, 0x800000, 0xC00000);
  EXPECT_EQ((std::vector<int32_t>{red(0), red(4), red(5), red(6), red(7), red(8), red(9), red(13), red(14)}),
            (std::vector<int32_t>{0x40, 0x40, 0x80, 0xC0, 0xC0, 0x80, 0x40, 0x40, 0}));
}

TEST_F(FriendDraw, TheNicknameAndSearchPanelsShowTheirGradientAndInputBoxes) {
  const auto rgb = [](int32_t x, int32_t y) {
    const engine::Color32 p = testsupport::ScreenAt(x, 20 + y);
    return std::array<int32_t, 3>{p.r, p.g, p.b};
  };
  struct Box {
    int32_t y;
    std::array<int32_t, 3> outline, fill;
  };
  struct Case {
    int32_t type;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {FriendForm::TYPE_INPUT_NAME, {{107, {184, 184, 184}, {255, 255, 255}}}},
      {FriendForm::TYPE_SEARCH, {{85, {106, 106, 106}, {152, 152, 152}}, {131, {184, 184, 184}, {255, 255, 255}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto page = Open(c.type);
    Paint(*page);
    // The panel's frame, then the gradient from its top strip's blue
    // towards (107, 220, 255) at its foot.
    EXPECT_EQ(rgb(12, 100), (std::array<int32_t, 3>{149, 149, 171}));
    EXPECT_EQ(rgb(13, 100), (std::array<int32_t, 3>{204, 206, 241}));
    EXPECT_EQ(rgb(20, 63), (std::array<int32_t, 3>{1, 125, 255}));
    const auto foot = rgb(20, 184);
    EXPECT_GT(foot[0], 90);
    EXPECT_GT(foot[1], 205);
    EXPECT_EQ(foot[2], 255);
    for (const Box& b : c.boxes) {
      SCOPED_TRACE(b.y);
      EXPECT_EQ(rgb(36, b.y + 12), b.outline) << "the box's outline";
      EXPECT_EQ(rgb(206, b.y + 12), b.outline);
      EXPECT_EQ(rgb(40, b.y + 1), b.fill) << "the box's inside";
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FriendDraw, TheOwnIdShowsInGroupsOfThreeDigitsFromTheRight) {
  ASSERT_EQ(MyFriend::GetInstance().GetFriendID(), orvel::String(u"1234567"));
  // The own id's box of the search page, 20 down on the 280 high view.
  const auto box = [] {
    std::vector<std::array<int32_t, 3>> px;
    for (int32_t y = 20 + 85; y < 20 + 109; ++y) {
      for (int32_t x = 36; x < 207; ++x) {
        const engine::Color32 p = testsupport::ScreenAt(x, y);
        px.push_back({p.r, p.g, p.b});
      }
    }
    return px;
  };
  auto page = Open(FriendForm::TYPE_SEARCH);
  Paint(*page);
  const auto shown = box();
  // The box drawn again with a text of its own.
  const auto with = [&](const char16_t* text) {
    ClearScreen();
    g.PushOrigin(0.0f, 20.0f, false);
    FriendForm::FillRect2(g, 36, 85, 171, 24, 0x6A6A6A, 0x989898);
    g.SetColor(255, 255, 255);
    g.DrawString(orvel::String(text), 120.0f, 91.0f, orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP);
    g.PopOrigin();
    return box();
  };
  EXPECT_TRUE(shown == with(u"1,234,567")) << "1 digit, 3 digits, 3 digits";
  EXPECT_FALSE(shown == with(u"1234567")) << "the plain id looks otherwise";
  EXPECT_FALSE(shown == with(u"123,456,7"));
}

TEST_F(FriendDraw, TheApprovalsNoteStandsInItsWindowsFooter) {
  const game::Friend who(u"13|Di|1|0|0");
  auto page = std::make_shared<FriendForm>(FriendForm::TYPE_APPROVE2, who);
  Forms().Push(page);
  Forms().ExecuteInitAndFinish();
  for (int32_t i = 0; i < 60; ++i) page->Update();
  Paint(*page);
  const auto w = game::MyFormBase::GetWindowLayout(212, 132, 4, 4, 21);
  const auto grey = [](const engine::Color32& p) {
    return std::abs(p.r - 181) <= 3 && std::abs(p.g - 181) <= 3 && std::abs(p.b - 186) <= 3;
  };
  const int32_t below = 20 + w[game::MyFormBase::WNDRET_BOTTOM] + 1;
  const int32_t footer = 20 + w[game::MyFormBase::WNDRET_BOX_BOTTOM];
  EXPECT_GT(CountPixels(0, footer, 240, below - 1 - footer, grey), 0) << "the note in the footer";
  EXPECT_EQ(CountPixels(0, below, 240, 280 - below, grey), 0) << "nothing of it below the window";
}

TEST_F(FriendDraw, TheMedalAmountSetsItsPicturesSideBySideByTheBoxesTheyCover) {
  // The medal digits (ten frames) and the medal from their corner, the GET
  // mark centred on its point as the demo content draws it: a 32-point
  // square of the coordinate sheet.
  SetBank(FriendForm::RESCOM_NUM22, FontBank(10, 6, 8));
  SetBank(FriendForm::RESCOM_MEDAL, FontBank(1, 12, 12));
  App().resCom_ = pack;
  auto friends = MakeSet(FriendForm::RESFRIEND_SEB_GET + 1, 0);
  friends->img = sys::Array<std::shared_ptr<orvel::Image>>{CoordSheet(40, 40)};
  PutBank(friends, FriendForm::RESFRIEND_SEB_GET, PieceBank(1, {{Piece(0, 0, -16, -16, 0, 0, 32, 32)}}));
  FriendForm::SetResource(friends);
  App().save_ = AppData::NewGameSave();
  App().save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] = 3;
  auto page = std::make_shared<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS2, game::Friend(u"12|Bo|3|0|0"));
  Forms().Push(page);
  Forms().ExecuteInitAndFinish();
  Paint(*page);
  // The bonus (10) in two digits of 6 x 8, every pixel of its leading one
  // shown, and the mark right of the last digit.
  ASSERT_EQ(MyFriend::GetInstance().PLAY_NEW_FRIEND_BONUS, 10);
  EXPECT_EQ(CountFrame(1), 6 * 8) << "the GET mark covers a digit";
  int32_t digitsRight = -1, markLeft = 240;
  for (int32_t y = 0; y < 280; ++y) {
    for (int32_t x = 0; x < 240; ++x) {
      if (FrameAt(x, y) == 1) digitsRight = std::max(digitsRight, x + 6);
      if (SourceAt(x, y)) markLeft = std::min(markLeft, x);
    }
  }
  ASSERT_GE(digitsRight, 0);
  EXPECT_GE(markLeft, digitsRight) << "the mark stands right of the amount";
  EXPECT_LT(markLeft, 240) << "the mark is drawn";
}

TEST_F(FriendDraw, TheBonusReportShowsItsMarksMedalDigitsAndThePushMarkFromFrame50) {
  // Common pictures: the medal digits (ten frames), the exclamation mark,
  // the medal and the push mark.
  SetBank(FriendForm::RESCOM_NUM22, FontBank(10, 6, 8));
  SetBank(FriendForm::RESCOM_EXCLAMATION_MARK00, FontBank(1, 4, 4));
  SetBank(FriendForm::RESCOM_MEDAL, FontBank(1, 12, 12));
  SetBank(FriendForm::RESCOM_PUSH, FontBank(1, 4, 4));
  App().resCom_ = pack;
  App().save_ = AppData::NewGameSave();
  App().save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] = 3;
  auto page = std::make_shared<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS2, game::Friend(u"12|Bo|3|0|0"));
  Forms().Push(page);
  Forms().ExecuteInitAndFinish();
  for (int32_t i = 0; i < FriendForm::PLAY_BONUS2_END_FRAME - 1; ++i) page->Update();
  ASSERT_EQ(page->GetFrame(), FriendForm::PLAY_BONUS2_END_FRAME - 1);
  Paint(*page);
  // The page's origin is 20 down; the window 220 x 118.
  const auto w = game::MyFormBase::GetWindowLayout(220, 118, 4, 4, 4);
  const int32_t top = 20 + w[game::MyFormBase::WNDRET_TOP];
  EXPECT_EQ(FrameAt(w[game::MyFormBase::WNDRET_LEFT] + 1, top + 1), 0) << "the mark at the left corner";
  EXPECT_EQ(FrameAt(w[game::MyFormBase::WNDRET_RIGHT] + 1, top + 1), 0) << "and at the right";
  // The bonus in the medal digits: its leading digit (the other frames
  // draw frame 0).
  const int32_t lead = std::to_string(MyFriend::GetInstance().PLAY_NEW_FRIEND_BONUS)[0] - '0';
  ASSERT_NE(lead, 0);
  EXPECT_GT(CountFrame(lead), 0) << "the bonus in the medal digits";
  const int32_t pushX = w[game::MyFormBase::WNDRET_RIGHT] - 5 + 1;
  const int32_t pushY = 20 + w[game::MyFormBase::WNDRET_BOTTOM] - 5 + 1;
  EXPECT_EQ(FrameAt(pushX, pushY), -1) << "no push mark before frame 50";
  page->Update();
  Paint(*page);
  EXPECT_EQ(FrameAt(pushX, pushY), 0);
  // At the bonus maximum no amount is shown.
  App().save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] = FriendForm::NEWFRIEND_BONUS_MAX;
  Paint(*page);
  EXPECT_EQ(CountFrame(lead), 0);
}

TEST_F(FriendDraw, APlayerPageShowsTheRankOnceTheDetailsHaveOne) {
  SetBank(FriendForm::RESCOM_NUM32, FontBank(10, 6, 8));
  SetBank(FriendForm::RESCOM_EXCLAMATION_MARK00, FontBank(1, 4, 4));
  App().resCom_ = pack;
  auto gamePack = MakeSet(FriendForm::RESGAME_GUILD_RANK + 1, 0);
  PutBank(gamePack, FriendForm::RESGAME_GUILD_RANK, FontBank(2, 16, 8));
  App().resGame_ = gamePack;
  const game::Friend who(u"13|Di|1|0|0");
  auto page = std::make_shared<FriendForm>(FriendForm::TYPE_APPLY, who);
  Forms().Push(page);
  Forms().ExecuteInitAndFinish();
  Paint(*page);
  EXPECT_EQ(CountFrame(6), 0) << "no details yet: no rank";
  EXPECT_EQ(CountFrame(1), 0) << "and no badge";
  gametest::AnswerTable("gamedata.php", "t_gamedata_chal",
                        "OK\n" + gametest::GameDataRow(13, {{"s_info", "T"}, {"rank", "6"}, {"playpoint", "1"}}));
  FriendForm::UpdateFriendInfo(who);
  ASSERT_TRUE(FriendForm::GetFriendInfo(13).has_value());
  ASSERT_EQ(FriendForm::GetFriendInfo(13)->Rank, 6);
  Paint(*page);
  EXPECT_GT(CountFrame(6), 0) << "the rank in its digits";
  EXPECT_GT(CountFrame(1), 0) << "beside the badge";
  const auto w = game::MyFormBase::GetWindowLayout(212, 118, 4, 4, 4);
  EXPECT_EQ(FrameAt(w[game::MyFormBase::WNDRET_LEFT] + 1, 20 + w[game::MyFormBase::WNDRET_TOP] + 1), 0)
      << "a confirmation window has the exclamation marks";
}

}  // namespace
}  // namespace gametest
