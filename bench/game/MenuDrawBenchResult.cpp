// Speed of one repaint of a result pop-up on the software device: its
// window and title, the event picture's frame, the picture of what was
// gained, the text of several lines with coloured names in its box, the
// continue mark and the whole-view touch area. The argument is the pop-up:
// the got-aircraft one (its type and name) and the gift of an item stack
// (its name and count). The text is laid out once per text, box and font
// (the layout cache keeps it while it is drawn); the peer,
// BM_MenuDrawResult_PeerLayoutEachCall, empties that cache before each
// repaint, so every text of the pop-up is laid out again, as a drawing that
// keeps no layout would. Emptying it also empties the translation cache,
// so a second peer, BM_MenuDrawResult_PeerTranslateEachCall, empties that
// one alone: the layout's own share is the difference of the two peers.
// The limit is a fixed 2 ms a frame, reported beside each time as how many
// such repaints fit in it.
//
// The world is a new game over the demo content's master data, every
// sprite bank a synthetic font bank. A run whose pop-up drew no text with
// the gained thing's name, or registered no touch area, fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bench/game/MenuRepaint.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace {

using game::AppData;
using game::SubForm;

// Whether a drawn text holds a given part (the gained thing's name).
class TextSeen final : public orvel::Graphics::DrawObserver {
 public:
  explicit TextSeen(std::string part) : part_(std::move(part)), previous_(orvel::Graphics::GetDrawObserver()) {
    orvel::Graphics::SetDrawObserver(this);
  }
  ~TextSeen() override { orvel::Graphics::SetDrawObserver(previous_); }
  TextSeen(const TextSeen&) = delete;
  TextSeen& operator=(const TextSeen&) = delete;
  void OnDraw(const orvel::Graphics&, const orvel::Graphics::DrawCall& call) override {
    if (call.Text && call.Text->ToUtf8().find(part_) != std::string::npos) seen_ = true;
  }
  bool Seen() const { return seen_; }

 private:
  std::string part_;
  orvel::Graphics::DrawObserver* previous_;
  bool seen_ = false;
};

class ResultDrawWorld : public benchkit::DrawWorld {
 public:
  explicit ResultDrawWorld(int32_t type) : DrawWorld("skybase-menu-draw-result-bench") {
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    AppData& app = AppData::GetInstance();
    for (auto* res : {&app.resCom_, &app.resGame_, &app.resAirplane_, &app.resParts_, &app.resBody_,
                      &app.resResident_}) {
      *res = benchkit::FontBankSet();
    }
    popup_ = std::make_shared<SubForm>(type);
    popup_->resEvents_ = {benchkit::FontBankSet(4)};
    popup_->eventIds_ = sys::Array<int32_t>{0};
    popup_->page_ = 0;
    if (type == SubForm::TYPE_GET_AIRPLANE) {
      for (int32_t i = 0; i < app.airplaneData_.Length() && !popup_->airplane_; ++i) {
        if (app.airplaneData_[i]) popup_->airplane_ = std::make_shared<game::Airplane>(app.airplaneData_[i]);
      }
      if (popup_->airplane_) name_ = popup_->airplane_->GetName().ToUtf8();
    } else {
      for (const auto& record : app.itemData_) {
        if (!record || record->category_ == 5 || record->name_.IsNull() || record->name_.Length() == 0) continue;
        popup_->data_ = std::make_shared<game::DataPack>(std::make_shared<game::Item>(record));
        popup_->data_->SetOption(3);
        name_ = record->name_.ToUtf8();
        break;
      }
    }
    auto& forms = game::FormManager::GetInstance();
    forms.Push(popup_);
    forms.ExecuteInitAndFinish();
    // A screen shows from its first update on.
    popup_->Update();
    // Past the opening: the whole text and the continue mark show.
    popup_->frame_ = 30;
  }
  SubForm& Popup() { return *popup_; }
  // The gained thing's name; empty when the master data held none.
  const std::string& Name() const { return name_; }

 private:
  std::shared_ptr<SubForm> popup_;
  std::string name_;
};

// One repaint outside the timing, watched: the pop-up must draw its text
// with the gained thing's name.
bool DrawsItsText(benchmark::State& state, ResultDrawWorld& world) {
  if (world.Name().empty()) {
    state.SkipWithError("the master data holds nothing to gain");
    return false;
  }
  const TextSeen seen(world.Name());
  orvel::Graphics g;
  g.Init();
  world.Popup().Draw(g);
  g.Dispose(false);
  if (!seen.Seen()) state.SkipWithError("the pop-up drew no text with the gained thing's name");
  return seen.Seen();
}

// What is emptied before each repaint.
enum class Forget { kNothing, kLayouts, kTranslations };

void Run(benchmark::State& state, Forget forget) {
  ResultDrawWorld world(static_cast<int32_t>(state.range(0)));
  if (!DrawsItsText(state, world)) return;
  std::function<void()> before;
  if (forget == Forget::kLayouts) before = [] { orvel::TextLayout::ClearCache(); };
  if (forget == Forget::kTranslations) before = [] { orvel::Language::ClearCache(); };
  const int32_t areas = benchkit::RepaintLoop(state, world.Popup(), before);
  if (areas == 0 || world.Popup().IsClosed()) {
    state.SkipWithError("the pop-up registered no touch area or closed");
    return;
  }
  benchkit::ReportFrameLimit(state);
  state.SetLabel("limit: 2 ms a frame");
}

void BM_MenuDrawResult(benchmark::State& state) { Run(state, Forget::kNothing); }
void BM_MenuDrawResult_PeerLayoutEachCall(benchmark::State& state) { Run(state, Forget::kLayouts); }
void BM_MenuDrawResult_PeerTranslateEachCall(benchmark::State& state) { Run(state, Forget::kTranslations); }

BENCHMARK(BM_MenuDrawResult)->Arg(SubForm::TYPE_GET_AIRPLANE)->Arg(SubForm::TYPE_GIFT)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawResult_PeerLayoutEachCall)
    ->Arg(SubForm::TYPE_GET_AIRPLANE)
    ->Arg(SubForm::TYPE_GIFT)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawResult_PeerTranslateEachCall)
    ->Arg(SubForm::TYPE_GET_AIRPLANE)
    ->Arg(SubForm::TYPE_GIFT)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
