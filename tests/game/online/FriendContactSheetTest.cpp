// The friend screen's contact sheet: each of its sixteen page types opened
// over the base on the menu bench with the demo content's pictures and a
// loopback service that holds friends, requests, their details and a random
// player; then the title's card of that player, the connecting window a page
// draws while its worker runs and the transfer spinner. Each picture is drawn
// as the repaint draws the form stack, under a label naming it, and the
// pictures are tiled into one sheet, compared with golden/friend_sheet.png
// beside this file by the golden rule (equal size, at most 0.1 % of the
// pixels off by more than 2 in a channel); SKYBASE_WRITE_GOLDEN
// (scripts/golden.sh) writes it. docs/sheets/friend.png is the same file,
// kept for the documents.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/online/ConnectForm.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

using game::AppData;
using game::Friend;
using game::FriendForm;
using game::MyFriend;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

// The players of the fixture: friend id, name (the longest a nickname may
// be among them), the demo character (one of the pilots with a head) whose
// challenge info is the player's leader, rank, play points and furthest stage; arena players have a team
// of the pilot upload form.
struct Player {
  int32_t id;
  const char* name;
  int32_t chara;
  int32_t rank;
  int32_t points;
  int32_t stage;
  bool arena;
};
constexpr Player kFriends[] = {
    {100, "ハヤテ", 1, 12, 48210, 3, true},
    {101, "Kai", 2, 5, 1200, 0, false},
    {102, "ながいなまえのパイロット", 3, 27, 987654, 20, true},
    {103, "WWWWWWWWWWWW", 4, 1, 0, -1, false},
    {104, "ツバメ", 5, 8, 7300, 9, true},
    {105, "Iris", 6, 15, 20400, 14, false},
};
constexpr Player kRequests[] = {
    {200, "ソラ", 7, 9, 5600, 5, false},
    {201, "Nova", 1, 3, 800, 1, false},
};
constexpr Player kRandom = {300, "アオイ", 5, 6, 3100, 2, false};

class FriendSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    online_ = std::make_unique<OnlineScope>();
    FriendForm::ResetForTest();
    game::ConnectForm::ResetForTest();
    // The framework's pictures, as the application's start loads them: the
    // spinner's banks when the packaged assets hold them.
    orvel::Orvellib::LoadAtStart();
    AppData& app = App();
    // The list opens without its first-time explanation and event.
    app.sysSave_->ints[AppData::SYSSAVEI_FLAG] |= AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN;
    MyFriend& friends = MyFriend::GetInstance();
    friends.SetSaveInt(game::FriendData::FRISAVEI_FLAG, game::FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
    friends.SetFriendName(u"ルミナ");
    std::string list = "OK\n";
    for (const Player& p : kFriends) list += Entry(p, Friend::STATE_FRIEND) + ",";
    for (const Player& p : kRequests) list += Entry(p, Friend::STATE_APPLY) + ",";
    Answer("friend/friend_get.php", list);
    Answer("friend/friend_random.php", "OK\n" + Entry(kRandom, Friend::STATE_APPLY));
    // A game past a few new-friend bonuses, with invitations counted.
    app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] = 3;
    app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] = 2;
    // The lists, the new friends and the details, as the list page's worker
    // and the boot's random player leave them. The service answers the rows
    // each request names.
    std::vector<Player> listed(std::begin(kFriends), std::end(kFriends));
    listed.insert(listed.end(), std::begin(kRequests), std::end(kRequests));
    AnswerDetails(listed);
    friends.RefreshFriendList();
    FriendForm::UpdateFriendInfo();
    AnswerDetails({kRandom});
    ASSERT_TRUE(friends.UpdateRandomFriend());
    FriendForm::UpdateFriendInfo(friends.GetRandomFriend());
    AnswerDetails(listed);
    ASSERT_EQ(friends.GetFriendList().size(), std::size(kFriends));
    ASSERT_EQ(friends.GetApplyList().size(), std::size(kRequests));
    ASSERT_FALSE(friends.GetNewFriendList().empty());
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    FriendForm::ResetForTest();
    game::ConnectForm::ResetForTest();
    if (const auto pack = orvel::Orvellib::Resource()) pack->Dispose();
    orvel::Orvellib::ResetForTest();
    online_.reset();
    PackedBench<MenuBench>::TearDown();
  }

  // The details of the players as the game-data tables answer them: the
  // challenge rows, and the arena rows of the arena players, in friend id
  // order.
  void AnswerDetails(const std::vector<Player>& players) {
    std::string challenge = "OK\n", arena = "OK\n";
    const std::string code = std::to_string(game::Character::UPLOAD_CODE);
    for (const Player& p : players) {
      const auto& chara = App().characters_[p.chara];
      ASSERT_TRUE(chara) << "no demo character " << p.chara;
      std::vector<std::pair<std::string, std::string>> row = {
          {"s_info", "T|" + chara->ToChallengeInfo().ToUtf8()},
          {"rank", std::to_string(p.rank)},
          {"playpoint", std::to_string(p.points)}};
      if (p.stage >= 0) row.emplace_back("advstg", std::to_string(p.stage));
      challenge += GameDataRow(p.id, row);
      if (p.arena) {
        arena += GameDataRow(p.id, {{"v0", std::to_string(400 + 37 * p.rank)},
                                    {"rank", std::to_string(p.rank)},
                                    {"defensed", "0"},
                                    {"chara_code", code},
                                    {"plane_code", code}});
      }
    }
    AnswerTable("gamedata.php", "t_gamedata_chal", challenge);
    AnswerTable("gamedata.php", "t_gamedata_arena", arena);
  }
  // The server's entry of a player: "id|url-encoded name|state|minute|updated".
  static std::string Entry(const Player& p, int32_t state) {
    std::string name;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const unsigned char c : std::string(p.name)) {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
    return std::to_string(p.id) + "|" + name + "|" + std::to_string(state) + "|" + std::to_string(p.points % 97) +
           "|0";
  }
  // Pushes the page over the top screen, sets it up, lets its worker end
  // and runs frames more frames.
  std::shared_ptr<FriendForm> OpenPage(std::shared_ptr<FriendForm> page, int32_t frames) {
    auto& forms = game::FormManager::GetInstance();
    forms.Push(page);
    forms.ExecuteInitAndFinish();
    EXPECT_TRUE(testsupport::SpinUntil([&] { return !page->IsWorking(); }, [&] { Frame(); }))
        << page->ToString().ToUtf8() << ": its worker never ended";
    Frames(frames);
    return page;
  }
  std::shared_ptr<FriendForm> OpenPage(int32_t type, int32_t frames) {
    return OpenPage(std::make_shared<FriendForm>(type), frames);
  }
  std::shared_ptr<FriendForm> OpenPage(int32_t type, const Friend& who, int32_t frames) {
    return OpenPage(std::make_shared<FriendForm>(type, who), frames);
  }
  void CloseToBase() {
    auto& forms = game::FormManager::GetInstance();
    for (int32_t i = 0; i < 8 && !BaseOnTop(); ++i) {
      forms.Pop(Top());
      forms.ExecuteInitAndFinish();
    }
    ASSERT_TRUE(BaseOnTop()) << "the pages over the base did not close";
  }

  // The software screen after draw, as the repaint draws (its touch areas
  // registered), at the view's size.
  engine::FrameImage ShotOf(const std::function<void(orvel::Graphics&)>& draw) {
    Clear();
    RecordTouches(g_, draw);
    return CaptureScreen(kWidth, kHeight);
  }
  engine::FrameImage Shot() {
    return ShotOf([](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
  }

  std::unique_ptr<OnlineScope> online_;
};

TEST_F(FriendSheet, EveryPageTheTitleCardTheConnectingWindowAndTheSpinnerAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("friend_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  MyFriend& friends = MyFriend::GetInstance();
  const Friend request = friends.GetApplyList().front();
  const Friend mate = friends.GetFriendList().front();
  const Friend searched = *friends.GetRandomFriend();
  const Friend newcomer = friends.GetNewFriendList().front();

  struct Page {
    const char* label;
    std::function<std::shared_ptr<FriendForm>()> open;
  };
  const Page pages[] = {
      {"0 TYPE_INPUT_NAME", [&] { return OpenPage(FriendForm::TYPE_INPUT_NAME, 4); }},
      {"1 TYPE_RENAME", [&] { return OpenPage(FriendForm::TYPE_RENAME, 4); }},
      {"2 TYPE_FRIEND_LIST", [&] { return OpenPage(FriendForm::TYPE_FRIEND_LIST, 4); }},
      {"3 TYPE_SEARCH", [&] { return OpenPage(FriendForm::TYPE_SEARCH, 4); }},
      {"4 TYPE_APPLY", [&] { return OpenPage(FriendForm::TYPE_APPLY, searched, 4); }},
      {"5 TYPE_APPLY_CONFIRM", [&] { return OpenPage(FriendForm::TYPE_APPLY_CONFIRM, searched, 4); }},
      {"6 TYPE_APPROVE", [&] { return OpenPage(FriendForm::TYPE_APPROVE, request, 4); }},
      {"7 TYPE_APPROVE2", [&] { return OpenPage(FriendForm::TYPE_APPROVE2, request, 90); }},
      {"8 TYPE_REFUSE", [&] { return OpenPage(FriendForm::TYPE_REFUSE, mate, 4); }},
      {"9 TYPE_REFUSE2", [&] { return OpenPage(FriendForm::TYPE_REFUSE2, mate, 4); }},
      {"10 TYPE_ERROR_MSG",
       [&] {
         // A refusal of the service, with its marks: "|" goes, "&" parts
         // the message from its second line.
         auto page = std::dynamic_pointer_cast<FriendForm>(FriendForm::MakeErrorDialog(
             u"<0>さんのフレンドは|いっぱいです。&ﾌﾚﾝﾄﾞは<friend_max>人まで登録できます",
             orvel::String::FromUtf8(kFriends[0].name), friends));
         EXPECT_NE(page, nullptr) << "an error of two pieces is the error page";
         return page ? OpenPage(page, 4) : nullptr;
       }},
      {"11 TYPE_ABOUT_FRIEND", [&] { return OpenPage(FriendForm::TYPE_ABOUT_FRIEND, 4); }},
      {"12 TYPE_NEW_FRIEND_BONUS1", [&] { return OpenPage(FriendForm::TYPE_NEW_FRIEND_BONUS1, 30); }},
      {"13 TYPE_NEW_FRIEND_BONUS2", [&] { return OpenPage(FriendForm::TYPE_NEW_FRIEND_BONUS2, newcomer, 60); }},
      {"14 TYPE_INVITATION_BONUS", [&] { return OpenPage(FriendForm::TYPE_INVITATION_BONUS, 30); }},
      {"15 TYPE_FRIEND_MATCH", [&] { return OpenPage(FriendForm::TYPE_FRIEND_MATCH, 4); }},
  };

  std::vector<engine::FrameImage> cells;
  const engine::FrameImage bare = Shot();
  for (const Page& p : pages) {
    SCOPED_TRACE(p.label);
    const auto page = p.open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Top(), page) << "the page is on top";
    const engine::FrameImage shot = Shot();
    EXPECT_GT(Compare(shot, bare).offPixels, 0) << "the page draws nothing over the base";
    cells.push_back(Labelled(p.label, shot));
    CloseToBase();
  }

  // The title's card of the random player, on its own.
  std::optional<std::array<int32_t, 4>> card;
  const engine::FrameImage cardShot = ShotOf([&card](orvel::Graphics& g) {
    card = FriendForm::DrawRandomFriend(g, kWidth / 2, 15);
  });
  EXPECT_TRUE(card.has_value()) << "the demo content's pictures make a card";
  cells.push_back(Labelled("DrawRandomFriend", cardShot));

  // The list page right after its set-up: its worker runs, so it draws the
  // connecting window, whose dots move on once a drawn frame.
  {
    auto& forms = game::FormManager::GetInstance();
    auto list = std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST);
    forms.Push(list);
    forms.ExecuteInitAndFinish();
    ASSERT_TRUE(list->IsWorking());
    for (int32_t i = 0; i < 8; ++i) Shot();
    const engine::FrameImage waiting = Shot();
    cells.push_back(Labelled("ConnectForm::DrawConnect", waiting));
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !list->IsWorking(); }, [&] { Frame(); }));
    CloseToBase();
  }

  // The transfer spinner over the base.
  cells.push_back(Labelled("HttpForm::DrawConnect", ShotOf([](orvel::Graphics& g) {
                             game::FormManager::GetInstance().Draw(g);
                             game::HttpForm::DrawConnect(g);
                           })));

  const engine::FrameImage sheet = Tile(cells, 5);
  EXPECT_EQ(golden.Check("friend_sheet", sheet), "");

  // The documents keep the same file.
  const fs::path kept = testsupport::SourceDir() / "tests/game/online/golden/friend_sheet.png";
  const fs::path doc = testsupport::SourceDir() / "docs/sheets/friend.png";
  if (WritingGoldens()) fs::copy_file(kept, doc, fs::copy_options::overwrite_existing);
  const auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_TRUE(bytes(doc) == bytes(kept)) << "docs/sheets/friend.png is not the kept sheet: run scripts/golden.sh";
}

}  // namespace
}  // namespace gametest
