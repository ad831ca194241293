// What the friend pages draw and the touch areas they register.

#include <algorithm>
#include <array>
#include <string>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/graphics/TextFormat.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/online/ConnectForm.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Graphics;
constexpr int32_t CENTER_TOP = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;

float F(int32_t v) { return static_cast<float>(v); }

// A friend id as a number; -1 (no entry) for one that is no decimal.
int32_t IdNumber(const String& id) {
  // ParseInt reports bad text by throwing. Catching it here keeps one unreadable id from unwinding
  // out of drawPage, where the catch in Draw would end the page halfway. The -1 then goes to
  // GetFriendInfo as an ordinary id.
  try {
    return orvel::JInteger::ParseInt(id);
  } catch (const std::exception&) {
    return -1;
  }
}

// Digits with "," between groups of three from the right.
String Grouped(const String& digits) {
  const std::u16string& s = digits.Units();
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A comma goes in where the digits still to come, this one included, are a multiple of three.
    // "1234567" gets one at i = 1 (6 left) and at i = 4 (3 left), giving "1,234,567". The test on
    // i keeps "123456" from starting with a comma.
    if (i > 0 && (s.size() - i) % 3 == 0) out += u',';
    out += s[i];
  }
  return String(out);
}

// The nickname and search pages' panel: its frame and, inside, the blue
// gradient.
void Panel(Graphics& g) {
  FriendForm::FillRect2(g, 12, 60, 216, 128, 0x9595AB, 0xCCCEF1);
  FriendForm::DrawGradation(g, 14, 62, 0, 0, 212, 124, 1, 125, 255, 107, 220, 255);
}

// An input box of packed RGB colours, 171 x 24 at (36, y).
void InputBox(Graphics& g, int32_t y, int32_t outline, int32_t fill) {
  FriendForm::FillRect2(g, 36, y, 171, 24, outline, fill);
}

// Draws a name line from (x, y), anchored left, within `room` points: in a
// smaller font, one size at a time down to 8, when it is wider; what still
// does not fit is left off at its end, so the line never runs under what
// stands right of it.
void NameLine(Graphics& g, const String& text, int32_t x, int32_t y, int32_t room) {
  constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
  // Text that fits is drawn in the current font and leaves the font stack untouched. With no room
  // at all nothing is drawn.
  if (room <= 0 || g.StringWidth(text) <= room) {
    if (room > 0) g.DrawString(text, F(x), F(y), kLeftTop);
    return;
  }
  const int32_t full = g.GetFont() ? g.GetFont()->GetSize() : 12;
  int32_t size = full;
  bool pushed = false;
  // The previous trial size is popped before the next is pushed, so at most one font is on the
  // stack when the loop ends. If the full size is already 8 or less nothing is pushed, and the
  // line goes straight to being shortened.
  while (size > 8 && g.StringWidth(text) > room) {
    if (pushed) g.PopFont();
    g.PushFont(--size);
    pushed = true;
  }
  // The guard is made after the loop because it captures pushed by value. Made earlier, it would
  // hold false and leave the smaller font on the stack.
  const sys::ScopeGuard popFont([&g, pushed] {
    if (pushed) g.PopFont();
  });
  std::u16string shown(text.View());
  // Every step measures the shortened text again in the font chosen above. The loop ends at the
  // latest with an empty string.
  while (!shown.empty() && g.StringWidth(String(shown)) > room) {
    shown.pop_back();
    // A pair of surrogates goes whole.
    if (!shown.empty() && shown.back() >= 0xD800 && shown.back() <= 0xDBFF) shown.pop_back();
  }
  // A smaller font sits lower on the line, its middle where the full one's was.
  g.DrawString(String(shown), F(x), F(y + (full - size) / 2), kLeftTop);
}

orvel::TouchOption::Ptr Margins(int32_t l, int32_t r, int32_t t, int32_t b) {
  auto option = orvel::TouchOption::Create();
  option->Margin(l, r, t, b);
  return option;
}

// The centres of a window's two choices: one third of its content width 16
// points further left, two thirds 16 points further right.
std::array<int32_t, 2> ChoicePlaces(const MyFormBase::WindowLayout& w) {
  // With left 20 and width 200 the centres are 20 + 66 - 16 = 70 and 20 + 133 + 16 = 169, as the
  // divisions drop the fraction.
  const int32_t left = w[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t width = w[MyFormBase::WNDRET_BOX_WIDTH];
  return {left + width / 3 - 16, left + width * 2 / 3 + 16};
}

// Whether set holds bank seb.
bool HasBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb) {
  // The order of the tests matters: each one makes the next legal to evaluate, from the set to its
  // table, then the range, then the entry. Callers rely on it before they dereference the set or
  // the bank.
  return set && !set->seb.IsNull() && seb >= 0 && seb < set->seb.Length() && set->seb[seb] != nullptr;
}

