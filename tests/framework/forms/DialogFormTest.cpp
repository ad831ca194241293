// The in-game message box: buttons by type, window layout, keys, results and
// the developer's save deletion.

#include "framework/forms/DialogForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>
#include <thread>
#include <atomic>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/framework/io/store/StoreFixture.h"

using namespace orvel;
using namespace storetest;

namespace {

// Buttons and their widths are ready as soon as the form is built, so these layout tests need
// neither a manager nor a frame.
TEST(DialogFormLayout, ButtonsFollowTheType) {
  struct Case {
    const char* name;
    int32_t type;
    const char16_t* cmds;
    bool vertical;
    // What each button yields, from first to last. Types 3 and 4 carry fixed codes, so relabelling
    // type 3 as "OK,NG" still gives 4 and 8; type 9 with the labels "a,b,c" gives the positions 0,
    // 1 and 2.
    std::vector<int32_t> results;
    // Buttons side by side share the 200-unit window: two take 2 * 93 = 186 units, three take 3 *
    // 60 = 180. Stacked buttons do not share a row, so each is 192 wide even with three of them.
    int32_t width;
  };
  const Case cases[] = {
      {.name = "info", .type = 0, .cmds = nullptr, .vertical = false, .results = {1}, .width = 100},
      {.name = "error", .type = 2, .cmds = nullptr, .vertical = false, .results = {1}, .width = 100},
      {.name = "yes/no", .type = 3, .cmds = nullptr, .vertical = false, .results = {4, 8}, .width = 93},
      {.name = "yes/no/cancel", .type = 4, .cmds = nullptr, .vertical = false, .results = {4, 8, 2}, .width = 60},
      {.name = "own type", .type = 9, .cmds = u"a,b,c", .vertical = false, .results = {0, 1, 2}, .width = 60},
      {.name = "labels", .type = 3, .cmds = u"OK,NG", .vertical = false, .results = {4, 8}, .width = 93},
      {.name = "vertical", .type = 4, .cmds = nullptr, .vertical = true, .results = {4, 8, 2}, .width = 192},
  };
  for (const Case& c : cases) {
    // A null cmds becomes a null String, which leaves the labels to the type.
    DialogForm d(c.type, u"t", u"m", c.cmds ? String(c.cmds) : String(), c.vertical);
    EXPECT_EQ(d.GetButtonResults(), c.results) << c.name;
    EXPECT_EQ(d.GetButtonTexts().size(), c.results.size()) << c.name;
    EXPECT_EQ(d.GetButtonWidth(), c.width) << c.name;
  }
  DialogForm labels(3, u"t", u"m", u"OK,NG", false);
  EXPECT_EQ(labels.GetButtonTexts()[1], String(u"NG")) << "given labels stand as they are";
}

TEST(DialogFormLayout, LinesSetTheLineSpaceAndTheHeight) {
  struct Case {
    const char* name;
    std::u16string message;
    int32_t lineSpace;
    // The expected numbers follow one rule: the line space is 24 / lines, held between 1 and 6,
    // and each line adds 12 plus that space to a base of 58. Five lines give 24 / 5 = 4 and 58 + 5
    // * 16 = 138; one line would give 24 but is held at 6, so 58 + 18 = 76.
    int32_t height;  // without an application: not capped
  };
  std::u16string thirty = u"x";
  // The string starts with one line, so 29 more breaks make thirty.
  for (int i = 1; i < 30; ++i) thirty += u"<br>x";
  const Case cases[] = {
      {"one line", u"hello", 6, 58 + 18},
      {"four lines", u"a<br>b\nc<br>d", 6, 58 + 4 * 18},
      {"five lines", u"a<br>b<br>c<br>d<br>e", 4, 58 + 5 * 16},
      {"thirty lines: 24 / 30 clamps to 1", thirty, 1, 58 + 30 * 13},
  };
  for (const Case& c : cases) {
    DialogForm d(0, u"t", String(c.message), String(), false);
    EXPECT_EQ(d.GetLineSpace(), c.lineSpace) << c.name;
    EXPECT_EQ(d.GetWindowSize()[0], 200) << c.name;
    EXPECT_EQ(d.GetWindowSize()[1], c.height) << c.name;
    EXPECT_EQ(d.GetMessageSize()[0], 184) << c.name;
    // The message area is the window less fixed margins: 200 - 184 = 16 units across and 58 down,
    // whatever the number of lines.
    EXPECT_EQ(d.GetMessageSize()[1], c.height - 58) << c.name;
  }
}

class DialogFormTest : public formstest::ScreenFixture {};

TEST_F(DialogFormTest, ResultIsMinus99UntilDecidedAndMinus1OnBack) {
  auto d = std::make_shared<DialogForm>(3, u"確認", u"よろしいですか", String(), false);
  // The result is read from the class, not from the box, and -99 means "no answer yet". It has to
  // differ from the -1 of the back key, or a caller that polls could not tell waiting from
  // refusal.
  EXPECT_EQ(DialogForm::GetResult(), -99);
  fm_.Push(d);
  Frame();
  Frame();
  EXPECT_EQ(DialogForm::GetResult(), -99);
  EXPECT_FALSE(DialogForm::IsEnd());
  Press(Canvas::KEY_SOFT2);  // "戻る"
  EXPECT_TRUE(d->IsDecided());
  EXPECT_EQ(d->GetDialogResult(), -1);
  EXPECT_EQ(DialogForm::GetResult(), -1);
  // Deciding and closing are separate steps: the result is there at once, while the form leaves
  // the manager in the frames that follow. IsEnd is checked only after those.
  Frame();  // pops
  Frame();
  EXPECT_TRUE(DialogForm::IsEnd());
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(DialogFormTest, KeysMoveTheFocusWithWrapAndSelectDecides) {
  struct Case {
    const char* name;
    bool vertical;
    std::vector<int32_t> keys;
    // Type 4 yields 4, 8, 2 from the first button to the last, and the focus starts on the first.
    // One step right therefore gives 8, one step left wraps to 2, and three steps right come round
    // to 4.
    int32_t result;
  };
  const Case cases[] = {
      {"right", false, {Canvas::KEY_RIGHT}, 8},
      {"left wraps to the last", false, {Canvas::KEY_LEFT}, 2},
      {"right three times wraps to the first", false, {Canvas::KEY_RIGHT, Canvas::KEY_RIGHT, Canvas::KEY_RIGHT}, 4},
      {"down when stacked", true, {Canvas::KEY_DOWN, Canvas::KEY_DOWN}, 2},
      {"right does nothing when stacked", true, {Canvas::KEY_RIGHT}, 4},
  };
  for (const Case& c : cases) {
    auto d = std::make_shared<DialogForm>(4, u"t", u"m", String(), c.vertical);
    fm_.Push(d);
    Frame();
    for (int32_t key : c.keys) Press(key);
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(d->GetDialogResult(), c.result) << c.name;
    // The decided box needs these frames to finish and leave, so that the next case starts without
    // it.
    Frame();
    Frame();
  }
}

TEST_F(DialogFormTest, TheSystemDialogGetsTheResultWhenTheBoxCloses) {
  formstest::GuiDialogs on(true);
  // No button yields -5, so finding it unchanged proves that the callback has not run yet.
  int32_t answered = -5;
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, u"確認");
  dialog->SetText(u"本当に？");
  dialog->Show([&](int32_t result) { answered = result; });
  Frame();
  // Show returns no form, so the box is taken from the top of the manager after a frame. The cast
  // gives null for an empty manager or another kind of form, and the assertion stops the test
  // before box is used.
  auto box = std::dynamic_pointer_cast<DialogForm>(fm_.GetTopForm());
  ASSERT_NE(box, nullptr);
  // One click and single frames, driven by hand, keep two moments apart: in the first frame the
  // box is decided, and in the second it finishes and hands the result to the callback.
  Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
  Frame();
  EXPECT_TRUE(box->IsDecided());
  EXPECT_EQ(answered, -5) << "only the box's Finish reports";
  Frame();
  EXPECT_EQ(answered, Dialog::BUTTON_YES);
  EXPECT_EQ(Dialog::Current(), nullptr);
}

// The developer's save deletion, over real record files.
class DialogSaveDeletionTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Encrypter::SetEncryptionKey(ByteArray{1, 2, 3, 4});
    RecordStore::Setup();
    // One record in store 0 is the save at stake: Records() gives 1 until a deletion brings it to
    // 0.
    RecordStore::OpenRecordStore(0)->AddRecord(testsupport::BytesOf("save"));
    screen_ = std::make_unique<formstest::ScreenWorld>();
    saved_ = {Config::APPLI_TYPE.load(), Config::DEBUG.load()};
  }
  void TearDown() override {
    Config::APPLI_TYPE = saved_[0];
    Config::DEBUG = saved_[1] != 0;
    // The screen world goes before the base class tears the store down, the reverse of the order
    // in SetUp.
    screen_.reset();
    StoreTest::TearDown();
  }
  // The store is opened anew for each count, so no handle is held across a deletion.
  int32_t Records() { return RecordStore::OpenRecordStore(0)->GetNumRecords(); }

  std::unique_ptr<formstest::ScreenWorld> screen_;
  // APPLI_TYPE first, then DEBUG as a number, which is why TearDown compares the second with 0.
  std::array<int32_t, 2> saved_{};
};

