// The game view's touch areas and their events: margins, clipping and the
// split of colliding neighbours, the extra areas of a registration pass,
// and the keys and touch values a touch event turns into.

#include <gtest/gtest.h>

#include <map>

#include "engine/render/RenderDevice.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/core/MyFormBase.h"
#include "game/core/SurfaceManager.h"
#include "game/core/TouchEffectManager.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

namespace game {

// Follows touch areas from registration to effect: areas are added with margins, clipped and
// split, the end of the pass adjusts them and adds extra ones, and fired events become canvas keys
// or touch values on the top form. Areas can be added only while a registration is open, so the
// fixture opens one and the cases reopen it when they need an empty list. Recorder stands in as
// the top form and keeps the values it is handed, so a value written by one event is the starting
// point of the next. Key results are read from the canvas after its state has been advanced. The
// later tests use the same fixture for the form layer: repaint, windows, dialogs, talk windows and
// start-up.
class GameViewTestPeer {
 public:
  // Forwards to the view's addTouch with a null first argument, so areas can be placed by plain
  // coordinates without a graphics object.
  static orvel::TouchComponentPtr Add(GameView& view, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                      int32_t value, orvel::TouchOption::Ptr opt = nullptr) {
    return view.addTouch(nullptr, id, x, y, w, h, value, std::move(opt));
  }
};

}  // namespace game

namespace gametest {
namespace {

using game::GameView;
using orvel::Canvas;
using orvel::TouchEvent;
using orvel::TouchOption;
using IntArray = sys::Array<int32_t>;

// A game screen that keeps the touch values it is handed and answers the
// view's offer of each event with `accept`.
class Recorder final : public game::MyFormBase {
 public:
  Recorder() : MyFormBase(game::AppData::FORMID_GAME) {}
  // The answer steers the view: after true it goes on to press the key or hand over the value,
  // after false the event has no further effect.
  bool OnTouchEvent(TouchEvent& /*e*/) override {
    ++offered;
    return accept;
  }
  // Reading a type that was never set gives 0, because the map's index operator inserts a zero for
  // a new key. The tests rely on this for their starting positions.
  int32_t GetTouchValue(int32_t type, int32_t /*index*/) override { return values[type]; }
  void SetTouchValue(int32_t type, int32_t value) override { values[type] = value; }

  bool accept = true;
  int32_t offered = 0;
  std::map<int32_t, int32_t> values;
};

// Each test starts with a 240 by 280 view, one Recorder as the top form and an open, empty
// registration.
class GameViewTouch : public GameWorld {
 protected:
  // The size is set before areas are added, since they are clipped to it. The registration opens
  // last, once the Recorder is the top form.
  void SetUp() override {
    GameWorld::SetUp();
    App();
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    auto& forms = game::FormManager::GetInstance();
    forms.Push(screen_);
    forms.ExecuteInitAndFinish();
    OpenRegistration();
  }

  static GameView& view() { return GameView::GetInstance(); }
  static Canvas& canvas() { return Canvas::GetInstance(); }

  // Clearing first matters: an area left from an earlier case could collide with a new one and
  // change its size.
  static void OpenRegistration() {
    view().ClearTouchComponent();
    view().SetTouchRegistEnable(true);
  }
  // Returns null when the view refuses the area, for instance while the registration is closed.
  static orvel::TouchComponentPtr Add(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value = 0,
                                      TouchOption::Ptr opt = nullptr) {
    return game::GameViewTestPeer::Add(view(), id, x, y, w, h, value, std::move(opt));
  }
  // Fires straight at the given component, so overlapping areas cannot take the event. dx and dy
  // matter only for the drags.
  static void Fire(const orvel::TouchComponentPtr& c, int32_t type, int32_t dx = 0, int32_t dy = 0) {
    TouchEvent e(type, c);
    e.dx = dx;
    e.dy = dy;
    view().OnTouchEvent(e);
  }
  // The keys the touches pressed, as the next update sees them.
  static bool Pulsed(int32_t key) {
    // Advances the canvas's key state by one step, so each call looks at the presses made since
    // the previous one. Asking twice for the same press would not see it again.
    canvas().DecideKeyState();
    return canvas().CheckKeyPulse(key);
  }

