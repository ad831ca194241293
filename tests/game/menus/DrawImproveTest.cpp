// The aircraft customisation, the work notice and the floor view drawn over
// the base on the menu bench: the customisation's rows, total and command,
// the notice's text per task, where the floor view puts an aircraft and what
// a floor under construction shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/ShapeData.h"
#include "tests/game/menus/DrawLabKit.h"
#include "tests/game/menus/WorkshopKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameText;
using game::GameView;
using game::HangarFloor;
using game::LaboTask;
using game::SubForm;
using orvel::TouchOption;
using SubFormPtr = std::shared_ptr<SubForm>;

// Adds the customisation screen to the laboratory bench. A part equipped before Customise belongs
// to the layout the screen starts from and costs nothing; one equipped on the returned form's
// aircraft afterwards counts as a change and is priced.
class ImproveDraw : public LabBench {
 protected:
  // The customisation of plane over the base, its opening taken.
  SubFormPtr Customise(const std::shared_ptr<game::Airplane>& plane) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_PLANE);
    form->airplane_ = plane;
    Open(form);
    // One frame is enough for the opening: after it the rows in ary1_ and the picture in imgTmp_
    // are there for the tests to read.
    Frame();
    return form;
  }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
};

TEST_F(ImproveDraw, NothingChangedLeavesTheNextCommandGreyWithoutAreaAndTheTotalZero) {
  auto plane = WorkshopKit::Plane(2);
  plane->Equip(WorkshopKit::Loose(0), 0, 0);
  auto form = Customise(plane);
  ASSERT_EQ(form->ary1_.size(), 2u);
  LabSeen seen;
  const auto areas = Draw(form);
  const auto next = seen.Find(LabLt(u"次へ"));
  ASSERT_FALSE(next.empty());
  // The texts are kept in drawing order, so the last match is the one lying on top and its colour
  // is what the player sees.
  EXPECT_EQ(next.back()->rgb, LabRgb(128, 128, 128));
  EXPECT_TRUE(Of(areas, GameView::ID_DLGCMD).empty());
  // One match only: the total reads zero while neither row shows a zero cost of its own.
  ASSERT_EQ(seen.Find(GameText::YEN(0).ToUtf8()).size(), 1u);
  // A fitted slot's row carries the marker, the empty one no option.
  const auto rows = Of(areas, GameView::ID_LIST);
  ASSERT_EQ(rows.size(), 2u);
  // A row's value carries its index in the low bits. The command takes the index after the last
  // row, so with two slots the rows are 0 and 1 and the command is 2.
  EXPECT_EQ(rows[0].value, GameView::VALUE_SELECT | 0);
  EXPECT_EQ(rows[0].flag, TouchOption::FLAG_MARKER);
  EXPECT_EQ(rows[1].value, GameView::VALUE_SELECT | 1);
  EXPECT_EQ(rows[1].flag, 0);
}

