// The resolver's order on random scenes against a plain statement of the
// solve: every pair of objects through ZObjectExt::GetFrontObject, the open
// depths by a full search for the best-referenced one, and every record
// tried against every object in depth order. The resolver packs, batches
// and indexes these steps; whatever it does, the depths it writes, and the
// objects' solved state, must be the ones below.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntTable;
using game::ZExtension;
using game::ZObjectExt;

constexpr int32_t LIST = AppData::ZLIST_TMP;
constexpr float BAND = 2000000.0f;
constexpr float DEPTH_LIMIT = 2147483520.0f;

int32_t ReferValue(const ZObjectExt& o) {
  return o.referNum_ == 0 ? 0 : o.referNum_ + o.referDecides_ * 10000 / o.referNum_;
}

// The solve as the resolver states it, on copies of its registrations.
void ReferenceExecute(std::vector<ZObjectExt>& objects, const std::vector<std::array<int32_t, 3>>& parallels,
                      int32_t offsetDepth, const IntTable& records, int32_t n) {
  const auto m = static_cast<int32_t>(objects.size());
  for (ZObjectExt& o : objects) {
    for (int32_t i = 1; i < o.lineNum_ * 4; i += 2) {
      int32_t& y = o.lines_[static_cast<size_t>(i)];
      y = (y + offsetDepth) / 200;
    }
    o.Setup();
  }
  for (int32_t j = 0; j < m; ++j) {
    for (int32_t k = j + 1; k < m; ++k) {
      ZObjectExt& a = objects[static_cast<size_t>(j)];
      ZObjectExt& b = objects[static_cast<size_t>(k)];
      const int32_t r = ZObjectExt::GetFrontObject(a, b);
      if (r == 1) {
        ++a.depthMin_;
        ++a.depthMax_;
        a.AddRefer(k, 0);
        b.AddRefer(j, 1);
      } else if (r == 2) {
        ++b.depthMin_;
        ++b.depthMax_;
        b.AddRefer(j, 0);
        a.AddRefer(k, 1);
      } else {
        ++a.depthMax_;
        ++b.depthMax_;
      }
    }
  }
  std::vector<int32_t> undecides;
  for (int32_t i = 0; i < m; ++i) {
    ZObjectExt& o = objects[static_cast<size_t>(i)];
    if (o.depthMin_ == o.depthMax_) {
      o.depth_ = static_cast<float>(o.depthMin_);
      o.depthFix_ = true;
    } else {
      undecides.push_back(i);
    }
  }
  for (int32_t i : undecides) {
    ZObjectExt& o = objects[static_cast<size_t>(i)];
    o.referDecides_ = 0;
    for (int32_t r = 0; r < o.referNum_; ++r) {
      if (objects[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])].depthFix_) ++o.referDecides_;
    }
    o.referValue_ = ReferValue(o);
  }
  while (!undecides.empty()) {
    size_t best = 0;
    for (size_t u = 1; u < undecides.size(); ++u) {
      if (objects[static_cast<size_t>(undecides[u])].referValue_ >
          objects[static_cast<size_t>(undecides[best])].referValue_) {
        best = u;
      }
    }
    ZObjectExt& o = objects[static_cast<size_t>(undecides[best])];
    undecides.erase(undecides.begin() + static_cast<std::ptrdiff_t>(best));
    float g = static_cast<float>(o.depthMin_);
    float h = static_cast<float>(o.depthMax_);
    if (o.referNum_ == 0) {
      o.depth_ = (h - g) * 0.5f + g;
    } else {
      for (int32_t r = 0; r < o.referNum_; ++r) {
        const ZObjectExt& other = objects[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])];
        const bool front = o.referRelation_[static_cast<size_t>(r)] == 0;
        const float bound = other.depthFix_ ? other.depth_
                                            : static_cast<float>(front ? other.depthMin_ : other.depthMax_);
        if (front && bound >= g) g = bound;
        if (!front && bound < h) h = bound;
      }
      o.depth_ = g + (h - g) * 0.5f;
    }
    o.depthFix_ = true;
    for (int32_t r = 0; r < o.referNum_; ++r) {
      ZObjectExt& other = objects[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])];
      if (other.depthFix_) continue;
      ++other.referDecides_;
      other.referValue_ = ReferValue(other);
    }
  }
  if (m > 0) ZExtension::QuickSort(objects, 0, m - 1);
  float runDepth = 0;
  float runBand = 0;
  for (int32_t i = 0; i < m; ++i) {
    ZObjectExt& o = objects[static_cast<size_t>(i)];
    if (i == 0 || std::fabs(o.depth_ - runDepth) >= 0.001f) runBand = static_cast<float>(i) * BAND;
    runDepth = o.depth_;
    o.depth_ = runBand;
  }
  std::vector<int32_t> refs(static_cast<size_t>(n), -1), para(static_cast<size_t>(n), -1);
  for (size_t i = 0; i < parallels.size(); ++i) para[static_cast<size_t>(parallels[i][0])] = static_cast<int32_t>(i);
  for (int32_t i = 0; i < m; ++i) refs[static_cast<size_t>(objects[static_cast<size_t>(i)].objectId_)] = i;
  std::vector<float> keys(static_cast<size_t>(n));
  float greatest = 0;
  for (int32_t j = 0; j < n; ++j) {
    const auto& rec = records[j];
    float key;
    if (refs[static_cast<size_t>(j)] >= 0) {
      key = objects[static_cast<size_t>(refs[static_cast<size_t>(j)])].depth_;
    } else {
      int32_t px = rec[AppData::GOBJP_X];
      int32_t d = rec[AppData::GOBJP_DEPTH];
      if (para[static_cast<size_t>(j)] >= 0) {
        px = parallels[static_cast<size_t>(para[static_cast<size_t>(j)])][1];
        d = parallels[static_cast<size_t>(para[static_cast<size_t>(j)])][2];
      }
      const int32_t u = (offsetDepth + d) / 200;
      key = static_cast<float>(m) * BAND;
      for (const ZObjectExt& o : objects) {
        if (o.CheckContain(px, u, px + 2 * u, u - px / 2)) {
          key = o.depth_;
          break;
        }
      }
      key = key - 1000000.0f + static_cast<float>(static_cast<int64_t>(rec[AppData::GOBJP_DEPTH]) + offsetDepth);
    }
    keys[static_cast<size_t>(j)] = key;
    greatest = std::max(greatest, std::fabs(key));
  }
  const float scale = greatest == 0 ? DEPTH_LIMIT : DEPTH_LIMIT / greatest;
  for (int32_t j = 0; j < n; ++j) {
    const float v = AppData::Clamp(scale * keys[static_cast<size_t>(j)], -DEPTH_LIMIT, DEPTH_LIMIT);
    records[j][AppData::GOBJP_DEPTH] = sys::ToInt(v);
  }
}

