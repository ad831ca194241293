// The screens of the lottery. The selection (70) offers the four lots in a
// grid and opens the lottery (71) over itself; the lottery loads its
// samples on its worker, removes the selection, and then takes the payment
// kind and count and rolls the containers; the prizes are drawn on its
// worker, and the update that takes them pays and saves with the prizes in
// the gift buffer, lets the prizes fall and hands them over, each prize
// leaving the buffer as it reaches the belongings.

#include "game/menus/SubFormLottery.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/util/Log.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/BulletData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Canvas;

// The pictures: resource store and record, and the selection's image list.
constexpr int32_t kLotteryStore = 1;
constexpr int32_t kLotteryRecord = 24;
constexpr int32_t kLotteryLoadMode = 0;
constexpr const char16_t* kSelectImages = u"img2.inf";
// The selection's grid of lot indexes, rows by columns.
constexpr int32_t kGrid[2][2] = {{0, 2}, {1, 3}};
// Updates of the selection's opening, and the pacing's step in ms.
constexpr int32_t kSelectOpening = 5;
constexpr int64_t kSelectStep = 50;
// Events: the selection's first visit, the farewell, the storage counted
// with the hangar.
constexpr int32_t kSelectFirstEvent = 203;
constexpr int32_t kFarewellEvent = 193;
constexpr int32_t kStorageEvent = 582;
// Music, jingle and sounds.
constexpr int32_t kLotteryBgm = 20;
constexpr int32_t kResultJingle = 21;
constexpr int32_t kResultJingleWait = 20;
constexpr int32_t kStopSe = 46;
constexpr int32_t kOpenSe = 30;
constexpr int32_t kPlaneBounceSe = 18;
constexpr int32_t kBounceSe = 45;
constexpr int32_t kLandedSe = 6;
// The loading's update that stops the sample draw.
constexpr int32_t kLoadingStop = 14;
// The sample carousel: ms before a row starts and its length in steps of
// 50 ms.
constexpr int64_t kSampleDelay = 250;
constexpr int64_t kSampleStepMs = 50;
constexpr int32_t kSampleRowEnd = 150;
constexpr int32_t kSampleSlots = 6;
// Lucky containers of a draw (of the parts lot).
constexpr int32_t kLucky = 2;
constexpr int32_t kLuckyParts = 4;
// The decided draw's updates before the roulette, the pause's updates,
// the farewell's.
constexpr int32_t kDecidedFrames = 7;
constexpr int32_t kPausePlane = 10;
constexpr int32_t kPause = 15;
constexpr int32_t kLeaveFrames = 15;
// Fall steps a frame while select is held.
constexpr int32_t kFastSteps = 5;
// Sprite banks of the prizes, the containers' bank.
constexpr int32_t kPartsBank = 1;
constexpr int32_t kItemBank = 14;
constexpr int32_t kPlaneBank = 2;
// The samples: how many the draw wants, the tries and samples after which
// fewer will do.
constexpr size_t kSamplesWanted = 8;
constexpr int32_t kSampleTriesFew = 100;
constexpr size_t kSamplesFew = 3;

int64_t Now() { return orvel::JSystem::CurrentTimeMillis(); }

// MakeLotteryItem puts 2 in the first long option of a prize drawn with the bonus and 0 in that of
// the rest, so this tells the two apart; a prize without long options counts as ordinary.
bool Special(const DataPack& prize) { return !prize.optL_.empty() && prize.optL_[0] >= 1; }

// count distinct containers drawn at random.
IntArray DistinctContainers(int32_t count) {
  // The clamp is what lets the loop below end: asked for more containers than there are, it would
  // search for an unused number for ever.
  count = std::clamp(count, 0, SubForm::Lottery::CONTAINERS);
  IntArray list(count);
  for (int32_t i = 0; i < count; ++i) {
    // The search covers only the i entries filled so far. The rest of the array still holds 0, so
    // searching all of it would make container 0 look taken from the start.
    int32_t c = Util::Random(SubForm::Lottery::CONTAINERS);
    while (Util::Search(list, c, 0, i) != -1) c = Util::Random(SubForm::Lottery::CONTAINERS);
    list[i] = c;
  }
  return list;
}

// The technology weight of a sample's requirements: b scaled by the mean
// of a^|required - level| in hundredths; unchanged without requirements.
int64_t TechnologyWeight(int64_t b, const sys::Array<int8_t>& required, int32_t a) {
  if (required.IsNull()) return b;
  const auto& techs = AppData::GetInstance().technologyData_;
  int64_t c = 0;
  int64_t total = 0;
  for (int32_t t = 0; t < required.Length(); ++t) {
    const int32_t r = required[t];
    // A negative entry stands for no requirement and is left out of the mean, so it neither raises
    // nor lowers the weight.
    if (r < 0) continue;
    const int32_t level = t < techs.Length() && techs[t] ? techs[t]->level_ : 0;
    // Each level of distance, above or below the requirement, multiplies by a percent. With a =
    // 40, a distance of 2 gives 100, 40, 16; beside a second requirement met exactly, b = 10000
    // becomes 10000 * 116 / 200 = 5800. A great distance still counts as 1, not 0.
    int64_t v = 100;
    for (int32_t k = std::abs(r - level); k > 0; --k) v = a * v / 100;
    c += std::max<int64_t>(v, 1);
    total += 100;
  }
  return total > 0 ? b * c / total : b;
}

// Turns a plain reference into the shared pointer the form manager holds for it, so that another
// screen can keep it. Gives null when the manager does not list the form.
SubFormPtr ScreenOf(const SubForm& form) {
  FormManager& forms = FormManager::GetInstance();
  const int32_t index = forms.GetFormIndex(&form);
  return index < 0 ? nullptr : std::dynamic_pointer_cast<SubForm>(forms.GetForm(index));
}

}  // namespace

// --- prizes and samples ------------------------------------------------------

