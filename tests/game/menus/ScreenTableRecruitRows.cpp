// The screen table's rows of recruitment and mercenary contracts.

#include "tests/game/menus/ScreenTable.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace {

// The other squad's name as its entry carries it.
constexpr char16_t kRecruitRowsTeam[] = u"海燕隊";

// Another squad's entry for the upload form of a copy of the leader in
// the content's first job.
game::ByteArray RecruitRowsEntry(game::AppData& app) {
  // The pilot is a copy, so giving it a job leaves the leader in the running game as it was.
  game::Character pilot(*app.characters_[game::AppData::CHARA_LEADER]);
  // A leader who has a job keeps it, as the loop does not start. Otherwise the first filled job is
  // taken: with {null, X} the pilot gets 1. With no jobs at all job_ stays negative.
  for (int32_t job = 0; job < app.jobData_.Length() && pilot.job_ < 0; ++job) {
    if (app.jobData_[job]) pilot.job_ = job;
  }
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // The stream carries no field names, so the order and the widths are the format: a long, a
  // string, two ints, then the character. A change here has to match the reader of the entries.
  orvel::StreamUtil::WriteLong(os, int64_t{4242});
  orvel::StreamUtil::WriteString(os, orvel::String(kRecruitRowsTeam));
  orvel::StreamUtil::WriteInt(os, 0);
  orvel::StreamUtil::WriteInt(os, 8);
  pilot.SerializeUpload(os);
  return os->ToByteArray();
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::RecruitRows() {
  // A notice's animation drawn past its frame 16, then select.
  const auto RrDismiss = [](ScreenTable& b, SubForm& form) {
    // This first select comes too early on purpose. The form must still be on top afterwards,
    // which shows that the key was ignored.
    b.Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(Top().get() == &form) << "select waits for the animation";
    // Seventeen drawn frames, 0 to 16, carry the animation past its frame 16, so the next select
    // is taken.
    b.DrawnFrames(form, 17);
    b.Tap(Canvas::KEY_SELECT);
  };
  return {
      {SubForm::TYPE_MERCENARY_REQUIRE, "a fighter with a high budget asked for and posted at rank 10 for 1650",
       [](ScreenTable& b) {
         auto& save = *b.App().save_;
         // Rank and money are fixed because the fees tested below hold for this rank, and because
         // the money left is compared exactly.
         save.ints[AppData::SAVEI_RANK] = 10;
         save.lngs[AppData::SAVEL_MONEY] = 10000;
         b.App().recruitRun_ = false;
         return std::make_shared<SubForm>(SubForm::TYPE_MERCENARY_REQUIRE);
       },
       [](ScreenTable& b, SubForm& form) {
         // This is the fee before anything is chosen. The fighter type and the high budget raise
         // it to the 1650 that the check takes off.
         EXPECT_EQ(form.value1_, 950);
         // Select opens the first choice, down goes to its next value and select takes it. The
         // second group of keys first steps down to the budget and then does the same.
         for (const int32_t key : {Canvas::KEY_SELECT, Canvas::KEY_DOWN, Canvas::KEY_SELECT}) b.Tap(key);
         EXPECT_EQ(form.list1_[0], SubForm::MERCENARYREQUIRE_TYPE_FIGHTER);
         for (const int32_t key : {Canvas::KEY_DOWN, Canvas::KEY_SELECT, Canvas::KEY_DOWN, Canvas::KEY_SELECT}) {
           b.Tap(key);
         }
         EXPECT_EQ(form.list1_[1], SubForm::MERCENARYREQUIRE_COST_HIGH);
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question && question.get() != &form) << "the fee is asked first";
         b.Tap(Canvas::KEY_SELECT);
         // Posting does not end after a fixed number of frames, so frames run until the form is
         // closed or another one lies over it.
         EXPECT_TRUE(testsupport::SpinUntil([&] { return !form.IsAlive() || Top().get() != &form; }, [&] { b.Frame(); }));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_TRUE(b.App().recruitRun_);
         // The fee must be taken exactly once: 10000 less 1650 leaves 8350.
         EXPECT_EQ(b.App().save_->lngs[AppData::SAVEL_MONEY], 10000 - 1650);
         EXPECT_EQ(b.App().recruitTimeMax_, 1800000);
         // The request is not left running for the rows after this one.
         b.App().recruitRun_ = false;
       }},
      {SubForm::TYPE_RECRUIT_LIST, "another squad's pilot and non-player ones offered, one looked at, the end confirmed",
       [](ScreenTable& b) {
         auto& app = b.App();
         app.recruitRun_ = true;
         app.recruitRequire_ = game::IntArray{0, 2};
         // The second entry is broken on purpose: its two bytes cannot even fill the leading long
         // of eight. The list has to skip it and still offer the first.
         app.recruitEntry_ = {RecruitRowsEntry(app), game::ByteArray{9, 9}};
         return std::make_shared<SubForm>(SubForm::TYPE_RECRUIT_LIST);
       },
       [](ScreenTable& b, SubForm& form) {
         // The maker switched the request on, so finding it off shows that opening the list ended
         // it.
         EXPECT_FALSE(b.App().recruitRun_) << "the request is over";
         ASSERT_GE(form.ary1_.size(), 1U) << "the entry that reads";
         EXPECT_EQ(form.ary1_[0]->GetChara()->belongTeam_, orvel::String(kRecruitRowsTeam));
         b.Tap(Canvas::KEY_SELECT);
         const auto candidate = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(candidate);
         EXPECT_EQ(candidate->type_, SubForm::TYPE_CHARA_RECRUIT);
         EXPECT_TRUE(b.PressLabel("戻る"));
         b.Frame();
         ASSERT_TRUE(Top().get() == &form);
         // The stop label is read from the game's own table, and the select after it answers the
         // question whether to end.
         EXPECT_TRUE(b.PressLabel(AppData::softLabels_[AppData::SOFT_STOP].ToUtf8()));
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, -1, [](ScreenTable& b, const SubForm&) { b.App().recruitEntry_.clear(); }},
      {SubForm::TYPE_EMPLOY, "the new member's notice closes after its animation", nullptr, RrDismiss, true, -1,
       nullptr},
      {SubForm::TYPE_CONTRACT_CONTINUE, "the renewed contract's notice closes after its animation", nullptr, RrDismiss,
       true, -1, nullptr},
  };
}

}  // namespace gametest