  std::shared_ptr<Recorder> screen_ = std::make_shared<Recorder>();
};

// Each row is 20 high and gets 8 more above and below, so the rows cover 92 to 128 and 112 to 148.
// When they collide, the shared 16 are halved and both end at 120, which leaves 28 each. Otherwise
// both keep 36.
TEST_F(GameViewTouch, CollidingRowsShareTheirOverlap) {
  const int32_t sel = GameView::ID_DLGSEL;
  const int32_t sel2 = GameView::ID_DLGSEL2;
  const struct {
    const char* name;
    int32_t upperId, lowerId, lowerCollision;
    int32_t upperTop, upperHeight, lowerTop, lowerHeight;
  } cases[] = {
      {"two dialog rows split at 120", sel, sel, 0, 92, 28, 120, 28},
      {"a non-colliding row keeps its overlap", sel, sel2, 0, 92, 36, 112, 36},
      {"naming the other id in the collision bits splits", sel, sel2, 1 << sel, 92, 28, 120, 28},
  };
  for (const auto& c : cases) {
    // Drops the rows of the previous case, which lie in the same place and would collide too.
    OpenRegistration();
    const auto upper = Add(c.upperId, 16, 100, 200, 20, 1);
    // The collision bits are indexed by area id, so 1 << sel asks for a split against dialog rows.
    // Without bits the option stays null and the id's own table entry decides.
    const auto opt = c.lowerCollision != 0 ? TouchOption::Create() : nullptr;
    if (opt) opt->Collision(c.lowerCollision);
    const auto lower = Add(c.lowerId, 16, 120, 200, 20, 2, opt);
    ASSERT_TRUE(upper && lower) << c.name;
    EXPECT_EQ(upper->y, c.upperTop) << c.name;
    EXPECT_EQ(upper->height, c.upperHeight) << c.name;
    EXPECT_EQ(lower->y, c.lowerTop) << c.name;
    EXPECT_EQ(lower->height, c.lowerHeight) << c.name;
    EXPECT_EQ(upper->x, 0) << c.name << ": the left margin is clipped to the screen";
    // The row ends at 216 and gets 16 more on the right, which makes 232. It starts at 0 after
    // clipping, so the width equals that right edge.
    EXPECT_EQ(upper->width, 232) << c.name;
  }
}

// The same sharing of an overlap as for rows, but along x, for two areas that lie at the same
// height.
TEST_F(GameViewTouch, NeighboursSideBySideSplitTheirWidth) {
  const auto left = Add(GameView::ID_DLGCMD, 40, 100, 60, 20, 1);
  const auto right = Add(GameView::ID_DLGCMD, 120, 100, 60, 20, 2);
  // Margins 31 each side: 9..131 and 89..211 overlap by 42.
  EXPECT_EQ(left->x, 9);
  // 60 plus two margins of 31 is 122, and each side gives up half of the 42 they share.
  EXPECT_EQ(left->width, 122 - 21);
  EXPECT_EQ(right->x, 89 + 21);
  EXPECT_EQ(right->width, 122 - 21);
  // The areas meet at 110 (9 + 101 and 89 + 21), with neither a gap nor a shared column.
  EXPECT_EQ(left->x + left->width, right->x);
  EXPECT_TRUE(left->Check(TouchOption::FLAG_SAME_ID)) << "dialog commands keep to the id the touch began on";
}

// A refused area comes back as null and leaves the list empty, so callers have to expect null from
// these calls.
TEST_F(GameViewTouch, ClosedOrCancelledRegistrationsRegisterNothing) {
  view().SetTouchRegistEnable(false);
  EXPECT_EQ(Add(GameView::ID_DLGSEL, 0, 0, 10, 10), nullptr);
  EXPECT_EQ(GameView::AddTouch(GameView::ID_UNMARKER), nullptr);
  OpenRegistration();
  // The cancel flag refuses the area even though the registration is open.
  EXPECT_EQ(Add(GameView::ID_DLGSEL, 0, 0, 10, 10, 0, TouchOption::Create(TouchOption::FLAG_CANCEL_COMPONENT)),
            nullptr);
  EXPECT_EQ(view().GetComponentLength(), 0);
  // Given only an id and a value, the area covers the whole view.
  const auto whole = GameView::AddTouch(GameView::ID_CAMERA, 7);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->width, 240);
  EXPECT_EQ(whole->height, 280);
}

TEST_F(GameViewTouch, ScrollBarThumbFollowsThePosition) {
  orvel::Graphics g;
  // The maximum is the last index, so 9 means 10 rows. With 4 visible the thumb is 96 * 4 / 10 =
  // 38, which leaves 58 to travel over 6 positions. Position 3 gives 58 * 3 / 6 = 29, plus 2 for
  // the start of the track, hence 31. A value of 9 is held at position 6, giving 58 + 2 = 60.
  const struct {
    int32_t value, maximum, visible, type;
    std::array<int32_t, 2> thumb;
  } cases[] = {
      {3, 9, 4, 0, {10 + 31, 38}},   // 96 of track, a thumb of 4/10 of it
      {9, 9, 4, 0, {10 + 60, 38}},   // past the end: the last position
      {0, 9, 4, 1, {10 + 2, 37}},    // the second look is 3 shorter
      {0, 0, 4, 0, {10 + 2, 96}},    // everything visible: a full thumb
      {2, 0, 0, 0, {10 + 2, 0}},     // nothing to show
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameView::DrawVerticalScroll(g, 0, 10, 5, 100, c.value, c.maximum, c.visible, false, c.type), c.thumb)
        << c.value << "/" << c.maximum << " type " << c.type;
  }
}

