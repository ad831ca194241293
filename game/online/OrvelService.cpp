#include "game/online/OrvelService.h"

#include <mutex>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/ArenaLog.h"
#include "game/online/CoinManager.h"
#include "game/online/InstallManager.h"
#include "game/online/MyFriend.h"
#include "game/online/MyLineup.h"
#include "game/online/MyMigration.h"
#include "game/online/MyNotify.h"

namespace game {

using orvel::StreamUtil;
using orvel::String;

namespace {
std::mutex g_mutex;
std::shared_ptr<OrvelService>& Installed() {
  static std::shared_ptr<OrvelService> service;
  return service;
}
std::shared_ptr<OrvelService>& Own() {
  static std::shared_ptr<OrvelService> client;
  return client;
}

// A sub-record of a tail: its length (-1 for none), then its bytes.
void WriteSub(const std::shared_ptr<orvel::OutputStream>& os, const orvel::ByteArray& bytes) {
  StreamUtil::Write(os, bytes, true);
}
orvel::ByteArray ReadSub(const std::shared_ptr<orvel::InputStream>& stream) { return StreamUtil::Read(stream, true); }
bool BytesRemain(const std::shared_ptr<orvel::InputStream>& stream) { return stream->Remaining() > 0; }

// Hands a system-save sub-record to its reader. The reader sees only the
// bytes its length framed, so a damaged record cannot reach into the next
// one; the readers change nothing until they have read everything, so one
// that fails leaves its sub-service as it was (fresh at launch) while the
// others still load.
template <class Reader>
void LoadSub(const char16_t* what, const orvel::ByteArray& bytes, Reader&& reader) {
  try {
    reader(bytes);
  } catch (const std::exception& e) {
    orvel::Log::Info(String(what) + u": damaged record skipped", e);
  }
}
}  // namespace

OrvelService& OrvelService::GetInstance() {
  std::lock_guard lock(g_mutex);
  if (Installed()) return *Installed();
  if (!Own()) {
    Own() = std::make_shared<OrvelService>();
    orvel::OrvelBase::SetInstance(Own());
  }
  return *Own();
}

void OrvelService::InstallForTest(std::shared_ptr<OrvelService> service) {
  std::lock_guard lock(g_mutex);
  Installed() = std::move(service);
}

void OrvelService::ResetForTest() {
  std::lock_guard lock(g_mutex);
  if (Own()) orvel::OrvelBase::SetInstance(nullptr);
  Own().reset();
}

int32_t OrvelService::GetFriendIdInt() { return orvel::OrvelBase::GetInstance().GetFriendIdInt(); }

void OrvelService::ConnectArenaLogInsert(const ArenaLog& /*log*/) {}

std::vector<std::shared_ptr<ArenaLog>> OrvelService::ConnectArenaLogList(int64_t /*time*/) { return {}; }

// --- life cycle ------------------------------------------------------------------

void OrvelService::OnInit() {
  MyFriend::GetInstance();
  MyNotify::GetInstance();
  MyLineup::GetInstance().Init();
  MyInstall::GetInstance().Init();
  MyCoin::GetInstance().Init();
  MyMigration::GetInstance().Init();
  On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

void OrvelService::OnStart() {
  if (GetAppliVersion() < GetLatestVersion()) {
    ForcedUpdate();
    return;
  }
  StartFriends();
}

void OrvelService::OnNewGame(bool take) {
  MyFriend::GetInstance().NewGame(take);
  MyCoin::GetInstance().NewGame(take ? 1 : 0);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

void OrvelService::Save() { AppData::GetInstance().SaveSystem(); }

void OrvelService::SaveAll() {
  AppData& app = AppData::GetInstance();
  if (app.save_) {
    app.SaveGame(true, true);
    app.SaveGame(false, true);
  }
  app.SaveSystem();
}

void OrvelService::OnSaveGameBegin() {
  std::vector<std::pair<int64_t, int64_t>> pairs;
  for (const CoinLogRecord& record : MyCoin::GetInstance().GetLog()) {
    if (record.Before != record.After) {
      pairs.emplace_back(record.Time, static_cast<int64_t>(record.After) - record.Before);
    }
  }
  SendCoinLog(pairs, true);
}

// --- forced update -------------------------------------------------------------------

String OrvelService::StoreUrl() {
  const String pkg = orvel::OrvelPlugin::GetPackageName();
  return String(u"market://details?id=") + pkg +
         u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D" + pkg +
         u"_lite%26utm_campaign%3Dbanner";
}

void OrvelService::ForcedUpdate() {
  auto dialog = SubForm::MakeDialog(OrvelText::LT(u"ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います"));
  FormManager& forms = FormManager::GetInstance();
  forms.Push(dialog);
  while (dialog->CheckUsable()) orvel::JThread::Sleep(FORCED_UPDATE_POLL_MILLIS);
  orvel::Canvas::OpenBrowser(StoreUrl());
  forms.RemoveAllForms();
}

// --- system-save tail ---------------------------------------------------------------

void OrvelService::OnWrite(const std::shared_ptr<orvel::OutputStream>& os) {
  WriteSub(os, MyMigration::GetInstance().Write());
  WriteSub(os, orvel::ByteArray(0));  // reserved
  WriteSub(os, MyFriend::GetInstance().Write());
  WriteSub(os, MyLineup::GetInstance().Write());
  WriteSub(os, MyInstall::GetInstance().Write());
  WriteSub(os, MyCoin::GetInstance().Write());
}

void OrvelService::OnLoad(const std::shared_ptr<orvel::InputStream>& stream) {
  // A length that runs past the end leaves no way to find the records
  // behind it: ReadSub raises and the record fails to load.
  if (Check(FLAG_MIGRATION_SYSTEM_SAVE_DATA)) {
    LoadSub(u"migration", ReadSub(stream), [](const orvel::ByteArray& b) { MyMigration::GetInstance().Load(b); });
  }
  ReadSub(stream);  // reserved
  LoadSub(u"friend", ReadSub(stream), [](const orvel::ByteArray& b) { MyFriend::GetInstance().Load(b); });
  LoadSub(u"line-up", ReadSub(stream), [](const orvel::ByteArray& b) { MyLineup::GetInstance().Load(b); });
  if (Check(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA)) {
    LoadSub(u"install bonus", ReadSub(stream), [](const orvel::ByteArray& b) { MyInstall::GetInstance().Load(b); });
  }
  if (BytesRemain(stream)) {
    LoadSub(u"medal wallet", ReadSub(stream), [](const orvel::ByteArray& b) { MyCoin::GetInstance().Load(b); });
  }
  On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

// --- game-save tail -------------------------------------------------------------------

void OrvelService::OnWriteGame(const std::shared_ptr<orvel::OutputStream>& os) {
  WriteSub(os, orvel::ByteArray(0));  // reserved
  WriteSub(os, MyFriend::GetInstance().WriteGame());
  // The reader takes the install slot only under the flag written ahead of
  // this tail, so a client that never set it writes none.
  if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) WriteSub(os, MyInstall::GetInstance().WriteGame());
  WriteSub(os, MyCoin::GetInstance().WriteGame());
}

void OrvelService::OnLoadGame(const std::shared_ptr<orvel::InputStream>& stream) {
  ReadSub(stream);  // reserved
  ReadSub(stream);  // friend slot: always empty
  MyFriend::GetInstance().LoadGame(orvel::ByteArray());
  if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) ReadSub(stream);
  if (BytesRemain(stream)) MyCoin::GetInstance().LoadGame(ReadSub(stream));
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

}  // namespace game
