/*
 * Runs the install-bonus screen as a small step machine that Update advances once per frame. A
 * slow flow goes to a worker thread through ThreadStart; the worker reports only through its
 * shared Job, and updateInner copies the result into the form, closes the form and may push a
 * boot-wait screen. While the worker runs, the steps stand still and the "back" key is ignored.
 * Draw only adds the loading overlay, and only while a worker is active.
 */
#include "game/online/InstallForm.h"

#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/WebBox.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelClub.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/InstallManager.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::Graphics;

// A failed save is logged and the screen goes on.
void LogFailure(const std::exception& e) { orvel::Log::Info(&e); }

// Per type: left and right soft labels and the offset over the base screen.
struct Config {
  int32_t left;
  int32_t right;
  int32_t offset;
};
// Indexed by the TYPE_ constants 0 to 3, so a new type needs a row here and a wider range check in
// ConfigOf. Only types 0 and 3 carry SOFT_BACK, which is also what lets Update close them by key.
constexpr Config CONFIG_DATA[] = {{0, InstallForm::SOFT_BACK, 13}, {0, 0, 13}, {0, 0, 13}, {0, InstallForm::SOFT_BACK, 13}};

// A type outside 0 to 3 takes the row of type 0 instead of reading past the table.
const Config& ConfigOf(int32_t type) { return CONFIG_DATA[type >= 0 && type < 4 ? type : 0]; }

}  // namespace

// One worker run; the worker writes only here and sets the form's state last.
struct InstallForm::Job {
  int32_t type = 0;
  String error;
  // Written after error, so a reader that sees a value other than THSTATE_RUN here also sees the
  // finished error text.
  std::atomic<int32_t> state{THSTATE_RUN};
  std::shared_ptr<orvel::JThread> thread;
};

InstallForm::InstallForm(int32_t type) : MyFormBase(FORMID_INSTALL_BONUS), type_(type) {}

std::shared_ptr<InstallForm> InstallForm::MakeInstallBootWait(const String& arg) {
  auto form = std::make_shared<InstallForm>(TYPE_BOOT_WAIT);
  form->arg_ = arg;
  return form;
}

std::shared_ptr<InstallForm> InstallForm::CreateWeb(const String& url, const String& postData) {
  auto form = std::make_shared<InstallForm>(TYPE_WEB_VIEW);
  form->url_ = url;
  form->postData_ = postData;
  return form;
}

String InstallForm::ToString() const { return String(u"InstallForm:") + orvel::JInteger::ToString(type_); }