// A scroll bar needs at least two numbers in its option, the row count and the visible count. Both
// a missing option and one with a single number are refused.
TEST_F(GameViewTouch, AScrollBarWithoutItsCountsIsAClearError) {
  orvel::Graphics g;
  EXPECT_THROW(GameView::AddTouch(g, GameView::ID_VSCROLLBAR, 230, 0, 5, 100, GameView::VALUE_SCROLL),
               sys::ArgumentException);
  EXPECT_THROW(GameView::AddTouch(g, GameView::ID_VSCROLLBAR3, 230, 0, 5, 100, GameView::VALUE_SCROLL,
                                  TouchOption::Create(IntArray{10})),
               sys::ArgumentException);
  // The failed calls leave nothing behind: no area in the list, and the graphics origin is where
  // it was.
  EXPECT_EQ(view().GetComponentLength(), 0);
  EXPECT_EQ(g.GetOriginX(), 0);
}

TEST_F(GameViewTouch, OnlyScreenKindsAreClippedAndOwnMarginsWin) {
  // The button itself ends at 230 and 275. Its margins would pass the view's right and bottom
  // edges, so the area stops at 240 and 280.
  const auto clipped = Add(GameView::ID_TITLEMENU, 200, 260, 30, 15);
  EXPECT_EQ(clipped->x + clipped->width, 240);
  EXPECT_EQ(clipped->y + clipped->height, 280);
  const auto free = Add(GameView::ID_VSCROLLBTN, -20, -20, 300, 10);
  EXPECT_EQ(free->x, -20) << "scroll buttons reach past the screen";
  const auto opt = TouchOption::Create();
  // The order is left, right, top, bottom. The 10 by 10 area at 50 therefore starts at x 50 - 1
  // and y 50 - 3, with a width of 10 + 1 + 2 and a height of 10 + 3 + 4. The id's usual margins
  // are not added.
  opt->Margin(1, 2, 3, 4);
  const auto own = Add(GameView::ID_LIST, 50, 50, 10, 10, 0, opt);
  EXPECT_EQ(own->x, 49);
  EXPECT_EQ(own->width, 13);
  EXPECT_EQ(own->y, 47);
  EXPECT_EQ(own->height, 17);
}

// The upper half of a touch value names the type and the lower half is a signed 16-bit index, so
// 0x2FFFF means the selection type with index -1.
TEST_F(GameViewTouch, TouchValuesSplitIntoTypeAndSignedIndex) {
  EXPECT_EQ(GameView::Join(0x20000, -1), 0x2FFFF);
  const auto opt = TouchOption::Create();
  opt->ExtendValues(IntArray{GameView::Join(GameView::VALUE_PAGE, 4)});
  const auto c = Add(GameView::ID_DLGCMD, 0, 0, 10, 10, 0x2FFFF, opt);
  // The component is passed along because its option carries the further values to set.
  GameView::Set(0x2FFFF, c.get());
  EXPECT_EQ(screen_->values[GameView::VALUE_SELECT], -1);
  EXPECT_EQ(screen_->values[GameView::VALUE_PAGE], 4) << "the option's extra values follow";
  screen_->values[GameView::VALUE_SCROLL] = 3;
  // The index part is ignored when reading, so asking with 9 in the low half still finds the
  // scroll value.
  EXPECT_EQ(GameView::Get(GameView::VALUE_SCROLL | 9), 3);
}

// A value of 0 makes the area click the select key, while any other here is handed to the form
// instead. If the form refuses the event, neither happens.
TEST_F(GameViewTouch, KeyClickAreasClickKeysOrHandValues) {
  const struct {
    int32_t value;
    bool accept;
    bool select;
    int32_t selectValue;
  } cases[] = {
      {0, true, true, 0},
      {0x20003, true, false, 3},
      {0, false, false, 0},
      {0x20003, false, false, 0},
  };
  for (const auto& c : cases) {
    screen_->values.clear();
    screen_->accept = c.accept;
    // Takes up the key press of the previous round, so that it is not counted as a pulse of this
    // one.
    canvas().DecideKeyState();
    Fire(Add(GameView::ID_KEYCLICK, 0, 0, 10, 10, c.value), TouchEvent::TYPE_CLICK);
    EXPECT_EQ(Pulsed(Canvas::KEY_SELECT), c.select) << std::hex << c.value << " accept " << c.accept;
    EXPECT_EQ(screen_->values[GameView::VALUE_SELECT], c.selectValue) << std::hex << c.value << " accept " << c.accept;
  }
  EXPECT_GT(screen_->offered, 0);
}

