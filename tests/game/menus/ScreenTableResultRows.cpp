// The screen table's rows of result pop-ups: each waits for its animation
// to be drawn 17 frames, then select hands its content over and closes it.

#include "game/data/AirplaneData.h"
#include "game/data/FloorData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

using game::DataPack;
using game::SubForm;
using orvel::Canvas;

// Null entries are gaps in the table and are stepped over. The rows below pass the result straight
// on to an Airplane or a DataPack, so they rely on the content holding at least one aircraft
// model.
std::shared_ptr<game::AirplaneData> RpPlaneModel(game::AppData& app) {
  for (const auto& model : app.airplaneData_) {
    if (model) return model;
  }
  return nullptr;
}

// Finds the first item the player already holds, passing over the lunch ticket even when it is in
// stock. The gift rows read the id of the record at once, so they need a game that starts with
// some other item. The 0 given to GetItem is the same second argument they later give to
// GetStockItem.
std::shared_ptr<game::ItemData> RpStockedItem(game::AppData& app) {
  for (const auto& record : app.itemData_) {
    if (record && record->id_ != game::Item::ID_LUNCH_TICKET && app.GetItem(record->id_, 0)) return record;
  }
  return nullptr;
}

std::shared_ptr<game::FloorData> RpFloorModel(game::AppData& app) {
  for (const auto& model : app.floorData_) {
    if (model) return model;
  }
  return nullptr;
}

}  // namespace