// The first area of the table, the place of a player without details.
std::shared_ptr<AreaData> FirstArea(const AppData& app) {
  // Null entries are skipped. A missing table, or one with no entry filled, ends in nullptr, so
  // the caller has to test the result.
  for (int32_t i = 0; !app.areaData_.IsNull() && i < app.areaData_.Length(); ++i) {
    if (app.areaData_[i]) return app.areaData_[i];
  }
  return nullptr;
}

}  // namespace

void FriendForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  if (!Active()) return;
  GameView& view = GameView::GetInstance();
  view.BeginWindow(g);
  // Everything below is laid out on a 240 x 240 page, and this origin centres it. A game width of
  // 320, for example, moves the page 40 points right.
  g.PushOrigin(F((view.GetGameWidth() - 240) / 2), F((view.GetGameHeight() - 240) / 2), false);
  // Undoes the two steps above in reverse order. As a guard it also runs when an exception that
  // the catch below does not take leaves this method.
  const sys::ScopeGuard reset([&g, &view] {
    g.PopOrigin();
    view.EndWindow();
  });
  // A failing page costs only the rest of its own drawing. The guards in the helpers have put
  // fonts and matrices back by the time the catch runs, so the origin and window are closed in the
  // state they were opened in.
  try {
    drawPage(g);
  } catch (const std::exception& e) {
    orvel::Log::Info(String(u"type_") + orvel::JInteger::ToString(type_), e);
  }
}

// The four numbers returned are passed on by the callers to AddTouch as x, y, width and height, so
// the touch area follows the command as it was really drawn.
std::array<int32_t, 4> FriendForm::DrawCommand(Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                               bool active, int32_t margin, bool cursor) {
  return AppData::GetInstance().DrawCommand(g, str, x, y, anchor, active, margin, cursor, this, loop_);
}

// Takes a width w where the overload above takes a margin. The two differ only in their int32_t
// and bool arguments, so check the argument order when changing a call.
std::array<int32_t, 4> FriendForm::DrawCommand(Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                               int32_t anchor, bool active, bool cursor) {
  return AppData::GetInstance().DrawCommand(g, str, x, y, w, anchor, active, cursor, this, loop_);
}

// While th_ is set the page is not drawn at all, and so none of its touch areas are registered
// either.
void FriendForm::drawPage(Graphics& g) {
  if (th_) {
    ConnectForm::DrawConnect(g);
    return;
  }
  // Pages that share a layout share a method, which looks at type_ again for the differences. A
  // type added here usually needs its case in that method too; one without a case draws nothing.
  switch (type_) {
    case TYPE_INPUT_NAME:
    case TYPE_RENAME: drawNickname(g); break;
    case TYPE_SEARCH: drawSearch(g); break;
    case TYPE_APPLY:
    case TYPE_APPLY_CONFIRM:
    case TYPE_APPROVE:
    case TYPE_REFUSE:
    case TYPE_REFUSE2: drawPlayer(g); break;
    case TYPE_ERROR_MSG:
    case TYPE_ABOUT_FRIEND: drawReport(g); break;
    case TYPE_APPROVE2: drawBonusReport(g); break;
    case TYPE_FRIEND_LIST:
    case TYPE_FRIEND_MATCH: drawList(g); break;
    case TYPE_NEW_FRIEND_BONUS1:
    case TYPE_INVITATION_BONUS: drawBanner(g); break;
    case TYPE_NEW_FRIEND_BONUS2: drawBonusReport(g); break;
    default: break;
  }
}

