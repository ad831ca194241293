// Web boxes off the device: placement over a surface, the loaded address,
// load events, page messages and links, disposal and the back-key list.
#include "framework/platform/WebBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "tests/support/TestApplication.h"

using namespace orvel;

namespace {

class WebBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine, canvas and web box state is static, so it is reset on both sides of a test. app_ is
    // a member and already exists when these calls run.
    engine::Engine::ResetForTest();
    Canvas::ResetForTest();
    WebBox::ResetForTest();
  }
  void TearDown() override {
    WebBox::ResetForTest();
    Canvas::ResetForTest();
    engine::Engine::ResetForTest();
  }
  static std::shared_ptr<SurfaceBase> Surface(int32_t x, int32_t y, float ratio) {
    auto s = std::make_shared<SurfaceBase>();
    s->SetLocation(x, y);
    s->SetSize(400, 300);
    s->SetScaleRatio(ratio);
    return s;
  }

  testsupport::TestApplication app_;
};

TEST_F(WebBoxTest, APlacedBoxCoversTheScaledRectangleInScreenPixels) {
  // Each side is scaled by ratio / 100, raised by 0.01 and cut toward zero, and the surface's
  // location is added to x and y. First case: 5 + 10 * 1.5 = 20 and 6 + 20 * 1.5 = 36. Last case:
  // -7 * 0.5 is -3.5 and becomes -3, 4.5 becomes 4, and 0.5 becomes 0, so a box can end up with no
  // height.
  struct Case {
    int32_t sx, sy;
    float ratio;
    int32_t x, y, w, h;
    Rect expected;
  } cases[] = {
      {.sx = 5, .sy = 6, .ratio = 150, .x = 10, .y = 20, .w = 100, .h = 50, .expected = Rect(20, 36, 150, 75)},
      {.sx = 0, .sy = 0, .ratio = 100, .x = 10, .y = 20, .w = 100, .h = 50, .expected = Rect(10, 20, 100, 50)},
      // 33 % of 3 is 0.99: the 0.01 makes it 1.
      {.sx = 1, .sy = 2, .ratio = 33, .x = 3, .y = 3, .w = 3, .h = 300, .expected = Rect(2, 3, 1, 99)},
      {.sx = 0, .sy = 10, .ratio = 50, .x = -7, .y = 0, .w = 9, .h = 1, .expected = Rect(-3, 10, 4, 0)},
  };
  for (const auto& c : cases) {
    // The kind of box must not influence the placement, so each rectangle is checked for all three
    // flags.
    for (const int32_t flag : {0, 1, 2}) {
      WebBox box(nullptr, flag);
      const auto surface = Surface(c.sx, c.sy, c.ratio);
      box.SetViewRect(surface.get(), c.x, c.y, c.w, c.h);
      EXPECT_EQ(box.DisplayRect, c.expected) << c.ratio << " flag " << flag;
      EXPECT_EQ(box.DisplaySurface, surface.get());
    }
  }
  WebBox plain(nullptr, 0);
  // Without a surface there is no ratio or offset to apply, and the rectangle is taken as given.
  plain.SetViewRect(nullptr, 10, 20, 30, 40);
  EXPECT_EQ(plain.DisplayRect, Rect(10, 20, 30, 40));
  EXPECT_EQ(plain.DisplaySurface, nullptr);
}

TEST_F(WebBoxTest, ABoxStartsOverTheFirstSurface) {
  SurfaceManagerBase manager;
  manager.GetSurfaceList().push_back(Surface(7, 8, 100));
  // Has to come before the boxes are built, because their starting position is read from the first
  // surface in this manager's list.
  Canvas::GetInstance().SetSurfaceManager(&manager);
  struct Case {
    int32_t flag;
    bool fullscreen;
  } cases[] = {{0, true}, {1, false}, {2, false}};
  for (const auto& c : cases) {
    WebBox box(nullptr, c.flag);
    EXPECT_EQ(box.Fullscreen, c.fullscreen) << c.flag;
    EXPECT_EQ(box.DisplayRect.X, 7) << c.flag;
    EXPECT_EQ(box.DisplayRect.Y, 8) << c.flag;
  }
  // The manager is a local and the canvas keeps a pointer to it, so the pointer is cleared before
  // the manager goes out of scope.
  Canvas::GetInstance().SetSurfaceManager(nullptr);
}

