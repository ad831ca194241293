// The item and tool screens drawn over the base on the menu bench: the
// lists' rows hidden by the scroll's far value with their caption, rule and
// footer kept, the slot's own item and its counts, a tool out of stock with
// its price, the loaded tools greyed by the scene, the base's tool list with
// its five touch rows, gauges and read marks, the got-item window opening
// and its box, and a tool's use with its window, balloon and command; with
// the demo content's pictures, the window's panel on the screen and each
// screen as a player sees it (left in the build's test output).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameView;
using game::IntArray;
using game::ItemData;
using game::MyFormBase;
using game::SubForm;
using orvel::Canvas;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;
using drawskillkit::Shown;

// Draws each tool screen with field values set by the test and compares the recorded texts, fills,
// lines and touch areas with places worked out from the window's box. A Shown is created before
// the draw it is to record, and the draw hands back the touch areas. Several tests clear switch1_
// and read it after drawing, because the drawing sets it once a window is open or a line has
// arrived, and a select may then close the screen. The last part draws with packed pictures and
// measures or saves real pixels.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }
// Scroll values from here up hide the rows. The tests also use 3 more than this, 0x7FFFFFFD, which
// still fits in an int32_t.
constexpr int32_t kHidden = 0x7FFFFFFA;

// The last three layout arguments are the same for each tool window measured here; only width and
// height vary. A screen that changes them needs the same change here, or the expected rows and
// footers shift.
SubForm::WindowBox Box(int32_t w, int32_t h) { return SubForm::BoxOf(MyFormBase::GetWindowLayout(w, h, 8, 24, 21)); }

