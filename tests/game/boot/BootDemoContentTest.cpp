// The boot over the demo content pack the build packages: a later start
// (system save present, terms agreed) loads every pack and table of it and
// hands over to the title screen, whose demonstration aircraft flies by,
// after which the online screens' packaged files open as their readers take
// them; a later start with the line-up due shows the line-up screen, whose
// button a scripted tap presses, and then reaches the title.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/RenderDevice.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/TextLayout.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/model/Airplane.h"
#include "game/online/LineupForm.h"
#include "game/online/MyLineup.h"
#include "game/model/Fighter.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/game/LineupKit.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/Generator.h"

namespace gametest {
namespace {

using game::AppData;
using game::BootForm;
using game::FormManager;

std::filesystem::path DemoDescriptions() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

class BootDemoContent : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    StartOnGameDialogs();
    democontent::WritePack(democontent::BuildPack(DemoDescriptions()), temp_.Path() / "assets");
  }
  void TearDown() override {
    EndOnGameDialogs();
    BootWorld::TearDown();
  }
  BootForm& Boot() { return dynamic_cast<BootForm&>(*App().frmBoot_); }
  std::string Describe() {
    const BootForm& boot = Boot();
    return "state " + std::to_string(boot.GetState()) + " code " + std::to_string(boot.GetErrLine()) + " error " +
           (boot.GetError().IsNull() ? std::string("none") : boot.GetError().ToUtf8());
  }
  // A later start: the system save present, the terms agreed.
  void BootToTitle() {
    auto save = AppData::NewSystemSave();
    save->ints[AppData::SYSSAVEI_VER] = 211;
    save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
    FormManager::GetInstance().ChangeCurrentForm(App().frmBoot_, false);
    const bool reached = testsupport::SpinUntil(
        [this] {
          return FormManager::GetInstance().GetTopForm() == App().frmTitle_ ||
                 Boot().GetState() == BootForm::STATE_ERROR;
        },
        [this] { Frame(); });
    ASSERT_TRUE(reached) << Describe();
    ASSERT_EQ(Boot().GetState(), BootForm::STATE_FINISH) << Describe();
  }
};

TEST_F(BootDemoContent, ALaterStartLoadsTheWholePackAndReachesTheTitle) {
  ASSERT_NO_FATAL_FAILURE(BootToTitle());
  EXPECT_EQ(Boot().GetErrLine(), 30);
  EXPECT_EQ(Boot().GetLoadCnt(), 39);
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), App().frmTitle_);
  // The title's own pack and the experience table came from the demo data.
  EXPECT_NE(App().resTitle_, nullptr);
  EXPECT_EQ(App().nextExpTable_[99], 7205);
  // The bullet banks' size files are found through the pack's bank list.
  int32_t sized = 0;
  for (int32_t bank = 0; bank < App().resBulletDomains_.Length(); ++bank) {
    if (!App().resBulletDomains_[bank].IsNull()) ++sized;
  }
  EXPECT_GT(sized, 0);

  // The title's demonstration flight: the aircraft of record 5 with a pilot
  // comes far away from the right, then flies by near and the camera
  // follows it; the logo drops in.
  const auto title = std::dynamic_pointer_cast<game::TitleForm>(App().frmTitle_);
  ASSERT_NE(title, nullptr);
  const auto fighter = title->GetFighter();
  ASSERT_NE(fighter, nullptr);
  ASSERT_EQ(App().airplanes_.size(), 1u);
  EXPECT_EQ(fighter->airplane_, App().airplanes_[0]);
  EXPECT_EQ(App().airplanes_[0]->GetData(), App().airplaneData_[game::TitleForm::DEMO_AIRPLANE]);
  EXPECT_NE(fighter->pilot_, nullptr);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return title->GetTitleFrame() >= 2; }, [this] { Frame(); }));
  if (title->GetDemoMode() == 0) {
    EXPECT_EQ(fighter->scale_, 20);
    EXPECT_EQ(fighter->dir_, game::Fighter::DIR_LEFT);
    EXPECT_EQ(title->GetCamX(), 0.0f) << "the camera waits for the near pass";
  }
  ASSERT_TRUE(testsupport::SpinUntil(
      [&] { return title->GetDemoMode() == 1 && title->GetTitleFrame() >= 40; }, [this] { Frame(); }));
  EXPECT_EQ(fighter->scale_, 100);
  EXPECT_EQ(fighter->dir_, game::Fighter::DIR_RIGHT);
  EXPECT_TRUE(fighter->shadow_);
  EXPECT_GT(fighter->x_, -100.0f) << "it flies to the right";
  EXPECT_GT(title->GetCamX(), 0.0f) << "the camera follows";
  EXPECT_NE(title->GetLogoY(), game::TitleForm::LOGO_NONE);
}

