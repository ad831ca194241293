// Popup messages on the software screen: the balloons of bank 75 are plain
// rectangles coloured by their frame (the balloon style), so the stack is
// read back from the pixels at the left edge.

#include <gtest/gtest.h>

#include "framework/graphics/TextLayout.h"
#include "game/core/AppData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::String;

class Popups : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    SetBank(AppData::RESGAME_NOTICE, FontBank(10, 4, 22));
    App().resGame_ = pack;
    App().resCom_ = pack;
  }
  void Update(int32_t times) {
    for (int32_t i = 0; i < times; ++i) App().UpdatePopupMessage();
  }
  // The balloon styles read downward at x 1 from y0 to y1, one entry per
  // change of style (-1 where nothing is drawn).
  static std::vector<int32_t> Column(int32_t y0, int32_t y1) {
    std::vector<int32_t> seen;
    for (int32_t y = y0; y < y1; ++y) {
      const int32_t f = FrameAt(1, y);
      if (seen.empty() || seen.back() != f) seen.push_back(f);
    }
    return seen;
  }
  // The first y at x 1 from y0 downward where style f is drawn.
  static int32_t TopOf(int32_t f, int32_t y0 = 0) {
    for (int32_t y = y0; y < 240; ++y) {
      if (FrameAt(1, y) == f) return y;
    }
    return -1;
  }
  int32_t Start(size_t i) { return App().popupMessages_[i].ints[AppData::PMSGINT_START]; }
};

TEST_F(Popups, AWaitingMessageOpensInTheUpdateThatEndsItsWait) {
  AppData& app = App();
  app.AddPopupMessage(AppData::POPUP_MASTER, u"wait three", 3);
  const int32_t heights[] = {0, 0, 0, 2, 5, 7};
  for (int32_t u = 1; u <= 6; ++u) {
    SCOPED_TRACE(u);
    Update(1);
    EXPECT_EQ(app.GetPopupMessageHeight(), heights[u - 1]);
    ClearScreen();
    app.DrawPopupMessage(g, 200);
    EXPECT_EQ(TopOf(AppData::POPUP_MASTER), heights[u - 1] > 0 ? 200 - heights[u - 1] : -1);
  }
}

TEST_F(Popups, ADefaultMessageIsSeenForSixtyUpdatesAndAStillOneForTheSame) {
  AppData& app = App();
  app.AddPopupMessage(AppData::POPUP_ASSIST, u"slides");
  app.AddPopupMessage(AppData::POPUP_PRIZE, u"still", -1, -1, -1, 0, false);
  EXPECT_EQ(app.popupMessages_[1].ints[AppData::PMSGINT_LENGTH], AppData::POPLENGTH);
  // The still message is at full height at once.
  EXPECT_EQ(app.GetPopupMessageHeight(), 21 * -1 / 8 + 20);
  Update(9);
  EXPECT_EQ(Start(0), 8);
  EXPECT_EQ(app.GetPopupMessageHeight(), 21 + 20);
  Update(45);
  EXPECT_EQ(Start(0), 53);
  EXPECT_EQ(app.GetPopupMessageHeight(), 21 + 20);  // still fully open at LENGTH + 9
  Update(1);
  EXPECT_EQ(app.GetPopupMessageHeight(), 21 * 7 / 8 + 20);
  Update(6);
  EXPECT_EQ(app.popupMessages_.size(), 2u);
  Update(1);
  EXPECT_TRUE(app.popupMessages_.empty());
}

TEST_F(Popups, QueueingAShownTextAgainOnlyRestartsItEarlier) {
  AppData& app = App();
  app.AddPopupMessage(AppData::POPUP_MECHANIC, u"same", 5, -1, 30, 0);
  Update(20);
  ASSERT_EQ(Start(0), 19);
  app.AddPopupMessage(AppData::POPUP_TOBBLE, u"same", 9, 100, 44, 7);
  ASSERT_EQ(app.popupMessages_.size(), 1u);
  EXPECT_EQ(Start(0), 19);
  app.AddPopupMessage(AppData::POPUP_TOBBLE, u"same", -1, 44);
  EXPECT_EQ(Start(0), -1);
  const auto& n = app.popupMessages_[0].ints;
  EXPECT_EQ(n[AppData::PMSGINT_ID], AppData::POPUP_MECHANIC);
  EXPECT_EQ(n[AppData::PMSGINT_KEY], 5);
  EXPECT_EQ(n[AppData::PMSGINT_LENGTH], 30);
}

