/*
 * Covers the shared picture pack, the title screen's card, the friend list's slot and cursor
 * arithmetic, and the building of error texts. The card loads the pack on demand and combines it
 * with copies of the service's random player and cached details. The slot and cursor functions
 * work only on the numbers passed in, so equal counts give the same layout to every caller. A
 * failure's text is split into pieces first, and their number picks between a dialog and an error
 * page.
 */
#include "game/online/FriendForm.h"

#include <mutex>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/OrvelService.h"
#include "game/online/MyFriend.h"

namespace game {

namespace {
// Not recursive: code holding it must not call LoadResource, GetResource or SetResource.
std::mutex g_resLock;
}  // namespace

// Guarded by g_resLock: the title screen's loading and the screens' drawing
// reach it from different threads.
std::shared_ptr<orvel::ResourceManager> FriendForm::resFriend_;

FriendForm::FriendForm(int32_t type, std::optional<Friend> target)
    : MyFormBase(FORMID_FRIEND), type_(type), friend_(std::move(target)) {}

String FriendForm::ToString() const { return String(u"FriendForm:") + orvel::JInteger::ToString(type_); }

bool FriendForm::Finish() {
  const bool done = MyFormBase::Finish();
  // Only this page's own pictures go; the shared pack stays loaded for the other screens.
  if (res_) res_->Dispose();
  res_.reset();
  return done;
}

void FriendForm::LoadResource() {
  std::lock_guard lock(g_resLock);
  // Only a successful load is remembered, so after a missing or unreadable pack the next call
  // reads storage again.
  if (resFriend_) return;
  try {
    const orvel::ByteArray bytes = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, u"friend.dat");
    if (bytes.IsNull()) return;
    auto pack = std::make_shared<orvel::ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(bytes, 3);
    // Published only after Load has returned, so a throw there leaves no half-read pack behind.
    resFriend_ = std::move(pack);
  } catch (const std::exception& e) {
    orvel::Log::Info(u"friend.dat", e);
  }
}

std::shared_ptr<orvel::ResourceManager> FriendForm::GetResource() {
  std::lock_guard lock(g_resLock);
  // The returned copy shares ownership, so a caller can finish drawing even if the pack is
  // replaced meanwhile.
  return resFriend_;
}

void FriendForm::SetResource(std::shared_ptr<orvel::ResourceManager> res) {
  std::lock_guard lock(g_resLock);
  resFriend_ = std::move(res);
}

std::optional<std::array<int32_t, 4>> FriendForm::DrawRandomFriend(orvel::Graphics& g, int32_t center, int32_t top) {
  LoadResource();
  const std::shared_ptr<orvel::ResourceManager> res = GetResource();
  FriendData* friends = FriendData::GetInstance();
  const std::optional<Friend> player = friends ? friends->GetRandomFriend() : std::nullopt;
  // Checked before the first draw call, so a card is never left half drawn.
  if (!res || !player) return std::nullopt;
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  res->DrawSeb(g, fx(center - 75), fx(top), RESFRIEND_SEB_RANDOM_BG, 0);
  const String shown = DisplayName(*player);
  g.SetColor(255, 255, 255);
  g.DrawString(LT(u"<0>さん", shown), fx(center), fx(top + 4), orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP);
  // The player's leader and rank once the details have a rank.
  std::optional<FriendInfo> info;
  try {
    info = GetFriendInfo(orvel::JInteger::ParseInt(player->GetFriendId()));
  } catch (const std::exception&) {
    // An id that is no number has no details.
  }
  if (info && info->Rank != -1) {
    if (info->Leader) drawPilot(g, *info->Leader, center - 32, top + 34, 2, FormManager::GetInstance().loopCounter_);
    drawRank(g, center, top + 24, info->Rank);
  }
  g.SetColor(85, 50, 16);
  g.DrawStringBold(LT(u"申請してみる"), fx(center), fx(top + 37), 0xFFF6DE,
                   orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP);
  res->DrawSeb(g, fx(center - 71), fx(top + 50), RESFRIEND_SEB_STUDENT, 2);
  res->DrawSeb(g, fx(center + 54), fx(top + 50), RESFRIEND_SEB_STUDENT, 1);
  res->DrawSeb(g, fx(center - 33), fx(top - 11), RESFRIEND_SEB_TRIAL, 0);
  return std::array<int32_t, 4>{center - 75, top, 150, 53};
}

