// The screen table's rows of the book, settings and debug screens.

#include "tests/game/menus/ScreenTable.h"

#include "framework/io/store/RecordStore.h"
#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "game/data/CreatureData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/SpecialEffectData.h"

namespace gametest {

namespace {

using game::AppData;
using game::BaseData;

// The system save as the store holds it.
std::shared_ptr<orvel::Property> BooksRowsStoredSystem() {
  // The record is read into a fresh property, not taken from sysSave_, so a value that was changed
  // in memory but not written doesn't pass.
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  return stored;
}

// The money of the game save slot 0 holds.
int64_t BooksRowsStoredMoney() {
  // As with the system save, a new property is filled from the store, so the amount returned is
  // the one written and not the one in the running game.
  auto stored = AppData::NewGameSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1));
  return stored->lngs[AppData::SAVEL_MONEY];
}

// The content's aircraft models, every one acquired.
std::vector<int32_t> BooksRowsModels(AppData& app) {
  std::vector<int32_t> models;
  // Empty places are skipped but the ids stay table indices: records at 0 and 2 give {0, 2}, not
  // {0, 1}.
  for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) {
    if (!app.airplaneData_[i]) continue;
    app.airplaneData_[i]->isAcquire_ = true;
    models.push_back(i);
  }
  return models;
}

// Every listed creature of the content found, the first with a photograph
// taken on the content's first stage, the others with none; their ids.
std::vector<int32_t> BooksRowsCreatures(AppData& app) {
  std::vector<int32_t> found;
  // The loop stops as soon as stage is set. In a content with no stage it stays -1, the same value
  // the creatures without a photograph get.
  int32_t stage = -1;
  for (int32_t i = 0; i < app.stageData_.Length() && stage == -1; ++i) {
    if (app.stageData_[i]) stage = i;
  }
  for (int32_t i = 0; i < app.creatureData_.Length(); ++i) {
    const auto& creature = app.creatureData_[i];
    if (!creature || creature->Check(game::CreatureData::FLAG_HIDE)) continue;
    creature->state_ = BaseData::STATE_FINDED;
    // found is still empty only for the first creature that passes the filter, so both lines have
    // to run before push_back. With creatures 3 and 5 listed, 3 gets the stage and rank A, and 5
    // gets -1 for both.
    creature->photoBestStage_ = found.empty() ? stage : -1;
    creature->photoBestRank_ = found.empty() ? game::CreatureData::PHOTORANK_A : -1;
    found.push_back(i);
  }
  return found;
}

}  // namespace