// A form of that id at the bottom of the stack: the scene the tools are
// used in.
class SceneForm final : public orvel::FormBase {
 public:
  // Only the id matters, since the tool list takes its scene from the form below it. The three
  // steps answer true and do nothing else.
  explicit SceneForm(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class ToolDraw : public drawskillkit::FontPackBench {
 protected:
  // Collects the ordinary tools, purses left out, and gives each an explanation so that a footer
  // explaining a tool has text to draw. A failed count ends the test here, before its body runs,
  // so the bodies may index the first six tools without checking.
  void SetUp() override {
    FontPackBench::SetUp();
    for (const auto& record : App().itemData_) {
      if (record && record->category_ == ItemData::CATEGORY_ITEM && !IsPurse(*record)) tools.push_back(record);
    }
    for (const auto& tool : tools) tool->explain_ = orvel::String(u"説明");
    ASSERT_GE(tools.size(), 6u);
  }
  SubFormPtr Over(int32_t type) {
    auto form = std::make_shared<SubForm>(type);
    form->chara_ = App().characters_[AppData::CHARA_LEADER];
    Open(form);
    Frame();
    return form;
  }
  // Clears the screen first, so each call gives a picture of its own. No update runs here, which
  // lets a test draw twice and see what only an update changes.
  std::vector<FlaggedArea> Draw(const SubFormPtr& form) {
    ClearScreen();
    RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
    return FlaggedAreas();
  }
  // The owned stack of a tool, with stock.
  std::shared_ptr<game::Item> Stack(const std::shared_ptr<ItemData>& record, int64_t stock) {
    auto item = App().GetItem(record->id_, 0);
    // AddStock takes a difference, so the present stock is subtracted first and the result is
    // exact whatever was owned before: with 5 owned and 2 wanted it adds -3.
    item->AddStock(stock - item->GetStock());
    return item;
  }
  static bool Has(const Shown& shown, const std::string& name, float y) {
    for (const auto& i : shown.items) {
      if (i.name == name && i.args[1] == y) return true;
    }
    return false;
  }

  std::vector<std::shared_ptr<ItemData>> tools;
};

// --- the lists ---

TEST_F(ToolDraw, TheFarScrollValueHidesTheListsRowsButKeepsCaptionRuleAndFooter) {
  struct Case {
    const char* what;
    int32_t type, height, scroll;
    bool rows;
  } cases[] = {
      {"equipment, scrolled to the top", SubForm::TYPE_EQUIP_ITEM, 206, 0, true},
      {"equipment, the far value", SubForm::TYPE_EQUIP_ITEM, 206, kHidden, false},
      {"equipment, past the far value", SubForm::TYPE_EQUIP_ITEM, 206, kHidden + 3, false},
      {"sortie slot, scrolled to the top", SubForm::TYPE_INVENTORY_SELECT, 190, 0, true},
      {"sortie slot, the far value", SubForm::TYPE_INVENTORY_SELECT, 190, kHidden, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto b = Box(218, c.height);
    auto form = Over(c.type);
    const auto item = Stack(tools[0], 3);
    // Both kinds of list get two entries, so one expected row count serves for both. The equipment
    // list reads ary1_, where null is the row that empties the slot, and the sortie list reads
    // list1_.
    form->ary1_ = {nullptr, std::make_shared<DataPack>(item)};
    form->item_ = item;
    form->list1_ = IntArray{tools[0]->id_, tools[1]->id_};
    form->select_ = 0;
    form->scrollValue_ = c.scroll;
    Shown shown;
    const auto rows = WithId(Draw(form), GameView::ID_SLIST);
    EXPECT_EQ(rows.size(), c.rows ? 2u : 0u);
    // The whole text has to match, so the footer, which puts the same name in front of を外します, is
    // not mistaken for a row.
    EXPECT_EQ(shown.Texts(tools[0]->GetName().ToUtf8()).empty(), !c.rows) << "the rows' names";
    EXPECT_EQ(shown.Texts("所持").size(), 1u) << "the caption";
    EXPECT_TRUE(Has(shown, "DrawLine", static_cast<float>(b.B - 22))) << "the rule";
    if (c.type == SubForm::TYPE_EQUIP_ITEM) {
      // The cursor on the emptying row: the footer names the worn item.
      const auto footer = shown.Texts(tools[0]->GetName().ToUtf8() + "を外します");
      ASSERT_EQ(footer.size(), 1u);
      EXPECT_EQ(footer[0].args[1], b.FY);
    } else {
      bool explained = false;
      for (const auto& i : shown.items) explained |= i.name == "DrawString2" && i.args[1] == b.FY;
      EXPECT_TRUE(explained) << "the footer explains the cursor's tool";
    }
  }
}

TEST_F(ToolDraw, TheEquipmentListMarksTheWornStackCountsItOnceMoreAndEmptiesTheSlot) {
  const auto b = Box(218, 206);
  auto form = Over(SubForm::TYPE_EQUIP_ITEM);
  const auto worn = Stack(tools[0], 2);
  const auto other = Stack(tools[1], 5);
  form->ary1_ = {nullptr, std::make_shared<DataPack>(worn), std::make_shared<DataPack>(other)};
  form->item_ = worn;
  form->select_ = 2;
  form->scrollValue_ = 0;
  Shown shown;
  const auto rows = WithId(Draw(form), GameView::ID_SLIST);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].value, GameView::VALUE_SELECT | 2);
  const auto own = shown.Fills(Rgb(100, 255, 200));
  ASSERT_EQ(own.size(), 1u) << "the worn stack's row only";
  // Rows are 20 apart and the first lies 16 below the top, so row 1 is at 16 + 20 = 36. Its
  // highlight starts 8 above that and its text 6 above.
  EXPECT_EQ(own[0].args[1], b.T + 36 - 8);
  EXPECT_EQ(own[0].args[2], b.R - b.L - 17);
  const auto empty = shown.Texts("[装備を外す]");
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].args[0], 120);
  EXPECT_EQ(empty[0].args[1], b.T + 16 - 6);
  // The worn stack has 2 in stock and one on the character, hence 3, while the other stack shows
  // its plain 5.
  const auto wornCount = shown.Texts("3個");
  ASSERT_EQ(wornCount.size(), 1u) << "the worn piece counts with the stock";
  EXPECT_EQ(wornCount[0].args[1], b.T + 36 - 6);
  const auto otherCount = shown.Texts("5個");
  ASSERT_EQ(otherCount.size(), 1u);
  EXPECT_EQ(otherCount[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF) << "the cursor's row";
  EXPECT_TRUE(shown.Texts(tools[1]->GetName().ToUtf8() + "を外します").empty());

  // Nothing worn and the cursor on the emptying row: no footer text.
  form->item_.reset();
  // The list shrinks to two entries and the cursor goes to row 0, whose footer would name the worn
  // item if there were one.
  form->ary1_ = {nullptr, std::make_shared<DataPack>(other)};
  form->select_ = 0;
  Shown bare;
  Draw(form);
  for (const auto& i : bare.items) EXPECT_FALSE(i.args[1] == b.FY && !i.text.empty()) << i.text;
}

