// The push receiver: it subscribes only after an available dependency
// check, stores every token on the Android side and hands it to the
// offer-wall SDK, unsubscribes at the quit, and logs no push data.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "game/online/FCMReceiver.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FakeTapjoySdk.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/FakePushClient.h"

namespace gametest {
namespace {

using game::FCMReceiver;
using game::PushClient;
using Status = game::PushClient::DependencyStatus;
using orvel::String;

// Runs the push receiver against a fake push client, a recording Android side and a fake
// offer-wall SDK, which stand in for its three neighbours. A case starts a receiver, answers the
// pending dependency check by hand and then delivers tokens, so each step can be observed on its
// own. What the receiver did is read from the fakes: their subscription counts, the recorded
// plug-in calls and the tokens handed on. The last cases look at its console output and its key
// lookup.
constexpr const char* kUtility = "orvel.android.plugin.Utility";

class PushReceiver : public ::testing::Test {
 protected:
  // The tokens the Android side was handed, in order.
  std::vector<std::string> StoredTokens() const {
    // ArgsText puts string arguments in quotes, which is why the expected tokens carry escaped
    // quotes.
    std::vector<std::string> out;
    for (const auto& call : android_->CallsOf("setGCMRegistrationId")) out.push_back(testsupport::ArgsText(call.args));
    return out;
  }
  // A receiver started and initialised by an available check.
  void StartAvailable(FCMReceiver& receiver) {
    // Start only sets the check going; the receiver subscribes once FinishCheck has given the
    // answer.
    receiver.Start();
    client_->FinishCheck(Status::Available);
  }

