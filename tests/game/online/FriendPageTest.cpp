// The friend list's slots and cursor, and the error texts of the friend
// pages.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/menus/SubForm.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::FriendForm;
using Kind = FriendForm::Slot::Kind;
using orvel::String;

// For friendMax 5 the request takes the last slot and the friends keep their places. For 7 and 10
// it takes slot 0, so friend i moves to slot i + 1. Once the friends fill every slot the row is
// dropped and nothing shifts.
TEST(FriendSlots, TheRequestRowTakesItsPlaceWhileThereIsRoom) {
  struct Case {
    const char* what;
    int32_t friends, requests, friendMax;
    // Each list needs friendMax + 1 entries, because the loop reads one slot past the end. That
    // last entry is a default Slot, the answer expected for a slot number out of range.
    std::vector<FriendForm::Slot> slots;  // slots 0 .. friendMax
  } cases[] = {
      {"max 5, a request: the last slot", 3, 1, 5,
       {{Kind::Friend, 0}, {Kind::Friend, 1}, {Kind::Friend, 2}, {Kind::Empty, -1}, {Kind::Request, 0}, {}}},
      {"max 7, a request: slot 0, friends one down", 2, 2, 7,
       {{Kind::Request, 0}, {Kind::Friend, 0}, {Kind::Friend, 1}, {Kind::Empty, -1}, {Kind::Empty, -1},
        {Kind::Empty, -1}, {Kind::Empty, -1}, {}}},
      {"max 10, a request: slot 0, friends one down", 3, 1, 10,
       {{Kind::Request, 0}, {Kind::Friend, 0}, {Kind::Friend, 1}, {Kind::Friend, 2}, {Kind::Empty, -1},
        {Kind::Empty, -1}, {Kind::Empty, -1}, {Kind::Empty, -1}, {Kind::Empty, -1}, {Kind::Empty, -1}, {}}},
      {"max 10, full: no request row", 10, 1, 10,
       {{Kind::Friend, 0}, {Kind::Friend, 1}, {Kind::Friend, 2}, {Kind::Friend, 3}, {Kind::Friend, 4},
        {Kind::Friend, 5}, {Kind::Friend, 6}, {Kind::Friend, 7}, {Kind::Friend, 8}, {Kind::Friend, 9}, {}}},
      {"max 5, full: no request row", 5, 1, 5,
       {{Kind::Friend, 0}, {Kind::Friend, 1}, {Kind::Friend, 2}, {Kind::Friend, 3}, {Kind::Friend, 4}, {}}},
      {"no request", 1, 0, 5,
       {{Kind::Friend, 0}, {Kind::Empty, -1}, {Kind::Empty, -1}, {Kind::Empty, -1}, {Kind::Empty, -1}, {}}},
  };
  for (const Case& c : cases) {
    for (int32_t n = 0; n <= c.friendMax; ++n) {
      EXPECT_EQ(FriendForm::SlotAt(n, c.friends, c.requests, c.friendMax), c.slots[static_cast<size_t>(n)])
          << c.what << " slot " << n;
    }
  }
  // Ten slots, nine friends and a request: slot 9 (page 2, row 4) shows friend 8.
  EXPECT_EQ(FriendForm::SlotAt(9, 9, 1, 10), (FriendForm::Slot{Kind::Friend, 8}));
  // With a tenth friend no place is free, so the shift ends and slot 9 shows friend 9 instead of
  // friend 8.
  EXPECT_EQ(FriendForm::SlotAt(9, 10, 1, 10), (FriendForm::Slot{Kind::Friend, 9}));
  // A page has five rows and a started page counts in full: 7 slots need 2 pages, 5 slots just 1.
  EXPECT_EQ(FriendForm::PageCount(10), 2);
  EXPECT_EQ(FriendForm::PageCount(7), 2);
  EXPECT_EQ(FriendForm::PageCount(5), 1);
}

TEST(FriendSlots, TheCursorSkipsRowsPastTheLastSlot) {
  // Seven slots, second page: rows 0 and 1 hold slots 5 and 6.
  EXPECT_EQ(FriendForm::CursorUp(5, 1, 7), 1);
  // Row 5 is the footer below the five slot rows. From row 1, the last one filled here, the cursor
  // jumps there instead of to the unused row 2.
  EXPECT_EQ(FriendForm::CursorDown(1, 1, 7), 5);
  EXPECT_EQ(FriendForm::CursorDown(5, 1, 7), 0);
  EXPECT_EQ(FriendForm::CursorUp(0, 1, 7), 5);
  // A full page moves row by row.
  EXPECT_EQ(FriendForm::CursorUp(5, 0, 7), 4);
  EXPECT_EQ(FriendForm::CursorDown(3, 0, 7), 4);
  // Paging keeps a row that exists, else takes the page's last row.
  EXPECT_EQ(FriendForm::CursorOnPage(4, 1, 7), 1);
  EXPECT_EQ(FriendForm::CursorOnPage(1, 1, 7), 1);
  // The footer is there on a short page too, so paging leaves the cursor on it.
  EXPECT_EQ(FriendForm::CursorOnPage(5, 1, 7), 5);
}

// "|" is dropped, <0> becomes the argument, <friend_max> the limit, and "&" starts the second
// piece. A default or empty message falls back to the general text, which has two pieces.
TEST(FriendErrors, TextsSplitIntoMessageAndSecondLine) {
  struct Case {
    String msg;
    String args;
    std::vector<String> pieces;
  } cases[] = {
      {String(), String(), {u"通信できませんでした。設定を確認し時間をおいて挑戦して下さい。", u"ﾌﾚﾝﾄﾞは10人まで登録できます"}},
      {u"", String(), {u"通信できませんでした。設定を確認し時間をおいて挑戦して下さい。", u"ﾌﾚﾝﾄﾞは10人まで登録できます"}},
      {u"相手|が見つかりません", String(), {u"相手が見つかりません"}},
      {u"<0>さんは|満員です&最大<friend_max>人", u"Rin", {u"Rinさんは満員です", u"最大10人"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FriendForm::ErrorPieces(c.msg, c.args, 10), c.pieces) << c.msg.ToUtf8();
}

class FriendErrorPage : public GameWorld {};

// The number of pieces picks the form: one gives a SubForm, two give a FriendForm whose message is
// the first piece and whose text is the second.
TEST_F(FriendErrorPage, OnePieceIsADialogTwoAreTheErrorPage) {
  game::MyFriend& friends = game::MyFriend::GetInstance();
  const auto dialog = FriendForm::MakeErrorDialog(u"だめでした", String(), friends);
  EXPECT_NE(std::dynamic_pointer_cast<game::SubForm>(dialog), nullptr);
  const auto page = std::dynamic_pointer_cast<FriendForm>(FriendForm::MakeErrorDialog(String(), String(), friends));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetType(), FriendForm::TYPE_ERROR_MSG);
  EXPECT_EQ(page->GetMessage(), String(u"通信できませんでした。設定を確認し時間をおいて挑戦して下さい。"));
  EXPECT_EQ(page->GetText(), String(u"ﾌﾚﾝﾄﾞは10人まで登録できます"));
  // The friend data is one shared instance, so it is reset here to keep it from reaching the next
  // test.
  game::MyFriend::ResetForTest();
}

}  // namespace
}  // namespace gametest