std::shared_ptr<DataPack> SubForm::Lottery::MakeLotteryItem(const LotData& lot, bool lucky, bool sample) {
  const AppData& app = AppData::GetInstance();
  // A premium lot (rare_ above 0) draws every prize with the bonus, an
  // ordinary one only its lucky prizes.
  const bool bonus = lucky ? lot.rare_ != -1 : lot.rare_ != 0;
  const int32_t bonusRow = bonus ? 1 : 0;
  std::shared_ptr<AirplaneData> planeModel;
  std::shared_ptr<PartsData> partsModel;
  std::shared_ptr<ItemData> itemModel;
  // A pool that gives no model is drawn again; the bound keeps an empty
  // pool from holding the worker for ever.
  for (int32_t tries = 0; !planeModel && !partsModel && !itemModel; ++tries) {
    // What the exception does depends on the caller: DrawSamples swallows it and goes on to its
    // next try, while DrawLottery lets it end the draw, before anything has been paid.
    if (tries >= MODEL_TRIES_MAX) {
      throw sys::InvalidOperationException(String(u"lottery ") + orvel::JInteger::ToString(lot.id_) +
                                           u" offers no prize");
    }
    // An airplane lot draws planes only. In any other lot about one try in four gives a part, and
    // the parts lot gives nothing else. A try that found no model rolls the kind again too, so an
    // empty pool passes its share to the others.
    if (lot.type_ == LotData::TYPE_AIRPLANE) {
      planeModel = app.RandomChoicePlane(true, lot.rare_ > 0, lucky);
    } else if (Util::Random(4) == 0 || lot.id_ == LotData::ID_PARTS) {
      partsModel = app.RandomChoiceParts(-1, true, lucky);
    } else {
      // Seeds, eggs and tools take one roll in ten each, and materials the remaining seven.
      const int32_t r = Util::Random(10);
      if (r == 0) {
        itemModel = app.RandomChoiceSeed(true, lucky);
      } else if (r == 1) {
        itemModel = app.RandomChoiceEgg(true, lucky, false);
      } else if (r == 2) {
        itemModel = app.RandomChoiceTool(true, lucky);
      } else {
        itemModel = app.RandomChoiceMaterial(true, lucky);
      }
    }
  }
  std::shared_ptr<DataPack> prize;
  if (planeModel) {
    auto plane = std::make_shared<Airplane>(planeModel);
    if (!sample) plane->SetRandomQuality(bonusRow);
    // A lucky plane no rarer than its lot, and worth no more than the high value the game reports
    // for its type, goes up one grade, to 3 at most. The step applies to samples as well, which
    // have skipped the random grade above.
    if (lucky && planeModel->rare_ <= lot.rare_ &&
        planeModel->GetValue() <= app.GetHighValueFromPlane(planeModel->type_)) {
      plane->SetQuality(std::min(plane->quality_ + 1, 3));
    }
    const auto pattern = plane->GetShapePattern(0);
    const int32_t w = Fighter::GetRenderRect(pattern.get(), Fighter::COORDTYPE_CENTER, 1.0f, 0, false)[2];
    prize = std::make_shared<DataPack>(plane);
    // The second option is the drawn width less 10, rounded down to a multiple of 5: a width of 48
    // gives 38 / 5 * 5 = 35.
    prize->SetOption(plane->quality_, (w - 10) / 5 * 5);
  } else if (partsModel) {
    auto parts = std::make_shared<Parts>(partsModel);
    if (!sample) {
      parts->SetRandomQuality(bonusRow);
      parts->SetRandomAttribute(-1, 30);
    }
    if (lucky && partsModel->rare_ == 0 &&
        partsModel->GetValue() <= app.GetHighValueFromPartsOfCategory(parts->GetCategoryId())) {
      // A part's grade adds its bonuses to those it holds: the raised grade
      // replaces those of the drawn one.
      const int32_t raised = std::min(parts->quality_ + 1, 3);
      parts->bonusSpeck_ = IntArray(PartsData::SPECK_END);
      parts->SetQuality(raised);
    }
    prize = std::make_shared<DataPack>(parts);
    prize->SetOption(parts->quality_);
  } else {
    auto item = std::make_shared<Item>(itemModel);
    if (!sample) item->SetRandomQuality(bonusRow);
    // Items follow the same idea as planes and parts, but their grade stops at 2 instead of 3.
    if (lucky && itemModel->rare_ == 0 && itemModel->GetValue(false) <= app.GetHighValueFromMaterial()) {
      item->SetQuality(std::min(item->GetQuality() + 1, 2));
    }
    prize = std::make_shared<DataPack>(item);
    prize->SetOption(item->GetQuality());
  }
  // The mark travels with the prize: stepDrop reads it through Special to choose the container's
  // picture, and the value 2 also turns on the shine.
  prize->SetOptionLong(bonus ? 2 : 0);
  return prize;
}

// Draws from the screen's own lot. A screen without a lot throws here instead of dereferencing
// null.
std::shared_ptr<DataPack> SubForm::Lottery::MakeLotteryItem(bool lucky, bool sample) const {
  if (!s.lot_) throw sys::InvalidOperationException(String(u"the lottery screen has no lot"));
  return MakeLotteryItem(*s.lot_, lucky, sample);
}

// The key under which DrawSamples files a sample, so that a model drawn twice takes one place in
// the carousel. Parts are moved up by 1000 to keep them clear of low item numbers: part 5 has key
// 1005, item 5 has key 5.
int32_t SubForm::Lottery::SampleKey(const DataPack& prize) {
  if (const auto parts = prize.GetParts()) return parts->modelId_ + 1000;
  if (const auto plane = prize.GetPlane()) return plane->modelId_;
  if (const auto item = prize.GetItem()) return item->GetItemId();
  return 0;
}

// Draws until the tries run out, or until stop is heeded, which happens only once there are enough
// samples: 8 at any time, or 3 from try 100 on. Asked to stop at try 40 with 5 samples, it draws
// on until it has 8 or reaches try 100. Unlike stop, gone ends the loop at once, whatever has been
// collected.
SubForm::Lottery::SampleMap SubForm::Lottery::DrawSamples(const SampleDraw& draw, const std::function<bool()>& stop,
                                                         const std::function<bool()>& gone) {
  SampleMap samples;
  for (int32_t i = 0; i < SAMPLE_TRIES_MAX; ++i) {
    if (gone && gone()) break;
    const bool enough = samples.size() >= kSamplesWanted || (i >= kSampleTriesFew && samples.size() >= kSamplesFew);
    if (enough && stop()) break;
    try {
      const auto prize = draw();
      if (prize) samples.emplace(SampleKey(*prize), prize);
    } catch (const std::exception&) {
      // A failed draw leaves the carousel a sample short.
    }
  }
  return samples;
}

// A coin toss between lucky and ordinary lets the carousel show prizes of both kinds of draw.
std::shared_ptr<DataPack> SubForm::Lottery::MakeLotterySampleItem(const LotData& lot) {
  return MakeLotteryItem(lot, Util::Random(2) == 0, true);
}

// The sample run of the worker. It touches the screen only inside WithScreen, first to copy the
// lot and empty the old list, last to hand over the finished map; the long drawing between them
// works on local data, so the screen never sees a half-filled list.
void SubForm::Lottery::MakeLotterySample(ThreadFrame& frame) {
  std::shared_ptr<LotData> lot;
  frame.WithScreen([&lot](SubForm& screen) {
    lot = screen.lot_;
    screen.lotSampleList_.clear();
  });
  if (!lot) return;
  // A run let go (its screen closed) has no one to draw for.
  const auto gone = [&frame] { return !frame.WithScreen([](SubForm&) {}); };
  SampleMap samples = DrawSamples([&lot] { return MakeLotterySampleItem(*lot); },
                                  [&frame] { return frame.StopRequested(); }, gone);
  frame.WithScreen([&samples](SubForm& screen) { screen.lotSampleList_ = std::move(samples); });
}