TEST_F(Popups, ThreeMessagesStackUpwardTheNewestOnTop) {
  AppData& app = App();
  app.AddPopupMessage(AppData::POPUP_ASSIST, u"one");
  app.AddPopupMessage(AppData::POPUP_MASTER, u"two");
  app.AddPopupMessage(AppData::POPUP_MECHANIC, u"three");
  Update(2);
  ClearScreen();
  app.DrawPopupMessage(g, 200);
  // Heights 21 x 1 / 8, 19 x 1 / 8 and 19 x 1 / 8.
  EXPECT_EQ(TopOf(AppData::POPUP_MECHANIC), 194);
  EXPECT_EQ(TopOf(AppData::POPUP_MASTER, 196), 196);
  EXPECT_EQ(TopOf(AppData::POPUP_ASSIST, 198), 198);
  Update(7);
  ClearScreen();
  app.DrawPopupMessage(g, 200);
  EXPECT_EQ(Column(130, 200), (std::vector<int32_t>{-1, AppData::POPUP_MECHANIC, AppData::POPUP_MASTER,
                                                     AppData::POPUP_ASSIST}));
  EXPECT_EQ(TopOf(AppData::POPUP_MECHANIC), 141);
  EXPECT_EQ(TopOf(AppData::POPUP_MASTER), 160);
  EXPECT_EQ(TopOf(AppData::POPUP_ASSIST), 179);
}

TEST_F(Popups, KeysGroupMessagesForUpdatesDrawingsAndRemoval) {
  AppData& app = App();
  app.AddPopupMessage(AppData::POPUP_ASSIST, u"none", -1, -1, 44, 0);
  app.AddPopupMessage(AppData::POPUP_MASTER, u"five", 5, -1, 44, 0);
  app.AddPopupMessage(AppData::POPUP_MECHANIC, u"six", 6, -1, 44, 0);
  app.UpdatePopupMessage(5);
  EXPECT_EQ((std::vector<int32_t>{Start(0), Start(1), Start(2)}), (std::vector<int32_t>{-1, 0, -1}));
  Update(10);
  // Drawn with key 6 alone, the key-6 message sits on the bottom; the height
  // still counts every key.
  ClearScreen();
  app.DrawPopupMessage(g, 200, 6);
  EXPECT_EQ(TopOf(AppData::POPUP_MECHANIC), 181);
  EXPECT_EQ(TopOf(AppData::POPUP_ASSIST), -1);
  EXPECT_EQ(app.GetPopupMessageHeight(), 21 + 20 + 20);
  EXPECT_EQ(app.GetPopupMessage(5)->layout->GetText(), String(u"five"));
  EXPECT_EQ(app.GetPopupMessage(7), nullptr);
  app.RemovePopupMessages(5);
  ASSERT_EQ(app.popupMessages_.size(), 2u);
  EXPECT_EQ(app.GetPopupMessage(5), nullptr);
  EXPECT_EQ(app.GetPopupMessage(-1)->layout->GetText(), String(u"none"));
  EXPECT_EQ(app.GetPopupMessage(6)->layout->GetText(), String(u"six"));
  app.ClearPopupMessages();
  EXPECT_TRUE(app.popupMessages_.empty());
}

TEST_F(Popups, ScriptedNoticesCountForTheirKey) {
  AppData& app = App();
  EXPECT_FALSE(app.CheckPopupMessageAndScript(3));
  app.AddPopupScriptBuffer(3, game::IntArray{30, 1}, 2, u"first", -1, 0);
  app.AddPopupScriptBuffer(3, game::IntArray{30, 2}, 2, u"second", -1, 0);
  ASSERT_NE(app.GetPopupScript(3), nullptr);
  EXPECT_EQ(app.GetPopupScript(3)->popMsg, String(u"second"));
  EXPECT_TRUE(app.CheckPopupMessageAndScript(3));
  EXPECT_FALSE(app.CheckPopupMessageAndScript(4));
  app.AddPopupMessage(AppData::POPUP_ASSIST, u"four", 4, -1, 44, 9);
  EXPECT_TRUE(app.CheckPopupMessageAndScript(4));
}

TEST_F(Popups, ASingleBalloonIsDrawnAboveItsBottom) {
  ClearScreen();
  // A literal text picks the single balloon, not the queue's fukidashi flag.
  App().DrawPopupMessage(g, AppData::POPUP_PRIZE, u"prize", 100);
  EXPECT_EQ(TopOf(AppData::POPUP_PRIZE), 79);
  EXPECT_EQ(TopOf(AppData::POPUP_PRIZE, 80), 80);
}

}  // namespace
}  // namespace gametest
