// Every screen type that runs, opened by its number over the base on the
// menu bench, driven as a player drives it, and closed with the result its
// opener reads; the reserved types and the rows no screen uses open, show
// their configured labels and stay until something removes them. Opening
// and closing each of them a hundred times leaves no image, resource bank
// or offscreen target behind.

#include "tests/game/menus/ScreenTable.h"

#include <gtest/gtest.h>

namespace gametest {

// The table starts with the dialogs, talks and menus written out here, goes on with the types that
// merely stay open, and then takes in the rows of the other families. A type may appear several
// times, once for each way of leaving it. Both tests call this for a table of their own, and
// nothing is opened until a row's maker is run.
std::vector<ScreenTable::Row> ScreenTable::Rows() {
  std::vector<Row> rows = {
      {SubForm::TYPE_DIALOG, "a message dialog: right, select",
       [](ScreenTable&) {
         // Tabs part the button labels, here into three. Buttons are counted from 0, so one step
         // to the right and a select give the result 1.
         return SubForm::MakeDialog(String(u"この機体をどうしますか？"), String(u"修理\t売却\tやめる"));
       },
       [](ScreenTable& b, SubForm&) {
         b.Press(Canvas::KEY_RIGHT);
         b.Press(Canvas::KEY_SELECT);
       },
       true, 1, nullptr},
      {SubForm::TYPE_DIALOG, "a message dialog left by its back label",
       [](ScreenTable&) { return SubForm::MakeDialog(String(u"了解？")); },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
      {SubForm::TYPE_NO_MYMENU, "the site question answered with its second button",
       [](ScreenTable&) { return SubForm::MakeNoMymenu(String(u"サイトへ？")); },
       [](ScreenTable& b, SubForm&) {
         b.Press(Canvas::KEY_RIGHT);
         b.Press(Canvas::KEY_SELECT);
       },
       true, 1, nullptr},
      {SubForm::TYPE_DIALOG_INSTALL, "the install offer left by its back label",
       [](ScreenTable&) { return SubForm::MakeInstallDialog(String(u"島めぐり日誌"), String(u"org.example.app")); },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
      {SubForm::TYPE_KIYAKU, "the terms agreed by a tap on agree", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         // The touch puts the choice on agree and the select after it confirms it, so both are
         // needed for the result 0.
         Touch(GameView::VALUE_SELECT, SubForm::KIYAKU_AGREE);
         b.Press(Canvas::KEY_SELECT);
       },
       true, 0,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 1) << "the agreement is recorded";
       }},
      {SubForm::TYPE_FLOOR_INFO, "a bay's information left by its back label",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
         form->floor_ = AFloor();
         // An EXPECT, because gtest's ASSERT macros return void and cannot stand in a function
         // that returns a form.
         EXPECT_NE(form->floor_, nullptr) << "the new game has a bay";
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_FLOOR_INFO, "a busy laboratory's work stopped with its yes, then left by back",
       [](ScreenTable& b) {
         // Noted before the screen opens, so that the check can ask for exactly one more run of
         // the cancel event.
         b.count_ = b.App().eventNum_[game::AppData2::EVENT_LABO_CANCEL];
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
         form->floor_ = BusyLab();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         // The touch and the select together ask for the work to be stopped. That opens a question
         // over the information, and the question is then the top form.
         Touch(GameView::VALUE_SELECT2, 1);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         // The cast is null if the top form is of another class, so this has to stop the steps
         // before question is read.
         ASSERT_TRUE(question);
         ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
         // Searching backwards from position 0 can match only at the very start, so this tests for
         // a prefix and lets the question go on with further text.
         EXPECT_EQ(question->GetText().ToUtf8().rfind("作業を中止しますか？", 0), 0u) << question->GetText().ToUtf8();
         // The cursor stands on the first button, so the select that follows means yes.
         EXPECT_EQ(question->GetCursor(), 0);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form)) << "stopping keeps the information";
         EXPECT_EQ(form.floor_->laboTask_.type_, game::LaboTask::TYPE_NONE) << "the work is given up";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().eventNum_[game::AppData2::EVENT_LABO_CANCEL], b.count_ + 1) << "the cancel event ran";
       }},
      {SubForm::TYPE_LOGIN_NEWS, "the day's bulletin closed by select after its pause",
       [](ScreenTable& b) {
         // The flag gives the bulletin something to tell. The next bulletin row clears the same
         // flag and expects the screen to close by itself.
         b.App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
         form->list1_ = game::IntArray({2026, 12, 30, 3, 12, 0, 0, 0});
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Press(Canvas::KEY_SELECT);
         EXPECT_TRUE(OnStack(b.Top())) << "select is ignored during the pause";
         EXPECT_EQ(form.mode_, 0);
         // These frames let the pause pass, after which the same key that was ignored before
         // closes the bulletin.
         b.Frames(5);
         b.Press(Canvas::KEY_SELECT);
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_LOGIN_NEWS, "the bulletin before there is anything to tell closes at once",
       [](ScreenTable& b) {
         // Only this one bit is cleared, and the other flags of the save keep their values. A
         // single frame is then enough for the screen to close.
         b.App().save_->lngs[AppData::SAVEL_FLAG] &= ~AppData::FLAG_YARROW;
         return std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
       },
       [](ScreenTable& b, SubForm&) { b.Frame(); }, true, -1, nullptr},
      {SubForm::TYPE_CREATE_PC, "the leader's creation left from its first page", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         // On the first page there is no earlier page to return to, so back leaves the whole
         // screen with -1.
         EXPECT_EQ(form.page_, 0);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.page_, 0); }},
      {SubForm::TYPE_CREATE_PUPIL, "a pupil's creation left from its first page", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         // The row hands over no character, so the screen has to make the pupil itself. The ASSERT
         // keeps the next line from reading through a null pointer.
         ASSERT_TRUE(form.chara_);
         EXPECT_EQ(form.chara_->type_, game::Character::TYPE_PUPIL);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_TALK, "a record of the talk table typed out and closed by select",
       [](ScreenTable&) { return SubForm::MakeTalkForm(0, String()); },
       [](ScreenTable& b, SubForm& form) {
         // The greeting has six characters, and 30 frames are ample for it to type out with no key
         // pressed.
         b.Frames(30);
         EXPECT_TRUE(form.textLay_->IsEnd()) << "a short page types out by itself";
         EXPECT_EQ(form.textLay_->GetText().ToUtf8(), "こんにちは。");
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_TALK, "a text talk: select while typing shows the page, then turns it, then closes",
       [](ScreenTable&) {
         // With -1 in place of a record number the form takes its text from the second argument.
         // The two adjacent literals are joined into one string, and the tab between them parts it
         // into two pages.
         return SubForm::MakeTalkForm(-1, String(u"最初のページはしばらく打ち出されている長さです\t"
                                                 u"次のページもしばらく打ち出されている長さです"),
                                      String());
       },
       [](ScreenTable& b, SubForm& form) {
         // The pages are long enough to be still typing when the first select comes. With a short
         // text that select would turn the page, and the four selects below would each do
         // something else.
         ASSERT_FALSE(form.textLay_->IsEnd());
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(form.textLay_->IsEnd()) << "the page is shown whole";
         EXPECT_EQ(form.textIdx_, 0) << "and not turned";
         EXPECT_TRUE(OnStack(b.Top()));
         // The second of four selects: the first shows page 0 whole, this one turns to page 1, the
         // third shows that page whole and the fourth closes the talk.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.textIdx_, 1);
         EXPECT_FALSE(form.textLay_->IsEnd()) << "a turned page types anew";
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(form.textLay_->IsEnd());
         EXPECT_EQ(form.textIdx_, 1);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_EVENT, "two events, each moved on by select once its animation has run",
       [](ScreenTable& b) {
         // The banks are put in place before the form opens, since the steps expect the first
         // event's bank to be loaded from the start.
         b.PutEventBanks();
         // A tab parts the two events, and in each the id stands before the ampersand and the text
         // after it.
         return SubForm::MakeEvent(String(u"0&うれしい\t1&かなしい"), String());
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_NE(form.resEvents_[0], nullptr) << "the first event's banks are loaded";
         // Five drawn frames are fewer than the animation needs, so the select is ignored. The 17
         // drawn next bring the total to 22, and then it is taken.
         b.DrawnFrames(form, 5);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.page_, 0) << "too early to move on";
         b.DrawnFrames(form, 17);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_EQ(form.resEvents_[0], nullptr) << "another id releases the first";
         EXPECT_NE(form.resEvents_[1], nullptr);
         // The second event plays an animation of its own, so the frames drawn for the first do
         // not count for it.
         b.DrawnFrames(form, 17);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) {
         // The test still holds the closed form, so its bank slots can be read here.
         for (const auto& bank : form.resEvents_) EXPECT_EQ(bank, nullptr) << "closing releases the banks";
       }},
      {SubForm::TYPE_NEWS, "an article of two pages turned by select and closed",
       [](ScreenTable& b) {
         // The article has to be long enough for two pages, as the number of selects below depends
         // on it.
         b.App().newsTexts_[0] = Lines(9);
         b.count_ = b.App().save_->ints[AppData::SAVEI_NEWS_COUNT];
         return SubForm::MakeNews(0, String());
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_EQ(form.pagesNum_, 2);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_TRUE(OnStack(b.Top()));
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_NEWS_COUNT], b.count_ + 1) << "the article counts as read";
       }},
      {SubForm::TYPE_WAIT, "a wait of three frames", [](ScreenTable&) { return SubForm::MakeWait(3); },
       [](ScreenTable& b, SubForm& form) {
         // Two of the three frames leave the wait on top and the third ends it. No key is needed,
         // and the result is -1.
         b.Frames(2);
         EXPECT_TRUE(OnStack(b.Top()));
         EXPECT_EQ(b.Top().get(), static_cast<orvel::FormBase*>(&form));
         b.Frame();
       },
       true, -1, nullptr},
      {SubForm::TYPE_DIALOG_MEDAL, "the medal question the medals held cannot pay starts on no",
       [](ScreenTable& b) {
         b.count_ = b.App().GetMedal();
         // The price is one medal more than the player holds: with 5 held it asks for 6. The
         // cursor then starts on no, so a careless select gives 1.
         return SubForm::MakeMedalDialogYesNo(String(u"使いますか？"), b.count_ + 1, -1);
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.GetCursor(), 1);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1, [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().GetMedal(), b.count_); }},
      {SubForm::TYPE_DIALOG_MEDAL, "the medal question the medals held pay answered yes spends nothing",
       [](ScreenTable& b) {
         b.count_ = b.App().GetMedal();
         // The price is exactly what is held, which is still enough: with 5 held it asks for 5 and
         // the cursor starts on yes. The dialog only reports the answer, so the medals stay as
         // they were and paying is left to its opener.
         return SubForm::MakeMedalDialogYesNo(String(u"使いますか？"), b.count_, -1);
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.GetCursor(), 0);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 0, [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().GetMedal(), b.count_); }},
      {SubForm::TYPE_DIALOG_STAMINA, "the stamina notice understood",
       [](ScreenTable& b) {
         PutStaminaItem(b);
         return SubForm::MakeStaminaDialog();
       },
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, 0, nullptr},
      {SubForm::TYPE_DIALOG_STAMINA, "the stamina notice's medal button with too few medals tells so",
       [](ScreenTable& b) {
         PutStaminaItem(b);
         // With the stamina at 0, any refill would show in the check, which expects it to be 0
         // still.
         b.App().save_->ints[AppData::SAVEI_STAMINA] = 0;
         b.count_ = b.App().GetMedal();
         return SubForm::MakeStaminaDialog();
       },
       [](ScreenTable& b, SubForm&) {
         // The cursor starts on the understood button, as the row above shows, so one step to the
         // right reaches the medal button.
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
         TellsTooFewMedals(b);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().GetMedal(), b.count_);
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_STAMINA], 0);
       }},
      {SubForm::TYPE_DIALOG_MONEY, "the money notice understood",
       [](ScreenTable&) { return SubForm::MakeMoneyDialog(2500); },
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, 0, nullptr},
      {SubForm::TYPE_DIALOG_MONEY, "the money notice's medal button with too few medals tells so",
       [](ScreenTable& b) {
         b.count_ = b.App().GetMedal();
         // The sum grows with the medals held, so that they fall short whatever the game starts
         // with: 5 medals give 6000. The multiplication is done in 64 bits.
         return SubForm::MakeMoneyDialog(int64_t{b.count_ + 1} * 1000);
       },
       [](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
         TellsTooFewMedals(b);
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().GetMedal(), b.count_); }},
      {SubForm::TYPE_MAIN_MENU, "the main menu left by its back label", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frames(3);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_MAIN_MENU, "the team menu opened beside it, closed by left, then the main menu left",
       [](ScreenTable&) { return std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39); },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         // The main menu stays on the stack under the team menu, and submenuParent_ leads back to
         // it.
         b.ChooseEntry(form, SubForm::MENU_TEAM);
         const auto team = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(team);
         EXPECT_EQ(team->type_, SubForm::TYPE_TEAM_MENU);
         EXPECT_EQ(team->submenuParent_.get(), &form);
         b.Frames(3);
         // Left closes the team menu alone. The main menu is then on top again and needs its own
         // back label to close.
         b.Tap(Canvas::KEY_LEFT);
         EXPECT_FALSE(OnStack(team));
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_ACTION_MENU, "the action menu left by its back label", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frames(3);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_SYSTEM_MENU, "the system menu left by its back label", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frames(3);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_SAVE_MENU, "the save menu's continue", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         // Continuing closes the menu with 0, which its opener can tell from the -1 of leaving by
         // back.
         b.ChooseEntry(form, SubForm::MENU_CONTINUE);
       },
       true, 0, nullptr},
      {SubForm::TYPE_SAVE_MENU, "the save menu's deletion answered no, then the menu left", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         b.ChooseEntry(form, SubForm::MENU_DELETE);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         // The type is checked before the cursor is read, so that a different screen on top is not
         // taken for the question.
         ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
         EXPECT_EQ(question->GetCursor(), 1) << "the cursor starts on いいえ";
         // With the cursor on no, select closes the question alone, and the save must still be
         // there at the end of the row.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_FALSE(OnStack(question));
         b.Frame();
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form)) << "いいえ keeps the menu";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_NE(b.App().save_, nullptr) << "the game is kept"; }},
      {SubForm::TYPE_TEAM_MENU, "the team menu left by its back label", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frames(3);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_CHARA_COMMAND_MENU, "the leader's dismissal refused, then the menu left",
       [](ScreenTable& b) {
         auto menu = std::make_shared<SubForm>(SubForm::TYPE_CHARA_COMMAND_MENU);
         // The leader taken here is the game's own character, whose dismissal the menu refuses
         // itself with a notice. The pilot in the next row is let through.
         menu->chara_ = b.App().characters_[AppData::CHARA_LEADER];
         EXPECT_NE(menu->chara_, nullptr) << "the new game has its leader";
         return menu;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         b.ChooseEntry(form, SubForm::MENU_CHARA_LAYOFF);
         const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(notice);
         EXPECT_EQ(notice->GetText().ToUtf8(), "ﾘｰﾀﾞｰは解雇出来ません");
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_CHARA_COMMAND_MENU, "a pilot's dismissal chosen",
       [](ScreenTable&) {
         auto menu = std::make_shared<SubForm>(SubForm::TYPE_CHARA_COMMAND_MENU);
         // A character made for this row, not one of the game's list. Its type is set by hand so
         // that the menu treats it as a hired pilot.
         menu->chara_ = std::make_shared<game::Character>(0);
         menu->chara_->type_ = game::Character::TYPE_NPC_PILOT;
         return menu;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         // The menu dismisses nobody itself: it closes with the number of the chosen entry as its
         // result and leaves the rest to its opener.
         b.ChooseEntry(form, SubForm::MENU_CHARA_LAYOFF);
       },
       true, SubForm::MENU_CHARA_LAYOFF, nullptr, {"", ""}},
      {SubForm::TYPE_PLANE_SORT_MENU, "the sort menu stays after a sort and closes with right", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         // A sort leaves the menu open so that another can be tried, and so the row has to close
         // it with a key of its own.
         b.ChooseEntry(form, SubForm::MENU_SORT_LEVEL);
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form)) << "a sort keeps the menu";
         b.Tap(Canvas::KEY_RIGHT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_LOST_COMMAND_MENU, "the lost aircraft's commands left by their back label", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frames(3);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_LOST_COMMAND_MENU, "the lost aircraft's purchase opens the sale list in its place", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frames(3);
         // The length is fixed first because the entries depend on the progress of the story: in a
         // new game the purchase is the only one.
         ASSERT_EQ(form.menus_.Length(), 1) << "no trunk before its event";
         b.ChooseEntry(form, SubForm::MENU_COMMAND_PURCHASE);
         const auto sale = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(sale);
         EXPECT_EQ(sale->type_, SubForm::TYPE_SALE_PLANE_SELECT);
         // The menu has closed in favour of the sale list, which nothing else would remove. Left
         // open, it would fail the test's demand that the base be on top again.
         game::FormManager::GetInstance().Pop(sale);
         game::FormManager::GetInstance().ExecuteInitAndFinish();
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_WORK_SPEEDUP, "one medal spent on a busy laboratory takes an hour off",
       [](ScreenTable& b) {
         // Read before the medal is added, so spending it brings the count back: 5 held, 6 after
         // the gift, 5 at the end.
         b.count_ = b.App().GetMedal();
         b.App().AddMedal(1, -1, game::IntArray(0));
         auto form = std::make_shared<SubForm>(SubForm::TYPE_WORK_SPEEDUP);
         form->floor_ = BusyLab();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.valueL1_, 10 * HOUR);
         // One step to the right raises the medals offered to 1, which is the price the question
         // must then name.
         b.Tap(Canvas::KEY_RIGHT);
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG_MEDAL);
         EXPECT_EQ(question->value1_, 1);
         // The medal held covers the price, so the cursor starts on yes and this select accepts.
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, 0,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().GetMedal(), b.count_) << "the medal is spent";
         // One medal takes one hour off: the 10 hours the screen showed on opening become 9 in the
         // laboratory's own task.
         EXPECT_EQ(form.floor_->laboTask_.workTask_[0][game::LaboTask::WORKTASK_TIME], 9 * HOUR);
       }},
      // Reserved types and the rows no screen uses: they stay until removed.
      Stays(SubForm::TYPE_CLEARPOINT, "the clear points"),
      Stays(20, "the number without a constant"),
      Stays(42, "type 42"),
      Stays(67, "type 67"),
      Stays(142, "the aircraft command menu"),
      Stays(171, "an absent row"),
      Stays(172, "an absent row"),
      Stays(173, "an absent row"),
      Stays(174, "an absent row"),
      Stays(183, "an absent row"),
      Stays(184, "an absent row"),
  };
  // The elements of a braced list are const and cannot be moved from, so each family is copied
  // into a variable of its own and its rows are moved out of that copy. A new family of rows has
  // to be named here, or neither test will run it.
  for (std::vector<Row> family : {ShopRows(), PlaneInfoRows(), PlaneListRows(), EquipRows(), ResultRows(), BattleMenuRows(), AdventurePlanRows(), FieldSelectRows(), CharaRows(), ImproveRows(), AnalyzeRows(), ReinforceRows(), QuestsRows(), AdventureResultRows(), TrainingRows(), PupilsRows(), RecruitRows(), ConsortsRows(), SkillsRows(), ToolsRows(), FloorEditRows(), PrizeRows(), TownRows(),
                                    ArenaRows(), LobbyRows(), ComposeRows(), MedalShopRows(), BelongingsRows(), BooksRows(), LotteryRows()}) {
    for (Row& row : family) rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

// Takes the rows one after another on the same bench: make, open, compare the labels, drive, then
// compare the stack, the result and the row's own check. What a row leaves in the game's data may
// be met by a later one, which is why makers set the money, flags and counters they depend on.
TEST_F(ScreenTable, EachTypeOpensOverTheBaseRunsAndClosesWithItsResult) {
  for (const Row& row : Rows()) {
    // The same lines run for all rows, so the trace adds the type and the description to a failure
    // message, which would otherwise not tell which row failed.
    SCOPED_TRACE(std::to_string(row.type) + ": " + row.what);
    // This pointer keeps the form alive after it has left the stack, so that its result and fields
    // can still be read below.
    const SubFormPtr form = Open(Make(row));
    ASSERT_TRUE(Top() == form);
    if (form->IsAlive()) {
      // A screen that closes in its set-up shows nothing.
      EXPECT_EQ(ShownLabels(), row.openLabels.empty() ? ConfiguredLabels(row.type) : row.openLabels)
          << "the labels on opening";
    }
    // A failed ASSERT in a row's steps returns from that lambda alone. The test itself goes on, so
    // the comparisons and the clean-up below still take place.
    Drive(row, *form);
    EXPECT_EQ(!OnStack(form), row.closes);
    if (row.closes) {
      // A row whose result is known only at run time gives resultOf, which takes precedence over
      // the fixed value.
      EXPECT_EQ(form->result_, row.resultOf ? row.resultOf(*this) : row.result);
      EXPECT_TRUE(BaseOnTop()) << "the base is the top screen again";
    } else {
      EXPECT_TRUE(Top() == form);
      // A form that nobody closed still has -1, the same value that leaving by back gives, so the
      // stack and not the result tells the two apart.
      EXPECT_EQ(form->result_, -1);
      EXPECT_EQ(ShownLabels(), ConfiguredLabels(row.type)) << "the labels of the row while it stays";
      game::FormManager::GetInstance().Pop(form);
      // Pop is followed by this call wherever a form is removed here, and the stack is looked at
      // only afterwards.
      game::FormManager::GetInstance().ExecuteInitAndFinish();
      EXPECT_FALSE(OnStack(form));
    }
    // Run last, once the form is gone and the base has been looked for, so a check may open and
    // drive further screens without upsetting the comparisons above.
    if (row.check) row.check(*this, *form);
    // A row that failed to close leaves nothing over the base for the next.
    auto& forms = game::FormManager::GetInstance();
    // The second condition keeps the last form on the stack and ends the loop even if the base
    // never comes to the top.
    while (!BaseOnTop() && forms.GetFormsNum() > 1) {
      forms.Pop(forms.GetTopForm());
      forms.ExecuteInitAndFinish();
    }
  }
}

// The rows' steps and checks are not run here. A form is made, opened, shown for one frame and
// removed, and the live images, banks and targets are counted before and after.
TEST_F(ScreenTable, AHundredOpeningsAndClosingsOfEachTypeLeaveNoImageBankOrTargetBehind) {
  auto& forms = game::FormManager::GetInstance();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::to_string(row.type) + ": " + row.what);
    // The first opening may load what every later one shares.
    {
      // The block ends the life of this pointer before the counts are taken. Otherwise whatever
      // the first form still holds would be part of the starting figures and could hide a leak.
      const SubFormPtr first = Open(Make(row));
      Frame();
      // Some screens close by themselves within the first frame, such as the bulletin with nothing
      // to tell, and must not be popped again.
      if (OnStack(first)) forms.Pop(first);
      forms.ExecuteInitAndFinish();
    }
    // The figures are taken anew for each row, so a leak is reported for the row that caused it
    // and not for those after it.
    const size_t images = orvel::Image::All().size();
    const size_t banks = orvel::ResourceManager::All().size();
    const int32_t targets = orvel::Offscreen::GetLiveCount();
    for (int32_t i = 0; i < 100; ++i) {
      // The maker runs again for each opening, so its changes to the game's data are repeated a
      // hundred times, and forms are never reused.
      const SubFormPtr form = Open(Make(row));
      Frame();
      if (OnStack(form)) forms.Pop(form);
      forms.ExecuteInitAndFinish();
      // Ends the whole test, since a form left on the stack would keep its images and make the
      // counts below meaningless.
      ASSERT_FALSE(OnStack(form));
    }
    // Exact equality is asked for: one image lost at each opening would show as 100 too many, and
    // an image freed that should have stayed fails as well.
    EXPECT_EQ(orvel::Image::All().size(), images);
    EXPECT_EQ(orvel::ResourceManager::All().size(), banks);
    EXPECT_EQ(orvel::Offscreen::GetLiveCount(), targets);
    EXPECT_TRUE(BaseOnTop());
  }
}

}  // namespace
}  // namespace gametest
