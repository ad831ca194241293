/*
 * Sends each request for a web page box to the back end its flag bits pick; a box with both bits
 * set is placed, loaded and disposed as Gree. Placement turns surface coordinates into screen
 * pixels before they are handed on. Loading rewrites the address and sets LoadingState, which for
 * a Gree box stays Loading until OnLoaded or OnError settles it. Shared Gree boxes also enter a
 * locked list, from which the target of the back key is chosen and which Dispose takes them off
 * again.
 */
#include "framework/platform/WebBox.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/graphics/Graphics.h"

namespace orvel {

namespace {

// The list owns its boxes jointly with their users, so a listed box stays alive until it is
// disposed or the list is cleared.
struct List {
  std::mutex mutex;
  std::vector<std::pair<int32_t, std::shared_ptr<WebBox>>> boxes;
};

List& L() {
  static List l;
  return l;
}

SurfaceBase* FirstSurface() {
  SurfaceManagerBase* manager = Canvas::GetInstance().GetSurfaceManager();
  if (manager == nullptr || manager->GetSurfaceList().empty()) return nullptr;
  return manager->GetSurfaceList().front().get();
}

int32_t Scaled(float ratio, int32_t value) {
  // The ratio is a percentage: 150 turns 40 into 60. The added 0.01 lifts a result that rounding
  // left just below a whole number, such as 59.9999.
  return sys::ToInt(static_cast<double>(ratio) * value / 100 + 0.01);
}

}  // namespace

void WebBox::WebBoxBehaviour::OnWebViewClose(const String& /*message*/) {
  // The callback runs first because Dispose destroys the behaviour that holds it.
  if (Callback) Callback();
  if (Box != nullptr) Box->Dispose();  // destroys this behaviour: nothing may follow
}

WebBox::WebBox(OnWebViewClosed callback, int32_t flag) : flag_(flag) {
  if (SurfaceBase* first = FirstSurface()) {
    DisplayRect = Rect(first->GetX(), first->GetY(), first->GetWidth(), first->GetHeight());
  }
  // Only a box with neither flag keeps Fullscreen on. A Gree box has to have it set again by its
  // user before FindBackTarget will choose it.
  if (IsOld(flag) || IsGree(flag)) Fullscreen = false;
  if (IsGree(flag)) {
    // The web-view component is not part of this build; the box still
    // covers the first surface.
    if (SurfaceBase* first = FirstSurface()) SetViewRect(first, 0, 0, first->GetGameWidth(), first->GetGameHeight());
    // A Gree box gets no behaviour: Behaviour() answers null and the close callback is not kept.
    return;
  }
  behaviour_ = std::make_unique<WebBoxBehaviour>();
  behaviour_->Callback = std::move(callback);
  // A plain pointer is enough, since the box owns the behaviour and outlives it.
  behaviour_->Box = this;
  if (IsOld(flag)) {
    WebBoxPluginOld::Create();
  } else {
    WebBoxPlugin::Create();
  }
}

std::shared_ptr<WebBox> WebBox::Create(OnWebViewClosed callback, int32_t flag) {
  if (!IsGree(flag)) {
    // The view is tried before the box exists, so a failure gives null instead of a box without a
    // view. With the plug-in classes answering false, only Gree boxes are made here.
    const bool made = IsOld(flag) ? WebBoxPluginOld::Create() : WebBoxPlugin::Create();
    if (!made) return nullptr;
  }
  return std::make_shared<WebBox>(std::move(callback), flag);
}

void WebBox::SetViewRect(SurfaceBase* surface, int32_t x, int32_t y, int32_t width, int32_t height) {
  SetViewRect(nullptr, surface, x, y, width, height);
}

void WebBox::SetViewRect(Graphics* g, SurfaceBase* surface, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The origin is added before scaling, so it is in surface units: x 10 with origin 5, ratio 200
  // and a surface at 20 gives 15 * 2 + 20 = 50.
  if (g != nullptr) {
    x += g->GetOriginX();
    y += g->GetOriginY();
  }
  if (surface != nullptr) {
    const float ratio = surface->GetScaleRatio();
    x = Scaled(ratio, x) + surface->GetX();
    y = Scaled(ratio, y) + surface->GetY();
    width = Scaled(ratio, width);
    height = Scaled(ratio, height);
  }
  DisplaySurface = surface;
  DisplayRect = Rect(x, y, width, height);
  if (IsGree()) {
    updateMargins();
  } else if (IsOld(flag_)) {
    WebBoxPluginOld::SetViewRect(x, y, width, height);
  } else {
    WebBoxPlugin::SetViewRect(x, y, width, height);
  }
}

void WebBox::updateMargins() {
  // The component takes left, top, right and bottom margins; it is absent
  // in this build.
}

void WebBox::LoadUrl(const String& url) {
  std::u16string link = url.IsNull() ? std::u16string() : url.Units();
  static constexpr std::u16string_view kHttp = u"http://";
  for (std::size_t at = link.find(kHttp); at != std::u16string::npos; at = link.find(kHttp, at + 8)) {
    link.replace(at, kHttp.size(), u"https://");
  }
  // A null address stays null and does not turn into an empty one.
  Url = url.IsNull() ? url : String(std::move(link));
  if (IsGree()) {
    // Set before anything else, because OnLoaded and OnError ignore events in any other state.
    LoadingState = LoadingStates::Loading;
    updateMargins();
    // With InvisibleLoading or ShowProgress the box stays hidden until OnLoaded shows it.
    SetVisible(!(InvisibleLoading || ShowProgress));
    // Only a shared box can be listed for the back-key routing.
    if (auto self = weak_from_this().lock()) {
      std::lock_guard lock(L().mutex);
      // Each load adds an entry, so a box loaded twice is listed twice.
      L().boxes.emplace_back(0, std::move(self));
    }
    return;
  }
  if (IsOld(flag_)) {
    WebBoxPluginOld::LoadUrl(Url);
  } else {
    WebBoxPlugin::LoadUrl(Url);
  }
  // The plug-ins report no load event here, so the state is set at once and OnLoadSuccess is not
  // called.
  LoadingState = LoadingStates::Success;
}

void WebBox::OnLoaded(const String& s) {
  // A late or repeated event is dropped, so one load reports its outcome only once.
  if (LoadingState != LoadingStates::Loading) return;
  LoadingState = LoadingStates::Success;
  if (OnLoadSuccess) OnLoadSuccess(s);
  SetVisible(true);
}

void WebBox::OnError(const String& s) {
  if (LoadingState != LoadingStates::Loading) return;
  LoadingState = LoadingStates::Failure;
  // Visibility is left as it was, so a box hidden for loading stays hidden after a failure.
  if (OnLoadFailure) OnLoadFailure(s);
}

void WebBox::OnJS(const String& s) {
  if (!s.IsNull()) {
    const std::u16string_view text = s.View();
    // The first "@" ends the command, and its case does not matter: "JUMP@x@y" opens "x@y". A jump
    // does not reach OnMessage; any other message, null included, is passed on unchanged.
    const std::size_t at = text.find(u'@');
    if (at != std::u16string_view::npos) {
      std::u16string command(text.substr(0, at));
      std::transform(command.begin(), command.end(), command.begin(),
                     [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
      if (command == u"jump") {
        Canvas::OpenBrowser(String(std::u16string(text.substr(at + 1))));
        return;
      }
    }
  }
  if (OnMessage) OnMessage(s);
}

void WebBox::SetVisible(bool visible) {
  // Only the Old view is told; for the other back ends the wish is merely recorded in Visibility.
  if (IsOld(flag_) && !IsGree()) WebBoxPluginOld::SetVisible(visible);
  Visibility = visible;
}

bool WebBox::Visible() {
  if (IsGree()) return false;  // no component
  return IsOld(flag_) ? WebBoxPluginOld::Visible() : WebBoxPlugin::Visible();
}

void WebBox::Back() {
  if (disposed_) return;
  // A Gree component that can go back a page would do so here.
  Dispose();
}

void WebBox::Dispose() {
  if (disposed_) return;
  // Set before the back end is closed, so a nested or second call returns at once.
  disposed_ = true;
  if (IsGree()) {
    unlist();
  } else if (IsOld(flag_)) {
    WebBoxPluginOld::Dispose();
  } else {
    WebBoxPlugin::Dispose();
  }
  behaviour_.reset();
}

void WebBox::unlist() {
  std::lock_guard lock(L().mutex);
  auto& boxes = L().boxes;
  // Walks from the end so that an erase does not shift entries still to be checked, and goes on
  // after a match because a box can be listed more than once.
  for (std::size_t i = boxes.size(); i-- > 0;) {
    if (boxes[i].second.get() == this) boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void WebBox::SetJavaScriptEnabled(bool enabled) {
  if (IsGree()) return;
  if (IsOld(flag_)) {
    WebBoxPluginOld::SetJavaScriptEnabled(enabled);
  } else {
    WebBoxPlugin::SetJavaScriptEnabled(enabled);
  }
}

void WebBox::OpenAuthWebView(const String& url, int32_t flag) {
  if (IsGree(flag)) return;
  if (IsOld(flag)) {
    WebBoxPluginOld::OpenAuthWebView(url);
  } else {
    WebBoxPlugin::OpenAuthWebView(url);
  }
}

std::vector<std::pair<int32_t, std::shared_ptr<WebBox>>> WebBox::WebList() {
  std::lock_guard lock(L().mutex);
  return L().boxes;
}

std::shared_ptr<WebBox> WebBox::FindBackTarget() {
  std::lock_guard lock(L().mutex);
  // Searched from the back, so the box loaded last gets the back key first.
  for (auto it = L().boxes.rbegin(); it != L().boxes.rend(); ++it) {
    const auto& box = it->second;
    if (box && box->Fullscreen && box->IsGree() && !box->IsDispose()) return box;
  }
  return nullptr;
}

void WebBox::ResetForTest() {
  std::lock_guard lock(L().mutex);
  // Drops the list's references without disposing the boxes; those still held elsewhere live on.
  L().boxes.clear();
}

}  // namespace orvel