TEST_F(ToolDraw, TheSortieSlotListPricesAToolOutOfStockAndCountsTheSlotsReservedPiece) {
  const auto b = Box(218, 190);
  auto form = Over(SubForm::TYPE_INVENTORY_SELECT);
  // Stock 0 brings out the price and the grey count. Stock 2 brings out the count with the slot's
  // piece added: 2 free and 1 reserved give 3.
  Stack(tools[0], 0);
  Stack(tools[1], 2);
  // The slot holds tools[1], reserved (not bought).
  form->list2_ = IntArray{tools[1]->id_, SubForm::PLAN_SLOT_RESERVED};
  form->list1_ = IntArray{-1, tools[0]->id_, tools[1]->id_};
  form->select_ = 0;
  form->scrollValue_ = 0;
  Shown shown;
  Draw(form);
  EXPECT_EQ(shown.Texts("2種類").size(), 1u) << "the removal row is no kind";
  const auto removal = shown.Texts("[外す]");
  ASSERT_EQ(removal.size(), 1u);
  EXPECT_EQ(removal[0].args[0], 120);
  const orvel::String price = game::GameText::YEN(tools[0]->GetPrice());
  const auto priced = shown.Texts(price.ToUtf8());
  ASSERT_EQ(priced.size(), 1u);
  EXPECT_EQ(priced[0].args[0], b.R - 40);
  EXPECT_EQ(priced[0].args[1], b.T + 36 - 6);
  const auto none = shown.Texts("0個");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].rgb, Rgb(128, 128, 128)) << "no stock, in grey";
  // The slot's own piece, only reserved, is there to take besides the
  // free stock.
  const auto own = shown.Texts("3個");
  ASSERT_EQ(own.size(), 1u) << "one more than the stock the plans leave";
  EXPECT_EQ(own[0].args[1], b.T + 56 - 6);
  EXPECT_EQ(shown.Fills(Rgb(100, 255, 200)).size(), 1u);
}

