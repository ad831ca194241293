// The screen table's rows of aircraft selection and information. Each row
// sets the aircraft lists it shows afresh, so that its hundred openings
// start alike.

#include <memory>
#include <vector>

#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

using game::Airplane;
using PlanePtr = std::shared_ptr<Airplane>;

// Aircraft made here share one model record, the first that exists, and differ in their names. A
// change to the model therefore shows in each of them.
PlanePtr PlaneInfoRowPlane(const char16_t* name) {
  const auto& models = game::AppData::GetInstance().airplaneData_;
  std::shared_ptr<game::AirplaneData> model;
  // The table may have gaps, so the loop runs on until the first entry that is not null and then
  // stops.
  for (int32_t i = 0; i < models.Length() && !model; ++i) model = models[i];
  auto plane = std::make_shared<Airplane>(model);
  plane->name_ = orvel::String(name);
  return plane;
}

// The hangar holds the aircraft given, the salvage list and the trunk
// those given.
void PlaneInfoRowLists(std::vector<PlanePtr> owned, std::vector<PlanePtr> salvage = {},
                       std::vector<PlanePtr> trunk = {}) {
  // The three lists are replaced as a whole, and a list that is not given becomes empty. Aircraft
  // left by an earlier row can therefore not turn up in this one.
  auto& app = game::AppData::GetInstance();
  app.airplanes_ = std::move(owned);
  app.salvageAirplanes_ = std::move(salvage);
  app.trunkAirplanes_ = std::move(trunk);
}