void FriendForm::drawNickname(Graphics& g) {
  Panel(g);
  // Only the first naming has this extra line. Renaming leaves the space empty, and nothing below
  // moves up.
  if (type_ == TYPE_INPUT_NAME) {
    g.SetColor(164, 168, 178);
    g.DrawString(LT(u"ゲームの前に"), 120.0f, 70.0f, CENTER_TOP);
  }
  g.SetColor(207, 245, 255);
  g.DrawString(LT(type_ == TYPE_INPUT_NAME ? u"あなたのﾆｯｸﾈｰﾑを入力してね" : u"新しいﾁｰﾑ名を入力してね"), 120.0f, 88.0f,
               CENTER_TOP);
  InputBox(g, 107, 0xB8B8B8, COLOR_WHITE);
  if (String::IsNullOrEmpty(text_)) {
    g.SetColor(166, 167, 179);
    g.DrawString(LT(u"ここをタッチ"), 120.0f, 113.0f, CENTER_TOP);
  } else {
    g.SetColor(0, 0, 0);
    g.DrawString(text_, 120.0f, 113.0f, CENTER_TOP);
  }
  GameView::AddTouch(g, GameView::ID_DLGSEL, 36, 107, 171, 24, Tv(GameView::VALUE_SELECT, 0), Margins(5, 5, 10, 10));
  // Choice 0 is the input box and choice 1 the OK command. The finger points at the middle of the
  // box's right edge: 36 + 171 = 207 and 107 + 24 / 2 = 119.
  if (select_ == 0) drawFinger(g, 207, 119);
  g.SetColor(207, 245, 255);
  g.DrawString(LT(u"※あとで変更できます※"), 120.0f, 137.0f, CENTER_TOP);
  const auto r = DrawCommand(g, LT(u"OK"), 120, 163, Graphics::ANCHOR_CENTER, true, 20, select_ == 1);
  GameView::AddTouch(g, GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], Tv(GameView::VALUE_SELECT, 1),
                     Margins(40, 40, 10, 20));
  const auto res = GetResource();
  if (res) res->DrawSeb(g, 154.0f, 169.0f, RESFRIEND_SEB_OBJ01, 0);
}

void FriendForm::drawSearch(Graphics& g) {
  Panel(g);
  g.SetColor(207, 245, 255);
  g.DrawString(LT(u"あなたのIDはこちら(ﾀｯﾁしてね)"), 120.0f, 70.0f, CENTER_TOP);
  InputBox(g, 85, 0x6A6A6A, 0x989898);
  g.SetColor(255, 255, 255);
  // The commas are added for display only. Without friendData_ the box stays empty, but its touch
  // area is still registered.
  g.DrawString(Grouped(friendData_ ? friendData_->GetFriendID() : String(u"")), 120.0f, 91.0f, CENTER_TOP);
  // The own id uses VALUE_OWN_ID, not VALUE_SELECT, so a tap on it is told apart from choices 0
  // and 1 below.
  GameView::AddTouch(g, GameView::ID_DLGSEL, 36, 85, 171, 24, Tv(VALUE_OWN_ID, 1), Margins(40, 40, 10, 10));
  g.SetColor(207, 245, 255);
  g.DrawString(LT(u"検索はこちら"), 120.0f, 116.0f, CENTER_TOP);
  InputBox(g, 131, 0xB8B8B8, COLOR_WHITE);
  if (String::IsNullOrEmpty(text_)) {
    g.SetColor(166, 167, 179);
    g.DrawString(LT(u"ここに入力"), 120.0f, 137.0f, CENTER_TOP);
  } else {
    g.SetColor(0, 0, 0);
    g.DrawString(text_, 120.0f, 137.0f, CENTER_TOP);
  }
  GameView::AddTouch(g, GameView::ID_DLGSEL, 36, 131, 171, 24, Tv(GameView::VALUE_SELECT, 0), Margins(5, 5, 20, 5));
  if (select_ == 0) drawFinger(g, 207, 143);
  const auto r = DrawCommand(g, LT(u"検索"), 120, 163, Graphics::ANCHOR_CENTER, true, 20, select_ == 1);
  GameView::AddTouch(g, GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], Tv(GameView::VALUE_SELECT, 1),
                     Margins(40, 40, 10, 20));
}

void FriendForm::drawTwoChoice(Graphics& g, const WindowLayout& w, const String& first, const String& second,
                               int32_t firstShift, int32_t secondShift) {
  // Both commands are drawn on one line measured from the window's bottom, so windows of different
  // heights can share this method. Choice 0 is the first command and choice 1 the second, in the
  // cursor test as well as in the touch values.
  const int32_t y = w[WNDRET_BOTTOM] - 19;
  const auto [x1, x2] = ChoicePlaces(w);
  const auto a = DrawCommand(g, first, x1 + firstShift, y, Graphics::ANCHOR_CENTER, true, 10, select_ == 0);
  GameView::AddTouch(g, GameView::ID_DLGSEL, a[0], a[1], a[2], a[3], Tv(GameView::VALUE_SELECT, 0),
                     Margins(20, 20, 10, 10));
  const auto b = DrawCommand(g, second, x2 + secondShift, y, Graphics::ANCHOR_CENTER, true, 10, select_ == 1);
  GameView::AddTouch(g, GameView::ID_DLGSEL, b[0], b[1], b[2], b[3], Tv(GameView::VALUE_SELECT, 1),
                     Margins(20, 20, 10, 10));
}

