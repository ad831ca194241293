/*
 * Covers the path from single primitives to a drawn batch. A mesh manager keeps one builder per
 * material, and the builders append vertices and indices to groups while sharing the manager's
 * current depth, which moves nearer with each primitive. Ending the batch yields a list sorted by
 * depth layer and render queue; because materials are drawn out of the order of the calls, the
 * depth buffer is what keeps later primitives in front. The frame context opens and closes batches
 * through a nested bracket and turns callers' depths into the manager's. Later tests also cover
 * removing recorded ranges and dropping builders that are idle or whose material is disposed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "framework/app/Config.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Rectangle.h"
#include "framework/runtime/util/Log.h"
#include "tests/support/TestApplication.h"

namespace orvel {

// Hands the call on to Graphics::flushZ. It stands outside the unnamed namespace because a class
// inside that would be a separate type, which no other file could name, for instance as a friend.
class GraphicsTestPeer {
 public:
  static float FlushZ(int32_t cameraDepth) { return Graphics::flushZ(cameraDepth); }
};

namespace {

// The depth a new batch starts from. Smaller values are nearer, so expected depths are written as
// this minus the steps taken.
constexpr float kStart = MeshBuilder::Layer::DEPTH_MAX;

// Gives each test a context whose mesh manager 0 exists but has no batch open; most tests start
// one themselves with BeginMesh.
class MeshBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    // The switch is static and one test turns it off, so it is set both here and in TearDown.
    MeshBuilder::DepthStepEnable = true;
    g.Init();
  }
  void TearDown() override {
    MeshBuilder::DepthStepEnable = true;
    // The context drops its mesh managers before the material manager is reset, as their builders
    // still refer to materials. This also runs after a test that has disposed the context itself,
    // so it has to bear a second call.
    g.Dispose(false);
    MaterialManager::ResetForTest();
  }
  // A shape material of its own, at that render queue.
  std::shared_ptr<Material> Queued(int32_t queue) {
    // A new object around the shared shader, so two calls with the same queue still give two
    // materials and hence two builders. The offset is relative to the shader: for 3000 over a
    // shader queue of 2000 it is 1000.
    auto base = MaterialManager::GetInstance().GetMaterial(g, nullptr, 1, false, -1, false, false, false);
    auto m = std::make_shared<Material>(base->GetShader(), nullptr);
    m->SetRenderQueueOffset(queue - base->GetShader()->GetRenderQueue());
    return m;
  }
  // Index 0 must exist; after g.Dispose(false) the pointer is null and this must not be called.
  MeshManager& Manager() { return *g.GetMeshManager(0); }

  Graphics g;  // the frame context
};

// A 4 x 4 square in corner order; its two triangles are 0 1 2 and 0 2 3.
const engine::Vector3 kCorners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};

// Copies only the used part: the array behind it is longer than indexCount, because it grows ahead
// of need.
std::vector<int32_t> Indices(const MeshBuilder::Group& grp) {
  return {grp.indicies.begin(), grp.indicies.begin() + grp.indexCount};
}

// ---- Mesh building ----

TEST_F(MeshBatchTest, EachPrimitiveStepsOneDepthNearerAcrossBuilders) {
  // The depth belongs to the manager, so a quad in one builder lies nearer than an earlier quad in
  // another, whatever their queues.
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& a = mm.GetMeshBuilder(Queued(3000));
  MeshBuilder& b = mm.GetMeshBuilder(Queued(2000));
  a.AddQuad(kCorners, 0, 0, 1, 1);
  b.AddQuad(kCorners, 0, 0, 1, 1);
  // Opens a primitive built by hand. It takes a depth step as AddQuad does, making this the third
  // one.
  a.ReadyAddition();
  a.AddVertex(0, 0, 1, 0, 0);  // z 1 lies DEPTH_SCALE behind
  const auto& ga = a.layers.at(0).groups.front();
  const auto& gb = b.layers.at(0).groups.front();
  EXPECT_FLOAT_EQ(ga.verticies[0].z, kStart - 107.52f);
  EXPECT_FLOAT_EQ(gb.verticies[0].z, kStart - 2 * 107.52f);
  // Three steps nearer, 322.56, and then 1024 back for z 1, so the vertex ends 701.44 behind the
  // start.
  EXPECT_FLOAT_EQ(ga.verticies[4].z, kStart - 3 * 107.52f + 1024);
  EXPECT_FLOAT_EQ(a.DEPTH_SCALE, 1024);

  // Turned off for the last quad only; it then takes the manager's depth unchanged.
  MeshBuilder::DepthStepEnable = false;
  const float before = mm.CurrentDepth;
  b.AddQuad(kCorners, 0, 0, 1, 1);
  EXPECT_FLOAT_EQ(gb.verticies[4].z, before) << "without the step all lie at the current depth";
}

TEST_F(MeshBatchTest, QuadsGetTheirIndicesTextureCornersAndGrowingCapacities) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& b = mm.GetMeshBuilder(Queued(3000));
  b.AddQuad(kCorners, 0.25f, 0.5f, 0.5f, 0.25f, {1, 0, 0, 1});
  const auto& grp = b.layers.at(0).groups.front();
  EXPECT_EQ(Indices(grp), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(grp.verticies.size(), 4u);
  // Room for 12 indices although one quad uses 6, so the array's size must not be read as the
  // number of indices in use.
  EXPECT_EQ(grp.indicies.size(), 12u);
  // The texture rectangle starts at v 0.5 with height 0.25. The first two corners get 0.75 and the
  // last two 0.5, so v runs against the order of the corners.
  EXPECT_EQ(grp.texcoords[0], (engine::Vector2{0.25f, 0.75f}));
  EXPECT_EQ(grp.texcoords[1], (engine::Vector2{0.75f, 0.75f}));
  EXPECT_EQ(grp.texcoords[2], (engine::Vector2{0.75f, 0.5f}));
  EXPECT_EQ(grp.texcoords[3], (engine::Vector2{0.25f, 0.5f}));
  EXPECT_EQ(grp.colors[2], (engine::Color{1, 0, 0, 1}));
  b.AddQuad(RectangleF(1, 2, 3, 4), 0, 0, 1, 1);
  EXPECT_EQ(Indices(grp), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(grp.verticies.size(), 10u) << "4 + 4 + 4 / 2";
  EXPECT_EQ(grp.verticies[4].x, 1);
  // The opposite corner's y is 4, the rectangle's fourth value itself and not 2 + 4.
  EXPECT_EQ(grp.verticies[6].y, 4);
  EXPECT_EQ(b.GetTriangleCount(), 4);
  EXPECT_EQ(b.GetVertexCount(), 8);
  // Two quads have used vertices 0 to 7, so this primitive's own index 0 is vertex 8, and the last
  // entry of tri, 1, is stored as 9.
  b.ReadyAddition();
  const int32_t tri[] = {2, 0, 1};
  b.AddVertex(0, 0, 0, {1, 1, 1, 1});
  b.AddVertex(1, 0, 0, {1, 1, 1, 1});
  b.AddVertex(1, 1, 0, {1, 1, 1, 1});
  b.AddIndicies(tri);
  EXPECT_EQ(Indices(grp).back(), 8 + 1) << "indices are relative to the primitive's first vertex";
  EXPECT_EQ(b.GetMesh(5), nullptr) << "a layer never used has no mesh";
  EXPECT_NE(b.GetMesh(0), nullptr);
}

// The quad is given a red colour on purpose: the builder must drop it, since an untinted shader
// binds no vertex colours.
TEST_F(MeshBatchTest, AnUntintedMaterialStoresNoColours) {
  auto m = Queued(3000);
  m->UntiColor = true;
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& b = mm.GetMeshBuilder(m);
  EXPECT_FALSE(b.HasVertexColor());
  b.AddQuad(kCorners, 0, 0, 1, 1, {1, 0, 0, 1});
  EXPECT_TRUE(b.layers.at(0).groups.front().colors.empty());
}

TEST_F(MeshBatchTest, AGroupTakesOneMorePrimitiveAtItsLimitThenANewGroupOpens) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& b = mm.GetMeshBuilder(Queued(3000));
  b.AddQuad(kCorners, 0, 0, 1, 1);
  auto& layer = b.layers.at(0);
  auto& first = layer.groups.front();
  // The vertex arrays are enlarged along with the faked count, because the next quad writes
  // entries 59999 to 60002. Raising only the count would make it write past their ends.
  first.verticies.resize(60010);
  first.texcoords.resize(60010);
  first.colors.resize(60010);
  // Stands in for about 15000 real quads. The limit is compared with the count before adding, so
  // 59999 still accepts a quad and reaches 60003, and only the next one opens a group.
  first.vertexCount = 59999;
  b.AddQuad(kCorners, 0, 0, 1, 1);
  EXPECT_EQ(first.vertexCount, 60003);
  EXPECT_EQ(layer.groups.size(), 1u);
  b.AddQuad(kCorners, 0, 0, 1, 1);
  ASSERT_EQ(layer.groups.size(), 2u);
  EXPECT_EQ(layer.groups[1].vertexCount, 4);
  // Indices start again from 0, since they count within their own group.
  EXPECT_EQ(Indices(layer.groups[1]), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  mm.BeginMesh();
  b.AddQuad(kCorners, 0, 0, 1, 1);
  // The new batch starts over in the first group and does not go on in the second.
  EXPECT_EQ(layer.currentGroup, 0) << "a reset batch fills the first group again";
}

// Each record remembers which index ranges were written between its begin and end. Deleting one
// must close the gap in vertices and indices and correct the ranges of the records behind it.
TEST_F(MeshBatchTest, RemovingTheMiddleRecordedQuadMovesTheLaterOnes) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& b = mm.GetMeshBuilder(Queued(3000));
  std::vector<std::shared_ptr<MeshRecord>> records;
  for (int i = 0; i < 3; ++i) {
    g.BeginMeshRecord();
    // The first corner's x is the quad's number, so the vertices can be recognised after they have
    // moved.
    const engine::Vector3 c[4] = {{float(i), 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    b.AddQuad(c, 0, 0, 1, 1);
    records.push_back(g.EndMeshRecord());
  }
  // With no recording open, the end returns null.
  EXPECT_EQ(g.EndMeshRecord(), nullptr);
  ASSERT_EQ(records[2]->Indicies.size(), 1u);
  EXPECT_EQ(records[2]->Indicies[0]->start, 12);
  // Delete only queues the range and marks the manager; the arrays change in EndAlterRender.
  EXPECT_TRUE(records[1]->Delete());
  EXPECT_TRUE(mm.AlterStaticMesh);
  mm.EndAlterRender();
  const auto& grp = b.layers.at(0).groups.front();
  EXPECT_EQ(grp.vertexCount, 8);
  // The third quad's indices were 8 to 11 and are now 4 to 7, in step with its vertices. Its range
  // starts at 6 instead of 12.
  EXPECT_EQ(Indices(grp), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(grp.verticies[4].x, 2) << "the third quad's vertices moved down";
  EXPECT_EQ(records[2]->Indicies[0]->start, 6);
  EXPECT_FALSE(mm.AlterStaticMesh);

  records[0]->Dispose();
  EXPECT_FALSE(records[0]->Delete()) << "a disposed record queues nothing";
  EXPECT_TRUE(grp.removeIndicies.empty());
  auto combined = MeshRecord::Combine(nullptr, records[2]);
  // A null first record gives back the second one itself; otherwise the first is extended and
  // returned.
  EXPECT_EQ(combined, records[2]);
  EXPECT_EQ(MeshRecord::Combine(records[0], records[2]), records[0]);
  // The ranges are compared as pointers: both records hold the same object, so a later shift of
  // its start shows in both.
  EXPECT_EQ(records[0]->Indicies[0], records[2]->Indicies[0]) << "combined ranges are shared";
}

TEST_F(MeshBatchTest, ConversionHandsTheUsedIndicesToTheEngineMesh) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& b = mm.GetMeshBuilder(Queued(3000));
  b.AddQuad(kCorners, 0, 0, 1, 1);
  engine::Mesh* mesh = b.ConvertMesh(0);
  ASSERT_NE(mesh, nullptr);
  // The index array has spare room after one quad, so this shows that only the six used entries
  // reach the engine's mesh.
  EXPECT_EQ(mesh->GetTriangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh->GetVertexCount(), 4);
  // The cast picks the overload that takes a layer rather than a layer number.
  EXPECT_EQ(b.ConvertMesh(static_cast<MeshBuilder::Layer*>(nullptr)), nullptr);
  EXPECT_FALSE(b.IsDisposed());
  b.Dispose();
  EXPECT_TRUE(b.IsDisposed());
}

// ---- The mesh manager ----

TEST_F(MeshBatchTest, TheDrawingListRunsInAscendingRenderQueue) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  auto q3000 = Queued(3000), q2000a = Queued(2000), q2000b = Queued(2000);
  // The builders are first asked for in the order 3000, 2000a, 2000b. The last one goes in front
  // of its equal, so among equal queues the newest material is drawn first.
  for (const auto& m : {q3000, q2000a, q2000b}) mm.GetMeshBuilder(m).AddQuad(kCorners, 0, 0, 1, 1);
  mm.EndMesh();
  ASSERT_EQ(mm.GetLayerMeshCount(), 3);
  EXPECT_EQ(mm.LayerMeshes()[0].Material, q2000b) << "a new material goes before its queue's peers";
  EXPECT_EQ(mm.LayerMeshes()[1].Material, q2000a);
  EXPECT_EQ(mm.LayerMeshes()[2].Material, q3000);
}

TEST_F(MeshBatchTest, AHigherLayerDrawsAfterEveryLowerOneWithOneDepthClear) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  auto low = Queued(1000), high = Queued(3000), other = Queued(2000);
  // The layer is set before the builder is used, and the quad goes to the layer current at that
  // moment.
  mm.SetDepthLayer(1);
  mm.GetMeshBuilder(low).AddQuad(kCorners, 0, 0, 1, 1);
  mm.SetDepthLayer(0);
  mm.GetMeshBuilder(high).AddQuad(kCorners, 0, 0, 1, 1);
  mm.GetMeshBuilder(other).AddQuad(kCorners, 0, 0, 1, 1);
  mm.EndMesh();
  ASSERT_EQ(mm.GetLayerMeshCount(), 3);
  EXPECT_EQ(mm.LayerMeshes()[0].Material, other);
  EXPECT_EQ(mm.LayerMeshes()[1].Material, high);
  EXPECT_EQ(mm.LayerMeshes()[2].Material, low);
  // Each layer is given a queue range far above the real queues: layer 1 turns 1000 into 101000,
  // which sorts behind the 3000 of layer 0.
  EXPECT_EQ(mm.LayerMeshes()[2].Queue, 1000 + 100000);
  Log::StartLogDrawCall();
  // RenderMesh logs only while this static flag is on; it is turned off right after, so that other
  // tests do not log.
  Log::IsLoggingDrawCall = true;
  mm.RenderMesh(engine::Matrix4x4::Identity());
  Log::IsLoggingDrawCall = false;
  const auto calls = Log::EndLogDrawCall();
  ASSERT_TRUE(calls.count(String(u"* GLClear")));
  // Layer 1 starts with a cleared depth buffer, so nothing from layer 0 can cover it. Three meshes
  // in two layers need a single clear.
  EXPECT_EQ(calls.at(String(u"* GLClear")), 1);
}

TEST_F(MeshBatchTest, ExplicitDepthsAndTheFrontDepth) {
  MeshManager& mm = Manager();
  mm.BeginMesh();
  MeshBuilder& b = mm.GetMeshBuilder(Queued(3000));
  const auto& grp = b.layers.at(0).groups.front();
  struct Case {
    int32_t depth;
    bool back;
    float z;
  };
  // An explicit depth counts towards the viewer from 750000, or from 1500000 for the back range,
  // and the quad then takes its own step: 750000 - 100 - 107.52 = 749792.48.
  const Case cases[] = {{0, false, 750000 - 107.52f}, {100, false, 749900 - 107.52f}, {0, true, 1500000 - 107.52f}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    mm.SetDepth(cases[i].depth, cases[i].back);
    b.AddQuad(kCorners, 0, 0, 1, 1);
    // Each case adds one quad of four vertices, so case i starts at vertex i * 4.
    EXPECT_FLOAT_EQ(grp.verticies[i * 4].z, cases[i].z) << "case " << i;
  }
  mm.SetDepthFront();
  // The smallest depth so far came from the second case; the third one, far behind it, does not
  // change that.
  EXPECT_FLOAT_EQ(mm.CurrentDepth, 749900 - 107.52f) << "the frontmost depth reached before";
  EXPECT_EQ(MeshManager::GetDepthMin(), -749999);
  EXPECT_EQ(mm.GetDepthBack(), -750000);
}

// Builders that stay empty are dropped to free their arrays, but only batch ends under a main
// window count towards the limit of 100.
TEST_F(MeshBatchTest, AnIdleBuilderIsCollectedAtTheHundredthEmptyEndUnderAMainWindow) {
  testsupport::TestApplication app;
  FormManagerBase forms;
  auto top = std::make_shared<FormBase>(1);
  ASSERT_TRUE(forms.Push(top));
  MeshManager& mm = Manager();
  auto m = Queued(3000);
  mm.BeginMesh();
  mm.GetMeshBuilder(m).AddQuad(kCorners, 0, 0, 1, 1);
  mm.EndMesh();
  Config::FRAMEWORK = true;  // the top form is no main window: batch ends do not count
  for (int i = 0; i < 150; ++i) {
    mm.BeginMesh();
    mm.EndMesh();
  }
  Config::FRAMEWORK = false;
  // More than 100 empty ends have passed, so the builder is still there only because none of them
  // counted.
  EXPECT_EQ(mm.MeshList().count(m), 1u);
  // 99 counted ends keep the builder, and the pair after the check is the hundredth.
  for (int i = 0; i < 99; ++i) {
    mm.BeginMesh();
    mm.EndMesh();
  }
  EXPECT_EQ(mm.MeshList().count(m), 1u);
  mm.BeginMesh();
  mm.EndMesh();
  EXPECT_EQ(mm.MeshList().count(m), 0u);
  // The sorted list has to lose its entry together with the map, or drawing would still reach the
  // removed builder.
  EXPECT_TRUE(mm.SortedMeshList().empty());
}

TEST_F(MeshBatchTest, ADisposedMaterialDropsItsBuilderAtTheNextBatch) {
  MeshManager& mm = Manager();
  auto m = Queued(3000);
  mm.BeginMesh();
  mm.GetMeshBuilder(m).AddQuad(kCorners, 0, 0, 1, 1);
  mm.EndMesh();
  EXPECT_FALSE(mm.CheckBrokenMesh());
  m->Dispose();
  // The check only reports the disposed material; the builder is removed by the following
  // BeginMesh.
  EXPECT_TRUE(mm.CheckBrokenMesh());
  mm.BeginMesh();
  EXPECT_EQ(mm.MeshList().count(m), 0u);
  EXPECT_EQ(mm.GetLayerMeshCount(), 0);
}

// ---- Pixels through the screen path ----

engine::Color32 ScreenPixel(int32_t x, int32_t yTop) {
  auto& d = engine::RenderDevice::Instance();
  const auto& s = d.GetScreen();
  // Reads the screen's pixels in place, without a capture. Rows are stored from the bottom, hence
  // the flip of yTop.
  return s->Data()[static_cast<size_t>((d.GetScreenHeight() - 1 - yTop) * s->GetWidth() + x)];
}

// The red quad is added first but has the higher queue, so the blue one is drawn before it.
// Between x 10 and 20 the red pixels lie one step farther away and fail the depth test, which
// leaves blue on top.
TEST_F(MeshBatchTest, TheDepthBufferKeepsTheOrderOfDrawingAcrossMaterials) {
  g.BeginGLRender(false);
  MeshManager& mm = Manager();
  auto first = Queued(2000), second = Queued(3000);
  // Drawn second but queued first: the later primitive still covers it.
  const engine::Vector3 left[4] = {{0, 200, 0}, {20, 200, 0}, {20, 280, 0}, {0, 280, 0}};
  const engine::Vector3 right[4] = {{10, 200, 0}, {30, 200, 0}, {30, 280, 0}, {10, 280, 0}};
  mm.GetMeshBuilder(second).AddQuad(left, 0, 0, 1, 1, {1, 0, 0, 1});
  mm.GetMeshBuilder(first).AddQuad(right, 0, 0, 1, 1, {0, 0, 1, 1});
  // The drawing happens here: closing the bracket ends the batch and renders it, so the pixels can
  // be read only afterwards.
  g.EndGLRender(false);
  EXPECT_EQ(ScreenPixel(5, 40), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(ScreenPixel(15, 40), (engine::Color32{0, 0, 255, 255})) << "the later quad lies in front";
  EXPECT_EQ(ScreenPixel(25, 40), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(ScreenPixel(35, 40), (engine::Color32{0, 0, 0, 0})) << "nothing outside";
}

// ---- The bracket and the context's depth ----

TEST_F(MeshBatchTest, ANestedBeginFlushesOnceAndTheBracketStaysOpen) {
  MeshManager& mm = Manager();
  g.BeginGLRender(true);
  const int32_t ended = mm.GetEndedFrames();
  g.BeginGLRender(true);
  // The inner begin first draws what the outer one has collected, so one more batch has ended
  // although the bracket was never closed.
  EXPECT_EQ(mm.GetEndedFrames(), ended + 1);
  g.EndGLRender(false);
  EXPECT_TRUE(g.IsGLRender());
  EXPECT_EQ(g.GetGLRenderNest(), 1);
  EXPECT_FALSE(g.IsRenderGUIMode());
  g.BeginGLRender(true);
  // The nest is now three deep; a forced end brings it to 0 at once, where a plain end would take
  // off one level.
  g.BeginGLRender(true);
  g.EndGLRender(true);
  EXPECT_FALSE(g.IsGLRender()) << "a forced end closes at any depth";
  EXPECT_EQ(g.GetGLRenderNest(), 0);
  EXPECT_TRUE(g.IsRenderGUIMode());

  // Fills nest in the same way: the bracket closes with the second EndFill, not the first.
  g.BeginFill();
  g.BeginFill();
  g.EndFill();
  EXPECT_TRUE(g.IsGLRender());
  g.EndFill();
  EXPECT_FALSE(g.IsGLRender());
}

// Batches belong to the frame context. One that draws into an image takes the calls without
// effect, so code shared by both kinds need not ask which it has.
TEST_F(MeshBatchTest, AnImageContextIgnoresTheBracket) {
  auto img = Image::CreateImage(8, 8, Image::DEFAULT_FORMAT, Image::DEFAULT_FILTER);
  Graphics ig(img, nullptr);
  ig.BeginGLRender(true);
  EXPECT_FALSE(ig.IsGLRender());
  EXPECT_FALSE(ig.IsRenderGUIMode());
  ig.EndGLRender(true);
  EXPECT_EQ(ig.GetGLRenderNest(), 0);
}

TEST_F(MeshBatchTest, TheFlushDepthOfTheCameraDepth) {
  // The result falls by one for each full 15000 of camera depth, by whole division: 14999 still
  // gives 0 and 30000 gives -2.
  const std::pair<int32_t, float> cases[] = {{14999, 0}, {15000, -1}, {30000, -2}, {0, 0}};
  for (const auto& [depth, z] : cases) EXPECT_EQ(GraphicsTestPeer::FlushZ(depth), z) << depth;
}

TEST_F(MeshBatchTest, CallerDepthsBecomeManagerDepths) {
  MeshManager& mm = Manager();
  struct Case {
    float offset, depth, managerDepth;
  };
  // Offset and depth are added, multiplied by 100 and made whole: (2 + 1.5) * 100 = 350, while
  // -0.005 becomes -0.5 and ends as 0.
  const Case cases[] = {{0, 1.5f, 150}, {2, 1.5f, 350}, {0, -0.005f, 0}};
  for (const Case& c : cases) {
    // Also clears the offset pushed by the case before, which would otherwise add to the next one.
    g.ResetRender();
    if (c.offset != 0) g.PushDepthOffset(c.offset);
    g.SetDepth(c.depth);
    EXPECT_FLOAT_EQ(mm.CurrentDepth, 750000 - c.managerDepth) << c.depth << " offset " << c.offset;
    // The context returns the depth as the caller gave it, without offset or scale.
    EXPECT_EQ(g.GetDepth(), c.depth);
  }
  g.ResetRender();
  g.PushDepthOffset(2);
  g.PopDepthOffset();
  EXPECT_EQ(g.GetDepthOffset(), 0);
  // The push reached the manager at once, as 2 * 100, but the pop changes only the context's
  // offset.
  EXPECT_FLOAT_EQ(mm.CurrentDepth, 750000 - 200) << "the manager keeps the depth until the next SetDepth";
}

// Choosing manager 3 lengthens the list to four entries but makes only that one; the skipped ones
// stay null, so a result of GetMeshManager has to be checked.
TEST_F(MeshBatchTest, MeshManagersAreMadeOnSelectionAndDisposal) {
  g.SetCurrentMeshManager(3);
  ASSERT_EQ(g.MeshManList().size(), 4u);
  EXPECT_EQ(g.GetMeshManager(1), nullptr);
  EXPECT_EQ(g.GetMeshManager(2), nullptr);
  MeshManager* third = g.GetMeshManager(3);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->IsBegun());
  g.SetCurrentMeshManager(3);
  EXPECT_EQ(g.GetMeshManager(3), third) << "selecting again keeps it";
  EXPECT_EQ(g.GetMeshManager(), third);
  g.ResetRender();
  EXPECT_EQ(g.GetCurrentMeshManagerIndex(), 0);
  // With true the list keeps its length; with false it shrinks to a single empty entry.
  g.Dispose(true);
  EXPECT_EQ(g.MeshManList().size(), 4u);
  g.Dispose(false);
  ASSERT_EQ(g.MeshManList().size(), 1u);
  EXPECT_EQ(g.GetMeshManager(0), nullptr);
}

TEST_F(MeshBatchTest, DepthBitsBeforeTheStartUpTest) { EXPECT_EQ(g.GetDepthBits(), 0); }

}  // namespace
}  // namespace orvel
