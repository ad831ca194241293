// The demo content's news as the news form loads it from the service
// stand-in, laid out as a news display would show it: each banner picture
// the form decoded, with its banner introduction under it and its
// introduction under that, on the software screen. The form draws nothing
// itself; the sheet keeps what it hands a display (the decoded banners and
// their texts), compared with golden/news_sheet.png beside this file by
// the golden rule (equal size, at most 0.1 % of the pixels off by more than
// 2 in a channel); SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/core/MyConfig.h"
#include "game/online/NewsForm.h"
#include "tests/support/Bytes.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/democontent/Generator.h"
#include "tools/standin/Scripts.h"

namespace gametest {
namespace {

using game::MyConfig;
using game::NewsForm;
using orvel::String;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class NewsSheet : public PackedBench<MenuBench>, public standintest::StandinRun<> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    NewsForm::ResetForTest();
    democontent::Pack pack;
    democontent::AddServiceContent(testsupport::SourceDir() / "tools/democontent/data", pack);
    const std::filesystem::path news = content_.Path() / "news";
    for (const auto& [name, bytes] : pack) {
      if (!name.starts_with("standin_news/")) continue;
      testsupport::WriteFileBytes(news / name.substr(13), bytes);
    }
    Start("news_sheet", standin::ServiceScripts(), nullptr, [&news](standin::Settings& s) { s.content = standin::ServedContent{news, {}}; });
    held_ = std::make_shared<testsupport::HeldClock>(START_MILLIS);
    sys::Clock::Install(held_);
    MyConfig::NEWS_HOST_PUBLIC = String::FromUtf8(server_->Address());
    MyConfig::NEWS_HOST_DEVELOP = String::FromUtf8(server_->Address());
    LogIn();
  }
  void TearDown() override {
    NewsForm::ResetForTest();
    MyConfig::NEWS_HOST_PUBLIC = host_;
    MyConfig::NEWS_HOST_DEVELOP = hostDevelop_;
    PackedBench<MenuBench>::TearDown();
  }

  testsupport::TempFolder content_;
  std::shared_ptr<testsupport::HeldClock> held_;
  const String host_ = MyConfig::NEWS_HOST_PUBLIC.Get();
  const String hostDevelop_ = MyConfig::NEWS_HOST_DEVELOP.Get();
};

TEST_F(NewsSheet, TheDemoNewsIsKeptAsADisplayShowsIt) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("news_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  const auto news = NewsForm::GetInstance();
  news->GetNewsData();
  ASSERT_TRUE(news->isNewsActive());
  const auto banners = news->GetBnrImgList();
  ASSERT_EQ(banners.Length(), 3);
  Clear();
  for (int32_t i = 0; i < banners.Length(); ++i) {
    const float top = 8.0f + 88.0f * static_cast<float>(i);
    g_.DrawImage(banners[i], 8.0f, top);
    g_.SetColor(240, 240, 244);
    g_.PushFont(12);
    g_.DrawString(news->GetBnrIntroList()[i], 8.0f, top + 66.0f, orvel::Graphics::ANCHOR_LEFT | orvel::Graphics::ANCHOR_TOP);
    g_.PopFont();
    g_.SetColor(170, 176, 190);
    g_.PushFont(10);
    g_.DrawString(news->GetIntroList()[i], 8.0f, top + 78.0f, orvel::Graphics::ANCHOR_LEFT | orvel::Graphics::ANCHOR_TOP);
    g_.PopFont();
  }
  const engine::FrameImage shot = CaptureScreen(kWidth, kHeight);
  EXPECT_EQ(golden.Check("news_sheet", shot), "");
}

}  // namespace
}  // namespace gametest
