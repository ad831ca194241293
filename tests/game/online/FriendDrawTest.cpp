// What the friend pages paint: the banner grows from a thin band and shows
// its commands only from frame 24, a page with a running worker draws only
// the connecting window, and the friend list as a whole (kept as a picture
// in /tmp for a look).

#include <gtest/gtest.h>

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
#include "tests/game/core/SceneKit.h"
#include "tests/game/online/OnlineKit.h"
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
    online_ = std::make_unique<onlinekit::OnlineScope>();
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

  std::unique_ptr<onlinekit::OnlineScope> online_;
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

TEST_F(FriendDraw, TheFriendListIsKeptAsAPicture) {
  MyFriend::GetInstance().SetFriendName(u"Ace");
  onlinekit::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0,12|Cy|1|0|0,13|Di|3|90|0");
  onlinekit::AnswerTable("gamedata.php", "t_gamedata_chal",
                         "OK\n" + onlinekit::GameDataRow(13, {{"s_info", "T"}, {"rank", "4"}, {"playpoint", "12345"}}));
  auto list = Open(FriendForm::TYPE_FRIEND_LIST);
  Settle(list);
  ASSERT_TRUE(FriendForm::GetFriendInfo(13).has_value());
  Paint(*list);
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
  const std::filesystem::path file = std::filesystem::path(dir ? dir : temp_.Path().string()) / "friend_list.png";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_TRUE(std::filesystem::exists(file));
  // The window's rows: the request row and two friends lit, the empty slots
  // in their green.
  const auto lit = testsupport::ScreenLitBounds();
  EXPECT_LT(lit[0], 20);
  EXPECT_GT(lit[2], 220);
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
}

TEST_F(FriendShapes, TheBonusBandKeepsItsRowsByHeight) {
  const auto red = [](int32_t y) { return static_cast<int32_t>(At(5, y).r); };
  FriendForm::DrawBonusObi(g, 0, 0, 10, 5, 0x400000, 0x800000, 0xC00000);
  EXPECT_EQ(red(0), 0) << "nothing up to 5 high";
  FriendForm::DrawBonusObi(g, 0, 0, 10, 14, 0x400000, 0x800000, 0xC00000);
  EXPECT_EQ((std::vector<int32_t>{red(0), red(4), red(5), red(6), red(7), red(8), red(9), red(13), red(14)}),
            (std::vector<int32_t>{0x40, 0x40, 0x80, 0xC0, 0xC0, 0x80, 0x40, 0x40, 0}));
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
  onlinekit::AnswerTable("gamedata.php", "t_gamedata_chal",
                         "OK\n" + onlinekit::GameDataRow(13, {{"s_info", "T"}, {"rank", "6"}, {"playpoint", "1"}}));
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