TEST_F(DialogSaveDeletionTest, TenPressesDeleteNothingOutsideADebugDesktopBuild) {
  struct Case {
    const char* name;
    int32_t type;
    bool debug;
  };
  // Each case breaks just one of the two conditions: the first has debug on but the wrong build
  // type, the second the right type without debug. Either one alone must block the deletion.
  for (const Case c : {Case{"phone build", Config::APPLITYPE_ANDROID, true},
                       Case{"desktop player build", Config::APPLITYPE_STEAM, false}}) {
    Config::APPLI_TYPE = c.type;
    Config::DEBUG = c.debug;
    auto d = std::make_shared<DialogForm>(0, u"t", u"m", String(), false);
    screen_->fm_->Push(d);
    screen_->Frame();
    // Twelve presses are one more than the eleven that delete the save in a debug desktop build,
    // so a count that ran on silently would show up in Records().
    for (int i = 0; i < 12; ++i) screen_->Press(Canvas::KEY_0);
    EXPECT_EQ(d->GetMessage(), String(u"m")) << c.name;
    EXPECT_EQ(Records(), 1) << c.name;
    // Nothing has decided this box, so it is sent back by hand and given two frames to leave
    // before the next case pushes its own.
    d->Back();
    screen_->Frame();
    screen_->Frame();
  }
}

