#pragma once
// The install bonus: medals that the studio's companion club app grants to
// this game. The game hands its bonus settings and the bonuses it already
// received to the companion app through the plug-in's bonus flow (request
// code 11000); the app answers with a response code and at most one bonus,
// which becomes medals (up to BONUS_MAX) only with the response 0.
//
// Its state is the install-bonus record, sub-record 5 of the service hub's
// system-save tail: a Property with one int (flags), one text (sent apps)
// and four byte arrays, of which
//   INSTALLSAVEB_INSTALL_BONUS: byte hasReceivedToday, long last received
//     time, int state, short n, n times (int install-data id, long time)
//   INSTALLSAVEB_GAME_APPLI_STATE_LIST: int m, m times (int app id, int flags)
// A record that holds no install sub-record (absent, length -1) keeps the
// state Init set.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/io/serial/Property.h"
#include "game/online/IbHelper.h"

namespace game {

class InstallManager {
 public:
  static constexpr int32_t REQUEST_CODE = 11000;
  static constexpr int32_t STATE_NONE = -1;
  static constexpr int32_t STATE_RECEIVE = 0;
  static constexpr int32_t STATE_PROVISION = 1;
  static constexpr int32_t LAYOUT_TYPE_ONEDAY_ONCE = 0;
  static constexpr int32_t LAYOUT_ORVEL_POINT_TASTE = 99;
  static constexpr int32_t INSTALLSAVEI_FALG = 0;
  static constexpr int32_t INSTALLSAVEI_END = 1;
  static constexpr int32_t INSTALLSAVES_SEND_APPLI = 0;
  static constexpr int32_t INSTALLSAVES_END = 1;
  static constexpr int32_t INSTALLSAVEB_INSTALL_BONUS = 0;
  static constexpr int32_t INSTALLSAVEB_GAME_APPLI_STATE_LIST = 1;
  static constexpr int32_t INSTALLSAVEB_END = 4;
  // Tries of the save after a bonus, and the pause between them (ms).
  static constexpr int32_t SAVE_TRIES = 3;
  static constexpr int32_t SAVE_RETRY_MILLIS = 500;
  // How long the boot-wait screen stays once the companion app closed (ms).
  static constexpr int32_t BOOT_WAIT_MILLIS = 1000;

  InstallManager();
  virtual ~InstallManager() = default;
  InstallManager(const InstallManager&) = delete;
  InstallManager& operator=(const InstallManager&) = delete;

  // The registered manager, or null before MyInstall::GetInstance.
  static InstallManager* GetInstance() { return instance_.load(); }

  int32_t LAYOUT_ID = 0;
  String BONUS_NAME{u"ﾎﾞｰﾅｽ"};
  int32_t BONUS_MAX = 100;

  // Rows {app price, rate}.
  virtual std::vector<std::vector<int32_t>> GetBonusItemRateTable() const;
  // Received today, no last time, no result or bonus, state -1, no lists.
  virtual void Init();
  // Lowers the value to BONUS_MAX, then Provisioning; true.
  virtual bool ExecuteApplyBonus(BonusItem& item);
  // Records the bonus when it is the latest flow's, then saves everything
  // (up to SAVE_TRIES times).
  virtual void Provisioning(const BonusItem& item);

  // The record; null or empty data keeps the current state.
  void Load(const ByteArray& data);
  // Switches the hub's install bit on and returns the record.
  ByteArray Write();
  void NewGame(bool /*take*/) {}
  void LoadGame(const ByteArray& /*data*/) {}
  // Switches the hub's game install bit on; an empty slot.
  ByteArray WriteGame();

  // The flow (worker): closes the companion app's screen behind a boot-wait
  // screen when it is open, then asks the companion app. True when a bonus
  // was applied, false when no result came; a result without a bonus, or
  // with a response other than 0, raises OrvelException with the result's
  // message and grants nothing. When no companion app answers (-2) the
  // no-install screen is pushed first. Ends with a system save and reserved
  // saves switched on again.
  bool LaunchBonusFlow();
  // The payload handed to the companion app.
  ByteArray WriteSendData(const String& objId) const;
  // True when a bonus may still come today: the layout is 0 and no bonus
  // came yet, or the next local midnight after the last one has come.
  bool EnableTodayBonus() const;
  bool EnableBonusItemData(const std::optional<BonusItem>& item) const;
  std::optional<InstallDataInfo> SearchInstallDataInfo(int32_t gid) const;
  IbHelper& GetIbHelper();
  // The account's user object id.
  static String GetUserObjectId();
  void SetIbResult(int32_t result, const String& message);
  void SetIbBonus(const std::optional<BonusItem>& item);
  std::optional<IbResult> GetIbResult() const;
  std::optional<BonusItem> GetIbBonus() const;

  int8_t GetHasReceivedToday() const;
  int64_t GetLastReceivedTimeMillis() const;
  int32_t GetState() const;
  std::vector<InstallDataInfo> GetInstallList() const;
  std::vector<GameAppliState> GetGameAppliStateList() const;

  static void LogDebug(const String& msg);
  static void LogError(const String& msg);

 protected:
  static void Register(InstallManager* manager) { instance_.store(manager); }
  // Lowers the bonus value to BONUS_MAX.
  void ClampToBonusMax(BonusItem& item);

 private:
  static orvel::Property NewRecord();
  // Saves everything, up to SAVE_TRIES times.
  static void saveAll();

  static inline std::atomic<InstallManager*> instance_{nullptr};

  mutable std::mutex lock_;  // guards everything below
  orvel::Property installSave_;
  int8_t hasReceivedToday_ = 1;
  int64_t lastReceivedTimeMillis_ = 0;
  std::unique_ptr<IbHelper> helper_;
  std::optional<IbResult> ibResult_;
  std::optional<BonusItem> ibBonus_;
  int32_t state_ = STATE_NONE;
  std::vector<InstallDataInfo> installList_;
  std::vector<GameAppliState> gameAppliStateList_;
};

// The game's install bonus: the medal currency up to 9999, rates {0, 200},
// {100, 60}; a bonus up to 9999 is granted in full, past the wallet's cap.
class MyInstall : public InstallManager {
 public:
  static MyInstall& GetInstance();
  // Tests only: forgets the manager; the game's hub, bound to it, is made
  // again.
  static void ResetForTest();

  MyInstall();
  std::vector<std::vector<int32_t>> GetBonusItemRateTable() const override;
  void Init() override;
  // Lowers the value to BONUS_MAX, shows the received-bonus window with it,
  // then Provisioning.
  bool ExecuteApplyBonus(BonusItem& item) override;
  // Adds the medals with the wallet's cap lifted (put back however the add
  // ends), then the base's recording.
  void Provisioning(const BonusItem& item) override;
  // Medals for an app price by the rate table; 0 for a negative price.
  int32_t GetBonusFromPrice(int32_t price) const;

 private:
  static std::unique_ptr<MyInstall>& slot();
};

}  // namespace game
