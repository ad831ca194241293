/*
 * Connects the game's sub-services to the online client and carries the arena-log requests.
 * GetInstance makes one hub, whose constructor binds the services; the life-cycle methods then
 * pass start, new game, save and load on to them. Saving writes one length-framed record per slot
 * in a fixed order, and loading must read the slots in that same order, using flags or the
 * remaining bytes to tell which ones a record has. Two shared holders, the test service and the
 * game's own, are guarded by g_mutex.
 */
#include "game/online/OrvelService.h"

#include <mutex>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JLong.h"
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

// Hands a sub-record to its reader. The reader sees only the bytes its
// length framed, so a damaged record cannot reach into the next one; the
// readers change nothing until they have read everything, so one that fails
// leaves its sub-service as it was (fresh at launch) while the others still
// load. True when the reader took the record.
template <class Reader>
bool LoadSub(const char16_t* what, const orvel::ByteArray& bytes, Reader&& reader) {
  try {
    // Only the reader runs inside this try. Callers evaluate ReadSub as an argument before LoadSub
    // is entered, so a bad length is not caught here and fails the whole load, while bad content
    // costs just this one record.
    reader(bytes);
    return true;
  } catch (const std::exception& e) {
    orvel::Log::Info(String(what) + u": damaged record skipped", e);
    return false;
  }
}
}  // namespace

OrvelService::OrvelService()
    : apdat_(AppData::GetInstance()),
      friend_(MyFriend::GetInstance()),
      lineup_(MyLineup::GetInstance()),
      install_(MyInstall::GetInstance()),
      coin_(MyCoin::GetInstance()),
      notify_(MyNotify::GetInstance()),
      migration_(MyMigration::GetInstance()) {}