TEST_F(DialogSaveDeletionTest, DebugDesktopBuildAsksBeforeDeleting) {
  Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
  Config::DEBUG = true;
  auto d = std::make_shared<DialogForm>(0, u"t", u"m", String(), false);
  screen_->fm_->Push(d);
  screen_->Frame();
  // The count runs through the whole test: presses 1 to 4 change nothing visible, the 5th
  // announces the 10 - 5 = 5 still to go, the 10th asks, and the 11th deletes.
  for (int i = 0; i < 4; ++i) screen_->Press(Canvas::KEY_0);
  EXPECT_EQ(d->GetMessage(), String(u"m")) << "nothing visible before the fifth press";
  screen_->Press(Canvas::KEY_0);
  EXPECT_EQ(d->GetMessage(), String(u"セーブデータ削除まで\nあと 5回"));
  for (int i = 0; i < 5; ++i) screen_->Press(Canvas::KEY_0);
  EXPECT_EQ(d->GetMessage(), String(u"セーブデータを全て削除しますか？\nもう一度押すと削除します。"));
  EXPECT_EQ(Records(), 1) << "the tenth press only asks";
  screen_->Press(Canvas::KEY_0);
  EXPECT_EQ(d->GetMessage(), String(u"セーブデータを削除しました"));
  EXPECT_EQ(Records(), 0);
}

}  // namespace