// A packaged file as the screens read it (medium 3).
orvel::ByteArray Packaged(const char16_t* name) {
  return orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, orvel::String(name));
}

bool Decodes(const orvel::ByteArray& bytes) {
  return !bytes.IsNull() &&
         orvel::Image::Load(bytes, orvel::Image::Format::Default, orvel::Image::Filter::Default) != nullptr;
}

TEST_F(BootDemoContent, TheOnlineScreensPackagedFilesOpenAsTheirReadersTakeThem) {
  ASSERT_NO_FATAL_FAILURE(BootToTitle());
  // The house-ad strip: its text entry and every banner it may choose.
  {
    const orvel::ByteArray banner = Packaged(u"banner.dat");
    ASSERT_FALSE(banner.IsNull());
    orvel::JarInflater jar(banner);
    ASSERT_TRUE(jar.Exist(u"friend_banner.txt"));
    EXPECT_GT(orvel::JString::New(jar.GetData(u"friend_banner.txt")).Length(), 0);
    for (const char16_t* name : {u"friend_banner_00.png", u"park_banner_00.png", u"park_banner_01.png",
                                 u"park_banner_02.png", u"park_banner_03.png", u"park_banner_04.png"}) {
      EXPECT_TRUE(Decodes(jar.GetData(name))) << orvel::String(name).ToUtf8();
    }
    jar.Close();
  }
  // The app line-up: the packed list, a column per language of
  // "explain@url@file@priority@weights", each entry's picture in the archive.
  {
    const orvel::ByteArray lineup = Packaged(u"lineup.dat");
    ASSERT_FALSE(lineup.IsNull());
    orvel::JarInflater jar(lineup);
    EXPECT_TRUE(jar.Exist(u"update.txt"));
    const orvel::ByteArray list = orvel::Compressor::Expand(jar.GetData(u"list.bin"));
    ASSERT_FALSE(list.IsNull());
    const auto lines = orvel::StringUtil::Split(orvel::JString::New(list), u"\n");
    ASSERT_GT(lines.Length(), 0);
    for (int32_t i = 0; i < lines.Length(); ++i) {
      SCOPED_TRACE(lines[i].ToUtf8());
      const auto columns = orvel::StringUtil::Split(lines[i], u"\t");
      ASSERT_EQ(columns.Length(), 3);  // the app id, languages 0 and 1
      EXPECT_GT(orvel::JInteger::ParseInt(columns[0]), 0);
      for (int32_t language = 1; language < columns.Length(); ++language) {
        const auto fields = orvel::StringUtil::Split(columns[language], u"@");
        ASSERT_EQ(fields.Length(), 5);
        EXPECT_GT(fields[0].Length(), 0);
        EXPECT_TRUE(fields[1].Contains(u"http://"));
        EXPECT_GE(orvel::JInteger::ParseInt(fields[3]), 0);
        const auto pairs = orvel::StringUtil::Split(fields[4], u"&");
        ASSERT_GT(pairs.Length(), 0);
        for (int32_t k = 0; k < pairs.Length(); ++k) {
          const auto pair = orvel::StringUtil::Split(pairs[k], u",");
          ASSERT_EQ(pair.Length(), 2);
          EXPECT_NO_THROW(orvel::JInteger::ParseInt(pair[0]));
          EXPECT_NO_THROW(orvel::JInteger::ParseInt(pair[1]));
        }
        // The picture as the line-up looks it up: "gm" + app + variant + ".png".
        const orvel::String picture = orvel::String(u"gm") + columns[0] + fields[2] + u".png";
        EXPECT_TRUE(Decodes(jar.GetData(picture))) << picture.ToUtf8();
      }
    }
    jar.Close();
  }
  // The line-up screen's pack: bank 0, layer 0, frame 0 is the band it
  // stretches across the view, over a loaded picture.
  auto layout = std::make_shared<orvel::ResourceManager>();
  layout->SetRecordNameBits(0);
  layout->Load(Packaged(u"lineup_layout.dat"), 3);
  ASSERT_GT(layout->seb.Length(), 0);
  ASSERT_TRUE(layout->seb[0]);
  const auto band = layout->seb[0]->GetSprite(0, 0);
  ASSERT_FALSE(band.IsNull());
  const int32_t texture = band[orvel::Seb::SP_TEX_ID];
  ASSERT_GE(texture, 0);
  ASSERT_LT(texture, layout->img.Length());
  EXPECT_TRUE(layout->img[texture]);
  EXPECT_GT(band[orvel::Seb::SP_H], 0);
  layout->Dispose();
}

