// Speed of one repaint, on the software device, of the screens that draw a
// page of rows from other players or from the stock:
// - the lobby's list view (TYPE_LOBBY) over a full list of 30 asking teams,
//   seven rows shown, each with its bar, rank, plain team name and two
//   pilots with their levels and jobs, every row a touch area;
// - the arena's ranking page (TYPE_ARENA_LOG, page 1) over 30 ranked teams,
//   seven rows shown with their ranks, leaders, plain names and scores,
//   the own row lit and the own rank line below;
// - the composition's material choice (TYPE_COMPOSE_MATERIAL) for an owned
//   aircraft with its tray, expected result and five candidate rows, the
//   argument the number of materials in the air between the rows and the
//   tray (0 or 3): the flights' share is the difference of the two.
// Some of the service's names are hostile (a tab, colour markup, a
// placeholder, 200 characters), as another player may choose them. The
// text is laid out once per text, box and font; each screen's peer
// (its name ends in PeerLayoutEachCall) empties the layout cache (and with it the
// translation cache) before each repaint, as a drawing that keeps no
// layout would. The limit is a fixed 2 ms a frame, reported beside each
// time as how many such repaints fit in it.
//
// The world is a new game over the demo content's master data, every
// sprite bank a synthetic font bank. A run whose screen did not draw the
// rows it was given (their names, their touch areas, the flights' icons)
// fails.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/game/MenuRepaint.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"

namespace {

using game::AppData;
using game::GameView;
using game::SubForm;

// The rows a service answer holds, and the rows a page shows.
constexpr int32_t kServiceRows = 30;
constexpr int32_t kPageRows = 7;
constexpr int32_t kComposeRows = 5;

// A name another player chose, made to break a drawing that trusts it.
const std::u16string kHostile = u"\t<co=255,0,0><1>" + std::u16string(200, u'W');

// Every fifth row of a service answer carries the hostile name; the
// others a plain one the drawing shows as it stands.
std::u16string ServiceName(int32_t row) {
  if (row % 5 == 4) return kHostile;
  return u"Team " + std::u16string(1, static_cast<char16_t>(u'A' + row % 26)) +
         std::u16string(1, static_cast<char16_t>(u'0' + row / 26));
}

// What a repaint draws: how many primitives, and which of the watched
// parts of text.
class Watch final : public orvel::Graphics::DrawObserver {
 public:
  explicit Watch(std::vector<std::string> parts)
      : parts_(std::move(parts)), seen_(parts_.size(), false), previous_(orvel::Graphics::GetDrawObserver()) {
    orvel::Graphics::SetDrawObserver(this);
  }
  ~Watch() override { orvel::Graphics::SetDrawObserver(previous_); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  void OnDraw(const orvel::Graphics&, const orvel::Graphics::DrawCall& call) override {
    ++calls_;
    if (!call.Text) return;
    const std::string text = call.Text->ToUtf8();
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (text.find(parts_[i]) != std::string::npos) seen_[i] = true;
    }
  }
  int32_t Calls() const { return calls_; }
  // The first watched part no text held; empty when every one showed.
  std::string Missing() const {
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (!seen_[i]) return parts_[i];
    }
    return {};
  }

 private:
  std::vector<std::string> parts_;
  std::vector<bool> seen_;
  orvel::Graphics::DrawObserver* previous_;
  int32_t calls_ = 0;
};

enum class Screen { kLobby, kRanking, kCompose };

class RowsDrawWorld : public benchkit::DrawWorld {
 public:
  RowsDrawWorld(Screen screen, int32_t flights) : DrawWorld("skybase-menu-draw-rows-bench") {
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    Packs();
    switch (screen) {
      case Screen::kLobby: OpenLobby(); break;
      case Screen::kRanking: OpenRanking(); break;
      case Screen::kCompose: OpenCompose(flights); break;
    }
    // A screen opened hides until its first update; the bench runs none.
    if (form_) form_->untilActiveHide_ = false;
  }
  SubForm& Form() { return *form_; }
  // The texts the repaint must show.
  const std::vector<std::string>& Expected() const { return expected_; }
  // The row areas the repaint must register.
  int32_t ExpectedRows() const { return rows_; }

