// The framework screens' base: touch values, the touch hook and soft keys.

#include "framework/forms/LibraryFormBase.h"

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "tests/framework/forms/ScreenFixture.h"

using namespace orvel;

namespace {

// Checks how the framework's screen base packs touch values, stores them and reacts to touches on
// a game surface. A value carries its kind in the high half and its argument in the low half; Set
// writes it to a screen and Get reads it back by kind. Key clicks caused by touches show up only
// after DecideKeyState. The surface cases push a screen and run a frame, during which it looks for
// its view.
class Screen : public LibraryFormBase {
 public:
  Screen() : LibraryFormBase(FORMID_SPLASH) {}
};

class TestGameView : public SurfaceBase {
 public:
  // The type name is all that sets this surface apart from a plain one.
  String GetTypeName() const override { return String(u"TestGameView"); }
};

TEST(LibraryFormBaseValues, JoinAndTvPackKindAndArgument) {
  struct Case {
    const char* name;
    int32_t got;
    int32_t expected;
  };
  // The kind sits above bit 16, so kind 2 with argument 5 gives 0x20005, whether the kind comes as
  // a number or already shifted. Only the low 16 bits of the argument are kept, so -1 becomes FFFF
  // and cannot spill into the kind.
  const Case cases[] = {
      {"Join with a kind number", LibraryFormBase::Join(2, 5), 0x20005},
      {"Join with a shifted kind", LibraryFormBase::Join(LibraryFormBase::VALUE_SELECT, 5), 0x20005},
      {"Join keeps only the low half of v", LibraryFormBase::Join(3, 0x12345), 0x32345},
      {"Join of a negative argument", LibraryFormBase::Join(2, -1), 0x2FFFF},
      {"Tv", LibraryFormBase::Tv(LibraryFormBase::VALUE_KEY, 7), 0x10007},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

class LibraryFormBaseTest : public formstest::ScreenFixture {};

TEST_F(LibraryFormBaseTest, TouchValuesReachTheTopScreen) {
  auto screen = std::make_shared<Screen>();
  fm_.Push(screen);
  Frame();
  // Kind 2 with the low half FFFF, which is read back as a signed 16-bit number, hence -1.
  LibraryFormBase::Set(screen.get(), 0x2FFFF, nullptr);
  EXPECT_EQ(screen->GetSelect(), -1) << "a negative low half";
  LibraryFormBase::Set(screen.get(), LibraryFormBase::Join(2, 3), nullptr);
  EXPECT_EQ(LibraryFormBase::Get(screen.get(), LibraryFormBase::VALUE_SELECT), 3);
  EXPECT_EQ(LibraryFormBase::Get(screen.get(), LibraryFormBase::VALUE_BOOL), 0) << "unknown kinds read 0";
  // Extra values of the area's option are written after the value.
  auto area = std::make_shared<TouchComponent>();
  area->option = TouchOption::Create();
  // Both values are of the select kind, so the later one wins: 1 is written first and 6 replaces
  // it.
  area->option->ExtendValues(IntArray{LibraryFormBase::Join(2, 6)});
  LibraryFormBase::Set(screen.get(), LibraryFormBase::Join(2, 1), area);
  EXPECT_EQ(screen->GetSelect(), 6);

  // VALUE_KEY clicks key bit value mod 32.
  screen->SetTouchValue(LibraryFormBase::VALUE_KEY, 33);
  // Turns the clicks collected so far into the key state of this frame. 33 mod 32 is 1, so KEY_1
  // is the one that pulses.
  Canvas::GetInstance().DecideKeyState();
  EXPECT_TRUE(Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_1));
}

TEST_F(LibraryFormBaseTest, HooksIntoTheGameSurfaceAndTakesOnlyItsButtons) {
  SurfaceManagerBase surfaces;
  auto other = std::make_shared<SurfaceBase>();
  auto game = std::make_shared<TestGameView>();
  // The plain surface comes first, so taking the first entry of the list would fail the check
  // below.
  surfaces.GetSurfaceList() = {other, game};
  Canvas::GetInstance().SetSurfaceManager(&surfaces);
  auto screen = std::make_shared<Screen>();
  fm_.Push(screen);
  Frame();
  EXPECT_EQ(screen->GetView(), game);

  auto button = std::make_shared<TouchComponent>();
  button->id = LibraryFormBase::ID_DLGCMD;
  button->value = LibraryFormBase::Join(2, 4);
  TouchEvent up(TouchEvent::TYPE_UP, button);
  // False means the screen has used up the event; true lets it go on to the surface.
  EXPECT_FALSE(screen->OnTouchEvent(up)) << "a command button is taken";
  EXPECT_EQ(screen->GetSelect(), 4);
  Canvas::GetInstance().DecideKeyState();
  EXPECT_TRUE(Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT)) << "lifting clicks select";

  auto foreign = std::make_shared<TouchComponent>();
  foreign->id = 7;
  TouchEvent other7(TouchEvent::TYPE_UP, foreign);
  EXPECT_TRUE(screen->OnTouchEvent(other7)) << "other areas go on to the surface";

  fm_.Pop(screen);
  Frame();
  // The surface manager is a local variable, so the canvas has to let go of it before the test
  // returns.
  Canvas::GetInstance().SetSurfaceManager(nullptr);
}

TEST_F(LibraryFormBaseTest, WithoutAGameSurfaceTheScreenWorksWithKeys) {
  auto screen = std::make_shared<Screen>();
  fm_.Push(screen);
  Frame();
  // Having no view is a normal state: the screen is still updated in each frame.
  EXPECT_EQ(screen->GetView(), nullptr);
  EXPECT_GE(screen->GetUpdateCount(), 1);
}

}  // namespace
