#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/FrameLoop.h"
#include "engine/sys/Exception.h"

namespace engine {
namespace {

// Notes the frame the engine is at on each quit.
class QuitCounter : public Component {
 public:
  std::vector<int32_t> quitsAtFrame;
  void OnQuit() override { quitsAtFrame.push_back(Engine::GetFrameCount()); }
};

// FrameError stands for a runtime_error from either callback, so the failing end screenshot uses
// it too.
enum class Outcome { Returns, ScreenshotError, FrameError };

TEST(RunToEnd, EndsEveryRunOnceWhateverHappens) {
  const struct {
    const char* label;
    bool framesFail;
    bool shotsFail;
    // Frame -1 asks for a picture at the end. Frames 0 and 1 are run, so a request for 1 is no
    // error but one for 7 is.
    std::vector<ScreenshotRequest> requests;
    Outcome outcome;
    std::vector<std::string> takenAtEnd;
  } cases[] = {
      {"plain end", false, false, {{-1, "end.png"}, {1, "one.png"}}, Outcome::Returns, {"end.png"}},
      {"a request for a frame never run", false, false, {{-1, "end.png"}, {7, "late.png"}},
       Outcome::ScreenshotError, {"end.png"}},
      {"the frames fail", true, false, {{-1, "end.png"}}, Outcome::FrameError, {}},
      {"the end screenshot fails", false, true, {{-1, "end.png"}}, Outcome::FrameError, {"end.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Engine::ResetForTest();
    QuitCounter app;
    FrameLoop loop(app, [](const std::string&) {});
    Screenshots shots(c.requests);
    loop.BeginRun(8, 8);
    std::vector<std::string> taken;
    const auto frames = [&] {
      loop.BeginFrame(0, 0.1f);
      loop.BeginFrame(1, 0.1f);
      // Thrown after both frames have begun, so the quit is expected at frame 1 in this case as
      // well.
      if (c.framesFail) throw std::runtime_error("frame failed");
      return 2;
    };
    const auto takeAtEnd = [&](const std::vector<std::string>& paths) {
      // Noted before the throw, so a failed attempt still shows which paths were asked for.
      taken = paths;
      if (c.shotsFail) throw std::runtime_error("screenshot failed");
    };
    switch (c.outcome) {
      case Outcome::Returns: EXPECT_EQ(loop.RunToEnd(shots, frames, takeAtEnd), 2); break;
      case Outcome::ScreenshotError:
        EXPECT_THROW(loop.RunToEnd(shots, frames, takeAtEnd), sys::IOException);
        break;
      case Outcome::FrameError:
        EXPECT_THROW(loop.RunToEnd(shots, frames, takeAtEnd), std::runtime_error);
        break;
    }
    // Empty when the frames fail: no end screenshot is tried then.
    EXPECT_EQ(taken, c.takenAtEnd);
    EXPECT_EQ(app.quitsAtFrame, std::vector<int32_t>{1}) << "OnQuit once, before the state is released";
    EXPECT_EQ(Engine::GetFrameCount(), -1) << "the run's state is released";
  }
  Engine::ResetForTest();
}

}  // namespace
}  // namespace engine
