// The screen table's rows of the login, medal shop and trunk room screens.
// A row that needs records or aircraft gives the game its own (the same on
// every opening) and its check takes the aircraft away again.

#include "tests/game/menus/ScreenTable.h"

#include "game/data/AirplaneData.h"
#include "game/data/EventData.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"

namespace gametest {

namespace {

using game::ItemData;

// A medal-shop good and the top page's row of its page, put once.
constexpr int32_t kMedalRowsGood = 760;
constexpr int32_t kMedalRowsPage = 761;

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::MedalShopRows() {
  // Adds a medal shop record in both places where the game keeps it: the table by id and the list
  // of its category.
  const auto put = [](ScreenTable& b, int32_t id, int32_t page, int32_t cost) {
    AppData& app = b.App();
    // A record that an earlier opening put is left alone. Without this the category's list would
    // grow with each opening, and the page row would no longer be the single one the row expects.
    if (const auto known = game::RecordAt(app.itemData_, id); known && known->category_ == ItemData::CATEGORY_MEDALSHOP) return;
    auto model = std::make_shared<ItemData>();
    model->id_ = id;
    model->category_ = ItemData::CATEGORY_MEDALSHOP;
    model->medalshopGroup_ = page;
    model->medalshopBaseCost_ = cost;
    model->medalCost_ = cost;
    model->state_ = game::BaseData::STATE_FINDED;
    model->flag_ = ItemData::FLAG_WAIROPHONE;
    model->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_POINT, 1}};
    // A cost of 0 marks the row that opens a page, and data_ names the page it leads to. The good
    // costs 10 and gets no data_.
    if (cost == 0) model->data_ = game::IntTable{game::IntArray{ItemData::MSGROUP_ITEM}};
    Put(app.itemData_, id, model);
    // A reference, so that the assignment at the end replaces the game's own list.
    auto& rows = app.itemDataTable_[ItemData::CATEGORY_MEDALSHOP];
    // The array cannot grow in place, so a longer one is filled and swapped in. A null list
    // becomes one entry long; a list of three becomes four, with the new record at index 3.
    sys::Array<std::shared_ptr<ItemData>> grown(rows.IsNull() ? 1 : rows.Length() + 1);
    for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) grown[i] = rows[i];
    grown[grown.Length() - 1] = model;
    rows = grown;
  };
  // The two medal shop types behave alike here, so one function builds both rows. It captures the
  // type and put by value, as the row's functions are called after this one has returned.
  const auto medalShopRow = [put](int32_t type) -> Row {
    return {type, "a page opened, its good bought, back to the top page and out",
            [type, put](ScreenTable& b) {
              put(b, kMedalRowsPage, ItemData::MSGROUP_MAIN, 0);
              put(b, kMedalRowsGood, ItemData::MSGROUP_ITEM, 10);
              // The medals given cover the price exactly, so the purchase succeeds from any
              // balance. From 5 medals the balance is 15, count_ keeps 15, and the purchase leaves
              // 5.
              b.App().AddMedal(10, game::CoinLogType::ETC, game::IntArray());
              b.count_ = b.App().GetMedal();
              return std::make_shared<SubForm>(type);
            },
            [](ScreenTable& b, SubForm& form) {
              b.Frame();
              ASSERT_EQ(form.aryList_[0].size(), 1u) << "the page row";
              b.Tap(Canvas::KEY_SELECT);
              b.Frame();
              ASSERT_EQ(form.page_, ItemData::MSGROUP_ITEM);
              b.Tap(Canvas::KEY_SELECT);
              // The price is gone right after one select; the shop asks no question for this good.
              // The final check compares again, so that leaving cannot charge a second time.
              EXPECT_EQ(b.App().GetMedal(), b.count_ - 10) << "bought on the page";
              // The first back leads from the page to the top page, where page_ is 0. Only the
              // second back closes the shop.
              EXPECT_TRUE(b.PressLabel("戻る"));
              b.Frames(2);
              EXPECT_EQ(form.page_, 0);
              EXPECT_TRUE(b.PressLabel("戻る"));
            },
            true, -1,
            [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().GetMedal(), b.count_ - 10) << "paid once"; }};
  };
  return {
      {SubForm::TYPE_LOGIN, "the pupils' haul credited by select",
       [](ScreenTable& b) {
         // Of the five numbers, index 2 is the money and index 4 the medals. The 1000 and the 2
         // make the two entries that the screen lists, and the zeros add none.
         b.App().pupilLoginInfo_ = game::IntArray({0, 0, 1000, 0, 2});
         b.count_ = b.App().GetMedal();
         return std::make_shared<SubForm>(SubForm::TYPE_LOGIN);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         EXPECT_EQ(form.ary1_.size(), 2u) << "money and medals";
         b.Press(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().GetMedal(), b.count_ + 2);
         // Clearing the record is what keeps the same medals from being credited again at the next
         // login screen.
         EXPECT_EQ(b.App().pupilLoginInfo_[4], 0) << "the record is cleared";
       }},
      {SubForm::TYPE_LOGIN_BONUS, "the third day's bonus: two presses skip, the third credits",
       [](ScreenTable& b) {
         // The day is set anew for each opening, since the bonus depends on it and the third day's
         // is the one that adds one medal.
         b.App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 3;
         b.count_ = b.App().GetMedal();
         return std::make_shared<SubForm>(SubForm::TYPE_LOGIN_BONUS);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         // Two presses only bring the display to its last mode, and the balance must not have
         // moved yet. The credit belongs to the third press alone.
         EXPECT_EQ(form.mode_, 2);
         EXPECT_EQ(b.App().GetMedal(), b.count_);
         b.Press(Canvas::KEY_SELECT);
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().GetMedal(), b.count_ + 1); }},
      medalShopRow(SubForm::TYPE_MEDAL_SHOP),
      medalShopRow(SubForm::TYPE_MEDAL_SHOP2),
      {SubForm::TYPE_TRUNK_ROOM, "an aircraft deposited through the deposit list, then out",
       [](ScreenTable& b) {
         // With exactly one aircraft and an empty trunk, the first line of the deposit list is the
         // one to take, and a size of 1 afterwards proves the deposit.
         b.App().trunkAirplanes_.clear();
         b.App().airplanes_ = {std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>())};
         return std::make_shared<SubForm>(SubForm::TYPE_TRUNK_ROOM);
       },
       [](ScreenTable& b, SubForm&) {
         // The first choice of the trunk room is the deposit, so no arrow key is needed to open
         // its list.
         b.Tap(Canvas::KEY_SELECT);
         const auto list = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(list);
         ASSERT_EQ(list->type_, SubForm::TYPE_TRUNK_PUSH_LIST);
         // The select only marks the aircraft. It is 完了 that carries out the deposit, and the
         // frame after it lets the trunk room come back before its own back label is pressed.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.PressLabel("完了"));
         b.Frame();
         EXPECT_EQ(b.App().trunkAirplanes_.size(), 1u) << "deposited";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         // The aircraft was moved and not copied: it is in the trunk, so the hangar's list must be
         // empty.
         EXPECT_TRUE(b.App().airplanes_.empty());
         b.App().airplanes_.clear();
         b.App().trunkAirplanes_.clear();
       },
       {"", "戻る"}},
  };
}

}  // namespace gametest
