// The terms screen of a first start: what it draws and registers while it
// fades in, a tap on the agree button that records the agreement and
// closes it with the result the boot waits for, and the read button that
// opens the terms page or says why it could not.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::SubForm;

class TermsScreen : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    engine::Engine::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().SetTouchRegistEnable(true);
    game::FormManager::GetInstance().Push(terms_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  void TearDown() override {
    game::MyConfig::KIYAKU_HOST = host_;
    engine::Engine::ResetForTest();
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }

  // The screen after `updates` updates, drawn once with fresh registration.
  void DrawAfter(int32_t updates) {
    for (int32_t i = 0; i < updates; ++i) Update();
    view().ClearTouchComponent();
    ClearScreen();
    terms_->Draw(g);
  }
  // One update as the form stack runs it: the keys of the frame decided
  // first.
  bool Update() {
    orvel::Canvas::GetInstance().DecideKeyState();
    return terms_->Update();
  }
  // {x, y, w, h} of the button area of that value, if registered.
  static std::optional<std::array<int32_t, 4>> Button(int32_t value) {
    const auto c = view().GetComponent(GameView::ID_GRADATION_BOX, GameView::VALUE_SELECT + value);
    if (!c) return std::nullopt;
    return std::array<int32_t, 4>{c->x, c->y, c->width, c->height};
  }
  // A tap on the registered button, as the game view receives it.
  static void Tap(int32_t value) {
    const auto c = view().GetComponent(GameView::ID_GRADATION_BOX, GameView::VALUE_SELECT + value);
    ASSERT_NE(c, nullptr);
    orvel::TouchEvent click(orvel::TouchEvent::TYPE_CLICK, c);
    view().OnTouchEvent(click);
  }
  game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  testsupport::ConfigSnapshot config_;
  orvel::String host_ = game::MyConfig::KIYAKU_HOST.Get();
  std::shared_ptr<SubForm> terms_ = std::make_shared<SubForm>(SubForm::TYPE_KIYAKU);
};

TEST_F(TermsScreen, ThePanelRisesTenPointsWhileItFadesIn) {
  // The panel is centred on the 240 x 280 view, 35 points above the middle,
  // from the design area's origin, which the draw entry lowers by
  // (280 - 240) / 2 on a view taller than the area: the read button 58 and
  // the agree button 89 below the panel's top. (Before its first update a
  // screen is not drawn at all.)
  struct Case {
    int32_t updates, dy;
  } cases[] = {{1, 9}, {10, 0}, {30, 0}};
  for (const Case c : cases) {
    SCOPED_TRACE(c.updates);
    terms_->frame_ = 0;
    DrawAfter(c.updates);
    EXPECT_EQ(Button(SubForm::KIYAKU_READ), (std::array<int32_t, 4>{47, 20 + 91 + c.dy, 146, 22}));
    EXPECT_EQ(Button(SubForm::KIYAKU_AGREE), (std::array<int32_t, 4>{68, 20 + 122 + c.dy, 105, 42}));
  }
}

TEST_F(TermsScreen, FullyFadedInThePanelStandsInItsColours) {
  DrawAfter(10);
  const engine::Color32 fill = At(20, 60);
  EXPECT_EQ((std::array<int32_t, 3>{fill.r, fill.g, fill.b}), (std::array<int32_t, 3>{152, 152, 252}));
  const engine::Color32 edge = At(6, 60);
  EXPECT_EQ((std::array<int32_t, 3>{edge.r, edge.g, edge.b}), (std::array<int32_t, 3>{133, 133, 209}));
  // Outside the panel nothing is drawn.
  const engine::Color32 outside = At(3, 60);
  EXPECT_EQ(outside.r | outside.g | outside.b, 0);
}