// The rows follow the same course: make the form, drive it, check what is left. Where the first
// function is nullptr, the row has no preparation of its own. Several rows change the content's
// records in place, through the helpers above or directly, so the changes are made before the form
// is built.
std::vector<ScreenTable::Row> ScreenTable::BooksRows() {
  return {
      {SubForm::TYPE_CONFIG, "the music turned from 5 round to none, kept when the settings are left",
       [](ScreenTable& b) {
         // 5 is the level from which one press to the right comes round to 0, so a single tap
         // shows the wrap.
         b.App().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL] = 5;
         return std::make_shared<SubForm>(SubForm::TYPE_CONFIG);
       },
       [](ScreenTable& b, SubForm& form) {
         // The cursor has to start on the music, since the tap that follows changes whatever
         // setting is selected.
         EXPECT_EQ(form.select_, SubForm::CONFIG_BGM);
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(b.App().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL], 0);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable&, const SubForm&) {
         // The steps above saw 0 in memory; this reads the store again, to show that leaving the
         // settings wrote it.
         EXPECT_EQ(BooksRowsStoredSystem()->ints[AppData::SYSSAVEI_BGM_LEVEL], 0) << "the system save is written";
       }},
      {SubForm::TYPE_MANUAL, "paged on by select, the chart opened from its first page and left, then the manual",
       nullptr,
       [](ScreenTable& b, SubForm& form) {
         ASSERT_TRUE(form.textLay_);
         // With fewer than two pages the select below would have no page 1 to reach, so the row
         // stops here.
         ASSERT_GE(b.App().manualTexts_.Length(), 2) << "the content has two manual pages";
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.page_, 1) << "select reads on";
         // Back on the first page, down moves select_ to 1, and select then opens the chart where
         // it turned the page before. What select does thus depends on select_, and the order of
         // these taps matters.
         b.Tap(Canvas::KEY_LEFT);
         ASSERT_EQ(form.page_, 0);
         b.Tap(Canvas::KEY_DOWN);
         EXPECT_EQ(form.select_, 1);
         b.Tap(Canvas::KEY_SELECT);
         const auto chart = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(chart);
         EXPECT_EQ(chart->type_, SubForm::TYPE_ATTRIBUTE_CHART);
         EXPECT_EQ(form.page_, 0) << "the page stays";
         EXPECT_TRUE(b.PressLabel("戻る"));
         // The chart must be gone and the manual on top again before the second press, or that
         // press would be meant for the wrong form.
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_SAVE, "the game saved, its message read and dismissed by select",
       [](ScreenTable& b) {
         // This row saves 777 and the automatic save 888. As the amounts differ, a record left in
         // slot 0 by one row can't satisfy the check of the other.
         b.App().save_->lngs[AppData::SAVEL_MONEY] = 777;
         return std::make_shared<SubForm>(SubForm::TYPE_SAVE);
       },
       [](ScreenTable& b, SubForm& form) {
         // The text is read three times: before a frame, after the first and after the second.
         // Only the last shows the finished message, so the saving message gets a frame on the
         // screen before the work is done.
         EXPECT_EQ(form.GetText().ToUtf8(), "ゲームセーブ中");
         b.Frame();
         EXPECT_EQ(form.GetText().ToUtf8(), "ゲームセーブ中") << "shown a frame before the save";
         b.Frame();
         EXPECT_EQ(form.GetText().ToUtf8(), "ゲームセーブ完了");
         // The store is read after the second frame, once the message says that the save is
         // complete.
         EXPECT_EQ(BooksRowsStoredMoney(), 777);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_AUTO_SAVE, "the game saved at its first update, which closes it",
       [](ScreenTable& b) {
         // The amount is set before the form is made, as the single frame below is all the time
         // this row gives the save.
         b.App().save_->lngs[AppData::SAVEL_MONEY] = 888;
         return std::make_shared<SubForm>(SubForm::TYPE_AUTO_SAVE);
       },
       [](ScreenTable& b, SubForm&) { b.Frame(); }, true, -1,
       [](ScreenTable&, const SubForm&) { EXPECT_EQ(BooksRowsStoredMoney(), 888); }},
      // The books and the chart show their labels from their first update.
      {SubForm::TYPE_SE_BOOK, "the special effects found, the cursor moved down, left by back",
       [](ScreenTable& b) {
         // The content's first two effects found.
         auto& effects = b.App().specialEffectData_;
         EXPECT_GE(effects.Length(), 2) << "the content has two effects or more";
         // The EXPECT above doesn't stop the function, so the loop has its own bound and the null
         // check covers an empty place in the table.
         for (int32_t i = 0; i < 2 && i < effects.Length(); ++i) {
           if (effects[i]) effects[i]->state_ = BaseData::STATE_FINDED;
         }
         return std::make_shared<SubForm>(SubForm::TYPE_SE_BOOK);
       },
       [](ScreenTable& b, SubForm& form) {
         // Exactly two are expected, so both records have to exist and no other effect may be
         // listed.
         ASSERT_EQ(form.list1_.Length(), 2);
         b.Tap(Canvas::KEY_DOWN);
         EXPECT_EQ(form.select_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_AIRPLANE_BOOKLIST, "an acquired model's book opened, paged on, and the list follows it",
       [](ScreenTable& b) {
         // The ids aren't needed here; the call is made for its mark on the records, which puts
         // the models in the list.
         BooksRowsModels(b.App());
         return std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_BOOKLIST);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_FALSE(form.qlist1_.empty());
         // Two entries in the first group are needed because the steps below read its entry 1.
         ASSERT_GE(form.qlist1_[0].Length(), 2) << "the content's two models of one type";
         b.Tap(Canvas::KEY_SELECT);
         const auto book = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(book);
         ASSERT_EQ(book->type_, SubForm::TYPE_AIRPLANE_BOOK);
         ASSERT_TRUE(book->airplane_);
         b.Tap(Canvas::KEY_RIGHT);
         // The book opens on entry 0 of the group, and one press to the right brings entry 1. The
         // entry is an id, so it is looked up in airplaneData_ before the records are compared.
         EXPECT_EQ(book->airplane_->GetData(), b.App().airplaneData_[form.qlist1_[0][1]]);
         EXPECT_TRUE(b.PressLabel("戻る"));
         // The frame comes between leaving the book and reading the list's cursor, which is
         // expected on the model paged to.
         b.Frame();
         EXPECT_EQ(form.select_, 1) << "the cursor on the model the book showed last";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_AIRPLANE_BOOK, "two models paged round, left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_BOOK);
         const auto models = BooksRowsModels(b.App());
         // at() throws when there are fewer than two models, so a content too small for this row
         // fails here and not with a wrong page later.
         form->list1_ = game::IntArray({models.at(0), models.at(1)});
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_TRUE(form.airplane_);
         EXPECT_EQ(form.airplane_->GetData(), b.App().airplaneData_[form.list1_[0]]);
         // From the first of two pages, left goes round to the last, page 1.
         b.Tap(Canvas::KEY_LEFT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_EQ(form.airplane_->GetData(), b.App().airplaneData_[form.list1_[1]]);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_ATTRIBUTE_CHART, "the attack attributes gone through upwards, left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         ASSERT_GE(form.list1_.Length(), 2);
         // Up from the first entry goes round to the end: in a list of 8 the cursor lands on 7.
         b.Tap(Canvas::KEY_UP);
         EXPECT_EQ(form.select_, form.list1_.Length() - 1) << "round to the last";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_CREATURE_LIST, "a reached photo bonus paid, then a found creature's photo page opened and left",
       [](ScreenTable& b) {
         // The creatures are marked as found so that the list has an entry for select to open.
         BooksRowsCreatures(b.App());
         const auto& bonus = b.App().photoBonusData_[0];
         // The bonus starts in the found state and is expected in the complete state at the end;
         // that change, with the event's count, shows that it was paid.
         bonus->state_ = BaseData::STATE_FINDED;
         // The bonus's own script is replaced, so the row doesn't depend on what the content put
         // there.
         bonus->script_ = game::IntTable(0);
         b.count_ = b.App().eventNum_[game::AppData2::EVENT_PHOTO_BONUS];
         return std::make_shared<SubForm>(SubForm::TYPE_CREATURE_LIST);
       },
       [](ScreenTable& b, SubForm& form) {
         // One bonus waits in ary1_ when the list opens, and the first frame takes it out. Another
         // frame passes before select is tapped, so that the tap reaches the list and not the
         // payment.
         EXPECT_EQ(form.ary1_.size(), 1u);
         b.Frame();
         EXPECT_TRUE(form.ary1_.empty());
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         const auto book = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(book);
         ASSERT_EQ(book->type_, SubForm::TYPE_CREATURE_BOOK);
         EXPECT_TRUE(b.PressLabel("戻る"));
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().photoBonusData_[0]->state_, game::PhotoBonusData::STATE_COMPLETE);
         EXPECT_EQ(b.App().eventNum_[game::AppData2::EVENT_PHOTO_BONUS], b.count_ + 1) << "the bonus event ran";
       },
       {"", ""}},
      {SubForm::TYPE_CREATURE_BOOK, "the photograph made once the page settles, paged away, left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CREATURE_BOOK);
         const auto found = BooksRowsCreatures(b.App());
         // The order counts: the first id is the creature with a photograph and the second is one
         // without, which the checks on imgTmp_ rely on.
         form->list1_ = game::IntArray({found.at(0), found.at(1)});
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         EXPECT_TRUE(form.imgTmp_) << "the first creature's photograph";
         b.Tap(Canvas::KEY_RIGHT);
         // Paging drops the picture at once. The same check after a frame is the one that tells a
         // creature without a photograph from one whose picture has yet to be made.
         EXPECT_FALSE(form.imgTmp_);
         b.Frame();
         EXPECT_FALSE(form.imgTmp_) << "the second has none";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_DEBUG_TIMEADVANCE, "three steps on after the opening, chosen by select", nullptr,
       [](ScreenTable& b, SubForm& form) {
         // This press comes too early and is lost. After five frames three presses make 18, 6 for
         // each; had the first counted too, the total would be higher.
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.value1_, 0) << "keys wait for the opening";
         b.Frames(5);
         for (int32_t i = 0; i < 3; ++i) b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.value1_, 18);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1, [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.value1_, 18); }},
      {SubForm::TYPE_ITEM_TEST, "every item and part listed, scrolled, left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         ASSERT_GE(form.list1_.Length(), 2);
         // Up from the first entry wraps to the last, so the end of a long list is reached with
         // one tap.
         b.Tap(Canvas::KEY_UP);
         EXPECT_EQ(form.select_, form.list1_.Length() - 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_JOB_TEST, "the jobs on the leader, scrolled, left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         // The form isn't given a pilot by this row; it is expected to have picked the leader
         // itself.
         EXPECT_EQ(form.chara_, b.App().GetLeader());
         b.Tap(Canvas::KEY_DOWN);
         EXPECT_EQ(form.select_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      Stays(SubForm::TYPE_METHODLOAD, "reserved"),
  };
}

}  // namespace gametest