TEST_F(ImproveDraw, ANewlyFittedPartCostsItsImproveCostAndOpensTheCommand) {
  auto plane = WorkshopKit::Plane(2);
  auto form = Customise(plane);
  const auto part = WorkshopKit::Loose(0);
  plane->Equip(part, 0, 0);
  // With a cost of zero the amount would read the same as an unchanged total, and finding it below
  // would not show that the part was priced.
  ASSERT_GT(part->GetImproveCost(), 0);
  const std::string cost = GameText::YEN(part->GetImproveCost()).ToUtf8();
  for (const bool rich : {true, false}) {
    SCOPED_TRACE(rich ? "money enough" : "money short");
    // Taking off the whole balance leaves zero, which is short of any cost above zero. Nothing
    // puts the money back, so the rich case has to run first.
    if (!rich) App().AddMoney(-App().save_->lngs[AppData::SAVEL_MONEY]);
    LabSeen seen;
    const auto areas = Draw(form);
    const auto shown = seen.Find(cost);
    ASSERT_EQ(shown.size(), 2u) << "the row's cost and the total";
    // The row is drawn before the total, so index 1 is the total. The recorder drops the alpha
    // byte of each colour, and the expected constant has to be masked the same way.
    EXPECT_EQ(shown[1]->rgb, rich ? AppData::COLOR_FONT_BLACK & 0xFFFFFF : LabRgb(255, 0, 0));
    const auto command = Of(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(command.size(), 1u) << "the command stays enabled";
    EXPECT_EQ(command[0].value, GameView::VALUE_SELECT | 2);
    const int32_t wanted = TouchOption::FLAG_MIN_PRIORITY | TouchOption::FLAG_TOUCH_F_RECT;
    // Only these two bits are compared; the option may carry others.
    EXPECT_EQ(command[0].flag & wanted, wanted);
  }
}

TEST_F(ImproveDraw, TheCursorOnTheCommandAsksTheQuestionAndAMissingPictureDrawsNoBackdrop) {
  auto plane = WorkshopKit::Plane(2);
  plane->Equip(WorkshopKit::Loose(0), 0, 0);
  auto form = Customise(plane);
  // Two slots give the rows 0 and 1, so 2 puts the cursor on the command without going through any
  // input.
  form->select_ = 2;
  int32_t withPicture = 0;
  for (int32_t repaint = 0; repaint < 2; ++repaint) {
    LabSeen seen;
    Draw(form);
    EXPECT_EQ(seen.Find(LabLt(u"どんなパーツ構成にしますか？")).size(), 1u);
    withPicture = seen.calls;
  }
  ASSERT_TRUE(form->imgTmp_);
  // Without the picture both pages must still draw their command. The number of primitives is
  // compared on page 0 alone, since another page draws different things and its count says nothing
  // about the backdrop.
  form->imgTmp_.reset();
  for (const int32_t page : {0, 1}) {
    form->page_ = page;
    LabSeen seen;
    Draw(form);
    EXPECT_FALSE(seen.Find(LabLt(u"次へ")).empty());
    if (page == 0) {
      EXPECT_LT(seen.calls, withPicture) << "the picture is left out";
    }
  }
}

struct ImproveNoticeCase {
  const char* what;
  int32_t type;
  const char16_t* text;  // null: neither text
};

TEST_F(ImproveDraw, TheWorkNoticeSaysWhatStartsAndIsClosedByATapAnywhere) {
  const std::vector<ImproveNoticeCase> cases{{"a customisation", LaboTask::TYPE_IMPROVE, u"機体のｶｽﾀﾏｲｽﾞを開始します。"},
                                      {"a parts improvement", LaboTask::TYPE_PARTS_REINFORCE, u"ﾊﾟｰﾂの改良を開始します。"},
                                      {"a repair", LaboTask::TYPE_REPAIR, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto floor = WorkshopKit::Idle(HangarFloor::MODEL_WORKSHOP);
    // The type is set by hand on an idle floor, with no task started, because the type alone
    // selects the notice's text.
    floor->laboTask_.type_ = c.type;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_WORKSHOP_START);
    form->floor_ = floor;
    Open(form);
    Frame();
    LabSeen seen;
    const auto areas = Draw(form);
    // Both texts are looked up in every case, so a notice showing the other task's text fails too.
    // A repair expects neither, yet still registers its one command area.
    EXPECT_EQ(seen.Find(LabLt(u"機体のｶｽﾀﾏｲｽﾞを開始します。")).size(), c.type == LaboTask::TYPE_IMPROVE ? 1u : 0u);
    EXPECT_EQ(seen.Find(LabLt(u"ﾊﾟｰﾂの改良を開始します。")).size(), c.type == LaboTask::TYPE_PARTS_REINFORCE ? 1u : 0u);
    ASSERT_EQ(Of(areas, GameView::ID_DLGCMD).size(), 1u);
    form->Pop(-1);
    // Cleared before the next frame, so that no update runs on a floor whose task type was only
    // set by hand.
    floor->laboTask_.type_ = LaboTask::TYPE_NONE;
    Frame();
  }
}

// The customisation's set-up renders the aircraft's view into its picture,
// drawn over the demo content's pictures: the aircraft stands over the
// backdrop the same view shows without it.
class ImprovePacked : public PackedBench<MenuBench> {};

TEST_F(ImprovePacked, TheSetUpRendersTheAircraftsViewIntoThePicture) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_PLANE);
  form->airplane_ = WorkshopKit::Plane(2);
  Open(form);
  Frame();
  ASSERT_TRUE(form->imgTmp_ && form->imgTmp_->GetTexture2D());
  const std::vector<engine::Color32> picture = form->imgTmp_->GetTexture2D()->GetPixels32();
  ASSERT_FALSE(picture.empty());
  // One pixel differing from the first is enough to rule out a plain fill; whether the aircraft is
  // in the picture is settled by the comparison at the end.
  EXPECT_TRUE(std::any_of(picture.begin(), picture.end(), [&](const engine::Color32& c) { return c != picture[0]; }))
      << "the picture is one plain fill";
  const int32_t w = form->imgTmp_->GetWidth(), h = form->imgTmp_->GetHeight();
  // The size is taken from the screen's own picture. With another size the pixel lists would
  // differ by length alone, and the last check would pass without an aircraft.
  auto backdrop = orvel::Image::CreateImage(w, h, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
  ASSERT_TRUE(backdrop && backdrop->GetTexture2D());
  orvel::Offscreen::Render(backdrop, [&](orvel::Graphics& on, orvel::Offscreen&) {
    // The null stands in the aircraft's place, so the same view is rendered with its backdrop
    // only.
    form->DrawAirplaneView(on, 0, 0, w, h, nullptr, 100);
    return true;
  });
  EXPECT_TRUE(backdrop->GetTexture2D()->GetPixels32() != picture) << "no aircraft over the backdrop";
}