FriendForm::Slot FriendForm::SlotAt(int32_t n, int32_t friends, int32_t requests, int32_t friendMax) {
  if (n < 0 || n >= friendMax) return {};
  // A full list hides the request row, as there is no room to accept anyone.
  const bool request = requests > 0 && friends < friendMax;
  int32_t k = n;
  if (request && friendMax < 6) {
    // The last slot is free here because friends is below friendMax. With 2 friends and a maximum
    // of 5, slots 0 and 1 are friends, 2 and 3 empty, 4 the request.
    if (n == friendMax - 1) return {Slot::Kind::Request, 0};
  } else if (request) {
    if (n == 0) return {Slot::Kind::Request, 0};
    // With a maximum of 10, slot 1 shows friend 0.
    k = n - 1;
  }
  if (k < friends) return {Slot::Kind::Friend, k};
  return {Slot::Kind::Empty, -1};
}

int32_t FriendForm::CursorUp(int32_t select, int32_t page, int32_t friendMax) {
  // Adding 5 modulo 6 steps back one without going negative: row 0 wraps to the footer, 5.
  const int32_t next = (select + 5) % 6;
  // With friendMax 7 on page 1, going up from the footer gives row 4, slot 9, which is past the
  // end; the result is row 6 mod 5 = 1, slot 6.
  if (next < 5 && next + 5 * page >= friendMax) return sys::Mod(friendMax - 1, 5);
  return next;
}

int32_t FriendForm::CursorDown(int32_t select, int32_t page, int32_t friendMax) {
  const int32_t next = (select + 1) % 6;
  if (next < 5 && next + 5 * page >= friendMax) return 5;
  return next;
}

int32_t FriendForm::CursorOnPage(int32_t select, int32_t page, int32_t friendMax) {
  if (select < 5 && select + 5 * page >= friendMax) return sys::Mod(friendMax - 1, 5);
  return select;
}

std::shared_ptr<FriendForm> FriendForm::MakeErrorMsgForm(const String& msg, const String& msgSub) {
  auto page = std::make_shared<FriendForm>(TYPE_ERROR_MSG);
  page->message_ = msg.IsNull() ? String(u"") : msg;
  page->text_ = msgSub.IsNull() ? String(u"") : msgSub;
  return page;
}

std::vector<String> FriendForm::ErrorPieces(const String& msg, const String& args, int32_t friendMax) {
  String text = String::IsNullOrEmpty(msg)
                    ? OrvelText::LT(u"通信できませんでした。|設定を確認し時間を|おいて挑戦して下さい。&ﾌﾚﾝﾄﾞは<friend_max>人まで登録できます")
                    : msg;
  // Filled before the arguments, so a marker inside an argument stays as it is.
  text = orvel::StringUtil::Replace(text, u"<friend_max>", orvel::JInteger::ToString(friendMax));
  if (!args.IsNull()) text = orvel::StringUtil::Replace(text, args);
  // Runs after the arguments went in, so bars they contain are dropped too, and an "&" in them
  // also splits the text.
  text = orvel::StringUtil::Replace(text, u"|", u"");
  std::vector<String> pieces;
  for (const String& piece : orvel::StringUtil::Split(text, u"&", false, false, false)) pieces.push_back(piece);
  // Callers read the first piece unchecked, so there must be at least one.
  if (pieces.empty()) pieces.emplace_back(u"");
  return pieces;
}

std::shared_ptr<orvel::FormBase> FriendForm::MakeErrorDialog(const String& msg, const String& args,
                                                              const FriendData& friendData) {
  const std::vector<String> pieces = ErrorPieces(msg, args, friendData.FRIEND_MAX);
  if (pieces.size() == 1) return SubForm::MakeDialog(pieces[0]);
  // Pieces after the second are not shown.
  return MakeErrorMsgForm(pieces[0], pieces[1]);
}

void FriendForm::ResetForTest() {
  {
    // The inner block releases this lock before the details cache is reset, so the two locks are
    // never nested here.
    std::lock_guard lock(g_resLock);
    resFriend_.reset();
  }
  ResetFriendInfoForTest();
}

}  // namespace game