TEST_F(ToolDraw, TheLoadedToolsAreGreyedAndExplainedByTheSceneTheyAreUsedIn) {
  const auto fieldOnly = tools[0];
  const auto battleOnly = tools[1];
  std::vector<std::shared_ptr<game::SkillData>> skills;
  for (const auto& skill : App().skillData_) {
    if (skill) skills.push_back(skill);
  }
  ASSERT_GE(skills.size(), 2u);
  // usableScene_ is indexed by scene, 0 for the field and 1 for battle. The two skills get
  // opposite values, so each tool is refused in exactly one of the two cases.
  const auto make = [](const std::shared_ptr<game::SkillData>& skill, bool field, bool battle) {
    skill->usableScene_[0] = field;
    skill->usableScene_[1] = battle;
    skill->countsMax_ = IntArray{1};
  };
  make(skills[0], true, false);
  make(skills[1], false, true);
  fieldOnly->toolSkilId_ = skills[0]->id_;
  battleOnly->toolSkilId_ = skills[1]->id_;
  struct Case {
    const char* what;
    int32_t scene;
    std::string greyed, usable, footer;
  } cases[] = {
      {"on the field map", AppData::FORMID_FIELD, battleOnly->GetName().ToUtf8(), fieldOnly->GetName().ToUtf8(),
       "フィールドでは使えません"},
      {"in a battle", AppData::FORMID_BATTLE, fieldOnly->GetName().ToUtf8(), battleOnly->GetName().ToUtf8(),
       "戦闘中は使えません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& forms = game::FormManager::GetInstance();
    // The stack is emptied before the scene form goes on, so that SceneForm lies at the bottom and
    // its id decides which tool is greyed.
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    forms.Push(std::make_shared<SceneForm>(c.scene));
    // The third slot is null and still gets a touch row, which makes three rows for two tools.
    App().advInventory_ = sys::Array<std::shared_ptr<ItemData>>{fieldOnly, battleOnly, nullptr};
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    Open(form);
    Frame();
    // The cursor on the tool the scene refuses.
    form->select_ = c.scene == AppData::FORMID_FIELD ? 1 : 0;
    Shown shown;
    const auto rows = WithId(Draw(form), GameView::ID_LIST);
    EXPECT_EQ(rows.size(), 3u) << "one row per slot, the empty one too";
    const auto greyed = shown.Texts(c.greyed);
    ASSERT_EQ(greyed.size(), 1u);
    EXPECT_EQ(greyed[0].rgb, Rgb(128, 128, 128));
    const auto usable = shown.Texts(c.usable);
    ASSERT_EQ(usable.size(), 1u);
    EXPECT_NE(usable[0].rgb, Rgb(128, 128, 128));
    const auto footer = shown.Texts(c.footer);
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_EQ(footer[0].rgb, Rgb(100, 100, 100));
    EXPECT_EQ(footer[0].args[1], Box(218, 176).FY);
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
  }
}

TEST_F(ToolDraw, TheBaseToolListRegistersFiveRowsGaugesTheRowsOwnEntryAndMarksItsToolsRead) {
  const auto b = Box(218, 192);
  auto form = Over(SubForm::TYPE_USE_TOOL_SELECT);
  for (size_t i = 0; i < 3; ++i) Stack(tools[i], 1);
  tools[2]->new_ = true;
  tools[2]->read_ = false;
  tools[1]->read_ = false;
  // Row 2 is a box unlocking: 600 of 1800 seconds left.
  form->qlist1_ = {IntArray{tools[0]->id_, -1, -1}, IntArray{tools[1]->id_, -1, -1},
                   IntArray{tools[2]->id_, 600, 1800}};
  // With the list scrolled by 1, row k shows entry k + 1. Entries 1 and 2 fill rows 0 and 1, and
  // rows 2 to 4 are registered although the list has ended.
  form->scrollValue_ = 1;
  form->select_ = 2;
  Shown shown;
  const auto rows = WithId(Draw(form), GameView::ID_SLIST);
  ASSERT_EQ(rows.size(), 5u) << "five rows, past the end too";
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(rows[static_cast<size_t>(k)].value, GameView::VALUE_SELECT | (k + 1));
  // The names of entries 1 and 2 on rows 0 and 1.
  const auto second = shown.Texts(tools[1]->GetName().ToUtf8());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].args[1], b.T + 9 + 1);
  EXPECT_TRUE(shown.Texts(tools[0]->GetName().ToUtf8()).empty()) << "scrolled out";
  // The running use's footer.
  EXPECT_TRUE(shown.Texts("タッチで使用します").empty());
  bool waits = false;
  for (const auto& i : shown.items) {
    waits |= i.name == "DrawString2" && i.text.find("掛かります") != std::string::npos && i.args[0] == b.L + 28;
  }
  EXPECT_TRUE(waits) << "the time left of the cursor's unlocking box";
  EXPECT_FALSE(tools[2]->read_) << "the drawing writes no read mark";
  Frame();
  EXPECT_TRUE(tools[2]->read_) << "the next update marks the drawn tool read";
  EXPECT_TRUE(tools[1]->read_) << "every drawn row, new or not";

  // The cursor on a tool not in use: the plain footer.
  form->select_ = 1;
  Shown plain;
  Draw(form);
  const auto footer = plain.Texts("タッチで使用します");
  ASSERT_EQ(footer.size(), 1u);
  EXPECT_EQ(footer[0].args[1], b.FY);
}