// A marker row needs two releases: the first marks it and hands over its value, the second on the
// same row presses select. A release on another row only moves the mark, so row2 has to be
// released twice although row1 was marked before.
TEST_F(GameViewTouch, MarkerRowsMarkOnTheFirstReleaseAndSelectOnTheSecond) {
  const auto opt = TouchOption::Create(TouchOption::FLAG_MARKER);
  const auto row1 = Add(GameView::ID_DLGSEL, 10, 40, 100, 20, GameView::Join(GameView::VALUE_SELECT, 1), opt);
  const auto row2 = Add(GameView::ID_DLGSEL, 10, 80, 100, 20, GameView::Join(GameView::VALUE_SELECT, 2), opt);
  // Settles the key state first, so that the checks below see only presses made by these releases.
  canvas().DecideKeyState();
  Fire(row1, TouchEvent::TYPE_UP);
  EXPECT_FALSE(Pulsed(Canvas::KEY_SELECT));
  EXPECT_TRUE(GameView::CheckMarker(row1->id, row1->value));
  EXPECT_EQ(screen_->values[GameView::VALUE_SELECT], 1);
  Fire(row2, TouchEvent::TYPE_UP);
  EXPECT_FALSE(Pulsed(Canvas::KEY_SELECT)) << "another row moves the mark";
  EXPECT_TRUE(GameView::CheckMarker(row2->id, row2->value));
  Fire(row2, TouchEvent::TYPE_UP);
  EXPECT_TRUE(Pulsed(Canvas::KEY_SELECT));
  EXPECT_EQ(view().GetMarkComponentKey(), -1) << "the key press clears the mark";
}

TEST_F(GameViewTouch, HoldingTheDownButtonScrollsUntilTheLastRow) {
  // The numbers are the row count, the visible count and the type that holds the cursor. The
  // buttons and bars below read them in this order.
  const auto opt = TouchOption::Create(IntArray{10, 4, GameView::VALUE_SELECT});
  // The low bit of the value gives the direction: 1 scrolls down, and the button made later
  // without it scrolls up.
  const auto down = Add(GameView::ID_VSCROLLBTN, 0, 200, 240, 40, GameView::VALUE_SCROLL | 1, opt);
  // Twenty frames are more than the nine steps to the last row, so the loop also covers holding
  // the button at the end.
  for (int32_t frame = 0; frame < 20; ++frame) {
    Fire(down, TouchEvent::TYPE_ON);
    const int32_t cursor = screen_->values[GameView::VALUE_SELECT];
    const int32_t position = screen_->values[GameView::VALUE_SCROLL];
    ASSERT_EQ(cursor, std::min(frame + 1, 9)) << frame;
    ASSERT_TRUE(cursor >= position && cursor < position + 4) << "the cursor stays visible at " << frame;
  }
  // With 10 rows and 4 visible the last position is 10 - 4 = 6.
  EXPECT_EQ(screen_->values[GameView::VALUE_SCROLL], 6);
  const auto up = Add(GameView::ID_VSCROLLBTN, 0, 0, 240, 40, GameView::VALUE_SCROLL, opt);
  // The cursor goes 9, 8, 7, 6, 5. The position stays at 6 while the cursor is still in sight and
  // moves to 5 only with the last step.
  for (int32_t frame = 0; frame < 4; ++frame) Fire(up, TouchEvent::TYPE_ON);
  EXPECT_EQ(screen_->values[GameView::VALUE_SELECT], 5);
  EXPECT_EQ(screen_->values[GameView::VALUE_SCROLL], 5);
}

// The drag distance counts rows here. The position is held between 0 and 6, and the cursor moves
// by the distance the list really moved, not by the one asked for.
TEST_F(GameViewTouch, ScrollBarDragsStayInsideTheList) {
  const auto opt = TouchOption::Create(IntArray{10, 4, GameView::VALUE_SELECT});
  const auto bar = Add(GameView::ID_VSCROLLBAR3, 230, 0, 5, 100, GameView::VALUE_SCROLL, opt);
  screen_->values[GameView::VALUE_SCROLL] = 2;
  screen_->values[GameView::VALUE_SELECT] = 3;
  // 2 - 5 is held at 0, so the list moves by 2 and the cursor goes from 3 to 1.
  Fire(bar, TouchEvent::TYPE_CELL_DRAG, 0, -5);
  EXPECT_EQ(screen_->values[GameView::VALUE_SCROLL], 0);
  EXPECT_EQ(screen_->values[GameView::VALUE_SELECT], 1) << "the linked cursor moves with the list";
  // 0 + 50 is held at 6, and the cursor follows from 1 to 7. The grid drag acts just like the cell
  // drag.
  Fire(bar, TouchEvent::TYPE_GRID_DRAG, 0, 50);
  EXPECT_EQ(screen_->values[GameView::VALUE_SCROLL], 6);
  EXPECT_EQ(screen_->values[GameView::VALUE_SELECT], 7);
  Fire(bar, TouchEvent::TYPE_DOWN, 0, -3);
  EXPECT_EQ(screen_->values[GameView::VALUE_SCROLL], 6) << "other events do not scroll";
}

