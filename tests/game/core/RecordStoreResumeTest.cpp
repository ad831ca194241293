// The record store's write-error listener: it frees the resident pack, then
// the common pack, flushing the failed stream again after each.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/MemoryStream.h"
#include "framework/app/Config.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/DataOutputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "game/core/AppData.h"
#include "game/core/RecordStoreResume.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

// A stream whose first `failures` flushes fail.
class FailingStream final : public sys::MemoryStream {
 public:
  explicit FailingStream(int32_t failures) : failures_(failures) {}
  void Flush() override {
    // Counted before the throw, so failed flushes are included. With failures_ at 1, the first
    // flush throws and the second passes.
    ++flushes;
    if (flushes <= failures_) throw sys::IOException(u"disk full");
  }
  int32_t flushes = 0;

 private:
  int32_t failures_;
};

// The pack holds one image, so a freed pack shows as the length of img going from 1 to 0.
std::shared_ptr<orvel::ResourceManager> PackWithAnImage() {
  auto pack = std::make_shared<orvel::ResourceManager>();
  pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
  pack->img[0] = std::make_shared<orvel::Image>(std::make_shared<engine::Texture2D>(2, 2));
  return pack;
}

class RecordStoreResumeTest : public GameWorld {
 protected:
  sys::ScopedClock clock_{std::make_shared<sys::VirtualClock>(1'000'000)};
  testsupport::ConfigSnapshot config_;
};

TEST_F(RecordStoreResumeTest, EachFreedPackIsFollowedByAFlush) {
  // With one failure the resident pack is freed, flush 1 throws, the common pack is freed and
  // flush 2 succeeds: recovered after 2 flushes. With none, the first flush ends the work and the
  // common pack keeps its image. When both flushes throw, the listener returns false and lets no
  // exception out.
  const struct {
    const char* name;
    bool resident, common;
    int32_t failures;
    bool recovered;
    int32_t flushes;
    bool residentFreed, commonFreed;
  } cases[] = {
      {"the first flush works", true, true, 0, true, 1, true, false},
      {"the second flush works", true, true, 1, true, 2, true, true},
      {"every flush fails", true, true, 2, false, 2, true, true},
      {"no resident pack: straight to the common one", false, true, 0, true, 1, false, true},
      {"no packs: nothing to try", false, false, 0, false, 0, false, false},
  };
  for (const auto& c : cases) {
    game::AppData& app = App();
    // Packs and stream are made anew for each case, because the previous one may have emptied the
    // packs and has used up flushes.
    app.resResident_ = c.resident ? PackWithAnImage() : nullptr;
    app.resCom_ = c.common ? PackWithAnImage() : nullptr;
    auto stream = std::make_shared<FailingStream>(c.failures);
    orvel::DataOutputStream dos(orvel::OutputStream::Wrap(stream));
    const sys::IOException err(u"disk full");
    EXPECT_EQ(game::RecordStoreResume().OnWriteRecordError(dos, err), c.recovered) << c.name;
    EXPECT_EQ(stream->flushes, c.flushes) << c.name;
    // Without a pack the pointer is null, so its images are looked at only when the case supplied
    // one.
    if (c.resident) {
      EXPECT_EQ(app.resResident_->img.Length() == 0, c.residentFreed) << c.name;
    }
    if (c.common) {
      EXPECT_EQ(app.resCom_->img.Length() == 0, c.commonFreed) << c.name;
    }
  }
}

TEST_F(RecordStoreResumeTest, StepsAreLoggedWhenPrinting) {
  orvel::Config::PRINT = true;
  // With both packs gone there is nothing to free, yet each step must still be logged.
  App().resResident_ = nullptr;
  App().resCom_ = nullptr;
  // Has to exist before the listener is called, or the messages would not be captured.
  testsupport::ConsoleCapture console;
  auto stream = std::make_shared<FailingStream>(0);
  orvel::DataOutputStream dos(orvel::OutputStream::Wrap(stream));
  // This stream would accept a flush, so the false result comes from the missing packs and not
  // from a write error.
  EXPECT_FALSE(game::RecordStoreResume().OnWriteRecordError(dos, sys::IOException(u"x")));
  EXPECT_TRUE(console.Contains(u"書き込み失敗:step-0"));
  EXPECT_TRUE(console.Contains(u"書き込み失敗:step-1"));
}

}  // namespace
}  // namespace gametest
