// The pad's repaint: its pictures and their regions, the keys the current
// soft labels make with their touch areas and values, the developer row,
// label colours and the version text.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormBase.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/SurfaceManager.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/Picture.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::GamePad;
using orvel::Canvas;
using orvel::String;
using orvel::TouchOption;

class ScreenOf final : public orvel::FormBase {
 public:
  explicit ScreenOf(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

// A game screen of the title's id that says whether it wants the privacy
// link.
class LinkScreen final : public game::MyFormBase {
 public:
  explicit LinkScreen(bool wants) : MyFormBase(AppData::FORMID_TITLE), wants_(wants) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
  bool ShowsPrivacyLink() const override { return wants_; }

 private:
  bool wants_;
};

// An archive of the pad's pictures, each a coordinate sheet 80 pixels wide
// (a sixth of the key picture's design width, a quarter of the margin
// picture's); a null entry leaves the file out, an empty one is broken.
orvel::ByteArray PadArchive(const std::vector<std::optional<std::vector<uint8_t>>>& files) {
  std::vector<jarpack::JarEntry> entries;
  const char* names[] = {"keypad01.png", "keypad02.png"};
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i]) entries.push_back({names[i], *files[i], 0, std::nullopt});
  }
  const auto bytes = jarpack::WriteJar(entries).bytes;
  orvel::ByteArray data(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), data.Data());
  return data;
}

std::vector<uint8_t> Sheet() { return democontent::CoordinateSheet(80, 80, 0x99).Png(); }

class GamePadScreen : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    GamePad::ResetForTest();
    game::FormManager::ResetForTest();
    game::SurfaceManager::view_ = GameView();
    // The pad over the whole 240 x 280 screen at its design scale (320
    // design units wide); the game view leaves a margin of 75 pixels, 100
    // design units, below it.
    pad().SetScaleRatio(75);
    pad().SetLocation(0, 0);
    pad().SetSize(240, 280);
    game::SurfaceManager::view_->SetLocation(0, 0);
    game::SurfaceManager::view_->SetSize(240, 205);
    ClearScreen();
  }
  void TearDown() override {
    GamePad::ResetForTest();
    game::FormManager::ResetForTest();
    SceneWorld::TearDown();
  }
  static std::shared_ptr<orvel::SurfaceBase> GameView() { return game::GameView::GetShared(); }
  static GamePad& pad() { return GamePad::GetInstance(); }
  static void Labels(const char16_t* l, const char16_t* r, const char16_t* third = nullptr,
                     const char16_t* fourth = nullptr) {
    auto text = [](const char16_t* s) { return s != nullptr ? String(s) : String(); };
    Canvas::GetInstance().SetSoftLabel(text(l), text(r), text(third), text(fourth));
    Canvas::GetInstance().UpdateSoftLabel();
  }
  // One repaint's registration: id to its area.
  std::map<int32_t, orvel::TouchComponentPtr> Repaint() {
    pad().ClearTouchComponent();
    pad().SetTouchRegistEnable(true);
    pad().Draw(g);
    pad().SetTouchRegistEnable(false);
    std::map<int32_t, orvel::TouchComponentPtr> areas;
    for (const auto& c : pad().GetComponents()) areas[c->id] = c;
    return areas;
  }
  void LoadPictures() {
    orvel::JarInflater jar(PadArchive({Sheet(), Sheet()}));
    GamePad::Load(jar);
    for (int32_t i = 0; i < 2; ++i) {
      ASSERT_NE(GamePad::GetImage(i), nullptr);
      GamePad::GetImage(i)->SetFilterMode(orvel::Image::Filter::Point);
    }
  }
  testsupport::ConfigSnapshot config_;
};

