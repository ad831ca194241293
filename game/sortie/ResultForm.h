#pragma once
// The result screen shown over the battle screen after a won battle: a
// banner, the shared experience, up to three pilots whose experience is
// counted up with their level-ups and status gains, up to four items won,
// then a notice for each item that deserves one, and the next screen.
//
// The caller starts it (Start, AddUnit / AddPilot, SetExp, AddItem) and
// pushes it. Its body is drawn into an offscreen of its own while it is the
// active top form; Draw puts that picture on the view with the labels and
// notices over it, and a tap anywhere clicks the select key.
//
// Members are grouped by what they serve; each group names the file of its
// bodies.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/sys/String.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class Offscreen;
}  // namespace orvel

namespace game {

class AreaData;
class Character;
class DataPack;
class FieldUnit;
class Item;
class Quest;
class StageData;

class ResultForm : public MyFormBase {
 public:
  static constexpr int32_t RESULTTYPE_BATTLE_WIN = 0;
  static constexpr int32_t RESULTTYPE_BATTLE_LOSE = 1;
  static constexpr int32_t RESULTTYPE_BATTLE_RETREAT = 2;
  static constexpr int32_t RESULTTYPE_QUEST_CLEAR = 3;
  static constexpr int32_t RESULTTYPE_FIELD_CLEAR = 4;
  static constexpr int32_t RESULTTYPE_FAILED_ESCORT = 5;
  static constexpr int32_t RESULTTYPE_TIMELIMIT = 6;
  static constexpr int32_t DROPITEM_MAX = 4;

  static constexpr int32_t STATE_START = 0;
  static constexpr int32_t STATE_NORMAL = 1;
  static constexpr int32_t STATE_NOTICE = 2;
  // Entered only to change to the next screen.
  static constexpr int32_t STATE_FINISH = 3;

  // The counting record of a pilot, a row of info_.
  static constexpr int32_t INFOP_MODE = 0;
  static constexpr int32_t INFOP_FRAME = 1;
  static constexpr int32_t INFOP_EXP = 2;
  static constexpr int32_t INFOP_EXP_BUF = 3;
  static constexpr int32_t INFOP_LVUP = 4;
  static constexpr int32_t INFOP_LVUP_FRAME = 5;
  static constexpr int32_t INFOP_LVUP_TFRAME = 6;
  static constexpr int32_t INFOP_ANIM = 7;
  static constexpr int32_t INFOP_CURRENT_LINE = 8;
  static constexpr int32_t INFOP_LINE_SCROLL = 9;
  static constexpr int32_t INFOP_END = 10;
  // INFOP_MODE: counting the experience, showing further lines, done.
  static constexpr int32_t MODE_COUNT = 0;
  static constexpr int32_t MODE_LINES = 1;
  static constexpr int32_t MODE_DONE = 2;
  // Points a further line of a status box scrolls up by.
  static constexpr int32_t LINESCROLL_STEP = 20;

  // The music of a result, the jingle of a lost one and the level-up's
  // sound effect.
  static constexpr int32_t BGM_RESULT = 20;
  static constexpr int32_t JINGLE_LOST = 5;
  static constexpr int32_t SE_LEVELUP = 6;
  // The sound an item notice carries.
  static constexpr int32_t SE_NOTICE = 6;

  // Soft-label ids per state (left, right): the empty label in every state.
  static constexpr std::array<std::array<int32_t, 2>, 4> softLabels_{{{0, 0}, {0, 0}, {0, 0}, {0, 0}}};

  ResultForm();

  // --- the caller's side (ResultForm.cpp) ---
  void Start(std::shared_ptr<orvel::FormBase> next, int32_t resultType, std::shared_ptr<AreaData> field,
             std::shared_ptr<StageData> stage, std::shared_ptr<Quest> quest);
  // One pilot row: the pilot of the unit's fighter with its experience.
  void AddUnit(const std::shared_ptr<FieldUnit>& unit, int32_t exp);
  void AddPilot(const std::shared_ptr<Character>& pilot, int32_t exp);
  // The shared experience after the experience ratio.
  void SetExp(int32_t exp);
  void AddItem(const std::shared_ptr<DataPack>& data) { AddItem(data, false); }
  void AddItem(const std::shared_ptr<DataPack>& data, bool head);
  // Empties the pilot and item lists and forgets the next screen.
  void Reset();
  // --- end of the caller's side ---

  // --- the screen: set-up, states and release (ResultForm.cpp) ---
  // The counting records of the pilots, the items merged and pruned, the
  // jingle of the result type and the offscreen of the body.
  bool Init() override;
  // The music of a cleared quest comes back; the offscreen is let go and
  // the lists are emptied.
  bool Finish() override;
  bool Resume() override { return true; }
  // The back key is taken and ignored.
  bool ProcessBackKey() override { return true; }
  String ToString() const override { return String(u"ResultForm"); }
  // The state's soft labels, the dialog reference cleared, the state's
  // counter restarted; STATE_FINISH changes to the next screen.
  void ChangeState(int32_t state);
  // A fade to black that enters state when it completes.
  void SetFade(int32_t state);
  // The soft labels of the state, while no fade runs.
  void SetStateSoftLabel(int32_t state);
  void SetStateSoftLabel() { SetStateSoftLabel(state_); }
  // The items merged: a missing pack dropped, the medals into one pack of
  // the medal item at the front worth their records' values (kept as they
  // are while the tables lack the medal item), then the later packs of the
  // medal and point items into the first of each, a pack without a count
  // counting one.
  void MergeItems();
  // The lowest valued packs out, one at random among equals, until
  // DROPITEM_MAX remain.
  void PruneItems();
  // What a pack weighs when the items are pruned: priority x 10000 +
  // rarity x 100 + rank for an item, 0 for anything else.
  static int64_t ItemValue(const DataPack& pack);

