// The screen table's rows of the arena and trial screens.

#include "tests/game/menus/ScreenTable.h"

#include "game/menus/SubFormThread.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/TrialEvent.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace {

using game::ArenaLog;

// The searches find one opponent whose one pilot is the leader.
void ArenaRowsOfferOne(game::AppData& app) {
  auto team = std::make_shared<game::ArenaTeam>();
  team->friendId_ = 11;
  team->pilots_ = {app.characters_[game::AppData::CHARA_LEADER]};
  // The body replaces the real search for every screen that starts one until the bodies are reset,
  // which the checks of the rows using it do. It keeps its own reference to the team, since it
  // runs after this function has returned.
  game::SubForm::SetThreadBody(game::SubForm::THMODE_ARENA_SEARCH, [team](game::SubForm::ThreadFrame& frame) {
    // The list is assigned, not added to, so a second search again leaves one team.
    frame.WithScreen([&team](game::SubForm& s) { s.arenaNewTeams_ = {team}; });
  });
}

// Whether the screen's worker has ended.
bool ArenaRowsWorkerEnded(const game::SubForm& form) {
  // A screen without a worker counts as ended. The wait runs no frames, so what the worker found
  // is not yet taken up by the screen when this returns.
  return testsupport::SpinUntil([&form] {
    const auto& run = form.threadFrame_.Get();
    return !run || run->Done();
  });
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::ArenaRows() {
  // Frames until the screen's worker has ended and its outcome is taken.
  const auto settle = [](ScreenTable& b, SubForm& form) {
    ASSERT_TRUE(ArenaRowsWorkerEnded(form)) << "the worker did not end";
    b.Frame();
  };
  return {
      {SubForm::TYPE_ARENA, "an opponent found; another looked for past it searches anew; back closes",
       [](ScreenTable& b) {
         // The search body must be in place before the screen opens, because the screen starts its
         // first search without a key.
         ArenaRowsOfferOne(b.App());
         return std::make_shared<SubForm>(SubForm::TYPE_ARENA);
       },
       [settle](ScreenTable& b, SubForm& form) {
         settle(b, form);
         ASSERT_EQ(form.arenaTeams_.size(), 1u);
         EXPECT_EQ(form.mode_, 1);
         // With a single opponent, one step right already goes past the last one, and select there
         // asks for a new search.
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 0) << "searching again";
         // The second search has its own worker, so it needs its own wait before mode_ can be back
         // at 1.
         settle(b, form);
         EXPECT_EQ(form.mode_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) {
         SubForm::ResetThreadBodiesForTest();
         EXPECT_EQ(form.arenaTeams_.size(), 1u) << "the second search's answer";
       },
       {"", ""}},
      {SubForm::TYPE_ARENA_REVANGE, "the logged opponent found and fought without stamina; the departure closes it",
       [](ScreenTable& b) {
         ArenaRowsOfferOne(b.App());
         // With no stamina left, the plan can open on select only if this fight asks for none.
         b.App().save_->ints[AppData::SAVEI_STAMINA] = 0;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_REVANGE);
         form->arenaLog_ = std::make_shared<ArenaLog>(ArenaLog::Defence);
         return form;
       },
       [settle](ScreenTable& b, SubForm& form) {
         settle(b, form);
         b.Tap(Canvas::KEY_SELECT);
         const auto plan = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(plan);
         ASSERT_EQ(plan->type_, SubForm::TYPE_ARENA_PLAN);
         // The plan must carry the very same log entry, as the pointers are compared.
         EXPECT_EQ(plan->arenaLog_, form.arenaLog_);
         // As a departure leaves it.
         plan->Pop(1);
         // Pop(1) takes effect when the form manager finishes the form. The frame after it lets
         // the screen below see the plan's result and close with 1 itself.
         game::FormManager::GetInstance().ExecuteInitAndFinish();
         b.Frame();
       },
       true, 1, [](ScreenTable&, const SubForm&) { SubForm::ResetThreadBodiesForTest(); }, {"", ""}},
      {SubForm::TYPE_ARENA_RESULT, "a win shown; select taken once its animation passed frame 16",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_RESULT);
         form->arenaLog_ = std::make_shared<ArenaLog>(ArenaLog::Offence);
         form->arenaLog_->result_ = 1;
         form->arenaLog_->myScore_ = 30;
         form->arenaTeam_ = std::make_shared<game::ArenaTeam>();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // Sixteen drawn frames bring the animation to frame 16 but not past it, so the first
         // select must leave the screen on top. One more drawn frame makes it 17 and the second
         // select closes it. Only Draw moves the animation on, so the tap's own frames do not
         // count.
         b.DrawnFrames(form, 16);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(Top().get() == &form);
         b.DrawnFrames(form, 1);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) {
         EXPECT_EQ(form.value1_, 1);
         EXPECT_EQ(form.value2_, 30);
         EXPECT_TRUE(form.resEvents_.empty()) << "its animation released";
       }},
      {SubForm::TYPE_ARENA_LOG, "the ranking page fetched on its first visit; back clears the read entries' marks",
       [](ScreenTable& b) {
         // The log is shared app data. Emptying it first makes the two entries below the whole
         // list and puts each at index 0, where the check looks for it.
         for (auto& list : b.App().arenaLog_) list.clear();
         auto seen = std::make_shared<ArenaLog>(ArenaLog::Defence);
         seen->new_ = true;
         seen->read_ = true;
         auto unseen = std::make_shared<ArenaLog>(ArenaLog::Offence);
         // Both entries are new but this one stays unread, so the check can tell clearing the read
         // marks from clearing every mark.
         unseen->new_ = true;
         b.App().arenaLog_[ArenaLog::Defence].push_back(seen);
         b.App().arenaLog_[ArenaLog::Offence].push_back(unseen);
         return std::make_shared<SubForm>(SubForm::TYPE_ARENA_LOG);
       },
       [settle](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.arenaLogEntries_.size(), 2u);
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         // This is checked before the worker is waited for, as the page itself has to start the
         // fetch.
         EXPECT_EQ(form.thMode_, SubForm::THMODE_ARENA_RANKING) << "fetching at once";
         settle(b, form);
         EXPECT_TRUE(form.arenaRankingSucceed_) << "offline, an empty ranking";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_FALSE(b.App().arenaLog_[ArenaLog::Defence][0]->new_);
         EXPECT_TRUE(b.App().arenaLog_[ArenaLog::Offence][0]->new_);
         EXPECT_EQ(b.App().resLobby_, nullptr);
         for (auto& list : b.App().arenaLog_) list.clear();
       },
       {"切替", "戻る"}},
      {SubForm::TYPE_ARENA_AIRPLANE_INFO, "the second pilot's screen opened and left; back closes",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_AIRPLANE_INFO);
         // The leader is page 0 and character 1 is page 1, so the pilot screen opened from page 1
         // must show character 1.
         for (int32_t id : {AppData::CHARA_LEADER, 1}) {
           form->ary1_.push_back(std::make_shared<game::DataPack>(b.App().characters_[id]));
         }
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         b.Tap(Canvas::KEY_SELECT);
         const auto pilot = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(pilot);
         ASSERT_EQ(pilot->type_, SubForm::TYPE_ARENA_CHARA_INFO);
         EXPECT_EQ(pilot->chara_, b.App().characters_[1]);
         game::FormManager::GetInstance().Pop(pilot);
         // The pilot's screen has to be finished first, so that the back label pressed below
         // belongs to the aircraft screen.
         game::FormManager::GetInstance().ExecuteInitAndFinish();
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_ARENA_EXPLAIN, "the rules scrolled and closed by select", nullptr,
       [](ScreenTable& b, SubForm& form) {
         EXPECT_FALSE(form.text_.IsNull() || form.text_.Length() == 0);
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_TRIAL_LIST, "the first visit starts a series; back leaves with the farewell",
       [](ScreenTable& b) {
         // The state goes from 0, no series yet, to 1 when the visit starts one; the result
         // screen's row below ends with -1.
         b.App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = 0;
         // Event 610 is the farewell. Its runs are counted beforehand because earlier rows may
         // have run it too.
         b.count_ = b.App().eventNum_[610];
         return std::make_shared<SubForm>(SubForm::TYPE_TRIAL_LIST);
       },
       [](ScreenTable& b, SubForm&) {
         b.Frames(3);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->lngs[AppData::SAVEL_TRIAL_STATE], 1);
         EXPECT_FALSE(b.App().trialEvents_.IsNull());
         EXPECT_EQ(b.App().eventNum_[610], b.count_ + 1);
       }},
      {SubForm::TYPE_TRIAL_RESULT, "three of seven revealed with select held; select ends the series",
       [](ScreenTable& b) {
         auto& trials = b.App().trialEvents_;
         trials = sys::Array<std::shared_ptr<game::TrialEvent>>(7);
         for (int32_t i = 0; i < 7; ++i) {
           trials[i] = std::make_shared<game::TrialEvent>();
           // Trials 0, 1 and 2 are achieved and the other four are not. At 5 medals each the sum
           // must be 3 * 5 = 15, where counting all seven would give 35.
           trials[i]->achieve_ = i < 3;
           trials[i]->medal_ = 5;
           trials[i]->terms_ = 1;
         }
         b.App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = 1;
         b.count_ = b.App().eventNum_[605];
         return std::make_shared<SubForm>(SubForm::TYPE_TRIAL_RESULT);
       },
       [](ScreenTable& b, SubForm& form) {
         // Press without a free frame in between makes the key read as held from the second frame
         // on. The loop stops once all seven are revealed, or after 80 frames.
         for (int32_t i = 0; i < 80 && form.select_ < 7; ++i) b.Press(Canvas::KEY_SELECT);
         // A frame without the key lets it go, so the tap below is a new click and not more of the
         // hold.
         b.Frame();
         EXPECT_EQ(form.value2_, 15);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->lngs[AppData::SAVEL_TRIAL_STATE], -1);
         EXPECT_EQ(b.App().eventNum_[605], b.count_ + 1);
       }},
      {SubForm::TYPE_COMPENSATION, "a gift run, an event refused, the list drained and saved",
       [](ScreenTable& b) {
         // The first entry gives 100 points and the second names an event that is refused. Both
         // must leave the list, yet the points may rise by 100 alone.
         b.App().compensations_ = {String(u"30,100"), String(u"1,5")};
         b.count_ = b.App().save_->ints[AppData::SAVEI_POINT];
         return std::make_shared<SubForm>(SubForm::TYPE_COMPENSATION);
       },
       [](ScreenTable& b, SubForm&) { b.Frames(3); }, true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_TRUE(b.App().compensations_.empty());
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_POINT], b.count_ + 100);
       }},
  };
}

}  // namespace gametest