// Multiplies before dividing, since 95 / 100 alone is 0 in integers. A 480 by 800 view gives a
// width of 456 and a height of 640, placed at x 12 and y 80.
std::array<int32_t, 4> InstallForm::WebViewRect(int32_t w, int32_t h) {
  const int32_t vw = w * 95 / 100;
  const int32_t vh = h * 80 / 100;
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

bool InstallForm::Init() {
  MyFormBase::Init();
  // close_ is shared by all boot-wait screens, so a true left by an earlier one is cleared here;
  // otherwise the new screen would close on its first step.
  if (type_ == TYPE_BOOT_WAIT) close_.store(false);
  else processStep_ = 0;
  return true;
}

// Sets threadState_ to THSTATE_RUN before the worker exists, so the form counts as busy at once.
// Replacing th_ drops the previous job, and with it a result not yet picked up.
void InstallForm::ThreadStart(int32_t type) {
  threadType_ = type;
  error_ = String(u"");
  threadState_.store(THSTATE_RUN);
  threadFrame_ = 0;
  auto job = std::make_shared<Job>();
  job->type = type;
  // The job, not the form, lives on the worker: the form may close first.
  job->thread = std::make_shared<orvel::JThread>([job]() mutable {
    run(*job);
    // The job owns the thread and the thread's function owns the job; letting go here breaks that
    // circle, which would otherwise keep both alive.
    job.reset();
  });
  th_ = job;
  th_->thread->Start();
}

// Only THTYPE_INSTALL_BONUS does work here; another type succeeds at once, and its real work is
// done later in updateInner. A false return and an exception both end as THSTATE_FAILURE, but only
// the exception leaves a text.
void InstallForm::run(Job& job) {
  int32_t state = THSTATE_SUCCESS;
  if (job.type == THTYPE_INSTALL_BONUS) {
    try {
      InstallManager& manager = MyInstall::GetInstance();
      if (!manager.LaunchBonusFlow()) state = THSTATE_FAILURE;
    } catch (const std::exception& e) {
      job.error = String::FromUtf8(e.what() ? e.what() : "");
      state = THSTATE_FAILURE;
    }
  }
  job.state.store(state);
}

bool InstallForm::Update() {
  MyFormBase::Update();
  updateInner();
  const Config& config = ConfigOf(type_);
  if (threadState_.load() == THSTATE_RUN) MyFormBase::SetSoftLabel(0, 0, -1, -1);
  else MyFormBase::SetSoftLabel(config.left, config.right, -1, -1);
  if (CheckUsable() && apdat_->IsPushSoftLabel(SOFT_BACK) && threadState_.load() != THSTATE_RUN &&
      (config.left == SOFT_BACK || config.right == SOFT_BACK)) {
    Pop(-1);
  }
  return true;
}

void InstallForm::updateInner() {
  untilActiveHide_ = false;
  if (th_ && th_->state.load() != THSTATE_RUN) threadState_.store(th_->state.load());
  const int32_t state = threadState_.load();
  if (state == THSTATE_FAILURE) {
    // Back to THSTATE_NONE first, so that one result is handled once. The error text must be
    // copied before th_ is released.
    threadState_.store(THSTATE_NONE);
    if (th_) error_ = th_->error;
    th_.reset();
    if (orvel::Config::PRINT) orvel::Log::Info(error_, nullptr);
    if (threadType_ == THTYPE_INSTALL_BONUS || threadType_ == THTYPE_INSTALL_RECIEVE) Pop(-1);
    return;
  }
  if (state == THSTATE_SUCCESS) {
    threadState_.store(THSTATE_NONE);
    th_.reset();
    if (threadType_ == THTYPE_INSTALL_RECIEVE) {
      const orvel::SaveRecorder::ReactionScope later(AppData::GetInstance(), LogFailure);
      // A save that throws does not hold the screen open: the Pop below still runs.
      try {
        OrvelService::GetInstance().SaveAll();
      } catch (const std::exception& e) {
        LogFailure(e);
      }
      Pop(-1);
    } else {
      if (MyInstall::GetInstance().EnableTodayBonus()) Push(MakeInstallBootWait(arg_));
      Pop(-1);
    }
    return;
  }
  if (state == THSTATE_RUN) {
    // Wraps to 0 just before the largest int, as signed overflow is undefined. Draw uses the first
    // counts to set up the overlay.
    threadFrame_ = threadFrame_ == INT32_MAX - 1 ? 0 : threadFrame_ + 1;
    return;
  }
  Canvas& canvas = *canvas_;
  int32_t held = 0;
  for (const int32_t key : {Canvas::KEY_LEFT, Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN}) {
    if (canvas.CheckKeyState(key)) ++held;
  }
  // Two or more direction keys held together discard the buffered key input.
  if (held >= 2) canvas.ClearKeyBuffer();
  loopCounter_ = loopCounter_ == INT32_MAX - 1 ? 0 : loopCounter_ + 1;
  switch (type_) {
    case TYPE_INSTALL_BONUS:
      // Saving and starting the worker take separate updates, so the save is over before the flow
      // begins. Step 2 does nothing, which keeps the worker from being started again.
      if (processStep_ == 0) {
        const orvel::SaveRecorder::ReactionScope later(AppData::GetInstance(), LogFailure);
        try {
          OrvelService::GetInstance().SaveAll();
        } catch (const std::exception& e) {
          LogFailure(e);
        }
        processStep_ = 1;
      } else if (processStep_ == 1) {
        ThreadStart(THTYPE_INSTALL_BONUS);
        processStep_ = 2;
      }
      break;
    case TYPE_NO_INSTALL:
      if (processStep_ == 0) {
        processStep_ = 1;
      } else if (processStep_ == 1) {
        // Moved on before the browser call, so the page is opened once whether or not that call
        // succeeds.
        processStep_ = 2;
        if (!Canvas::OpenBrowser(orvel::OrvelClub::SITE_URL())) {
          Push(SubForm::MakeDialog(OrvelText::LT(u"通信に失敗しました")));
        }
      } else if (processStep_ == 2) {
        Pop(-1);
      }
      break;
    case TYPE_BOOT_WAIT:
      frame_ = frame_ == INT32_MAX - 1 ? 0 : frame_ + 1;
      // The screen ends in one of two ways: close_ is set from outside, or its own
      // THTYPE_INSTALL_RECIEVE worker finishes and updateInner saves and pops.
      if (close_.load()) {
        Pop(-1);
      } else if (processStep_ == 0) {
        ThreadStart(THTYPE_INSTALL_RECIEVE);
        processStep_ = 1;
      }
      break;
    case TYPE_WEB_VIEW:
      if (processStep_ == WEB_VIEW_STEP_SAVE) {
        processStep_ = WEB_VIEW_STEP_SHOW;
      } else if (processStep_ == WEB_VIEW_STEP_SHOW) {
        web_ = orvel::WebBox::Create([] {}, 0);
        // With no web box the screen still goes on to the closing step.
        if (web_) {
          GameView& view = GameView::GetInstance();
          const auto r = WebViewRect(view.GetGameWidth(), view.GetGameHeight());
          web_->SetViewRect(&view, r[0], r[1], r[2], r[3]);
          web_->LoadUrl(url_);
        }
        processStep_ = WEB_VIEW_STEP_CLOSE;
      } else if (processStep_ == WEB_VIEW_STEP_CLOSE) {
        if (web_) web_->Dispose();
        web_.reset();
        Pop(-1);
      }
      break;
    default: break;
  }
}

void InstallForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  int32_t ox = x_;
  int32_t oy = y_;
  FormManager& forms = FormManager::GetInstance();
  const auto bottom = forms.GetFormsNum() > 0 ? forms.GetForm(0) : nullptr;
  if (bottom && bottom->GetId() == AppData::FORMID_GAME) oy += ConfigOf(type_).offset;
  // The layout is 240 by 240 and is centred in a larger view: a width of 400 moves it 80 to the
  // right.
  if (view.GetGameWidth() > 240) ox += (view.GetGameWidth() - 240) / 2;
  if (view.GetGameHeight() > 240) oy += (view.GetGameHeight() - 240) / 2;
  g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
  // Restores the origin on the early returns below as well as on an exception.
  const sys::ScopeGuard reset([&g] { g.PopOrigin(); });
  try {
    if (untilActiveHide_) return;
    // On top, or under SubForm windows only, the top one of the same type.
    const std::vector<std::shared_ptr<orvel::FormBase>> stack = forms.GetForms();
    bool shown = !stack.empty() && stack.back().get() == this;
    if (!shown) {
      bool onlySubForms = true;
      bool found = false;
      for (const auto& form : stack) {
        if (form.get() == this) {
          found = true;
          continue;
        }
        // Forms below this one are passed over, as found is still false when they are visited.
        if (found && !std::dynamic_pointer_cast<SubForm>(form)) onlySubForms = false;
      }
      const auto top = stack.empty() ? nullptr : std::dynamic_pointer_cast<SubForm>(stack.back());
      shown = found && onlySubForms && top && top->type_ == type_;
    }
    if (!shown || threadState_.load() == THSTATE_NONE) return;
    if (threadFrame_ == 1) forms.DrawAllForms();
    if (threadFrame_ <= 1) orvel::JThread::Sleep(50);
    g.PushOrigin(0.0f, 0.0f, false);
    const sys::ScopeGuard unorigin([&g] { g.PopOrigin(); });
    forms.DrawLoading(g, 128, static_cast<int32_t>(0xFF000000u), u"Loading");
  } catch (const std::exception&) {
    // The overlay is decoration: the screen keeps running without it.
  }
}

}  // namespace game
