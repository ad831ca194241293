// The prize ceremony: the prize object, the cast of the promotion by team
// size, the audience drawn from the event's banks, the promotion's and the
// ending's frames and what their close hands out, the award of
// decorations one rank after the other, the confetti and the decorations'
// pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/TeamRatingData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormPrize.h"
#include "game/model/DataPack.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DecorationData;
using game::SubForm;
using orvel::Canvas;
using SubFormPtr = std::shared_ptr<SubForm>;

// Steps the ceremony screens frame by frame and checks their cast, timing and what closing them
// hands out. Tests prepare the save, pupils or decorations first, because a ceremony reads them
// when it opens. UntilKey then runs frames until the form accepts the key, and a press of select
// closes it or moves it on to the next award. Rewards are checked through the save's numbers, the
// decorations' ranks and the queue of popup scripts.
class Prize : public MenuBench {
 protected:
  // Gives a reference into the save, so a test can write a slot as well as read it.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Frames until the ceremony reads the key; the frames it took.
  int32_t UntilKey(const SubForm& form, int32_t n = 400) {
    int32_t i = 0;
    // The flag is read before each frame, so a form that already takes the key costs no frame. The
    // limit keeps a stuck ceremony from looping forever.
    for (; i < n && !form.switch1_; ++i) Frame();
    EXPECT_TRUE(form.switch1_);
    return i;
  }
  // Decoration id ready to award its next rank, with far terms for the rank
  // after it and the prize {element, count} of each rank.
  std::shared_ptr<DecorationData> Ready(int32_t id, std::vector<std::pair<int32_t, int32_t>> prizes) {
    // The decoration is changed in place and belongs to the application's data, so the ceremony
    // finds it without being handed it.
    const auto& deco = App().decorationData_[id];
    const auto ranks = static_cast<int32_t>(prizes.size());
    deco->images_ = game::IntArray(ranks);
    deco->acquireValues_ = game::IntArray(ranks);
    deco->prizeItems_ = game::IntTable(ranks);
    deco->acquireDate_ = game::LongArray(ranks);
    for (int32_t r = 0; r < ranks; ++r) {
      // Terms this high stay out of reach, so acquireOk_ remains false after the award and the
      // same decoration is not awarded twice in a row.
      deco->acquireValues_[r] = 1'000'000'000;
      deco->prizeItems_[r] = game::IntArray({prizes[static_cast<size_t>(r)].first, prizes[static_cast<size_t>(r)].second});
      deco->acquireDate_[r] = -1;
    }
    deco->acquireOk_ = true;
    return deco;
  }
  // Pilots of the content, from id 1, as the leader's pupils.
  void PutPupils(int32_t n) {
    auto& app = App();
    // Counts the pupils already listed towards n, and passes over empty slots and the leader, who
    // would otherwise stand in the cast twice.
    for (int32_t id = 1; static_cast<int32_t>(app.pupilList_.size()) < n && id < app.characters_.Length(); ++id) {
      if (app.characters_[id] && id != AppData::CHARA_LEADER) app.pupilList_.push_back(app.characters_[id]);
    }
    // A failure here only returns from the helper, so the caller wraps the call to stop as well.
    ASSERT_EQ(static_cast<int32_t>(app.pupilList_.size()), n);
  }
};

TEST_F(Prize, APrizeObjectHoldsItsSlotsAndStartsStillAtCountZero) {
  const auto o = SubForm::MakePrizeObject(1, 20, -7, 3, 5, 3, 8);
  ASSERT_EQ(o.Length(), SubForm::PRIZEOBJ_END);
  const std::vector<int32_t> slots(o.begin(), o.end());
  // The first five arguments fill slots 0 to 4. Slot 5 starts at 0 between them and the last two
  // arguments, so 3 and 8 land in slots 6 and 7.
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 20, -7, 3, 5, 0, 3, 8, 0, 0, 0}));
  EXPECT_EQ(SubForm::MakePrizeObject(1, 20, -7, 3, 5, 3)[SubForm::PRIZEOBJ_FRAME], 0);
}

