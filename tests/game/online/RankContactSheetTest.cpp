// The ranking screen's contact sheet: its states drawn over the base on the
// menu bench with the demo content's pictures and a loopback service that
// answers the registrations and the ranking pages: the top page of both
// rankings, the period choice, a full list page between two others, a page
// of the reach ranking, an empty page, the player's ranks of the four
// periods and an answer that does not read. Each picture is drawn as the
// repaint draws the form stack, under a label naming it, and the pictures
// are tiled into one sheet, compared with golden/rank_sheet.png beside this
// file by the golden rule (equal size, at most 0.1 % of the pixels off by
// more than 2 in a channel); SKYBASE_WRITE_GOLDEN (scripts/golden.sh)
// writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/serial/Base64.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/RankForm.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::RankForm;
using orvel::Canvas;
using orvel::String;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

struct Row {
  int32_t rank;
  int64_t score;
  const char* name;
};

// A ranking answer: "page,next", then the rows with their names in Base64.
std::string Page(int32_t page, int32_t next, const std::vector<Row>& rows) {
  std::string out = std::to_string(page) + "," + std::to_string(next) + "\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ",";
    out += std::to_string(rows[i].rank) + "|" + std::to_string(rows[i].score) + "|" +
           orvel::Base64::Encode(String::FromUtf8(rows[i].name)).ToUtf8();
  }
  return "OK\n" + out;
}

class RankSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    online_ = std::make_unique<OnlineScope>();
    AppData& app = App();
    app.SetHighScore(48210);
    app.SetNetHighScore(48210);
    app.sysSave_->strs[AppData::SYSSAVES_PLAYSCORE_NAME] = String(u"ルミナ");
    app.sysSave_->lngs[AppData::SYSSAVEL_CHALLENGE] = 27;
    app.sysSave_->lngs[AppData::SYSSAVEL_NET_CHALLENGE] = 27;
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    online_.reset();
    PackedBench<MenuBench>::TearDown();
  }

  std::shared_ptr<RankForm> OpenRank(std::shared_ptr<RankForm> form) {
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    forms.ExecuteInitAndFinish();
    Frames(2);
    return form;
  }
  // A key pressed on the screen, and its request answered.
  void PressAndWait(const std::shared_ptr<RankForm>& form, int32_t key) {
    Press(key);
    EXPECT_TRUE(form->IsConnecting()) << "the key sends a request";
    EXPECT_TRUE(testsupport::SpinUntil([&] { return !form->IsConnecting(); }, [&] { Frame(); }));
    Frames(2);
  }
  void CloseAll() {
    auto& forms = game::FormManager::GetInstance();
    while (Top() && !BaseOnTop()) {
      forms.Pop(Top());
      forms.ExecuteInitAndFinish();
    }
  }

  engine::FrameImage Shot() {
    Clear();
    RecordTouches(g_, [](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
    return CaptureScreen(kWidth, kHeight);
  }

  std::unique_ptr<OnlineScope> online_;
};

TEST_F(RankSheet, EveryStateOfTheRankingScreenIsKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("rank_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  // The second of three pages: ten rows, the names up to the longest.
  const std::vector<Row> middle = {
      {11, 912400, "ハヤテ"}, {12, 880000, "Kai"},     {13, 861234, "ながいなまえのパイロット"},
      {14, 861234, "WWWWWWWWWWWW"}, {15, 700105, "ツバメ"}, {16, 650000, "Iris"},
      {17, 512000, "ソラ"},   {18, 48210, "ルミナ"},  {19, 9999, "Nova"},
      {20, 12, "アオイ"}};

  std::vector<engine::FrameImage> cells;
  const engine::FrameImage bare = Shot();
  // The list's page buttons the drawing registers: up 0x170000, down
  // 0x170001.
  const auto pageButtons = [&] {
    Clear();
    std::vector<int32_t> values;
    for (const TouchArea& a : RecordTouches(g_, [](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); })) {
      if (a.id == game::GameView::ID_DLGSEL && (a.value == 0x170000 || a.value == 0x170001)) values.push_back(a.value);
    }
    return values;
  };
  const auto keep = [&](const std::string& label, int32_t state) {
    SCOPED_TRACE(label);
    const auto form = std::dynamic_pointer_cast<RankForm>(Top());
    ASSERT_NE(form, nullptr) << "the ranking is on top";
    EXPECT_EQ(form->GetState(), state);
    const engine::FrameImage shot = Shot();
    EXPECT_GT(Compare(shot, bare).offPixels, 0) << "the screen draws nothing over the base";
    cells.push_back(Labelled(label, shot));
  };

  {
    const auto top = OpenRank(std::make_shared<RankForm>());
    keep("TOP, play points", RankForm::STATE_TOP);
    Press(Canvas::KEY_RIGHT);
    Frames(2);
    keep("TOP, the reach", RankForm::STATE_TOP);
    Press(Canvas::KEY_LEFT);
    Answer("regist_score.php", "OK\n3|41,12|260,57|1290,1024|88020\n");
    PressAndWait(top, Canvas::KEY_SELECT);  // 自分の順位を表示
    keep("MY_RANK", RankForm::STATE_MY_RANK);
    CloseAll();
  }
  {
    const auto list = OpenRank(std::make_shared<RankForm>(RankForm::Argument{1, orvel::ByteArray()}));
    Press(Canvas::KEY_DOWN);
    Frames(2);
    keep("RANK_MENU", RankForm::STATE_RANK_MENU);
    Answer("ranking.php", Page(1, 2, middle));
    PressAndWait(list, Canvas::KEY_SELECT);
    EXPECT_EQ(list->GetRankData().size(), middle.size());
    keep("RANK, a page between two", RankForm::STATE_RANK);
    EXPECT_EQ(pageButtons(), (std::vector<int32_t>{0x170000, 0x170001})) << "page 1 of 0, 1, 2: both buttons";
    Answer("ranking.php", Page(0, -1, {}));
    ASSERT_TRUE(PressLabel("上位"));
    EXPECT_TRUE(testsupport::SpinUntil([&] { return !list->IsConnecting(); }, [&] { Frame(); }));
    Frames(2);
    EXPECT_TRUE(list->GetRankData().empty());
    keep("RANK, an empty page", RankForm::STATE_RANK);
    EXPECT_TRUE(pageButtons().empty()) << "the only page: no button";
    ASSERT_TRUE(PressLabel("戻る"));
    Frames(2);
    Answer("ranking.php", "OK\nnot a page");
    PressAndWait(list, Canvas::KEY_SELECT);
    const auto dialog = std::dynamic_pointer_cast<game::SubForm>(Top());
    ASSERT_TRUE(dialog && dialog->type_ == game::SubForm::TYPE_DIALOG);
    EXPECT_EQ(dialog->GetText(), String(u"エラーが発生しました"));
    cells.push_back(Labelled("an answer that does not read", Shot()));
    CloseAll();
  }
  {
    const auto reach = OpenRank(std::make_shared<RankForm>(RankForm::Argument{2, orvel::ByteArray()}));
    Answer("ranking.php", Page(0, 1, {{1, 140, "ハヤテ"}, {2, 96, "Kai"}, {3, 27, "ルミナ"}, {4, 5, "ソラ"}}));
    PressAndWait(reach, Canvas::KEY_SELECT);
    keep("RANK, the reach", RankForm::STATE_RANK);
    EXPECT_EQ(pageButtons(), (std::vector<int32_t>{0x170001})) << "the first page of two: down only";
    CloseAll();
  }

  const engine::FrameImage sheet = Tile(cells, 4);
  EXPECT_EQ(golden.Check("rank_sheet", sheet), "");
}

}  // namespace
}  // namespace gametest
