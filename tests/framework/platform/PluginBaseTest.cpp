#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/platform/PluginBase.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

class PluginBaseTest : public PlatformTest {};

TEST_F(PluginBaseTest, OffTheDeviceNoCallIsMadeAndTheAnswerIsNone) {
  // A recording bridge, but the editor keeps the device platform away.
  testsupport::ScopedAndroid device;
  device->Answer("java.lang.Runtime", "availableProcessors", int32_t{8});
  Config::OMBRA_EDITOR = true;
  PluginBase::CallStatic(u"java.lang.Runtime", u"gc", {});
  EXPECT_EQ(PluginBase::CallStatic<int32_t>(u"java.lang.Runtime", u"availableProcessors", {}), 0);
  EXPECT_TRUE(PluginBase::GetStatic<String>(u"android.os.Build", u"MODEL").IsNull());
  EXPECT_EQ(PluginBase::Get<int64_t>(JavaObject{5}, u"size"), 0);
  EXPECT_TRUE(device->Calls().empty());
}

TEST_F(PluginBaseTest, OnTheDeviceEachHelperMakesItsOneCall) {
  auto& android = Device();
  android.Answer("java.lang.Runtime", "availableProcessors", int32_t{8});
  android.Answer("android.os.Build", "MODEL", String(u"SKY-1"));
  android.Answer("object", "length", int64_t{42});
  android.Answer("object", "name", String(u"intent"));

  PluginBase::CallStatic(u"java.lang.Runtime", u"gc", {});
  EXPECT_EQ(PluginBase::CallStatic<int32_t>(u"java.lang.Runtime", u"availableProcessors", {true}), 8);
  PluginBase::Call(JavaObject{7}, u"close", {int32_t{1}});
  EXPECT_EQ(PluginBase::Call<int64_t>(JavaObject{7}, u"length", {}), 42);
  EXPECT_EQ(PluginBase::GetStatic<String>(u"android.os.Build", u"MODEL"), u"SKY-1");
  EXPECT_EQ(PluginBase::Get<String>(JavaObject{9}, u"name"), u"intent");

  const auto calls = android.Calls();
  ASSERT_EQ(calls.size(), 6u);
  struct Want {
    const char* kind;
    const char* target;
    const char* member;
    int64_t object;
  };
  const Want want[] = {{"static", "java.lang.Runtime", "gc", 0},
                       {"static", "java.lang.Runtime", "availableProcessors", 0},
                       {"call", "object", "close", 7},
                       {"call", "object", "length", 7},
                       {"get", "android.os.Build", "MODEL", 0},
                       {"field", "object", "name", 9}};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, want[i].kind) << i;
    EXPECT_EQ(calls[i].target, want[i].target) << i;
    EXPECT_EQ(calls[i].member, want[i].member) << i;
    EXPECT_EQ(calls[i].object, want[i].object) << i;
  }
  ASSERT_EQ(calls[1].args.size(), 1u);
  EXPECT_TRUE(std::get<bool>(calls[1].args[0]));
  ASSERT_EQ(calls[2].args.size(), 1u);
  EXPECT_EQ(std::get<int32_t>(calls[2].args[0]), 1);
}

TEST_F(PluginBaseTest, AWorkerWaitsForTheCallOnTheUiThreadAndGetsItsFailure) {
  auto& android = Device();
  const std::thread::id ui = std::this_thread::get_id();
  std::atomic<bool> onUi{false};
  android.Handle("java.lang.Runtime", "freeMemory", [&](const JavaArgs&) -> JavaValue {
    onUi.store(std::this_thread::get_id() == ui);
    return int64_t{1024};
  });
  android.Handle("java.lang.Runtime", "exit", [](const JavaArgs&) -> JavaValue {
    throw sys::InvalidOperationException(u"denied");
  });
  std::atomic<bool> done{false};
  int64_t answer = 0;
  bool failed = false;
  JThread worker([&] {
    answer = PluginBase::CallStatic<int64_t>(u"java.lang.Runtime", u"freeMemory", {});
    try {
      PluginBase::CallStatic(u"java.lang.Runtime", u"exit", {int32_t{0}});
    } catch (const sys::InvalidOperationException&) {
      failed = true;
    }
    done.store(true);
  });
  worker.Start();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] { app_.ExecuteUIMethods(); }));
  EXPECT_EQ(answer, 1024);
  EXPECT_TRUE(onUi.load()) << "the call ran on the UI thread";
  EXPECT_TRUE(failed) << "the failure reached the worker";
}

}  // namespace
}  // namespace platformtest