TEST_F(GamePadScreen, LoadKeepsWhatTheArchiveHolds) {
  {
    orvel::JarInflater jar(PadArchive({std::vector<uint8_t>{1, 2, 3}, Sheet()}));
    EXPECT_NO_THROW(GamePad::Load(jar));
  }
  EXPECT_EQ(GamePad::GetImage(0), nullptr) << "a broken picture leaves its slot empty";
  ASSERT_NE(GamePad::GetImage(1), nullptr);
  EXPECT_EQ(GamePad::GetImage(1)->GetWidth(), 80);
  orvel::JarInflater none(PadArchive({std::nullopt, std::nullopt}));
  GamePad::Load(none);
  EXPECT_EQ(GamePad::GetImage(1), nullptr) << "a file the archive lacks";
  // Without pictures the regions draw nothing.
  GamePad::DrawImage(g, 10, 10, GamePad::TEX_BUTTON);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(GamePadScreen, RegionsTakeTheirSourceAtThePicturesOwnWidth) {
  LoadPictures();
  // The key, 73 x 37 design pixels from (1, 0): a sixth of it in the sheet,
  // each value rounded, (0, 0, 12, 6), stretched back to 73 x 37.
  GamePad::DrawImage(g, 20, 30, GamePad::TEX_BUTTON);
  EXPECT_EQ(SourceAt(20, 30), std::make_pair(0, 0));
  EXPECT_EQ(SourceAt(92, 66), std::make_pair(11, 5));
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{20, 30, 93, 67}));
  // The pressed key is drawn at its offset (-5, -7): source (13, 0, 14, 8).
  ClearScreen();
  GamePad::DrawImage(g, 100, 100, GamePad::TEX_BUTTON_L);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{95, 93, 176, 140}));
  EXPECT_EQ(SourceAt(95, 93), std::make_pair(13, 0));
  // The margin picture is 320 design pixels wide: a quarter, stretched to
  // the asked size; its bottom strip starts at row 118 (29.5 rounds to 30).
  ClearScreen();
  GamePad::DrawScaledImage(g, 0, 200, 240, 40, GamePad::TEX_BG_HIDE2_BOTTOM);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{0, 200, 240, 240}));
  EXPECT_EQ(SourceAt(0, 200), std::make_pair(0, 30));
}

TEST_F(GamePadScreen, TheMarginsAroundTheViewTakeTheMarginPicture) {
  LoadPictures();
  // A view from y 20 to 205: the strip above is 20 pixels, drawn as the
  // bottom 20 rows of its 50; the one below runs to the pad's bottom.
  game::SurfaceManager::view_->SetLocation(0, 20);
  game::SurfaceManager::view_->SetSize(240, 185);
  Labels(nullptr, nullptr);
  Repaint();
  EXPECT_TRUE(SourceAt(10, 0).has_value());
  EXPECT_TRUE(SourceAt(10, 19).has_value());
  EXPECT_FALSE(SourceAt(10, 100).has_value()) << "the view itself is left alone";
  EXPECT_TRUE(SourceAt(10, 210).has_value());
  EXPECT_TRUE(SourceAt(10, 279).has_value());
}

// The screen keeps what the last repaint left. A right label that changes
// from "Finish" to "Back" must leave nothing of "Finish": the repaint after
// the change shows what a repaint of "Back" on a cleared screen shows, with
// the pictures (the margin's picture under the key picture) and without
// them (a plain fill under the label). White text shows on the black screen.
TEST_F(GamePadScreen, AChangedLabelLeavesNothingOfTheOldOne) {
  auto pixels = [] {
    std::vector<engine::Color32> out;
    for (int32_t y = 0; y < 280; ++y) {
      for (int32_t x = 0; x < 240; ++x) out.push_back(testsupport::ScreenAt(x, y));
    }
    return out;
  };
  for (const bool pictures : {false, true}) {
    SCOPED_TRACE(pictures ? "with the pictures" : "without them");
    if (pictures) {
      LoadPictures();
    } else {
      orvel::JarInflater none(PadArchive({std::nullopt, std::nullopt}));
      GamePad::Load(none);
    }
    ClearScreen();
    Labels(u"", u"Back|255,255,255");
    Repaint();
    const auto fresh = pixels();
    ClearScreen();
    Labels(u"", u"Finish|255,255,255");
    Repaint();
    ASSERT_NE(pixels(), fresh) << "the two labels paint differently";
    Labels(u"", u"Back|255,255,255");
    Repaint();
    EXPECT_EQ(pixels(), fresh);
    if (!pictures) {
      const engine::Color32 fill = testsupport::ScreenAt(2, 278);
      EXPECT_EQ((std::array<int32_t, 3>{fill.r, fill.g, fill.b}), (std::array<int32_t, 3>{0xE0, 0xE0, 0xE0}))
          << "the margin's plain fill";
    }
  }
}

