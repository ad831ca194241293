// The rating ladder's rules in the game core: the "<class>" placeholder,
// the promotion with its clear script and prize pop-ups, and the payment
// of a reached photo bonus.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/TeamRatingData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::EventData;
using game::IntArray;
using game::IntTable;
using orvel::String;

// A row of {kNews, 0} files entry 0 of newsTexts_ in backnumber_, so the tests can tell from that
// text which script ran and with what argument.
constexpr int32_t kNews = EventData::SCR_NEWS;
// A script row value that takes int argument n of the run.
constexpr int32_t Arg(int32_t n) { return EventData::ARGUMENT_FIRST + n; }

// The only news text is "<0>", so what a clear script files is the first text argument it was
// given. A promotion passes the class name there, and the tests read it back from
// backnumber_[0].second.
class RatingRules : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // Prize texts and the promotion message depend on the language, so each test starts from a
    // known one.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().newsTypes_ = IntArray{1};  // a news row files its text and opens nothing else
    App().newsTexts_ = game::StringArray{u"<0>"};
    auto item = std::make_shared<game::ItemData>();
    item->name_ = String(u"Oil");
    // The place in the table is the number an element refers to: Oil is item 1 and Gun, below, is
    // part 2. The slots before them stay null.
    App().itemData_ = {nullptr, item};
    auto parts = std::make_shared<game::PartsData>();
    parts->name_ = String(u"Gun");
    App().partsData_ = {nullptr, nullptr, parts};
  }

  // Classes with these names; class i's clear script files its text as
  // news, and it grants {item 1, i + 1} and nothing for an element of -1.
  void Classes(std::initializer_list<const char16_t*> names) {
    sys::Array<std::shared_ptr<game::TeamRatingData>> list(static_cast<int32_t>(names.size()));
    int32_t i = 0;
    for (const char16_t* name : names) {
      auto rating = std::make_shared<game::TeamRatingData>();
      rating->name_ = String(name);
      rating->clearScript_ = IntTable{IntArray{kNews, 0}};
      // The count i + 1 differs per class, so a queued prize tells which class granted it: 2 for
      // the second class, 3 for the third. The -1 row carries a count of 5 to show that the
      // element alone decides whether a row is skipped.
      rating->prizeItems_ = IntTable{IntArray{ItemElement(), i + 1}, IntArray{-1, 5}};
      list[i++] = rating;
    }
    App().teamRatingData_ = list;
  }

  // Packs the element kind with the item number in the last place; the two values between are left
  // at -1.
  static int32_t ItemElement() { return AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, -1, 1}); }
  // A reference into the save, so a test can both set and read the rating through it. It must not
  // be called once save_ has been reset.
  int32_t& Rating() { return App().save_->ints[AppData::SAVEI_TEAM_RATING]; }
};

// A rating outside the table is clamped to its nearest end: with three classes 99 shows the last
// one and -3 the first.
TEST_F(RatingRules, TheClassPlaceholderNamesTheCurrentClassWithinTheTable) {
  Classes({u"Bronze", u"Silver", u"Gold"});
  const struct {
    int32_t rating;
    const char* shown;
  } cases[] = {{0, "Bronze"}, {1, "Silver"}, {2, "Gold"}, {99, "Gold"}, {-3, "Bronze"}};
  for (const auto& c : cases) {
    Rating() = c.rating;
    // Two placeholders in one text check that each occurrence is replaced, not just the first.
    EXPECT_EQ(App().Replace(u"<class> <class>").ToUtf8(), std::string(c.shown) + " " + c.shown) << c.rating;
  }
  // Through the full replacement, after the arguments and the name.
  Rating() = 1;
  EXPECT_EQ(App().Replace(u"<0>: <name> of <class>", u"Rank").ToUtf8(), "Rank: Wing of Silver");
}

// The first check runs before Classes() fills the table, the second with a table but no save. In
// both cases the text comes back unchanged, and nothing is thrown.
TEST_F(RatingRules, WithoutClassRecordsOrSaveThePlaceholderStays) {
  EXPECT_EQ(App().Replace(u"<class>").ToUtf8(), "<class>");
  Classes({u"Bronze"});
  App().save_.reset();
  EXPECT_EQ(App().Replace(u"<class>").ToUtf8(), "<class>");
}

// The rating goes up by one each time, and the class at the new rating supplies both the script
// and the prizes. From 2 it becomes 3, past the last of three classes, yet Gold runs again: the
// stored rating is not clamped, only the lookup is.
TEST_F(RatingRules, APromotionRunsTheNextClassAndQueuesItsPrizes) {
  Classes({u"Bronze", u"Silver", u"Gold"});
  AppData& app = App();
  const struct {
    int32_t from;
    const char* ran;  // the class whose script ran
    int32_t prize;    // its item count
  } cases[] = {{0, "Silver", 2}, {1, "Gold", 3}, {2, "Gold", 3}};
  for (const auto& c : cases) {
    Rating() = c.from;
    // Both lists keep their entries between promotions, so they are emptied for each case;
    // otherwise the size checks of 1 would fail from the second case on.
    app.backnumber_.clear();
    app.popupScriptBuffer_.clear();
    app.TeamRatingUp();
    EXPECT_EQ(Rating(), c.from + 1) << c.from;
    ASSERT_EQ(app.backnumber_.size(), 1U) << c.from;
    EXPECT_EQ(app.backnumber_[0].second.ToUtf8(), c.ran) << c.from;
    // The row of element -1 queues nothing.
    ASSERT_EQ(app.popupScriptBuffer_.size(), 1U) << c.from;
    const auto& popup = app.popupScriptBuffer_[0];
    // The prize is not added at once: the pop-up carries a one-row script that adds the item, here
    // {SCR_ADD_ITEM, element, count}.
    EXPECT_EQ(std::vector<int32_t>(popup.script.begin(), popup.script.end()),
              (std::vector<int32_t>{EventData::SCR_ADD_ITEM, ItemElement(), c.prize}))
        << c.from;
    EXPECT_EQ(popup.popId, 9);
    EXPECT_EQ(popup.info, (std::array<int32_t, 3>{-1, 1, -1}));
    // The prize text inside the colour tags has the form GetRatingPrizeText gives in Japanese,
    // "Oil 2個" for a promotion to Silver.
    EXPECT_EQ(popup.popMsg.ToUtf8(), "昇格ﾎﾞｰﾅｽ『<co=60,100,200>Oil " + std::to_string(c.prize) + "個</co>』を取得")
        << c.from;
  }
}