// Closing the pass changes areas that are already registered, so results depend on the whole list
// and not on a single call to add.
TEST_F(GameViewTouch, EndOfRegistrationAddsTheListsExtraAreas) {
  orvel::Graphics g;
  // Everything fits: the bar sinks to the lowest priority and the rows widen.
  const auto opt = TouchOption::Create(IntArray{3, 5});
  const auto bar = Add(GameView::ID_VSCROLLBAR3, 200, 20, 5, 60, GameView::VALUE_SCROLL, opt);
  const auto row = Add(GameView::ID_SLIST, 20, 20, 100, 20, GameView::Join(GameView::VALUE_SELECT, 0));
  // The edges are kept before the pass ends, because the components themselves are changed in
  // place.
  const int32_t barX = bar->x;
  const int32_t rowW = row->width;
  view().EndTouchRegist(g);
  EXPECT_EQ(bar->GetPriority(), 0);
  // The bar moves right by the same 20 that the row gains in width.
  EXPECT_EQ(bar->x, barX + 20);
  EXPECT_EQ(row->width, rowW + 20);
  EXPECT_EQ(view().GetComponentId(GameView::ID_VSCROLLBTN), nullptr) << "no scroll button while nothing is touched";
  EXPECT_EQ(view().GetComponentId(GameView::ID_UNMARKER), nullptr);
  EXPECT_FALSE(view().IsTouchRegistEnable());

  // A second pass with a marker row and no list: now the area that clears marks is added, as wide
  // as the view.
  OpenRegistration();
  Add(GameView::ID_DLGSEL, 10, 40, 100, 20, 1, TouchOption::Create(TouchOption::FLAG_MARKER));
  view().EndTouchRegist(g);
  const auto unmarker = view().GetComponentId(GameView::ID_UNMARKER);
  ASSERT_NE(unmarker, nullptr);
  EXPECT_TRUE(unmarker->Check(TouchOption::FLAG_THROUGH));
  EXPECT_EQ(unmarker->width, 240);
}

TEST_F(GameViewTouch, ATouchedTopRowOpensTheScrollButtonAboveTheList) {
  orvel::Graphics g;
  const auto opt = TouchOption::Create(IntArray{10, 4, GameView::VALUE_SELECT});
  Add(GameView::ID_VSCROLLBAR3, 200, 20, 5, 80, GameView::VALUE_SCROLL, opt);
  std::vector<orvel::TouchComponentPtr> rows;
  for (int32_t i = 0; i < 4; ++i) {
    // Each row lies directly under the one before, and its index equals its place, so rows[0] and
    // rows[3] are the top and bottom lines of the visible four.
    rows.push_back(Add(GameView::ID_SLIST, 100, 20 + 20 * i, 80, 20, GameView::Join(GameView::VALUE_SELECT, i)));
  }
  // Taken before the pass ends, which stretches the two outer rows by 10.
  const int32_t topBefore = rows[0]->y;
  const int32_t bottomBefore = rows[3]->y + rows[3]->height;
  view().TouchDown(GameView::ID_SLIST);  // the finger is on the top row
  view().EndTouchRegist(g);
  EXPECT_EQ(rows[0]->y, topBefore - 10) << "the top line grows upwards";
  EXPECT_EQ(rows[3]->y + rows[3]->height, bottomBefore + 10) << "the bottom line grows downwards";
  const auto up = view().GetComponent(GameView::ID_VSCROLLBTN, GameView::VALUE_SCROLL);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->y, 0);
  // The button fills the space from the top of the view down to the stretched first row. It has
  // the row's left edge as well, so a finger sliding up from the row arrives on it.
  EXPECT_EQ(up->height, rows[0]->y);
  EXPECT_EQ(up->x, rows[0]->x);
  ASSERT_NE(up->option, nullptr);
  EXPECT_EQ(up->option->args[2], GameView::VALUE_SELECT) << "the bar's counts and cursor";
  EXPECT_EQ(view().GetComponent(GameView::ID_VSCROLLBTN, GameView::VALUE_SCROLL | 1), nullptr)
      << "the bottom line is not touched";
}

// The clearing area gets the touch-down after the row does and has to know whether the marked row
// was hit in the same touch. That memory lasts until DoBegin, so each touch starts with it.
TEST_F(GameViewTouch, UnMarkerClearsAMarkThatWasNotTouched) {
  const auto opt = TouchOption::Create(TouchOption::FLAG_MARKER);
  const auto row = Add(GameView::ID_DLGSEL, 10, 40, 100, 20, 1, opt);
  const auto unmarker = Add(GameView::ID_UNMARKER, 0, 0, 240, 280, 0, TouchOption::Create(TouchOption::FLAG_THROUGH));
  Fire(row, TouchEvent::TYPE_UP);
  ASSERT_TRUE(GameView::CheckMarker(row->id, row->value));
  view().DoBegin();
  Fire(row, TouchEvent::TYPE_DOWN);
  // Fired after the row, as the row's own touch must be noted before the clearing area decides.
  Fire(unmarker, TouchEvent::TYPE_DOWN);
  EXPECT_TRUE(GameView::CheckMarker(row->id, row->value)) << "the marked row itself was touched";
  view().DoBegin();
  Fire(unmarker, TouchEvent::TYPE_DOWN);
  EXPECT_FALSE(GameView::CheckMarker(row->id, row->value));
}

