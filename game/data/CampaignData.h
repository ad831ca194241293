#pragma once
// A campaign of "campaigns.txt": a dated offer whose period follows the
// player's calendar. While it runs the player may succeed once a day or once
// a period (its judge), and the game answers with the success or failure
// scripts. Campaigns 2 and 3 promote one of the maker's other games
// (GameData), chosen at the start of each period.
//
// Columns 0-3 are not read; 4 id to 17 flag as the loader documents below.
// A row of fewer than 18 cells, a begin list of fewer than 4 entries or a
// platform list of fewer than 3 fails when it is read. Periods are kept in
// 64 bits.
//
// A promotion asks two things of the layers above the records, through
// hooks the boot screen installs when the game starts (InstallRecordHooks):
// the maker's line-up of games, and the dialog that offers the promoted
// game's installation. A promotion that needs a hook not installed fails
// with InvalidOperationException; choosing the game asks for the line-up
// before it changes anything.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/BaseData.h"

namespace orvel {
struct LineupData;
}  // namespace orvel

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class GameData;

class CampaignData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 18;
  static constexpr int32_t BEGIN_YEAR = 0;
  static constexpr int32_t BEGIN_MONTH = 1;
  static constexpr int32_t BEGIN_DAY = 2;
  static constexpr int32_t BEGIN_DAY_WEEK = 3;
  static constexpr int32_t JUDGE_ONE_DAY = 0;
  static constexpr int32_t JUDGE_ONE = 1;
  static constexpr int32_t JUDGESP_INSTALL = 0;
  static constexpr int32_t FLAG_LOST = 1;
  static constexpr int32_t FLAG_EMPHASIS_SUCCESS = 2;
  static constexpr int32_t FLAG_EMPHASIS_FAILURE = 4;
  static constexpr int32_t STATE_END = 2;
  static constexpr int32_t STATE_LOST = 3;
  static constexpr int32_t RESULT_NG = 0;
  static constexpr int32_t RESULT_OK = 1;
  static constexpr int32_t COUNT_SUCCEED = 0;
  static constexpr int32_t COUNT_FAILED = 1;
  static constexpr int32_t COUNT_END = 2;
  static constexpr int32_t ID_PR_GAME = 2;
  static constexpr int32_t ID_PR_GAME_FREE = 3;
  static constexpr int32_t EVENT_RESULT_FIRST = 580;
  static constexpr int32_t EVENT_RESULT = 581;
  static constexpr int32_t EVENT_FAILURE_FIRST = 567;
  static constexpr int32_t EVENT_FAILURE_COUNT = 5;
  static constexpr int32_t EVENT_PR_FAILURE = 618;
  static constexpr int32_t EVENT_PR_SUCCESS = 619;
  static constexpr int32_t EVENT_PR_FREE_FAILURE = 620;

  // The games of the maker's line-up; none while the list is not known.
  using LineupSource = std::function<std::optional<std::vector<orvel::LineupData>>()>;
  // Offers the game of that shown name for installation from the store link.
  using InstallOffer = std::function<void(const String& name, const String& storeLink)>;
  // Installs a hook; an empty function uninstalls it.
  static void SetLineupSource(LineupSource source);
  static void SetInstallOffer(InstallOffer offer);

  CampaignData() = default;
  explicit CampaignData(const String& src);

  void Load(const String& src);

  // The platform entry of the running build is 1.
  bool CheckPlatform() const;
  void ChangeState(int32_t state) { state_ = CheckPlatform() ? state : STATE_UNFINDED; }
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // Advances the period on the game clock and judges the campaign.
  void Update();
  // The period of the begin pattern that holds or follows today.
  void ResetPeriod();
  void judge();
  void Success();
  void Failure();
  void countUp(int32_t type);
  IntTable GetSuccessScript() const;
  IntTable GetFailureScript() const;
  // name, then year, month, day and weekday name of the period's start and
  // of its last hour, tab-separated.
  String GetArguments() const;
  // Runs event evdId with the promoted game's texts; nothing while none is
  // chosen.
  void ExecGamePREvent(int32_t evdId);
  // The store link of a package: the store scheme with the package and the
  // referrer of this campaign, each URL-encoded.
  String MakeStoreLink(const String& package) const;

  String name_;
  IntArray begin_ = IntArray(4);
  int32_t days_ = 1;
  int32_t judge_ = JUDGE_ONE_DAY;
  IntTable judgeScript_ = IntTable(0);
  int32_t judgeSpType_ = -1;
  String judgeSpContents_;
  IntTable successFirstScript_ = IntTable(0);
  IntTable successNormalScript_ = IntTable(0);
  IntTable failureFirstScript_ = IntTable(0);
  IntTable failureNormalScript_ = IntTable(0);
  IntArray platforms_ = IntArray(3);

  int32_t state_ = STATE_UNFINDED;
  int32_t happen_ = 0;
  int64_t lastUpdateTime_ = 0;
  std::array<int64_t, 2> period_{};
  std::array<int32_t, COUNT_END> dayCount_{};
  std::array<int32_t, COUNT_END> periodCount_{};
  std::array<int32_t, COUNT_END> totalCount_{};
  bool forceReset_ = false;
  int32_t result_ = RESULT_NG;

 private:
  std::shared_ptr<GameData> chosenGame() const;
  void choosePromotedGame();
  bool anyInstalled() const;
};

using CampaignDataPtr = std::shared_ptr<CampaignData>;

// One of the maker's other games, promoted by campaigns 2 and 3.
class GameData : public BaseData {
 public:
  static constexpr int32_t FLAG_UNPUBLISHED = 1;
  static constexpr int32_t STATE_COMPLETED = 1;

  GameData() = default;
  // A tab-separated line: pid, language, name, package, iPhone id, price,
  // flag.
  explicit GameData(const String& src);

  void ChangeState(int32_t state) { state_ = state; }
  int32_t GetPrice() const { return price_; }
  void NewGame() override { state_ = STATE_UNFINDED; }
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  int32_t pid_ = 0;
  int32_t language_ = 0;
  String name_;
  String package_;
  String appleId_;
  int32_t price_ = 0;
  int32_t state_ = STATE_UNFINDED;
};

using GameDataPtr = std::shared_ptr<GameData>;

}  // namespace game
