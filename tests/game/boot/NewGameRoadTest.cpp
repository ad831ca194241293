// From the title into the base over the demo content, with scripted input:
// start on an empty slot opens the leader creation, a name typed into the
// text-entry panel names the leader, the two pages are finished, the new
// game is built on the worker and the title fades into the base screen;
// saved and continued, the title fades into the base again with that
// leader.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/platform/panel/MainPanel.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/BootKit.h"
#include "tools/democontent/Generator.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::SubForm;
using game::TitleForm;
using orvel::Canvas;
using orvel::String;

class NewGameRoad : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    orvel::Config::GUI_DIALOG = true;
    orvel::Config::GUI_INPUTPANEL = true;
    orvel::TextLayout::ClearPictographs();
    App();
    orvel::RecordStore::CreateRecordStore();
    democontent::WritePack(
        democontent::BuildPack(testsupport::SourceDir() / "tools" / "democontent" / "data"), temp_.Path() / "assets");
  }
  void TearDown() override {
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    orvel::panel::FepPanel::ResetForTest();
    orvel::TextLayout::ClearPictographs();
    orvel::Config::GUI_INPUTPANEL = false;
    BootWorld::TearDown();
  }
  static FormManager& Forms() { return FormManager::GetInstance(); }
  bool FramesUntil(const std::function<bool()>& done) { return testsupport::SpinUntil(done, [this] { Frame(); }); }
  // A key pressed for one frame and let go in the next.
  void Tap(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    Frame();
    canvas.KeyUp(key);
    Frame();
  }
  // The title of the run: the base screen lets go of the game's own
  // reference when it starts.
  std::shared_ptr<TitleForm> Title() {
    return title_ ? title_ : std::dynamic_pointer_cast<TitleForm>(App().frmTitle_);
  }
  std::shared_ptr<TitleForm> title_;
  std::shared_ptr<SubForm> TopSub() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  void BootToTitle() {
    auto save = AppData::NewSystemSave();
    save->ints[AppData::SYSSAVEI_VER] = 211;
    save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
    Forms().ChangeCurrentForm(App().frmBoot_, false);
    ASSERT_TRUE(FramesUntil([this] {
      return Forms().GetTopForm() == App().frmTitle_ ||
             dynamic_cast<game::BootForm&>(*App().frmBoot_).GetState() == game::BootForm::STATE_ERROR;
    }));
    ASSERT_EQ(Forms().GetTopForm(), App().frmTitle_);
    title_ = Title();
  }
  // Enters the text into the open text-entry panel and presses its OK, as
  // the panel's own button does (the engine takes typed text only under
  // the host's frame loop); then the window's panel closes and the forms
  // run again.
  void TypeName(const char16_t* text) {
    const auto panel = std::dynamic_pointer_cast<orvel::panel::MainPanel>(orvel::panel::FepPanel::Current());
    ASSERT_NE(panel, nullptr) << "the text-entry panel is open";
    EXPECT_EQ(app_.GetGUI_Mode(), orvel::IApplication::GUI_MODE_INPUT);
    panel->txtBox->SetText(text);
    panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    orvel::panel::FepPanel::ResetForTest();
    app_.EndGUI_InputOK();
    Frame();
  }
  // The title fades into the base screen.
  void IntoTheBase() {
    ASSERT_TRUE(FramesUntil([this] {
      const auto top = TopSub();
      return Title()->GetState() == TitleForm::STATE_CLOSE || (top && top->type_ == SubForm::TYPE_DIALOG);
    }));
    ASSERT_EQ(Title()->GetState(), TitleForm::STATE_CLOSE) << TopSub()->GetText().ToUtf8();
    ASSERT_TRUE(FramesUntil([this] { return std::dynamic_pointer_cast<game::GameForm>(Forms().GetTopForm()) != nullptr; }));
    EXPECT_EQ(Forms().GetTopForm(), App().frmGame_);
  }
};