void FriendForm::drawPlayer(Graphics& g) {
  const bool confirm = type_ == TYPE_APPLY_CONFIRM;
  const WindowLayout w = DrawWindow(g, confirm ? 232 : 212, 118, LT(confirm ? u"報告" : u"確認"), 4, 4, 4, 0);
  if (!confirm) drawExclamations(g, w);
  const String name = friend_ ? LT(u"<0>さん", DisplayName(*friend_)) : String(u"");
  const int32_t top = w[WNDRET_TOP];
  g.SetColor(0, 0, 0);
  if (type_ == TYPE_REFUSE2) {
    // The question holds the name itself, so name is not drawn on this page. The text box runs
    // from 30 with width 180, which puts its middle at 120 like the other lines.
    orvel::TextLayout::Draw(g, LT(u"<0>さん\nを削除しますか?", friend_ ? DisplayName(*friend_) : String(u"")), 30.0f,
                            F(top + 11), 180.0f, 28.0f, static_cast<int32_t>(0xFF373737), 0, CENTER_TOP, false);
  } else if (confirm) {
    if (AppData::IsJapaneseStyle()) {
      g.DrawString(name, 120.0f, F(top + 8), CENTER_TOP);
      g.DrawString(LT(u"に申請しました。"), 120.0f, F(top + 24), CENTER_TOP);
    } else {
      // Other languages put the phrase first and the name below it.
      g.DrawString(&orvel::TextFormat::Create(u",,+16"), name, 120.0f, F(top + 8), CENTER_TOP);
      // The two formats swap the lines: the name given at top + 8 moves 16 down to top + 24, and
      // the phrase given at top + 24 moves 16 up to top + 8.
      g.DrawString(&orvel::TextFormat::Create(u",,-16"), LT(u"に申請しました。"), 120.0f, F(top + 24), CENTER_TOP);
    }
  } else {
    g.DrawString(name, 120.0f, F(top + 12), CENTER_TOP);
  }
  // The player's leader, rank badge and rank, once the details have a rank.
  const std::optional<FriendInfo> info = friend_ && !confirm ? GetFriendInfo(IdNumber(friend_->GetFriendId()))
                                                             : std::nullopt;
  // FillChallenge stores -1 when the service's row carries no rank, so an entry can exist and
  // still have none to show.
  if (info && info->Rank != -1) {
    // The leader is tested apart from the rank: a refresh stores the rank even when the leader's
    // text could not be read.
    if (info->Leader) {
      drawPilot(g, *info->Leader, w[WNDRET_BOX_LEFT] + 24, top + 56, 2, loop_);
    }
    // Under the name line the rank stands in the middle; the removal's two
    // lines take that place, so there it stands at the right, across from
    // the pilot.
    drawRank(g, type_ == TYPE_REFUSE2 ? w[WNDRET_BOX_RIGHT] - 28 : 120, top + 28, info->Rank);
  }
  // These defaults are the wording of TYPE_REFUSE2, which has no case below. TYPE_REFUSE changes
  // only the first command and keeps the note and the second.
  const char16_t* note = u"※相手には通知されません※";
  const char16_t* first = u"削除する";
  const char16_t* second = u"もどる";
  switch (type_) {
    case TYPE_APPLY: note = u"承認まで時間がかかります"; first = u"申請する"; second = u"やめる"; break;
    case TYPE_APPLY_CONFIRM: note = u"許可されるまでお待ちください"; first = u"友達に知らせよう"; second = u"閉じる"; break;
    case TYPE_APPROVE: note = u"反映まで時間がかかります"; first = u"承認する"; second = u"拒否する"; break;
    // One page serves both removing a friend and turning down a request, and IsFriend picks the
    // word. Without a friend_ it is the wording for a request.
    case TYPE_REFUSE: first = friend_ && friend_->IsFriend() ? u"削除する" : u"拒否する"; break;
    default: break;
  }
  g.SetColor(181, 181, 186);
  g.DrawString(LT(note), 120.0f, F(top + 48), CENTER_TOP);
  // On the confirm page the commands move 8 left and 24 right, so they stand 32 points further
  // apart than on the other pages.
  drawTwoChoice(g, w, LT(first), LT(second), confirm ? -8 : 0, confirm ? 24 : 0);
}

