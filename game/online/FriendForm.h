#pragma once
// The friend screen: one page type per screen object (form id 901), fixed
// at construction; pages open further pages above themselves. The friend
// service chooses the page a friend entry opens
// (FriendData::GetCurrentForm); the caller pushes it.
//
// Its pictures come from the packaged "friend.dat", loaded once for all
// pages (LoadResource); without them the title screen draws no card.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/GameConstants.h"
#include "game/core/MyFormBase.h"
#include "game/online/FriendData.h"
#include "game/online/FriendInfo.h"

namespace orvel {
class Graphics;
class ResourceManager;
}  // namespace orvel

namespace game {

class FriendForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_FRIEND = 901;

  static constexpr int32_t TYPE_INPUT_NAME = 0;
  static constexpr int32_t TYPE_RENAME = 1;
  static constexpr int32_t TYPE_FRIEND_LIST = 2;
  static constexpr int32_t TYPE_SEARCH = 3;
  static constexpr int32_t TYPE_APPLY = 4;
  static constexpr int32_t TYPE_APPLY_CONFIRM = 5;
  static constexpr int32_t TYPE_APPROVE = 6;
  static constexpr int32_t TYPE_APPROVE2 = 7;
  static constexpr int32_t TYPE_REFUSE = 8;
  static constexpr int32_t TYPE_REFUSE2 = 9;
  static constexpr int32_t TYPE_ERROR_MSG = 10;
  static constexpr int32_t TYPE_ABOUT_FRIEND = 11;
  static constexpr int32_t TYPE_NEW_FRIEND_BONUS1 = 12;
  static constexpr int32_t TYPE_NEW_FRIEND_BONUS2 = 13;
  static constexpr int32_t TYPE_INVITATION_BONUS = 14;
  static constexpr int32_t TYPE_FRIEND_MATCH = 15;

  static constexpr int32_t PLAY_BONUS_END_FRAME = 24;
  static constexpr int32_t PLAY_BONUS2_END_FRAME = 50;
  static constexpr int32_t NEWFRIEND_BONUS_MAX = 40;
  static constexpr int32_t FRIEND_LIST_MAX = 5;

  // Sprite banks of "friend.dat".
  static constexpr int32_t RESFRIEND_SEB_TRIAL = 0;
  static constexpr int32_t RESFRIEND_SEB_STUDENT = 1;
  static constexpr int32_t RESFRIEND_SEB_OBJ01 = 2;
  static constexpr int32_t RESFRIEND_SEB_EFFECT00 = 4;
  static constexpr int32_t RESFRIEND_SEB_FOUNDATION = 5;
  static constexpr int32_t RESFRIEND_SEB_JUMP_ASSIST00 = 6;
  static constexpr int32_t RESFRIEND_SEB_TALK_ASSIST00D = 8;
  static constexpr int32_t RESFRIEND_SEB_TALK_ASSIST00R = 9;
  static constexpr int32_t RESFRIEND_SEB_CLAP_ASSIST00D = 12;
  static constexpr int32_t RESFRIEND_SEB_CLAP_ASSIST00R = 13;
  static constexpr int32_t RESFRIEND_SEB_GET = 18;
  static constexpr int32_t RESFRIEND_SEB_RANDOM_BG = 19;
  static constexpr int32_t RESFRIEND_SEB_CAMPAIGN = 20;
  // Banks of the common and game packs the pages draw.
  static constexpr int32_t RESCOM_NUM22 = 38;
  static constexpr int32_t RESCOM_PUSH = 42;
  static constexpr int32_t RESCOM_NUM32 = 83;
  static constexpr int32_t RESCOM_MEDAL = 145;
  static constexpr int32_t RESCOM_EXCLAMATION_MARK00 = 215;
  static constexpr int32_t RESCOM_ARENA_SCORE = 223;
  static constexpr int32_t RESCOM_NUM_ARENA_SCORE = 224;
  static constexpr int32_t RESGAME_GUILD_RANK = 10;
  // The area pictures (frame: the area's icon_).
  static constexpr int32_t RESCOM_FIELD_BAR = 141;
  // The friend match page's button in its own pictures (res_): frame 2 for
  // a friend that can be fought, 0 for one that cannot; the next frame of
  // each is its pressed look.
  static constexpr int32_t RESMATCH_SEB_BUTTON = 3;

