// The base's floor grid drawn with the demo content's pictures and records:
// the content's room-expansion ticket, whose stock a save keeps, shows its
// icon while held on the expansion cell and beside the footer's count, and
// nothing else of the cell changes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Item.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;

using Call = SortieRecorder::Call;

class PackedFloorEdit : public PackedBench<MenuBench> {
 protected:
  // The grid over the base with its cursor on the expansion cell, which
  // the grid lists while a ticket is held.
  std::shared_ptr<SubForm> GridOnExpansion() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_EDIT);
    Open(form);
    Frames(2);
    for (size_t i = 0; i < form->floorTable_.size(); ++i) {
      const auto& cell = form->floorTable_[i];
      if (!cell || cell->modelId_ != -1) continue;
      const auto row = static_cast<int32_t>(i / 2);
      form->select_ = row;
      form->select2_ = static_cast<int32_t>(i % 2);
      form->scrollValue_ = std::max(0, row - 3);
      return form;
    }
    return nullptr;
  }
  // The screen as the repaint draws the form stack.
  engine::FrameImage Shot() {
    Clear();
    RecordTouches(g_, [](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
    const game::GameView& view = game::GameView::GetInstance();
    return CaptureScreen(view.GetWidth(), view.GetHeight());
  }
  // Pixels of the box that differ between two pictures.
  static int32_t Changed(const engine::FrameImage& a, const engine::FrameImage& b, int32_t x, int32_t y, int32_t w,
                         int32_t h) {
    int32_t n = 0;
    for (int32_t yy = y; yy < y + h; ++yy) {
      for (int32_t xx = x; xx < x + w; ++xx) n += a.PixelAt(xx, yy) != b.PixelAt(xx, yy) ? 1 : 0;
    }
    return n;
  }
};

TEST_F(PackedFloorEdit, TheContentsTicketShowsItsIconOnTheExpansionCellAndByTheCount) {
  const auto record = game::RecordAt(App().itemData_, game::ItemData::ID_EXPAND_TICKET);
  ASSERT_TRUE(record) << "the content holds the expansion ticket";
  EXPECT_EQ(record->GetName().ToUtf8(), "増築券");
  EXPECT_NE(record->icon_, -1);
  EXPECT_TRUE(record->IsUnique()) << "a save keeps the tickets held";
  const auto stack = App().GetItem(game::ItemData::ID_EXPAND_TICKET, 0);
  ASSERT_TRUE(stack);
  const auto held = stack->stock_;
  const sys::ScopeGuard back([&] { stack->stock_ = held; });
  stack->stock_ = 1;
  const auto form = GridOnExpansion();
  ASSERT_TRUE(form) << "a held ticket offers an expansion cell";
  Frame();
  std::vector<Call> calls;
  engine::FrameImage with;
  {
    SortieRecorder rec;
    with = Shot();
    calls = rec.calls;
  }
  stack->stock_ = 0;
  const engine::FrameImage without = Shot();
  // The expansion cell: its label a point below the label bar at the top of
  // the cell, whose outline runs round it.
  const Call* label = nullptr;
  // The footer's count, right-anchored at the box's right edge.
  const Call* count = nullptr;
  const std::string one = game::GameText::LT(u"<0>枚", 1).ToUtf8();
  for (const Call& c : calls) {
    if (c.name == "DrawString" && c.text == "増築") label = &c;
    if (c.name == "DrawString" && c.text == one) count = &c;
  }
  ASSERT_TRUE(label && count);
  // Places on the screen.
  const auto sx = [](const Call& c) { return c.ox + static_cast<int32_t>(std::lround(c.x)); };
  const auto sy = [](const Call& c) { return c.oy + static_cast<int32_t>(std::lround(c.y)); };
  const int32_t top = sy(*label) - 7;
  const Call* cell = nullptr;
  for (const Call& c : calls) {
    if (c.name == "DrawRect" && sy(c) == top && sx(c) <= sx(*label) && sx(*label) < sx(c) + c.w) cell = &c;
  }
  ASSERT_TRUE(cell) << "the expansion cell's outline";
  const int32_t cx = sx(*cell);
  const auto cw = static_cast<int32_t>(cell->w) + 1, ch = static_cast<int32_t>(cell->h) + 1;
  const int32_t ix = cx + 8, iy = top + 6;
  struct Box {
    const char* what;
    int32_t x, y;
  } icons[] = {{"the cell's icon", ix, iy},
               {"the footer's icon", sx(*count) - 40, sy(*count) - 1}};
  for (const Box& b : icons) {
    SCOPED_TRACE(b.what);
    bool recorded = false;
    for (const Call& c : calls) {
      recorded = recorded || (c.name == "DrawImage" && sx(c) == b.x && sy(c) == b.y && c.w == 14 && c.h == 14);
    }
    EXPECT_TRUE(recorded) << "the content's 14-point icon at (" << b.x << ", " << b.y << ")";
    EXPECT_GT(Changed(with, without, b.x, b.y, 14, 14), 40) << "the icon shows only while a ticket is held";
  }
  // Nothing else of the cell changes with the ticket.
  EXPECT_EQ(Changed(with, without, cx, top, cw, ch) - Changed(with, without, ix, iy, 14, 14), 0);
}

}  // namespace
}  // namespace gametest
