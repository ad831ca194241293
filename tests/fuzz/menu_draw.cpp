// The sub-screens' drawing over a new game on the demo content's master
// data (built once), every sprite pack a set of synthetic font banks: a
// screen of any type (-1 to 213) on top of the form stack, shown as after
// its first update, whose cursors, pages, scroll value, clocks, values,
// phase and switch come from the input, and whose subjects (a character
// and an arena team named by the input, an aircraft, an item stack, an
// area, a room, a training and the bell's rows) are each left unset or
// taken by the input, as are the later screens' lottery, town, technology,
// emblem group, floor, lists and cursors, drawn once on the software
// screen. The service's
// objects (the arena's opponent teams, ranking rows and log, the lobby's
// players, the team met on the field, the day's trial rows, the
// evaluation's card and unit) come from the input too: names of any bytes,
// tabs and markup, up to 240 long; ids of any value. Properties: the
// drawing ends (the system's errors are allowed), and every stack of the
// drawing context and its scale end where the drawing found them, the game
// view's scaled window closed.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/data/AirplaneData.h"
#include "game/base/Hangar.h"
#include "game/data/AreaData.h"
#include "game/data/EmblemData.h"
#include "game/data/LotData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TownData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/TrialEvent.h"
#include "tests/support/TestApplication.h"
#include "tools/democontent/BankWriter.h"
#include "tools/democontent/GameData.h"

namespace {

namespace fs = std::filesystem;

// Values of a cursor or a counter: the small ones a screen meets and the
// edges of the integer range.
int32_t Extreme(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int32_t>(0, 5)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(-2, 40);
    case 1: return 0x7FFFFFFA + in.ConsumeIntegralInRange<int32_t>(0, 5);
    case 2: return INT32_MIN + in.ConsumeIntegralInRange<int32_t>(0, 5);
    case 3: return -1;
    default: return in.ConsumeIntegral<int32_t>();
  }
}

// A set of `banks` font banks of 80 frames each, drawn as fills (no
// pictures).
std::shared_ptr<orvel::ResourceManager> FontBanks(int32_t banks) {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(banks);
  const sys::ByteArray bytes = democontent::bank::FontBank(80, 8, 8);
  for (int32_t i = 0; i < banks; ++i) {
    set->seb[i] = std::make_shared<orvel::Seb>(bytes);
    set->seb[i]->SetResource(set);
  }
  return set;
}

// A text of the input: names typed by a player or sent by another.
orvel::String Text(FuzzedDataProvider& in) { return orvel::String::FromUtf8(in.ConsumeRandomLengthString(40)); }

// A name another player sent: any bytes, or the markup, tabs and lengths
// a hostile one carries.
orvel::String Name(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int32_t>(0, 4)) {
    case 0: return orvel::String::FromUtf8("\t" + in.ConsumeRandomLengthString(40));
    case 1: return orvel::String::FromUtf8("<co=255,0,0>" + in.ConsumeRandomLengthString(40) + "</co>");
    case 2: return orvel::String::FromUtf8("<1>" + in.ConsumeRandomLengthString(40) + "<0>");
    case 3: return orvel::String::FromUtf8(std::string(200, in.ConsumeIntegral<char>()));
    default: return orvel::String::FromUtf8(in.ConsumeRandomLengthString(240));
  }
}

// Unset, or another player's pilot: a character of the input's id, name,
// job and team.
std::shared_ptr<game::Character> Member(FuzzedDataProvider& in) {
  if (!in.ConsumeBool()) return nullptr;
  auto chara = std::make_shared<game::Character>(in.ConsumeIntegralInRange<int32_t>(0, 40));
  chara->type_ = in.ConsumeIntegralInRange<int32_t>(0, 5);
  chara->job_ = in.ConsumeIntegralInRange<int32_t>(-1, 40);
  chara->level_ = Extreme(in);
  chara->name_ = Name(in);
  chara->belongTeam_ = Name(in);
  chara->belongTeamId_ = Extreme(in);
  return chara;
}

// Up to `most` pilots of another player, some unset.
template <typename List>
List Members(FuzzedDataProvider& in, int32_t most) {
  List list(static_cast<size_t>(in.ConsumeIntegralInRange<int32_t>(0, most)));
  for (auto& member : list) member = Member(in);
  return list;
}

