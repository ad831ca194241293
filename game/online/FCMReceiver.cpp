/*
 * Carries push tokens from the push client to the plug-in and the offer-wall SDK. Start asks for
 * the dependency check, its continuation calls Init to subscribe, and Quit or the destructor
 * undoes that. The continuation may outlive the receiver, so it reaches it through the shared
 * Link, while clientMutex_ keeps subscribing and unsubscribing from overlapping.
 */
#include "game/online/FCMReceiver.h"

#include "framework/app/Config.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/TapjoySdk.h"

namespace game {

namespace {

String StatusName(PushClient::DependencyStatus status) {
  switch (status) {
    case PushClient::DependencyStatus::Available:
      return u"Available";
    case PushClient::DependencyStatus::Missing:
      return u"Missing";
    case PushClient::DependencyStatus::Disabled:
      return u"Disabled";
    case PushClient::DependencyStatus::Other:
      break;
  }
  return u"Other";
}

String Shown(const String& s) { return s.IsNull() ? String(u"null") : s; }

}  // namespace

FCMReceiver::FCMReceiver() : link_(std::make_shared<Link>()) { link_->receiver = this; }

FCMReceiver::~FCMReceiver() {
  {
    // Waits for a continuation that is already running; one that comes later finds null and
    // returns.
    std::lock_guard lock(link_->mutex);
    link_->receiver = nullptr;
  }
  std::lock_guard lock(clientMutex_);
  // The exchange makes this a no-op after Quit, so the receiver is not unsubscribed twice.
  if (initialized_.exchange(false) && subscribed_) subscribed_->UnsubscribeTokenReceived(*this);
}

void FCMReceiver::Start() {
  SetLogEnabled(orvel::Config::PRINT.load());
  const std::shared_ptr<PushClient> client = PushClient::Current();
  client->SetTokenRegistrationOnInitEnabled(true);
  // Captures the link rather than this, because the check can finish after the receiver is
  // destroyed. The link's mutex stays held through Init, so the receiver cannot go away halfway.
  client->CheckAndFixDependenciesAsync([link = link_](PushClient::DependencyStatus status) {
    std::lock_guard lock(link->mutex);
    FCMReceiver* self = link->receiver;
    if (!self) return;
    self->Print(u"Dependency status: " + StatusName(status));
    if (status == PushClient::DependencyStatus::Available) self->Init();
  });
}

void FCMReceiver::Init() {
  std::lock_guard lock(clientMutex_);
  // A repeated call stops here and adds no second subscription. After Quit the flag is off again,
  // so Init can subscribe anew.
  if (initialized_.exchange(true)) return;
  Print(u"Init");
  subscribed_ = PushClient::Current();
  subscribed_->SubscribeTokenReceived(*this);
}

void FCMReceiver::Quit() {
  std::lock_guard lock(clientMutex_);
  if (!initialized_.exchange(false)) return;
  Print(u"Quit");
  if (subscribed_) subscribed_->UnsubscribeTokenReceived(*this);
  subscribed_.reset();
}

void FCMReceiver::OnTokenReceived(const PushClient&, const String& token) {
  Print(u"Token received");
  try {
    orvel::OrvelPlugin::SetGCMRegistrationId(token);
  } catch (const std::exception&) {
    // The offer-wall SDK still gets the token; the next start stores it.
  }
  orvel::TapjoySdk::Current()->SetDeviceToken(token);
}

void FCMReceiver::OnMessageReceived(const PushClient&, const PushMessage& args) {
  Print(u"MessageId: " + Shown(args.messageId));
  Print(u"MessageType: " + Shown(args.messageType));
  Print(u"Error: " + Shown(args.error));
  Print(u"ErrorDescription: " + Shown(args.errorDescription));
  Print(u"NotificationOpened: " + String(args.notificationOpened ? u"True" : u"False"));
  Print(u"Priority: " + Shown(args.priority));
  Print(u"TimeToLive: " + orvel::JString::ValueOf(args.timeToLive));
  if (!args.data) {
    Print(u"remoteMessage received null");
    return;
  }
  Print(u"Data: " + orvel::JString::ValueOf(static_cast<int32_t>(args.data->size())) + u" entries");
}

String FCMReceiver::GetString(const std::vector<std::pair<String, String>>& data, const String& key) {
  // Searches in order: with duplicate keys the first value wins.
  for (const auto& [k, v] : data) {
    if (k == key) return v;
  }
  return String();
}

void FCMReceiver::Print(const String& s) const {
  if (LogEnabled()) orvel::Log::DebugLog(String(LOG_PREFIX) + s);
}

}  // namespace game