// --- the floor view ---

TEST_F(ImproveDraw, TheFloorViewPutsAWideAircraftsRightEndAtItsEdgeAndANarrowOneInTheMiddle) {
  const auto plane = WorkshopKit::Plane();
  // The aircraft's shape: its picture reaches from 10 to 40 right of its
  // drawing point.
  auto shape = std::make_shared<game::ShapeData>();
  // Each pattern type gets the same rectangle, so the result does not depend on which one the
  // aircraft's drawing picks.
  for (int32_t type = 0; type < game::ShapePattern::TYPE_END; ++type) {
    auto pattern = std::make_shared<game::ShapePattern>();
    pattern->type_ = type;
    // The order is left, top, width, height: the right end is 10 + 30 = 40, and the bottom is -20
    // + 20 = 0, level with the drawing point.
    pattern->renderRect_ = std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{10, -20, 30, 20});
    shape->patterns_[static_cast<size_t>(type)] = pattern;
  }
  const int32_t index = plane->GetShapeIndex();
  ASSERT_GE(index, 0);
  // The table is replaced by the shortest one that still has a slot at index, hence the + 1; the
  // check above keeps a negative index from reaching it.
  App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(index + 1);
  App().airplaneShape_[index] = shape;
  const auto pattern = plane->GetShapePattern(0);
  ASSERT_TRUE(pattern);
  // The extent is measured with the fighter's own function instead of being assumed, and the
  // widths below are built from it.
  const auto rect = game::Fighter::GetRenderRect(pattern.get(), 2, 1, 0, false);
  const int32_t right = rect[0] + rect[2];
  // The narrowest view is 2 * (right - 10) wide, which is above zero only if right exceeds 10.
  ASSERT_GT(right, 10);
  const auto floor = WorkshopKit::Floor(HangarFloor::MODEL_LABORATORY);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_WORKSHOP_START);
  const auto data = std::make_shared<DataPack>(plane);
  // A view 20 points narrower than twice the right extent: the aircraft's
  // centre stands 10 points left of the view's; as in a 60-wide view of an
  // aircraft reaching 40 to the right.
  const struct {
    int32_t width;
    int32_t shift;
  } cases[] = {{2 * (right - 10), -10}, {2 * right, 0}, {2 * right + 40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    std::array<int32_t, 2> got{};
    RecordTouches(g, [&](orvel::Graphics& on) { got = form->DrawFloorView(on, 10, 20, c.width, 45, floor, data); });
    // With right at 40 the widths are 60, 80 and 120. The first gives 10 + 30 - 10 = 30, and 30 +
    // 40 = 70 is exactly the view's right edge; the others give the plain centres 50 and 70.
    EXPECT_EQ(got[0], 10 + c.width / 2 + c.shift);
    EXPECT_EQ(got[1], 65);
    // The static member repeats the returned point and is overwritten by the next call, so it has
    // to be read before another floor view is drawn.
    EXPECT_EQ(SubForm::drawFloorView_reult, got);
  }
  // Without a floor only the frame: the centre and the bottom all the same.
  std::array<int32_t, 2> bare{};
  RecordTouches(g, [&](orvel::Graphics& on) { bare = form->DrawFloorView(on, 10, 20, 60, 45, nullptr); });
  // The centre is 10 + 60 / 2 = 40 and the bottom 20 + 45 = 65; with no aircraft to fit, nothing
  // shifts the centre to the left.
  EXPECT_EQ(bare, (std::array<int32_t, 2>{40, 65}));
}

TEST_F(ImproveDraw, AFloorUnderConstructionShowsOnlyItsStripAndTheSignWhateverItHolds) {
  const auto floor = WorkshopKit::Floor(HangarFloor::MODEL_LABORATORY);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_WORKSHOP_START);
  const auto held = std::make_shared<DataPack>(WorkshopKit::Loose(0));
  // Counts the primitives of one draw. A new recorder each time starts from zero, and the view's
  // box stays the same, so two counts can differ only through the floor's state or what it holds.
  const auto calls = [&](const std::shared_ptr<DataPack>& data) {
    LabSeen seen;
    RecordTouches(g, [&](orvel::Graphics& on) { form->DrawFloorView(on, 10, 20, 100, 45, floor, data); });
    return seen.calls;
  };
  const int32_t builtEmpty = calls(nullptr);
  // This also gives the later equality its meaning: the part does add primitives when it is shown,
  // so equal counts during construction mean it was left out.
  EXPECT_GT(calls(held), builtEmpty) << "a built laboratory shows the part";
  // The same floor is switched over in place, so both counts of the built state must be taken
  // before this.
  floor->state_ = HangarFloor::STATE_BUILD;
  const int32_t building = calls(nullptr);
  EXPECT_EQ(calls(held), building);
  EXPECT_LT(building, builtEmpty) << "no machines while it is built";
}

}  // namespace
}  // namespace gametest
