// The ranking list reached from the title with scripted keys, on the
// service stand-in run in-process over the demo content, its seed holding
// other players' play points of the last weeks: a player whose system save
// keeps a play-point record under a holder's name boots, the boot
// registers the record and the title shows its rank in the ranking box;
// the box's key opens the ranking screen, down and select open the period
// choice, down picks the last week and select asks for the page that holds
// the player, which lists the seeded players of that week and the player
// in the order of their points.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/skybase/ServiceProfile.h"
#include "framework/app/Canvas.h"
#include "framework/io/net/Http.h"
#include "framework/lang/Language.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"
#include "game/online/RankForm.h"
#include "tests/game/boot/BattleRoad.h"
#include "tests/support/game/ServiceProfileKit.h"
#include "tools/standin/Profile.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Seed.h"
#include "tools/standin/SeedLoader.h"
#include "tools/standin/Server.h"

namespace gametest {
namespace {

using game::AppData;
using game::RankForm;
using game::TitleForm;
using orvel::Canvas;

// The player's record of play points and the name it is kept under.
constexpr int64_t kRecord = 48210;

class RankingRoad : public NewGameRoad {
 public:
  void TestBody() override {}
  void SetUp() override {
    NewGameRoad::SetUp();
    orvel::Http::ResetForTest();
    standin::Settings settings;
    settings.profileFolder = temp_.Path() / "standin";
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<standin::Server>(std::move(settings), standin::ServiceScripts());
    // Play points (mode 1): two players of this week, one of two weeks
    // ago, one of the day.
    standin::seed::Seed seed;
    seed.AddPlayer(100000001, "ハヤテ", "JP");
    seed.AddPlayer(100000002, "Kai", "US");
    seed.AddPlayer(100000003, "ツバメ", "JP");
    seed.AddPlayer(100000004, "Iris", "FR");
    seed.scores = {{100000001, 1, 2, 91200}, {100000002, 1, 0, 60000}, {100000003, 1, 5, 30000},
                   {100000004, 1, 14, 99000}};
    ASSERT_TRUE(standin::LoadSeed(seed, server_->GetService(), standin::kDefaultProductId));
    const auto profile =
        app::ReadServiceProfile(server_->GetProfile().caFile.parent_path() / standin::kProfileFile);
    ASSERT_TRUE(profile.has_value()) << "the stand-in's profile reads";
    game::MyConfig::UseServiceProfile(*profile);
    game::MyFriend::ResetForTest();
  }
  void TearDown() override {
    game::MyFriend::ResetForTest();
    title_.reset();
    NewGameRoad::TearDown();
    server_.reset();
  }
  std::shared_ptr<RankForm> Ranking() { return std::dynamic_pointer_cast<RankForm>(Forms().GetTopForm()); }
  // Frames that leave time where it is until the screen has taken its
  // worker's answer, however long the stand-in took.
  bool Answered(const std::shared_ptr<RankForm>& form) {
    return HeldFramesUntil([&] { return !form->IsConnecting(); });
  }

  void Road() {
    ASSERT_NO_FATAL_FAILURE(BootToTitle([](orvel::Property& sys) {
      sys.lngs[AppData::SYSSAVEL_PLAYSCORE] = kRecord;
      sys.strs[AppData::SYSSAVES_PLAYSCORE_NAME] = orvel::String(u"ルミナ");
    }));
    ASSERT_TRUE(game::OrvelService::GetInstance().IsLogin()) << "the boot logged in";
    // The boot registered the record: of all time it is behind ハヤテ's,
    // Iris's and Kai's.
    EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_RANK_PLAYSCORE].ToUtf8(), "4/5");
    EXPECT_EQ(App().GetNetHighScore(), kRecord);
    ASSERT_EQ(Title()->GetRankList().size(), 1u) << "the title shows the ranking box";

    // The box's key: the first key shows the title's menu, the next opens
    // the ranking.
    for (int32_t i = 0; i < 3 && !Ranking(); ++i) Tap(TitleForm::KEY_RANKING);
    const auto ranking = Ranking();
    ASSERT_NE(ranking, nullptr) << "the ranking screen is on top";
    EXPECT_EQ(ranking->GetState(), RankForm::STATE_TOP);
    Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);  // ランキングを表示
    ASSERT_EQ(ranking->GetState(), RankForm::STATE_RANK_MENU);
    Tap(Canvas::KEY_DOWN);  // 最近1週間
    Tap(Canvas::KEY_SELECT);
    ASSERT_TRUE(Answered(ranking));
    ASSERT_EQ(Forms().GetTopForm(), ranking) << "no error over the list";
    ASSERT_EQ(ranking->GetState(), RankForm::STATE_RANK);
    EXPECT_EQ(ranking->GetRankPage(), 0);
    EXPECT_EQ(ranking->GetRankPageNext(), -1);
    // The player has no friend name on the service: a nameless row.
    using Row = std::array<orvel::String, 3>;
    EXPECT_EQ(ranking->GetRankData(), (std::vector<Row>{{u"1", u"91,200", u"ハヤテ"},
                                                        {u"2", u"60,000", u"Kai"},
                                                        {u"3", u"48,210", u""},
                                                        {u"4", u"30,000", u"ツバメ"}}));
  }

  ServiceProfileSettings profileSettings_;
  std::unique_ptr<standin::Server> server_;
};

TEST(RankingRoadTest, TheTitlesRankingBoxLeadsToTheWeeksListOfTheSeededPlayers) {
  RankingRoad road;
  RunRoad(road);
}

}  // namespace
}  // namespace gametest