OrvelService& OrvelService::GetInstance() {
  std::lock_guard lock(g_mutex);
  // An installed service wins without being registered as the OrvelBase instance here; only the
  // game's own client gets that below.
  if (Installed()) return *Installed();
  if (!Own()) {
    // The constructor runs with g_mutex held, and the mutex is not recursive. None of the service
    // getters it calls may therefore call back into OrvelService::GetInstance on this thread.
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
  std::shared_ptr<OrvelService> own;
  {
    std::lock_guard lock(g_mutex);
    // Moving the pointer out empties the holder, so the next GetInstance makes a new client. The
    // local copy keeps the old one alive for the comparison below and lets it be destroyed after
    // the lock is released.
    own = std::move(Own());
  }
  // The addresses are compared so that an instance registered by someone else stays registered.
  if (own && orvel::OrvelBase::HasInstance() && &orvel::OrvelBase::GetInstance() == own.get()) {
    orvel::OrvelBase::SetInstance(nullptr);
  }
}

int32_t OrvelService::GetFriendIdInt() { return orvel::OrvelBase::GetInstance().GetFriendIdInt(); }

// --- arena logs --------------------------------------------------------------------

namespace {
String ArenaLogCgi(const char16_t* mode, int32_t friendId) {
  return String(OrvelService::ARENALOG_CGI) + orvel::OrvelBase::MakeQuery(u"mode", mode) +
         orvel::OrvelBase::MakeQuery(u"friendid", friendId);
}
}  // namespace

void OrvelService::ConnectArenaLogInsert(const ArenaLog& log) {
  if (!CheckUserId()) return;
  const String cgi = ArenaLogCgi(u"add", GetFriendIdInt()) + MakeQuery(u"vs_friendid", log.vsFriendid_) +
                     MakeQuery(u"key", log.key_) + MakeQuery(u"info", log.myInfo_) +
                     MakeQuery(u"result", log.result_) + MakeQuery(u"my_score", log.myScore_) +
                     MakeQuery(u"vs_score", log.vsScore_);
  Connect(cgi, log.data_, false, true);
}

std::vector<std::shared_ptr<ArenaLog>> OrvelService::ConnectArenaLogList(int64_t time) {
  if (!CheckUserId()) return {};
  const String cgi =
      ArenaLogCgi(u"list", GetFriendIdInt()) + MakeQuery(u"time", orvel::JLong::ToString(time / 1000));
  return ReadArenaLogList(Connect(cgi, orvel::ByteArray(), true, true));
}

std::shared_ptr<ArenaLog> OrvelService::ReadArenaLogPiece(const orvel::ByteArray& piece) {
  const auto stream = std::make_shared<orvel::ByteArrayInputStream>(piece);
  auto log = std::make_shared<ArenaLog>(ArenaLog::Defence);
  // The order of these reads is the wire format. Moving one would still read without an error
  // among the integers, but would put values in the wrong fields.
  log->vsFriendid_ = StreamUtil::ReadInt(stream);
  log->key_ = StreamUtil::ReadInt(stream);
  log->result_ = StreamUtil::ReadInt(stream);
  log->myScore_ = StreamUtil::ReadInt(stream);
  log->vsScore_ = StreamUtil::ReadInt(stream);
  // The cast comes before the multiplication because the product does not fit in 32 bits:
  // 1700000000 seconds become 1700000000000 milliseconds.
  log->timestamp_ = static_cast<int64_t>(StreamUtil::ReadInt(stream)) * 1000;
  log->vsInfo_ = StreamUtil::ReadString(stream);
  log->new_ = true;
  return log;
}

std::vector<std::shared_ptr<ArenaLog>> OrvelService::ReadArenaLogList(const orvel::Array<orvel::ByteArray>& pieces) {
  std::vector<std::shared_ptr<ArenaLog>> logs;
  // A null answer, such as a request that brought nothing, gives an empty list.
  if (pieces.IsNull()) return logs;
  for (const orvel::ByteArray& piece : pieces) logs.push_back(ReadArenaLogPiece(piece));
  return logs;
}

void OrvelService::ConnectArenaLogClear() {
  if (!CheckUserId()) return;
  Connect(ArenaLogCgi(u"clear", GetFriendIdInt()), orvel::ByteArray());
}

orvel::ByteArray OrvelService::ConnectArenaLogData(const ArenaLog& log) {
  if (!CheckUserId()) return orvel::ByteArray();
  return ReadArenaLogData(Connect(ArenaLogCgi(u"data", GetFriendIdInt()) + MakeQuery(u"vs_friendid", log.vsFriendid_) +
                                  MakeQuery(u"key", log.key_)));
}

orvel::ByteArray OrvelService::ReadArenaLogData(const orvel::ByteArray& answer) {
  return answer.IsNull() || answer.Length() == 0 ? orvel::ByteArray() : answer;
}

// --- life cycle ------------------------------------------------------------------

void OrvelService::OnInit() {
  lineup_.Init();
  install_.Init();
  coin_.Init();
  migration_.Init();
  // Raised even when no record is loaded, so that the first save already announces the slots it
  // writes. OnWriteGame leaves out the install slot while its flag is down.
  On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

void OrvelService::OnStart() {
  if (GetAppliVersion() < GetLatestVersion()) {
    ForcedUpdate();
    // Leaving here keeps the friend work from running in an outdated application.
    return;
  }
  StartFriends();
}

void OrvelService::OnNewGame(bool take) {
  friend_.NewGame(take);
  coin_.NewGame(take ? 1 : 0);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

void OrvelService::Save() { apdat_.SaveSystem(); }

void OrvelService::SaveAll() {
  if (apdat_.save_) {
    apdat_.SaveGame(true, true);
    apdat_.SaveGame(false, true);
  }
  apdat_.SaveSystem();
}

void OrvelService::OnSaveGameBegin() {
  std::vector<std::pair<int64_t, int64_t>> pairs;
  for (const CoinLogRecord& record : coin_.GetLog()) {
    // Entries that left the balance unchanged are not reported. Before 30 and After 50 give the
    // pair (Time, 20), and a decrease gives a negative amount; the cast makes the subtraction
    // 64-bit.
    if (record.Before != record.After) {
      pairs.emplace_back(record.Time, static_cast<int64_t>(record.After) - record.Before);
    }
  }
  SendCoinLog(pairs, true);
}

// --- forced update -------------------------------------------------------------------

String OrvelService::StoreUrl() {
  const String pkg = orvel::OrvelPlugin::GetPackageName();
  // "%3D" and "%26" are the encoded "=" and "&". They keep the whole referrer a single query
  // parameter; plain "&" signs would cut it off after utm_source.
  return String(u"market://details?id=") + pkg +
         u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D" + pkg +
         u"_lite%26utm_campaign%3Dbanner";
}

void OrvelService::ForcedUpdate() {
  auto dialog = SubForm::MakeDialog(OrvelText::LT(u"ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います"));
  FormManager& forms = FormManager::GetInstance();
  // The dialog has to be pushed before the loop starts waiting on it. The loop blocks the calling
  // thread, so the thread that lets the player close the dialog must be a different one.
  forms.Push(dialog);
  while (dialog->CheckUsable()) orvel::JThread::Sleep(FORCED_UPDATE_POLL_MILLIS);
  orvel::Canvas::OpenBrowser(StoreUrl());
  forms.RemoveAllForms();
}

// --- system-save tail ---------------------------------------------------------------

void OrvelService::OnWrite(const std::shared_ptr<orvel::OutputStream>& os) {
  // Every slot is written unconditionally, the reserved one included, because OnLoad finds records
  // by position alone. Leaving one out or swapping two would hand a reader its neighbour's bytes.
  WriteSub(os, migration_.Write());
  WriteSub(os, orvel::ByteArray(0));  // reserved
  WriteSub(os, friend_.Write());
  WriteSub(os, lineup_.Write());
  WriteSub(os, install_.Write());
  WriteSub(os, coin_.Write());
}

void OrvelService::OnLoad(const std::shared_ptr<orvel::InputStream>& stream) {
  // A length that runs past the end leaves no way to find the records
  // behind it: ReadSub raises and the record fails to load.
  if (Check(FLAG_MIGRATION_SYSTEM_SAVE_DATA)) {
    LoadSub(u"migration", ReadSub(stream), [this](const orvel::ByteArray& b) { migration_.Load(b); });
  }
  ReadSub(stream);  // reserved
  LoadSub(u"friend", ReadSub(stream), [this](const orvel::ByteArray& b) { friend_.Load(b); });
  LoadSub(u"line-up", ReadSub(stream), [this](const orvel::ByteArray& b) { lineup_.Load(b); });
  if (Check(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA)) {
    LoadSub(u"install bonus", ReadSub(stream), [this](const orvel::ByteArray& b) { install_.Load(b); });
  }
  // The wallet has no flag of its own. Being last, it is recognised by bytes still left, and a
  // record that ends before it leaves coin_ untouched.
  if (BytesRemain(stream)) {
    LoadSub(u"medal wallet", ReadSub(stream), [this](const orvel::ByteArray& b) { coin_.Load(b); });
  }
  // Raised only after the checks above, which need the flags as they stood for this record. From
  // here on they describe the next save, which contains all the slots.
  On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

// --- game-save tail -------------------------------------------------------------------

void OrvelService::OnWriteGame(const std::shared_ptr<orvel::OutputStream>& os) {
  WriteSub(os, orvel::ByteArray(0));  // reserved
  WriteSub(os, friend_.WriteGame());
  // The reader takes the install slot only under the flag written ahead of
  // this tail, so a client that never set it writes none.
  if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) WriteSub(os, install_.WriteGame());
  WriteSub(os, coin_.WriteGame());
}

void OrvelService::OnLoadGame(const std::shared_ptr<orvel::InputStream>& stream) {
  // The slots before the wallet's are read whole and dropped: whatever their
  // bytes hold, the tail goes on behind them.
  ReadSub(stream);  // reserved
  ReadSub(stream);  // friend slot: always empty
  // The friend service still gets its load call, but with a null array in place of the slot's
  // bytes.
  friend_.LoadGame(orvel::ByteArray());
  // Although its content is dropped, the install slot must be consumed when present, or the wallet
  // would be read from the wrong position.
  if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) ReadSub(stream);
  if (BytesRemain(stream)) {
    // The wallet held the game played before: a record it refuses must not
    // leave those medals in the game being loaded.
    if (!LoadSub(u"medal wallet game", ReadSub(stream), [this](const orvel::ByteArray& b) { coin_.LoadGame(b); })) {
      coin_.NewGame(0);
    }
  }
  // Set after the check above for the same reason as in OnLoad: the next game save will then
  // include the install slot and say so.
  On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
}

}  // namespace game