// --- the got-item window and box ---

TEST_F(ToolDraw, TheGotItemWindowOpensFromFortyToTwoHundredAndIsUntouchableUntilOpen) {
  auto form = Over(SubForm::TYPE_USE_TOOL);
  const auto prize = std::make_shared<DataPack>(Stack(tools[0], 1));
  const std::vector<std::shared_ptr<DataPack>> list{prize};
  // Width 0 marks the frames in between, where the panel need only be wider than 40 and narrower
  // than 200. Frame 5 is full width, and frame 9 shows that it stays there.
  struct Case {
    int32_t frame, width;
    bool open;
  } cases[] = {{0, 40, false}, {2, 0, false}, {4, 0, false}, {5, 200, true}, {9, 200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // Cleared before each draw, so a true afterwards was set by this frame and not left over from
    // the case before.
    form->switch1_ = false;
    Shown shown;
    const auto areas = RecordTouches(g, [&](Graphics& on) { form->DrawGetItemWindow(on, 30, 40, 100, 60, c.frame, list, false); });
    const auto panel = shown.Fills(Rgb(125, 164, 39));
    ASSERT_EQ(panel.size(), 1u);
    // 54 for the title and button plus 36 for the one prize makes 90.
    const int32_t h = 36 + 54;
    if (c.width != 0) {
      EXPECT_EQ(panel[0].args[2], c.width);
    } else {
      EXPECT_GT(panel[0].args[2], 40);
      EXPECT_LT(panel[0].args[2], 200);
    }
    // The rectangle starts at 30 and is 100 wide, so its middle is 80. The open panel of 200
    // therefore begins at 80 - 100 = -20, outside the rectangle it is centred in.
    EXPECT_EQ(panel[0].args[0], 80 - static_cast<int32_t>(panel[0].args[2]) / 2) << "centred in the rectangle";
    EXPECT_EQ(panel[0].args[3], h);
    EXPECT_EQ(form->switch1_, c.open);
    const auto ok = WithId(areas, GameView::ID_DLGSEL);
    EXPECT_EQ(ok.size(), c.open ? 1u : 0u);
    EXPECT_EQ(shown.Texts(prize->GetName().ToUtf8()).empty(), !c.open) << "the prize's box";
    if (c.open && !ok.empty()) {
      // The rectangle's middle is at 40 + 30 = 70, and half of 90 less gives a top of 25. The
      // button's centre then comes to 25 + 90 - 24 + 10 = 101.
      const int32_t top = 40 + 30 - h / 2;
      // The view widens the button's area by its margins about its centre.
      EXPECT_EQ(ok[0].x + ok[0].w / 2, 120) << "at x 120 whatever the box";
      EXPECT_EQ(ok[0].y + ok[0].h / 2, top + h - 24 + 10);
    }
  }
  // An empty list: the title and button only, 54 high.
  Shown empty;
  RecordTouches(g, [&](Graphics& on) { form->DrawGetItemWindow(on, 0, 0, 240, 100, 5, {}, false); });
  ASSERT_EQ(empty.Fills(Rgb(125, 164, 39)).size(), 1u);
  EXPECT_EQ(empty.Fills(Rgb(125, 164, 39))[0].args[3], 54);
}

TEST_F(ToolDraw, AGotItemBoxNamesAStackWithItsCountUnlessTheLotteryDrawsIt) {
  auto form = Over(SubForm::TYPE_USE_TOOL);
  auto stack = std::make_shared<DataPack>(Stack(tools[0], 1));
  // The option is the count the box shows, here 3, apart from the stock of 1 that the item itself
  // has. In the lottery case the bare name has to appear as a text of its own.
  stack->SetOption(3);
  const std::string counted = tools[0]->GetName().ToUtf8() + " " + tools[0]->GetNumText(3).ToUtf8();
  struct Case {
    bool lottery;
    std::string name;
  } cases[] = {{false, counted}, {true, tools[0]->GetName().ToUtf8()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lottery);
    Shown shown;
    RecordTouches(g, [&](Graphics& on) { form->DrawGetItemBox(on, 120, 100, *stack, c.lottery, Graphics::ANCHOR_CENTER); });
    EXPECT_FALSE(shown.Texts(c.name).empty());
  }
  // Another kind: the box and its name, no icon.
  DataPack money(7);
  Shown other;
  RecordTouches(g, [&](Graphics& on) { form->DrawGetItemBox(on, 120, 100, money, false, Graphics::ANCHOR_CENTER); });
  for (const auto& i : other.items) EXPECT_NE(i.name, "DrawIcon");
}

// --- a tool's use ---

TEST_F(ToolDraw, AToolsUseSizesItsWindowByTheWaitAndLabelsItsCommand) {
  const auto box = tools[0];
  struct Case {
    const char* what;
    int32_t kind, medals;
    bool using_;
    int32_t height;
    std::string command, balloon;
  } cases[] = {
      {"a box without a wait", 0, 0, false, 155, "使う", ""},
      {"a box of half an hour", 1, 0, false, 195, "開始する", "完了まで"},
      {"a box whose wait the medals cover", 1, 1, false, 195, "開始する", "すぐ出来ます"},
      {"a timed tool already running", -1, 0, true, 155, "時間を延長する", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A kind below 0 marks the case that is no box and gets effect 0. Otherwise the kind picks the
    // box: 0 opens without a wait and 1 takes half an hour.
    box->toolUseEffect_ = c.kind < 0 ? IntArray{0} : IntArray{ItemData::USEEFF_BOX, c.kind};
    box->toolUseTime_ = c.using_ ? 60 : -1;
    // Nothing in the loop takes the tool out of use again, so this case has to stay last.
    if (c.using_) App().AddUsingItem(box->id_);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
    form->itemData_ = box;
    Open(form);
    Frame();
    form->value1_ = c.medals;
    const auto b = Box(188, c.height);
    Shown shown;
    const auto areas = Draw(form);
    const auto name = shown.Texts(box->GetName().ToUtf8());
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].args[1], b.HY) << "the window's height places its caption";
    const auto command = shown.Texts(c.command);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0].args[1], b.FY);
    EXPECT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), 1u);
    // The 40 extra points of the taller window go with the medal input and its two arrow areas. A
    // box without a wait and a timed tool already running have neither.
    const bool medalInput = c.height == 195;
    EXPECT_EQ(WithId(areas, GameView::ID_ARROWPRESS).size(), medalInput ? 2u : 0u);
    bool balloon = false;
    for (const auto& i : shown.items) {
      // An empty expected balloon is skipped before the search, since find would match an empty
      // string in every text.
      if (c.balloon.empty() || i.text.find(c.balloon) == std::string::npos) continue;
      balloon = true;
      EXPECT_EQ(i.rgb, c.medals > 0 ? Rgb(0, 0, 255) : Rgb(30, 30, 30));
    }
    EXPECT_EQ(balloon, !c.balloon.empty());
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(ToolDraw, ATimedToolsClosingLineSlidesUpFromFrameNineAndTheScreenMayCloseFromFifteen) {
  const auto tool = tools[0];
  tool->toolUseEffect_ = IntArray{ItemData::USEEFF_STAMINA_SPEED};
  auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
  form->itemData_ = tool;
  Open(form);
  Frame();
  // The form is put straight into the stage after the select, and frame_ is set by hand below, so
  // each frame can be drawn without running the updates that lead up to it.
  form->mode_ = 1;
  form->toolApplied_ = true;
  const auto b = Box(188, 155);
  struct Case {
    int32_t frame;
    bool line, closes;
    int32_t below;  // the line's drop below the footer line
  } cases[] = {{8, false, false, 0}, {9, true, false, 12}, {10, true, false, 10},
               {14, true, false, 2}, {15, true, true, 0}, {30, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    form->frame_ = c.frame;
    form->switch1_ = false;
    Shown shown;
    const auto areas = Draw(form);
    const auto line = shown.Texts("ｽﾀﾐﾅの回復速度がｱｯﾌﾟ!!");
    ASSERT_EQ(line.size(), c.line ? 1u : 0u);
    if (c.line) {
      // The line lies 2 points lower for each frame short of 15: (15 - 9) * 2 = 12 at frame 9, (15
      // - 14) * 2 = 2 at frame 14, and 0 from 15 on.
      EXPECT_EQ(line[0].args[1], b.FY + c.below);
    }
    EXPECT_EQ(form->switch1_, c.closes);
    EXPECT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), c.closes ? 1u : 0u) << "a tap anywhere goes on";
  }
  // A use its update has not applied yet never lets a select close it.
  form->toolApplied_ = false;
  form->frame_ = 30;
  form->switch1_ = false;
  Draw(form);
  EXPECT_FALSE(form->switch1_);
}

