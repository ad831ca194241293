// The result screen's picture over the demo content: the body drawn into
// its offscreen (the contents after the first ten updates, at most three
// pilot rows, a mercenary's row without experience, a job change's line,
// the gains after a level-up), the picture kept while another form is on
// top, the one touch area over the view, and the screen kept as a golden
// picture after the counting and with an emphasised item's notice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/sortie/ResultForm.h"
#include "tests/game/sortie/ResultWorld.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/PackedBench.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::DataPack;
using game::ResultForm;

// The demo's leader and three of its pilots.
constexpr int32_t kLeader = 8;
constexpr int32_t kPilots[] = {1, 2, 6};
constexpr int32_t kMedal = game::ItemData::ID_MEDAL;
// The demo's squad leader's job.
constexpr int32_t kSquadLeaderJob = 3;
// The world's material.
constexpr int32_t kOre = 30;

class ResultPicture : public PackedBench<ResultWorld> {
 protected:
  void SetUp() override {
    PackedBench<ResultWorld>::SetUp();
    if (HasFatalFailure()) return;
    Int(AppData::SAVEI_LEVELCAP) = 99;
    // Jobs of grades 0 and 1, a level of 20 points.
    sys::Array<std::shared_ptr<game::JobData>> jobs(2);
    for (int32_t i = 0; i < 2; ++i) {
      jobs[i] = std::make_shared<game::JobData>();
      jobs[i]->id_ = i;
      jobs[i]->grade_ = i;
      jobs[i]->levelupStatus_ = game::IntArray{2, 0, 1, 0, 0, 0};
    }
    App().jobData_ = jobs;
    App().nextExpTable_ = game::IntArray{20};
    AddItemRecord(kOre, game::ItemData::CATEGORY_MATERIAL, 0)->name_ = orvel::String(u"鉱石");
  }
  // The demo content's tables in place of the world's.
  void InstallDemoData() {
    democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
    Int(AppData::SAVEI_LEVELCAP) = 99;
  }
  void TearDown() override {
    if (result_ && result_->offscreen_) result_->offscreen_->Dispose();
    PackedBench<ResultWorld>::TearDown();
  }

  // A pilot of a type at a level of job 0, its experience at exp: the demo
  // leader's looks under a name of its own.
  std::shared_ptr<Character> Pilot(int32_t id, int32_t type, int32_t level, int64_t exp = 0) {
    auto pilot = std::make_shared<Character>(id);
    pilot->name_ = orvel::String(u"パイロット") + orvel::JString::ValueOf(id);
    pilot->type_ = type;
    pilot->job_ = 0;
    pilot->level_ = level;
    pilot->exp_ = exp;
    pilot->jobRank_ = game::ShortArray(2);
    for (int32_t s = 0; s < Character::STATUS_END; ++s) pilot->status_[s] = 10 + s;
    return pilot;
  }
  // A demo pilot of a type at a level, its experience at exp.
  std::shared_ptr<Character> DemoPilot(int32_t id, int32_t type, int32_t level, int64_t exp = 0) {
    const auto pilot = App().characters_[id];
    pilot->type_ = type;
    pilot->level_ = level;
    pilot->exp_ = exp;
    return pilot;
  }
  // The first demo item of a category.
  std::shared_ptr<game::Item> ItemOf(int32_t category) {
    for (const auto& record : App().itemData_) {
      if (record && record->category_ == category) return App().GetItem(record->id_, 0);
    }
    return nullptr;
  }
  std::shared_ptr<DataPack> Pack(const std::shared_ptr<game::Item>& item, int32_t count = 0) {
    auto pack = std::make_shared<DataPack>(item);
    if (count > 0) pack->SetOption(count);
    return pack;
  }
  std::shared_ptr<DataPack> PartPack() {
    for (const auto& model : App().partsData_) {
      if (model) return std::make_shared<DataPack>(std::make_shared<game::Parts>(model));
    }
    return nullptr;
  }

