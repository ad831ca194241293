// Every screen type that runs, opened by its number over the base on the
// menu bench, driven as a player drives it, and closed with the result its
// opener reads; the reserved types and the rows no screen uses open, show
// their configured labels and stay until something removes them. Opening
// and closing each of them a hundred times leaves no image, resource bank
// or offscreen target behind.
//
// A type joins with one row of Rows(): how it is made (a bare screen of
// its number when none is given), the script that drives it (five frames
// when none is given), whether it closes and with what, and what else its
// close must leave.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::SubForm;
using orvel::Canvas;
using orvel::String;
using SubFormPtr = std::shared_ptr<SubForm>;

class ScreenTable : public MenuBench {
 protected:
  struct Row {
    int32_t type;
    const char* what;
    std::function<SubFormPtr(ScreenTable&)> make;
    std::function<void(ScreenTable&, SubForm&)> drive;
    // Whether the drive closes the screen, and the result it closes with.
    bool closes;
    int32_t result;
    // What else the close leaves, checked after it.
    std::function<void(ScreenTable&, const SubForm&)> check;
    // The labels {left, right} on opening where the type's label rule
    // changes its row's; none: the row's.
    std::vector<std::string> openLabels = {};
  };

  static std::vector<Row> Rows();
  // A screen that only runs the head: it stays and shows its labels.
  static Row Stays(int32_t type, const char* what) { return {type, what, nullptr, nullptr, false, -1, nullptr}; }

  SubFormPtr Make(const Row& row) { return row.make ? row.make(*this) : std::make_shared<SubForm>(row.type); }
  void Drive(const Row& row, SubForm& form) {
    if (row.drive) {
      row.drive(*this, form);
    } else {
      Frames(5);
    }
  }
  // The label texts of the type's row: {left, right}.
  static std::vector<std::string> ConfiguredLabels(int32_t type) {
    const auto& row = SubForm::configData_[type];
    return {AppData::softLabels_[row[0]].ToUtf8(), AppData::softLabels_[row[1]].ToUtf8()};
  }
  static std::vector<std::string> ShownLabels() {
    return {Label(Canvas::SOFT_KEY_1), Label(Canvas::SOFT_KEY_1 + 1)};
  }
  // The floor of the new game's hangar a floor information shows.
  static std::shared_ptr<game::HangarFloor> AFloor() {
    const auto floors = AppData::GetInstance().hangar_->GetFloors(game::HangarFloor::MODEL_PARKING, true);
    return floors.empty() ? nullptr : floors[0];
  }
};

