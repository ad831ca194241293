// The screen table's rows of the lobby and team screens.

#include "tests/game/menus/ScreenTable.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/platform/panel/FepPanel.h"
#include "game/boot/RecordHooks.h"
#include "game/core/MainPanel.h"
#include "game/data/DecorationData.h"
#include "game/data/EmblemData.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace {

// The top screen as a sub-screen, or none.
std::shared_ptr<game::SubForm> LobbyRowsTop() {
  // The cast gives null when the top screen is of another class or there is none. Callers test the
  // result before using it.
  return std::dynamic_pointer_cast<game::SubForm>(game::FormManager::GetInstance().GetTopForm());
}

// Frames until the screen's worker has ended and its outcome is taken.
void LobbyRowsAwaitWorker(game::SubForm& form, const std::function<void()>& frame) {
  // Either condition ends the wait, because a worker's outcome may close the screen instead of
  // returning it to THSTATE_NONE. Frames are passed in since the outcome is taken on the game's
  // side, not by the worker.
  EXPECT_TRUE(testsupport::SpinUntil(
      [&] { return !form.IsAlive() || form.thState_.load() == game::SubForm::THSTATE_NONE; }, frame));
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::LobbyRows() {
  return {
      {SubForm::TYPE_TEAM_INFO, "the decorations' page, one decoration looked at, then back",
       [](ScreenTable& b) {
         const auto& decorations = b.App().decorationData_;
         for (int32_t i = 0; i < decorations.Length(); ++i) {
           // The table may have gaps, hence the null test above. Marking each decoration as found
           // makes sure that the page has one to select whatever the game's progress.
           if (decorations[i]) decorations[i]->state_ = game::BaseData::STATE_FINDED;
         }
         return std::make_shared<SubForm>(SubForm::TYPE_TEAM_INFO);
       },
       [](ScreenTable& b, SubForm& form) {
         // Two steps to the right lead from the opening page to the decorations. The next
         // assertion names the page, so a page added in between shows up there and not as a
         // puzzling failure later.
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_RIGHT);
         ASSERT_EQ(form.page_, SubForm::TEAMINFO_DECORATION_PAGE);
         // The cells of qlist1_ hold decoration ids, with -1 for none. With -1 in the first cell
         // the select below would have no decoration to open.
         ASSERT_NE(form.qlist1_[0][0], -1) << "the demo content has decorations";
         b.Tap(Canvas::KEY_SELECT);
         const auto info = LobbyRowsTop();
         ASSERT_TRUE(info);
         ASSERT_EQ(info->type_, SubForm::TYPE_DECORATION_INFO);
         ASSERT_TRUE(info->decoration_);
         // The information must be for the decoration under the cursor, so the ids are compared
         // and not just the screen's type.
         EXPECT_EQ(info->decoration_->id_, form.qlist1_[0][0]);
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
         // The information has closed and the page beneath is on top again. Both sides are plain
         // FormBase pointers, so this compares identity.
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_TEAM_REGIST, "an empty name refused, a name typed, confirmed and registered",
       [](ScreenTable& b) {
         // The number of times the event has run is kept before the opening, as it grows with each
         // registration. The check expects exactly one more.
         b.count_ = b.App().eventNum_[212];
         return std::make_shared<SubForm>(SubForm::TYPE_TEAM_REGIST);
       },
       [](ScreenTable& b, SubForm& form) {
         // Names are typed into the game's own panel.
         testsupport::ConfigSnapshot config;
         // The setting is static and would reach other tests, so the snapshot above is taken
         // before it is changed.
         orvel::Config::GUI_INPUTPANEL = true;
         // The registration's service is scripted: offline the friend service refuses it.
         SubForm::SetThreadBody(SubForm::THMODE_TEAM_REGIST, [](SubForm::ThreadFrame&) {});
         // The scripted body is installed for the whole class, not for this form. The guard puts
         // the usual hooks back on each way out of this function, including the early return of a
         // failed ASSERT.
         const sys::ScopeGuard reinstall([] { game::InstallRecordHooks(); });
         // Up moves from the name to the confirming button, and Down further on moves back.
         // Confirming first, with nothing typed, is what brings the refusal.
         b.Tap(Canvas::KEY_UP);
         b.Tap(Canvas::KEY_SELECT);
         const auto refused = LobbyRowsTop();
         // Had no dialog opened, the top screen would be the form itself, which is not null. Hence
         // the second half of the test.
         ASSERT_TRUE(refused && refused.get() != &form);
         EXPECT_EQ(refused->GetText().ToUtf8(), "名前を入力してください");
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
         const auto& panel = form.GetPanel();
         ASSERT_NE(panel, nullptr) << "the name panel opened";
         // The text is set directly and the panel's button is then triggered as an action, so no
         // key of the panel has to be simulated.
         panel->txtBox->SetText(u"Hawk");
         panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
         orvel::panel::FepPanel::ResetForTest();
         // The panel's state and the input guard are cleared so that the taps below are not held
         // back, and the frame lets the form go on with the name.
         Canvas::GetInstance().SetInputGuard(0);
         b.Frame();
         b.Tap(Canvas::KEY_UP);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = LobbyRowsTop();
         // This time the same two keys must lead to a question and not to the refusal, which shows
         // that the name has arrived.
         ASSERT_TRUE(question && question->type_ == SubForm::TYPE_DIALOG);
         EXPECT_EQ(question->GetText().ToUtf8(), "この内容で宜しいですか？\n※他の人へ公開されます");
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
         // The wait has to happen inside this function: the scripted service stays in place only
         // until the guard above runs at its end.
         LobbyRowsAwaitWorker(form, [&b] { b.Frame(); });
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         // The saved name ends in a \b character after the four typed letters, so a comparison
         // with the plain name would fail.
         EXPECT_EQ(b.App().save_->strs[AppData::SAVES_NAME], String(u"Hawk\b"));
         EXPECT_EQ(b.App().eventNum_[212], b.count_ + 1) << "the registration's event ran";
       },
       {"", ""}},
      {SubForm::TYPE_EMBLEM_SELECT, "the first emblem's first image chosen",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_EMBLEM_SELECT);
         // Both entries start at -1, meaning that no emblem and no image is chosen yet.
         form->list1_ = game::IntArray{-1, -1};
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The first select picks the emblem and only switches to its images; the second picks the
         // image and closes the screen with 0.
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_EQ(form.mode_, 1) << "the emblem's images show";
         ASSERT_TRUE(form.embelm_);
         EXPECT_EQ(form.embelm_->id_, 0);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 0, nullptr},
      {SubForm::TYPE_LOBBY, "help asked for from the buttons, then left while asking",
       [](ScreenTable& b) {
         // The request is stored in the save data and outlives the lobby, so it is lowered here.
         // Otherwise a later opening would find it raised already and prove nothing.
         b.App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOBBY);
         auto player = std::make_shared<game::LobbyPlayer>();
         player->friendId_ = 1234;
         form->lobbyList_ = {player};
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The lobby fades in first and reaches its running mode only after these frames, so the
         // labels and the buttons are tried after that.
         b.Frames(SubForm::LOBBY_FADE_FRAMES);
         ASSERT_EQ(form.mode_, SubForm::LOBBY_MODE_RUN);
         EXPECT_EQ(ShownLabels(), ConfiguredLabels(SubForm::TYPE_LOBBY)) << "the labels once it runs";
         // The two values put the focus on the buttons and choose the first of them, as a touch
         // would. The select key then acts on that button.
         Touch(GameView::VALUE_FOCUS, 1);
         Touch(GameView::VALUE_SELECT2, 0);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = LobbyRowsTop();
         ASSERT_TRUE(question && question->type_ == SubForm::TYPE_DIALOG);
         EXPECT_EQ(question->GetText().ToUtf8(), "他のチームへ協力を求めます");
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
         // The request goes through the screen's worker, so the saved value is read only once the
         // worker is done.
         LobbyRowsAwaitWorker(form, [&b] { b.Frame(); });
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED], 1) << "the request is raised";
         EXPECT_TRUE(b.PressLabel("戻る"));
         // Leaving fades out over as many frames as entering did. Without them the lobby would
         // still be open when the row ends, and its pictures still held.
         b.Frames(SubForm::LOBBY_FADE_FRAMES);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED], 1) << "the request outlives the lobby";
         EXPECT_EQ(b.App().resLobby_, nullptr) << "the lobby's pictures are released";
       },
       {"", ""}},
      {SubForm::TYPE_FRIEND_INVITE, "an invitation sent, its bonus taken, then left",
       [](ScreenTable& b) {
         // With this at 0 the invitation counts as the first one and brings the bonus. Taking the
         // bonus sets it to 1, so it is cleared for each opening.
         b.App().save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL] = 0;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FRIEND_INVITE);
         form->chara_ = b.App().GetLeader();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         // The bonus screen is not up right after the select; the frame gives the invitation time
         // to be dealt with.
         b.Frame();
         const auto gift = LobbyRowsTop();
         ASSERT_TRUE(gift && gift->type_ == SubForm::TYPE_GIFT) << "the first invitation's bonus";
         ASSERT_TRUE(gift->data_ && gift->data_->GetItem());
         EXPECT_EQ(gift->data_->GetItem()->GetItemId(), game::ItemData::ID_MEDAL);
         EXPECT_EQ(gift->data_->opt_[0], AppData::GetFriendInviteBonus());
         // The frames are drawn for the gift, not for the invitation screen, because the gift is
         // on top and takes its select only after RESULT_SELECT_FRAME.
         b.DrawnFrames(*gift, SubForm::RESULT_SELECT_FRAME);
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL], 1) << "the bonus is not offered again";
       }},
  };
}

}  // namespace gametest