TEST_F(ToolDraw, AnOpenedBoxListsItsPrizeInTheWindowAndThenMayClose) {
  const auto box = tools[0];
  box->toolUseEffect_ = IntArray{ItemData::USEEFF_BOX, 0};
  box->AddStock(1);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
  form->itemData_ = box;
  Open(form);
  KeyDrawn(Canvas::KEY_SELECT);
  ASSERT_EQ(form->mode_, 1);
  // KeyDrawn is needed rather than Frame, because it is the drawing that sets switch1_. After 45
  // updates the prize is known and the window is still opening; the 46th opens it fully.
  for (int32_t i = 0; i < 45; ++i) KeyDrawn();
  ASSERT_TRUE(form->data_);
  EXPECT_FALSE(form->switch1_) << "the window still opening";
  KeyDrawn();
  EXPECT_TRUE(form->switch1_);
  Shown shown;
  Draw(form);
  // The expected name is read from the form, so the check holds whichever prize came out of the
  // box.
  EXPECT_FALSE(shown.Texts(form->data_->GetName().ToUtf8()).empty()) << "the prize in the window";
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
}

TEST_F(ToolDraw, TheUsersPoseStepsOncePerUpdateHoweverOftenItIsDrawn) {
  const auto tool = tools[0];
  tool->toolUseEffect_ = IntArray{0};
  tool->AddStock(1);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
  form->itemData_ = tool;
  Open(form);
  KeyDrawn(Canvas::KEY_SELECT);
  // Twenty updates are enough for switch1_ to be set, and the counting starts from there. If
  // drawing moved the pose counter, a repeated repaint would speed up the animation.
  for (int32_t i = 0; i < 20; ++i) KeyDrawn();
  ASSERT_TRUE(form->switch1_);
  const int32_t before = form->frame2_;
  Draw(form);
  Draw(form);
  EXPECT_EQ(form->frame2_, before) << "drawn again in the same update";
  KeyDrawn();
  EXPECT_EQ(form->frame2_, before + 1);
}

