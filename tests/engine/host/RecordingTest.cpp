// The recording's text: every kind read back as written, each bad line
// refused with its line number, runs appended after others.

#include "engine/host/Recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/sys/Exception.h"

namespace engine {
namespace {

using RK = RecordedEvent::Kind;

// What the fields hold depends on the kind: code is a finger id, a key code or a mouse button, x
// alone carries the wheel step or the axis value, and text is typed text or the axis name. The
// defaults let a call give just what its kind uses; the rest stays zero or empty, which a parsed
// event has to match.
RecordedEvent Ev(int32_t frame, RK kind, int32_t code = 0, float x = 0, float y = 0, std::string text = {}) {
  RecordedEvent e;
  e.frame = frame;
  e.kind = kind;
  e.code = code;
  e.x = x;
  e.y = y;
  e.text = std::move(text);
  return e;
}

// Two runs with every kind, fractional positions (a window's), keys with and
// without names, text with spaces and a '#', and shots between events.
Recording EveryKind() {
  Recording r;
  RecordedRun one;
  one.clockMillis = 0;
  // Frames count from 0, so a run of 1380 ends at frame 1379, where the last shot below sits.
  one.frames = 1380;
  one.width = 540;
  one.height = 960;
  one.events = {
      Ev(4, RK::TouchBegin, 0, 270, 488),
      Ev(4, RK::TouchMove, 1, 272.33333f, 490.1f),
      Ev(5, RK::TouchEnd, 0, 0.000123f, 959.99994f),
      Ev(500, RK::KeyDown, keycode::RETURN),
      Ev(500, RK::KeyDown, keycode::HASH),
      Ev(500, RK::KeyDown, '5'),
      Ev(500, RK::KeyDown, 7),  // no name: written "07", not the key '7'
      Ev(501, RK::KeyUp, keycode::JoystickButton(3)),
      Ev(501, RK::KeyUp, keycode::F1 + 11),
      Ev(560, RK::Text, 0, 0, 0, "ルミナ # not a comment "),
      Ev(561, RK::Composition, 0, 0, 0, "るみ"),
      Ev(562, RK::Composition, 0, 0, 0, ""),
      Ev(600, RK::MouseMove, 0, 10, 20.5f),
      Ev(600, RK::MouseDown, static_cast<int32_t>(MouseButton::Left)),
      Ev(601, RK::MouseUp, static_cast<int32_t>(MouseButton::Middle)),
      Ev(602, RK::Wheel, 0, -1.5f),
      Ev(603, RK::TouchCancel, 1),
      Ev(604, RK::Axis, 0, -0.25f, 0, "dpad1_horizontal"),
  };
  // Frame 600 has events too and 601 follows it, so the place of this shot's line among theirs can
  // be checked.
  one.shots = {{219, "01-TitleForm"}, {600, "02-Name_x"}, {1379, "03-End"}};
  RecordedRun two;
  two.clockMillis = 46000;
  two.frames = 800;
  two.width = 540;
  two.height = 960;
  // Frames 0 and 799 are the first and last that a run of 800 can hold.
  two.events = {Ev(0, RK::KeyDown, 'a'), Ev(799, RK::KeyUp, 'a')};
  two.shots = {{0, "2-01-TitleForm"}};
  r.runs = {one, two};
  return r;
}

TEST(RecordingText, EveryKindReadsBackAsWritten) {
  const Recording r = EveryKind();
  const std::string text = r.ToText();
  // Positions need enough digits in the text to come back as the same float: 959.99994f rounded to
  // 960 would be another position.
  EXPECT_EQ(Recording::Parse(text), r) << text;
  // The written text itself: the lines a person reads and writes.
  EXPECT_NE(text.find("skybase-recording 1\nrun 1 clock 0 frames 1380 screen 540 960\n4 touch-begin 0 270 488\n"),
            std::string::npos)
      << text;
  // The newline at both ends makes each entry match a whole line, so "5" can't be found inside a
  // longer code. It also pins trailing spaces: "562 composition " keeps the space that stands
  // before its empty text.
  for (const char* line : {"\n500 key-down return\n", "\n500 key-down #\n", "\n500 key-down 5\n",
                           "\n500 key-down 07\n", "\n501 key-up f12\n", "\n560 text ルミナ # not a comment \n",
                           "\n562 composition \n", "\n600 mouse-down left\n", "\n601 mouse-up middle\n",
                           "\n602 wheel -1.5\n", "\n603 touch-cancel 1\n", "\n604 axis dpad1_horizontal -0.25\n", "\nshot 219 01-TitleForm\n", "\nrun 2 clock 46000 frames 800 screen 540 960\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  // A frame's shot follows its events: it is taken after the repaint.
  EXPECT_LT(text.find("600 mouse-down left"), text.find("shot 600 02-Name_x"));
  EXPECT_LT(text.find("shot 600 02-Name_x"), text.find("601 mouse-up"));
}

TEST(RecordingText, CommentsBlankLinesAndCarriageReturnsAreIgnored) {
  // A '#' is a key when it is the key's own word and opens a comment after that, so the key-down
  // line holds one of each. The '\r' before a newline must not end up in the text or the shot
  // name.
  const Recording r = Recording::Parse(
      "# made by hand\r\n"
      "skybase-recording 1   # the version\r\n"
      "\r\n"
      "  run 1 clock 5 frames 10 screen 64 32 # a run\n"
      "\t3 key-down #  # the pound key, then a comment\n"
      "3 text  two spaces\r\n"
      "shot 9 last # the last frame\n");
  // ASSERT leaves the test on failure, which keeps runs[0] and the events below from being indexed
  // when they don't exist.
  ASSERT_EQ(r.runs.size(), 1u);
  const RecordedRun& run = r.runs[0];
  EXPECT_EQ(run.clockMillis, 5);
  ASSERT_EQ(run.events.size(), 2u);
  EXPECT_EQ(run.events[0].code, keycode::HASH);
  EXPECT_EQ(run.events[1].text, " two spaces");  // the rest of the line after one space
  EXPECT_EQ(run.shots, (std::vector<RecordedShot>{{9, "last"}}));
}

TEST(RecordingText, BadLinesAreRefusedWithTheirLineNumber) {
  const std::string head = "skybase-recording 1\nrun 1 clock 0 frames 100 screen 64 32\n";
  // Some refusals follow from how a line is split. An axis name is one word, so in "Mouse
  // ScrollWheel 1" the second word is read as the value. A missing y is read as an empty number.
  // 1e40 is well formed but beyond a float's range. Frame 100 is one past the end of a 100-frame
  // run. Text without a final newline counts as cut off, even if the line could be read.
  struct Case {
    std::string text;
    std::string message;  // part of the error
  } cases[] = {
      {head + "3 touch-down 0 1 2\n", "line 3: unknown kind \"touch-down\""},
      {head + "5 key-down a\n4 key-up a\n", "line 4: frame 4 goes back (after frame 5)"},
      {head + "shot 6 a\n5 key-up a\n", "line 4: frame 5 goes back"},
      {head + "x1 key-down a\n", "line 3: bad number \"x1\""},
      {head + "3 touch-begin 0 1e40 2\n", "line 3: bad number \"1e40\""},
      {head + "3 touch-begin 0 nan 2\n", "line 3: bad number \"nan\""},
      {head + "3 touch-begin 0 1\n", "line 3: bad number \"\" for y"},
      {head + "3 touch-cancel 1001\n", "line 3: the finger id 1001 is outside 0 to 1000"},
      {head + "3 axis Mouse ScrollWheel 1\n", "line 3: bad number \"ScrollWheel\" for the axis"},
      {head + "3 axis a.b 1\n", "line 3: bad axis name \"a.b\""},
      {head + "3 mouse-move 1 2 3\n", "line 3: unexpected \"3\""},
      {head + "3 key-down nokey\n", "line 3: unknown key \"nokey\""},
      {head + "3 key-down 9999\n", "line 3: the key 9999 is outside"},
      {head + "3 mouse-down thumb\n", "line 3: unknown mouse button \"thumb\""},
      {head + "3 text\n", "line 3: text without a text"},
      {head + "3 text a\rb\n", "line 3: a control character in the text"},
      {head + "shot 3 01-Title.png\n", "line 3: bad shot name \"01-Title.png\""},
      {head + "shot 3\n", "line 3: bad shot name \"\""},
      {head + "shot 3 a\nshot 4 a\n", "line 4: shot name \"a\" repeats"},
      {head + "100 key-down a\n", "line 3: frame 100 is beyond the run's 100 frames"},
      {head + "shot 3 01-Sub", "line 3: the line is cut off"},
      {"run 1 clock 0 frames 100 screen 64 32\n", "line 1: missing header"},
      {"", "line 1: missing header"},
      {"skybase-recording 2\n", "line 1: unknown version \"2\""},
      {"skybase-recording 1\n3 key-down a\n", "line 2: event before the first run"},
      {"skybase-recording 1\nshot 3 a\n", "line 2: shot before the first run"},
      {head + "run 3 clock 0 frames 5 screen 64 32\n", "line 3: run 3 out of order (expected run 2)"},
      {"skybase-recording 1\nrun 1 clock -5 frames 5 screen 64 32\n", "line 2: the clock -5 is outside"},
      {"skybase-recording 1\nrun 1 clock 0 frames 5 screen 0 32\n", "line 2: the screen width 0 is outside"},
      {"skybase-recording 1\nrun 1 clock 0 frame 5 screen 64 32\n", "line 2: expected \"frames\", found \"frame\""},
  };
  // One failing case doesn't hide the others, since both checks in the loop record a failure and
  // go on.
  for (const Case& c : cases) {
    try {
      Recording::Parse(c.text);
      ADD_FAILURE() << "accepted:\n" << c.text;
    } catch (const sys::FormatException& e) {
      // Matching a part lets a case give just the start of a longer message, as with "the key 9999
      // is outside".
      EXPECT_NE(e.Message().ToUtf8().find(c.message), std::string::npos)
          << "\"" << e.Message().ToUtf8() << "\" should hold \"" << c.message << "\" for\n" << c.text;
    }
  }
}

TEST(RecordingText, TheScriptPutsPositionsInEngineCoordinates) {
  Recording r = Recording::Parse(
      "skybase-recording 1\nrun 1 clock 0 frames 10 screen 64 32\n"
      "2 touch-begin 0 10 2\n2 key-down return\n3 mouse-move 5.5 30\n3 text ab\n");
  // The script needs the run's own screen height, because a recording measures y down from the
  // top: 32 - 2 gives 30 for the touch, and 32 - 30 gives 2 for the mouse.
  const InputScript script = r.runs[0].Script();
  const std::vector<ScriptEvent> two = script.EventsAt(2);
  // Events of one frame keep the order of their lines: touch first, then key.
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].kind, ScriptEvent::Kind::TouchBegin);
  EXPECT_FLOAT_EQ(two[0].x, 10);
  EXPECT_FLOAT_EQ(two[0].y, 30);  // 2 points from the top of 32, y up
  EXPECT_EQ(two[1].kind, ScriptEvent::Kind::KeyDown);
  EXPECT_EQ(two[1].code, keycode::RETURN);
  const std::vector<ScriptEvent> three = script.EventsAt(3);
  ASSERT_EQ(three.size(), 2u);
  EXPECT_FLOAT_EQ(three[0].x, 5.5f);
  EXPECT_FLOAT_EQ(three[0].y, 2);
  // Typed text sits in the script event's name, not in a field called text as in the recording.
  EXPECT_EQ(three[1].name, "ab");
}

TEST(RecordingText, APartNumberedOnJoinsAFileWithoutItsHeader) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side apart; whatever an earlier one with
  // the same id left is removed before use.
  const fs::path dir = fs::temp_directory_path() / ("recording_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const Recording all = EveryKind();
  Recording one, two;
  one.runs = {all.runs[0]};
  two.runs = {all.runs[1]};
  one.WriteFile((dir / "one").string());
  // The 2 is the number given to the first run written, in place of 1.
  two.WriteFile((dir / "two").string(), 2);
  EXPECT_EQ(Recording::ReadFile((dir / "one").string()), one);
  // The second file is a part: its run is numbered 2, so it is no recording
  // alone, but appended after the first without its header line it is.
  try {
    Recording::ReadFile((dir / "two").string());
    ADD_FAILURE() << "a part read as a recording";
  } catch (const sys::FormatException& e) {
    EXPECT_NE(e.Message().ToUtf8().find((dir / "two").string() + " line 2: run 2 out of order"), std::string::npos)
        << e.Message().ToUtf8();
  }
  std::string partText = two.ToText(2);
  // Cuts up to and including the first newline, which is the header line. Left in, it would stand
  // in the middle of the joined text.
  partText = partText.substr(partText.find('\n') + 1);
  EXPECT_EQ(Recording::Parse(one.ToText() + partText), all);
  // A file that can't be opened is an IOException, distinct from the FormatException for bad
  // content.
  EXPECT_THROW(Recording::ReadFile((dir / "missing").string()), sys::IOException);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