// The arrow's value is a key id, and the key is held from the touch-down until the touch is lost.
// The down also starts an effect that moves the same way as the page, to the left with a negative
// speed.
TEST_F(GameViewTouch, PageArrowsHoldTheirKeyAndFlyOff) {
  const auto arrow = Add(GameView::ID_DLGPAGE, 10, 10, 20, 20, GameView::KEYID_LEFT);
  arrow->SetPaint(30, 40, 3);
  Fire(arrow, TouchEvent::TYPE_DOWN);
  canvas().DecideKeyState();
  EXPECT_TRUE(canvas().CheckKeyState(Canvas::KEY_LEFT));
  const auto& effects = game::TouchEffectManager::GetInstance().effects;
  // Stops here if the list is not exactly one long, because the next lines read its first entry.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->id_, game::TouchEffect::ID_BUTTON);
  EXPECT_FLOAT_EQ(effects[0]->vx_, -10);
  // The effect carries the component's key, which ties it to the arrow that started it.
  EXPECT_EQ(effects[0]->key_, arrow->GetKey());
  // The finger left the arrow without a release on it. The key has to go up here as well, or the
  // page would keep turning.
  Fire(arrow, TouchEvent::TYPE_LOST);
  canvas().DecideKeyState();
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_LEFT));
}

// A main menu that keeps its selection.
class MainMenu final : public game::SubForm {
 public:
  MainMenu() : SubForm(TYPE_MAIN_MENU) {}
  int32_t GetTouchValue(int32_t type, int32_t /*index*/) override { return values[type]; }
  void SetTouchValue(int32_t type, int32_t value) override { values[type] = value; }
  std::map<int32_t, int32_t> values;
};

// Sliding onto an entry selects it on the main menu, also when a sub-menu lies on top. In that
// case the value has to pass the top form and reach the menu below, and the sub-menu is closed.
TEST_F(GameViewTouch, SlidingToAnotherMainMenuEntryClosesTheSubMenu) {
  auto& forms = game::FormManager::GetInstance();
  auto menu = std::make_shared<MainMenu>();
  forms.Push(menu);
  forms.ExecuteInitAndFinish();
  const auto entry = Add(GameView::ID_MAINMENU, 0, 40, 60, 20, GameView::Join(GameView::VALUE_SELMENU, 4));
  // No sub-menu open: the entry is selected on the menu on top.
  Fire(entry, TouchEvent::TYPE_ENTER);
  EXPECT_EQ(menu->values[GameView::VALUE_SELMENU], 4);
  // Moved away from 4, so that the second slide has to set it again.
  menu->values[GameView::VALUE_SELMENU] = 2;
  auto sub = std::make_shared<game::SubForm>(game::SubForm::TYPE_DIALOG);
  forms.Push(sub);
  forms.ExecuteInitAndFinish();
  // For the second slide there is both a form above the menu and a registered sub-menu area. For
  // the first there was neither.
  Add(GameView::ID_SUBMENU, 80, 40, 60, 20, 1);
  Fire(entry, TouchEvent::TYPE_ENTER);
  EXPECT_EQ(menu->values[GameView::VALUE_SELMENU], 4);
  // The sub-menu leaves the stack in this pass, so the top form can be checked only afterwards.
  forms.ExecuteInitAndFinish();
  EXPECT_EQ(forms.GetTopForm(), menu) << "the sub-menu closed";
}

TEST_F(GameViewTouch, SelectionWindowsLetTheScreenBelowKeepItsAreas) {
  auto& forms = game::FormManager::GetInstance();
  auto menu = std::make_shared<game::SubForm>(game::SubForm::TYPE_MAIN_MENU);
  forms.Push(menu);
  forms.ExecuteInitAndFinish();
  auto sub = std::make_shared<game::SubForm>(game::SubForm::TYPE_MAIN_MENU);
  forms.Push(sub);
  forms.ExecuteInitAndFinish();
  EXPECT_TRUE(view().CanForceRegistTouch(menu.get())) << "a menu under a menu";
  // The game screen lies under the same two menus and is refused, so being covered by a menu is
  // not enough; the covered form has to be a menu as well.
  EXPECT_FALSE(view().CanForceRegistTouch(screen_.get()));
  EXPECT_EQ(sub->ToString(), orvel::String(u"SubForm:2"));
}

// Registers one dialog row whenever it draws.
class RowScreen final : public game::MyFormBase {
 public:
  RowScreen() : MyFormBase(game::AppData::FORMID_GAME) {}
  // Adding an area while drawing works only because the repaint has opened the registration around
  // it. Otherwise row would stay null.
  void Draw(orvel::Graphics& g) override {
    MyFormBase::Draw(g);
    row = GameView::AddTouch(g, GameView::ID_DLGSEL, 20, 100, 200, 20, 5);
  }
  orvel::TouchComponentPtr row;
};

