// The screen table's rows of pupils.

#include "tests/game/menus/ScreenTable.h"

#include "game/core/AppData2.h"

namespace gametest {

namespace {

using game::Character;

// One registered pupil, not current (made once: later calls find it).
std::shared_ptr<Character> PupilsRowsPupil(game::AppData& app) {
  // The select row and the delete row share one pupil, and either may come first. Once the delete
  // row has emptied the list, the next call registers a new pupil.
  if (!app.pupilList_.empty()) return app.pupilList_.front();
  auto pupil = std::make_shared<Character>(0);
  pupil->type_ = Character::TYPE_PUPIL;
  pupil->name_ = orvel::String(u"ナツ");
  pupil->state_ = game::BaseData::STATE_FINDED;
  pupil->pupilNumber_ = 2;
  // The pupil must be in both places: the checks look it up in characters_ by its id, while the
  // early return above and the forms' lists go by pupilList_.
  app.AddNewCharacter(pupil);
  app.pupilList_.push_back(pupil);
  return pupil;
}

// The employment notice the new current pupil gets, read and left.
void PupilsRowsLeaveEmployNotice() {
  auto& forms = game::FormManager::GetInstance();
  // The loop takes off every employment notice lying on top and stops at the first form of another
  // type. A top that is no SubForm, or no top at all, gives a null cast and ends it as well.
  for (auto top = std::dynamic_pointer_cast<game::SubForm>(forms.GetTopForm());
       top && top->type_ == game::SubForm::TYPE_EMPLOY; top = std::dynamic_pointer_cast<game::SubForm>(forms.GetTopForm())) {
    forms.Pop(top);
    // The pop is carried through at once, so that the loop's next look at the top does not depend
    // on a later frame.
    forms.ExecuteInitAndFinish();
  }
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::PupilsRows() {
  return {
      {SubForm::TYPE_PUPIL_MANAGER, "the select list opened and left; the menu left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.qlist1_.size(), 2u);
         b.Tap(Canvas::KEY_SELECT);
         const auto list = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(list);
         EXPECT_EQ(list->type_, SubForm::TYPE_PUPIL_SELECT_LIST);
         // Back is pressed twice in this row: here it closes the select list, and after a frame
         // has brought the menu back on top it closes the menu.
         EXPECT_TRUE(b.PressLabel("戻る"));
         b.Frame();
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_GE(b.App().eventNum_[300], 1) << "the farewell ran"; }},
      {SubForm::TYPE_PUPIL_SELECT_LIST, "the registered pupil called back: current, the list closes with 1",
       [](ScreenTable& b) {
         const auto pupil = PupilsRowsPupil(b.App());
         // The check receives only the bench and the form, so the pupil's id travels to it in
         // count_.
         b.count_ = pupil->id_;
         return std::make_shared<SubForm>(SubForm::TYPE_PUPIL_SELECT_LIST);
       },
       [](ScreenTable& b, SubForm& form) {
         // The cursor starts on the first entry, so the pupil has to be listed ahead of the empty
         // slot for the select below to reach it.
         ASSERT_EQ(form.list1_.Length(), 2) << "the pupil and an empty slot";
         b.Tap(Canvas::KEY_SELECT);
         const auto confirm = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(confirm);
         ASSERT_EQ(confirm->type_, SubForm::TYPE_PUPIL_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
         b.Frame();
         const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(notice);
         EXPECT_EQ(notice->type_, SubForm::TYPE_EMPLOY) << "the employment notice shows";
         // The notice lies above the list, so it is cleared away here before the list's own
         // closing is judged.
         PupilsRowsLeaveEmployNotice();
       },
       true, 1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_CURRENT_PUPIL], b.count_);
         // Left current for the next opening: a new pupil is laid off first.
         const auto pupil = b.App().characters_[b.count_];
         b.App().Layoff(pupil);
       }},
      {SubForm::TYPE_PUPIL_DELETE_LIST, "a pupil's deletion confirmed, it is gone",
       [](ScreenTable& b) {
         const auto pupil = PupilsRowsPupil(b.App());
         b.count_ = pupil->id_;
         return std::make_shared<SubForm>(SubForm::TYPE_PUPIL_DELETE_LIST);
       },
       [](ScreenTable& b, SubForm& form) {
         // Unlike the select list there is no empty slot here, so one registered pupil gives one
         // entry.
         ASSERT_EQ(form.list1_.Length(), 1);
         b.Tap(Canvas::KEY_SELECT);
         const auto confirm = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(confirm);
         ASSERT_EQ(confirm->type_, SubForm::TYPE_PUPIL_DELETE);
         EXPECT_EQ(confirm->GetCursor(), 0);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         // The question does not open on the answer that deletes. Left moves to it, and without
         // that step select would keep the pupil and the check would fail.
         b.Tap(Canvas::KEY_LEFT);
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
         b.Frame();
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_TRUE(b.App().pupilList_.empty());
         // A save drops a removed pilot from the table.
         const auto& gone = b.App().characters_[b.count_];
         // Either outcome counts as gone: an empty place in the table, or a character still there
         // in the removed state.
         EXPECT_TRUE(!gone || gone->state_ == Character::STATE_REMOVE);
       }},
  };
}

}  // namespace gametest