  // The body rendered into the offscreen as the frame's camera pass does.
  void Render() {
    ASSERT_TRUE(result_->offscreen_);
    result_->offscreen_->Render();
    ASSERT_FALSE(result_->offscreen_->IsEmpty());
  }
  // The texts of a render of the body.
  std::vector<std::string> RenderedTexts() {
    DrawRecorder recorder;
    Render();
    std::vector<std::string> texts;
    for (const auto& call : recorder.Calls()) {
      if (!call.text.empty()) texts.push_back(call.text);
    }
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The screen as the repaint leaves it.
  engine::FrameImage Shot() {
    Render();
    Clear();
    RecordTouches(g_, [this](orvel::Graphics& g) { result_->Draw(g); });
    return CaptureScreen(240, 280);
  }
};

TEST_F(ResultPicture, TheFirstTenUpdatesShowOnlyTheBackgroundThePanelAndTheBand) {
  Open({{Pilot(kLeader, Character::TYPE_PC, 3), 40}}, {Pack(App().GetItem(kOre, 0), 2)});
  const std::string banner = ResultForm::LT(u"戦闘に勝利しました！").ToUtf8();
  for (int32_t n = 1; n <= 12; ++n) {
    Frame();
    const auto texts = RenderedTexts();
    SCOPED_TRACE("update " + std::to_string(n));
    EXPECT_EQ(Has(texts, banner), n > 9);
    EXPECT_EQ(result_->notOffscreenData_.size(), n > 9 ? 1u : 0u) << "the pilot's row";
  }
}

TEST_F(ResultPicture, FourPilotsDrawThreeRowsAndTheFourthStillCounts) {
  const auto fourth = Pilot(kPilots[2], Character::TYPE_PUPIL, 4);
  Open({{Pilot(kLeader, Character::TYPE_PC, 3), 10},
        {Pilot(kPilots[0], Character::TYPE_PUPIL, 3), 10},
        {Pilot(kPilots[1], Character::TYPE_PUPIL, 3), 10},
        {fourth, 7}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame(true);
  Render();
  EXPECT_EQ(result_->notOffscreenData_.size(), 3u);
  EXPECT_EQ(Info(3)[ResultForm::INFOP_MODE], ResultForm::MODE_DONE);
  EXPECT_EQ(fourth->exp_, 7);
}

TEST_F(ResultPicture, AMercenarysRowShowsNoExperienceAndAMembersDoes) {
  const auto member = Pilot(kLeader, Character::TYPE_PC, 3, 4321);
  const auto mercenary = Pilot(kPilots[0], Character::TYPE_NPC_PILOT, 3, 5678);
  Open({{member, 0}, {mercenary, 0}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  const auto texts = RenderedTexts();
  EXPECT_TRUE(Has(texts, "4321"));
  EXPECT_FALSE(Has(texts, "5678"));
  ASSERT_EQ(result_->notOffscreenData_.size(), 2u);
  EXPECT_EQ(result_->notOffscreenData_[0].exX, 154);
  EXPECT_EQ(result_->notOffscreenData_[0].exY, 50);
  EXPECT_EQ(result_->notOffscreenData_[1].exX, -1) << "no experience label";
  EXPECT_EQ(result_->notOffscreenData_[1].levelY, 45 + 57);
}

TEST_F(ResultPicture, AfterALevelUpTheBoxShowsTheGainsAndThenTheJobChangeLine) {
  // A pilot of a grade-1 job at level 9: the next level opens grade 2.
  const auto pilot = Pilot(kLeader, Character::TYPE_PC, 9);
  pilot->job_ = 1;
  const int64_t next = pilot->GetNextExp();
  ASSERT_GT(next, 0);
  Open({{pilot, static_cast<int32_t>(next)}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  const auto before = RenderedTexts();
  for (const int32_t status : Character::MAIN_STATUS) {
    EXPECT_TRUE(Has(before, std::to_string(pilot->GetStatus(status)))) << "status " << status << " before";
  }
  Frame(true);
  ASSERT_EQ(pilot->level_, 10);
  ASSERT_EQ(result_->infoLine_[0].size(), 2u);
  ASSERT_EQ(Info(0)[ResultForm::INFOP_CURRENT_LINE], 1) << "the tap scrolls the box on to the message";
  // The box shows its current line and the one after; back on the status
  // line it shows the gains.
  const auto message = RenderedTexts();
  EXPECT_TRUE(Has(message, ResultForm::LT(u"転職が可能になりました!!").ToUtf8()));
  result_->info_[0][ResultForm::INFOP_CURRENT_LINE] = 0;
  const auto gains = RenderedTexts();
  for (const int32_t status : Character::MAIN_STATUS) {
    const int32_t gain = result_->lvupBonus_[0][static_cast<size_t>(status)];
    if (gain > 0) {
      EXPECT_TRUE(Has(gains, "+" + std::to_string(gain))) << "status " << status;
    }
  }
  EXPECT_FALSE(Has(gains, "+0")) << "a status without a gain shows nothing";
}

TEST_F(ResultPicture, UnderAnotherFormTheLastPictureAndLabelsStay) {
  Open({{Pilot(kLeader, Character::TYPE_PC, 3), 10}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Render();
  ASSERT_EQ(result_->notOffscreenData_.size(), 1u);
  Forms().Push(std::make_shared<PlainScreen>(AppData::FORMID_GAME));
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(result_->DynamicRender(g_, *result_->offscreen_)) << "nothing drawn";
  EXPECT_EQ(result_->notOffscreenData_.size(), 1u);
  result_->offscreen_->Clear(0, 0, 0, 0);
  EXPECT_TRUE(result_->DynamicRender(g_, *result_->offscreen_)) << "an empty offscreen is drawn";
}

TEST_F(ResultPicture, TheWholeViewIsOneTouchArea) {
  Open({});
  Render();
  const auto areas = RecordTouches(g_, [this](orvel::Graphics& g) { result_->Draw(g); });
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].id, game::GameView::ID_DLGCMD);
  EXPECT_EQ(areas[0].w, 240);
  EXPECT_EQ(areas[0].h, 280);
}

// The result after a won battle: the leader went up a level (its gains,
// the level-up mark, the figure's cheer), a pupil and a mercenary, and
// four items, two medals among them.
TEST_F(ResultPicture, TheResultScreenIsKept) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/sortie/golden", TestOutput("result"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  InstallDemoData();
  game::Util::Randomize(7);
  const auto leader = DemoPilot(kLeader, Character::TYPE_PC, 4, 10);
  // A job that raises the toughness, the aim and the luck at a level-up.
  leader->job_ = kSquadLeaderJob;
  App().jobData_[kSquadLeaderJob]->levelupStatus_ = game::IntArray{2, 0, 0, 1, 0, 1};
  const int64_t next = leader->GetNextExp();
  const auto material = ItemOf(game::ItemData::CATEGORY_MATERIAL);
  ASSERT_TRUE(material);
  const auto medal = App().GetItem(kMedal, 0);
  Open({{leader, static_cast<int32_t>(next) + 25},
        {DemoPilot(kPilots[0], Character::TYPE_PUPIL, 6, 12), 30},
        {DemoPilot(kPilots[1], Character::TYPE_NPC_PILOT, 12), 30}},
       {PartPack(), Pack(medal), Pack(material, 3), Pack(medal)});
  result_->SetExp(120);
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  Frame(true);
  ASSERT_EQ(leader->level_, 5);
  for (int32_t n = 0; n < 6; ++n) Frame();
  ASSERT_TRUE(result_->fin_);
  EXPECT_EQ(golden.Check("result", Shot()), "");
}

// The notice of an emphasised item got three times, once the tap after the
// counting has handed the items over: the item's plate, its icon, the
// times sign before its count and the notice's line, steady while the
// notice waits for the next tap.
TEST_F(ResultPicture, AnEmphasisedItemsNoticeIsKept) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/sortie/golden", TestOutput("result"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  InstallDemoData();
  game::Util::Randomize(7);
  const auto material = ItemOf(game::ItemData::CATEGORY_MATERIAL);
  ASSERT_TRUE(material);
  material->GetData()->flag_ |= game::ItemData::FLAG_EMPHASIS;
  Open({{DemoPilot(kLeader, Character::TYPE_PC, 4, 10), 5}}, {Pack(material, 3)});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  for (int32_t n = 0; n < 60 && !result_->fin_; ++n) Frame();
  ASSERT_TRUE(result_->fin_);
  Frame(true);
  ASSERT_EQ(result_->state_, ResultForm::STATE_NOTICE);
  for (int32_t n = 0; n < 20; ++n) Frame();
  EXPECT_EQ(golden.Check("result_notice", Shot()), "");
}

}  // namespace
}  // namespace gametest