// One call to OnDraw opens the pass, draws the forms and closes the pass again. The test opens
// nothing itself for the new form.
TEST_F(GameViewTouch, TheRepaintDrawsTheFormsInsideTheRegistration) {
  auto& forms = game::FormManager::GetInstance();
  auto rows = std::make_shared<RowScreen>();
  forms.Push(rows);
  forms.ExecuteInitAndFinish();
  forms.OnDraw();
  ASSERT_NE(rows->row, nullptr);
  EXPECT_EQ(view().GetComponent(GameView::ID_DLGSEL, 5), rows->row);
  // The area starts at 100 - 8 because of the row's margin, while paintX keeps the 20 that was
  // passed in.
  EXPECT_EQ(rows->row->y, 92);
  EXPECT_EQ(rows->row->paintX, 20);
  EXPECT_FALSE(view().IsTouchRegistEnable()) << "the pass is closed after the drawing";
  EXPECT_EQ(view().GetLoopFrame(), 1);
  // The pass is over, so a late area is refused.
  EXPECT_EQ(GameView::AddTouch(GameView::ID_CAMERA), nullptr);
}

// ---- The form layer's window, dialogs and talk windows ----------------------

TEST(MyFormWindow, LayoutOfTheStandardWindow) {
  using W = game::MyFormBase;
  const auto w = W::GetWindowLayout(200, 100, 8, 20, 10);
  // The window is centred on 120, 136: a size of 200 by 100 gives a left edge of 120 - 100 = 20
  // and a top of 136 - 50 = 86.
  const W::WindowLayout want{86, 220, 170, 20, 201, 85, 106, 212, 160, 28, 185, 55};
  EXPECT_EQ(w, want);
  // Odd sizes are halved with the remainder dropped, 61 to 30 and 151 to 75. With the last three
  // arguments at 0 nothing is taken off, so the box is as high as the window.
  const auto odd = W::GetWindowLayout(151, 61, 0, 0, 0);
  EXPECT_EQ(odd[W::WNDRET_TOP], 136 - 30);
  EXPECT_EQ(odd[W::WNDRET_LEFT], 120 - 75);
  EXPECT_EQ(odd[W::WNDRET_BOX_HEIGHT], odd[W::WNDRET_HEIGHT]);
}

// Page arrows need three things at once: the common resource pack, more than one page, and the
// drawing form on top. Each is taken away in turn.
TEST_F(GameViewTouch, PagedWindowsRegisterTheirArrowsOnlyOnTop) {
  engine::RenderDevice::ResetForTest();
  orvel::MaterialManager::ResetForTest();
  orvel::Graphics::InitGUIGroup();
  orvel::Graphics g;
  g.Init();
  // The graphics object is disposed before the material manager is reset, and the guard does this
  // also when a check leaves the test early.
  const auto dispose = sys::ScopeGuard([&g] {
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
  });
  // Starts an empty registration, draws the window and returns the values of the page arrows in
  // the order they were added. The screen draws directly, so it can be tried even when it is not
  // the top form.
  auto arrows = [this, &g](int32_t pageMax) {
    OpenRegistration();
    const auto w = screen_->DrawWindow(g, 200, 100, u"装備", 8, 20, 10, 0, 0, pageMax);
    EXPECT_EQ(w[game::MyFormBase::WNDRET_TOP], 86) << "the layout is kept whatever is drawn";
    std::vector<int32_t> values;
    for (const auto& c : view().GetComponents()) {
      if (c->id == GameView::ID_DLGPAGE) values.push_back(c->value);
    }
    return values;
  };
  EXPECT_TRUE(arrows(3).empty()) << "without the common pack the window is drawn plain";

  auto pack = std::make_shared<orvel::ResourceManager>();
  pack->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
  // The array has 47 entries because the window looks up its parts by fixed index, and slot 44 is
  // filled below.
  pack->seb = sys::Array<std::shared_ptr<orvel::Seb>>(47);
  pack->seb[44] = FontBank(4, 20, 26);
  pack->seb[44]->SetResource(pack);
  // The window's title bar.
  pack->seb[game::AppData::RESCOM_TITLEBAR] = FontBank(2, 20, 16);
  pack->seb[game::AppData::RESCOM_TITLEBAR]->SetResource(pack);
  App().resCom_ = pack;
  EXPECT_EQ(arrows(3), (std::vector<int32_t>{GameView::KEYID_LEFT, GameView::KEYID_RIGHT}));
  EXPECT_TRUE(arrows(1).empty()) << "one page has no arrows";
  EXPECT_TRUE(arrows(0).empty());
  auto& forms = game::FormManager::GetInstance();
  // The page count stays at 3 for the last call, so only the form order can remove the arrows.
  forms.Push(std::make_shared<Recorder>());
  forms.ExecuteInitAndFinish();
  EXPECT_TRUE(arrows(3).empty()) << "another form is on top";
}

