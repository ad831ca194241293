#pragma once
// The bench the menu screens are driven on: a new game over the demo
// content's master data, offline, its base screen entered as the title
// enters it (the opening story told, the pub shown) on a 240 x 280 view,
// with a wall clock that moves only by the bench's frames, the shared
// generator seeded, events without scripts for every number the screens
// may run, and a script of keys, soft-key labels and touch values. A
// screen is opened over whatever is on top, as an opener pushes it, and
// run frame by frame as the form stack runs the top screen. The base's
// entry runs a frame only where its worker waits for one, so the clock and
// the frame counts after it are the same however the worker is scheduled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/SubForm.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"

namespace game {
class GameForm;
class ItemData;
}  // namespace game

namespace gametest {

class MenuBench : public GameWorld {
 protected:
  // The wall clock's time when the bench starts and a frame's length.
  static constexpr int64_t START_MILLIS = 1'700'000'000'000;
  static constexpr int32_t FRAME_MILLIS = 33;
  // The seed of the shared generator.
  static constexpr int64_t SEED = 5;
  // Events 0 to EVENT_COUNT - 1 exist; those the content lacks run nothing.
  static constexpr int32_t EVENT_COUNT = 1000;

  void SetUp() override;
  void TearDown() override;

  // Pushes the screen over the top screen and runs its Init.
  std::shared_ptr<game::SubForm> Open(std::shared_ptr<game::SubForm> form);
  std::shared_ptr<game::SubForm> Open(int32_t type) { return Open(std::make_shared<game::SubForm>(type)); }
  // One frame: the clock moves on by FRAME_MILLIS, the keys are decided,
  // the top screen updates, pushed screens initialise and popped ones
  // finish, the soft labels show and the UI thread's queue is served.
  void Frame();
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Frame();
  }
  // One frame with key clicked.
  void Press(int32_t key);
  // One update of the top screen with key clicked in it (0: none), each
  // update reading the key afresh, then the top screen drawn, as the
  // animated screens that count their frames in their drawing need.
  void KeyDrawn(int32_t key = 0);
  // One frame with the soft key showing text pressed; false when no soft
  // key shows it (nothing is pressed then).
  bool PressLabel(const std::string& text);
  // The touch value of kind (a GameView VALUE_ constant) handed to the top
  // screen, as a tap on an area of the drawing hands it.
  static void Touch(int32_t kind, int32_t value);
  // The text a soft key shows (Canvas::SOFT_KEY_1 ...), "<none>" for none.
  static std::string Label(int32_t key);

  // The form on top of the stack, and whether form is still on it.
  static orvel::FormPtr Top();
  static bool OnStack(const orvel::FormPtr& form);
  // Whether the base screen is the top screen.
  bool BaseOnTop() const;
  // Closes every screen (as a crash of the screens would), saves the game
  // as it stands and loads the save back.
  void ClearSaveAndLoad();

  // The content's items a stock counts one by one, in id order: every item
  // but the money, the points and the medals, which the save's purses count.
  std::vector<std::shared_ptr<game::ItemData>> CountedItems();
  // Whether the item is one of those purses' (money, points, medals).
  static bool IsPurse(const game::ItemData& data);
  // The index in the player's stock (App().items_) of the item of that id.
  int32_t StockIndex(int32_t id);
  // The stock indexes of the first n counted items of the kinds a save keeps
  // as they are (ItemData::IsUnique), one stack of each, in stock order.
  std::vector<size_t> KeptStacks(size_t n);

  testsupport::HeldClock& Clock() { return *clock_; }
  game::GameForm& Base() { return *base_; }
  const std::shared_ptr<game::GameForm>& BasePtr() const { return base_; }

 private:
  std::shared_ptr<testsupport::HeldClock> clock_;
  std::shared_ptr<game::GameForm> base_;
  // The text layout switch as the bench found it, put back at tear-down.
  bool autoTextLayout_ = false;
};

}  // namespace gametest