  struct Pilot {
    std::shared_ptr<Character> pilot;
    int32_t exp = 0;
    std::shared_ptr<FieldUnit> unit;
  };
  std::vector<Pilot> fighters_;
  std::vector<std::shared_ptr<DataPack>> items_;
  int32_t exp_ = 0;
  int32_t resultType_ = RESULTTYPE_BATTLE_WIN;
  std::shared_ptr<orvel::FormBase> next_;
  std::shared_ptr<AreaData> field_;
  // Kept as the caller gives it; the screen does not read it.
  std::shared_ptr<StageData> stage_;
  std::shared_ptr<Quest> quest_;

  int32_t state_ = STATE_START;
  // Updates since the state began; wraps from 2147483647 to 0.
  int32_t frame_ = 0;
  std::vector<std::array<int32_t, INFOP_END>> info_;
  // Per pilot, the gain of each of the 8 statuses over this screen's
  // level-ups.
  std::vector<std::array<int32_t, 8>> lvupBonus_;
  // Per pilot, the lines of its status box: entry 0 null (the status line),
  // then message texts.
  std::vector<std::vector<String>> infoLine_;
  // Level-up sparkles {pilot index, 0, age}.
  std::vector<std::array<int32_t, 3>> effects_;
  // The jingle still to play, or -1.
  int32_t jingle_ = -1;
  // The music that played when the result music took over, or -1.
  int32_t backupBgm_ = -1;
  // Every pilot's counting and lines are done.
  bool fin_ = false;
  // The fade: -1 none, 1 to black, 2 from black; its frame; the state to
  // enter when the fade to black completes.
  int32_t fadeType_ = -1;
  int32_t fadeFrame_ = 0;
  int32_t fadeState_ = -1;
  // The items have gone to the player; they go once, however many select
  // pulses follow.
  bool committed_ = false;
  // The screen has changed to the next one or popped itself.
  bool left_ = false;
  // The music that played before the result music has been looked up.
  bool bgmTaken_ = false;
  // --- end of the screen ---

  // --- counting, notices and the way out (ResultFormUpdate.cpp) ---
  struct Notice {
    String Text;
    bool Warning = false;
    std::shared_ptr<DataPack> Data;
    int32_t Num = 0;
    // Kept with the notice; the screen does not play it.
    int32_t Se = 0;
    int32_t Frame = 0;
  };
  // MyFormBase's update; without a fade one step of the screen and the
  // state's soft labels, during a fade only the fade.
  bool Update() override;
  // One step: true at once while a dialog of this screen is open; false
  // past the first step when another form is on top.
  bool _update(int32_t frameCount);
  // The message is appended to the lines of every pilot row of chara.
  void AddMessage(const std::shared_ptr<Character>& chara, const String& msg);
  void AddNotice(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se, int32_t dataNum);
  // Notices still to show; the head is shown.
  std::deque<Notice> noticeList_;
  // --- end of counting, notices and the way out ---

  // --- drawing (ResultFormDraw.cpp) ---
  // A label drawn over the offscreen picture, per pilot row drawn.
  struct NotOffscreenData {
    int32_t levelX = 0;
    int32_t levelY = 0;
    // -1: the pilot shows no experience label.
    int32_t exX = -1;
    int32_t exY = -1;
  };
  // The view's game size, RGB24, filter 0.
  void GetLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode);
  // The body into the offscreen: nothing, keeping the last picture, while
  // the screen is not active and the offscreen holds one.
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The picture, the labels, the head notice, the fade and the touch area
  // over the whole view.
  void Draw(orvel::Graphics& g) override;
  // The banner text of the result type.
  String GetBannerText() const;
  std::shared_ptr<orvel::Offscreen> offscreen_;
  std::vector<NotOffscreenData> notOffscreenData_;
  // --- end of drawing ---

 private:
  // The counting of STATE_NORMAL and, once it is done, the commit and the
  // way out on a select pulse.
  void updateNormal(bool tap);
  // The head notice's frame; the screen leaves when the last is gone.
  void updateNotice(bool tap);
  // An emphasised item the commit gave: its entry of the owned items, the
  // item as the pack held it and the count over all its packs.
  struct Emphasis {
    int32_t id = -1;
    std::shared_ptr<Item> item;
    int64_t count = 0;
  };
  // The items go to the player, once; for a cleared quest the quest is
  // done. Returns the emphasised items in first-seen order.
  std::vector<Emphasis> commit();
  // Changes to next_, or pops the screen without one; once.
  void leave();
  // One step of pilot i's counting; with a tap the steps run until it is
  // done.
  void countPilot(size_t i, bool tap);
  void levelUp(size_t i);
  void drawPilotRow(orvel::Graphics& g, size_t i, int32_t width);
  void drawStatusLine(orvel::Graphics& g, size_t i, int32_t y, int32_t width);
  void drawItems(orvel::Graphics& g, int32_t y1, int32_t width);
  void drawNotice(orvel::Graphics& g, int32_t height);
};

}  // namespace game
