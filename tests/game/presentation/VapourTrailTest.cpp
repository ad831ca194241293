// Vapour trails: segment pooling, ageing, the screen and perspective
// culling of their draw records and the clears by view.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;

// Checks how AppData keeps vapour segments in two lists: vapourList_ holds the live ones and
// vapourBuffer_ the released records for reuse. AddVapour stamps a segment with the id of its
// view, or -1 for none, UpdateVapour ages it and moves it to the buffer once it is too old, and
// RenderVapour turns the segments of one view into draw records. The tests compare records by
// reference, because reuse and the order of release are part of what they check. View and Drawn
// supply a small viewport and collect the records of a single render.
class Vapour : public ::testing::Test {
 protected:
  std::vector<IntArray> Drawn(const game::Viewport* view, int32_t ofsX, int32_t ofsY) {
    // Emptied first, so the count afterwards holds just the records of this render.
    app_.ClearZSortObjects(0);
    app_.RenderVapour(view, ofsX, ofsY);
    std::vector<IntArray> out;
    for (int32_t i = 0; i < app_.gameObjectSize_[0]; ++i) out.push_back(app_.gameObjects_[0][i]);
    return out;
  }
  static std::shared_ptr<game::Viewport> View(int32_t id) {
    auto v = std::make_shared<game::Viewport>();
    v->id_ = id;
    v->SetViewportRect(0, 0, 240, 200);
    return v;
  }

  AppData app_;
};

