// Composing a creature's photograph: its shape and pictures, a backdrop-only
// field of the stage, the creature alone in a perspective battle view, the
// camera placed and zoomed out until the creature fits, the pose of the
// grade, then the offscreen render of RenderPhoto. The images loaded for the
// shot are released again.

#include <algorithm>
#include <set>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/RecordStore.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

constexpr float SKY_CAMERA = 3000;

// Every image number >= 0 that the pieces of the bank's frames name.
std::set<int32_t> PieceImages(orvel::Seb& bank) {
  std::set<int32_t> numbers;
  for (int32_t frame = 0; frame < bank.GetMaxFrame(); ++frame) {
    const auto& sprites = bank.GetSprites(frame);
    for (int32_t i = 0; !sprites.IsNull() && i < sprites.Length(); ++i) {
      if (!sprites[i].IsNull() && sprites[i][orvel::Seb::SP_TEX_ID] >= 0) {
        numbers.insert(sprites[i][orvel::Seb::SP_TEX_ID]);
      }
    }
  }
  return numbers;
}

bool Listed(const StringArray& names, int32_t n) {
  return !names.IsNull() && n >= 0 && n < names.Length() && !names[n].IsNull() && names[n].Length() > 0;
}

// A creature image that has a file: a listed name, or an empty one that
// stands for the default name of its number.
bool HasCreatureFile(const StringArray& names, int32_t n) {
  if (names.IsNull() || n < 0 || n >= names.Length() || names[n].IsNull()) return false;
  return names[n].Length() > 0 || !AppData::GetDefaultCreatureImageFile(n).IsNull();
}

bool Missing(const AppData::ImageTable& images, int32_t n) {
  return !images.IsNull() && n >= 0 && n < images.Length() && !images[n];
}

// An archive entry as an image, with its ".opt" companion (the name
// without its extension) when the archive holds one.
std::shared_ptr<orvel::Image> LoadEntry(orvel::JarInflater& jar, const String& name, const String& opt) {
  const ByteArray data = jar.GetData(name);
  if (data.IsNull()) throw sys::IOException(u"missing photo image " + name);
  auto image = orvel::Image::Load(data, orvel::Image::Format::Default, orvel::Image::Filter::Default);
  if (jar.Exist(opt)) image->LoadOptimize(jar.GetData(opt), AppData::ImageTable(0));
  return image;
}

String WithoutExtension(const String& name) {
  const int32_t dot = name.LastIndexOf(u'.');
  return dot < 0 ? name : name.Substring(0, dot);
}

void Release(AppData::ImageTable& images, const std::vector<int32_t>& numbers) {
  for (const int32_t n : numbers) {
    if (images.IsNull() || n < 0 || n >= images.Length() || !images[n]) continue;
    images[n]->Dispose();
    images[n] = nullptr;
  }
}

}  // namespace

std::vector<int32_t> AppDataScene::LoadPhotoCreatureImages(const CreatureData& creature) {
  std::set<int32_t> needed;
  if (creature.image_ == -1) {
    if (const auto bank = creature.GetSeb()) {
      for (const int32_t n : PieceImages(*bank)) {
        if (HasCreatureFile(creatureImageFiles_, n) && Missing(creatureImages_, n)) needed.insert(n);
      }
    }
  } else if (Missing(creatureImages_, creature.image_) &&
             (Listed(creatureImageFiles_, creature.image_) || !GetDefaultCreatureImageFile(creature.image_).IsNull())) {
    // An image number no file stands for has nothing to load.
    needed.insert(creature.image_);
  }
  std::vector<int32_t> loaded;
  if (needed.empty()) return loaded;
  orvel::JarInflater jar(String(u"creature"));
  const sys::ScopeGuard close([&] { jar.Close(); });
  // What was loaded before a failure is released by the caller's guard.
  const sys::ScopeFailGuard release([&] { Release(creatureImages_, loaded); });
  for (const int32_t n : needed) {
    const String name = Listed(creatureImageFiles_, n) ? creatureImageFiles_[n] : GetDefaultCreatureImageFile(n);
    creatureImages_[n] = LoadEntry(jar, name, WithoutExtension(name) + u".opt");
    loaded.push_back(n);
  }
  return loaded;
}

std::vector<int32_t> AppDataScene::LoadPhotoStageImages(const Field& field) {
  return LoadPhotoStageImages(field.GetUsingSebList());
}

std::vector<int32_t> AppDataScene::LoadPhotoStageImages(const IntArray& banks) {
  std::vector<int32_t> loaded;
  if (!resStage_ || resStage_->seb.IsNull()) return loaded;
  std::set<int32_t> needed;
  for (int32_t i = 0; !banks.IsNull() && i < banks.Length(); ++i) {
    const int32_t b = banks[i];
    if (b < 0 || b >= resStage_->seb.Length() || !resStage_->seb[b]) continue;
    for (const int32_t n : PieceImages(*resStage_->seb[b])) {
      if (Listed(stageImageFiles_, n) && Missing(resStage_->img, n)) needed.insert(n);
    }
  }
  if (needed.empty()) return loaded;
  // The photograph is made with what is there when the stage archive fails.
  try {
    orvel::JarInflater jar(orvel::RecordStore::ReadRecord(RS_RESOURCE, RSRES_STAGE));
    const sys::ScopeGuard close([&] { jar.Close(); });
    for (const int32_t n : needed) {
      const String& name = stageImageFiles_[n];
      resStage_->img[n] = LoadEntry(jar, name, name.Substring(0, std::max(0, name.Length() - 3)) + u"opt");
      loaded.push_back(n);
    }
  } catch (const std::exception&) {
  }
  return loaded;
}

