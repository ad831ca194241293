#include "game/online/FriendForm.h"

#include <mutex>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/online/MyFriend.h"

namespace game {

namespace {
std::mutex g_resLock;
std::shared_ptr<orvel::ResourceManager>& ResFriend() {
  static std::shared_ptr<orvel::ResourceManager> res;
  return res;
}
}  // namespace

FriendForm::FriendForm(int32_t type, std::optional<Friend> target)
    : MyFormBase(FORMID_FRIEND), type_(type), friend_(std::move(target)) {}

String FriendForm::ToString() const { return String(u"FriendForm:") + orvel::JInteger::ToString(type_); }

bool FriendForm::Init() {
  MyFormBase::Init();
  friendData_ = &MyFriend::GetInstance();
  LoadResource();
  if (type_ == TYPE_INPUT_NAME || type_ == TYPE_SEARCH) text_ = String(u"");
  if (type_ == TYPE_RENAME) text_ = friendData_->GetFriendName();
  return true;
}

bool FriendForm::Finish() { return MyFormBase::Finish(); }

void FriendForm::LoadResource() {
  std::lock_guard lock(g_resLock);
  if (ResFriend()) return;
  try {
    const orvel::ByteArray bytes = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, u"friend.dat");
    if (bytes.IsNull()) return;
    auto pack = std::make_shared<orvel::ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(bytes, 3);
    ResFriend() = std::move(pack);
  } catch (const std::exception& e) {
    orvel::Log::Info(u"friend.dat", e);
  }
}

std::shared_ptr<orvel::ResourceManager> FriendForm::GetResource() {
  std::lock_guard lock(g_resLock);
  return ResFriend();
}

void FriendForm::SetResource(std::shared_ptr<orvel::ResourceManager> res) {
  std::lock_guard lock(g_resLock);
  ResFriend() = std::move(res);
}

std::optional<std::array<int32_t, 4>> FriendForm::DrawRandomFriend(orvel::Graphics& g, int32_t center, int32_t top) {
  LoadResource();
  const std::shared_ptr<orvel::ResourceManager> res = GetResource();
  FriendData* friends = FriendData::GetInstance();
  const std::optional<Friend> player = friends ? friends->GetRandomFriend() : std::nullopt;
  if (!res || !player) return std::nullopt;
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  res->DrawSeb(g, fx(center - 75), fx(top), RESFRIEND_SEB_RANDOM_BG, 0);
  const String shown = AppData::GetInstance().RemoveDoubleWappenPhotoGraph(player->GetName());
  g.SetColor(255, 255, 255);
  g.DrawString(LT(u"<0>さん", shown), fx(center), fx(top + 4), orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP);
  g.SetColor(85, 50, 16);
  g.DrawStringBold(LT(u"申請してみる"), fx(center), fx(top + 37), 0xFFF6DE,
                   orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP);
  res->DrawSeb(g, fx(center - 71), fx(top + 50), RESFRIEND_SEB_STUDENT, 2);
  res->DrawSeb(g, fx(center + 54), fx(top + 50), RESFRIEND_SEB_STUDENT, 1);
  res->DrawSeb(g, fx(center - 33), fx(top - 11), RESFRIEND_SEB_TRIAL, 0);
  return std::array<int32_t, 4>{center - 75, top, 150, 53};
}

void FriendForm::ResetForTest() {
  std::lock_guard lock(g_resLock);
  ResFriend().reset();
}

}  // namespace game
