#pragma once
// The online ranking: page 0 ranks the play points (the high score), page 1
// the reach of the new continent (the challenge record). The top page
// registers the record and shows the player's rank for four periods, or
// opens the ranking list of a period.
//
// Requests run on one worker at a time; the worker writes only into its job
// and sets the job's end last, and the next update takes the answer on the
// UI thread. A record counts as sent only after its registration got an
// answer. An offline client answers nothing, which the screen reports as
// "エラーが発生しました".

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/MyFormBase.h"

namespace game {

using orvel::ByteArray;

class RankForm : public MyFormBase {
 public:
  static constexpr int32_t STATE_TOP = 0;
  static constexpr int32_t STATE_RANK_MENU = 1;
  static constexpr int32_t STATE_RANK = 2;
  static constexpr int32_t STATE_MY_RANK = 3;
  static constexpr int32_t TOPMENU_MY_RANK = 0;
  static constexpr int32_t TOPMENU_RANK = 1;
  static constexpr int32_t MYRANK_TODAY = 0;
  static constexpr int32_t MYRANK_WEEK = 1;
  static constexpr int32_t MYRANK_MONTH = 2;
  static constexpr int32_t MYRANK_ALL = 3;
  static constexpr int32_t RANKFOCUS_MY = 0;
  static constexpr int32_t RANKFOCUS_HIGH = 1;
  // Touch-value types (the low 16 bits cleared).
  static constexpr int32_t TOUCH_PAGE = 0xe0000;
  static constexpr int32_t TOUCH_RANK_MENU = 0xc0000;
  static constexpr int32_t TOUCH_TOP_MENU = 0x20000;
  // Soft labels: back, and the list's "自分" / "上位".
  static constexpr int32_t SOFTLABEL_BACK = 3;
  static constexpr int32_t SOFTLABEL_MY = 9;
  static constexpr int32_t SOFTLABEL_HIGH = 10;
  // The common pack's rank mark of the reach list.
  static constexpr int32_t RESCOM_RANK_MARK = 183;
  // The common pack's page buttons of the list: frame 0 up, frame 1 down.
  static constexpr int32_t RESCOM_PAGE_BUTTON = 48;
  static constexpr std::array<std::array<int32_t, 2>, 4> softLabels{{{0, 3}, {0, 3}, {10, 3}, {0, 3}}};

  // How the screen is opened: kind 0 shows the answer of a registration the
  // menu made, 1 the period choice of page 0, 2 that of page 1, any other
  // the period choice of page 0.
  struct Argument {
    int32_t kind = 0;
    ByteArray answer;
  };

  // A registration answer as read: the rank texts of the four periods and
  // the all-time rank as "rank/total".
  struct Registration {
    std::array<String, 4> ranks;
    String all;
  };
  // A ranking answer as read: the page, the next page (-1 for none) and the
  // rows {rank, score with thousands separators, name}.
  struct RankingPage {
    int32_t page = 0;
    int32_t next = -1;
    std::vector<std::array<String, 3>> rows;
  };
  // The readers of the two answers; an answer that is missing or does not
  // read throws.
  static Registration ReadRegistration(const ByteArray& answer);
  static RankingPage ReadRanking(const ByteArray& answer);

  RankForm();
  explicit RankForm(Argument arg);
  ~RankForm() override;

  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override { return true; }
  bool CheckMainWindow() const override { return false; }
  bool ProcessBackKey() override { return true; }
  String ToString() const override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // Sends a request command ("regist,m,score,0" or "ranking,m,period,page")
  // on a worker.
  void Connect(const String& url);
  void ChangeState(int32_t state);
  void SetSoftLabel();
  // page_ × 2 + 1: "1" play points, "3" the challenge.
  String GetRankingMode() const;

  int32_t GetState() const { return state_; }
  int32_t GetPage() const { return page_; }
  bool IsConnecting() const;
  const std::array<String, 4>& GetMyRank() const { return myRank_; }
  int32_t GetRankPage() const { return rankPage_; }
  int32_t GetRankPageNext() const { return rankPageNext_; }
  const std::vector<std::array<String, 3>>& GetRankData() const { return rankData_; }
  int32_t GetRankFocus() const { return rankFocus_; }

 private:
  struct Job;
  static void run(Job& job);
  // Processes the taken answer (UI thread).
  void connected();
  void readRegistration(const ByteArray& answer);
  void readRanking(const ByteArray& answer);
  // Saves the system save; a failed write shows the answer's error on this
  // screen, on the frame after when the frame's save handed it over.
  void saveSystem();
  void back();
  int64_t record() const;
  void drawTop(orvel::Graphics& g);
  void drawRankMenu(orvel::Graphics& g);
  void drawRank(orvel::Graphics& g);
  void drawMyRank(orvel::Graphics& g);
  // Menu rows from the selection fill's top y, their texts' top textY and
  // their touch areas' top touchY, 16 apart.
  void drawMenuRows(orvel::Graphics& g, int32_t x, int32_t y, int32_t textY, int32_t touchY, int32_t w, int32_t count,
                    int32_t selected, int32_t touchType, const char16_t* const* texts);

  int32_t frame_ = 0;
  int32_t page_ = 0;
  int32_t state_ = STATE_TOP;
  int32_t topMenuSelect_ = 0;
  int32_t rankMenuSelect_ = 0;
  std::array<String, 4> myRank_;
  int32_t rankPage_ = 0;
  int32_t rankPageNext_ = -1;
  std::vector<std::array<String, 3>> rankData_;
  int32_t rankFocus_ = RANKFOCUS_MY;
  int32_t nextRankFocus_ = RANKFOCUS_MY;
  String url_;
  std::shared_ptr<Job> th_;
  std::optional<Argument> arg_;
};

}  // namespace game