// The worker's part of a paid or free draw: it copies the lot, the chosen containers and their
// lucky marks, draws one prize per container, and leaves the result in lotteryGroups_. It neither
// charges nor credits anything; lotteryDrawn and handOver do that later, so a draw that throws
// costs the player nothing.
void SubForm::Lottery::DrawLottery(ThreadFrame& frame) {
  std::shared_ptr<LotData> lot;
  std::vector<int32_t> slots;
  std::vector<bool> luckySlots;
  frame.WithScreen([&](SubForm& screen) {
    lot = screen.lot_;
    if (!screen.list2_.IsNull()) slots.assign(screen.list2_.begin(), screen.list2_.end());
    for (const auto& container : screen.qlist1_) {
      luckySlots.push_back(!container.IsNull() && container.Length() > CONTAINER_LUCKY &&
                           container[CONTAINER_LUCKY] == 1);
    }
  });
  if (!lot) throw sys::InvalidOperationException(String(u"the lottery screen has no lot"));
  // The containers were picked in random order; sorted, the prizes are drawn and later laid out by
  // rising container number.
  std::sort(slots.begin(), slots.end());
  std::vector<LotteryDrop> drops;
  std::vector<std::shared_ptr<Airplane>> planes;
  for (const int32_t slot : slots) {
    // The range test makes a container number without a matching entry an ordinary draw instead of
    // reading past the list.
    const bool lucky = slot >= 0 && static_cast<size_t>(slot) < luckySlots.size() && luckySlots[static_cast<size_t>(slot)];
    auto prize = MakeLotteryItem(*lot, lucky, false);
    if (auto plane = prize->GetPlane()) planes.push_back(std::move(plane));
    drops.push_back({std::move(prize), {}, nullptr});
  }
  // The shapes and pictures are AppData's, which the UI thread draws from:
  // they load there while the worker waits.
  orvel::IApplication::RunOnUiThread([&planes] { AppData::GetInstance().UpdateAirplaneResource(planes); }, true);
  // stepFall drops one group at a time. Planes get a group each, so they fall and are presented
  // one after another; the prizes of other lots share one group and fall side by side.
  std::vector<std::vector<LotteryDrop>> groups;
  if (lot->type_ == LotData::TYPE_AIRPLANE) {
    for (auto& drop : drops) groups.push_back({std::move(drop)});
  } else {
    groups.push_back(std::move(drops));
  }
  frame.WithScreen([&groups](SubForm& screen) {
    // The old falling prizes must go, because stepFall takes up a new group only when this list is
    // empty.
    screen.lotteryFalling_.clear();
    screen.lotteryGroups_ = std::move(groups);
  });
}

// Turns the worker's map into a list that the carousel can address by index, and notes the highest
// item rank for the item lot's weights. It empties the map, so it must run once the worker has
// ended, and before UpdateLotterySampleIndices.
void SubForm::Lottery::MakeLotterySampleComplete() {
  s.lotSampleItems_.clear();
  s.lotSampleHighItem_ = 0;
  for (const auto& [key, sample] : s.lotSampleList_) {
    if (!sample) continue;
    s.lotSampleItems_.push_back(sample);
    if (s.lot_ && s.lot_->id_ == LotData::ID_ITEM) {
      if (const auto item = sample->GetItem()) s.lotSampleHighItem_ = std::max(s.lotSampleHighItem_, item->GetRank());
    }
  }
  s.lotSampleList_.clear();
}

// Fills each empty carousel slot (-1) with a sample chosen at random by weight, leaving filled
// slots alone. A weight starts at 10000, falls for each likeness to a sample already in a slot,
// and falls again with the distance from the player's technology or from the best item rank. Slots
// are filled in order, so a later one takes account of those just filled.
void SubForm::Lottery::UpdateLotterySampleIndices() {
  AppData& app = AppData::GetInstance();
  // A new array holds zeros, and 0 is a valid sample index, so the slots must be set to -1 to
  // count as empty.
  if (s.lotSampleIndices_.IsNull() || s.lotSampleIndices_.Length() < kSampleSlots) {
    s.lotSampleIndices_ = IntArray(kSampleSlots);
    for (int32_t& v : s.lotSampleIndices_) v = -1;
  }
  // The percent kept per step of distance grows with each call: 25, 40, 55, 70, then 75 for good.
  // The first rows therefore stay close to the player's level, and later ones range more widely.
  const int32_t a = std::min(15 * s.lotSampleUpdateCount_ + 25, 75);
  const bool itemLot = s.lot_ && s.lot_->id_ == LotData::ID_ITEM;
  const int32_t n = static_cast<int32_t>(s.lotSampleItems_.size());
  for (int32_t slot = 0; slot < kSampleSlots; ++slot) {
    if (s.lotSampleIndices_[slot] != -1) continue;
    IntArray weights(n);
    for (int32_t j = 0; j < n; ++j) {
      const DataPack& sample = *s.lotSampleItems_[static_cast<size_t>(j)];
      int64_t b = 10000;
      for (int32_t k = 0; k < kSampleSlots; ++k) {
        // This skips empty slots, the one being filled among them, and indexes that no longer fit
        // the list.
        const int32_t shown = s.lotSampleIndices_[k];
        if (shown < 0 || shown >= n) continue;
        const DataPack& other = *s.lotSampleItems_[static_cast<size_t>(shown)];
        if (other.type_ != sample.type_) continue;
        if (const auto item = sample.GetItem()) {
          const auto otherItem = other.GetItem();
          // A weight of 1 rather than 0 makes a repeat of the icon very unlikely but leaves it
          // possible when there is little else to show.
          if (otherItem && otherItem->GetIcon() == item->GetIcon()) b = 1;
        } else if (const auto plane = sample.GetPlane()) {
          const auto otherPlane = other.GetPlane();
          if (otherPlane && plane->GetData() && otherPlane->GetData() &&
              plane->GetData()->image_ == otherPlane->GetData()->image_) {
            // A plane with the same picture and colours drops to 0, which the final clamp lifts to
            // 1. With other colours it keeps a quarter of its weight if the twin stands in the
            // same row and half if it stands in the other, so 10000 becomes 2500 or 5000.
            if (plane->GetData()->colorPattern_ == otherPlane->GetData()->colorPattern_) {
              b = 0;
            } else {
              b = b * (slot / LOTSAMPLE_SHOW == k / LOTSAMPLE_SHOW ? 25 : 50) / 100;
            }
          }
        } else if (const auto parts = sample.GetParts()) {
          const auto otherParts = other.GetParts();
          const auto model = parts->GetData();
          const auto otherModel = otherParts ? otherParts->GetData() : nullptr;
          if (!model || !otherModel) continue;
          // Parts are compared by what the player sees of them: by picture if the model has one,
          // otherwise by icon, or by the bullet's sprite and frame for models that always show
          // their bullet.
          if (model->image_ != -1) {
            if (model->image_ == otherModel->image_) b = 1;
          } else if (!model->showBulletAlways_) {
            if (parts->GetIcon() == otherParts->GetIcon()) b = 1;
          } else if (otherModel->showBulletAlways_) {
            const auto bullet = model->GetBullet();
            const auto otherBullet = otherModel->GetBullet();
            if (bullet && otherBullet && bullet->sebNo_ == otherBullet->sebNo_ && bullet->frame_ == otherBullet->frame_) {
              b = 1;
            }
          }
          // These cuts multiply, and repeat for every part already in a slot. In the item lot, a
          // part sharing category and type with one shown goes 10000, 2500, 1250, 62, which keeps
          // parts from crowding out the items.
          if (model->category_ == otherModel->category_) b = b * 25 / 100;
          if (model->GetTypeA() == otherModel->GetTypeA()) b = b * 50 / 100;
          if (itemLot) b = b * 5 / 100;
        }
      }
      if (const auto parts = sample.GetParts()) {
        if (const auto model = parts->GetData()) b = TechnologyWeight(b, model->appearTechnology_, a);
      } else if (const auto plane = sample.GetPlane()) {
        if (const auto& model = plane->GetData()) b = TechnologyWeight(b, model->appearTechnology_, a);
      } else if (const auto item = sample.GetItem()) {
        // Every full 3 ranks away from the highest sampled rank costs one step. A distance of 7
        // makes 2 steps, so with a = 25 the factor goes 100, 25, 6 and a weight of 10000 becomes
        // 600.
        int64_t d = 100;
        for (int32_t k = std::abs(item->GetRank() - s.lotSampleHighItem_) / 3; k > 0; --k) d = a * d / 100;
        b = b * d / 100;
      }
      // The lower bound of 1 keeps every sample choosable and the sum of the weights above 0, even
      // when all samples resemble those on show.
      weights[j] = static_cast<int32_t>(std::clamp<int64_t>(b, 1, 10000));
    }
    // Without samples the slot stays -1, which readers of the slots must treat as nothing to show.
    s.lotSampleIndices_[slot] = n > 0 ? Util::RandomChoice(weights) : -1;
  }
  // Only the planes of the row on show get their pictures here. The waiting row gets them when
  // rotateSamples moves it up and calls this again.
  if (s.lot_ && (s.lot_->id_ == LotData::ID_PLANE || s.lot_->id_ == LotData::ID_PLANE_DX)) {
    std::vector<std::shared_ptr<Airplane>> planes;
    for (int32_t slot = 0; slot < LOTSAMPLE_SHOW; ++slot) {
      const int32_t index = s.lotSampleIndices_[slot];
      if (index < 0 || index >= n) continue;
      if (auto plane = s.lotSampleItems_[static_cast<size_t>(index)]->GetPlane()) planes.push_back(std::move(plane));
    }
    if (!planes.empty()) app.UpdateAirplaneImages(planes, true);
  }
  s.lotSampleUpdateCount_ += 1;
}