TEST_F(WebBoxTest, LoadsGoOverHttpsAndLaterEventsAreIgnored) {
  WebBox tab(nullptr, 0);
  // Both addresses are http, and the one inside the query is rewritten as well, not just the
  // leading scheme.
  tab.LoadUrl(u"http://a.test/p?next=http://b.test/");
  EXPECT_EQ(tab.Url, String(u"https://a.test/p?next=https://b.test/"));
  // A box with flag 0 counts as loaded as soon as LoadUrl returns; a box with flag 2 stays in
  // Loading until an event arrives.
  EXPECT_EQ(tab.LoadingState, WebBox::LoadingStates::Success);

  std::vector<std::string> events;
  auto gree = std::make_shared<WebBox>(nullptr, 2);
  gree->OnLoadSuccess = [&](const String& s) { events.push_back("ok " + s.ToUtf8()); };
  gree->OnLoadFailure = [&](const String& s) { events.push_back("fail " + s.ToUtf8()); };
  // Keeps the box hidden during the load; it turns visible with the success event, not with the
  // end of the failed load.
  gree->InvisibleLoading = true;
  gree->LoadUrl(u"https://g.test/");
  EXPECT_EQ(gree->LoadingState, WebBox::LoadingStates::Loading);
  EXPECT_FALSE(gree->Visibility);
  // The first event settles a load. After e1 the later l1 and e2 change neither the state nor the
  // event list, and only a new LoadUrl lets another event through.
  gree->OnError(u"e1");
  gree->OnLoaded(u"l1");
  gree->OnError(u"e2");
  EXPECT_EQ(gree->LoadingState, WebBox::LoadingStates::Failure);
  EXPECT_EQ(events, std::vector<std::string>{"fail e1"});
  gree->LoadUrl(u"https://g.test/2");
  gree->OnLoaded(u"l2");
  EXPECT_EQ(gree->LoadingState, WebBox::LoadingStates::Success);
  EXPECT_TRUE(gree->Visibility);
  EXPECT_EQ(events, (std::vector<std::string>{"fail e1", "ok l2"}));
}

TEST_F(WebBoxTest, PageMessagesJumpToWebLinksOrGoToTheUser) {
  // passed lists what reaches OnMessage and opened counts the links handed to the engine. The
  // jump@ prefix is matched without regard to case. A jump with a refused link is swallowed: it is
  // neither opened nor passed on. Without the @, "jump" is an ordinary message.
  struct Case {
    const char16_t* message;
    std::vector<std::string> passed;
    size_t opened;
  } cases[] = {
      {u"Jump@https://x.test/a", {}, 1},
      {u"jUMP@market://details?id=a.b", {}, 1},
      // Links other than web and market links are not opened.
      {u"jump@javascript:alert(1)", {}, 0},
      {u"jump@file:///data/x", {}, 0},
      {u"jump", {"jump"}, 0},
      {u"close@now", {"close@now"}, 0},
      {u"hello", {"hello"}, 0},
  };
  for (const auto& c : cases) {
    // The engine gathers opened links across boxes, so the list is emptied to make the count
    // belong to one message.
    engine::Engine::ResetForTest();
    WebBox box(nullptr, 2);
    std::vector<std::string> passed;
    box.OnMessage = [&](const String& m) { passed.push_back(m.ToUtf8()); };
    box.OnJS(c.message);
    EXPECT_EQ(passed, c.passed) << String(c.message).ToUtf8();
    EXPECT_EQ(engine::Engine::GetOpenedUrls().size(), c.opened) << String(c.message).ToUtf8();
  }
}

TEST_F(WebBoxTest, DisposalRunsOnceAndLeavesTheBackKeyList) {
  auto gree = std::make_shared<WebBox>(nullptr, 2);
  gree->LoadUrl(u"https://g.test/");
  EXPECT_EQ(WebBox::WebList().size(), 1u);
  EXPECT_EQ(WebBox::FindBackTarget(), nullptr);  // not fullscreen
  gree->Fullscreen = true;
  EXPECT_EQ(WebBox::FindBackTarget(), gree);
  EXPECT_FALSE(gree->Visible());
  gree->Back();  // no page to go back to: disposed
  EXPECT_TRUE(gree->IsDispose());
  EXPECT_TRUE(WebBox::WebList().empty());
  EXPECT_EQ(WebBox::FindBackTarget(), nullptr);
  // Back and Dispose may reach a box that is already disposed, and the box simply stays disposed.
  gree->Back();
  gree->Dispose();
  EXPECT_TRUE(gree->IsDispose());

  int closed = 0;
  WebBox tab([&closed] { ++closed; }, 0);
  ASSERT_NE(tab.Behaviour(), nullptr);
  // Closing from the page side runs the close callback and disposes the box. Behaviour() is null
  // from then on, so it has to be fetched anew and not kept across this call.
  tab.Behaviour()->OnWebViewClose(u"closed");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(tab.IsDispose());
  EXPECT_EQ(tab.Behaviour(), nullptr);
  EXPECT_TRUE(tab.Visible());  // the custom tab answers visible off the device
  // Off the device no plug-in view can be made.
  EXPECT_EQ(WebBox::Create(nullptr, 0), nullptr);
  EXPECT_EQ(WebBox::Create(nullptr, 1), nullptr);
  const auto made = WebBox::Create(nullptr, 2);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsGree());
}

TEST_F(WebBoxTest, FlagsAreTestedBitByBit) {
  // 3 has both bits set, Old (1) and Gree (2), so it answers yes to either test, while 1 alone is
  // not Gree.
  EXPECT_TRUE(WebBoxFlagsExtension::HasFlag(static_cast<WebBoxFlags>(3), WebBoxFlags::Gree));
  EXPECT_FALSE(WebBoxFlagsExtension::HasFlag(WebBoxFlags::Old, WebBoxFlags::Gree));
  EXPECT_TRUE(WebBox::IsOld(3));
  EXPECT_FALSE(WebBox::IsGree(1));
}

}  // namespace