namespace {

TEST_F(DialogFormTest, DrawsItsWindowOverTheDimmedScreen) {
  auto d = std::make_shared<DialogForm>(3, u"確認", u"ゲームを終了します", String(), false);
  fm_.Push(d);
  Frame();
  const auto png = Render("dialog_form");
  EXPECT_TRUE(std::filesystem::exists(png));
  // The window lies in the middle; the dimmed rest stays black.
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  // The screen's rows are stored bottom first, so y is turned round: with 540 rows, y = 5 reads
  // row 534.
  auto at = [&](int32_t x, int32_t y) {  // screen pixels from the top
    return screen->Data()[static_cast<std::size_t>(screen->GetHeight() - 1 - y) * static_cast<std::size_t>(screen->GetWidth()) +
                          static_cast<std::size_t>(x)];
  };
  const engine::Color32 corner = at(5, 5);
  // The OR of the three channels is 0 only if each of them is 0; alpha is left out.
  EXPECT_EQ(corner.r | corner.g | corner.b, 0);
  const engine::Color32 middle = at(480, 270);
  EXPECT_GT(middle.r, 100) << "the window's body";
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
}

}  // namespace

namespace {

// Outside Japanese the layout sets a message too long for the box in a
// smaller font; the box must draw it in that font, or the lines run past
// the window and over each other.
TEST_F(DialogFormTest, ALongTranslatedMessageStaysInsideItsWindow) {
  // The language must be set before the form is built, because the layout that picks the font is
  // made then.
  Language::SetPriorityLanguage(Language::ENGLISH);
  auto d = std::make_shared<DialogForm>(
      3, u"Error",
      u"The packaged files of the game were not found in the folder it was started from. Install the game again or "
      u"start it from its build folder, then try once more.",
      String(), false);
  fm_.Push(d);
  Frame();
  Render("dialog_long_english");
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  const int32_t w = screen->GetWidth(), h = screen->GetHeight();
  // Half the window at the world's scale (480 design units across), with
  // its frame.
  const int32_t halfWindow = d->GetWindowSize()[0] * w / 480 / 2 + 16;
  int32_t lit = 0;
  // Only the distance from the middle column counts, so the bottom-first row order needs no
  // turning here.
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      if (std::abs(x - w / 2) <= halfWindow) continue;
      const engine::Color32 c = screen->Data()[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      lit += (c.r | c.g | c.b) != 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(lit, 0) << "pixels drawn beside the window";
}

}  // namespace

namespace {

// A worker that meets a failed connection opens the dialog; its message
// must wrap within the window's inner width as one opened on the UI thread
// does, in English and in Japanese, at the game surface's scale.
TEST_F(DialogFormTest, AMessageFromAWorkerWrapsWithinTheWindow) {
  struct Case {
    int32_t language;
    const char16_t* message;
  } cases[] = {
      {Language::ENGLISH,
       u"Failure to network connection. \nOr radio waves do not, there is a possibility that the communication is "
       u"not permitted."},
      {Language::JAPANESE, u"ネットワーク接続に失敗しました。\n電波が無いか、通信が許可されていない可能性があります。"},
  };
  // 225 percent is the same scale as the 2.25 used below to turn units into pixels; the two must
  // change together.
  world_.app_->SetScaleRatio(225);
  for (const bool paints : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.language);
      SCOPED_TRACE(paints ? "the UI thread paints between the measurings it serves" : "the UI thread only serves");
      Language::SetPriorityLanguage(c.language);
      // The worker sets this as its last act, once Start has returned, and the UI thread watches
      // it. It is atomic because two threads use it.
      std::atomic<bool> opened{false};
      std::thread worker([&] {
        DialogForm::Start(Dialog::DIALOG_ERROR, u"Connection", c.message, String());
        opened = true;
      });
      // The worker's measuring is served by the UI thread, so this thread has to keep working
      // through its queue until the dialog is open. Joining first would leave the worker waiting
      // for an answer that never comes.
      while (!opened) {
        world_.app_->ExecuteUIMethods();
        // The game's frames go on while the worker lays the message out, and
        // each paint resets the UI thread's text switches.
        Canvas& canvas = Canvas::GetInstance();
        // EndPaint belongs only to a BeginPaint that gave something to paint on, hence the null
        // check.
        if (paints && canvas.BeginPaint() != nullptr) canvas.EndPaint();
      }
      worker.join();
      const auto d = std::dynamic_pointer_cast<DialogForm>(fm_.GetTopForm());
      ASSERT_NE(d, nullptr);
      Frame();
      Render(std::string(c.language == Language::ENGLISH ? "dialog_worker_english" : "dialog_worker_japanese") +
             (paints ? "_painting" : ""));
      // The message's right edge in screen pixels: the window is centred, the
      // text box 8 units in from its left and as wide as the message size.
      const auto& screen = engine::RenderDevice::Instance().GetScreen();
      const int32_t w = screen->GetWidth(), h = screen->GetHeight();
      const double scale = 2.25;
      const double left = w / 2.0 - d->GetWindowSize()[0] * scale / 2;
      // With a screen 960 wide and a window of 200 units, left is 480 - 225 = 255 and this is 255
      // + (8 + 184) * 2.25 + 1 = 688. The extra pixel allows for rounding.
      const int32_t right = static_cast<int32_t>(left + (8 + d->GetMessageSize()[0]) * scale) + 1;
      const int32_t top = static_cast<int32_t>(h / 2.0 - d->GetWindowSize()[1] * scale / 2 + 31 * scale);
      const int32_t bottom = top + static_cast<int32_t>(d->GetMessageSize()[1] * scale);
      // Holds the window's right edge, left plus its full width: 705 in the same example. The scan
      // stops there, so the strip from 689 to 704 is where overlong lines would show.
      const int32_t frameLeft = static_cast<int32_t>(left + d->GetWindowSize()[0] * scale);
      int32_t ink = 0, inkInside = 0;
      for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = static_cast<int32_t>(left); x < frameLeft; ++x) {
          // Rows from the bottom in the device's screen.
          const engine::Color32 p = screen->Data()[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                                                   static_cast<std::size_t>(x)];
          const bool dark = p.r < 120 && p.g < 120 && p.b < 120;  // text on the light body
          if (!dark) continue;
          (x > right ? ink : inkInside) += 1;
        }
      }
      // Without this check a box that drew no text at all would pass the next one.
      EXPECT_GT(inkInside, 0) << "the message is drawn";
      EXPECT_EQ(ink, 0) << "text past the message's right edge";
      // Japanese text keeps its size, so where its lines wrap the window is
      // taller than its two explicit lines ask and the whole message fits
      // above the buttons (other languages scale their text into the box).
      if (c.language != Language::JAPANESE) {
        // The box must go before the next round, which takes whatever form is on top as its own.
        fm_.Pop(d);
        Frame();
        continue;
      }
      // The message is laid out a second time, at the box's own width and line space, to learn the
      // height it really needs.
      TextLayout measure;
      measure.SetSize(static_cast<float>(d->GetMessageSize()[0]), -1);
      measure.SetLineSpace(d->GetLineSpace());
      measure.SetText(String(c.message));
      measure.Flush();
      // 58 + 2 * 18 = 94 is the height for the two lines the message writes out; anything more
      // comes from wrapping.
      EXPECT_GT(d->GetWindowSize()[1], 58 + 2 * 18) << "the window counts the wrapped lines";
      EXPECT_LE(measure.GetHeight(), d->GetMessageSize()[1]) << "the message's last line is cut off";
      fm_.Pop(d);
      Frame();
    }
  }
}

}  // namespace