// --- with the demo content's pictures ---

class PackedTools : public PackedBench<MenuBench> {
 protected:
  engine::FrameImage Shot(const SubFormPtr& form) {
    // The form is drawn twice, each time on a cleared screen, so what is captured is a repaint and
    // not the first drawing.
    for (int32_t repaint = 0; repaint < 2; ++repaint) {
      Clear();
      form->Draw(g_);
    }
    const auto& view = GameView::GetInstance();
    return CaptureScreen(view.GetWidth(), view.GetHeight());
  }
};

TEST_F(PackedTools, TheGotItemPanelIsFortyWideAtItsFirstFrameAndTwoHundredFiveFramesLater) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
  Open(form);
  const std::vector<std::shared_ptr<DataPack>> none;
  for (const auto& [frame, width] : {std::array<int32_t, 2>{0, 40}, std::array<int32_t, 2>{5, 200}}) {
    SCOPED_TRACE(frame);
    Clear();
    // A rectangle of height 0 at 100 puts the panel's middle on 100. The panel is 54 high, so the
    // outline runs from 100 - 27 - 1 = 72 down to 128, and at frame 0 from x 99 to 141.
    form->DrawGetItemWindow(g_, 0, 100, 240, 0, frame, none, false);
    const auto lit = testsupport::ScreenLitBounds();
    // The outline one point outside the panel, 54 high for no entries.
    EXPECT_EQ(lit[0], 120 - width / 2 - 1);
    EXPECT_EQ(lit[2], 120 + width / 2 + 1);
    EXPECT_EQ(lit[1], 100 - 27 - 1);
    EXPECT_EQ(lit[3], 100 + 27 + 1);
  }
}