// --- the screens -------------------------------------------------------------

void SubForm::Lottery::init() {
  if (s.type_ == TYPE_LOTTERY_SELECT) initSelect();
  if (s.type_ == TYPE_LOTTERY) initLottery();
}

bool SubForm::Lottery::update() { return s.type_ == TYPE_LOTTERY_SELECT ? updateSelect() : updateLottery(); }

bool SubForm::Lottery::airplaneLot() const { return s.lot_ && s.lot_->type_ == LotData::TYPE_AIRPLANE; }

void SubForm::Lottery::loadResource(const String& imgList) {
  AppData& app = AppData::GetInstance();
  // The pack is shared through AppData, so the previous one is disposed of before its successor
  // loads. The new one is stored only after Load succeeds; after a failure resLottery_ stays null,
  // and its users have to test for that.
  if (app.resLottery_) app.resLottery_->Dispose();
  app.resLottery_.reset();
  try {
    auto pack = std::make_shared<orvel::ResourceManager>(imgList);
    pack->Load(kLotteryStore, kLotteryRecord, kLotteryLoadMode);
    app.resLottery_ = std::move(pack);
  } catch (const std::exception& e) {
    // The screens work without their pictures.
    orvel::Log::Info(String(u"lottery pictures"), e);
  }
}

void SubForm::Lottery::renderSelectBackground() {
  s.imgTmp_ = orvel::Image::CreateImage(240, 240, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
  const auto& res = AppData::GetInstance().resLottery_;
  if (!s.imgTmp_ || !res || res->seb.Length() < 1 || !res->seb[0]) return;
  // Drawn through an offscreen pass: a context on the image alone renders
  // nothing into it.
  const int32_t height = res->seb[0]->GetBRect(1).Height;
  // The second and third pieces join at the middle: one hangs from y = 123, the other is placed
  // lower or higher by the measured height of the bank's frame 1.
  orvel::Offscreen::Render(s.imgTmp_, [&res, height](orvel::Graphics& g, orvel::Offscreen&) {
    res->DrawSebAnchor(g, 120, 120, 0, 1, 2);
    res->DrawSebAnchor(g, 120, 123, 0, 0, 66);
    res->DrawSebAnchor(g, 120, static_cast<float>(120 + height), 0, 2, 66);
    return true;
  });
}

void SubForm::Lottery::initSelect() {
  AppData& app = AppData::GetInstance();
  // The grid is kept as rows of lot indexes, while selects_ holds the column first and the row
  // second; updateSelect reads them in that order.
  s.qlist1_ = {IntArray{kGrid[0][0], kGrid[0][1]}, IntArray{kGrid[1][0], kGrid[1][1]}};
  s.selects_ = {0, 0};
  loadResource(String(kSelectImages));
  if (!app.CheckAlreadyEvent(kSelectFirstEvent)) app.ExecEvent(kSelectFirstEvent);
  renderSelectBackground();
  // With arg1_ at 1 the screen skips its opening and takes keys from its first update. The same
  // argument suppresses the farewell event when the player goes back.
  if (s.arg1_ == 1) {
    s.frame_ = kSelectOpening + 1;
    s.mode_ = 1;
  }
}

// Runs the opening, then moves the cursor over the grid and opens the lottery for the chosen lot.
bool SubForm::Lottery::updateSelect() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.valueL1_ == 0) {
    s.valueL1_ = Now();
  } else if (const int64_t elapsed = Now() - s.valueL1_; elapsed > kSelectStep - 1) {
    // Slow updates catch up with the clock. After 130 ms, k is 2: the start moves on by 100 ms,
    // the frame gains 1 here and 1 below, and the remaining 30 ms count towards the next step.
    const int64_t k = elapsed / kSelectStep;
    s.valueL1_ += kSelectStep * k;
    s.frame_ += static_cast<int32_t>(k) - 1;
  }
  s.frame_ += 1;
  if (s.frame_ > kSelectOpening && s.mode_ == 0) s.mode_ = 1;
  if (s.mode_ == 0) return true;
  // With two columns and two rows, either direction flips the index between 0 and 1, so the cursor
  // wraps round.
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.selects_[0] ^= 1;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.selects_[1] ^= 1;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    const int32_t row = std::clamp(s.selects_[1], 0, 1);
    const int32_t column = std::clamp(s.selects_[0], 0, 1);
    const int32_t index = s.qlist1_.size() > static_cast<size_t>(row) ? s.qlist1_[static_cast<size_t>(row)][column] : -1;
    const auto lot = index >= 0 && index < app.lotData_.Length() ? app.lotData_[index] : nullptr;
    if (!lot) return true;
    // Without any hangar place a plane could not be kept, so the lot is refused before its screen
    // opens.
    if (lot->type_ == LotData::TYPE_AIRPLANE && app.GetAirplaneMax() < 1) {
      return s.Push(GameText::LT(u"格納庫が１つもありません"));
    }
    auto lottery = std::make_shared<SubForm>(TYPE_LOTTERY);
    lottery->lot_ = lot;
    // The lottery receives this selection as its dialog_, so that it can remove it from beneath
    // itself once its loading is over.
    lottery->dialog_ = ScreenOf(s);
    s.mode_ = 2;
    return s.FormBase::Push(lottery);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    if (s.arg1_ == 0) app.ExecEvent(kFarewellEvent);
    if (app.resLottery_) app.resLottery_->Dispose();
    app.resLottery_.reset();
    return s.Pop(-1);
  }
  return true;
}