std::string PlaneInfoRowLabel(int32_t id) { return game::AppData::softLabels_[id].ToUtf8(); }

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::PlaneInfoRows() {
  // The label's text is read while the rows are being built, so the game's labels have to be
  // loaded before this function is called.
  const std::vector<std::string> magazine = {PlaneInfoRowLabel(AppData::SOFT_MAGAZINE), "戻る"};
  // The child the screen opened is on top; it closes with result.
  const auto answer = [](ScreenTable& b, int32_t type, int32_t result) {
    // Stands in for playing the child screen through: it checks that the expected screen opened
    // and closes it with a chosen result. The row then shows only what the parent makes of that
    // result.
    const auto child = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(child);
    ASSERT_EQ(child->type_, type);
    child->Pop(result);
    // Pop alone does not finish the child. This call carries out the pending closing, and the
    // frame after it lets the parent take the result.
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    b.Frame();
  };
  return {
      {SubForm::TYPE_AIRPLANE_INFO, "an aircraft's information left by its back label",
       [](ScreenTable&) {
         PlaneInfoRowLists({PlaneInfoRowPlane(u"南十字")});
         return std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO);
       },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr, magazine},
      {SubForm::TYPE_BOARD_AIRPLANE, "the second aircraft boarded",
       [](ScreenTable&) {
         PlaneInfoRowLists({PlaneInfoRowPlane(u"南十字"), PlaneInfoRowPlane(u"珊瑚")});
         return std::make_shared<SubForm>(SubForm::TYPE_BOARD_AIRPLANE);
       },
       [](ScreenTable& b, SubForm&) {
         // Right moves from the first aircraft to the second. The screen's result is the position
         // boarded, here 1, which one aircraft alone could not tell apart from a default of 0.
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1, nullptr, magazine},
      {SubForm::TYPE_IMPROVE_PLANE_SELECT, "the customisation chosen closes it with the customisation's result",
       [](ScreenTable&) {
         PlaneInfoRowLists({PlaneInfoRowPlane(u"南十字")});
         return std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_PLANE_SELECT);
       },
       [answer](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_SELECT);
         // The 2 given to the child comes back as the screen's own result, so the row shows that
         // the result is passed through unchanged.
         answer(b, SubForm::TYPE_IMPROVE_PLANE, 2);
       },
       true, 2, nullptr, magazine},
      {SubForm::TYPE_REPAIR_FINISH, "the repair's finish fills the durability, then select closes it",
       [](ScreenTable& b) {
         b.PutEventBanks();
         const PlanePtr plane = PlaneInfoRowPlane(u"南十字");
         // A nearly worn-out aircraft, so that the check against GetDurabilityMax can only hold if
         // the screen has filled the durability.
         plane->durability_ = 1;
         // The hangar and the form hold the same aircraft, so the repair shown on the screen is
         // also the one in the list.
         PlaneInfoRowLists({plane});
         auto form = std::make_shared<SubForm>(SubForm::TYPE_REPAIR_FINISH);
         form->airplane_ = plane;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(60);
         // The finish has played to its end by itself in these frames. Mode 2 is the one in which
         // a select closes the screen.
         EXPECT_EQ(form.mode_, 2);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) {
         EXPECT_EQ(form.airplane_->durability_, form.airplane_->GetDurabilityMax(true));
       }},
      {SubForm::TYPE_SALE_PLANE_SELECT, "the only aircraft sold, then the empty sale left by back",
       [](ScreenTable&) {
         PlaneInfoRowLists({PlaneInfoRowPlane(u"南十字")});
         return std::make_shared<SubForm>(SubForm::TYPE_SALE_PLANE_SELECT);
       },
       [](ScreenTable& b, SubForm& form) {
         // The choice is set directly instead of being reached with keys. The two selects after it
         // carry out the sale.
         form.select2_ = 0;
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(OnStack(Top())) << "a free sale stays";
         // The sale screen does not close when its last aircraft is gone, so it must cope with an
         // empty list until back is pressed.
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_TRUE(b.App().airplanes_.empty()) << "sold"; }},
      {SubForm::TYPE_PAINT_PLANE, "a paint chosen closes it with the paint's result",
       [](ScreenTable&) {
         const PlanePtr plane = PlaneInfoRowPlane(u"南十字");
         // This writes to the model data that GetData returns, not to the aircraft, so it is not
         // undone when the lists are set afresh.
         plane->GetData()->colorPattern_ = 1;
         PlaneInfoRowLists({plane});
         return std::make_shared<SubForm>(SubForm::TYPE_PAINT_PLANE);
       },
       [answer](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_SELECT);
         // As with the customisation, the child's result becomes the screen's own; 4 sets it apart
         // from the 2 used there.
         answer(b, SubForm::TYPE_PAINT_COLOR, 4);
       },
       true, 4, nullptr, magazine},
      {SubForm::TYPE_COMPOSE_PLANE_SELECT, "the composition's materials opened and closed, then back",
       [](ScreenTable&) {
         PlaneInfoRowLists({PlaneInfoRowPlane(u"南十字"), PlaneInfoRowPlane(u"珊瑚")});
         return std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_PLANE_SELECT);
       },
       [answer](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
         // A result of -1 means that the child was left without a choice. Unlike the 2 and the 4
         // above, it does not close the parent, which goes on showing the second aircraft, page 1.
         answer(b, SubForm::TYPE_COMPOSE_MATERIAL, -1);
         EXPECT_EQ(form.page_, 1) << "the composed aircraft stays shown";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr, magazine},
      {SubForm::TYPE_LOST_PLANE, "the lost aircraft given up with the end label's yes",
       [](ScreenTable&) {
         const PlanePtr plane = PlaneInfoRowPlane(u"椰子");
         // The aircraft counts as lost through its state and its place in the salvage list; the
         // hangar stays empty. The form gets the same aircraft wrapped in ary1_.
         plane->state_ = Airplane::STATE_FALL;
         PlaneInfoRowLists({}, {plane});
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOST_PLANE);
         form->ary1_ = {std::make_shared<game::DataPack>(plane)};
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         EXPECT_TRUE(b.PressLabel(PlaneInfoRowLabel(AppData::SOFT_SYURYOU)));
         // The question does not open on yes, so the cursor has to move left first. A select alone
         // would keep the aircraft in the salvage list.
         b.Tap(Canvas::KEY_LEFT);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_TRUE(b.App().salvageAirplanes_.empty()); }},
      {SubForm::TYPE_TRUNK_PUSH_SELECT, "an aircraft marked for the trunk, then back",
       [](ScreenTable&) {
         PlaneInfoRowLists({PlaneInfoRowPlane(u"南十字")});
         auto form = std::make_shared<SubForm>(SubForm::TYPE_TRUNK_PUSH_SELECT);
         // list1_ says which aircraft are offered and selectList_ holds a mark for each of them at
         // the same position, so the two need the same length.
         form->list1_ = game::IntArray{0};
         form->selectList_ = sys::Array<bool>(1);
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         // One select sets the mark and the screen stays open. The mark is still there after back,
         // where the check reads it.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable&, const SubForm& form) { EXPECT_TRUE(form.selectList_[0]); }},
      {SubForm::TYPE_TRUNK_POP_SELECT, "a stored aircraft marked and unmarked, then back",
       [](ScreenTable&) {
         PlaneInfoRowLists({}, {}, {PlaneInfoRowPlane(u"潮風")});
         auto form = std::make_shared<SubForm>(SubForm::TYPE_TRUNK_POP_SELECT);
         // The trunk's only aircraft is entered as 200, while the hangar's only one was entered as
         // 0 in the row before.
         form->list1_ = game::IntArray{200};
         form->selectList_ = sys::Array<bool>(1);
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         // The second select takes back the mark of the first. The check therefore expects false,
         // the opposite of the row for depositing.
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable&, const SubForm& form) { EXPECT_FALSE(form.selectList_[0]); }},
      {SubForm::TYPE_SALE_PLANE_SELECT2, "a stored aircraft sold from the trunk's sale, then back",
       [](ScreenTable&) {
         PlaneInfoRowLists({}, {}, {PlaneInfoRowPlane(u"潮風")});
         auto form = std::make_shared<SubForm>(SubForm::TYPE_SALE_PLANE_SELECT2);
         form->list1_ = game::IntArray{200};
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // Same steps as the hangar's sale, but the aircraft comes from the trunk, so it is
         // trunkAirplanes_ that must end up empty.
         form.select2_ = 0;
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_TRUE(b.App().trunkAirplanes_.empty()); }},
  };
}

}  // namespace gametest