TEST_F(PackedTools, TheScreensAsAPlayerSeesThem) {
  // The content's tools a sortie or the base uses, not the lottery tickets.
  std::vector<std::shared_ptr<ItemData>> tools;
  for (const auto& record : App().itemData_) {
    if (record && record->IsTool() && (record->IsBattle() || record->IsField() || record->IsUseCafe())) {
      tools.push_back(record);
    }
  }
  ASSERT_GE(tools.size(), 3u);
  for (const auto& tool : tools) App().GetItem(tool->id_, 0)->AddStock(2);
  std::vector<engine::FrameImage> shots;
  const auto keep = [&](const SubFormPtr& form) {
    const engine::FrameImage shot = Shot(form);
    int32_t lit = 0;
    for (int32_t y = 0; y < shot.Height(); ++y) {
      // The lowest byte is masked out and the other three are compared with 0, so black pixels do
      // not count as lit.
      for (int32_t x = 0; x < shot.Width(); ++x) lit += (shot.PixelAt(x, y) & 0xFFFFFF00u) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "screen " << form->type_;
    shots.push_back(shot);
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  };
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ITEM);
    form->chara_ = App().characters_[AppData::CHARA_LEADER];
    Open(form);
    Frame();
    form->ary1_ = {nullptr};
    for (size_t i = 0; i < 3; ++i) form->ary1_.push_back(std::make_shared<DataPack>(App().GetItem(tools[i]->id_, 0)));
    form->item_ = form->ary1_[1]->GetItem();
    form->select_ = 2;
    keep(form);
  }
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_INVENTORY_SELECT);
    Open(form);
    Frame();
    form->list1_ = IntArray{-1, tools[0]->id_, tools[1]->id_, tools[2]->id_};
    // Takes back the 2 pieces added above, so this tool is listed without them beside two that
    // keep theirs.
    App().GetItem(tools[2]->id_, 0)->AddStock(-2);
    form->select_ = 1;
    keep(form);
  }
  {
    App().advInventory_ = sys::Array<std::shared_ptr<ItemData>>{tools[0], tools[1], nullptr};
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    Open(form);
    Frame();
    keep(form);
  }
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL_SELECT);
    Open(form);
    Frame();
    form->qlist1_ = {IntArray{tools[0]->id_, -1, -1}, IntArray{tools[1]->id_, 600, 1800}};
    form->select_ = 1;
    keep(form);
  }
  // Kind 1 is shown before its use, with the wait and the medal input. Kind 0 opens at once, so
  // select is pressed and 50 updates run, more than the 46 that the opened box needs in the test
  // above, and the shot shows the prize window open.
  for (const int32_t kind : {1, 0}) {
    tools[0]->toolUseEffect_ = IntArray{ItemData::USEEFF_BOX, kind};
    App().GetItem(tools[0]->id_, 0)->AddStock(1);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
    form->itemData_ = tools[0];
    Open(form);
    Frame();
    if (kind == 0) {
      KeyDrawn(Canvas::KEY_SELECT);
      for (int32_t i = 0; i < 50; ++i) KeyDrawn();
    }
    keep(form);
  }
  const std::filesystem::path out = TestOutput("tools");
  std::filesystem::create_directories(out);
  engine::WritePng((out / "screens.png").string(), Tile(shots, 3).View());
}

}  // namespace
}  // namespace gametest