// A row gives, in order, the type, a description, the maker of the form, the steps that drive it,
// whether it closes, the result expected and a check made after closing. A null maker leaves the
// form to the bench's Make, and a null check means nothing more is tested.
std::vector<ScreenTable::Row> ScreenTable::ResultRows() {
  // A pop-up of type, its content set by fill.
  const auto RpMake = [](int32_t type, std::function<void(AppData&, SubForm&)> fill = {}) {
    // type and fill are captured by value because the returned maker runs long after this call has
    // ended. The default fill is an empty function, and calling that would throw, hence the test
    // before the call.
    return [type, fill](ScreenTable& b) {
      auto form = std::make_shared<SubForm>(type);
      if (fill) fill(b.App(), *form);
      return form;
    };
  };
  // The animation drawn to frame 17, then select.
  const auto RpDismiss = [](ScreenTable& b, SubForm& form) {
    b.DrawnFrames(form, SubForm::RESULT_SELECT_FRAME);
    b.Tap(Canvas::KEY_SELECT);
  };
  return {
      {SubForm::TYPE_GET_AIRPLANE, "an aircraft handed over by the base, dismissed",
       RpMake(SubForm::TYPE_GET_AIRPLANE,
              [](AppData& app, SubForm& form) {
                // This type takes its aircraft from airplane_ directly, while the salvage row
                // below passes a list of DataPacks in ary1_.
                form.airplane_ = std::make_shared<game::Airplane>(RpPlaneModel(app));
                form.arg1_ = 2;
              }),
       RpDismiss, true, -1, nullptr},
      {SubForm::TYPE_SALVAGE, "one salvaged aircraft, dismissed with its talk",
       [](ScreenTable& b) {
         // count_ is one field of the bench that many rows share, so a maker stores its own
         // starting value there before the screen opens and its check compares with it. If event
         // 593 had run 0 times, exactly 1 is expected afterwards.
         b.count_ = b.App().eventNum_[593];
         auto form = std::make_shared<SubForm>(SubForm::TYPE_SALVAGE);
         form->ary1_ = {std::make_shared<DataPack>(std::make_shared<game::Airplane>(RpPlaneModel(b.App())))};
         return form;
       },
       RpDismiss, true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().eventNum_[593], b.count_ + 1) << "the first salvage's talk";
       }},
      {SubForm::TYPE_ADD_FLOOR, "a further facility floor, dismissed",
       RpMake(SubForm::TYPE_ADD_FLOOR, [](AppData& app, SubForm& form) { form.floorData_ = RpFloorModel(app); }),
       RpDismiss, true, -1,
       [](ScreenTable& b, const SubForm&) { EXPECT_TRUE(b.App().Check(AppData::FLAG_BRUMLO)); }},
      {SubForm::TYPE_NEW_FLOOR, "a new facility floor, dismissed",
       RpMake(SubForm::TYPE_NEW_FLOOR, [](AppData& app, SubForm& form) { form.floorData_ = RpFloorModel(app); }),
       RpDismiss, true, -1,
       [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_GUEST_CHARA], 15); }},
      {SubForm::TYPE_NEW_LUNCH, "a new lunch, dismissed",
       RpMake(SubForm::TYPE_NEW_LUNCH, [](AppData& app, SubForm& form) { form.itemData_ = RpStockedItem(app); }),
       RpDismiss, true, -1, nullptr},
      {SubForm::TYPE_NEW_TRAINING, "a new training course, dismissed", nullptr, RpDismiss, true, -1, nullptr},
      {SubForm::TYPE_GIFT, "a present of three pieces, dismissed",
       [](ScreenTable& b) {
         // The same record serves for the count and for the present, so the stock is compared for
         // one and the same item id.
         const auto record = RpStockedItem(b.App());
         b.count_ = static_cast<int32_t>(b.App().GetStockItem(record->id_, 0));
         auto form = std::make_shared<SubForm>(SubForm::TYPE_GIFT);
         form->data_ = std::make_shared<DataPack>(std::make_shared<game::Item>(record));
         // The option carries the number of pieces: a stock of 5 must be 8 once the pop-up is
         // closed.
         form->data_->SetOption(3);
         return form;
       },
       RpDismiss, true, -1,
       [](ScreenTable& b, const SubForm& form) {
         // The item id is read back from the form, which can still be read after closing because
         // the test keeps its own pointer to it.
         EXPECT_EQ(b.App().GetStockItem(form.data_->GetItem()->GetItemId(), 0), b.count_ + 3);
       }},
      {SubForm::TYPE_NEW_AIRPLANE, "a new aircraft model on sale, dismissed",
       RpMake(SubForm::TYPE_NEW_AIRPLANE,
              [](AppData& app, SubForm& form) { form.data_ = std::make_shared<DataPack>(RpPlaneModel(app)); }),
       RpDismiss, true, -1, [](ScreenTable&, const SubForm& form) { EXPECT_NE(form.airplane_, nullptr); }},
      {SubForm::TYPE_NEW_PARTS, "a new part model on sale, dismissed",
       RpMake(SubForm::TYPE_NEW_PARTS,
              [](AppData& app, SubForm& form) {
                for (const auto& model : app.partsData_) {
                  // The loop runs through the whole table, but once data_ is set the later models
                  // are passed over, so the first one stays. The pack holds the model itself, not
                  // a part built from it.
                  if (model && !form.data_) form.data_ = std::make_shared<DataPack>(model);
                }
              }),
       RpDismiss, true, -1, nullptr},
      {SubForm::TYPE_PHOTO_BONUS, "a photo bonus of a part, dismissed",
       [](ScreenTable& b) {
         b.count_ = static_cast<int32_t>(b.App().parts_.size());
         auto form = std::make_shared<SubForm>(SubForm::TYPE_PHOTO_BONUS);
         for (const auto& model : b.App().partsData_) {
           // Here the pack holds a Parts built on the model, since the bonus is a piece the player
           // comes to own and parts_ must grow by one, say from 4 to 5.
           if (model && !form->data_) form->data_ = std::make_shared<DataPack>(std::make_shared<game::Parts>(model));
         }
         return form;
       },
       RpDismiss, true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(static_cast<int32_t>(b.App().parts_.size()), b.count_ + 1) << "the part is owned";
       }},
      {SubForm::TYPE_RECEIVED_INSTALLBONUS, "the install bonus: an early select shows it whole, the next closes",
       nullptr,
       [](ScreenTable& b, SubForm& form) {
         // No frames are drawn first, so this select lands in the middle of the animation. It
         // moves frame_ to its end value and leaves the screen open, and the second select is the
         // one that closes it.
         b.Press(Canvas::KEY_SELECT);
         EXPECT_EQ(form.frame_, SubForm::MAKET_ITEM_GET_END_FRAME2);
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_WAIRO_GIFT, "a gift in return of one piece, dismissed",
       [](ScreenTable& b) {
         const auto record = RpStockedItem(b.App());
         b.count_ = static_cast<int32_t>(b.App().GetStockItem(record->id_, 0));
         auto form = std::make_shared<SubForm>(SubForm::TYPE_WAIRO_GIFT);
         // No option is set, unlike in the present of three pieces above, and the check then
         // expects a single piece: a stock of 5 becomes 6.
         form->data_ = std::make_shared<DataPack>(std::make_shared<game::Item>(record));
         return form;
       },
       RpDismiss, true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().GetStockItem(form.data_->GetItem()->GetItemId(), 0), b.count_ + 1);
       }},
      {SubForm::TYPE_GUEST, "a visitor, dismissed", nullptr, RpDismiss, true, -1, nullptr},
  };
}

}  // namespace gametest