TEST_F(GamePadScreen, TheWebKeyShowsAnAnimatedMarkAndTheLegalNotice) {
  LoadPictures();
  Labels(u"site", nullptr);
  sys::ScopedClock scoped(std::make_shared<sys::VirtualClock>(1'000'000));
  auto& clock = static_cast<sys::VirtualClock&>(sys::Clock::Current());
  auto screen = [this] {
    ClearScreen();
    Repaint();
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    const auto* p = s->Data();
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < static_cast<size_t>(s->GetWidth()) * static_cast<size_t>(s->GetHeight()); ++i) {
      pixels.push_back(static_cast<uint32_t>(p[i].r) << 16 | static_cast<uint32_t>(p[i].g) << 8 | p[i].b);
    }
    return pixels;
  };
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  // The mark switches every 400 ms of the clock.
  clock.Advance(800 - orvel::ClockTime::GetTime() % 800 + 100);
  const auto first = screen();
  clock.Advance(400);
  const auto second = screen();
  clock.Advance(400);
  EXPECT_NE(first, second);
  EXPECT_EQ(screen(), first);
  // The notice has its own picture outside Japanese.
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  EXPECT_NE(screen(), first);
}

TEST_F(GamePadScreen, SoftLabelsMakeTheKeysAndTheirAreas) {
  // Design units: the margin's top is at 373 - 100 = 273, the key row 7
  // below it; a key's area is its pressed look (81 x 47 from (-5, -7)) with
  // its margins.
  const struct {
    const char* name;
    const char16_t *l, *r, *third, *fourth;
    std::map<int32_t, std::array<int32_t, 5>> want;  // id: x, y, w, h, value
  } cases[] = {
      {"left and right",
       u"決定",
       u"戻る",
       nullptr,
       nullptr,
       {{GamePad::ID_SOFT1, {-10, 263, 89, 74, Canvas::KEY_SOFT1}},
        {GamePad::ID_SOFT2, {244, 263, 90, 74, Canvas::KEY_SOFT2}}}},
      {"empty and missing labels register nothing", u"", nullptr, nullptr, nullptr, {}},
      {"only slot 3: one middle key", nullptr, nullptr, nullptr, u"情報",
       {{GamePad::ID_SOFTM, {109, 263, 106, 74, Canvas::KEY_SOFT4}}}},
      {"slots 2 and 3 in the middle quarters", nullptr, nullptr, u"A", u"B",
       {{GamePad::ID_SOFT3, {70, 263, 89, 74, Canvas::KEY_SOFT3}},
        {GamePad::ID_SOFT4, {163, 263, 90, 74, Canvas::KEY_SOFT4}}}},
      {"the web key whatever the case", u"Site", nullptr, nullptr, nullptr,
       {{GamePad::ID_WEB, {-10, 263, 89, 74, Canvas::KEY_SOFT1}}}},
  };
  for (const auto& c : cases) {
    Labels(c.l, c.r, c.third, c.fourth);
    const auto areas = Repaint();
    std::set<int32_t> ids;
    for (const auto& [id, area] : areas) ids.insert(id);
    std::set<int32_t> wantIds;
    for (const auto& [id, w] : c.want) wantIds.insert(id);
    EXPECT_EQ(ids, wantIds) << c.name;
    for (const auto& [id, w] : c.want) {
      const auto it = areas.find(id);
      if (it == areas.end()) continue;
      const orvel::TouchComponent& a = *it->second;
      EXPECT_EQ((std::array<int32_t, 5>{a.x, a.y, a.width, a.height, a.value}), w) << c.name << " id " << id;
      ASSERT_NE(a.option, nullptr) << c.name;
      EXPECT_TRUE(a.option->Check(TouchOption::FLAG_MIN_PRIORITY)) << c.name << ": below the view's areas";
      EXPECT_FALSE(a.option->Check(TouchOption::FLAG_THROUGH)) << c.name;
    }
  }
}