TEST_F(NewGameRoad, ANamedLeaderStartsANewGameAndAContinuedGameReturnsToTheBase) {
  ASSERT_NO_FATAL_FAILURE(BootToTitle());
  // Start on the empty slot opens the leader creation.
  Tap(Canvas::KEY_SELECT);
  auto creation = TopSub();
  ASSERT_NE(creation, nullptr);
  ASSERT_EQ(creation->type_, SubForm::TYPE_CREATE_PC);
  EXPECT_EQ(creation, Title()->newGameDialog_);

  // Row 0: the name through the text-entry panel.
  Tap(Canvas::KEY_SELECT);
  ASSERT_NO_FATAL_FAILURE(TypeName(u"ルミナ"));
  EXPECT_EQ(creation->chara_->name_, String(u"ルミナ\b"));
  EXPECT_EQ(creation->chara_->omit_, String(u"ルミ\b"));

  // Up from row 0 is the next row; then up from row 0 of page 1 the finish.
  Tap(Canvas::KEY_UP);
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(creation->page_, 1);
  Tap(Canvas::KEY_UP);
  Tap(Canvas::KEY_SELECT);
  const auto question = TopSub();
  ASSERT_NE(question, creation) << "free points are left: the screen asks";
  Tap(Canvas::KEY_LEFT);
  Tap(Canvas::KEY_SELECT);

  // The new game is built and the title fades into the base.
  ASSERT_NO_FATAL_FAILURE(IntoTheBase());
  ASSERT_NE(App().save_, nullptr);
  const auto leader = App().characters_[AppData::CHARA_LEADER];
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->name_, String(u"ルミナ\b"));
  EXPECT_EQ(leader, Title()->playerChara_);

  // The opening leads into the pub the demo content fills: the seat
  // table, the master behind the counter, the aircraft shop's keeper
  // seated, the quest board, the leader at the end of its walk; the first
  // visit's event runs once and nothing is left covering the base.
  const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return base->state_ == game::GameForm::STATE_PUB; }));
  for (int32_t i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Forms().GetTopForm(), App().frmGame_);
  EXPECT_EQ(App().eventNum_[100], 1);
  int32_t seats = 0;
  for (const auto& table : base->seatTable_) seats += static_cast<int32_t>(table.size());
  EXPECT_EQ(seats, 14);
  const auto find = [&](int32_t type, int32_t chara) -> game::RoomObjectPtr {
    for (const auto& o : App().pubObjects_) {
      if (!o || o->type_ != type) continue;
      const auto c = o->GetChara();
      if (chara < 0 || (c && c->id_ == chara)) return o;
    }
    return nullptr;
  };
  const auto master = find(game::RoomObject::TYPE_MASTER, 5);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ((std::array<float, 2>{master->x_, master->y_}), (std::array<float, 2>{21, 42}));
  const auto keeper = find(game::RoomObject::TYPE_SHOP, AppData::CHARA_PLANE_SHOP);
  ASSERT_NE(keeper, nullptr);
  EXPECT_NE(keeper->sitTableIndex_, -1);
  const auto board = find(game::RoomObject::TYPE_QUEST, -1);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ((std::array<float, 2>{board->x_, board->y_}), (std::array<float, 2>{122, 177}));
  const auto walker = find(game::RoomObject::TYPE_CHARA, AppData::CHARA_LEADER);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ((std::array<float, 2>{walker->x_, walker->y_}), (std::array<float, 2>{70, 195}));

  // Saved and continued: the base again, with the same leader.
  App().OnSaveGame();
  EXPECT_EQ(App().frmTitle_, nullptr) << "the base screen keeps no title";
  App().frmTitle_ = title_;
  Forms().ChangeCurrentForm(App().frmTitle_, false);
  // The title's set-up lets go of the game in play.
  ASSERT_TRUE(FramesUntil([this] { return Forms().GetTopForm() == App().frmTitle_ && !App().save_; }));
  Frame();
  Tap(Canvas::KEY_SELECT);
  ASSERT_NO_FATAL_FAILURE(IntoTheBase());
  EXPECT_EQ(App().characters_[AppData::CHARA_LEADER]->name_, String(u"ルミナ\b"));
}

}  // namespace
}  // namespace gametest