TEST_F(TermsScreen, ThePanelFadesInOverTenFrames) {
  // A point of the panel's fill whatever its rise: almost nothing of it at
  // the first frame, all of it from the tenth.
  struct Case {
    int32_t updates;
    bool opaque;
  } cases[] = {{1, false}, {10, true}};
  for (const Case c : cases) {
    SCOPED_TRACE(c.updates);
    terms_->frame_ = 0;
    DrawAfter(c.updates);
    const engine::Color32 fill = At(20, 80);
    if (c.opaque) {
      EXPECT_EQ((std::array<int32_t, 3>{fill.r, fill.g, fill.b}), (std::array<int32_t, 3>{152, 152, 252}));
    } else {
      EXPECT_LT(fill.b, 252 / 4) << "mostly the black behind it";
    }
  }
}

TEST_F(TermsScreen, ATapOnAgreeRecordsTheAgreementAndClosesWithZero) {
  DrawAfter(10);
  ASSERT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 0);
  Tap(SubForm::KIYAKU_AGREE);
  EXPECT_EQ(terms_->select_, SubForm::KIYAKU_AGREE);
  Update();
  EXPECT_EQ(terms_->result_, 0);
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 1);
  // The agreement reached the stored system save.
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 1);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetFormsNum(), 0);
}

TEST_F(TermsScreen, ASelectWithoutAButtonChosenDoesNothing) {
  DrawAfter(10);
  // A select key on its own (no button was touched) leaves select_ at 0.
  orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_SELECT);
  for (int i = 0; i < 5; ++i) Update();
  EXPECT_EQ(terms_->result_, -1);
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 0);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetTopForm(), terms_);
}

TEST_F(TermsScreen, ReadOpensTheTermsPageForTheLanguageAndStays) {
  game::MyConfig::KIYAKU_HOST = orvel::String(u"https://www.example.test");
  orvel::Config::PID = 25;
  struct Case {
    int32_t language;
    int32_t appliType;
    const char* url;
  } cases[] = {
      {orvel::Language::JAPANESE, 2, "https://www.example.test/android/policy/app_gm25_kiyaku.html"},
      {orvel::Language::ENGLISH, 2, "https://www.example.test/android/en/policy/app_gm25_kiyaku.html"},
      {orvel::Language::JAPANESE, orvel::Config::APPLITYPE_IPHONE,
       "https://www.example.test/iphone/policy/app_gm25_kiyaku.html"},
      {orvel::Language::ENGLISH, orvel::Config::APPLITYPE_IPHONE,
       "https://www.example.test/iphone/en/policy/app_gm25_kiyaku.html"},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(c.url);
    engine::Engine::ResetForTest();
    orvel::Config::APPLI_TYPE = c.appliType;
    orvel::Language::SetPriorityLanguage(c.language);
    EXPECT_EQ(SubForm::KiyakuUrl().ToUtf8(), c.url);
    DrawAfter(10);
    Tap(SubForm::KIYAKU_READ);
    Update();
    const auto opened = engine::Engine::GetOpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind(c.url, 0), 0u) << opened[0];
    EXPECT_EQ(terms_->result_, -1);
    EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 0);
  }
}

TEST_F(TermsScreen, APageThatCannotBeOpenedIsReportedAndTheScreenStays) {
  game::MyConfig::KIYAKU_HOST = orvel::String(u"file:///etc");
  DrawAfter(10);
  Tap(SubForm::KIYAKU_READ);
  Update();
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
  Forms().ExecuteInitAndFinish();
  const auto notice = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice, terms_);
  EXPECT_EQ(notice->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(notice->GetText().ToUtf8(), "通信に失敗しました");
  EXPECT_EQ(terms_->result_, -1);
}

TEST_F(TermsScreen, TheNoticeOverTheTermsClosesAndTheTermsStay) {
  game::MyConfig::KIYAKU_HOST = orvel::String(u"file:///etc");
  DrawAfter(10);
  Tap(SubForm::KIYAKU_READ);
  Update();
  Forms().ExecuteInitAndFinish();
  const auto notice = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(notice, terms_);
  // The player answers the notice: it closes and the terms are on top again.
  orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_SELECT);
  orvel::Canvas::GetInstance().DecideKeyState();
  notice->Update();
  EXPECT_EQ(notice->result_, 0);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetTopForm(), terms_);
  EXPECT_EQ(terms_->result_, -1);
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 0);
}

}  // namespace
}  // namespace gametest