TEST_F(GamePadScreen, TheDeveloperRowSitsAtTheMarginsBottom) {
  Labels(u"決定", nullptr);
  orvel::Config::DEBUG = true;
  auto areas = Repaint();
  EXPECT_EQ(areas.at(GamePad::ID_SOFT1)->y, 260) << "the key row moves up to 4";
  // Small keys: the pressed look 41 x 22 from (-5, -2), margins 1 left and
  // right; the row's top is 100 - 21 below the margin's top.
  const std::map<int32_t, std::array<int32_t, 3>> want{
      {GamePad::ID_OPTION, {-3, 350, 0}},  {GamePad::ID_HITTEST, {44, 350, 0}},
      {GamePad::ID_LAYOUT, {89, 350, 0}},  {GamePad::ID_DEBUG, {138, 350, Canvas::KEY_0}},
      {GamePad::ID_SKIP, {179, 350, 16}},  {GamePad::ID_SLOW, {224, 350, 1024}},
      {GamePad::ID_HIDE, {269, 350, 0}},
  };
  for (const auto& [id, w] : want) {
    ASSERT_EQ(areas.count(id), 1u) << id;
    const auto& a = *areas.at(id);
    EXPECT_EQ((std::array<int32_t, 3>{a.x, a.y, a.value}), w) << id;
    EXPECT_EQ(a.width, 48) << id;
    EXPECT_EQ(a.height, 24) << id;
  }
  // The second page.
  pad().SetOptionPage(1);
  areas = Repaint();
  for (const int32_t id : {GamePad::ID_CAPTCHA, GamePad::ID_PAUSE, GamePad::ID_SKIP, GamePad::ID_TEXTRECT,
                           GamePad::ID_PAD_ON}) {
    EXPECT_EQ(areas.count(id), 1u) << id;
  }
  EXPECT_EQ(areas.count(GamePad::ID_HITTEST), 0u);
  // Hidden: only the strip at the very bottom that brings the row back.
  orvel::TouchEvent hide(orvel::TouchEvent::TYPE_CLICK, std::make_shared<orvel::TouchComponent>());
  hide.component->id = GamePad::ID_HIDE;
  {
    sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
    pad().OnTouchEvent(hide);
  }
  areas = Repaint();
  ASSERT_EQ(areas.count(GamePad::ID_HIDE), 1u);
  const auto& strip = *areas.at(GamePad::ID_HIDE);
  EXPECT_EQ((std::array<int32_t, 4>{strip.x, strip.y, strip.width, strip.height}),
            (std::array<int32_t, 4>{0, 343, 320, 35}));
  EXPECT_EQ(strip.option, nullptr);
  EXPECT_EQ(areas.count(GamePad::ID_OPTION), 0u);
  EXPECT_EQ(areas.count(GamePad::ID_SOFT1), 1u);
}

TEST_F(GamePadScreen, WithoutTheDeveloperSwitchThereIsNoRow) {
  Labels(u"決定", nullptr);
  orvel::Config::DEBUG = false;
  const auto areas = Repaint();
  EXPECT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas.at(GamePad::ID_SOFT1)->y, 263);
}

