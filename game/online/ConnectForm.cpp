/*
 * Draws the two wait screens and runs the network operation behind the second. ConnectForm
 * animates a text window; its pushed and hidden instances share one static frame counter and
 * advance it through step(), from Update with a pause or from DrawConnect without one.
 * HttpForm::Init starts a worker on run(), which fills the result data and stores the final state
 * last; Update polls that state on the UI thread, pops the form and passes the data on. The
 * picture pack and the hidden form sit in two slots behind one lock.
 */
#include "game/online/ConnectForm.h"

#include <mutex>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextFormat.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// Guards both slots below. It is not recursive and ConnectForm::Init takes it, so it must not be
// held around a call to Init.
std::mutex g_connectLock;
std::shared_ptr<orvel::ResourceManager>& ResConnect() {
  static std::shared_ptr<orvel::ResourceManager> res;
  return res;
}
std::shared_ptr<ConnectForm>& HiddenForm() {
  static std::shared_ptr<ConnectForm> form;
  return form;
}

}  // namespace

// --- ConnectForm -------------------------------------------------------------------

ConnectForm::ConnectForm() : MyFormBase(FORMID_CONNECT) {}

bool ConnectForm::Init() {
  MyFormBase::Init();
  {
    std::lock_guard lock(g_connectLock);
    if (!ResConnect()) {
      try {
        const orvel::ByteArray bytes = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, u"connect.dat");
        auto pack = std::make_shared<orvel::ResourceManager>();
        pack->SetRecordNameBits(0);
        pack->Load(bytes, 3);
        // The slot is filled after Load has returned, so a failed load leaves it empty and the
        // next Init tries again.
        ResConnect() = std::move(pack);
      } catch (const std::exception& e) {
        orvel::Log::Info(u"connect.dat", e);
      }
    }
  }
  // Both values are static: setting up one connecting form restarts the dots and clears the close
  // request for the pushed and the hidden one alike.
  frame_.store(0);
  close_.store(false);
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  return true;
}

bool ConnectForm::Update() {
  // A close request pops at once, without the pause below.
  if (step()) return Pop(-1);
  // At 50 ms a step the text changes about every 200 ms, as ConnectingText moves on once in four
  // frames.
  orvel::JThread::Sleep(50);
  return true;
}

bool ConnectForm::step() {
  MyFormBase::Update();
  const bool close = close_.load();
  const int32_t f = frame_.load();
  // Wraps to 0 before the increment could overflow. The count must stay non-negative: a negative
  // one would give ConnectingText a negative remainder, which the cast to size_t turns into a huge
  // dot count.
  frame_.store(f == INT32_MAX ? 0 : f + 1);
  return close;
}

String ConnectForm::ConnectingText(int32_t frame) {
  std::u16string text(OrvelText::LT(u"通信中").View());
  // Frames 0 to 3 give no dot, frame 13 gives 13 / 4 = 3 dots, and frame 16 starts again with
  // none.
  text.append(static_cast<size_t>((frame / 4) % 4), u'.');
  return String(text);
}

void ConnectForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  // For a 480 by 320 view the origin is (120, 40 + 13), that is (120, 53).
  g.PushOrigin(F((view.GetGameWidth() - 240) / 2), F((view.GetGameHeight() - 240) / 2 + 13), false);
  // Pops the origin on a throw as well. DrawConnect swallows exceptions, so a leftover origin
  // would shift whatever is drawn next.
  const sys::ScopeGuard reset([&g] { g.PopOrigin(); });
  drawInner(g);
}

