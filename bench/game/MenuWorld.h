#pragma once
// The world of the menu benchmarks that open screens of any type: a new
// game over the demo content's master data, offline, past the story flag
// that gives the day's bulletin its text, and each type's screen made as
// its opener makes it (MenuWorld::Make), pushed over the bottom and closed.

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/game/NewGameWorld.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace benchkit {

// Past the story flag that gives the day's bulletin its text.
class MenuWorld : public NewGameWorld {
 public:
  using AppData = ::game::AppData;
  using SubForm = ::game::SubForm;

  MenuWorld() : NewGameWorld("skybase-menu-update-bench") {
    AppData::GetInstance().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
  }

  // The screen of type as its opener makes it.
  static std::shared_ptr<SubForm> Make(int32_t type) {
    switch (type) {
      case SubForm::TYPE_DIALOG: return SubForm::MakeDialog(orvel::String(u"了解？"));
      case SubForm::TYPE_NO_MYMENU: return SubForm::MakeNoMymenu(orvel::String(u"サイトへ？"));
      case SubForm::TYPE_DIALOG_INSTALL:
        return SubForm::MakeInstallDialog(orvel::String(u"App"), orvel::String(u"org.example.app"));
      case SubForm::TYPE_FLOOR_INFO: {
        auto form = std::make_shared<SubForm>(type);
        const auto bays = AppData::GetInstance().hangar_->GetFloors(game::HangarFloor::MODEL_PARKING, true);
        if (bays.empty()) throw std::runtime_error("the new game has no bay");
        form->floor_ = bays[0];
        return form;
      }
      case SubForm::TYPE_LOGIN_NEWS: {
        auto form = std::make_shared<SubForm>(type);
        form->list1_ = game::IntArray({2026, 12, 30, 3, 12, 0, 0, 0});
        return form;
      }
      case SubForm::TYPE_TALK: return SubForm::MakeTalkForm(0, orvel::String(u""));
      case SubForm::TYPE_NEWS: return SubForm::MakeNews(0, orvel::String(u""));
      case SubForm::TYPE_DIALOG_MEDAL:
        return SubForm::MakeMedalDialogYesNo(orvel::String(u"使いますか？"), 1, -1);
      case SubForm::TYPE_DIALOG_MONEY: return SubForm::MakeMoneyDialog(1000);
      case SubForm::TYPE_WORK_SPEEDUP: {
        auto form = std::make_shared<SubForm>(type);
        const auto bays = AppData::GetInstance().hangar_->GetFloors(game::HangarFloor::MODEL_PARKING, true);
        if (bays.empty()) throw std::runtime_error("the new game has no bay");
        form->floor_ = bays[0];
        return form;
      }
      case SubForm::TYPE_REPAIR_FINISH: {
        // The repair's finish shows the aircraft its opener repaired.
        const auto& models = AppData::GetInstance().airplaneData_;
        std::shared_ptr<game::AirplaneData> model;
        for (int32_t i = 0; i < models.Length() && !model; ++i) model = models[i];
        if (!model) throw std::runtime_error("the demo content has no aircraft model");
        auto form = std::make_shared<SubForm>(type);
        form->airplane_ = std::make_shared<game::Airplane>(model);
        return form;
      }
      // Reinforcing parts: the finish plays a task of a part on a floor.
      case SubForm::TYPE_REINFORCE_FINISH: {
        const auto& models = AppData::GetInstance().partsData_;
        std::shared_ptr<game::PartsData> model;
        for (int32_t i = 0; i < models.Length() && !model; ++i) model = models[i];
        if (!model) throw std::runtime_error("the demo content has no part model");
        auto floor = std::make_shared<game::HangarFloor>();
        floor->modelId_ = game::HangarFloor::MODEL_WORKSHOP;
        floor->laboTask_.Init(game::LaboTask::TYPE_PARTS_REINFORCE,
                              game::DataPack(std::make_shared<game::Parts>(model)));
        auto form = std::make_shared<SubForm>(type);
        form->floor_ = floor;
        return form;
      }
      // The quest board's screens: the information on a posted collection,
      // the prize of that quest; the adventure result over the player's
      // group and the special prize of the first stage.
      case SubForm::TYPE_QUEST_INFO:
      case SubForm::TYPE_QUEST_PRIZE: {
        auto record = std::make_shared<game::QuestData>();
        record->questData_ = game::IntArray{0, 1};
        auto quest = std::make_shared<game::Quest>();
        quest->Init(record);
        auto form = std::make_shared<SubForm>(type);
        auto entry = std::make_shared<game::DataPack>();
        entry->data_ = quest;
        form->aryList_ = {{}, {entry}, {}};
        form->ary1_ = form->aryList_[1];
        form->arg1_ = 1;
        form->quest_ = quest;
        return form;
      }
      case SubForm::TYPE_ADVENTURE_RESULT: {
        auto form = std::make_shared<SubForm>(type);
        form->fieldGroup_ = std::make_shared<game::FieldGroup>();
        return form;
      }
      case SubForm::TYPE_ADV_SPECIAL_BONUS: {
        auto form = std::make_shared<SubForm>(type);
        const auto& stages = AppData::GetInstance().stageData_;
        for (int32_t i = 0; i < stages.Length() && !form->stage_; ++i) form->stage_ = stages[i];
        return form;
      }
      // Training, power-up, rank-up notice and lunch choice: a training
      // trains the leader.
      case SubForm::TYPE_TRAINING: {
        auto form = std::make_shared<SubForm>(type);
        form->chara_ = AppData::GetInstance().GetLeader();
        return form;
      }
      // Consorts: the choice over two guests, the rating's reward of 500.
      case SubForm::TYPE_CONSORT_SELECT: {
        auto form = std::make_shared<SubForm>(type);
        const auto& leader = AppData::GetInstance().characters_[AppData::CHARA_LEADER];
        form->consortList_ = {std::make_shared<game::Character>(*leader), std::make_shared<game::Character>(*leader)};
        return form;
      }
      case SubForm::TYPE_ESTIMATE_BONUS: {
        auto form = std::make_shared<SubForm>(type);
        form->data_ = std::make_shared<game::DataPack>(AppData::GetInstance().itemData_[0]);
        form->data_->opt_ = {500};
        return form;
      }
      // Floor editing and the prize ceremony: the tear-down question over a
      // bay, the confirmation of a workshop, the finish pop-up of a bay and
      // the award of a ready decoration.
      case SubForm::TYPE_FLOOR_BUILD:
      case SubForm::TYPE_BUILD_CONFIRM:
      case SubForm::TYPE_BUILD_FINISH: {
        auto& app = AppData::GetInstance();
        const auto bays = app.hangar_->GetFloors(game::HangarFloor::MODEL_PARKING, true);
        if (bays.empty()) throw std::runtime_error("the new game has no bay");
        auto form = std::make_shared<SubForm>(type);
        form->floor_ = bays[0];
        form->floorData_ = app.floorData_[game::HangarFloor::MODEL_WORKSHOP];
        form->ary1_ = {std::make_shared<game::DataPack>(bays[0])};
        return form;
      }
      case SubForm::TYPE_ACQUIRE_DECORATION: {
        const auto& decorations = AppData::GetInstance().decorationData_;
        if (decorations.Length() == 0 || !decorations[0]) throw std::runtime_error("the content has no decoration");
        decorations[0]->acquireOk_ = true;
        return std::make_shared<SubForm>(type);
      }
      // Skills and jobs: the leader's screens, an attempt at its first
      // equippable skill.
      case SubForm::TYPE_EQUIP_SKILL:
      case SubForm::TYPE_ACQUIRE_SKILL:
      case SubForm::TYPE_ACQUIRE_SKILL_TRY:
      case SubForm::TYPE_JOB_SELECT: {
        const AppData& app = AppData::GetInstance();
        auto form = std::make_shared<SubForm>(type);
        form->chara_ = app.characters_[AppData::CHARA_LEADER];
        for (int32_t i = 0; i < app.skillData_.Length() && type == SubForm::TYPE_ACQUIRE_SKILL_TRY; ++i) {
          const auto& skill = app.skillData_[i];
          if (skill && skill->type_ == game::SkillData::TYPE_ACTIVE && !form->skill_) form->skill_ = skill;
        }
        return form;
      }
      // Aircraft customisation, the work confirmation, item analysis and
      // technology: the aircraft, the plan and an idle floor of the work.
      case SubForm::TYPE_IMPROVE_PLANE:
      case SubForm::TYPE_IMPROVE_CONFIRM: {
        auto form = std::make_shared<SubForm>(type);
        form->airplane_ = WorkPlane();
        form->ary1_ = {nullptr};
        form->floor_ = WorkFloor(game::HangarFloor::MODEL_WORKSHOP);
        return form;
      }
      case SubForm::TYPE_IMPROVE_FINISH: {
        auto form = std::make_shared<SubForm>(type);
        form->floor_ = WorkFloor(game::HangarFloor::MODEL_WORKSHOP);
        form->floor_->laboTask_.Init(game::LaboTask::TYPE_IMPROVE, game::DataPack(WorkPlane()));
        return form;
      }
      case SubForm::TYPE_REINFORCE_CONFIRM: {
        auto form = std::make_shared<SubForm>(type);
        form->qlist1_ = {game::IntArray({0, 0, 0})};
        form->floor_ = WorkFloor(game::HangarFloor::MODEL_WORKSHOP);
        return form;
      }
      case SubForm::TYPE_ANALYZE_CONFIRM: {
        auto form = std::make_shared<SubForm>(type);
        form->list1_ = game::IntArray({0, 0, -1, -1, -1});
        form->floor_ = WorkFloor(game::HangarFloor::MODEL_LABORATORY);
        return form;
      }
      case SubForm::TYPE_ANALYZE_FINISH: {
        auto form = std::make_shared<SubForm>(type);
        form->floor_ = WorkFloor(game::HangarFloor::MODEL_LABORATORY);
        form->floor_->laboTask_.Init(game::LaboTask::TYPE_ANALYZE, game::DataPack());
        form->floor_->laboTask_.analyzeResult_ = {{0, 0, 1, -1, 0, 0}, {0, 0, 0, -1, 0, 0}};
        return form;
      }
      case SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM:
      case SubForm::TYPE_TECHNOLOGY_LVUP: {
        auto form = std::make_shared<SubForm>(type);
        const auto& techs = AppData::GetInstance().technologyData_;
        if (techs.IsNull() || techs.Length() == 0 || !techs[0]) throw std::runtime_error("no technology");
        form->technology_ = techs[0];
        form->floor_ = WorkFloor(game::HangarFloor::MODEL_LABORATORY);
        return form;
      }
      default: return MakePeriphery(type);
    }
  }
  // The screens of the menus' periphery as their openers make them; a bare
  // screen of the type where no family makes it.
  static std::shared_ptr<SubForm> MakePeriphery(int32_t type) {
    if (auto form = MakeArena(type)) return form;
    if (auto form = MakeLobby(type)) return form;
    if (auto form = MakeCompose(type)) return form;
    if (auto form = MakeMedalShop(type)) return form;
    if (auto form = MakeBelongings(type)) return form;
    if (auto form = MakeBooks(type)) return form;
    if (auto form = MakeLottery(type)) return form;
    return std::make_shared<SubForm>(type);
  }
  // The arena and the trials; null for another type. The searches find
  // one opponent of the player's own team (a revenge that finds nothing
  // closes); the compensations hold more gifts of one point each than the
  // runs take (each update takes one off the front of the list, so a run's
  // time grows with the list and its iterations stay few).
  static std::shared_ptr<SubForm> MakeArena(int32_t type) {
    AppData& app = AppData::GetInstance();
    const auto opponent = [&app] {
      auto team = std::make_shared<game::ArenaTeam>();
      team->friendId_ = 7;
      team->teamName_ = orvel::String(u"bench");
      for (const auto& pilot : app.battleTeam_) {
        if (pilot) team->pilots_.push_back(pilot);
      }
      if (team->pilots_.empty()) team->pilots_.push_back(app.characters_[AppData::CHARA_LEADER]);
      return team;
    };
    switch (type) {
      case SubForm::TYPE_ARENA:
      case SubForm::TYPE_ARENA_REVANGE: {
        SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, [team = opponent()](SubForm::ThreadFrame& frame) {
          frame.WithScreen([&team](SubForm& s) { s.arenaNewTeams_ = {team}; });
        });
        auto form = std::make_shared<SubForm>(type);
        if (type == SubForm::TYPE_ARENA_REVANGE) form->arenaLog_ = std::make_shared<game::ArenaLog>(game::ArenaLog::Defence);
        return form;
      }
      case SubForm::TYPE_ARENA_RESULT: {
        auto form = std::make_shared<SubForm>(type);
        form->arenaLog_ = std::make_shared<game::ArenaLog>(game::ArenaLog::Offence);
        form->arenaLog_->result_ = 1;
        form->arenaTeam_ = opponent();
        return form;
      }
      case SubForm::TYPE_ARENA_AIRPLANE_INFO: {
        auto form = std::make_shared<SubForm>(type);
        const auto team = opponent();
        for (const auto& pilot : team->pilots_) form->ary1_.push_back(std::make_shared<game::DataPack>(pilot));
        return form;
      }
      case SubForm::TYPE_COMPENSATION:
        app.compensations_.assign(8000, orvel::String(u"30,1"));
        return std::make_shared<SubForm>(type);
      default: return nullptr;
    }
  }
  // The lobby and the team; null for another type.
  static std::shared_ptr<SubForm> MakeLobby(int32_t type) {
    AppData& app = AppData::GetInstance();
    switch (type) {
      case SubForm::TYPE_LOBBY: {
        // Browsing a list of one team, as the lobby's entry opens it; a
        // player who asks for help would poll on a worker instead.
        app.save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
        auto form = std::make_shared<SubForm>(type);
        auto player = std::make_shared<game::LobbyPlayer>();
        player->friendId_ = 1234;
        player->teamName_ = orvel::String(u"Eagles");
        form->lobbyList_ = {player};
        return form;
      }
      case SubForm::TYPE_FRIEND_INVITE: {
        // Opened by the medal shop with its keeper, who talks on it.
        auto form = std::make_shared<SubForm>(type);
        form->chara_ = app.GetLeader();
        return form;
      }
      case SubForm::TYPE_TEAM_INFO:
      case SubForm::TYPE_TEAM_REGIST: return std::make_shared<SubForm>(type);
      case SubForm::TYPE_EMBLEM_SELECT: {
        // Opened by the registration for the body's emblem.
        auto form = std::make_shared<SubForm>(type);
        form->value1_ = 0;
        form->list1_ = game::IntArray{-1, -1};
        return form;
      }
      default: return nullptr;
    }
  }
  // The composition and the painting; null for another type. The material
  // screen and the execution compose into a new aircraft (the execution
  // with the first material stack of the content), the choices offer a
  // part's rows, the colour choice and the painting paint a new aircraft
  // (the painting waiting on its worker).
  static std::shared_ptr<SubForm> MakeCompose(int32_t type) {
    switch (type) {
      case SubForm::TYPE_COMPOSE_MATERIAL:
      case SubForm::TYPE_PAINT_COLOR: {
        auto form = std::make_shared<SubForm>(type);
        form->airplane_ = WorkPlane();
        return form;
      }
      case SubForm::TYPE_COMPOSE_EXECUTE: {
        auto form = std::make_shared<SubForm>(type);
        form->airplane_ = WorkPlane();
        for (const auto& item : AppData::GetInstance().items_) {
          if (item && item->GetData() && item->GetData()->category_ == game::ItemData::CATEGORY_MATERIAL) {
            if (item->GetStock() < 1) item->AddStock(1);
            form->ary1_ = {std::make_shared<game::DataPack>(item), nullptr};
            break;
          }
        }
        return form;
      }
      case SubForm::TYPE_CHOOSE_PARTS_SE:
      case SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE: {
        const auto& models = AppData::GetInstance().partsData_;
        auto form = std::make_shared<SubForm>(type);
        for (int32_t i = 0; i < models.Length() && !form->parts_; ++i) {
          if (models[i]) form->parts_ = std::make_shared<game::Parts>(models[i]);
        }
        form->qlist1_ = {game::IntArray({0, 5, 0, 0}), game::IntArray({1, 10, 1, 0})};
        form->list1_ = game::IntArray({0, 1, 2});
        return form;
      }
      case SubForm::TYPE_PAINT_EXEC: {
        auto form = std::make_shared<SubForm>(type);
        form->airplane_ = WorkPlane();
        form->value1_ = game::AirplaneData::PAINT_RED;
        form->frame_ = 1;
        return form;
      }
      default: return nullptr;
    }
  }
  // The login report and bonus, the medal shop and the trunk room; null for another type.
  // The report over a haul of the pupils, the bonus of a second day; the
  // shops and the trunk room bare, as their openers make them.
  static std::shared_ptr<SubForm> MakeMedalShop(int32_t type) {
    auto& app = AppData::GetInstance();
    switch (type) {
      case SubForm::TYPE_LOGIN: app.pupilLoginInfo_ = game::IntArray({0, 0, 1000, 5, 2}); break;
      case SubForm::TYPE_LOGIN_BONUS: app.save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 2; break;
      case SubForm::TYPE_MEDAL_SHOP:
      case SubForm::TYPE_MEDAL_SHOP2:
      case SubForm::TYPE_TRUNK_ROOM: break;
      default: return nullptr;
    }
    return std::make_shared<SubForm>(type);
  }
  // The belongings, the towns and the minstrel; null for another type. The
  // town menu and a town's growth over the content's first town, found,
  // with its field and stage; the belongings, the sweeping list and the
  // minstrel bare, as their room objects open them.
  static std::shared_ptr<SubForm> MakeBelongings(int32_t type) {
    switch (type) {
      case SubForm::TYPE_BELONGINGS:
      case SubForm::TYPE_SWEEP_ITEM:
      case SubForm::TYPE_MINSTREL: return std::make_shared<SubForm>(type);
      case SubForm::TYPE_TOWN:
      case SubForm::TYPE_TOWN_GROWTH: {
        const auto& towns = AppData::GetInstance().townData_;
        if (towns.Length() == 0 || !towns[0]) throw std::runtime_error("the content has no town");
        auto form = std::make_shared<SubForm>(type);
        form->town_ = towns[0];
        form->town_->ChangeState(game::BaseData::STATE_FINDED);
        form->area_ = form->town_->GetField();
        form->stage_ = form->town_->GetStage();
        return form;
      }
      default: return nullptr;
    }
  }
  // The books, the settings and the debug screens; null for another type.
  static std::shared_ptr<SubForm> MakeBooks(int32_t type) {
    const AppData& app = AppData::GetInstance();
    switch (type) {
      // The books over the content's first two records of theirs.
      case SubForm::TYPE_AIRPLANE_BOOK:
      case SubForm::TYPE_CREATURE_BOOK: {
        const bool planes = type == SubForm::TYPE_AIRPLANE_BOOK;
        const int32_t count = planes ? app.airplaneData_.Length() : app.creatureData_.Length();
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < count && ids.size() < 2; ++i) {
          if (planes ? app.airplaneData_[i] != nullptr : app.creatureData_[i] != nullptr) ids.push_back(i);
        }
        if (ids.size() < 2) throw std::runtime_error("the content has too few records for a book");
        auto form = std::make_shared<SubForm>(type);
        form->list1_ = game::IntArray({ids[0], ids[1]});
        return form;
      }
      // The automatic save closes at its first update that runs: it waits.
      case SubForm::TYPE_AUTO_SAVE: {
        auto form = std::make_shared<SubForm>(type);
        form->wait_ = 2'000'000'000;
        return form;
      }
      default: return nullptr;
    }
  }
  // The lottery; null for another type. The selection as the base's banner
  // opens it, its first visit's event seen; the lottery of the first lot,
  // which loads its samples and then waits for the player's choice.
  static std::shared_ptr<SubForm> MakeLottery(int32_t type) {
    AppData& app = AppData::GetInstance();
    if (type == SubForm::TYPE_LOTTERY_SELECT) {
      constexpr int32_t kFirstVisitEvent = 203;
      if (!app.eventNum_.IsNull() && kFirstVisitEvent < app.eventNum_.Length()) app.eventNum_[kFirstVisitEvent] = 1;
      auto form = std::make_shared<SubForm>(type);
      form->arg1_ = 1;
      return form;
    }
    if (type != SubForm::TYPE_LOTTERY || app.lotData_.IsNull() || app.lotData_.Length() < 1) return nullptr;
    auto form = std::make_shared<SubForm>(type);
    form->lot_ = app.lotData_[0];
    return form;
  }
  // An aircraft of the content's first model, and an idle floor of the
  // model (the first of it, its task dropped, or a new one).
  static std::shared_ptr<game::Airplane> WorkPlane() {
    const auto& models = AppData::GetInstance().airplaneData_;
    for (int32_t i = 0; i < models.Length(); ++i) {
      if (models[i]) return std::make_shared<game::Airplane>(models[i]);
    }
    throw std::runtime_error("the demo content has no aircraft model");
  }
  static std::shared_ptr<game::HangarFloor> WorkFloor(int32_t model) {
    const auto& hangar = AppData::GetInstance().hangar_;
    if (auto idle = hangar->GetIdleFloor(model)) return idle;
    const auto floors = hangar->GetFloors(model, true);
    if (floors.empty()) return hangar->BuildFloor(model, nullptr, true, 0);
    floors[0]->laboTask_.workData_.clear();
    floors[0]->laboTask_.Stop();
    return floors[0];
  }
  // Pushes form over the bottom and runs its Init.
  template <class Form>
  static void Open(const std::shared_ptr<Form>& form) {
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    forms.ExecuteInitAndFinish();
  }
  static void Close(const orvel::FormPtr& form) {
    auto& forms = game::FormManager::GetInstance();
    forms.Pop(form);
    forms.ExecuteInitAndFinish();
  }
  static bool OnTop(const orvel::FormPtr& form) {
    return form->IsAlive() && game::FormManager::GetInstance().GetTopForm() == form;
  }
};

}  // namespace benchkit
