// The departure's loading: the roaming battle events put back on their
// stage's map before the field reads it, and what the built field's sortie
// flies with and meets: the aircraft and creatures whose shapes stay loaded
// and the stage and creature pictures it draws, kept or loaded, all others
// let go. The worker reads the game's records and works out the flags; the
// shape slots and the pictures, which the screens' drawing reads, change on
// the UI thread while the worker waits for it.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/RecordStore.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// A roaming event is a hundred times likelier on a cell the player has not
// seen.
constexpr int32_t kSeenWeight = 1;
constexpr int32_t kHiddenWeight = 100;

struct RoamCell {
  int32_t x, y, weight;
};

// The last battle event of the stage that has been fought: the one that
// roams next.
std::shared_ptr<MapEventData> LastFinishedBattle(const StageData& stage) {
  const auto& events = stage.mapEvents_;
  for (int32_t i = events.IsNull() ? -1 : events.Length() - 1; i >= 0; --i) {
    const auto& e = events[i];
    if (e && e->type_ == MapEventData::TYPE_BATTLE && e->state_ == MapEventData::STATE_FINISH) return e;
  }
  return nullptr;
}

int32_t UnfinishedBattles(const StageData& stage) {
  int32_t n = 0;
  for (int32_t i = 0; !stage.mapEvents_.IsNull() && i < stage.mapEvents_.Length(); ++i) {
    const auto& e = stage.mapEvents_[i];
    if (e && e->type_ == MapEventData::TYPE_BATTLE && e->state_ != MapEventData::STATE_FINISH) ++n;
  }
  return n;
}

// An event slot a roaming event may take: none, or a red, yellow or blue
// cell.
bool TakesRoamer(int32_t slot) {
  return slot == -1 || slot == StageData::EVENT_RED || slot == StageData::EVENT_YELLOW ||
         slot == StageData::EVENT_BLUE;
}

bool DropLiesOn(const StageData& stage, int32_t x, int32_t y) {
  for (const auto& drop : stage.fieldDropItems_) {
    if (drop && drop->opt_.size() > 2 && drop->opt_[1] == x && drop->opt_[2] == y) return true;
  }
  return false;
}

bool Seen(const StageData& stage, int32_t x, int32_t y) {
  const auto& seen = stage.visibleMapChips_;
  return !seen.IsNull() && y >= 0 && y < seen.Length() && !seen[y].IsNull() && x >= 0 && x < seen[y].Length() &&
         seen[y][x] != StageData::VISIBLE_NONE;
}

// The entry of a table, none outside it.
template <class T>
std::shared_ptr<T> EntryAt(const sys::Array<std::shared_ptr<T>>& table, int32_t i) {
  return !table.IsNull() && i >= 0 && i < table.Length() ? table[i] : nullptr;
}

bool Flagged(const sys::Array<bool>& flags, int32_t i) { return !flags.IsNull() && i < flags.Length() && flags[i]; }

// Lets go of the pictures the sortie does not draw, last first; a flagged
// one stays as it is, since a screen may still hold it.
void DropUnflagged(AppData::ImageTable& images, const sys::Array<bool>& flags) {
  for (int32_t i = images.IsNull() ? -1 : images.Length() - 1; i >= 0; --i) {
    if (Flagged(flags, i)) continue;
    if (images[i]) images[i]->Dispose();
    images[i] = nullptr;
  }
}

// Whether a flagged slot has no picture yet.
bool AnyMissing(const AppData::ImageTable& images, const sys::Array<bool>& flags) {
  for (int32_t i = 0; !flags.IsNull() && i < flags.Length() && i < images.Length(); ++i) {
    if (flags[i] && !images[i]) return true;
  }
  return false;
}

String WithoutExtension(const String& name) {
  const int32_t dot = name.LastIndexOf(u'.');
  return dot < 0 ? name : name.Substring(0, dot);
}

// The shape slots the sortie needs kept and the others released; the
// indices of the needed ones that are not loaded.
IntArray KeepShapes(sys::Array<std::shared_ptr<ShapeData>>& slots, const std::vector<bool>& needed) {
  std::vector<int32_t> missing;
  for (int32_t i = 0; !slots.IsNull() && i < slots.Length(); ++i) {
    const bool need = static_cast<size_t>(i) < needed.size() && needed[static_cast<size_t>(i)];
    if (slots[i] && !need) slots[i] = nullptr;
    if (!slots[i] && need) missing.push_back(i);
  }
  IntArray list(static_cast<int32_t>(missing.size()));
  for (size_t k = 0; k < missing.size(); ++k) list[static_cast<int32_t>(k)] = missing[k];
  return list;
}

}  // namespace