 private:
  // Every pack the screens draw from a set of font banks (run again after
  // a screen's set-up replaces its own pack).
  static void Packs() {
    AppData& app = AppData::GetInstance();
    for (auto* res : {&app.resCom_, &app.resGame_, &app.resAirplane_, &app.resParts_, &app.resBody_,
                      &app.resResident_, &app.resLobby_, &app.resBattle_, &app.resHead_}) {
      *res = benchkit::FontBankSet();
    }
  }
  void Push(std::shared_ptr<SubForm> form) {
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    forms.ExecuteInitAndFinish();
    Packs();
    form_ = std::move(form);
  }
  static std::shared_ptr<game::Character> Leader() {
    return AppData::GetInstance().characters_[AppData::CHARA_LEADER];
  }

  void OpenLobby() {
    AppData& app = AppData::GetInstance();
    // Browsing the teams that ask for help, not asking.
    app.save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
    Push(std::make_shared<SubForm>(SubForm::TYPE_LOBBY));
    form_->mode_ = SubForm::LOBBY_MODE_RUN;
    form_->frame_ = 20;
    form_->scrollValue_ = 0;
    form_->select_ = 2;
    form_->focus_ = 0;
    for (int32_t i = 0; i < kServiceRows; ++i) {
      auto player = std::make_shared<game::LobbyPlayer>();
      player->friendId_ = 5000 + i;
      player->rank_ = 10 + i;
      player->teamName_ = orvel::String(ServiceName(i));
      player->members_ = sys::Array<std::shared_ptr<game::Character>>{Leader(), Leader()};
      form_->lobbyList_.push_back(player);
    }
    expected_.push_back(std::to_string(kServiceRows) + "ﾁｰﾑがあなたの協力を求めています");
    for (int32_t i = 0; i < kPageRows; ++i) {
      if (ServiceName(i) != kHostile) expected_.push_back(orvel::String(ServiceName(i)).ToUtf8());
    }
    rows_ = kPageRows;
  }

  void OpenRanking() {
    Push(std::make_shared<SubForm>(SubForm::TYPE_ARENA_LOG));
    const int32_t own = orvel::OrvelBase::GetInstance().GetFriendIdInt();
    std::vector<std::shared_ptr<SubForm::ArenaRankingRecord>> rows;
    for (int32_t i = 0; i < kServiceRows; ++i) {
      auto r = std::make_shared<SubForm::ArenaRankingRecord>();
      // Pairs of tied ranks, as the service answers them.
      r->rank_ = 1 + (i / 2) * 2;
      r->friendId_ = i == 3 ? own : own + 1000 + i;
      r->teamName_ = orvel::String(ServiceName(i));
      r->teamRank_ = 20;
      r->score_ = 3000 - 10 * i;
      r->leader_ = Leader();
      rows.push_back(r);
    }
    form_->page_ = 1;
    form_->arenaRanking_ = {rows, {rows[3]}};
    form_->scrollValue_ = 0;
    form_->thState_ = SubForm::THSTATE_NONE;
    for (int32_t i = 0; i < kPageRows; ++i) {
      if (ServiceName(i) != kHostile) expected_.push_back(orvel::String(ServiceName(i)).ToUtf8());
    }
    expected_.push_back("1位");
    expected_.push_back("あなたのチームは");
    rows_ = 0;
  }

  void OpenCompose(int32_t flights) {
    AppData& app = AppData::GetInstance();
    app.save_->lngs[AppData::SAVEL_MONEY] = 1'000'000;
    // The content's materials in stock, and spare aircraft beside the
    // target, so the list holds more candidates than it shows.
    for (const auto& item : app.items_) {
      const auto& record = item ? item->GetData() : nullptr;
      if (record && record->category_ == game::ItemData::CATEGORY_MATERIAL) item->AddStock(9);
    }
    std::shared_ptr<game::AirplaneData> model;
    for (int32_t i = 0; i < app.airplaneData_.Length() && !model; ++i) model = app.airplaneData_[i];
    if (!model) {
      rows_ = -1;
      return;
    }
    std::shared_ptr<game::Airplane> target;
    for (int32_t i = 0; i <= kComposeRows; ++i) {
      auto plane = std::make_shared<game::Airplane>(model);
      plane->Regist();
      app.AddAirplane(plane);
      if (!target) target = plane;
    }
    auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
    form->airplane_ = target;
    Push(form);
    form_->scrollValue_ = 0;
    form_->focus_ = 0;
    form_->select_ = 1;
    // Materials on their way into the first slots, from the rows' left
    // end, partway along.
    for (int32_t k = 0; k < flights; ++k) {
      form_->composeFlights_.push_back(
          game::IntArray{1, k, k, 2 + k, 6, 30, 120 + 13 * k, 150 + 15 * k, 60});
    }
    const auto shown = std::min<size_t>(form_->ary2_.size(), kComposeRows);
    for (size_t m = 0; m < shown; ++m) {
      if (form_->ary2_[m]) expected_.push_back(form_->ary2_[m]->GetName().ToUtf8());
    }
    rows_ = form_->ary2_.size() >= kComposeRows ? kComposeRows : -1;
  }

