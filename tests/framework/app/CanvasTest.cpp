/*
 * Checks the canvas as the one shared object that holds the soft-key labels, the forced screen
 * shape and the paint brackets. Labels are set first and shown by UpdateSoftLabel, after which the
 * canvas can tell which soft key means back or menu by looking them up in its registered lists.
 * Painting runs between a begin and an end call that open and close the mesh managers of a
 * Graphics: the canvas's own context for the screen, or one passed in for offscreen work. Because
 * the canvas is a singleton, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/host/Component.h"
#include "engine/host/Engine.h"
#include "engine/host/FrameLoop.h"
#include "framework/app/Canvas.h"
#include "tests/framework/app/CanvasTestPeer.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshManager.h"

namespace orvel {

namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { Canvas::ResetForTest(); }
  void TearDown() override { Canvas::ResetForTest(); }
  Canvas& canvas() { return Canvas::GetInstance(); }
};

TEST_F(CanvasTest, GetInstanceMakesOneCanvasOnDemand) {
  // With false the call only looks and returns a pointer, null while there is no canvas. The form
  // without an argument makes the canvas and returns a reference, so the order of these lines
  // matters.
  EXPECT_EQ(Canvas::GetInstance(false), nullptr);
  Canvas& made = Canvas::GetInstance();
  EXPECT_EQ(Canvas::GetInstance(false), &made);
  EXPECT_EQ(&Canvas::GetInstance(), &made);
}

TEST_F(CanvasTest, InitRegistersTheBackAndMenuLabelsLowerCased) {
  // The comparison covers the order as well as the content. The entries are stored in lower case,
  // which is what lets a shown label such as BACK match.
  EXPECT_EQ(CanvasTestPeer::BackLabels(canvas()),
            (std::vector<String>{String(u"戻る"), String(u"back"), String(u"中止"), String(u"cancel"),
                                 String(u"ｷｬﾝｾﾙ")}));
  EXPECT_EQ(CanvasTestPeer::MenuLabels(canvas()),
            (std::vector<String>{String(u"メニュー"), String(u"ﾒﾆｭｰ"), String(u"menu")}));
  EXPECT_EQ(Canvas::ValidKeys().size(), 27u);
}

TEST_F(CanvasTest, ShownLabelsNameTheBackAndMenuSoftKeys) {
  const struct {
    const char* label;
    String left, right;
    // The soft key that carries such a label, or -1 when neither shown label is in the list.
    int32_t back, menu;
  } cases[] = {
      {"back left, menu right", String(u"BACK"), String(u"メニュー"), Canvas::KEY_SOFT1, Canvas::KEY_SOFT2},
      {"menu left, cancel right", String(u"Menu"), String(u"Cancel"), Canvas::KEY_SOFT2, Canvas::KEY_SOFT1},
      {"both empty", String(u""), String(u""), -1, -1},
      {"both missing", String(), String(), -1, -1},
      {"half-width cancel", String(u"ｷｬﾝｾﾙ"), String(u"OK"), Canvas::KEY_SOFT1, -1},
      {"both back: the left wins", String(u"戻る"), String(u"back"), Canvas::KEY_SOFT1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // For the first case BACK is lowered to back and found in the back list, so the left key,
    // KEY_SOFT1, is reported. Missing labels have to be handled like labels that match nothing.
    canvas().SetSoftLabel(c.left, c.right, String(), String());
    canvas().UpdateSoftLabel();
    EXPECT_EQ(canvas().GetShowBackSoftKey(), c.back);
    EXPECT_EQ(canvas().GetShowMenuSoftKey(), c.menu);
  }
}

TEST_F(CanvasTest, RegisteringTwiceKeepsOneEntryAndUnregisteringIgnoresCase) {
  // The canvas already holds cancel from its own initial list, so both calls meet an existing
  // entry; the count below must stay 1.
  canvas().RegistBackSoftLabel(String(u"Cancel"));
  canvas().RegistBackSoftLabel(String(u"Cancel"));
  canvas().RegistBackSoftLabel(String(u"Close"));
  const auto& labels = CanvasTestPeer::BackLabels(canvas());
  EXPECT_EQ(std::count(labels.begin(), labels.end(), String(u"cancel")), 1);
  EXPECT_EQ(labels.back(), String(u"close"));

  canvas().UnregistBackSoftLabel(String(u"CANCEL"));
  // Removing a label that was not registered is allowed and changes nothing.
  canvas().UnregistMenuSoftLabel(String(u"nothing"));
  EXPECT_EQ(std::count(labels.begin(), labels.end(), String(u"cancel")), 0);
  // With cancel gone the left label no longer means back, so the search goes on to the right one,
  // where the newly registered close gives KEY_SOFT2.
  canvas().SetSoftLabel(String(u"Cancel"), String(u"Close"), String(), String());
  canvas().UpdateSoftLabel();
  EXPECT_EQ(canvas().GetShowBackSoftKey(), Canvas::KEY_SOFT2);
}

TEST_F(CanvasTest, SetLabelsShowAfterUpdateAndOneSlotShowsAtOnce) {
  EXPECT_EQ(canvas().GetSoftLabelL(), String(u""));
  EXPECT_TRUE(canvas().GetSoftLabel(Canvas::SOFT_KEY_3).IsNull());
  canvas().SetSoftLabel(String(u"A"), String(u"B"), String(), String(u"D"));
  EXPECT_EQ(canvas().GetSoftLabelL(), String(u"")) << "shown only from UpdateSoftLabel";
  canvas().UpdateSoftLabel();
  EXPECT_EQ(canvas().GetSoftLabelL(), String(u"A"));
  EXPECT_EQ(canvas().GetSoftLabelR(), String(u"B"));
  EXPECT_EQ(canvas().GetSoftLabel(Canvas::SOFT_KEY_4), String(u"D"));
  // Setting a single slot takes effect at once, unlike the call with all four labels, which waits
  // for UpdateSoftLabel.
  canvas().SetSoftLabel(Canvas::SOFT_KEY_2, String(u"X"));
  EXPECT_EQ(canvas().GetSoftLabelR(), String(u"X"));
  // Indexes on both sides of the valid range are ignored, and the shown labels stay as they were.
  canvas().SetSoftLabel(4, String(u"Y"));
  canvas().SetSoftLabel(-1, String(u"Y"));
  EXPECT_TRUE(canvas().GetSoftLabel(4).IsNull()) << "slots outside 0 .. 3 do not exist";
  EXPECT_EQ(canvas().GetSoftLabelL(), String(u"A"));
}

// A run of the engine with a screen of the given size.
class ScreenRun {
 public:
  // app_ must stay declared before loop_: members are built in the order of declaration, and loop_
  // is built from app_.
  ScreenRun(int32_t width, int32_t height) : loop_(app_, [](const std::string&) {}) {
    engine::Engine::ResetForTest();
    loop_.BeginRun(width, height);
  }
  // The run ends while the engine state it began with still exists; only then is the engine reset
  // for the next test.
  ~ScreenRun() {
    loop_.EndRun();
    engine::Engine::ResetForTest();
  }

 private:
  engine::Component app_;
  engine::FrameLoop loop_;
};

TEST_F(CanvasTest, AForcedAspectRatioGivesTheHeight) {
  ScreenRun run(1080, 1920);
  EXPECT_EQ(canvas().GetWidth(), 1080);
  EXPECT_EQ(canvas().GetHeight(), 1920);
  canvas().SetAspectRatio(240, 280);
  // The width stays and the height follows from the ratio: 1080 * 280 / 240 = 1260.
  EXPECT_EQ(canvas().GetHeight(), 1260);
  EXPECT_EQ(canvas().GetHeight2(), 1260);
  canvas().SetAspectRatio(3, 1);  // 33.333...% of 1080 = 359.99.. + 0.01
  EXPECT_EQ(canvas().GetHeight(), 360);
  // Without arguments the forced ratio is dropped and the screen's own height of 1920 counts
  // again.
  canvas().SetAspectRatio();
  EXPECT_EQ(canvas().GetHeight(), 1920);
  canvas().SetAspectRatio(0, 280);
  EXPECT_EQ(canvas().GetHeight(), 1920) << "a ratio against no width forces nothing";
}

TEST_F(CanvasTest, TheScreenPaintIsOneContextReusedEveryFrame) {
  EXPECT_EQ(canvas().GetGraphicsInstance(), nullptr);
  Graphics* g = canvas().BeginPaint();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->IsGUI());
  EXPECT_EQ(canvas().GetGraphicsInstance(), g);
  EXPECT_EQ(Graphics::Current(), g);
  EXPECT_EQ(g->GetFont(), canvas().GetDefaultFont());
  // A paint is still open here. Asking by mesh index is refused with null, while the call without
  // arguments returns the open context.
  EXPECT_EQ(canvas().BeginPaint(nullptr, -1), nullptr) << "a nested screen paint gets none";
  EXPECT_EQ(canvas().BeginPaint(), g) << "the screen paint continues on its context";
  canvas().EndPaint();
  EXPECT_EQ(canvas().GetGraphicsInstance(), nullptr);
  // EndPaint only takes the context out of use; the canvas keeps it, so the same pointer comes
  // back.
  EXPECT_EQ(canvas().BeginPaint(nullptr, -1), g) << "the next frame reuses the context";
  canvas().EndPaint();
}

TEST_F(CanvasTest, ThePaintBeginsAndEndsTheMeshesAndClearsTheirChangeFlags) {
  Graphics g;
  g.SetCurrentMeshManager(0);
  g.SetCurrentMeshManager(2);  // index 1 stays absent
  auto material = MaterialManager::GetInstance().GetMaterial(g, nullptr, 1, false, -1, false, false, false);
  for (int32_t id : {0, 2}) {
    MeshManager& manager = *g.GetMeshManager(id);
    // Ends the manager by hand, so that IsBegun below can only come from BeginPaint. This also
    // counts as the first ended frame, and EndPaint(&g, 2) makes it two for manager 2.
    manager.EndMesh();
    manager.SetDepthLayer(1);
    MeshBuilder& builder = manager.GetMeshBuilder(material);
    builder.ReadyAddition();  // marks the group of layer 1 changed
    ASSERT_TRUE(builder.layers.at(1).groups.front().change);
  }

  EXPECT_EQ(canvas().BeginPaint(&g, -1), &g);
  EXPECT_TRUE(g.GetMeshManager(0)->IsBegun());
  EXPECT_TRUE(g.GetMeshManager(2)->IsBegun());
  EXPECT_EQ(canvas().GetGraphicsInstance(), nullptr) << "an offscreen context is not the screen paint";
  canvas().EndPaint(&g, 2);
  EXPECT_TRUE(g.GetMeshManager(0)->IsBegun()) << "only the named manager ends";
  EXPECT_EQ(g.GetMeshManager(2)->GetEndedFrames(), 2);
  for (int32_t id : {0, 2}) {
    for (const auto& group : g.GetMeshManager(id)->MeshList().at(material)->layers.at(1).groups) {
      EXPECT_FALSE(group.change) << "every manager's groups are cleared, manager " << id;
    }
  }
  // The list still has three slots, the absent index 1 included: a paint over all managers must
  // step over the gap without filling it.
  EXPECT_EQ(g.MeshManList().size(), 3u);
}

TEST_F(CanvasTest, ANamedMeshSetBecomesCurrentAndIsMadeWhenMissing) {
  Graphics g;
  // Naming an index makes that manager alone and makes it current; slots between it and slot 0
  // stay null.
  EXPECT_EQ(canvas().BeginPaint(&g, 3), &g);
  ASSERT_NE(g.GetMeshManager(3), nullptr);
  EXPECT_TRUE(g.GetMeshManager(3)->IsBegun());
  EXPECT_EQ(g.GetCurrentMeshManagerIndex(), 3);
  EXPECT_NE(g.GetMeshManager(0), nullptr) << "slot 0 is made with the context";
  EXPECT_EQ(g.GetMeshManager(1), nullptr);
  canvas().EndPaint(&g, 3);
  EXPECT_FALSE(g.GetMeshManager(3)->IsBegun());
}

TEST_F(CanvasTest, TheStaticRenderBracketAddsToRetainedMeshes) {
  Graphics g;
  g.SetCurrentMeshManager(0);
  // Closes the mesh as a finished static one and counts one ended frame. The bracket below must
  // leave that count at 1 and raise the count of altered renders instead.
  g.GetMeshManager(0)->EndMesh();
  EXPECT_EQ(canvas().BeginAlterStaticRender(&g, -1), &g);
  EXPECT_FALSE(g.GetMeshManager(0)->IsBegun()) << "retained meshes are not begun again";
  canvas().EndAlterStaticRender(&g, -1);
  EXPECT_EQ(g.GetMeshManager(0)->GetAlterRenders(), 1);
  EXPECT_EQ(g.GetMeshManager(0)->GetEndedFrames(), 1);
}

}  // namespace
}  // namespace orvel
