#include "game/online/OrvelService.h"

#include <mutex>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/ArenaLog.h"
#include "game/online/CoinManager.h"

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

void OrvelService::ConnectGameData(const orvel::String& /*tbname*/,
                                   const std::vector<orvel::GameDataRecord>& /*dataList*/) {}

void OrvelService::ConnectArenaLogInsert(const ArenaLog& /*log*/) {}

std::vector<std::shared_ptr<ArenaLog>> OrvelService::ConnectArenaLogList(int64_t /*time*/) { return {}; }

// --- life cycle ------------------------------------------------------------------

void OrvelService::OnInit() {
  MyCoin::GetInstance().Init();
  On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

void OrvelService::OnStart() {
  if (GetAppliVersion() < GetLatestVersion()) {
    ForcedUpdate();
    return;
  }
  // The friend registration and refresh follow only for a player with a
  // friend name, which needs the friend service; without it the start-up
  // work ends here.
}

void OrvelService::OnNewGame(bool take) {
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
  WriteSub(os, orvel::ByteArray());   // migration record: no migration service
  WriteSub(os, orvel::ByteArray(0));  // reserved
  WriteSub(os, orvel::ByteArray());   // friend record: no friend service
  WriteSub(os, orvel::ByteArray());   // line-up record: the line-up keeps nothing
  WriteSub(os, orvel::ByteArray());   // install-bonus record: no install service
  WriteSub(os, MyCoin::GetInstance().Write());
}

void OrvelService::OnLoad(const std::shared_ptr<orvel::InputStream>& stream) {
  if (Check(FLAG_MIGRATION_SYSTEM_SAVE_DATA)) ReadSub(stream);  // no migration service to take it
  ReadSub(stream);                                               // reserved
  ReadSub(stream);                                               // friend record
  ReadSub(stream);                                               // line-up record
  if (Check(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA)) ReadSub(stream);
  if (BytesRemain(stream)) MyCoin::GetInstance().Load(ReadSub(stream));
  On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

// --- game-save tail -------------------------------------------------------------------

void OrvelService::OnWriteGame(const std::shared_ptr<orvel::OutputStream>& os) {
  WriteSub(os, orvel::ByteArray(0));  // reserved
  WriteSub(os, orvel::ByteArray(0));  // friend slot: friends keep nothing per game
  // The reader takes the install slot only under the flag written ahead of
  // this tail, so a client that never set it writes none.
  if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) WriteSub(os, orvel::ByteArray(0));  // install slot
  WriteSub(os, MyCoin::GetInstance().WriteGame());
}

void OrvelService::OnLoadGame(const std::shared_ptr<orvel::InputStream>& stream) {
  ReadSub(stream);  // reserved
  ReadSub(stream);  // friend slot
  if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) ReadSub(stream);
  if (BytesRemain(stream)) MyCoin::GetInstance().LoadGame(ReadSub(stream));
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

// --- texts ------------------------------------------------------------------------------

String OrvelText::LT(const String& text) {
  // The game's own table of translations has no rows: what the language
  // tables do not translate stays as it is.
  return orvel::Language::TranslateText(text, true);
}

String OrvelText::LT(const String& text, const String& arg) {
  return orvel::StringUtil::Replace(LT(text), u"<0>", arg);
}

String OrvelText::LT(const String& text, int32_t arg) { return LT(text, String(std::to_string(arg))); }

}  // namespace game