std::vector<ScreenTable::Row> ScreenTable::Rows() {
  return {
      {SubForm::TYPE_DIALOG, "a message dialog: right, select",
       [](ScreenTable&) { return SubForm::MakeDialog(String(u"どちら？"), String(u"A\tB\tC")); },
       [](ScreenTable& b, SubForm&) {
         b.Press(Canvas::KEY_RIGHT);
         b.Press(Canvas::KEY_SELECT);
       },
       true, 1, nullptr},
      {SubForm::TYPE_DIALOG, "a message dialog left by its back label",
       [](ScreenTable&) { return SubForm::MakeDialog(String(u"了解？")); },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
      {SubForm::TYPE_NO_MYMENU, "the site question answered with its second button",
       [](ScreenTable&) { return SubForm::MakeNoMymenu(String(u"サイトへ？")); },
       [](ScreenTable& b, SubForm&) {
         b.Press(Canvas::KEY_RIGHT);
         b.Press(Canvas::KEY_SELECT);
       },
       true, 1, nullptr},
      {SubForm::TYPE_DIALOG_INSTALL, "the install offer left by its back label",
       [](ScreenTable&) { return SubForm::MakeInstallDialog(String(u"App"), String(u"org.example.app")); },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
      {SubForm::TYPE_KIYAKU, "the terms agreed by a tap on agree", nullptr,
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         Touch(GameView::VALUE_SELECT, SubForm::KIYAKU_AGREE);
         b.Press(Canvas::KEY_SELECT);
       },
       true, 0,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU], 1) << "the agreement is recorded";
       }},
      {SubForm::TYPE_FLOOR_INFO, "a bay's information left by its back label",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
         form->floor_ = AFloor();
         EXPECT_NE(form->floor_, nullptr) << "the new game has a bay";
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_LOGIN_NEWS, "the day's bulletin closed by select after its pause",
       [](ScreenTable& b) {
         b.App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
         form->list1_ = game::IntArray({2026, 12, 30, 3, 12, 0, 0, 0});
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Press(Canvas::KEY_SELECT);
         EXPECT_TRUE(OnStack(b.Top())) << "select is ignored during the pause";
         EXPECT_EQ(form.mode_, 0);
         b.Frames(5);
         b.Press(Canvas::KEY_SELECT);
       },
       true, -1, nullptr, {"", ""}},
      {SubForm::TYPE_LOGIN_NEWS, "the bulletin before there is anything to tell closes at once",
       [](ScreenTable& b) {
         b.App().save_->lngs[AppData::SAVEL_FLAG] &= ~AppData::FLAG_YARROW;
         return std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
       },
       [](ScreenTable& b, SubForm&) { b.Frame(); }, true, -1, nullptr},
      {SubForm::TYPE_CREATE_PC, "the leader's creation left from its first page", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         EXPECT_EQ(form.page_, 0);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.page_, 0); }},
      // Reserved types and the rows no screen uses: they stay until removed.
      Stays(SubForm::TYPE_CLEARPOINT, "the clear points"),
      Stays(20, "the number without a constant"),
      Stays(42, "type 42"),
      Stays(67, "type 67"),
      Stays(142, "the aircraft command menu"),
      Stays(171, "an absent row"),
      Stays(172, "an absent row"),
      Stays(173, "an absent row"),
      Stays(174, "an absent row"),
      Stays(183, "an absent row"),
      Stays(184, "an absent row"),
  };
}

TEST_F(ScreenTable, EachTypeOpensOverTheBaseRunsAndClosesWithItsResult) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::to_string(row.type) + ": " + row.what);
    const SubFormPtr form = Open(Make(row));
    ASSERT_TRUE(Top() == form);
    if (form->IsAlive()) {
      // A screen that closes in its set-up shows nothing.
      EXPECT_EQ(ShownLabels(), row.openLabels.empty() ? ConfiguredLabels(row.type) : row.openLabels)
          << "the labels on opening";
    }
    Drive(row, *form);
    EXPECT_EQ(!OnStack(form), row.closes);
    if (row.closes) {
      EXPECT_EQ(form->result_, row.result);
      EXPECT_TRUE(BaseOnTop()) << "the base is the top screen again";
    } else {
      EXPECT_TRUE(Top() == form);
      EXPECT_EQ(form->result_, -1);
      EXPECT_EQ(ShownLabels(), ConfiguredLabels(row.type)) << "the labels of the row while it stays";
      game::FormManager::GetInstance().Pop(form);
      game::FormManager::GetInstance().ExecuteInitAndFinish();
      EXPECT_FALSE(OnStack(form));
    }
    if (row.check) row.check(*this, *form);
  }
}

TEST_F(ScreenTable, AHundredOpeningsAndClosingsOfEachTypeLeaveNoImageBankOrTargetBehind) {
  auto& forms = game::FormManager::GetInstance();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::to_string(row.type) + ": " + row.what);
    // The first opening may load what every later one shares.
    {
      const SubFormPtr first = Open(Make(row));
      Frame();
      if (OnStack(first)) forms.Pop(first);
      forms.ExecuteInitAndFinish();
    }
    const size_t images = orvel::Image::All().size();
    const size_t banks = orvel::ResourceManager::All().size();
    const int32_t targets = orvel::Offscreen::GetLiveCount();
    for (int32_t i = 0; i < 100; ++i) {
      const SubFormPtr form = Open(Make(row));
      Frame();
      if (OnStack(form)) forms.Pop(form);
      forms.ExecuteInitAndFinish();
      ASSERT_FALSE(OnStack(form));
    }
    EXPECT_EQ(orvel::Image::All().size(), images);
    EXPECT_EQ(orvel::ResourceManager::All().size(), banks);
    EXPECT_EQ(orvel::Offscreen::GetLiveCount(), targets);
    EXPECT_TRUE(BaseOnTop());
  }
}

}  // namespace
}  // namespace gametest