TEST_F(GamePadScreen, OverThePadTheBackKeyTakesMoreOfTheScreenAboveScreens) {
  pad().SetMode(GamePad::MODE_OVERLAP);
  Labels(u"決定", u"戻る");
  orvel::Config::DEBUG = true;
  auto& forms = game::FormManager::GetInstance();
  auto base = std::make_shared<ScreenOf>(AppData::FORMID_GAME);
  forms.Push(base);
  forms.ExecuteInitAndFinish();
  auto areas = Repaint();
  // Keys in the corners: left at (3, 334), right at (244, 334), skip above
  // the right one; nothing takes the lowest priority over the view.
  const auto& right = *areas.at(GamePad::ID_SOFT2);
  EXPECT_EQ((std::array<int32_t, 4>{right.x, right.y, right.width, right.height}),
            (std::array<int32_t, 4>{245, 317, 90, 74}));
  EXPECT_FALSE(right.option->Check(TouchOption::FLAG_MIN_PRIORITY));
  EXPECT_EQ(areas.at(GamePad::ID_SOFT1)->x, -12);
  EXPECT_EQ(areas.at(GamePad::ID_SKIP)->value, Canvas::KEY_4);
  EXPECT_EQ(areas.at(GamePad::ID_SKIP)->y, 302);

  forms.Push(std::make_shared<ScreenOf>(AppData::FORMID_SUB));
  forms.ExecuteInitAndFinish();
  areas = Repaint();
  const auto& grown = *areas.at(GamePad::ID_SOFT2);
  EXPECT_EQ((std::array<int32_t, 4>{grown.x, grown.y, grown.width, grown.height}),
            (std::array<int32_t, 4>{235, 287, 100, 104}));

  // A label other than "戻る" keeps its area.
  Labels(u"決定", u"閉じる");
  areas = Repaint();
  EXPECT_EQ(areas.at(GamePad::ID_SOFT2)->x, 245);
}

TEST_F(GamePadScreen, UnderTheDebugScreenTheBackKeyLeavesRoomOnItsLeft) {
  Labels(u"決定", u"戻る");
  auto& forms = game::FormManager::GetInstance();
  forms.Push(std::make_shared<ScreenOf>(AppData::FORMID_DEBUG));
  forms.ExecuteInitAndFinish();
  const auto areas = Repaint();
  const auto& back = *areas.at(GamePad::ID_SOFT2);
  EXPECT_EQ((std::array<int32_t, 4>{back.x, back.y, back.width, back.height}),
            (std::array<int32_t, 4>{274, 263, 60, 74}));
  EXPECT_EQ(areas.at(GamePad::ID_SOFT1)->x, -10) << "the left key keeps its area";
}

TEST_F(GamePadScreen, TheFullModeDrawsNoKeys) {
  pad().SetMode(GamePad::MODE_FULL);
  Labels(u"決定", u"戻る", u"A");
  orvel::Config::DEBUG = true;
  EXPECT_TRUE(Repaint().empty());
}

TEST_F(GamePadScreen, HeldAndPassingKeysGetTheirOptions) {
  pad().ClearTouchComponent();
  pad().SetTouchRegistEnable(true);
  pad().AddTouch(g, 10, 10, GamePad::ID_DIALOG, 7);
  pad().SetMode(GamePad::MODE_FULL);
  pad().AddTouch(g, 60, 10, GamePad::ID_SKIP, Canvas::KEY_4);
  pad().SetMode(GamePad::MODE_OVERLAP);
  pad().AddTouch(g, 110, 10, GamePad::ID_SLOW, Canvas::KEY_ASTERISK);
  pad().AddTouch(g, 160, 10, GamePad::ID_HITTEST, 0, false);
  const auto dialog = pad().GetComponentId(GamePad::ID_DIALOG);
  const auto skip = pad().GetComponentId(GamePad::ID_SKIP);
  const auto slow = pad().GetComponentId(GamePad::ID_SLOW);
  ASSERT_TRUE(dialog && skip && slow);
  EXPECT_TRUE(dialog->option->Check(TouchOption::FLAG_THROUGH));
  EXPECT_TRUE(dialog->option->Check(TouchOption::FLAG_MIN_PRIORITY));
  EXPECT_TRUE(skip->option->Check(TouchOption::FLAG_THROUGH)) << "skip lets touches through in the full mode";
  EXPECT_FALSE(slow->option->Check(TouchOption::FLAG_THROUGH));
  EXPECT_FALSE(slow->option->Check(TouchOption::FLAG_MIN_PRIORITY));
  EXPECT_EQ(pad().GetComponentId(GamePad::ID_HITTEST), nullptr) << "a disabled key registers nothing";
  // The paint position is the absolute place the key was drawn at.
  g.PushOrigin(5, 6, false);
  pad().AddTouch(g, 1, 2, GamePad::ID_CAPTCHA);
  EXPECT_EQ(g.GetOriginX(), 5) << "the origin is put back";
  g.PopOrigin();
  const auto captcha = pad().GetComponentId(GamePad::ID_CAPTCHA);
  ASSERT_NE(captcha, nullptr);
  EXPECT_EQ(captcha->paintX, 6);
  EXPECT_EQ(captcha->paintY, 8);
  EXPECT_EQ(captcha->x, 0) << "6, less the margin 1 and the pressed look's offset 5";
}