std::shared_ptr<orvel::Image> AppDataScene::MakePhoto(const std::shared_ptr<CreatureData>& creature,
                                                 const std::shared_ptr<StageData>& stage, int32_t rank) {
  if (!creature) throw sys::ArgumentNullException(u"creature");
  if (!stage) throw sys::ArgumentNullException(u"stage");
  // Only this creature's shape stays loaded.
  const int32_t shape = creature->GetShapeIndex();
  for (int32_t i = 0; !creatureShape_.IsNull() && i < creatureShape_.Length(); ++i) {
    if (i != shape) creatureShape_[i] = nullptr;
  }
  LoadShapeData(IntArray(0), IntArray{shape});
  creature->Use();

  std::vector<int32_t> creatureLoaded = LoadPhotoCreatureImages(*creature);
  std::vector<int32_t> stageLoaded;
  const sys::ScopeGuard release([&] {
    Release(creatureImages_, creatureLoaded);
    if (resStage_) Release(resStage_->img, stageLoaded);
  });

  auto field = std::make_shared<Field>();
  field->Init(stage->GetArea(), stage, nullptr, stage->GetLandform(), true);
  stageLoaded = LoadPhotoStageImages(*field);

  auto fighter = std::make_shared<Fighter>();
  const bool skyCreature = creature->baseArea_ == CreatureData::AREA_SKY;
  fighter->Init(skyCreature ? Fighter::COORDTYPE_CENTER : Fighter::COORDTYPE_FLY, creature, 1, 100, false,
                Fighter::DIR_LEFT);
  fighter->SetPosition(0, 0, skyCreature ? SKY_CAMERA : 0);

  auto view = std::make_shared<Viewport>();
  view->field_ = field;
  view->lightnings_.clear();
  auto unit = std::make_shared<FieldUnit>();
  // The unit's area is the fighter's, as a bound unit's is.
  unit->Init(FieldUnit::TYPE_MEMBER, fighter);
  fighter->unit_ = unit;
  const bool air = unit->area_ == FieldUnit::AREA_SKY;
  const float h = air ? SKY_CAMERA : 0;
  view->Init({unit}, 0, 0, 100, 100, true, 0, 0, h, 0, Viewport::ViewTypes::Battle);
  view->SetViewportRect(0, 0, PIC_WIDTH, PIC_HEIGHT);

  // Centre the creature on the camera's line.
  fighter->SetPosition(0, 0, h);
  const auto r = fighter->GetRenderRect();
  fighter->SetPosition(static_cast<float>(-r[0] - r[2] / 2), 0, h);

  for (int32_t n = GetPhotoSceneSteps(creature->id_); n > 0; --n) {
    view->BeginUpdate();
    view->EndUpdate();
  }

  fighters_.push_back(fighter);
  const sys::ScopeGuard remove([&] {
    const auto it = std::find(fighters_.rbegin(), fighters_.rend(), fighter);
    if (it != fighters_.rend()) fighters_.erase(std::next(it).base());
  });

  if (!air) {
    view->camera_[Viewport::CAM_H] += 60;
    view->cameraAt_[Viewport::CAM_H] += 60;
  }
  // The camera looks past its target by the same distance again.
  view->cameraAt_[Viewport::CAM_H] = 2 * view->cameraAt_[Viewport::CAM_H] - view->camera_[Viewport::CAM_H];
  ClearZSortObjects();

  const auto offsets = [&] {
    const auto& v = view->GetViewRect();
    const int32_t x = static_cast<int32_t>(static_cast<float>(v[0] + v[2] / 2) - view->camera_[Viewport::CAM_X]);
    const int32_t y = static_cast<int32_t>(view->camera_[Viewport::CAM_H] + static_cast<float>(v[1] + v[3] / 2) -
                                           view->camera_[Viewport::CAM_Y]) -
                      (air ? 0 : 30);
    return std::array<int32_t, 2>{x, y};
  };
  std::array<int32_t, 2> ofs = offsets();
  const std::array<int32_t, 4> rect = fighter->GetPerspectiveRect().value_or(std::array<int32_t, 4>{});
  int32_t width = PIC_WIDTH, height = PIC_HEIGHT;
  const int32_t left = ofs[0] + rect[0], top = ofs[1] + rect[1];
  if (left < 0 || left + rect[2] > PIC_WIDTH || top < 0) {
    const auto zoom = GetPhotoZoom(rect, ofs[0], ofs[1]);
    width = zoom[1];
    height = zoom[2];
    view->SetViewportRect(0, 0, width, height);
    ofs = offsets();
    if (!air) {
      const int32_t d = zoom[0] < 115 ? height - PIC_HEIGHT : (height - 86) / 2 + 10;
      view->camera_[Viewport::CAM_H] += static_cast<float>(d);
      view->cameraAt_[Viewport::CAM_H] += static_cast<float>(d);
      ofs[1] += d;
    }
  }

  if (rank == CreatureData::PHOTORANK_S) {
    if (fighter->IsLoopAttackAnimation()) {
      fighter->frame_ = creature->GetAnimationSpeed();
    } else {
      const auto bank = creature->GetSeb();
      fighter->state_ = Fighter::STATE_ACTION;
      fighter->frame_ = std::min(bank ? bank->GetMaxFrame() - 1 : 0, 2);
    }
  }
  return RenderPhoto(*view, *field, fighter, rank, ofs[0], ofs[1], width, height);
}

}  // namespace game