void ConnectForm::drawInner(Graphics& g) {
  const WindowLayout w = DrawWindow(g, 212, 102, String(u""), 5, 6, 7, WNDFLAG_BOX);
  g.SetColor(30, 30, 30);
  const int32_t cx = w[WNDRET_BOX_LEFT] + w[WNDRET_BOX_WIDTH] / 2;
  const int32_t cy = w[WNDRET_BOX_TOP] + w[WNDRET_BOX_HEIGHT] / 2;
  // Anchored at a fixed left edge rather than centred, so the words stand still while the dots
  // grow.
  g.DrawString(&orvel::TextFormat::Create(u",-20"), ConnectingText(frame_.load()), F(cx - 19), F(cy - 6),
               Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
}

void ConnectForm::DrawConnect(Graphics& g) {
  try {
    std::shared_ptr<ConnectForm> form;
    {
      std::lock_guard lock(g_connectLock);
      form = HiddenForm();
    }
    if (!form) {
      form = std::make_shared<ConnectForm>();
      // Runs outside the lock, which Init takes itself. The form is stored once it is set up, so a
      // throw here leaves the slot empty and the next draw starts over.
      form->Init();
      std::lock_guard lock(g_connectLock);
      HiddenForm() = form;
    }
    form->Draw(g);
    // The screen drawing this runs on the UI thread: the dots advance once a
    // drawn frame, with no pause of the pushed form's. The hidden form is on
    // no stack, so close_ has nothing to pop here.
    form->step();
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(u"ConnectForm", e);
  }
}

void ConnectForm::ResetForTest() {
  std::lock_guard lock(g_connectLock);
  HiddenForm().reset();
  ResConnect().reset();
  frame_.store(0);
  close_.store(false);
}

// --- HttpForm ----------------------------------------------------------------------

std::any HttpForm::ResultData::Get(const String& key) const {
  // Looks up with find, so asking for an unknown key adds no entry.
  const auto it = data_.find(key);
  return it == data_.end() ? std::any() : it->second;
}

HttpForm::HttpForm(HttpMethod connectMethod, HttpMethod resultMethod)
    : MyFormBase(FORMID_HTTP), connectMethod_(std::move(connectMethod)), resultMethod_(std::move(resultMethod)) {}

bool HttpForm::Init() {
  MyFormBase::Init();
  // Set before the worker starts; set afterwards, it could overwrite the final state of a worker
  // that ends quickly and leave Update waiting for good.
  threadState_.store(THSTATE_RUN);
  // Must exist before the thread starts, since run() dereferences it straight away.
  resultData_ = std::make_shared<ResultData>();
  std::shared_ptr<HttpForm> self = weak_from_this().lock();
  if (!self) throw sys::InvalidOperationException(u"HttpForm: not held by a shared_ptr");
  // The form owns the thread object and the closure owns the form, which is a cycle. Resetting
  // self when run() returns breaks it, and the lambda is mutable for that reason.
  thread_ = std::make_shared<orvel::JThread>([self]() mutable {
    self->run();
    self.reset();
  });
  thread_->Start();
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  return true;
}

void HttpForm::run() {
  ResultData& result = *resultData_;
  // With no connect operation there is nothing to wait for: the form reports success and the
  // result operation still runs.
  if (!connectMethod_) {
    result.Succeed = true;
    threadState_.store(THSTATE_SUCCESS);
    return;
  }
  try {
    connectMethod_(*this, result);
    result.Succeed = true;
    // Stored after the last write to the result. Update reads the data once it has seen a final
    // state, so the atomic store is what hands the data over.
    threadState_.store(THSTATE_SUCCESS);
  } catch (const std::exception& e) {
    orvel::Log::Info(String::FromUtf8(e.what() ? e.what() : ""), nullptr);
    // The pending error belongs to this worker's connection.
    result.Error = orvel::Http::PopErrorText();
    // Keeps the exception alive beyond this handler, so the result operation can rethrow it on the
    // UI thread.
    result.Exception = std::current_exception();
    result.Succeed = false;
    threadState_.store(THSTATE_FAILURE);
  }
}

bool HttpForm::Update() {
  MyFormBase::Update();
  const int32_t state = threadState_.load();
  if (state == THSTATE_NONE || state == THSTATE_RUN) return true;
  // Back to THSTATE_NONE before anything else, so a later Update does not deliver the same outcome
  // twice and Draw stops showing the spinner.
  threadState_.store(THSTATE_NONE);
  thread_.reset();
  // The form may be gone from the stack before the result operation ends.
  const std::shared_ptr<HttpForm> self = weak_from_this().lock();
  // Init replaces resultData_, so the local reference keeps this outcome alive even if the result
  // operation starts the form again.
  const std::shared_ptr<ResultData> data = resultData_;
  if (state == THSTATE_FAILURE) {
    if (orvel::Config::PRINT) orvel::Log::Info(data->Error.IsNull() ? String(u"") : data->Error, nullptr);
    // With processError_ on, the dialog takes the place of the result operation, which is not
    // called for this failure.
    if (processError_) {
      Push(SubForm::MakeDialog(data->Error.IsNull() ? String(u"") : data->Error));
      Pop(-1);
      return true;
    }
    Pop(-1);
  } else {
    Pop(-1);
  }
  // Reached after a success, or after a failure with processError_ off; Succeed tells the two
  // apart.
  if (resultMethod_) resultMethod_(*this, *data);
  return true;
}

void HttpForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  if (threadState_.load() != THSTATE_NONE) DrawConnect(g);
}

void HttpForm::DrawConnect(Graphics& g) {
  try {
    GameView& view = GameView::GetInstance();
    const int32_t w = view.GetGameWidth();
    const int32_t h = view.GetGameHeight();
    orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
    // Without an application the frame stays 0: the picture does not turn and no dots appear.
    const int32_t frames = app ? app->GetTotalFrames() : 0;
    g.PushOrigin(0.0f, 0.0f, false);
    const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
    {
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      const sys::ScopeGuard scale([&g] { g.PopMatrix(); });
      if (const auto bg = orvel::Orvellib::ConnectingBg()) bg->Draw(g, F(w / 2), F(h / 2), 0, 0);
      // The angle grows by 30 every second frame: frame 7 gives 3 * 30 = 90 and frame 24 gives
      // 360. The guards undo the rotation, then the scale, at the end of this block, so the text
      // below is drawn with neither.
      g.PushMatrix(orvel::Matrix::Rotate(static_cast<float>((frames / 2) * 30), 0, 0));
      const sys::ScopeGuard rotate([&g] { g.PopMatrix(); });
      if (const auto anim = orvel::Orvellib::ConnectingAnim()) anim->Draw(g, F(w / 2), F(h / 2), 0, 0);
    }
    g.PushFont(10);
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    const String word(u"Transmission");
    // Measured without the dots, so the word keeps its place as they come and go.
    const int32_t width = g.StringWidth(word);
    std::u16string text(word.View());
    text.append(static_cast<size_t>((frames / 4) % 4), u'.');
    g.SetColor(255, 255, 255);
    g.DrawString(String(text), F(w / 2 - width / 2 - 7), F(h / 2 - 42), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  } catch (const std::exception&) {
    // The spinner is decoration: the screen keeps running without it.
  }
}

}  // namespace game