bool SubFormWorker::PlaceRoamingEvents(StageData& stage) {
  const int32_t n = std::max(Util::Random(2) - UnfinishedBattles(stage) + 1, 0);
  bool placed = false;
  bool changed = false;
  IntTable3& rows = stage.mapchips_;
  for (int32_t k = 0; k < n; ++k) {
    const std::shared_ptr<MapEventData> event = LastFinishedBattle(stage);
    if (!event) break;
    const int32_t mark = StageData::EVENT_MAP + event->id_;
    std::vector<RoamCell> cells;
    for (int32_t y = 0; !rows.IsNull() && y < rows.Length(); ++y) {
      const IntTable& row = rows[y];
      for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
        const IntArray& cell = row[x];
        if (cell.IsNull() || cell.Length() <= StageData::MC_EVENT) continue;
        if (cell[StageData::MC_EVENT] == mark) {
          cell[StageData::MC_EVENT] = -1;
          changed = true;
        }
        if (cell[StageData::MC_ROUTE] == -1 || !TakesRoamer(cell[StageData::MC_EVENT]) || DropLiesOn(stage, x, y)) {
          continue;
        }
        cells.push_back({x, y, Seen(stage, x, y) ? kSeenWeight : kHiddenWeight});
      }
    }
    int64_t sum = 0;
    for (const RoamCell& c : cells) sum += c.weight;
    if (sum < 1) continue;
    const int64_t r = Util::Random(sum);
    int64_t run = 0;
    for (const RoamCell& c : cells) {
      run += c.weight;
      if (run <= r) continue;
      rows[c.y][c.x][StageData::MC_EVENT] = mark;
      event->ChangeState(c.weight < kHiddenWeight ? BaseData::STATE_FINDED : BaseData::STATE_UNFINDED);
      placed = changed = true;
      break;
    }
  }
  // The expanded map shows the cells' events: it is built again.
  if (changed) stage.ResetMap();
  return placed;
}

void SubFormWorker::RegistLoadImage(orvel::Seb& seb, const StringArray& imageFileList,
                                    const sys::Array<bool>& loadList) {
  for (int32_t frame = 0; frame < seb.GetMaxFrame(); ++frame) {
    // The thread's own buffers: the worker shares the bank with the UI
    // thread.
    const auto& sprites = seb.GetSpritesLocal(frame);
    for (int32_t i = 0; !sprites.IsNull() && i < sprites.Length(); ++i) {
      if (sprites[i].IsNull()) continue;
      const int32_t image = sprites[i][orvel::Seb::SP_TEX_ID];
      if (image < 0 || imageFileList.IsNull() || image >= imageFileList.Length() || imageFileList[image].IsNull()) {
        continue;
      }
      if (image < loadList.Length()) loadList[image] = true;
    }
  }
}

SubFormWorker::ImageReloadJob::ImageReloadJob() {
  const AppData& app = AppData::GetInstance();
  fileList[RES_STAGE] = app.stageImageFiles_.IsNull() ? StringArray(0) : app.stageImageFiles_;
  fileList[RES_CREATURE] = app.creatureImageFiles_.IsNull() ? StringArray(0) : app.creatureImageFiles_;
  for (const int32_t k : {RES_STAGE, RES_CREATURE}) loadList[k] = sys::Array<bool>(fileList[k].Length());
}

void SubFormWorker::ImageReloadJob::Run() const {
  AppData& app = AppData::GetInstance();
  if (app.resStage_) DropUnflagged(app.resStage_->img, loadList[RES_STAGE]);
  DropUnflagged(app.creatureImages_, loadList[RES_CREATURE]);
  for (const int32_t k : {RES_STAGE, RES_CREATURE}) {
    const sys::Array<bool>& flags = loadList[k];
    if (k == RES_STAGE && !app.resStage_) continue;
    AppData::ImageTable& slots = k == RES_STAGE ? app.resStage_->img : app.creatureImages_;
    if (slots.IsNull() || !AnyMissing(slots, flags)) continue;
    const auto jar = k == RES_STAGE ? std::make_unique<orvel::JarInflater>(orvel::RecordStore::ReadRecord(
                                          AppData::RS_RESOURCE, AppData::RSRES_STAGE))
                                    : std::make_unique<orvel::JarInflater>(String(u"creature"));
    const sys::ScopeGuard close([&jar] { jar->Close(); });
    for (int32_t i = 0; i < flags.Length() && i < slots.Length(); ++i) {
      if (!flags[i] || slots[i]) continue;
      String name = fileList[k][i];
      if (k == RES_CREATURE && !name.IsNull() && name.Length() == 0) name = AppData::GetDefaultCreatureImageFile(i);
      if (name.IsNull()) continue;
      const ByteArray data = jar->GetData(name);
      if (data.IsNull()) throw sys::IOException(u"missing image " + name);
      auto image = orvel::Image::Load(data, orvel::Image::Format::Default, orvel::Image::Filter::Default);
      const String opt = WithoutExtension(name) + u".opt";
      if (jar->Exist(opt)) image->LoadOptimize(jar->GetData(opt), AppData::ImageTable(0));
      slots[i] = std::move(image);
    }
  }
}