// Unset, or a record of the list the input picks (which may itself be
// unset).
template <typename T>
std::shared_ptr<T> Pick(FuzzedDataProvider& in, const sys::Array<std::shared_ptr<T>>& list) {
  if (!in.ConsumeBool() || list.IsNull() || list.Length() == 0) return nullptr;
  return list[in.ConsumeIntegralInRange<int32_t>(0, list.Length() - 1)];
}

// The application, the folders of a fresh data path, the demo content's
// master data and a new game, once for the run.
struct World {
  testsupport::TestApplication app;
  World() {
    static std::string root =
        std::string(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + "/skybase-fuzz-menu-XXXXXX";
    if (!mkdtemp(root.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    const fs::path base = root;
    fs::create_directories(base / "data");
    orvel::IApplication::SetDataPath(orvel::String::FromUtf8((base / "data").string()));
    engine::DataFolders::SetPersistentDataPath(base / "persistent");
    engine::DataFolders::SetDeviceRoot(base / "device");
    engine::PreferenceStore::SetFolder(base / "prefs");
    engine::PackagedAssets::SetRoot(base / "assets");
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    game::AppData& a = game::AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    a.InitSystemSaveData();
    democontent::InstallGameData(a, SKYBASE_DEMO_DATA_DIR);
    auto leader = std::make_shared<game::Character>(game::AppData::CHARA_LEADER);
    leader->name_ = orvel::String(u"Wing");
    leader->type_ = game::Character::TYPE_PC;
    a.NewGame(0, leader);
    for (auto* set : {&a.resCom_, &a.resGame_, &a.resBody_, &a.resHead_, &a.resCap_, &a.resPub_, &a.resHangar_,
                      &a.resField_, &a.resMapChip_, &a.resRunway_, &a.resAirplane_, &a.resParts_, &a.resEffect_,
                      &a.resResident_, &a.resBattle_, &a.resStage_, &a.resCreature_, &a.resDeco_, &a.resBilling_,
                      &a.resLottery_, &a.resLobby_, &a.resResult_}) {
      *set = FontBanks(240);
    }
    events = FontBanks(4);
    game::GameView::GetInstance().SetSize(240, 280);
  }
  // The event picture pack the pop-ups show.
  std::shared_ptr<orvel::ResourceManager> events;
};

World& TheWorld() {
  static World world;
  return world;
}

}  // namespace

// The world is made before the first input, outside its time limit:
// building the demo content takes seconds.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheWorld();
  FuzzedDataProvider in(data, size);
  const int32_t type = in.ConsumeIntegralInRange<int32_t>(-1, 213);
  // A view the design area fits, or one that opens a scaled window.
  const bool small = in.ConsumeBool();
  game::GameView::GetInstance().SetSize(small ? 200 : 240, small ? 220 : 280);
  std::shared_ptr<game::SubForm> form;
  try {
    form = std::make_shared<game::SubForm>(type);
  } catch (const sys::Exception&) {
    return 0;
  }
  form->select_ = Extreme(in);
  form->page_ = Extreme(in);
  form->scrollValue_ = Extreme(in);
  // The animation clocks the screens' update advances, at any frame a
  // screen can reach.
  form->frame_ = in.ConsumeIntegralInRange<int32_t>(-2, 100000);
  form->frame3_ = in.ConsumeIntegralInRange<int32_t>(-2, 100000);
  form->frame2_ = in.ConsumeIntegralInRange<int32_t>(-2, 100000);
  form->loopCounter_ = in.ConsumeIntegralInRange<int32_t>(0, 2147483646);
  form->value1_ = Extreme(in);
  form->value2_ = Extreme(in);
  // The third value sizes the login bonus's box as it opens (a percentage)
  // and counts medals elsewhere: any value a screen reaches, not the edges
  // of the range, which would only make the box's fill run for minutes.
  form->value3_ = in.ConsumeIntegralInRange<int32_t>(-2, 100000);
  form->mode_ = in.ConsumeIntegralInRange<int32_t>(-1, 3);
  form->arg1_ = in.ConsumeIntegralInRange<int32_t>(-1, 3);
  form->switch1_ = in.ConsumeBool();
  // The event picture: the pack, or an id the screen has none for.
  form->resEvents_ = {TheWorld().events};
  form->eventIds_ = sys::Array<int32_t>{in.ConsumeIntegralInRange<int32_t>(-1, 1)};
  // The subjects the pop-ups name and picture.
  game::AppData& app = game::AppData::GetInstance();
  if (in.ConsumeBool()) {
    auto chara = std::make_shared<game::Character>(in.ConsumeIntegralInRange<int32_t>(0, 40));
    chara->type_ = in.ConsumeIntegralInRange<int32_t>(0, 5);
    chara->job_ = in.ConsumeIntegralInRange<int32_t>(-1, 40);
    chara->talk_ = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    chara->name_ = Text(in);
    form->chara_ = std::move(chara);
  }
  if (in.ConsumeBool()) {
    form->arenaTeam_ = std::make_shared<game::ArenaTeam>();
    form->arenaTeam_->teamName_ = Text(in);
  }
  if (const auto model = Pick(in, app.airplaneData_)) {
    form->airplane_ = std::make_shared<game::Airplane>(model);
    form->airplane_->quality_ = in.ConsumeIntegralInRange<int32_t>(-1, 6);
  }
  if (const auto record = Pick(in, app.itemData_)) {
    form->data_ = std::make_shared<game::DataPack>(std::make_shared<game::Item>(record));
    form->data_->SetOption(Extreme(in));
  }
  form->area_ = Pick(in, app.areaData_);
  form->floorData_ = Pick(in, app.floorData_);
  form->itemData_ = Pick(in, app.itemData_);
  form->training_ = Pick(in, app.trainingData_);
  // The later screens' subjects: a lottery, a town, a technology, an emblem
  // group, a floor of the hangar; their lists and cursors of any values.
  form->lot_ = Pick(in, app.lotData_);
  form->town_ = Pick(in, app.townData_);
  form->technology_ = Pick(in, app.technologyData_);
  form->embelm_ = Pick(in, app.emblemData_);
  form->floor_ = nullptr;
  if (app.hangar_ && in.ConsumeBool()) {
    const auto floors = app.hangar_->GetFloors(in.ConsumeIntegralInRange<int32_t>(-1, 8), false);
    if (!floors.empty()) form->floor_ = floors[in.ConsumeIntegralInRange<size_t>(0, floors.size() - 1)];
  }
  form->list1_ = sys::Array<int32_t>(in.ConsumeIntegralInRange<int32_t>(0, 8));
  for (int32_t k = 0; k < form->list1_.Length(); ++k) form->list1_[k] = Extreme(in);
  form->list2_ = sys::Array<int32_t>(in.ConsumeIntegralInRange<int32_t>(0, 8));
  for (int32_t k = 0; k < form->list2_.Length(); ++k) form->list2_[k] = Extreme(in);
  form->selects_ = {Extreme(in), Extreme(in)};
  form->select2_ = Extreme(in);
  const int32_t slots = in.ConsumeIntegralInRange<int32_t>(0, 4);
  for (int32_t k = 0; k < slots; ++k) form->qlist2_.push_back(sys::Array<int32_t>{Extreme(in), Extreme(in)});
  // The bell's rows: the amount after it and the increase.
  const int32_t rows = in.ConsumeIntegralInRange<int32_t>(0, 4);
  for (int32_t k = 0; k < rows; ++k) {
    const int32_t amount = Extreme(in);
    const int32_t increase = Extreme(in);
    form->qlist1_.push_back(sys::Array<int32_t>{k, amount, increase});
  }
  // The service's objects, met by the arena, lobby, contact, trial and
  // evaluation screens; the game's own fields are set every input (the
  // world outlives it).
  const int32_t teams = in.ConsumeIntegralInRange<int32_t>(0, 4);
  for (int32_t k = 0; k < teams; ++k) {
    auto team = std::make_shared<game::ArenaTeam>();
    team->friendId_ = Extreme(in);
    team->teamName_ = Name(in);
    team->teamRank_ = Extreme(in);
    team->score_ = Extreme(in);
    team->exist_ = in.ConsumeBool();
    team->pilots_ = Members<std::vector<std::shared_ptr<game::Character>>>(in, 4);
    form->arenaTeams_.push_back(std::move(team));
  }
  const int32_t pages = in.ConsumeIntegralInRange<int32_t>(0, 3);
  for (int32_t p = 0; p < pages; ++p) {
    std::vector<std::shared_ptr<game::SubForm::ArenaRankingRecord>> page;
    const int32_t rows = in.ConsumeIntegralInRange<int32_t>(0, 6);
    for (int32_t k = 0; k < rows; ++k) {
      auto row = std::make_shared<game::SubForm::ArenaRankingRecord>();
      row->rank_ = Extreme(in);
      row->friendId_ = Extreme(in);
      row->teamName_ = Name(in);
      row->teamRank_ = Extreme(in);
      row->score_ = Extreme(in);
      row->leader_ = Member(in);
      page.push_back(std::move(row));
    }
    form->arenaRanking_.push_back(page);
    if (in.ConsumeBool()) form->arenaRankingNew_.push_back(std::move(page));
  }
  if (in.ConsumeBool()) {
    auto log = std::make_shared<game::ArenaLog>();
    log->vsFriendid_ = Extreme(in);
    log->teamName_ = Name(in);
    log->teamRank_ = Extreme(in);
    log->score_ = Extreme(in);
    log->myScore_ = Extreme(in);
    log->revengeScore_ = Extreme(in);
    log->result_ = Extreme(in);
    log->type_ = Extreme(in);
    log->timestamp_ = in.ConsumeIntegral<int64_t>();
    log->isRevenge_ = in.ConsumeBool();
    log->decision_ = in.ConsumeBool();
    log->new_ = in.ConsumeBool();
    log->members_ = Members<sys::Array<std::shared_ptr<game::Character>>>(in, 4);
    form->arenaLog_ = std::move(log);
  }
  const int32_t players = in.ConsumeIntegralInRange<int32_t>(0, 6);
  for (int32_t k = 0; k < players; ++k) {
    auto player = std::make_shared<game::LobbyPlayer>();
    player->friendId_ = Extreme(in);
    player->number_ = Extreme(in);
    player->rank_ = Extreme(in);
    player->teamName_ = Name(in);
    player->signal_ = Extreme(in);
    player->emblem_ = Extreme(in);
    player->members_ = Members<sys::Array<std::shared_ptr<game::Character>>>(in, 4);
    form->lobbyList_.push_back(std::move(player));
  }
  if (!form->lobbyList_.empty() && in.ConsumeBool()) {
    const auto at = in.ConsumeIntegralInRange<size_t>(0, form->lobbyList_.size() - 1);
    form->lobbyCoop_ = form->lobbyList_[at];
  }
  app.challengeContact_ = nullptr;
  if (in.ConsumeBool()) {
    auto team = std::make_shared<game::OtherTeam>();
    team->teamName_ = sys::Array<sys::String>(in.ConsumeIntegralInRange<int32_t>(0, 2));
    for (int32_t k = 0; k < team->teamName_.Length(); ++k) team->teamName_[k] = Name(in);
    for (int32_t k = 0; k < team->members_.Length(); ++k) team->members_[k] = Member(in);
    team->teamRank_ = Extreme(in);
    app.challengeContact_ = std::move(team);
  }
  app.trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>(in.ConsumeIntegralInRange<int32_t>(0, 8));
  for (int32_t k = 0; k < app.trialEvents_.Length(); ++k) {
    if (!in.ConsumeBool()) continue;
    auto day = std::make_shared<game::TrialEvent>();
    day->id_ = Extreme(in);
    day->achieve_ = in.ConsumeBool();
    day->medal_ = Extreme(in);
    day->terms_ = Extreme(in);
    day->count_ = Extreme(in);
    day->day_ = Extreme(in);
    day->new_ = in.ConsumeBool();
    day->read_ = in.ConsumeBool();
    app.trialEvents_[k] = std::move(day);
  }
  app.advMyFriendNum_ = Extreme(in);
  app.advConsortFriendNum_ = Extreme(in);
  if (in.ConsumeBool()) {
    form->card_ = std::make_shared<game::Card>();
    form->card_->type_ = Extreme(in);
    form->card_->value_ = Extreme(in);
  }
  if (in.ConsumeBool()) {
    form->unit_ = std::make_shared<game::FieldUnit>();
    for (auto& record : form->unit_->records_) record = Extreme(in);
  }
  // The top form, shown as after its first update: the screens that draw
  // only on top (the pop-ups) reach their drawing.
  form->forceDraw_ = true;
  form->untilActiveHide_ = false;
  game::FormManager::GetInstance().Push(form);
  const sys::ScopeGuard off([] { game::FormManager::ResetForTest(); });
  orvel::Graphics g;
  g.Init();
  g.PushOrigin(2, 3, false);
  const auto found = g.GetStackState();
  const float scale = g.GetScale();
  try {
    form->Draw(g);
  } catch (const sys::Exception&) {
  }
  if (!(g.GetStackState() == found) || g.GetScale() != scale) std::abort();
  if (game::GameView::GetInstance().IsWindowMode()) std::abort();
  return 0;
}