  // The pages' plain colours, packed RGB.
  static constexpr int32_t COLOR_WHITE = 0xFFFFFF;
  static constexpr int32_t COLOR_BLACK = 0x000000;
  static constexpr int32_t COLOR_RED = 0xFF0000;
  static constexpr int32_t COLOR_GREEN = 0x00FF00;
  static constexpr int32_t COLOR_BLUE = 0x0000FF;
  static constexpr int32_t COLOR_AQUA = 0x0080FF;

  FriendForm() : FriendForm(TYPE_INPUT_NAME) {}
  explicit FriendForm(int32_t type) : FriendForm(type, std::nullopt) {}
  // A page about `target` (none: no player).
  FriendForm(int32_t type, std::optional<Friend> target);

  // "FriendForm:" and the type.
  String ToString() const override;
  // Binds the friend service, loads the pictures and sets the page's
  // starting text: empty for the nickname entry and the search, the
  // registered nickname for renaming. The match page loads its own
  // pictures; every page takes the leader and team rank of the list header
  // (the loaded game's, else the leader template dressed as the system
  // save's last leader).
  bool Init() override;
  bool Finish() override;
  // The page's step: nothing but the counters while its worker runs, then
  // the follow-up of the worker's end, then the page's keys. True.
  bool Update() override;
  // The page inside the game view's window centred on the 240 design
  // square; only while the page is on top. A drawing failure is logged with
  // its type and ends this page's drawing for the frame.
  void Draw(orvel::Graphics& g) override;
  bool Resume() override { return true; }
  // The page's command rows through the game's command drawing, animated by
  // the page's loop counter; each returns the row's rectangle {x, y, w, h}.
  // Anchor 0 and margin 1:
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, bool active,
                                     bool cursor) {
    return DrawCommand(g, str, x, y, 0, active, 1, cursor);
  }
  // Margin 1:
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, bool cursor) {
    return DrawCommand(g, str, x, y, anchor, active, 1, cursor);
  }
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, int32_t margin, bool cursor) override;
  // A row of the fixed width w.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                     int32_t anchor, bool active, bool cursor) override;
  // VALUE_SELECT sets select_ (on the list pages 5 and above the footer,
  // select2_ the rest); VALUE_SELECT2 and the kind 1000 set select2_.
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // Touch-value kind of the own id's box on the search page.
  static constexpr int32_t VALUE_OWN_ID = 1000 << 16;

  int32_t GetSelect() const { return select_; }
  int32_t GetSelect2() const { return select2_; }
  int32_t GetPage() const { return page_; }
  int32_t GetFrame() const { return frame_; }
  // A worker step runs; the page ignores input and draws only the wait sign.
  bool IsWorking() const { return th_ != nullptr; }
  // The page's worker has ended; its outcome waits for the page's next
  // update (which then stops IsWorking).
  bool IsWorkDone() const;
  // The text-entry panel while it is open, else none.
  const std::shared_ptr<class InputPanel>& GetEntryPanel() const { return entryPanel_; }
  // The page opened from the approval page, until it has closed.
  const std::shared_ptr<FriendForm>& GetNext() const { return next_; }
  // The error for a failure with no text, built for this page's service.
  std::shared_ptr<orvel::FormBase> MakeErrorDialog() const;
  std::shared_ptr<orvel::FormBase> MakeErrorDialog(const String& msg, const String& args) const;

  // --- the friend list's slots and cursor ------------------------------------------
  // What slot n of the list shows: a friend (its index in the friend
  // list), the request row, an empty slot (search), or nothing (at or past
  // FRIEND_MAX). With a pending request and room for a friend the request
  // row takes the last slot when FRIEND_MAX is below 6, else slot 0 with
  // the friends one slot down.
  struct Slot {
    enum class Kind { None, Friend, Request, Empty };
    Kind kind = Kind::None;
    int32_t index = -1;
    bool operator==(const Slot&) const = default;
  };
  static Slot SlotAt(int32_t n, int32_t friends, int32_t requests, int32_t friendMax);
  static int32_t PageCount(int32_t friendMax) { return (friendMax + 4) / 5; }
  // The cursor over rows 0 to 4 and the footer 5: up and down skip rows
  // whose slot is at or past FRIEND_MAX (up lands on the page's last row,
  // down on the footer).
  static int32_t CursorUp(int32_t select, int32_t page, int32_t friendMax);
  static int32_t CursorDown(int32_t select, int32_t page, int32_t friendMax);
  // The row a cursor keeps on another page.
  static int32_t CursorOnPage(int32_t select, int32_t page, int32_t friendMax);

  // --- errors -----------------------------------------------------------------------
  // The error page: the message and, under it, the second line.
  static std::shared_ptr<FriendForm> MakeErrorMsgForm(const String& msg, const String& msgSub);
  // The pieces of a failure's text: `msg` (the general communication text
  // when null or empty) with "<friend_max>" filled, the tab-separated
  // `args` in <0>, <1> ..., every "|" removed, split at "&".
  static std::vector<String> ErrorPieces(const String& msg, const String& args, int32_t friendMax);
  // A dialog for a text of one piece, else the error page of the first two.
  static std::shared_ptr<orvel::FormBase> MakeErrorDialog(const String& msg, const String& args,
                                                          const FriendData& friendData);
  const String& GetMessage() const { return message_; }

  int32_t GetType() const { return type_; }
  // The leader shown in the list header and the rank beside it (-1: none).
  const std::shared_ptr<Character>& GetLeader() const { return leader_; }
  int32_t GetTeamRank() const { return teamRank_; }
  // The friend match page's own pictures ("img2.inf" of resource record
  // 23), none when they did not load.
  const std::shared_ptr<orvel::ResourceManager>& GetMatchResource() const { return res_; }
  // Tests only: pictures in place of the match page's own.
  void SetMatchResource(std::shared_ptr<orvel::ResourceManager> res) { res_ = std::move(res); }
  const std::optional<Friend>& GetTargetFriend() const { return friend_; }
  const String& GetText() const { return text_; }

  // Loads "friend.dat" once; a failure leaves no pictures.
  static void LoadResource();
  static std::shared_ptr<orvel::ResourceManager> GetResource();
  // Tests only: pictures in place of "friend.dat" (null forgets them).
  static void SetResource(std::shared_ptr<orvel::ResourceManager> res);

  // The title screen's card of the friend service's random player, centred
  // on `center` from `top`: its background, the player's name, the player's
  // leader and rank once the details have a rank, the request prompt and
  // the decorations. Its rectangle {x, y, w, h}, which the title
  // registers as the card's touch area; none (and nothing drawn) without the
  // pictures or a random player.
  static std::optional<std::array<int32_t, 4>> DrawRandomFriend(orvel::Graphics& g, int32_t center, int32_t top);
  // Tests only: forgets the pictures and the details cache.
  static void ResetForTest();

  // --- the pages' small drawing routines (FriendFormShapes.cpp) ----------------------
  // Rectangles {x, y, w, h}; colours packed RGB.
  static void FillRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c);
  static void DrawRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c);
  // Outline c1, then c2 inset by 1.
  static void DrawRect2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2);
  // Outlines c1, c2, c3 inset by 0, 1, 2.
  static void DrawRect3(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                        int32_t c3);
  // Outline c1 around a fill c2.
  static void FillRect2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2);
  // Outlines c1 and c2 around a fill c3.
  static void FillRect3(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                        int32_t c3);
  // Outlines c1, c2 and c3 around a fill c4.
  static void FillRect4(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                        int32_t c3, int32_t c4);
  // Outline c1, a shadow c2 along the inner bottom and right edges, fill c3.
  static void FillRectShadow(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                             int32_t c3);
  static void DrawLine(orvel::Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c);
  // 2-point segments every 3 points from x1 to x2.
  static void DrawDotLine(orvel::Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c);
  // A band: lines c1 at top and bottom, c2 between.
  static void DrawObi(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2);
  // Nothing up to 5 high; else 5-point bands c1 at top and bottom, lines c2
  // inside them above 6 and c3 filling the middle above 12.
  static void DrawBonusObi(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3);
  // A vertical gradient in strips of 4 points from the start colour to the
  // end colour over h / 4 + 1 steps, starting sy / 4 steps in with a first
  // strip of sy mod 4 points (4 when that is 0); sx is not used.
  static void DrawGradation(orvel::Graphics& g, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h,
                            int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db);
  // A number from the digit frames 0 to 9 of bank seb of the friend
  // pictures, `padding` points apart, placed by anchor; a negative value
  // starts with frame 45 when the bank has it, else a shadowed "-".
  static void DrawNumImage(orvel::Graphics& g, int32_t seb, int32_t value, int32_t x, int32_t y, int32_t padding,
                           int32_t anchor);
  static void DrawNumImage(orvel::Graphics& g, int32_t seb, int32_t value, int32_t x, int32_t y) {
    DrawNumImage(g, seb, value, x, y, 0, 1);
  }

  // --- the friend details cache (FriendFormInfo.cpp) ---------------------------------
  // One FriendInfo per friend id, from the challenge and arena game-data
  // tables, behind one lock that is never held across a request; readers
  // get copies. A leader text of another player that does not read gives no
  // leader and leaves the rest of the refresh alone.
  // A copy of the cached details of that friend id, or none.
  static std::optional<FriendInfo> GetFriendInfo(int32_t friendId);
  // Refreshes the details of every friend and requester of the friend
  // service not refreshed in the last 5 minutes: their challenge rows, then
  // their arena rows. Workers only; request failures go to the caller and
  // what was filled before stays. Nothing offline.
  static void UpdateFriendInfo();
  // Refreshes one player's details unless refreshed in the last 3 minutes
  // (challenge row only).
  static void UpdateFriendInfo(const std::optional<Friend>& player);
  // Tests only: empties the cache.
  static void ResetFriendInfoForTest();
  // The arena may fight a friend's team: its details hold arena data of the
  // pilot upload form, and its team is not being defended (defended within
  // the last 3 hours) unless MyConfig::ARENA_DEFENSE_DISABLE is on.
  enum class MatchCheck { Ready, Busy, NoData };
  static MatchCheck CheckMatch(const std::optional<FriendInfo>& info, int64_t now);
  static constexpr int64_t ARENA_DEFENSE_MILLIS = 10800000;

 private:
  friend class FriendFormTestPeer;
  // Soft labels per page type, indices of the game's soft-label texts: the
  // back label, none on the animated pages.
  static constexpr int32_t softLabels_[16][2] = {{0, GameConstants::SOFT_MODORU}, {0, GameConstants::SOFT_MODORU}, {0, GameConstants::SOFT_MODORU},
      {0, GameConstants::SOFT_MODORU}, {0, GameConstants::SOFT_MODORU}, {0, GameConstants::SOFT_MODORU},
      {0, GameConstants::SOFT_MODORU}, {0, 0},                    {0, GameConstants::SOFT_MODORU},
      {0, GameConstants::SOFT_MODORU}, {0, GameConstants::SOFT_MODORU}, {0, GameConstants::SOFT_MODORU},
      {0, 0},                    {0, 0},                    {0, 0},
      {0, GameConstants::SOFT_MODORU}};
  // The friend details cache: one entry per friend id, added on first need
  // and never removed; under the cache's lock (FriendFormInfo.cpp).
  static inline std::vector<FriendInfo> friendInfoList_;
  // The worker steps; each runs on its own thread and leaves its outcome in
  // its job, which the next update takes on the UI thread.
  enum class Step { List, Regist, Rename, Search, Apply, Approve, Refresh, Refuse };
  struct Job;
  void startWorker(Step step);
  // The page type's own soft labels (none while a worker or the panel runs).
  void setPageSoftLabels();
  static void runStep(Job& job);
  void workerEnded(const Job& job);
  void updatePage();
  // `back` and `select`: this update's back label and select pulse.
  void updateNickname(bool back, bool select);
  void updateSearch(bool back, bool select);
  void updateList(bool back, bool select);
  void updateTwoChoice(bool repeat);
  // The new-friend and invitation bonus pages (FriendFormBonus.cpp).
  void updateBonusBanner(bool back, bool select);
  void updateBonusPage(bool back, bool select);
  void updateMatchKey();
  int32_t bonusCount() const;
  void drawBanner(orvel::Graphics& g);
  void drawBonusReport(orvel::Graphics& g);
  // The medal icon, an amount in the medal digits and the GET mark, centred
  // on x (the plain number without the pictures).
  void drawMedalAmount(orvel::Graphics& g, int32_t x, int32_t y, int32_t amount);
  // The exclamation mark at both top corners of a confirmation window.
  static void drawExclamations(orvel::Graphics& g, const MyFormBase::WindowLayout& w);
  // The push mark in a window's bottom-right corner, one frame further.
  static void drawPushMark(orvel::Graphics& g, const MyFormBase::WindowLayout& w);
  void openEntryPanel(const String& label, int32_t maxLength, int32_t mode);
  // The shown form of a player's name: duplicate emblem codes removed, the
  // rest plain text (SubForm::Consorts::PlainName).
  static String DisplayName(const Friend& player);
  // Pushes `page` above this page and closes this page.
  void replaceBy(const std::shared_ptr<orvel::FormBase>& page);
  void sendMail(const String& subject, const String& text);

  void drawPage(orvel::Graphics& g);
  void drawNickname(orvel::Graphics& g);
  void drawSearch(orvel::Graphics& g);
  void drawPlayer(orvel::Graphics& g);
  void drawReport(orvel::Graphics& g);
  // A pilot in body animation `body` at the frame of `counter`; missing
  // pictures leave it out.
  static void drawPilot(orvel::Graphics& g, Character& pilot, int32_t x, int32_t y, int32_t body, int32_t counter);
  // The rank badge left of x and the rank in the rank digits from x.
  static void drawRank(orvel::Graphics& g, int32_t x, int32_t y, int32_t rank);
  void drawList(orvel::Graphics& g);
  void drawListHeader(orvel::Graphics& g, const MyFormBase::WindowLayout& w);
  // One friend's row (or, with `requests` above 0, the request row of the
  // first requester) at (x, y), rw wide, for list row `row`.
  void drawPlayerRow(orvel::Graphics& g, const Friend& who, int32_t x, int32_t y, int32_t rw, int32_t row,
                     int32_t requests);
  // At 0.84 scale from (x, y): the arena score badge and score (with arena
  // data) and the rank badge and rank (with a rank).
  static void drawBadges(orvel::Graphics& g, int32_t x, int32_t y, const FriendInfo& info);
  // The pointing finger of the common pictures at its current frame.
  static void drawFinger(orvel::Graphics& g, int32_t x, int32_t y);
  void drawTwoChoice(orvel::Graphics& g, const MyFormBase::WindowLayout& w, const String& first,
                     const String& second, int32_t firstShift, int32_t secondShift);

  int32_t type_;
  int32_t frame_ = 0;
  int32_t loop_ = 0;
  int32_t select_ = 0;
  int32_t select2_ = 0;
  int32_t page_ = 0;
  int32_t teamRank_ = -1;
  std::shared_ptr<Character> leader_;
  std::shared_ptr<orvel::ResourceManager> res_;
  // The friend screens' pictures ("friend.dat"), shared by every screen
  // that shows them (LoadResource, GetResource).
  static std::shared_ptr<orvel::ResourceManager> resFriend_;
  struct Entry;
  std::shared_ptr<Entry> entry_;  // the text-entry panel's answer while it is open
  std::shared_ptr<class InputPanel> entryPanel_;
  std::shared_ptr<FriendForm> next_;
  String text2_{u""};
  std::shared_ptr<Job> th_;
  std::optional<Friend> friend_;
  String text_{u""};
  String message_{u""};  // the error page's message
  FriendData* friendData_ = nullptr;
};

}  // namespace game