void SubFormWorker::LoadSortieResources(const Field& field, const std::vector<std::shared_ptr<Character>>& coopPilots,
                                        const std::shared_ptr<ArenaTeam>& arenaTeam) {
  AppData& app = AppData::GetInstance();
  ImageReloadJob job;
  const auto& stageFiles = job.fileList[ImageReloadJob::RES_STAGE];
  const auto& stageFlags = job.loadList[ImageReloadJob::RES_STAGE];
  const auto& creatureFiles = job.fileList[ImageReloadJob::RES_CREATURE];
  const auto& creatureFlags = job.loadList[ImageReloadJob::RES_CREATURE];

  // The stage pictures the backdrop draws.
  const IntArray banks = field.GetUsingSebList();
  for (int32_t i = 0; !banks.IsNull() && i < banks.Length(); ++i) {
    if (banks[i] == -1 || !app.resStage_) continue;
    if (const auto bank = EntryAt(app.resStage_->seb, banks[i])) RegistLoadImage(*bank, stageFiles, stageFlags);
  }

  // The aircraft of the sortie.
  std::vector<std::shared_ptr<Airplane>> planes;
  const auto flies = [&planes](const std::shared_ptr<Character>& pilot) {
    if (pilot && pilot->plane_) planes.push_back(pilot->plane_);
  };
  for (const auto& member : app.battleTeam_) flies(member);
  for (const auto& pilot : coopPilots) flies(pilot);
  for (int32_t t = 0; !app.challengeOtherTeams_.IsNull() && t < app.challengeOtherTeams_.Length(); ++t) {
    const auto& team = app.challengeOtherTeams_[t];
    for (int32_t i = 0; !team.IsNull() && i < team.Length(); ++i) flies(team[i]);
  }
  if (arenaTeam) {
    for (const auto& pilot : arenaTeam->pilots_) flies(pilot);
  }
  // Without the foreman's licence the fourth place is character 1's, on its
  // own aircraft (FieldForm::MakeSquad).
  if (app.save_ && !app.Check(AppData::FLAG_SALE_BOSS_LICENSE)) {
    if (const auto fourth = EntryAt(app.characters_, 1)) {
      if (auto plane = fourth->MakeDefaultAirplane(true)) planes.push_back(std::move(plane));
    }
  }
  for (const auto& row : field.mapchips_) {
    for (const auto& chip : row) {
      if (!chip || chip->eventId_ < FieldChip::MAP_EVENT_BASE) continue;
      const auto event = EntryAt(app.mapEventData_, chip->eventId_ - FieldChip::MAP_EVENT_BASE);
      if (!event || event->state_ == MapEventData::STATE_FINISH || event->chara_ == -1) continue;
      flies(EntryAt(app.characters_, event->chara_));
    }
  }

  // The creatures the field can show.
  std::vector<std::shared_ptr<CreatureData>> creatures;
  const IntArray ids = field.GetUsingCreatureList();
  for (int32_t i = 0; !ids.IsNull() && i < ids.Length(); ++i) {
    if (auto creature = EntryAt(app.creatureData_, ids[i])) creatures.push_back(std::move(creature));
  }

  std::vector<bool> planeShapes(static_cast<size_t>(std::max(app.airplaneShapeFiles_.Length(), 0)), false);
  std::vector<bool> creatureShapes(static_cast<size_t>(std::max(app.creatureShapeFiles_.Length(), 0)), false);
  const auto mark = [](std::vector<bool>& flags, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < flags.size()) flags[static_cast<size_t>(index)] = true;
  };
  for (const auto& plane : planes) mark(planeShapes, plane->GetShapeIndex());
  for (const auto& creature : creatures) mark(creatureShapes, creature->GetShapeIndex());

  // A creature drawn from one picture needs that one, any other the
  // pictures of its bank.
  for (const auto& creature : creatures) {
    const int32_t image = creature->image_;
    if (image != -1) {
      if (image >= 0 && image < creatureFiles.Length() && !creatureFiles[image].IsNull()) creatureFlags[image] = true;
    } else if (const auto bank = creature->GetSeb()) {
      RegistLoadImage(*bank, creatureFiles, creatureFlags);
    }
  }

  orvel::IApplication::RunOnUiThread(
      [&] {
        const IntArray planeLoads = KeepShapes(app.airplaneShape_, planeShapes);
        const IntArray creatureLoads = KeepShapes(app.creatureShape_, creatureShapes);
        app.LoadShapeData(planeLoads, creatureLoads);
        for (const auto& creature : creatures) creature->Use();
        job.Run();
      },
      true);
}

}  // namespace game