TEST_F(Vapour, SegmentLivesThirtyOneUpdatesAndItsRecordIsReused) {
  const IntArray first = app_.AddVapour(nullptr, 1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_EQ(first[AppData::VAPOUR_SCALE], 100);
  EXPECT_EQ(first[AppData::VAPOUR_INIT], 1);
  EXPECT_EQ(first[AppData::VAPOUR_VIEWPORT], -1);
  // Each update adds one to the frame, and a segment at frame 30 is still alive. The 31st update
  // takes it out of the list and puts its record in the buffer.
  for (int32_t u = 1; u <= 30; ++u) {
    app_.UpdateVapour();
    ASSERT_EQ(app_.vapourList_.size(), 1u) << "update " << u;
  }
  EXPECT_EQ(first[AppData::VAPOUR_FRAME], 30);
  app_.UpdateVapour();
  EXPECT_TRUE(app_.vapourList_.empty());
  ASSERT_EQ(app_.vapourBuffer_.size(), 1u);

  const auto view = View(7);
  const IntArray again = app_.AddVapour(view.get(), 9, 9, 9, 9, 9, 9, 9, 9, 50, 3);
  // The same array comes back, so first now shows the new values too. Scale, frame and view have
  // to be written again on reuse, or the old segment's would remain.
  EXPECT_TRUE(ReferenceEquals(again, first));
  EXPECT_TRUE(app_.vapourBuffer_.empty());
  EXPECT_EQ(again[AppData::VAPOUR_SCALE], 50);
  EXPECT_EQ(again[AppData::VAPOUR_FRAME], 3);
  EXPECT_EQ(again[AppData::VAPOUR_VIEWPORT], 7);
}

TEST_F(Vapour, OlderSegmentsLeaveFirstAndKeepTheRestInOrder) {
  const IntArray a = app_.AddVapour(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 100, 29);
  const IntArray b = app_.AddVapour(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0);
  const IntArray c = app_.AddVapour(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 100, 30);
  // The frames go from 29, 0 and 30 to 30, 1 and 31, so only c leaves. The next update takes a to
  // 31, which makes the buffer c, then a.
  app_.UpdateVapour();
  ASSERT_EQ(app_.vapourList_.size(), 2u);
  EXPECT_TRUE(ReferenceEquals(app_.vapourList_[0], a));
  EXPECT_TRUE(ReferenceEquals(app_.vapourList_[1], b));
  app_.UpdateVapour();
  ASSERT_EQ(app_.vapourList_.size(), 1u);
  EXPECT_TRUE(ReferenceEquals(app_.vapourList_[0], b));
  ASSERT_EQ(app_.vapourBuffer_.size(), 2u);
  EXPECT_TRUE(ReferenceEquals(app_.vapourBuffer_[0], c));
  EXPECT_TRUE(ReferenceEquals(app_.vapourBuffer_[1], a));
}

TEST_F(Vapour, ScreenSegmentsAreCulledOnlyWhenBothEndsAreOff) {
  // The positions are those on the screen, after the offset. An end at -10 still counts as on and
  // one at -11 does not, while 251 is off on the right. The segment from -20 to -5 is drawn
  // because one end is on.
  struct Case {
    int32_t x1, x2;
    bool drawn;
  } cases[] = {{-20, -11, false}, {-20, -5, true}, {251, 260, false}, {240, 251, true}, {-10, -10, true}};
  for (const auto& c : cases) {
    app_.vapourList_.clear();
    // Takes off the 4 that Drawn adds again as its offset. At -10 the stored value is -14, so a
    // check made before the offset would wrongly drop the segment.
    app_.AddVapour(nullptr, c.x1 - 4, 0, 0, 0, c.x2 - 4, 0, 0, 0);
    EXPECT_EQ(Drawn(nullptr, 4, 0).size(), c.drawn ? 1u : 0u) << c.x1 << ".." << c.x2;
  }
}

TEST_F(Vapour, ScreenRecordPacksTheOlderEndAsSignedHalves) {
  app_.AddVapour(View(3).get(), 0, 0, 0, 0, 0, 0, 0, 0);  // another view's segment is not drawn here
  app_.AddVapour(nullptr, 10, 20, 5, 777, -5, 9, 4, 0, 100, 6);
  const auto d = Drawn(nullptr, 2, 2);
  ASSERT_EQ(d.size(), 1u);
  const IntArray& o = d[0];
  EXPECT_EQ(o[AppData::GOBJP_TYPE], AppData::GOBJTYPE_VAPOUR);
  // The other view's segment holds place 0 in the list, and this one has place 1.
  EXPECT_EQ(o[AppData::GOBJP_ID], 1);
  EXPECT_EQ(o[AppData::GOBJP_DEPTH], 777);
  EXPECT_EQ(o[AppData::GOBJP_FRAME], 6);
  EXPECT_EQ(o[AppData::GOBJP_X], 12);
  EXPECT_EQ(o[AppData::GOBJP_Y], 2 + 20 - 5);
  // One int carries the older end, x in the high half and y in the low half. Here x is -5 + 2 = -3
  // and y is 2 + 9 - 4 = 7. The casts to int16_t bring back the sign, without which -3 would read
  // as 65533.
  const int32_t bank = o[AppData::GOBJP_SEB];
  EXPECT_EQ(static_cast<int16_t>(static_cast<uint32_t>(bank) >> 16), -3);
  EXPECT_EQ(static_cast<int16_t>(bank & 0xFFFF), 7);
}

TEST_F(Vapour, PerspectiveSegmentsDrawFromOneToFourHundredPercent) {
  const auto view = View(5);
  view->perspective_ = true;
  view->camera_ = {0, 0, 0};
  // The projected scale of the newer end at 100 percent of the fighter.
  const float base = app_.GetPerspectiveRender(10, -40, 20, 0, 0, 0)[3];
  // With a base above 1, a projected 401 needs a fighter scale below 401 * 100 = 40100, well
  // inside the search below.
  ASSERT_GT(base, 1.0f);
  // The fighter scale that gives a projected scale of exactly `want`.
  auto scaleFor = [&](int32_t want) {
    for (int32_t s = 1; s < 100000; ++s) {
      if (sys::ToInt(base * static_cast<float>(s) / 100.0f) == want) return s;
    }
    // No scale fits. The ASSERT_GT on the result stops the test before this value is used.
    return -1;
  };
  struct Case {
    int32_t want;
    bool drawn;
  } cases[] = {{400, true}, {401, false}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    const int32_t scale = scaleFor(c.want);
    ASSERT_GT(scale, 0) << c.want;
    app_.vapourList_.clear();
    app_.AddVapour(view.get(), 10, -40, 20, 55, 12, -42, 20, 0, scale, 0);
    const auto d = Drawn(view.get(), 3, 4);
    ASSERT_EQ(d.size(), c.drawn ? 1u : 0u) << c.want;
    // A culled segment leaves no record, so d[0] must not be read.
    if (!c.drawn) continue;
    EXPECT_EQ(d[0][AppData::GOBJP_SCALE_X], c.want);
    EXPECT_EQ(d[0][AppData::GOBJP_SCALE_Y], c.want);
    const auto r1 = app_.GetPerspectiveRender(10, -40, 20, 0, 0, 0);
    // The offset is added before the cut to an integer. Cutting first could differ by a pixel when
    // the sum crosses zero.
    EXPECT_EQ(d[0][AppData::GOBJP_X], sys::ToInt(r1[0] + 3));
    EXPECT_EQ(d[0][AppData::GOBJP_Y], sys::ToInt(r1[1] + 4 - r1[2]));
  }
}

TEST_F(Vapour, PerspectiveCullingFollowsTheViewRectangle) {
  const auto view = View(5);
  view->SetViewportRect(100, 0, 50, 100);
  const auto r = app_.GetPerspectiveRender(0, -40, 0, 0, 0, 0);
  const int32_t sx = sys::ToInt(r[0]);
  struct Case {
    // The view covers x 100 to 150 and the margin is 10 on each side, so 90 and 160 are drawn
    // while 89 and 161 are not. Taking sx off puts the segment exactly at those places. Both ends
    // share one point, so neither can keep the other visible.
    int32_t ofsX;
    bool drawn;
  } cases[] = {{100 - 11 - sx, false}, {100 - 10 - sx, true}, {160 - sx, true}, {161 - sx, false}};
  for (const auto& c : cases) {
    app_.vapourList_.clear();
    app_.AddVapour(view.get(), 0, -40, 0, 0, 0, -40, 0, 0);
    EXPECT_EQ(Drawn(view.get(), c.ofsX, 0).size(), c.drawn ? 1u : 0u) << c.ofsX;
  }
}

TEST_F(Vapour, ClearOfAViewKeepsOtherViewsAndForgetsItsFightersTrails) {
  const auto view = View(4);
  const auto other = View(9);
  auto mine = std::make_shared<game::Fighter>();
  auto theirs = std::make_shared<game::Fighter>();
  // Both fighters start with a remembered trail end, so a reset can be told from a value that was
  // never set.
  mine->lastVapour_[0] = {1, 2, 3};
  theirs->lastVapour_[0] = {1, 2, 3};
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, mine);
  // The clear has to pass over an empty slot and a unit that was given no fighter before it
  // reaches mine.
  view->units_ = {nullptr, std::make_shared<game::FieldUnit>(), unit};
  const IntArray a = app_.AddVapour(view.get(), 0, 0, 0, 0, 0, 0, 0, 0);
  const IntArray b = app_.AddVapour(other.get(), 0, 0, 0, 0, 0, 0, 0, 0);
  const IntArray c = app_.AddVapour(nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
  const IntArray d = app_.AddVapour(view.get(), 0, 0, 0, 0, 0, 0, 0, 0);

  app_.ClearVapour(view.get());
  ASSERT_EQ(app_.vapourList_.size(), 2u);
  EXPECT_TRUE(ReferenceEquals(app_.vapourList_[0], b));
  EXPECT_TRUE(ReferenceEquals(app_.vapourList_[1], c));
  ASSERT_EQ(app_.vapourBuffer_.size(), 2u);
  // The segments of this view were added as a, then d, yet d is released first. Walking from the
  // back lets entries be removed without shifting those still to be visited.
  EXPECT_TRUE(ReferenceEquals(app_.vapourBuffer_[0], d));  // released from the last one back
  EXPECT_TRUE(ReferenceEquals(app_.vapourBuffer_[1], a));
  EXPECT_EQ(mine->lastVapour_[0][0], game::Fighter::NO_VALUE);
  EXPECT_EQ(theirs->lastVapour_[0][0], 1);

  app_.ClearVapour(nullptr);  // only the segments of no view
  ASSERT_EQ(app_.vapourList_.size(), 1u);
  EXPECT_TRUE(ReferenceEquals(app_.vapourList_[0], b));
}

TEST_F(Vapour, ClearAllReleasesInListOrderAndResetsEveryFighter) {
  auto f = std::make_shared<game::Fighter>();
  // A non-null array, so that the null found at the end can only come from the clear.
  f->lastVapourObj_[2] = IntArray(12);
  app_.fighters_.push_back(f);
  // The list of fighters may hold null entries, and the clear must skip them.
  app_.fighters_.push_back(nullptr);
  const IntArray a = app_.AddVapour(nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
  const IntArray b = app_.AddVapour(View(2).get(), 0, 0, 0, 0, 0, 0, 0, 0);
  // Without an argument every segment goes, whatever its view, unlike a call with nullptr, which
  // takes only those with no view. The records enter the buffer from the front here, a before b.
  app_.ClearVapour();
  EXPECT_TRUE(app_.vapourList_.empty());
  ASSERT_EQ(app_.vapourBuffer_.size(), 2u);
  EXPECT_TRUE(ReferenceEquals(app_.vapourBuffer_[0], a));
  EXPECT_TRUE(ReferenceEquals(app_.vapourBuffer_[1], b));
  EXPECT_TRUE(f->lastVapourObj_[2].IsNull());
}

}  // namespace
}  // namespace gametest
