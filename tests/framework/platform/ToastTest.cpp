/*
 * Calls ShowToast on a worker while the main thread pumps ExecuteUIMethods until the call has
 * returned; joining the worker first would stop that pump, and the text is looked for on the
 * console afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/platform/OrvelPlugin.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

TEST(ToastTest, AWorkersToastIsShownOnTheUiThreadWhileItWaits) {
  testsupport::TestApplication app;
  testsupport::ConsoleCapture console;
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    OrvelPlugin::ShowToast(u"saved\nin 3 ms", 0);
    returned = true;
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return returned.load(); }, [&] { app.ExecuteUIMethods(); }));
  worker.join();
  EXPECT_TRUE(console.Contains(u"saved\nin 3 ms"));
}

}  // namespace