// Both refusals throw before anything is altered: the rating stays at 4 without classes, and no
// pop-up is queued in either case.
TEST_F(RatingRules, APromotionWithoutClassesOrAGameChangesNothing) {
  Rating() = 4;
  EXPECT_THROW(App().TeamRatingUp(), sys::InvalidOperationException);
  EXPECT_EQ(Rating(), 4);
  // Nor without a game.
  Classes({u"Bronze"});
  App().save_.reset();
  // The rating is not read back here because it lived in the save that was just dropped.
  EXPECT_THROW(App().TeamRatingUp(), sys::InvalidOperationException);
  EXPECT_TRUE(App().popupScriptBuffer_.empty());
}

// A count of 1 is never written out. Above that, Japanese appends the count to items and parts
// alike, while English writes "x3" for an item but leaves the count off a part. An element of -1
// gives an empty text whatever the count.
TEST_F(RatingRules, APrizeTextShowsTheNameAndACountAboveOne) {
  AppData& app = App();
  const int32_t gun = AppData::PackElementsInfo({AppData::ELEMENT_PARTS, -1, -1, 2});
  const struct {
    int32_t element;
    int32_t count;
    bool japanese;
    const char* text;
  } cases[] = {
      {ItemElement(), 1, true, "Oil"},     {ItemElement(), 3, true, "Oil 3個"}, {ItemElement(), 3, false, "Oil x3"},
      {gun, 1, true, "Gun"},               {gun, 2, true, "Gun 2個"},           {gun, 2, false, "Gun"},
      {-1, 2, true, ""},
  };
  for (const auto& c : cases) {
    // The priority language is shared state, so every case sets it before asking for the text.
    orvel::Language::SetPriorityLanguage(c.japanese ? orvel::Language::JAPANESE : orvel::Language::ENGLISH);
    EXPECT_EQ(app.GetRatingPrizeText(c.element, c.count).ToUtf8(), c.text) << c.text << " " << c.japanese;
  }
}

// The points, the item and its number all differ, so a result shows which of them reached the
// script: 12500 as the news text, 7 or 300 as money.
class PhotoBonusPayment : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    App().newsTypes_ = IntArray{1};
    App().newsTexts_ = game::StringArray{u"<0>"};
    bonus_.points_ = 12500;
    bonus_.item_ = 7;
    bonus_.itemNum_ = 300;
    // The bonus starts as found but not collected, so STATE_COMPLETE at the end of a test can only
    // come from AcquirePhotoBonus.
    bonus_.ChangeState(game::BaseData::STATE_FINDED);
  }
  game::PhotoBonusData bonus_;
};

TEST_F(PhotoBonusPayment, TheBonusScriptGetsThePointsAndItsNumbers) {
  AppData& app = App();
  // The news row opens a screen, which holds the rows after it.
  bonus_.script_ = IntTable{IntArray{EventData::SCR_MONEY, Arg(1)}, IntArray{kNews, 0}};
  app.AcquirePhotoBonus(bonus_);
  ASSERT_EQ(app.backnumber_.size(), 1U);
  // The points arrive as a text already formatted by Comma, not as a plain number.
  EXPECT_EQ(app.backnumber_[0].second, game::MyFormBase::Comma(12500));
  // Int argument 1 of the run is itemNum_, so the money row pays 300.
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 300);
  EXPECT_EQ(bonus_.state_, game::PhotoBonusData::STATE_COMPLETE);
}

// With script_ left empty the rows come from the EVENT_PHOTO_BONUS event instead. Its money row
// ends up paying 7, the value of item_, while the news still shows the points.
TEST_F(PhotoBonusPayment, WithoutAScriptThePhotoBonusEventPays) {
  AppData& app = App();
  AddEvent(game::AppData2::EVENT_PHOTO_BONUS, "0,-2147483648&4,0");
  app.AcquirePhotoBonus(bonus_);
  ASSERT_EQ(app.backnumber_.size(), 1U);
  EXPECT_EQ(app.backnumber_[0].second, game::MyFormBase::Comma(12500));
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 7);
  EXPECT_EQ(bonus_.state_, game::PhotoBonusData::STATE_COMPLETE);
}

TEST_F(PhotoBonusPayment, AFailingScriptStillCollectsTheBonus) {
  // The item row needs the item rules, which fail here.
  bonus_.script_ = IntTable{IntArray{EventData::SCR_ITEM, 1, 1}};
  // The failure must stay inside AcquirePhotoBonus, and the state must move on although the script
  // did not finish.
  EXPECT_NO_THROW(App().AcquirePhotoBonus(bonus_));
  EXPECT_EQ(bonus_.state_, game::PhotoBonusData::STATE_COMPLETE);
}

}  // namespace
}  // namespace gametest
