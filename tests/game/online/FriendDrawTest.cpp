// What the friend pages paint: the banner grows from a thin band and shows
// its commands only from frame 24, a page with a running worker draws only
// the connecting window, and the friend list as a whole (kept as a picture
// in /tmp for a look).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

}  // namespace
}  // namespace gametest