void FriendForm::drawRank(Graphics& g, int32_t x, int32_t y, int32_t rank) {
  // The badge left of x, the rank's digits right of it.
  AppData& app = AppData::GetInstance();
  const auto& game = app.resGame_;
  // A missing badge bank only leaves the badge out. The digits below have their own test and are
  // drawn either way.
  if (game && !game->seb.IsNull() && RESGAME_GUILD_RANK < game->seb.Length() && game->seb[RESGAME_GUILD_RANK]) {
    game->DrawSeb(g, F(x - 22), F(y), RESGAME_GUILD_RANK, 1);
  }
  const auto& com = app.resCom_;
  if (com && !com->seb.IsNull() && RESCOM_NUM32 < com->seb.Length() && com->seb[RESCOM_NUM32]) {
    app.DrawNumImage(g, RESCOM_NUM32, int64_t{rank}, F(x), F(y), 0, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  } else {
    // Without the digit images the rank is written as plain text at the same place. This changes
    // the graphics colour, so callers set theirs again before drawing more text.
    g.SetColor(0, 0, 0);
    g.DrawString(orvel::JInteger::ToString(rank), F(x), F(y), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  }
}

void FriendForm::drawReport(Graphics& g) {
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_ABOUT_FRIEND) {
    const WindowLayout w = DrawWindow(g, 224, 173, LT(u"フレンドについて"), 4, 4, 4, 0);
    const String text =
        LT(u"全国に散らばるユーザーを<br>フレンドとして最大<0>人まで<br>登録できます。<br>IDを聞いて友達<br>に申請してみましょう。",
           orvel::JInteger::ToString(friendData_ ? friendData_->FRIEND_MAX : 0));
    // The line breaks are replaced after LT has filled in the text, so the marks are handled in
    // whatever text it returns. The x centres the 204 wide box: in a content width of 216 it
    // starts 6 points in.
    orvel::TextLayout::Draw(g, orvel::StringUtil::Replace(text, u"<br>", u"\n"),
                            F(w[WNDRET_BOX_LEFT] + (w[WNDRET_BOX_WIDTH] - 204) / 2), F(w[WNDRET_TOP] + 8), 204.0f, 128.0f,
                            static_cast<int32_t>(0xFF000000), 4, CENTER_TOP, false);
    // The leader at the lower left, the talking assistant at the lower right.
    if (const auto leader = app.GetLeader()) {
      drawPilot(g, *leader, w[WNDRET_BOX_LEFT] + 20, w[WNDRET_BOTTOM] - 24, 2, loop_);
    }
    const auto res = GetResource();
    if (res && !res->seb.IsNull() && RESFRIEND_SEB_TALK_ASSIST00R < res->seb.Length() &&
        res->seb[RESFRIEND_SEB_TALK_ASSIST00R]) {
      // The frame moves on once in four counts of loop_ and wraps at the bank's length: with 3
      // frames, loop_ 14 gives 14 / 4 = 3 and then frame 0. The max keeps a bank without frames
      // from causing a division by zero.
      res->DrawSeb(g, F(w[WNDRET_BOX_RIGHT] - 20), F(w[WNDRET_BOTTOM] - 24), RESFRIEND_SEB_TALK_ASSIST00R,
                   loop_ / 4 % std::max(1, res->seb[RESFRIEND_SEB_TALK_ASSIST00R]->GetMaxFrame()));
    }
    // The returned rectangle is dropped on purpose, since the area registered at the end of this
    // method covers the command along with the whole screen.
    DrawCommand(g, LT(u"閉じる"), 120, w[WNDRET_BOTTOM] - 19, Graphics::ANCHOR_CENTER, true, 10, true);
  } else {
    const WindowLayout w = DrawWindow(g, 212, 118, LT(u"報告"), 4, 4, 4, 0);
    drawExclamations(g, w);
    g.SetColor(0, 0, 0);
    orvel::TextLayout::Draw(g, orvel::StringUtil::Replace(message_, u"<br>", u"\n"), F(w[WNDRET_BOX_LEFT] + 34),
                            F(w[WNDRET_BOX_TOP] + 8), 140.0f, 44.0f, static_cast<int32_t>(0xFF000000), 4,
                            Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false);
    g.SetColor(181, 181, 186);
    g.DrawString(&orvel::TextFormat::Create(u"10,,+1"), text_, 120.0f, F(w[WNDRET_BOTTOM] - 23), CENTER_TOP);
    drawPushMark(g, w);
  }
  // Any tap is select.
  GameView::AddTouch(g, GameView::ID_DLGCMD, -1000, -1000, 3000, 3000, 0);
}

void FriendForm::drawFinger(Graphics& g, int32_t x, int32_t y) {
  const auto& com = AppData::GetInstance().resCom_;
  // This test has to stay ahead of the drawing, which dereferences both the set and the bank to
  // read the current frame. Without the bank the page simply has no finger.
  if (!HasBank(com, AppData::RESCOM_FINGER_L)) return;
  com->DrawSeb(g, F(x), F(y), AppData::RESCOM_FINGER_L, com->seb[AppData::RESCOM_FINGER_L]->GetCurFrame());
}

void FriendForm::drawBadges(Graphics& g, int32_t x, int32_t y, const FriendInfo& info) {
  AppData& app = AppData::GetInstance();
  const auto& com = app.resCom_;
  // Frames under a local matrix scale about the place they are drawn at.
  g.PushMatrix(orvel::Matrix::Scale(0.84f, 0.84f, 0, 0));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  int32_t cx = x;
  if (info.ArenaExist_) {
    if (HasBank(com, RESCOM_ARENA_SCORE)) com->DrawSeb(g, F(cx), F(y), RESCOM_ARENA_SCORE, 0);
    if (HasBank(com, RESCOM_NUM_ARENA_SCORE)) {
      app.DrawNumImage(g, RESCOM_NUM_ARENA_SCORE, int64_t{info.ArenaScore_}, F(cx + 16), F(y), 0,
                       Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    } else {
      g.SetColor(0, 0, 0);
      g.DrawString(orvel::JInteger::ToString(info.ArenaScore_), F(cx + 16), F(y),
                   Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    }
    // The rank moves right only when the arena score was drawn. Without one it takes the score's
    // place at x.
    cx += 56;
  }
  // drawRank puts its badge 22 left of the x it is given, so adding 22 starts the badge at cx. For
  // x = 36 the badge starts at 36 and the digits at 58, or at 92 and 114 after an arena score.
  if (info.Rank != -1) drawRank(g, cx + 22, y, info.Rank);
}

void FriendForm::drawListHeader(Graphics& g, const WindowLayout& w) {
  AppData& app = AppData::GetInstance();
  const int32_t left = w[WNDRET_BOX_LEFT];
  const int32_t right = w[WNDRET_BOX_RIGHT];
  const int32_t top = w[WNDRET_TOP];
  // The header's box, above the rows.
  if (HasBank(app.resCom_, AppData::RESCOM_FUKIBOX)) app.DrawBox(g, left, top + 1, right, w[WNDRET_BOX_TOP] - 3);
  // The player's leader at the right, the team's rank badge at the left.
  if (leader_) drawPilot(g, *leader_, right - 18, top + 40, 3, loop_);
  if (teamRank_ != -1) drawRank(g, left + 26, top + 6, teamRank_);
  // Pushed only after the pilot and the rank, so that the rank's plain text keeps the page's font.
  // The guard restores the font for the rows.
  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  g.SetColor(60, 100, 200);
  g.DrawString(LT(u"あなたのID"), F(left + 56), F(top + 4), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  g.SetColor(0, 0, 0);
  g.DrawString(Grouped(friendData_ ? friendData_->GetFriendID() : String(u"")), F(right - 40), F(top + 4),
               Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  g.SetColor(60, 100, 200);
  g.DrawString(LT(u"プレイ評価"), F(left + 56), F(top + 20), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  g.SetColor(0, 0, 0);
  // The high score is asked for only when sysSave_ is there; until then the header shows 0.
  g.DrawString(Comma(app.sysSave_ ? app.GetHighScore() : 0) + u"pt", F(right - 40), F(top + 20),
               Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
}

void FriendForm::drawPlayerRow(Graphics& g, const Friend& who, int32_t x, int32_t y, int32_t rw, int32_t row,
                               int32_t requests) {
  AppData& app = AppData::GetInstance();
  // requests does two jobs: above 0 it marks the row as a request, and its value is the number
  // waiting. Friend rows pass 0.
  const bool request = requests > 0;
  const std::optional<FriendInfo> info = GetFriendInfo(IdNumber(who.GetFriendId()));
  g.SetColor(255, 255, 255);
  g.FillRect(F(x), F(y), F(rw), 30.0f);
  std::shared_ptr<AreaData> area;
  if (!request) {
    // The picture of the friend's area across the row, washed out.
    area = info ? info->GetArea() : FirstArea(app);
    // The area can still be null here, from a friend's details as well as from an empty table. The
    // row then keeps its plain white ground.
    if (area && HasBank(app.resCom_, RESCOM_FIELD_BAR)) {
      app.DrawSebRepeat(g, *app.resCom_, x, y, RESCOM_FIELD_BAR, area->icon_, rw, 30);
      g.SetColor(255, 255, 255, 100);
      g.FillRect(F(x), F(y), F(rw), 30.0f);
    }
  }
  g.SetColor(31, 80, 75);
  g.DrawRect(F(x), F(y), F(rw - 1), 29.0f);
  if (info && info->Leader) drawPilot(g, *info->Leader, x + 16, y + 28, 3, loop_);
  g.SetColor(0, 0, 0);
  const String name = LT(u"<0>さん", DisplayName(who));
  if (request) {
    // The requester's badges stand right of the name.
    NameLine(g, name, x + 36, y + 2, info ? rw - 84 - 4 - 36 : rw - 4 - 36);
    // The badges start 84 from the row's right end, and the name's room stops 4 short of them. In
    // a row 200 wide the name has 200 - 84 - 4 - 36 = 76 points, from 36 to 112, and the badges
    // begin at 116.
    if (info) drawBadges(g, x + rw - 84, y + 3, *info);
    // Black is set again because drawBadges may have changed the colour.
    g.SetColor(0, 0, 0);
    g.DrawString(LT(u"から申請があります。"), F(x + 36), F(y + 16), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    // The row itself stands for the first request, so the count names the others: with 3 waiting
    // it says 2.
    if (requests > 1) {
      g.DrawString(&orvel::TextFormat::Create(u"10,,+1"), LT(u"他<0>件", orvel::JInteger::ToString(requests - 1)),
                   F(x + rw - 4), F(y + 16), Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
    return;
  }
  if (info) drawBadges(g, x + 36, y + 17, *info);
  // The right limit for the name line. The match button below pulls it in, so it must be final
  // before room is worked out.
  int32_t nameRight = x + rw - 4;
  if (type_ == TYPE_FRIEND_MATCH) {
    // The match button gives KEY_USER1 on this row.
    const int32_t value = Tv(GameView::VALUE_SELECT, row);
    // ready only picks the button's look. The touch area is registered in both cases, so whoever
    // handles the tap has to check the match again.
    const bool ready = CheckMatch(info, orvel::ClockTime::GetTime()) == MatchCheck::Ready;
    // This size and place hold when the button bank is missing: the word and the touch area are
    // still there, without a picture.
    int32_t bw = 48;
    int32_t bh = 22;
    int32_t bx = x + rw - 2 - bw;
    int32_t by = y + 4;
    if (HasBank(res_, RESMATCH_SEB_BUTTON)) {
      // The lobby's button, at half its size as the arena log shows it, so
      // that it and its word fit the row.
      constexpr float kScale = 0.5f;
      const orvel::Seb& bank = *res_->seb[RESMATCH_SEB_BUTTON];
      const int32_t frame = ready ? 2 : 0;
      const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL3, value);
      // The pressed picture is the frame after the resting one, 2 to 3 or 0 to 1. A bank that ends
      // before it keeps showing the resting frame.
      const int32_t shown = pressed && frame + 1 < bank.GetMaxFrame() ? frame + 1 : frame;
      // Measured on the resting frame, not on the shown one, so the button and its touch area keep
      // their size while it is held down.
      const auto r = bank.GetBoundingRect(frame);
      bw = r[2] / 2;
      bh = r[3] / 2;
      bx = x + rw - 2 - bw;
      by = y + (30 - bh) / 2;
      // Drawn so that the frame's halved box starts at (bx, by); the frame
      // scales about the place it is drawn at.
      g.PushMatrix(orvel::Matrix::Scale(kScale, kScale, 0, 0));
      // This guard ends with the block, so the touch area and the word below are placed without
      // the half scale.
      const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
      // The box's own offset is halved too. With bx = 170 and r[0] = -48 the frame is drawn at
      // 194, and its left edge lands at 194 - 24 = 170.
      res_->DrawSeb(g, F(bx) - kScale * F(r[0]), F(by) - kScale * F(r[1]), RESMATCH_SEB_BUTTON, shown);
    }
    auto option = Margins(0, 0, 0, 0);
    option->Keys(orvel::Canvas::KEY_USER1);
    // The id and value must stay the ones CheckTouch is asked about above, or the button would no
    // longer look pressed under a finger.
    GameView::AddTouch(g, GameView::ID_DLGSEL3, bx, by, bw, bh, value, option);
    g.PushFont(10);
    // The small font is gone at the end of this branch, so the name and area below are measured
    // and drawn in the row's font.
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    g.SetColor(255, 255, 255);
    g.DrawString(LT(u"対戦する"), F(bx + bw / 2), F(by + bh / 2), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    nameRight = bx - 4;
  } else {
    g.SetColor(30, 30, 30);
    g.DrawString(Comma(info ? info->Playoint : 0) + u"pt", F(x + rw - 4), F(y + 16),
                 Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  }
  // The name, then the area's name right-aligned beside it where both fit;
  // a name too long for that keeps the line to itself.
  const int32_t room = nameRight - (x + 36);
  // Both names and a gap of 6 must fit: 60 + 6 + 40 needs a room of 106, and at 105 the area is
  // left out. When the area is shown the name fits as well, so NameLine draws it at full size and
  // the two cannot meet.
  const bool areaShown = area && !String::IsNullOrEmpty(area->name_) &&
                         g.StringWidth(name) + 6 + g.StringWidth(area->name_) <= room;
  if (areaShown) {
    g.SetColor(60, 100, 200);
    g.DrawString(area->name_, F(nameRight), F(y + 2), Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  }
  g.SetColor(0, 0, 0);
  NameLine(g, name, x + 36, y + 2, room);
}

void FriendForm::drawList(Graphics& g) {
  const int32_t max = friendData_ ? friendData_->FRIEND_MAX : 0;
  const int32_t pages = PageCount(max);
  const String title = friendData_ ? friendData_->GetFriendName() : String(u"");
  // The page number and count are handed to the window only when the list can hold more than the
  // five slots of one page.
  const WindowLayout w = max > 5 ? DrawWindow(g, 230, 247, title, 4, 44, 21, 0, page_, pages)
                                 : DrawWindow(g, 230, 247, title, 4, 44, 21, 0);
  drawListHeader(g, w);
  // Both lists are copied once per drawing. The sizes given to SlotAt and the entries read by its
  // index therefore belong to the same state for all rows.
  const std::vector<Friend> friends = friendData_ ? friendData_->GetFriendList() : std::vector<Friend>();
  const std::vector<Friend> requests = friendData_ ? friendData_->GetApplyList() : std::vector<Friend>();
  const int32_t x = w[WNDRET_BOX_LEFT];
  const int32_t rw = w[WNDRET_BOX_WIDTH];
  for (int32_t row = 0; row < FRIEND_LIST_MAX; ++row) {
    // Slots are numbered through all pages, five to a page: row 2 on page_ 1 is slot 7.
    const Slot slot =
        SlotAt(row + 5 * page_, static_cast<int32_t>(friends.size()), static_cast<int32_t>(requests.size()), max);
    // A row beyond the slots gets neither a picture nor a touch area, so it cannot be tapped.
    if (slot.kind == Slot::Kind::None) continue;
    // Rows are 30 high and set 32 apart, which leaves a gap of 2 between them.
    const int32_t y = w[WNDRET_BOX_TOP] + 32 * row;
    // The row's area goes first: areas registered later are offered a touch
    // first, so the match button drawn on the row takes its own taps.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, rw, 30, Tv(GameView::VALUE_SELECT, row), Margins(5, 5, 0, 0));
    if (slot.kind == Slot::Kind::Empty) {
      g.SetColor(89, 167, 153);
      g.FillRect(F(x), F(y), F(rw), 30.0f);
      g.SetColor(255, 255, 255);
      g.DrawString(&orvel::TextFormat::Create(u"10,,+1"), LT(u"フレンドを探す"), F(x + rw / 2), F(y + 9), CENTER_TOP);
    } else if (slot.kind == Slot::Kind::Request) {
      // However many requests wait, the slot shows the first one, and the number goes along for
      // the row's text.
      drawPlayerRow(g, requests.front(), x, y, rw, row, static_cast<int32_t>(requests.size()));
    } else {
      drawPlayerRow(g, friends[static_cast<size_t>(slot.index)], x, y, rw, row, 0);
    }
    if (select_ == row) drawFinger(g, x + rw, y + 15);
  }
  const int32_t y = w[WNDRET_BOTTOM] - 19;
  const auto [x1, x2] = ChoicePlaces(w);
  // The cursor and the touch values name these two commands differently. The cursor is on select_
  // 5 with select2_ 0 or 1, while taps send 5 for the first and 6 for the second. Row values
  // therefore have to stay below 5.
  const auto a = DrawCommand(g, LT(u"ﾌﾚﾝﾄﾞ説明"), x1, y, Graphics::ANCHOR_CENTER, select_ == 5 && select2_ == 0, 10,
                                 select_ == 5 && select2_ == 0);
  GameView::AddTouch(g, GameView::ID_DLGSEL, a[0], a[1], a[2], a[3], Tv(GameView::VALUE_SELECT, 5),
                     Margins(20, 20, 10, 10));
  const auto b = DrawCommand(g, LT(u"IDを教える"), x2, y, Graphics::ANCHOR_CENTER, select_ == 5 && select2_ == 1, 10,
                                 select_ == 5 && select2_ == 1);
  GameView::AddTouch(g, GameView::ID_DLGSEL, b[0], b[1], b[2], b[3], Tv(GameView::VALUE_SELECT, 6),
                     Margins(20, 20, 10, 10));
}

}  // namespace game