TEST_F(GamePadScreen, LabelColoursAndBoxes) {
  pad().ClearTouchComponent();
  pad().SetTouchRegistEnable(true);
  // "slow|128,0,128|0,255,0,64": purple text on a faint green box of the
  // small key (38 x 20, the box inset by one and three short).
  pad().AddTouch(g, 40, 40, GamePad::ID_SLOW, Canvas::KEY_ASTERISK);
  const engine::Color32 box = At(42, 42);
  EXPECT_EQ(box.r, 0);
  EXPECT_EQ(box.b, 0);
  EXPECT_GT(box.g, 40);
  EXPECT_LT(box.g, 90);
  EXPECT_EQ(At(40, 40).g, 0) << "outside the box";
  EXPECT_EQ(At(76, 58).g, 0);
  int32_t purple = 0;
  for (int32_t y = 41; y < 58; ++y) {
    for (int32_t x = 41; x < 76; ++x) {
      const engine::Color32 p = At(x, y);
      if (p.r > p.g && p.b > p.g) ++purple;
    }
  }
  EXPECT_GT(purple, 0) << "the text";
  // "hittest" has no box; its black text leaves the black screen black.
  ClearScreen();
  pad().AddTouch(g, 40, 40, GamePad::ID_HITTEST);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(GamePadScreen, TheVersionShowsUntilTheTitleFinishes) {
  // The text at the 240 x 280 screen's own scale (the engine's screen of
  // this world is another size).
  app.SetScaleRatio(100);
  EXPECT_EQ(GamePad::VersionText(211), String(u"ver 2.11"));
  orvel::Config::APPLI_VERSION = 211;
  pad().DrawVersion(g, 120, 100, false);
  const auto lit = testsupport::ScreenLitBounds();
  ASSERT_GE(lit[2], 0);
  EXPECT_GE(lit[1], 100);
  EXPECT_LE(lit[0], 120);
  EXPECT_GE(lit[2], 120);
  EXPECT_LE(std::abs((lit[0] + lit[2]) - 240), 2) << "centred on x";
  ClearScreen();
  GamePad::versionVisible_ = false;
  pad().DrawVersion(g, 120, 100, true);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}


TEST_F(GamePadScreen, ThePrivacyLinkShowsWhileTheTopFormAsksForIt) {
  // The link's picture: frame 0 (not held) of a font bank.
  auto lib = MakeSet(orvel::Orvellib::PRIVACY_POLICY + 1, 0);
  PutBank(lib, orvel::Orvellib::PRIVACY_POLICY, FontBank(2, 20, 10));
  orvel::Orvellib::SetResource(lib);
  const sys::ScopeGuard forgetLib([] { orvel::Orvellib::ResetForTest(); });
  const auto linkPixels = [this] {
    ClearScreen();
    Repaint();
    int32_t n = 0;
    for (int32_t y = 0; y < 280; ++y) {
      for (int32_t x = 0; x < 240; ++x) n += FrameAt(x, y) == 0 ? 1 : 0;
    }
    return n;
  };
  const struct {
    const char* what;
    std::shared_ptr<orvel::FormBase> top;
    bool shown;
  } cases[] = {
      {"a screen that asks", std::make_shared<LinkScreen>(true), true},
      {"a screen that does not", std::make_shared<LinkScreen>(false), false},
      {"a form of the title's id outside the game's screens", std::make_shared<ScreenOf>(AppData::FORMID_TITLE),
       false},
  };
  auto& forms = game::FormManager::GetInstance();
  for (const auto& c : cases) {
    forms.Push(c.top);
    forms.ExecuteInitAndFinish();
    ASSERT_EQ(forms.GetTopForm(), c.top) << c.what;
    EXPECT_EQ(linkPixels() > 0, c.shown) << c.what;
  }
}

}  // namespace
}  // namespace gametest