TEST_F(Prize, ThePromotionsCastStandsByTeamSizeAndIsSortedBackToFront) {
  const struct {
    const char* what;
    int32_t pupils;
    // {x, y} of the people by their place in the team, leader first.
    std::vector<std::pair<int32_t, int32_t>> places;
  } cases[] = {
      {"a team of one", 0, {{-10, 0}}},
      {"three", 2, {{-10, 0}, {-26, -3}, {2, -3}}},
      {"four lift everyone by 2", 3, {{-10, 2}, {-26, -1}, {2, -1}, {-14, -4}}},
      {"nine: the ninth's column is negative", 8,
       {{-10, 2}, {-26, -1}, {2, -1}, {-14, -4}, {-42, -4}, {14, -4}, {-14, -4}, {-42, -4}, {-70, -4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().pupilList_.clear();
    ASSERT_NO_FATAL_FAILURE(PutPupils(c.pupils));
    std::vector<int32_t> ids = {App().GetLeader()->id_};
    for (const auto& p : App().pupilList_) ids.push_back(p->id_);
    const auto form = Open(SubForm::TYPE_RATING_UP);
    // Keyed by id, not by place, because in the team of nine the seventh person shares the
    // fourth's place and the eighth the fifth's.
    std::map<int32_t, std::pair<int32_t, int32_t>> people;
    int32_t lastY = -1000;
    for (const auto& o : form->qlist1_) {
      // Equal values are allowed, as a whole row of people shares one Y.
      EXPECT_GE(o[SubForm::PRIZEOBJ_Y], lastY) << "smallest Y first";
      lastY = o[SubForm::PRIZEOBJ_Y];
      if (o[SubForm::PRIZEOBJ_TYPE] == 0) people[o[SubForm::PRIZEOBJ_ID]] = {o[SubForm::PRIZEOBJ_X], o[SubForm::PRIZEOBJ_Y]};
    }
    // Checked before the lookups below, since operator[] would add an entry for a missing person.
    ASSERT_EQ(people.size(), c.places.size());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(people[ids[i]], c.places[i]) << "person " << i;
    EXPECT_EQ(form->qlist1_.size(), c.places.size() + 4) << "the people and the four of the squadron";
    Forms().Pop(form);
    // The pop takes effect here, before the next round changes the pupils and opens its own
    // ceremony.
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Prize, TheAudienceDrawsDistinctFramesFavouringItsOwnThird) {
  const auto form = Open(SubForm::TYPE_RATING_UP);
  auto bank = MakeSet(3, 0);
  // Kind 0 has 12 frames to draw from and kind 1 has 8. These are also the upper limits, as no
  // frame may come twice.
  PutBank(bank, 1, FontBank(12, 2, 2));
  PutBank(bank, 2, FontBank(8, 2, 2));
  form->resEvents_[SubForm::EVENT_PRIZE] = bank;
  const struct {
    int32_t steps, reached;
    size_t kind0, kind1;
  } cases[] = {{1, 0, 6, 2}, {1, 1, 12, 8}, {4, 2, 9, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reached);
    // Emptied so that the counts below belong to one call and not also to the audience seated on
    // opening.
    form->qlist2_.clear();
    SubForm::Prize{*form}.seatAudience(c.steps, c.reached);
    std::set<int32_t> frames[2];
    bool kindOneSeen = false;
    for (const auto& e : form->qlist2_) {
      ASSERT_EQ(e.Length(), 3);
      if (e[0] == 1) kindOneSeen = true;
      EXPECT_FALSE(e[0] == 0 && kindOneSeen) << "kind 0 first";
      // insert reports false for a frame already in the set, which would mean the same spectator
      // was seated twice.
      EXPECT_TRUE(frames[e[0]].insert(e[1]).second) << "a frame is drawn once";
      EXPECT_GE(e[2], 0);
      EXPECT_LT(e[2], 100);
    }
    EXPECT_EQ(frames[0].size(), c.kind0);
    EXPECT_EQ(frames[1].size(), c.kind1);
  }
}

TEST_F(Prize, ThePromotionBurstsCheersAndReadsTheKeyAtItsFramesThenRises) {
  const int32_t rating = Int(AppData::SAVEI_TEAM_RATING);
  const size_t queued = App().popupScriptBuffer_.size();
  const auto form = Open(SubForm::TYPE_RATING_UP);
  // The mode changes on frame 20 and the count starts again from there: confetti comes 5 frames
  // later and the cheering 20 frames later.
  Frames(19);
  EXPECT_EQ(form->mode_, 0);
  Frame();
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(form->ary2_.size(), 3u) << "three bursts";
  Frames(4);
  EXPECT_TRUE(form->ary1_.empty());
  Frame();
  EXPECT_FALSE(form->ary1_.empty()) << "the confetti at frame 5";
  Frames(14);
  for (const auto& o : form->qlist1_) EXPECT_EQ(o[SubForm::PRIZEOBJ_STATE], 0);
  Frame();
  for (const auto& o : form->qlist1_) EXPECT_EQ(o[SubForm::PRIZEOBJ_STATE], 1) << "everyone cheers at 20";
  // The early press takes a frame of its own: 20 and 1 and the 8 that follow make 29, so the key
  // is read from the very next frame.
  Press(Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(form)) << "the key waits for frame 30";
  Frames(8);
  EXPECT_FALSE(form->switch1_);
  Frame();
  EXPECT_TRUE(form->switch1_);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(Int(AppData::SAVEI_TEAM_RATING), rating + 1);
  // Compared with the size before opening, so scripts already waiting in the queue do not disturb
  // the check.
  EXPECT_EQ(App().popupScriptBuffer_.size(), queued + 1) << "the next class's one prize";
}

// A burst leaves the list once its age passes the frames of the firework
// bank the ceremony draws its bursts from (the effect pack's 208 on, one
// bank per kind), whatever the banks after them hold.
TEST_F(Prize, TheBurstsLastTheFramesOfTheFireworkBankTheyAreDrawnFrom) {
  constexpr int32_t kFirework = 208, kFrames = 3;
  App().resEffect_ = MakeSet(230, 0);
  for (int32_t kind = 0; kind < 3; ++kind) PutBank(App().resEffect_, kFirework + kind, FontBank(kFrames, 4, 4));
  // The banks behind the three firework ones are much longer, so a lifetime taken from a wrong
  // bank would leave bursts in the list well past the last check.
  for (int32_t bank = kFirework + 3; bank < 230; ++bank) PutBank(App().resEffect_, bank, FontBank(40, 4, 4));
  const auto form = Open(SubForm::TYPE_RATING_UP);
  Frames(20);
  ASSERT_EQ(form->ary2_.size(), 3u) << "three bursts";
  // The last one waits 6 frames, then lives 2 frames per frame of its bank;
  // the frame that queues the bursts ages them once.
  Frames(6 + 2 * kFrames - 2);
  // With 3 frames the last burst goes at age 12, after 6 of waiting and 6 of life. One frame at
  // queuing and 10 here make 11, so a single frame remains.
  EXPECT_FALSE(form->ary2_.empty()) << "the last burst still shows";
  Frame();
  EXPECT_TRUE(form->ary2_.empty()) << "every burst gone after its bank's frames";
}

TEST_F(Prize, AtTheTopRatingThePromotionUsesTheLastClassAndStillCounts) {
  const int32_t last = App().teamRatingData_.Length() - 1;
  // The last index has no class after it, so the promotion falls back to the last class for its
  // prize.
  Int(AppData::SAVEI_TEAM_RATING) = last;
  const size_t queued = App().popupScriptBuffer_.size();
  const auto form = Open(SubForm::TYPE_RATING_UP);
  UntilKey(*form);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  // The rating still goes up and now equals the table's length, one more than its last index.
  EXPECT_EQ(Int(AppData::SAVEI_TEAM_RATING), last + 1);
  EXPECT_EQ(App().popupScriptBuffer_.size(), queued + 1) << "the last class's prize again";
}

TEST_F(Prize, TheEndingAddsItsCastAndEndsWithItsStoryAndFlag) {
  // The flag is raised by hand so that the check after closing can show the ending takes it down.
  App().On(AppData::FLAG_ENDING);
  const auto form = Open(SubForm::TYPE_ENDING);
  int32_t extra = 0;
  for (const auto& o : form->qlist1_) {
    const int32_t id = o[SubForm::PRIZEOBJ_ID];
    if (o[SubForm::PRIZEOBJ_TYPE] == 1 && (id == 27 || id == 28 || id == 7)) {
      ++extra;
      // In the promotion everyone starts in state 0 and cheers at a set frame; these three are in
      // state 1 as soon as the screen opens.
      EXPECT_EQ(o[SubForm::PRIZEOBJ_STATE], 1) << "the ending's guests cheer from the start";
    }
    if (o[SubForm::PRIZEOBJ_TYPE] == 1 && id == 20) {
      EXPECT_EQ(o[SubForm::PRIZEOBJ_X], 65) << "the squadron stands 15 further right";
    }
  }
  EXPECT_EQ(extra, 3);
  UntilKey(*form);
  // Read just before the press, so the comparison covers exactly what closing does.
  const int32_t rating = Int(AppData::SAVEI_TEAM_RATING);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_FALSE(App().Check(AppData::FLAG_ENDING));
  EXPECT_EQ(App().eventNum_[482], 1);
  EXPECT_EQ(Int(AppData::SAVEI_TEAM_RATING), rating) << "the ending promotes nobody";
}

TEST_F(Prize, TwoReadyDecorationsAreAwardedOneAfterTheOtherWithTheirPrizes) {
  // Two ranks each: the first is awarded here, and the second with its far terms keeps the
  // decoration from being ready again.
  const auto first = Ready(0, {{-1, 0}, {-1, 0}});
  const auto second = Ready(1, {{0, 3}, {-1, 0}});
  // Starts with no decoration chosen, so the first award has to fill it in.
  App().playPointDecoId_ = -1;
  const size_t queued = App().popupScriptBuffer_.size();
  const auto form = Open(SubForm::TYPE_ACQUIRE_DECORATION);
  EXPECT_EQ(form->decoration_, first) << "the first ready by id";
  ASSERT_EQ(form->qlist1_.size(), static_cast<size_t>(SubForm::PRIZEDECO_END));
  // Unlike the promotion's list, which is sorted by Y, this one is read by fixed PRIZEDECO_
  // positions, so its order must not change.
  EXPECT_EQ(form->qlist1_[SubForm::PRIZEDECO_LEADER][SubForm::PRIZEOBJ_ID], App().GetLeader()->id_);
  UntilKey(*form);
  EXPECT_EQ(form->qlist1_[SubForm::PRIZEDECO_LEADER][SubForm::PRiZEOBJ_MEDAL], 1) << "the medal is pinned";
  const size_t confetti = form->ary1_.size();
  EXPECT_GT(confetti, 0u);
  Press(Canvas::KEY_SELECT);
  ASSERT_TRUE(OnStack(form));
  EXPECT_EQ(first->acquireRank_, 1);
  EXPECT_FALSE(first->acquireOk_);
  // Exact equality holds only while the clock reads the same here as at the moment of the award.
  EXPECT_EQ(first->acquireDate_[0], AppData::GetTimeMillis());
  EXPECT_EQ(App().popupScriptBuffer_.size(), queued) << "a prize of -1 queues nothing";
  EXPECT_EQ(App().playPointDecoId_, first->id_);
  EXPECT_EQ(App().playPointDecoRank_, 1);
  // The same form goes on to the next decoration instead of closing and opening again, so its page
  // and mode show the progress.
  EXPECT_EQ(form->decoration_, second);
  EXPECT_EQ(form->page_, 1);
  EXPECT_EQ(form->mode_, 2);
  EXPECT_FALSE(form->switch1_);
  // The press held select through its update: three more steps ran.
  EXPECT_EQ(form->frame_, 3);
  // From 3 these six frames lead to 9, and the next one makes the 10 at which the mode changes.
  Frames(6);
  EXPECT_EQ(form->mode_, 2);
  Frame();
  EXPECT_EQ(form->mode_, 0) << "the next rank after 10 steps";
  EXPECT_EQ(form->qlist1_[SubForm::PRIZEDECO_PRESIDENT][SubForm::PRIZEOBJ_STATE], 2);
  UntilKey(*form);
  EXPECT_GT(form->ary1_.size(), 0u);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form)) << "no third decoration is ready";
  EXPECT_EQ(second->acquireRank_, 1);
  ASSERT_EQ(App().popupScriptBuffer_.size(), queued + 1);
  const auto& pop = App().popupScriptBuffer_.back();
  // The prize pair {0, 3} follows the leading 27 as element and count.
  EXPECT_EQ(std::vector<int32_t>(pop.script.begin(), pop.script.end()), (std::vector<int32_t>{27, 0, 3}));
  EXPECT_EQ(pop.popId, 9);
  // rfind from position 0 finds the text only at the very start, so the rest of the message may
  // vary.
  EXPECT_EQ(pop.popMsg.ToUtf8().rfind("勲章ﾎﾞｰﾅｽ『", 0), 0u) << pop.popMsg.ToUtf8();
  EXPECT_EQ(App().playPointDecoRank_, 1) << "an equal rank takes the later decoration";
  // Both awards are of rank 1, so replacing the first shows that an equal rank is enough and a
  // higher one is not needed.
  EXPECT_EQ(App().playPointDecoId_, second->id_);
}

TEST_F(Prize, AnAwardWithNoDecorationReadyClosesAtOnceAndAwardsNothing) {
  for (const auto& deco : App().decorationData_) {
    if (deco) deco->acquireOk_ = false;
  }
  const auto form = Open(SubForm::TYPE_ACQUIRE_DECORATION);
  EXPECT_FALSE(form->decoration_);
  Frame();
  // With no decoration to show there is no waiting for the key: one update closes the form with
  // -1.
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, -1);
  for (const auto& deco : App().decorationData_) {
    if (!deco) continue;
    EXPECT_EQ(deco->acquireRank_, 0);
  }
}

TEST_F(Prize, TheCeremoniesCountTheirFramesInTheUpdateAloneNotInTheDrawing) {
  // One decoration must be ready, or the award ceremony would close on its first frame and never
  // count to 5.
  Ready(0, {{-1, 0}});
  App().On(AppData::FLAG_ENDING);
  for (const int32_t type : {SubForm::TYPE_RATING_UP, SubForm::TYPE_ACQUIRE_DECORATION, SubForm::TYPE_ENDING}) {
    SCOPED_TRACE(type);
    const auto form = Open(type);
    orvel::Graphics g;
    // Five frames stay short of the promotion's mode change at 20, where the count starts again.
    // If drawing counted as well, the result would be 10.
    for (int32_t i = 0; i < 5; ++i) {
      Frame();
      form->Draw(g);
    }
    EXPECT_EQ(form->frame_, 5);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Prize, HoldingSelectRunsTheAwardFourTimesFaster) {
  Ready(0, {{-1, 0}});
  const auto form = Open(SubForm::TYPE_ACQUIRE_DECORATION);
  Frame();
  const int32_t f = form->frame_;
  // The key goes down directly and stays down over both frames; four steps in each give the 8.
  Canvas::GetInstance().KeyDown(Canvas::KEY_SELECT);
  Frame();
  Frame();
  Canvas::GetInstance().KeyUp(Canvas::KEY_SELECT);
  EXPECT_EQ(form->frame_, f + 8);
  // Lets a frame pass with the key up, so the release is taken in before the test ends; the canvas
  // is a shared instance.
  Frame();
}

TEST_F(Prize, ConfettiFallsInRowsAndLeavesBelowThePicture) {
  const auto form = Open(SubForm::TYPE_DECORATION_INFO);
  form->CreateConfetti();
  // 23 rows across the 240-point view: row k from x 10 in steps of 4 + 3k.
  size_t expected = 0;
  // The quotient is 230 divided by the step, rounded up. Row 0 has step 4 and gives 233 / 4 = 58
  // pieces; row 22 has step 70 and gives 299 / 70 = 4, at x 10, 80, 150 and 220.
  for (int32_t k = 0; k < 23; ++k) expected += static_cast<size_t>((240 - 10 + 3 + 3 * k) / (4 + 3 * k));
  ASSERT_EQ(form->ary1_.size(), expected);
  for (const auto& piece : form->ary1_) {
    ASSERT_EQ(piece->opt_.size(), 4u);
    EXPECT_GE(piece->opt_[2], 0);
    EXPECT_LE(piece->opt_[2], 8);
    EXPECT_GE(piece->opt_[3], 0);
    EXPECT_LE(piece->opt_[3], 19);
    // Pieces start at -12 or higher up, so all of them enter from above the picture.
    EXPECT_LE(piece->opt_[1], -14 + 2);
  }
  form->CreateConfetti();
  EXPECT_EQ(form->ary1_.size(), 2 * expected) << "a second batch joins the first";
  int32_t steps = 0;
  // The limit ends the loop if a piece never leaves; the check for an empty list after it then
  // fails.
  for (; steps < 2000 && !form->ary1_.empty(); ++steps) {
    form->UpdateConfetti();
    for (const auto& piece : form->ary1_) {
      // Read after the update, so a piece that has passed 152 must already have been removed in
      // the same step.
      ASSERT_LE(piece->opt_[1], 152);
      EXPECT_EQ(piece->opt_[2] & 1, piece->opt_[3] < 30 ? 0 : 1) << "the side shown follows the phase";
    }
  }
  EXPECT_TRUE(form->ary1_.empty());
  form->UpdateConfetti();
  EXPECT_TRUE(form->ary1_.empty());
}

TEST_F(Prize, TheDecorationPagesListTheFoundOnesFromTheOpenersAndWrap) {
  const auto& decos = App().decorationData_;
  ASSERT_GE(decos.Length(), 2);
  decos[0]->state_ = DecorationData::STATE_UNFINDED;
  // Not found by its state but already awarded once: a rank is enough to be listed, so the list
  // has both 0 and 1.
  decos[0]->acquireRank_ = 1;
  decos[1]->state_ = DecorationData::STATE_FINDED;
  for (int32_t i = 2; i < decos.Length(); ++i) decos[i]->state_ = DecorationData::STATE_UNFINDED;
  auto info = std::make_shared<SubForm>(SubForm::TYPE_DECORATION_INFO);
  info->decoration_ = decos[1];
  Open(info);
  EXPECT_EQ(std::vector<int32_t>(info->list1_.begin(), info->list1_.end()), (std::vector<int32_t>{0, 1}));
  // The page is the position of the opener's decoration in the list, not its id; the two happen to
  // be equal here.
  EXPECT_EQ(info->page_, 1);
  Press(Canvas::KEY_RIGHT);
  // With two entries right from the last wraps to 0, and left from 0 wraps back to 1.
  EXPECT_EQ(info->page_, 0);
  Frame();
  Press(Canvas::KEY_LEFT);
  EXPECT_EQ(info->page_, 1);
  Frame();
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(info));
}

}  // namespace
}  // namespace gametest
