#include "game/online/FriendForm.h"

#include <mutex>
#include <utility>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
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

void FriendForm::ResetForTest() {
  std::lock_guard lock(g_resLock);
  ResFriend().reset();
}

}  // namespace game
