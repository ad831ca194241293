#pragma once
// The game's client of the online service: the one OrvelBase instance once
// made. It ties the game's sub-services into the client's life cycle: their
// records follow the client's record in the system save (the system-save
// tail) and its block in every game save (the game-save tail), and a new
// game resets them. It also carries the arena's requests: game-data rows and
// the arena logs ("arena_log.php"), which a player without a user id never
// sends. Tests install their own service.
//
// The system-save tail: migration, reserved, friend, line-up, install-bonus
// and medal-wallet sub-records, each behind its int32 length (-1: none). The
// game-save tail: reserved, friend (always empty), install (empty) and the
// wallet's game record. Records written before a sub-service stored its
// record hold -1 there and load as that sub-service's defaults. Each
// sub-record is read whole by its length first, so its reader sees only its
// own bytes. A system-save sub-record its reader refuses is skipped (logged):
// that sub-service stays as it was and the others load. A wallet game record
// its reader refuses is skipped too, and the wallet starts that game as a new
// game does (an empty free set, no ledger records, no change log), never
// with the medals of the game played before. A length past the end fails the
// record.
//
// The hub binds the game state and the sub-services once, when it is made:
// they are the process's singletons, so the references hold for its life.
// Tests that replace one of them (ResetForTest) make the game's hub be made
// again; a hub a test installs is made after the services it should see.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/core/OrvelText.h"

namespace orvel {
class LineupManager;
}  // namespace orvel

namespace game {

class AppData;
class ArenaLog;
class MyCoin;
class MyFriend;
class MyInstall;
class MyMigration;
class MyNotify;

class OrvelService : public orvel::OrvelBase {
 public:
  // Bits of the service flag word marking sub-records that older records
  // lack: two of the system-save tail (low half), one of the game-save tail
  // (high half).
  static constexpr int32_t FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA = 1;
  static constexpr int32_t FLAG_MIGRATION_SYSTEM_SAVE_DATA = 2;
  static constexpr int32_t FLAG_INSTALL_BONUS_GAME_SAVE_DATA = 0x200000;
  static constexpr const char16_t* ARENALOG_CGI = u"arena_log.php";

  // Binds the game state, then the friend, line-up, install-bonus, wallet,
  // notification and migration services, making those not made yet.
  OrvelService();
  ~OrvelService() override = default;

  // The installed test service, else the game's client, made and registered
  // as the OrvelBase instance on first use.
  static OrvelService& GetInstance();
  // Tests only: a service in place of the game's (null restores it).
  static void InstallForTest(std::shared_ptr<OrvelService> service);
  // Tests only: forgets the game's client (an installed service stays) and
  // unregisters it where it is the OrvelBase instance.
  static void ResetForTest();

  // The player's friend id on the service.
  virtual int32_t GetFriendIdInt();
  // The arena-log requests, each with the own friend id. Without a user id
  // they send nothing: the list is empty, the data none.
  // Sends an attack of the player: the other player, the key, the own team
  // text, the result and both score changes, with the attacking team (the
  // log's data) as the body.
  virtual void ConnectArenaLogInsert(const ArenaLog& log);
  // The attacks on the player since time (ms; sent in seconds), as new
  // defence logs. A piece that does not read fails the whole list.
  virtual std::vector<std::shared_ptr<ArenaLog>> ConnectArenaLogList(int64_t time);
  // Drops the attacks on the player the service holds.
  virtual void ConnectArenaLogClear();
  // The attacking team of a defence log (the other player and the key), as
  // the "d0" bytes; null when the service has none.
  virtual orvel::ByteArray ConnectArenaLogData(const ArenaLog& log);
  // The readers of those answers, as the requests read them. A list piece:
  // int32 other player, key, result, own and other score change, time in
  // seconds, then the other team's text; a new defence log, its time in
  // milliseconds. A short piece raises the stream's error.
  static std::shared_ptr<ArenaLog> ReadArenaLogPiece(const orvel::ByteArray& piece);
  // One log a piece, in their order; a piece that does not read fails them
  // all.
  static std::vector<std::shared_ptr<ArenaLog>> ReadArenaLogList(const orvel::Array<orvel::ByteArray>& pieces);
  // The data answer: null when it is null or empty, else its bytes.
  static orvel::ByteArray ReadArenaLogData(const orvel::ByteArray& answer);

  // --- life cycle and save tails ---------------------------------------------
  void OnInit() override;
  // The client's "start" process (boot worker): an application older than
  // the latest version the service announced runs the forced update and
  // nothing else; otherwise the friend work (StartFriends).
  void OnStart() override;
  // With a nickname registered: registers the team name and the own minutes,
  // stores the team name in the system save, refreshes the friend lists and,
  // below FRIEND_FREE_MAX friends, fetches a random player, moving the start
  // progress to 60, 80 and 100. A failure is logged and ends the work.
  void StartFriends();
  void OnLoad(const std::shared_ptr<orvel::InputStream>& stream) override;
  void OnWrite(const std::shared_ptr<orvel::OutputStream>& os) override;
  void OnNewGame(bool take) override;
  void OnLoadGame(const std::shared_ptr<orvel::InputStream>& stream) override;
  void OnWriteGame(const std::shared_ptr<orvel::OutputStream>& os) override;
  // The system save; failures go to the caller.
  void Save() override;
  // With a game loaded: the automatic save, then the normal save, both at
  // once; then (and alone without a game) the system save.
  void SaveAll() override;
  // Reports the medal wallet's changes as the coin log.
  void OnSaveGameBegin() override;
  void OnSaveGameEnd() override {}

  // --- forced update ------------------------------------------------------------
  static constexpr int32_t FORCED_UPDATE_POLL_MILLIS = 10;
  // This application's store page, with the house-ad referrer.
  static orvel::String StoreUrl();
  // Shows "ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います" and waits (a worker, polling) until the
  // player closed it, then opens the store page and removes every form, so
  // the application ends.
  void ForcedUpdate();

 protected:
  AppData& apdat_;
  MyFriend& friend_;
  orvel::LineupManager& lineup_;
  MyInstall& install_;
  MyCoin& coin_;
  MyNotify& notify_;
  MyMigration& migration_;
};

}  // namespace game