// One scene: how many outlines of which kinds over how many records.
struct Scene {
  uint32_t seed;
  int32_t outlines;
  int32_t records;
  int32_t field;   // the width and the rows of the floor
  int32_t offset;  // offsetDepth
  bool large;      // some outlines far out, beyond what the batched tests take
};

class RandomScenes : public ::testing::TestWithParam<Scene> {
 protected:
  void SetUp() override {
    ZExtension::SetEnable(true);
    ZExtension::Clear();
  }
  void TearDown() override { ZExtension::Clear(); }
};

// Registers the scene's outlines on the records and returns the records.
IntTable Build(const Scene& scene, std::mt19937& rng) {
  const auto pick = [&rng](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
  const int32_t n = std::max(scene.records, scene.outlines);
  IntTable records(n);
  // Depths on a coarse grid so that many are equal.
  for (int32_t i = 0; i < n; ++i) {
    records[i] = game::IntArray(AppData::GOBJP_END);
    records[i][AppData::GOBJP_X] = pick(0, scene.field);
    records[i][AppData::GOBJP_DEPTH] = pick(0, scene.field / 4) * 800;
  }
  // Corner points shared between outlines, so that some touch end to end.
  std::vector<std::array<int32_t, 2>> corners;
  const auto point = [&]() -> std::array<int32_t, 2> {
    if (!corners.empty() && pick(0, 3) == 0) return corners[static_cast<size_t>(pick(0, static_cast<int32_t>(corners.size()) - 1))];
    std::array<int32_t, 2> p{pick(0, scene.field), pick(0, scene.field) * 200};
    corners.push_back(p);
    return p;
  };
  for (int32_t i = 0; i < scene.outlines; ++i) {
    const auto [x, y] = point();
    const int32_t far = scene.large && pick(0, 9) == 0 ? 1 << 25 : 0;
    const int32_t dx = pick(4, 60), dy = pick(-30, 30) * 200;
    std::vector<int32_t> lines;
    switch (pick(0, 7)) {
      case 0:  // a wall of slope 1/2, which fits the top view
        lines = {0, 0, dx * 2, dx * 200};
        break;
      case 1:  // the other slope of the top view
        lines = {0, dx * 200, dx * 2, 0};
        break;
      case 2:  // a corner opening towards the viewer or away from it
        lines = {0, 0, dx, dy, dx, dy, 2 * dx, 0};
        break;
      case 3:  // a corner of the top view's slopes
        lines = {0, dx * 100, dx, 0, dx, 0, 2 * dx, dx * 100};
        break;
      case 4:  // three lines: ZObjectExt's own tests
        lines = {0, 0, dx, dy, dx, dy, 2 * dx, 0, 2 * dx, 0, 3 * dx, dy};
        break;
      case 5:  // upright or flat: a degenerate outline
        lines = pick(0, 1) == 0 ? std::vector<int32_t>{0, 0, 0, dy + 200} : std::vector<int32_t>{0, 0, dx, 0};
        break;
      case 6:  // flat once turned into rows
        lines = {0, 0, dx, pick(1, 150)};
        break;
      default:  // any line
        lines = {0, 0, dx, dy};
        break;
    }
    ZExtension::Add(LIST, x + far, y, lines, i);
  }
  // Records standing on outline corners and ends.
  for (int32_t i = scene.outlines; i < n && !corners.empty(); i += 3) {
    const auto& c = corners[static_cast<size_t>(pick(0, static_cast<int32_t>(corners.size()) - 1))];
    records[i][AppData::GOBJP_X] = c[0];
    records[i][AppData::GOBJP_DEPTH] = c[1];
  }
  return records;
}

// The resolver's records and objects against the reference's.
void ExpectSame(const IntTable& records, const IntTable& expected, const std::vector<ZObjectExt>& objects) {
  for (int32_t j = 0; j < records.Length(); ++j) {
    ASSERT_EQ(records[j][AppData::GOBJP_DEPTH], expected[j][AppData::GOBJP_DEPTH]) << "record " << j;
  }
  ASSERT_EQ(ZExtension::ObjectSize(LIST), static_cast<int32_t>(objects.size()));
  for (size_t i = 0; i < objects.size(); ++i) {
    const ZObjectExt& got = ZExtension::Object(LIST, static_cast<int32_t>(i));
    const ZObjectExt& want = objects[i];
    SCOPED_TRACE("object " + std::to_string(i));
    EXPECT_EQ(got.objectId_, want.objectId_);
    EXPECT_EQ(got.depth_, want.depth_);
    EXPECT_EQ(got.depthFix_, want.depthFix_);
    EXPECT_EQ(got.depthMin_, want.depthMin_);
    EXPECT_EQ(got.depthMax_, want.depthMax_);
    EXPECT_EQ(got.referDecides_, want.referDecides_);
    EXPECT_EQ(got.referValue_, want.referValue_);
    ASSERT_EQ(got.referNum_, want.referNum_);
    EXPECT_TRUE(std::equal(got.refers_.begin(), got.refers_.begin() + got.referNum_, want.refers_.begin()));
    EXPECT_TRUE(std::equal(got.referRelation_.begin(), got.referRelation_.begin() + got.referNum_,
                           want.referRelation_.begin()));
  }
}

TEST_P(RandomScenes, OrderAndSolvedObjectsMatchTheReference) {
  const Scene scene = GetParam();
  std::mt19937 rng(scene.seed);
  IntTable records = Build(scene, rng);
  const int32_t n = records.Length();

  std::vector<ZObjectExt> objects;
  for (int32_t i = 0; i < ZExtension::ObjectSize(LIST); ++i) objects.push_back(ZExtension::Object(LIST, i));
  std::vector<std::array<int32_t, 3>> parallels;
  for (int32_t i = 0; i < ZExtension::ParallelSize(LIST); ++i) parallels.push_back(ZExtension::Parallel(LIST, i));
  IntTable expected = game::Util::ArrayCopy(records);
  // A second solve of the same registrations starts from the first one's
  // objects (their rows turned again, their depths already fixed): it must
  // follow the same rules.
  for (int solve = 1; solve <= 2; ++solve) {
    SCOPED_TRACE("solve " + std::to_string(solve));
    ReferenceExecute(objects, parallels, scene.offset, expected, n);
    ZExtension::Execute(LIST, scene.offset, records, n);
    ExpectSame(records, expected, objects);
  }
}

// Outline counts from none to 400; crowded fields (many overlapping and
// touching outlines) and sparse ones; offsets that shift the rows.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomScenes,
                         ::testing::Values(Scene{1, 0, 40, 240, 0, false}, Scene{2, 1, 30, 240, 0, false},
                                           Scene{3, 2, 30, 60, 0, false}, Scene{4, 5, 60, 40, 0, false},
                                           Scene{5, 12, 80, 240, 1500, false}, Scene{6, 30, 120, 100, 0, false},
                                           Scene{7, 64, 150, 240, -70000, false}, Scene{8, 65, 100, 30, 0, false},
                                           Scene{9, 100, 300, 240, 0, true}, Scene{10, 150, 200, 50, 199, false},
                                           Scene{11, 200, 400, 240, 0, false}, Scene{12, 300, 400, 600, 0, true},
                                           Scene{13, 400, 500, 240, 0, false}, Scene{14, 400, 450, 80, 100000, true}));

}  // namespace
}  // namespace gametest