// Prepares the containers, the ways to pay and the empty carousel, then starts the sample worker;
// updateLottery stays in mode 0 until that worker has ended.
void SubForm::Lottery::initLottery() {
  loadResource(String());
  s.qlist1_.clear();
  for (int32_t i = 0; i < CONTAINERS; ++i) s.qlist1_.push_back(IntArray{16 * i, 0, 0, 0});
  s.qlist3_.clear();
  if (s.lot_) {
    const LotData& lot = *s.lot_;
    // Each row is a payment kind and its count, starting at 1. A kind is offered only if the lot
    // has a price in it, and tickets only while some are in stock. The list can be empty, which is
    // why its readers check the row first.
    if (lot.GetPointCost() >= 1) s.qlist3_.push_back(IntArray{PAY_POINT, 1});
    if (lot.medal_ >= 1) s.qlist3_.push_back(IntArray{PAY_MEDAL, 1});
    if (const auto ticket = lot.GetTicket(); ticket && ticket->GetStock() >= 1) {
      s.qlist3_.push_back(IntArray{PAY_TICKET, 1});
    }
  }
  s.selects_ = {0, 0};
  s.list1_ = IntArray{0, 0, 0, 0};
  s.list2_ = IntArray(0);
  s.lotSampleIndices_ = IntArray(kSampleSlots);
  for (int32_t& v : s.lotSampleIndices_) v = -1;
  s.ThreadStart(THMODE_LOTTERY_SAMPLE, nullptr);
}

// The count of the selected payment row, or 1 when there is none, as for a free draw of a lot
// without any price.
int32_t SubForm::Lottery::count() const {
  const auto row = static_cast<size_t>(s.selects_[1]);
  return s.selects_[1] >= 0 && row < s.qlist3_.size() ? s.qlist3_[row][1] : 1;
}

// The lot's own limit, lowered for tickets to those in stock but never below 1. With a limit of
// 10, 3 tickets allow 3; with 0 tickets it still gives 1, and checkPrice does the refusing.
int32_t SubForm::Lottery::maxCount() const {
  if (!s.lot_) return 1;
  int32_t most = s.lot_->GetMaxCount();
  const auto row = static_cast<size_t>(s.selects_[1]);
  if (s.selects_[1] >= 0 && row < s.qlist3_.size() && s.qlist3_[row][0] == PAY_TICKET) {
    const auto ticket = s.lot_->GetTicket();
    const int64_t stock = ticket ? ticket->GetStock() : 0;
    most = static_cast<int32_t>(std::min<int64_t>(most, std::max<int64_t>(stock, 1)));
  }
  return most;
}

// Steps through the modes: 0 loading, 1 choosing, 2 decided, 3 roulette, 4 falling, 5 result
// waiting for select, 6 pause before choosing again, and 99 leaving. The frame counter starts anew
// with each of them.
bool SubForm::Lottery::updateLottery() {
  AppData& app = AppData::GetInstance();
  if (!s.lot_) return s.Pop(-1);
  if (s.mode_ == 0) {
    s.frame_ += 1;
    FormManager::GetInstance().DrawAllForms();
    if (s.frame_ == kLoadingStop && s.th_) s.thInterrupt_.store(true);
    // Two conditions must hold: the loading has run its minimum of updates, and the worker is
    // gone. Only then is the sample map complete and no longer in use by the worker.
    if (s.frame_ > kLoadingStop && !s.th_) {
      if (s.dialog_) {
        FormManager& forms = FormManager::GetInstance();
        // The selection may have left the manager by itself, so it is popped only if it is still
        // listed.
        if (forms.GetFormIndex(s.dialog_) >= 0) forms.Pop(s.dialog_);
        s.dialog_.reset();
      }
      MakeLotterySampleComplete();
      for (int32_t& v : s.lotSampleIndices_) v = -1;
      UpdateLotterySampleIndices();
      s.frame_ = 0;
      s.lotSampleBegin_ = Now() + kSampleDelay;
      s.lotSampleFrame_ = LOTSAMPLE_FRAMEMIN;
      s.mode_ = 1;
      // A free draw skips the choice and the price check: its count is set to 1 and it starts at
      // once. This comes after the mode is set to 1, because lotteryDecide moves it on to 2.
      if (s.lot_->free_) {
        const auto row = static_cast<size_t>(s.selects_[1]);
        if (row < s.qlist3_.size()) s.qlist3_[row][1] = 1;
        lotteryDecide();
      }
    }
    return true;
  }
  // Leaving is handled before the music call below, so the lottery's music is not started again on
  // the way out.
  if (s.mode_ == 99) {
    s.frame_ += 1;
    return s.frame_ >= kLeaveFrames ? s.Pop(-1) : true;
  }
  app.PlayBgm(kLotteryBgm);
  stepDust();
  Canvas& canvas = *s.canvas_;
  switch (s.mode_) {
    case 1: return updateChoosing();
    case 2:
      if (s.frame_ >= kDecidedFrames) {
        s.mode_ = 3;
        s.frame_ = 0;
      } else if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
        cancel();
      } else {
        s.frame_ += 1;
      }
      return true;
    case 3:
      s.frame_ += 1;
      if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        app.PlaySe(kStopSe);
        // The containers shown at this moment stay in list2_ and become the player's choice. The
        // mode remains 3 until lotteryDrawn moves it to 4 or lotteryFailed cancels.
        lotteryRun();
      } else if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
        cancel();
      } else {
        // Every update shows another random set of the size fixed in lotteryDecide, which makes
        // the roulette's flicker.
        s.list2_ = DistinctContainers(s.lotteryPay_[1]);
      }
      return true;
    case 4: {
      const int32_t steps = canvas.CheckKeyState(Canvas::KEY_SELECT) ? kFastSteps : 1;
      for (int32_t i = 0; i < steps; ++i) {
        // The loop must stop once a group is finished, since stepFall has by then changed the mode
        // or taken the drops away; further steps would run on the wrong state.
        if (stepFall()) break;
      }
      return true;
    }
    case 5:
      s.frame_ += 1;
      if (s.frame_ == 1) app.PlayJingle(kResultJingle, kResultJingleWait);
      // Select is heeded only once switch1_ is set; stepFall clears it on entering this mode.
      if (s.switch1_ && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) handOver();
      return true;
    case 6:
      s.frame_ += 1;
      if (s.frame_ >= (airplaneLot() ? kPausePlane : kPause)) {
        const auto row = static_cast<size_t>(s.selects_[1]);
        if (row < s.qlist3_.size() && s.qlist3_[row][0] == PAY_TICKET) {
          const auto ticket = s.lot_->GetTicket();
          const int64_t stock = ticket ? ticket->GetStock() : 0;
          // The draw has used up tickets, so the count shrinks to what is left: after choosing 5
          // with 2 remaining it becomes 2. It does not fall below 1.
          s.qlist3_[row][1] = static_cast<int32_t>(std::min<int64_t>(s.qlist3_[row][1], std::max<int64_t>(stock, 1)));
        }
        s.lotteryFalling_.clear();
        s.mode_ = 1;
        s.frame_ = 0;
        s.lotSampleBegin_ = Now() + kSampleDelay;
        s.lotSampleFrame_ = LOTSAMPLE_FRAMEMIN;
      }
      return true;
    default: return true;
  }
}

