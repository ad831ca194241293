// The screen table's rows of pilot detail and pilot lists.

#include <algorithm>

#include "tests/game/menus/ScreenTable.h"

#include "game/core/AppData2.h"
#include "game/data/BaseData.h"

namespace gametest {

namespace {

using game::Character;

// The first pilot of the content that is no member, hired as a mercenary
// (once: later calls find it among the members).
std::shared_ptr<Character> CharaRowsMercenary(game::AppData& app) {
  // Looking among the members first makes the call repeatable: a second call returns the same
  // mercenary and hires nobody else.
  for (const auto& m : app.members_) {
    if (m && m->IsMercenary()) return m;
  }
  // The search starts at id 1, leaving out id 0, and passes over empty places. std::find compares
  // pointers, so a pilot counts as a member only when the very same object is in the list.
  for (int32_t id = 1; id < app.characters_.Length(); ++id) {
    const auto& c = app.characters_[id];
    if (!c || std::find(app.members_.begin(), app.members_.end(), c) != app.members_.end()) continue;
    // The type is changed on the content's own record, and before the hire, so that Employ already
    // sees the pilot with it.
    c->type_ = Character::TYPE_NPC_PILOT;
    app.Employ(c);
    return c;
  }
  // Null means that every pilot from id 1 on is a member already. The layoff row turns it into -1,
  // which its last check refuses.
  return nullptr;
}

// Makes a form of the given type with its pilot already set, for the rows whose screen is about
// one pilot. The pilot is shared with the caller, not copied, so a change made through the form is
// seen in the app.
std::shared_ptr<game::SubForm> CharaRowsOver(int32_t type, const std::shared_ptr<Character>& chara) {
  auto form = std::make_shared<game::SubForm>(type);
  form->chara_ = chara;
  return form;
}

// The other squad's pilots of the arena view, or a recruitment's
// candidates: two copies of the leader.
game::DataList CharaRowsOthers(game::AppData& app) {
  // Each copy is an object of its own, so the two differ by pointer from the leader and from each
  // other, though their values start out equal. That lets a form tell them apart by pointer.
  const auto& leader = app.characters_[game::AppData::CHARA_LEADER];
  return {std::make_shared<game::DataPack>(std::make_shared<Character>(*leader)),
          std::make_shared<game::DataPack>(std::make_shared<Character>(*leader))};
}

// The content's tonic that takes tiredness away, the tool a player uses on
// a pilot (the effect is set on a copy).
constexpr int32_t kCharaRowsTonic = 723;

std::shared_ptr<game::ItemData> CharaRowsTool(game::AppData& app) {
  // A content without this record gives null, which the setup of the tool row reports.
  const auto data = game::RecordAt(app.itemData_, kCharaRowsTonic);
  if (!data) return nullptr;
  // The copy keeps the id of the original, so stock added and spent under it is that of the
  // content's item, while the original record keeps its own effect.
  auto tool = std::make_shared<game::ItemData>(*data);
  tool->toolUseEffect_ = game::IntArray{game::ItemData::USEEFF_ENERGY, 0};
  return tool;
}

}  // namespace

// The rows share one app, and some hire, lay off or refresh its pilots. Their setups therefore
// bring about the state they need, such as a hired mercenary or a full energy value, and don't
// count on finding it.
std::vector<ScreenTable::Row> ScreenTable::CharaRows() {
  return {
      {SubForm::TYPE_CHARA_INFO, "the members paged to the last and left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         // Left from the first page goes round to the last: with three members, to page 2.
         b.Tap(Canvas::KEY_LEFT);
         EXPECT_EQ(form.page_, form.list1_.Length() - 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_CHARA_RECRUIT, "two candidates looked at and left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CHARA_RECRUIT);
         form->ary1_ = CharaRowsOthers(b.App());
         // Both candidates get the same single number in opt_, set before the form is handed over.
         for (auto& pack : form->ary1_) pack->opt_ = {1000};
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_CHARA_LAYOFF, "a mercenary laid off after its question closes the emptied list",
       [](ScreenTable& b) {
         const auto mercenary = CharaRowsMercenary(b.App());
         // The id is kept because the mercenary is no longer among the members when the last
         // function needs it; -1 stands for nobody hired.
         b.count_ = mercenary ? mercenary->id_ : -1;
         return std::make_shared<SubForm>(SubForm::TYPE_CHARA_LAYOFF);
       },
       [](ScreenTable& b, SubForm& form) {
         // The mercenary of the setup must be the only one, as the row expects the list to be
         // empty, and so to close, after one layoff.
         ASSERT_EQ(form.list1_.Length(), 1);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         EXPECT_EQ(question->GetCursor(), 1) << "the cursor on いいえ";
         // The question opens on the refusing answer, so a select alone would keep the mercenary.
         // Left moves to the other answer first.
         b.Tap(Canvas::KEY_LEFT);
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().GetMercenaryNum(), 0) << "the mercenary is gone";
         // The pilot's farewell is an event of the demo content's own.
         ASSERT_GE(b.count_, 0);
         // The last digit of the id picks the farewell: id 23 gives EVENT_RETIRE1 + 3, and 13
         // gives the same event.
         const int32_t farewell = game::AppData2::EVENT_RETIRE1 + b.count_ % 10;
         EXPECT_GE(b.App().eventNum_[farewell], 1) << "its farewell ran";
         EXPECT_TRUE(b.App().eventData_[farewell]) << "event " << farewell << " has its record";
       }},
      {SubForm::TYPE_CHARALIST, "the list opens the detail on its row; both left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         const auto detail = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(detail);
         ASSERT_EQ(detail->type_, SubForm::TYPE_CHARA_INFO);
         // The page of the detail has to match the row of the list, so the pilot under the cursor
         // is the one shown.
         EXPECT_EQ(detail->page_, form.select_);
         EXPECT_TRUE(b.PressLabel("戻る"));
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_PILOT_SELECT, "the leader chosen for a sortie",
       [](ScreenTable& b) {
         return CharaRowsOver(SubForm::TYPE_PILOT_SELECT, b.App().characters_[AppData::CHARA_LEADER]);
       },
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, AppData::CHARA_LEADER,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.chara_, b.App().characters_[AppData::CHARA_LEADER]);
       }},
      {SubForm::TYPE_CHARA_JOB, "no job change due: select does nothing, back leaves", nullptr,
       [](ScreenTable& b, SubForm& form) {
         // With no change due the form must still be on top after select; back is what closes it.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_MERCENARY_EXPIRED, "an expired contract ended by its right label",
       [](ScreenTable& b) { return CharaRowsOver(SubForm::TYPE_MERCENARY_EXPIRED, CharaRowsMercenary(b.App())); },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_GT(form.value1_, 0) << "a renewal price";
         // The label is read from the app's table, so the row presses whatever text that table
         // holds for it.
         EXPECT_TRUE(b.PressLabel(AppData::softLabels_[AppData::SOFT_SINAI].ToUtf8()));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().GetMercenaryNum(), 0) << "the contract ended"; }},
      {SubForm::TYPE_PUPIL_SELECT, "no pupil to choose: left by back", nullptr,
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
      {SubForm::TYPE_PUPIL_DELETE, "no pupil to delete: left by back", nullptr,
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
      {SubForm::TYPE_USE_TOOL_CHARA, "an energy tool on the rested leader: spent, sound 7, select closes",
       [](ScreenTable& b) {
         const auto tool = CharaRowsTool(b.App());
         EXPECT_TRUE(tool) << "the content has an item record";
         auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL_CHARA);
         form->itemData_ = tool;
         const auto& leader = b.App().characters_[AppData::CHARA_LEADER];
         // The leader is at full energy, so the row also shows that a tool with nothing to restore
         // is still spent.
         leader->energy_ = leader->GetEnergyMax();
         b.App().AddStockItem(tool->id_, 1);
         // The stock is read after one piece is added, so count_ includes it: with none held
         // before, count_ is 1 and the use leaves 0.
         b.count_ = static_cast<int32_t>(b.App().GetStockItem(tool->id_));
         // The entry is cleared first, so a value other than 0 later can only come from this row's
         // use of the tool.
         b.App().playSeTable_[7] = 0;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_TRUE(form.itemData_);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 1);
         EXPECT_EQ(b.App().GetStockItem(form.itemData_->id_), b.count_ - 1);
         // The sound and switch1_ are checked after these frames, and the closing select is tapped
         // once switch1_ is set.
         b.Frames(15);
         EXPECT_NE(b.App().playSeTable_[7], 0);
         EXPECT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_ARENA_CHARA_INFO, "the other squad's pilots looked at, select ignored, back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_CHARA_INFO);
         form->ary1_ = CharaRowsOthers(b.App());
         // The second copy is set as the form's pilot, so the form is expected to open on page 1
         // instead of 0.
         form->chara_ = form->ary1_[1]->GetChara();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.page_, 1);
         b.Tap(Canvas::KEY_SELECT);
         // Select must leave this form on top, with no other opened over it, before back is
         // pressed.
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
  };
}

}  // namespace gametest