  testsupport::ConfigSnapshot config_;
  testsupport::ScopedAndroid android_;
  testsupport::ScopedTapjoySdk sdk_;
  // The receivers are locals of the test bodies and so are destroyed before the fixture. The
  // client is therefore still there when a receiver's destructor unsubscribes.
  ScopedPushClient client_;
};

TEST_F(PushReceiver, AnAvailableCheckSubscribesAndEveryTokenIsStoredAndHandedOn) {
  FCMReceiver receiver;
  receiver.Start();
  EXPECT_TRUE(client_->autoRegistration);
  ASSERT_TRUE(client_->CheckPending());
  EXPECT_FALSE(client_->IsTokenSubscribed(receiver)) << "nothing before the check ends";

  client_->FinishCheck(Status::Available);
  EXPECT_TRUE(receiver.IsInitialized());
  EXPECT_TRUE(client_->IsTokenSubscribed(receiver));
  // Only the token event is subscribed, so a message reaches the receiver only when a test calls
  // OnMessageReceived itself.
  EXPECT_FALSE(client_->AnyMessageSubscribed());

  client_->DeliverToken(u"tok-1");
  client_->DeliverToken(u"tok-2");  // the client renews it
  EXPECT_EQ(StoredTokens(), (std::vector<std::string>{"\"tok-1\"", "\"tok-2\""}));
  EXPECT_EQ(sdk_->deviceTokens, (std::vector<std::string>{"tok-1", "tok-2"}));

  receiver.OnApplicationQuit();
  EXPECT_FALSE(client_->IsTokenSubscribed(receiver));
  client_->DeliverToken(u"tok-3");
  // The count stays at the two tokens delivered before the quit.
  EXPECT_EQ(sdk_->deviceTokens.size(), 2u) << "no token after the quit";
}

TEST_F(PushReceiver, ACheckThatIsNotAvailableLeavesItStartedAndDeaf) {
  for (const Status status : {Status::Missing, Status::Disabled, Status::Other}) {
    // A new receiver for each status, so no state carries over; the count after the loop covers
    // all three.
    FCMReceiver receiver;
    receiver.Start();
    client_->FinishCheck(status);
    EXPECT_FALSE(receiver.IsInitialized()) << static_cast<int>(status);
    client_->DeliverToken(u"tok");
    EXPECT_TRUE(sdk_->deviceTokens.empty()) << static_cast<int>(status);
  }
  EXPECT_EQ(client_->subscribeCalls, 0);
}

TEST_F(PushReceiver, InitSubscribesOnceAndQuitBeforeInitDoesNothing) {
  FCMReceiver receiver;
  // Quit must check for an earlier Init, and both must bear being repeated: two of each give one
  // subscription and one removal.
  receiver.Quit();
  EXPECT_EQ(client_->unsubscribeCalls, 0);
  receiver.Init();
  receiver.Init();
  EXPECT_EQ(client_->subscribeCalls, 1);
  receiver.Quit();
  receiver.Quit();
  EXPECT_EQ(client_->unsubscribeCalls, 1);
}

TEST_F(PushReceiver, AFailingAndroidSideStillHandsTheTokenToTheOfferWall) {
  // The plug-in call throws here. The receiver has to contain the exception, or the token would
  // never get to the SDK.
  android_->Handle(kUtility, "setGCMRegistrationId", [](const orvel::JavaArgs&) -> orvel::JavaValue {
    throw sys::InvalidOperationException(u"no plug-in");
  });
  FCMReceiver receiver;
  StartAvailable(receiver);
  client_->DeliverToken(u"tok");
  EXPECT_EQ(sdk_->deviceTokens, (std::vector<std::string>{"tok"}));
}

TEST_F(PushReceiver, AReceiverGoneBeforeTheCheckEndsIsNotReached) {
  auto receiver = std::make_unique<FCMReceiver>();
  receiver->Start();
  // Destroyed while the check is still pending: the late answer must find that the receiver is
  // gone and not call into it.
  receiver.reset();
  client_->FinishCheck(Status::Available);
  EXPECT_EQ(client_->subscribeCalls, 0);
}

TEST_F(PushReceiver, ADestroyedReceiverLeavesTheTokenEvent) {
  auto receiver = std::make_unique<FCMReceiver>();
  StartAvailable(*receiver);
  // Without a Quit, the destructor itself has to unsubscribe; otherwise the client would deliver
  // the next token to a dead object.
  receiver.reset();
  client_->DeliverToken(u"tok");
  EXPECT_EQ(client_->unsubscribeCalls, 1);
  EXPECT_TRUE(sdk_->deviceTokens.empty());
}

TEST_F(PushReceiver, LogsAreSilentWithPrintOffAndHoldNoPushData) {
  game::PushMessage message;
  message.from = u"sender-77";
  message.to = u"addressee-token";
  message.collapseKey = u"collapse-x";
  message.notification = u"notice-body";
  message.rawData = u"raw-secret";
  message.messageId = u"m-1";
  message.data = std::vector<std::pair<String, String>>{{u"medal", u"medal_500"}};
  // The token and the push fields that must stay out of the log. The message id is left out of the
  // list because it may be logged.
  const std::vector<std::string> secrets = {"tok-secret", "sender-77",  "addressee-token", "collapse-x",
                                            "notice-body", "raw-secret", "medal_500"};
  for (const bool print : {false, true}) {
    orvel::Config::PRINT = print;
    testsupport::ConsoleCapture console;
    FCMReceiver receiver;
    StartAvailable(receiver);
    client_->DeliverToken(u"tok-secret");
    receiver.OnMessageReceived(*client_, message);
    // A message with nothing filled in takes the branch that logs it as null.
    receiver.OnMessageReceived(*client_, game::PushMessage{});
    receiver.Quit();
    EXPECT_EQ(receiver.LogEnabled(), print);
    std::vector<std::string> lines;
    for (const String& line : console.Lines()) {
      // Other code may print as well, so only lines with the receiver's prefix are judged.
      if (line.Contains(FCMReceiver::LOG_PREFIX)) lines.push_back(line.ToUtf8());
    }
    if (!print) {
      // front() is safe here because the streamed text is evaluated only on failure, when there is
      // at least one line.
      EXPECT_TRUE(lines.empty()) << lines.front();
      continue;
    }
    // For the data the log gives just the number of entries, 1 here, and not the pair itself.
    for (const char* expected : {"Init", "Token received", "MessageId: m-1", "Data: 1 entries",
                                 "remoteMessage received null", "Quit"}) {
      EXPECT_TRUE(console.Contains(String::FromUtf8(expected))) << expected;
    }
    for (const std::string& line : lines) {
      for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST(PushMessageData, AValueIsFoundByItsKey) {
  const std::vector<std::pair<String, String>> data = {{u"a", u"1"}, {u"b", u"2"}, {u"a", u"3"}};
  // The key a stands twice and the first value, 1, wins. A finds nothing because case matters, and
  // an absent key gives a null string.
  const std::pair<String, String> cases[] = {{u"a", u"1"}, {u"b", u"2"}, {u"c", String()}, {u"A", String()}};
  for (const auto& [key, value] : cases) EXPECT_EQ(FCMReceiver::GetString(data, key), value) << key.ToUtf8();
  EXPECT_TRUE(FCMReceiver::GetString({}, u"a").IsNull());
}

}  // namespace
}  // namespace gametest