// The frame comes from the clock rather than from counting updates, so the carousel keeps its pace
// on slow devices. Each row's start lies 250 ms ahead, which makes the frame negative at first,
// and the row ends at frame 151, about 7.5 s after its start.
void SubForm::Lottery::rotateSamples() {
  s.lotSampleFrame_ = static_cast<int32_t>((Now() - s.lotSampleBegin_) / kSampleStepMs);
  if (s.lotSampleFrame_ <= kSampleRowEnd) return;
  s.lotSampleBegin_ = Now() + kSampleDelay;
  s.lotSampleFrame_ = LOTSAMPLE_FRAMEMIN;
  for (int32_t i = 0; i < LOTSAMPLE_SHOW; ++i) {
    // The waiting row moves up into view and leaves -1 behind, the mark by which
    // UpdateLotterySampleIndices knows which slots to refill.
    s.lotSampleIndices_[i] = s.lotSampleIndices_[i + LOTSAMPLE_SHOW];
    s.lotSampleIndices_[i + LOTSAMPLE_SHOW] = -1;
  }
  UpdateLotterySampleIndices();
}

bool SubForm::Lottery::updateChoosing() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  bool go = false;
  if (s.dialog_ && s.dialog_->IsClosed()) {
    go = s.dialog_->result_ == 0;
    s.dialog_.reset();
  }
  rotateSamples();
  if (go) {
    lotteryDecide();
    return true;
  }
  const auto row = static_cast<size_t>(s.selects_[1]);
  if (s.selects_[1] >= 0 && row < s.qlist3_.size()) {
    // The reference edits the row itself, so each payment kind keeps its own count.
    int32_t& n = s.qlist3_[row][1];
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) n = std::min(n + 1, maxCount());
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) n = std::max(n - 1, 1);
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && s.selects_[0] == 1) {
    if (checkPrice()) lotteryDecide();
  } else if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    leave();
  }
  return true;
}

// Checks that the chosen payment and, for planes, the free room suffice, and explains a refusal in
// a dialog. It takes nothing; the charge follows in lotteryDrawn, once the prizes exist.
bool SubForm::Lottery::checkPrice() {
  AppData& app = AppData::GetInstance();
  const LotData& lot = *s.lot_;
  const auto row = static_cast<size_t>(s.selects_[1]);
  if (s.selects_[1] < 0 || row >= s.qlist3_.size()) return false;
  const int32_t n = s.qlist3_[row][1];
  switch (s.qlist3_[row][0]) {
    case PAY_TICKET: {
      const auto ticket = lot.GetTicket();
      if (!ticket || ticket->GetStock() < n) {
        s.Push(GameText::LT(u"<0>が\n不足しています", ticket ? ticket->name_ : String()));
        return false;
      }
      break;
    }
    case PAY_MEDAL:
      if (app.GetMedal() < n * lot.medal_) {
        s.FormBase::Push(MakeMedalDialogInfo(GameText::LT(u"<0>が足りません", String(GameText::MEDAL_NAME)),
                                             n * lot.medal_, -1));
        return false;
      }
      break;
    case PAY_POINT:
      if (app.save_->ints[AppData::SAVEI_POINT] < lot.GetPointCost() * n) {
        s.Push(GameText::LT(u"<0>が足りません", String(u"ﾏｲﾙﾎﾟｲﾝﾄ")));
        return false;
      }
      break;
    default: return false;
  }
  if (lot.type_ == LotData::TYPE_AIRPLANE) {
    int64_t owned = static_cast<int64_t>(app.airplanes_.size());
    int64_t room = app.GetAirplaneMax();
    // The trunk counts only after the storage event, with both its planes and its places. With 9
    // of 10 hangar places taken, 2 more planes are refused; with a trunk holding 3 of 5 as well,
    // 12 + 2 fits into 15.
    if (app.CheckAlreadyEvent(kStorageEvent)) {
      owned += static_cast<int64_t>(app.trunkAirplanes_.size());
      room += app.GetTrunkMax();
    }
    if (owned + n > room) {
      s.Push(GameText::LT(u"格納庫に空きがありません\n機体の売却が必要です"), String(u"続行\t戻る"));
      return false;
    }
  }
  return true;
}

// Backs out of a decided or failed draw. Nothing has been charged by then, so there is nothing to
// give back. A free draw never offered a choice to return to, so it leaves the screen instead.
void SubForm::Lottery::cancel() {
  if (s.lot_->free_) {
    leave();
    return;
  }
  s.mode_ = 1;
  s.frame_ = 0;
}

// Only begins the departure: updateLottery counts out mode 99 and then closes the screen.
void SubForm::Lottery::leave() {
  AppData& app = AppData::GetInstance();
  s.mode_ = 99;
  s.frame_ = 0;
  if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->ResetOffscreen();
  app.ExecEvent(kFarewellEvent);
}