// A later start whose ad draw gives the line-up, over the demo's line-up
// with an app list naming its apps.
class BootDemoLineup : public BootDemoContent {
 protected:
  void SetUp() override {
    BootDemoContent::SetUp();
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    g_.Init();
    game::GameView::GetInstance().SetScaleRatio(100);
    game::GameView::GetInstance().SetSize(240, 280);
    game::GameView::GetInstance().SetTouchRegistEnable(true);
    WriteDemoLineupAppList();
  }
  void TearDown() override {
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    BootDemoContent::TearDown();
  }
  static std::shared_ptr<game::LineupForm> Lineup() {
    return std::dynamic_pointer_cast<game::LineupForm>(FormManager::GetInstance().GetTopForm());
  }

  orvel::Graphics g_;
};

TEST_F(BootDemoLineup, TheLineupScreenComesBeforeTheTitleAndItsButtonGoesOn) {
  // The shared generator seeded so that the boot's ad draw gives 0: the
  // line-up in place of the ad.
  int64_t seed = 1;
  for (;; ++seed) {
    game::Util::Randomize(seed);
    if (game::Util::Random(3) == 0) break;
  }
  game::Util::Randomize(seed);
  auto save = AppData::NewSystemSave();
  save->ints[AppData::SYSSAVEI_VER] = 211;
  save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
  save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
  orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
  FormManager::GetInstance().ChangeCurrentForm(App().frmBoot_, false);
  ASSERT_TRUE(testsupport::SpinUntil(
      [this] {
        return Lineup() != nullptr || Boot().GetState() == BootForm::STATE_ERROR ||
               FormManager::GetInstance().GetTopForm() == App().frmTitle_;
      },
      [this] { Frame(); }))
      << Describe();
  const auto screen = Lineup();
  ASSERT_NE(screen, nullptr) << "no line-up screen: " << Describe();
  EXPECT_EQ(Boot().GetErrLine(), 27);
  // Pushed from the worker, set up in a frame after.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !screen->GetLineups().empty(); }, [this] { Frame(); }));
  ASSERT_EQ(screen->GetLineups().size(), 1u);
  const orvel::LineupData& shown = screen->GetLineups()[0];
  EXPECT_TRUE(shown.gameId_ == 501 || shown.gameId_ == 502) << shown.gameId_;
  EXPECT_NE(shown.GetImage(), nullptr) << "the demo's picture of the app";
  const std::vector<int32_t> counts = game::MyLineup::GetInstance().GetShowCount();
  ASSERT_GT(counts.size(), static_cast<size_t>(shown.gameId_));
  EXPECT_EQ(counts[static_cast<size_t>(shown.gameId_)], 1);

  // The screen stays while its explanation is revealed, drawn each frame.
  for (int32_t i = 0; i < 60 && !screen->IsPush(); ++i) {
    Frame();
    screen->Draw(g_);
  }
  ASSERT_TRUE(screen->IsPush());
  ASSERT_EQ(Lineup(), screen);

  // The player taps "タイトル画面へ", the button the screen drew.
  game::GameView& view = game::GameView::GetInstance();
  view.ClearTouchComponent();
  screen->Draw(g_);
  const auto button = view.GetComponent(game::GameView::ID_DLGCMD, game::LineupForm::VALUE_SELECT + 1);
  ASSERT_NE(button, nullptr);
  orvel::TouchEvent tap(orvel::TouchEvent::TYPE_UP, button);
  view.OnTouchEvent(tap);
  ASSERT_TRUE(testsupport::SpinUntil(
      [this] { return FormManager::GetInstance().GetTopForm() == App().frmTitle_ || Boot().GetState() == BootForm::STATE_ERROR; },
      [this] { Frame(); }))
      << Describe();
  EXPECT_EQ(Boot().GetState(), BootForm::STATE_FINISH) << Describe();
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), App().frmTitle_);
  EXPECT_EQ(shown.GetImage(), nullptr) << "the closed screen released its pictures";
}

}  // namespace
}  // namespace gametest