  std::shared_ptr<SubForm> form_;
  std::vector<std::string> expected_;
  int32_t rows_ = 0;
};

int32_t AreasOf(int32_t id) {
  int32_t n = 0;
  for (const auto& c : GameView::GetInstance().GetComponents()) {
    if (c && c->id == id) ++n;
  }
  return n;
}

// One repaint outside the timing, watched: the screen must draw the texts
// of its rows; answers the primitives it drew.
int32_t DrawsItsRows(benchmark::State& state, RowsDrawWorld& world) {
  if (world.ExpectedRows() < 0 || world.Expected().empty()) {
    state.SkipWithError("the content gave the screen too few rows");
    return -1;
  }
  const Watch watch(world.Expected());
  orvel::Graphics g;
  g.Init();
  world.Form().Draw(g);
  g.Dispose(false);
  if (const std::string missing = watch.Missing(); !missing.empty()) {
    state.SkipWithError(("the screen drew no text with \"" + missing + "\"").c_str());
    return -1;
  }
  return watch.Calls();
}

enum class Forget { kNothing, kLayouts };

void Run(benchmark::State& state, Screen screen, Forget forget, int32_t flights = 0) {
  RowsDrawWorld world(screen, flights);
  const int32_t calls = DrawsItsRows(state, world);
  if (calls < 0) return;
  if (flights > 0) {
    // The same screen without the flights draws at least one primitive
    // fewer for each.
    auto& inAir = world.Form().composeFlights_;
    const auto kept = inAir;
    inAir.clear();
    const int32_t without = DrawsItsRows(state, world);
    inAir = kept;
    if (without < 0) return;
    if (calls < without + flights) {
      state.SkipWithError("the flights drew no icon");
      return;
    }
  }
  std::function<void()> before;
  if (forget == Forget::kLayouts) before = [] { orvel::TextLayout::ClearCache(); };
  const int32_t areas = benchkit::RepaintLoop(state, world.Form(), before);
  if (areas == 0 || world.Form().IsClosed()) {
    state.SkipWithError("the screen registered no touch area or closed");
    return;
  }
  if (world.ExpectedRows() > 0 && AreasOf(GameView::ID_SLIST) != world.ExpectedRows()) {
    state.SkipWithError(("the screen registered " + std::to_string(AreasOf(GameView::ID_SLIST)) +
                         " row areas, not " + std::to_string(world.ExpectedRows()))
                            .c_str());
    return;
  }
  if (screen == Screen::kCompose && static_cast<int32_t>(world.Form().composeFlights_.size()) != flights) {
    state.SkipWithError("the flights did not stay in the air");
    return;
  }
  state.counters["primitives"] = static_cast<double>(calls);
  benchkit::ReportFrameLimit(state);
  state.SetLabel("limit: 2 ms a frame");
}

void BM_MenuDrawLobby(benchmark::State& state) { Run(state, Screen::kLobby, Forget::kNothing); }
void BM_MenuDrawLobby_PeerLayoutEachCall(benchmark::State& state) { Run(state, Screen::kLobby, Forget::kLayouts); }
void BM_MenuDrawArenaRanking(benchmark::State& state) { Run(state, Screen::kRanking, Forget::kNothing); }
void BM_MenuDrawArenaRanking_PeerLayoutEachCall(benchmark::State& state) {
  Run(state, Screen::kRanking, Forget::kLayouts);
}
void BM_MenuDrawComposeMaterial(benchmark::State& state) {
  Run(state, Screen::kCompose, Forget::kNothing, static_cast<int32_t>(state.range(0)));
}
void BM_MenuDrawComposeMaterial_PeerLayoutEachCall(benchmark::State& state) {
  Run(state, Screen::kCompose, Forget::kLayouts, static_cast<int32_t>(state.range(0)));
}

BENCHMARK(BM_MenuDrawLobby)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawLobby_PeerLayoutEachCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawArenaRanking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawArenaRanking_PeerLayoutEachCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawComposeMaterial)->ArgName("flights")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawComposeMaterial_PeerLayoutEachCall)
    ->ArgName("flights")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