void SubForm::Lottery::lotteryDecide() {
  s.mode_ = 2;
  s.frame_ = 0;
  s.lotteryFalling_.clear();
  s.lotteryGroups_.clear();
  s.lotteryDust_.clear();
  for (auto& container : s.qlist1_) {
    container[CONTAINER_OPEN] = 0;
    // RARE governs the look and LUCKY the prize. In a premium lot all containers look rare, yet
    // only those marked LUCKY below make DrawLottery draw a lucky prize.
    container[CONTAINER_RARE] = s.lot_->rare_ > 0 ? 1 : 0;
    container[CONTAINER_LUCKY] = 0;
  }
  // The lucky containers are placed without regard to the player's pick, so a draw may hit none of
  // them. The marks are cleared for all containers first, or those of the previous draw would add
  // up.
  const IntArray lucky = DistinctContainers(s.lot_->id_ == LotData::ID_PARTS ? kLuckyParts : kLucky);
  for (const int32_t c : lucky) {
    s.qlist1_[static_cast<size_t>(c)][CONTAINER_RARE] = 1;
    s.qlist1_[static_cast<size_t>(c)][CONTAINER_LUCKY] = 1;
  }
  s.list1_ = IntArray{0, 0, 0, 0};
  const auto row = static_cast<size_t>(s.selects_[1]);
  // Kind and count are fixed here, and the roulette and the charge use this copy instead of the
  // row. The kind is -1 when there is no payment row.
  s.lotteryPay_ = {s.selects_[1] >= 0 && row < s.qlist3_.size() ? s.qlist3_[row][0] : -1, count()};
  s.list2_ = DistinctContainers(s.lotteryPay_[1]);
}

void SubForm::Lottery::lotteryRun() { s.ThreadStart(THMODE_LOTTERY, nullptr); }

// Takes over the worker's finished draw. The prizes enter the gift buffer and the payment is taken
// before the one save at the end, so that save holds both; a save between the two would record one
// without the other.
bool SubForm::Lottery::lotteryDrawn() {
  AppData& app = AppData::GetInstance();
  LotData& lot = *s.lot_;
  for (const auto& group : s.lotteryGroups_) {
    for (const auto& drop : group) app.lotteryGiftBuffer_.push_back(*drop.prize);
  }
  const int32_t n = s.list2_.IsNull() ? 0 : s.list2_.Length();
  for (int32_t i = 0; i < n; ++i) {
    const auto slot = static_cast<size_t>(s.list2_[i]);
    // The value 1 starts the container's opening; stepFall raises any value above 0 by one per
    // step.
    if (slot < s.qlist1_.size()) s.qlist1_[slot][CONTAINER_OPEN] = 1;
  }
  s.mode_ = 4;
  s.frame_ = 0;
  app.PlaySe(kOpenSe);
  // A free draw uses up the lot's free mark in place of a payment and adds nothing to the lot's
  // totals. Otherwise the price is per container: 3 containers at 5 medals take 15.
  if (lot.free_) {
    lot.free_ = false;
  } else {
    const int32_t kind = s.lotteryPay_[0];
    if (kind == PAY_TICKET) {
      if (const auto ticket = lot.GetTicket()) ticket->AddStock(-n);
    } else if (kind == PAY_MEDAL) {
      Counter::CountUp(Counter::Lottery, n * lot.medal_, s.lot_);
      app.SubMedal(n * lot.medal_, CoinLogType::GAME, IntArray(0));
    } else if (kind == PAY_POINT) {
      app.SubPoint(n * lot.GetPointCost());
    }
    lot.totalCount_ += n;
    if (kind == PAY_POINT) lot.pointCount_ += n;
  }
  app.AutoSave();
  return true;
}

// A failed draw happens before lotteryDrawn charges anything, so going back is all that is needed.
void SubForm::Lottery::lotteryFailed() { cancel(); }

// --- the fall and the hand-over ------------------------------------------------

bool SubForm::Lottery::stepFall() {
  s.frame_ += 1;
  if (s.list1_.Length() > 3) s.list1_[3] += 1;
  // A group is taken over only when no prizes are falling, and leaves lotteryGroups_ at once. What
  // remains there is exactly what is still to fall, and handOver relies on this to see whether it
  // has handed over the last group.
  if (s.lotteryFalling_.empty() && !s.lotteryGroups_.empty()) {
    s.lotteryFalling_ = std::move(s.lotteryGroups_.front());
    s.lotteryGroups_.erase(s.lotteryGroups_.begin());
  }
  const int32_t n = static_cast<int32_t>(s.lotteryFalling_.size());
  for (int32_t i = 0; i < n; ++i) stepDrop(s.lotteryFalling_[static_cast<size_t>(i)], i, n);
  for (auto& container : s.qlist1_) {
    if (container[CONTAINER_OPEN] > 0) container[CONTAINER_OPEN] += 1;
  }
  // All prizes of the group must have reached mode 3. An empty group passes this test as well, so
  // it cannot hold up the screen.
  const bool done = std::all_of(s.lotteryFalling_.begin(), s.lotteryFalling_.end(),
                                [](const LotteryDrop& d) { return d.params[LOTPARAM_MODE] == 3; });
  if (!done) return false;
  // A plane is handed over as soon as it has landed, since a screen of its own presents it. Other
  // prizes stay on view in mode 5 until the player confirms.
  if (airplaneLot()) {
    handOver();
  } else {
    s.mode_ = 5;
    s.frame_ = 0;
    s.switch1_ = false;
  }
  return true;
}