TEST_F(GameViewTouch, ChoiceDialogsAreKeptForTheirAnswer) {
  auto& forms = game::FormManager::GetInstance();
  // The button labels are separated by a tab, which gives two buttons, and the last argument puts
  // the cursor on the second one.
  screen_->Push(u"続けますか？", u"はい\tいいえ", 1);
  forms.ExecuteInitAndFinish();
  ASSERT_NE(screen_->dialog_, nullptr);
  EXPECT_EQ(forms.GetTopForm(), screen_->dialog_);
  EXPECT_EQ(screen_->dialog_->type_, game::SubForm::TYPE_DIALOG);
  EXPECT_EQ(screen_->dialog_->GetButtons().Length(), 2);
  EXPECT_EQ(screen_->dialog_->GetCursor(), 1);
  // -1 means not answered yet. Popping with 0 below replaces it with the chosen button.
  EXPECT_EQ(screen_->dialog_->result_, -1);
  screen_->dialog_->Pop(0);
  forms.ExecuteInitAndFinish();
  // The dialog has left the stack, but the screen still holds it, so the answer can be read after
  // closing.
  EXPECT_EQ(screen_->dialog_->result_, 0);
  EXPECT_EQ(forms.GetTopForm(), screen_);
  const auto kept = screen_->dialog_;
  // Pushed without button labels, so there is no answer to wait for and the earlier dialog stays
  // in place.
  screen_->Push(u"お知らせ");
  EXPECT_EQ(screen_->dialog_, kept) << "a message dialog is not kept";
}

TEST_F(GameViewTouch, TalkWindowsGuardAgainstTheTapThatOpenedThem) {
  auto& forms = game::FormManager::GetInstance();
  // Notes the id of the form on top. The next PreUpdate compares against it to see what a new talk
  // window was opened over, so this call has to come before the push.
  forms.PreUpdate();
  EXPECT_EQ(forms.lastTopFormId_, game::AppData::FORMID_GAME);
  auto talk = std::make_shared<game::SubForm>(game::SubForm::TYPE_TALK);
  talk->humanCharaIndex_ = 4;
  forms.Push(talk);
  forms.ExecuteInitAndFinish();
  forms.PreUpdate();
  EXPECT_GT(talk->touchInvalidTime_, 0) << "opened over the base screen";
  EXPECT_EQ(talk->wait_, 0);
  // The first window closes and the next opens in the same pass, so one talk follows another
  // directly without the base screen on top in between.
  talk->Pop(0);
  auto next = std::make_shared<game::SubForm>(game::SubForm::TYPE_TALK);
  next->humanCharaIndex_ = 7;
  forms.Push(next);
  forms.ExecuteInitAndFinish();
  forms.PreUpdate();
  // Between two talk windows with different speakers (4, then 7) there is a wait of 5 and no touch
  // guard. Over the base screen it is the other way round.
  EXPECT_EQ(next->wait_, 5) << "another speaker";
  EXPECT_EQ(next->touchInvalidTime_, 0);
}

TEST_F(GameViewTouch, TheLeaderIsPilotEightOnceAGameIsLoaded) {
  game::AppData& app = App();
  app.characters_ = sys::Array<std::shared_ptr<game::Character>>(10);
  // Only some of the ten slots are filled, and slot 8 is the one the leader is taken from.
  for (int32_t id : {0, 8, 9}) app.characters_[id] = std::make_shared<game::Character>(id);
  app.save_.reset();
  EXPECT_EQ(app.GetLeader(), nullptr) << "no game save loaded";
  app.save_ = game::AppData::NewGameSave();
  // Stops on null, since otherwise the next comparison would also pass with both sides null.
  ASSERT_NE(app.GetLeader(), nullptr);
  EXPECT_EQ(app.GetLeader(), app.characters_[game::AppData::CHARA_LEADER]);
  // Three slots end before index 8, so the lookup has to check the length and return null instead
  // of reading past the table.
  app.characters_ = sys::Array<std::shared_ptr<game::Character>>(3);
  EXPECT_EQ(app.GetLeader(), nullptr) << "a table without the leader's slot";
}

// Checks what the application's start-up in the fixture has left in place, with no further calls
// of its own.
TEST_F(GameViewTouch, StartUpMakesTheSurfacesAndTheImageAtlas) {
  EXPECT_EQ(canvas().GetSurfaceManager(), game::SurfaceManager::GetInstance());
  ASSERT_NE(game::SurfaceManager::view_, nullptr);
  // The surface manager holds the very singleton the tests use, so what they do to view() acts on
  // the view the canvas works with.
  EXPECT_EQ(game::SurfaceManager::view_.get(), &view());
  const auto atlases = orvel::ImageAtlasManager::GetInstance();
  ASSERT_GE(atlases->GetAtlasCount(), 1);
  EXPECT_NE(atlases->GetAtlas(0), nullptr);
  EXPECT_EQ(screen_->view_, &view()) << "game forms bind the view at Init";
}

}  // namespace
}  // namespace gametest