// Moves one prize through its own modes: 0 waits and sets up, 1 falls and bounces, 2 shows a
// landed part or item, 4 and 5 show a landed plane, and 3 is done. All measures are per step, so
// holding select speeds up everything alike.
void SubForm::Lottery::stepDrop(LotteryDrop& drop, int32_t index, int32_t count) {
  AppData& app = AppData::GetInstance();
  auto& p = drop.params;
  const DataPack& prize = *drop.prize;
  const bool planeLot = airplaneLot();
  p[LOTPARAM_FRAME] += 1;
  switch (p[LOTPARAM_MODE]) {
    case 0: {
      if (p[LOTPARAM_FRAME] < 2) break;
      const int32_t viewHeight = GameView::GetInstance().GetHeight();
      const auto plane = prize.GetPlane();
      const int32_t container = planeLot && plane && plane->GetData() ? plane->GetData()->container_ : 0;
      p[LOTPARAM_MODE] = 1;
      p[LOTPARAM_FRAME] = 0;
      // Spreads the group 45 apart around the middle: three prizes stand at -45, 0 and 45, two at
      // -22 and 23.
      p[LOTPARAM_X] = 45 * index + (45 - 45 * count) / 2;
      p[LOTPARAM_Y] = 0;
      p[LOTPARAM_H] = planeLot ? viewHeight + 60 : viewHeight - 40;
      p[LOTPARAM_VH] = 0;
      p[LOTPARAM_SEB] = plane ? kPlaneBank : prize.GetItem() ? kItemBank : kPartsBank;
      p[LOTPARAM_HEAD] = planeLot ? 2 * container : 0;
      if (Special(prize)) {
        // A plane's picture index is twice its container kind, plus 1 if special, so kind 3 gives
        // 6 or 7. Parts and items use 0, or 2 if special.
        p[LOTPARAM_HEAD] = 2 * container + 1 + (plane ? 0 : 1);
        if (prize.optL_[0] == 2) p[LOTPARAM_SHINE] = 1;
      }
      break;
    }
    case 1: {
      const int32_t v = p[LOTPARAM_VH];
      p[LOTPARAM_VH] = v - 1;
      p[LOTPARAM_H] += p[LOTPARAM_VH];
      if (p[LOTPARAM_H] > 0) break;
      // The prize rebounds with a sixth of its landing speed: hitting at 24 it rises at 4. A
      // landing speed under 12 gives less than 2, which ends the bouncing. The next line's test
      // for 0 keeps its division valid.
      p[LOTPARAM_VH] = (1 - v) / 6;
      p[LOTPARAM_H] = v - 1 == 0 ? 0 : p[LOTPARAM_VH] * (p[LOTPARAM_H] / (v - 1));
      if (std::abs(p[LOTPARAM_VH]) < 2) {
        p[LOTPARAM_VH] = 0;
        if (planeLot) {
          const auto plane = prize.GetPlane();
          const bool known = plane && plane->GetData() && plane->GetData()->isAcquire_;
          // A plane model the player already has is shown for 54 steps, a new one for 100.
          p[LOTPARAM_MODE] = known ? 4 : 5;
          p[LOTPARAM_FRAME] = 0;
        } else {
          p[LOTPARAM_MODE] = 2;
          // The negative start staggers the group: the first prize is done after 50 steps, the
          // third starts at -70 and needs 120, and each landing sound comes 35 steps after the one
          // before.
          p[LOTPARAM_FRAME] = -35 * index;
        }
        break;
      }
      const int32_t x = p[LOTPARAM_X];
      const int32_t y = p[LOTPARAM_Y];
      if (planeLot) {
        int32_t e = 0;
        const auto& res = app.resLottery_;
        if (res && kPlaneBank < res->seb.Length() && res->seb[kPlaneBank]) {
          const IntArray sprite = res->seb[kPlaneBank]->GetSprite(p[LOTPARAM_HEAD], 1);
          if (!sprite.IsNull() && sprite.Length() > 4) e = sprite[4] / 2;
        }
        e = std::abs(e);
        // Dust rises every 26 across the sprite's half extent e, faster towards the edges: with e
        // = 52 it starts at -52, -26, 0, 26 and 52 with speeds -300, -150, 0, 150 and 300. Without
        // a sprite e is 0, which gives a single still puff and must not be divided by.
        for (int32_t offset = -e; offset <= e; offset += 26) {
          const int32_t vx = e == 0 ? 0 : std::abs(offset) * 300 / e * (offset < 0 ? -1 : 1);
          s.lotteryDust_.push_back({0, 0, x + offset, y, 0, vx, 0, 0});
        }
        app.PlaySe(kPlaneBounceSe);
      } else {
        s.lotteryDust_.push_back({0, 0, x - 13, y, 0, -300, 0, 0});
        s.lotteryDust_.push_back({0, 0, x + 13, y, 0, 300, 0, 0});
        app.PlaySe(kBounceSe);
      }
      break;
    }
    case 2:
      if (p[LOTPARAM_FRAME] == 19) app.PlaySe(kLandedSe);
      if (p[LOTPARAM_FRAME] > 49) p[LOTPARAM_MODE] = 3;
      break;
    case 4:
      if (p[LOTPARAM_FRAME] >= 54) p[LOTPARAM_MODE] = 3;
      break;
    case 5:
      if (p[LOTPARAM_FRAME] > 99) p[LOTPARAM_MODE] = 3;
      break;
    default: break;
  }
}

// Moves the fallen group into the player's belongings, and takes each prize out of the gift buffer
// in the same pass, so that no prize is left in both places when the game is saved.
void SubForm::Lottery::handOver() {
  AppData& app = AppData::GetInstance();
  for (const auto& drop : s.lotteryFalling_) {
    const DataPack& prize = *drop.prize;
    if (const auto parts = prize.GetParts()) {
      app.AddStockParts(parts);
      if (const auto model = parts->GetData()) model->new_ = false;
    } else if (const auto plane = prize.GetPlane()) {
      if (const auto& model = plane->GetData()) model->SetAcquire();
      // The room is tested before the plane is added, so the count does not yet include it.
      if (static_cast<int32_t>(app.airplanes_.size()) < app.GetAirplaneMax()) plane->Regist();
      app.AddAirplane(plane);
      auto shown = std::make_shared<SubForm>(TYPE_GET_AIRPLANE);
      shown->airplane_ = plane;
      shown->arg1_ = 1;
      s.FormBase::Push(shown);
    } else if (const auto item = prize.GetItem()) {
      item->AddStock(1);
      if (const auto& record = item->GetData()) record->new_ = false;
    }
    auto& buffer = app.lotteryGiftBuffer_;
    // The buffer holds copies of the prizes, so the entry is found by its data_. Only the first
    // match is erased, one entry for each prize handed over.
    const auto held = std::find_if(buffer.begin(), buffer.end(),
                                   [&prize](const DataPack& gift) { return gift.data_ == prize.data_; });
    if (held != buffer.end()) buffer.erase(held);
  }
  // With groups still to fall, this goes back to mode 4 without saving; the save below comes after
  // the last one. The save made in lotteryDrawn still has the prizes in its gift buffer until
  // then.
  if (!s.lotteryGroups_.empty()) {
    s.lotteryFalling_.clear();
    s.mode_ = 4;
    s.frame_ = 0;
    return;
  }
  app.AutoSave();
  s.mode_ = 6;
  s.frame_ = 0;
  // Planes disappear at once, while other prizes stay in place through the pause and are cleared
  // at the end of mode 6.
  if (airplaneLot()) s.lotteryFalling_.clear();
}

void SubForm::Lottery::stepDust() {
  auto& dust = s.lotteryDust_;
  // Walking backwards allows erasing on the way: erase returns the position after the removed
  // entry, and the next decrement lands on the entry before it, so none is skipped.
  for (auto it = dust.end(); it != dust.begin();) {
    --it;
    auto& d = *it;
    bool gone = false;
    // Entries 2 to 4 are the position, 5 to 7 the speed in hundredths, which loses a hundredth per
    // step. A speed of 300 moves 3 in the first step, then drops to 297 and moves 2. The puff is
    // gone after 10 steps.
    if (d[0] == 0) {
      d[2] += d[5] / 100;
      d[3] += d[6] / 100;
      d[4] += d[7] / 100;
      d[5] = d[5] * 99 / 100;
      d[6] = d[6] * 99 / 100;
      d[1] += 1;
      gone = d[1] > 9;
    } else if (d[0] == 1 || d[0] == 2) {
      d[1] += 1;
      gone = d[1] >= 10;
    }
    if (gone) it = dust.erase(it);
  }
}

}  // namespace game
