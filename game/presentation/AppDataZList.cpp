// The depth-sorted draw lists of AppData: insertion, the sort and the
// renderer of the record types that draw from sprite banks, fonts and
// plain shapes.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/MeshManager.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/ZExtension.h"
#include "game/core/DebugForm.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

using orvel::Graphics;

namespace {

constexpr int32_t ZLIST_START = 5;
constexpr int32_t ZLIST_GROWTH = 10;
constexpr int32_t LAYOUT_RUNS_MAX = 19;

// The first and last line of a layer value, or nullopt for all lines.
std::optional<std::pair<int32_t, int32_t>> LayerRange(int32_t layer) {
  if (layer == -1) return std::nullopt;
  if ((layer & 0x00FFFF00) != 0) return std::make_pair((layer >> 16) & 255, (layer >> 8) & 255);
  return std::make_pair(layer & 255, layer & 255);
}

float F(int32_t v) { return static_cast<float>(v); }

const std::shared_ptr<orvel::Seb>& Bank(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length() || !res->seb[seb]) {
    throw sys::ArgumentOutOfRangeException(u"sprite bank");
  }
  return res->seb[seb];
}

// A frame of a bank, whole or line by line over the layer range.
void DrawLayered(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, DrawRecords::ConstRow o) {
  const auto& bank = Bank(res, o[AppData::GOBJP_SEB]);
  const float x = F(o[AppData::GOBJP_X]), y = F(o[AppData::GOBJP_Y]);
  const auto range = LayerRange(o[AppData::GOBJP_LAYER]);
  if (!range) {
    bank->DrawFrame(g, x, y, res->img, o[AppData::GOBJP_FRAME], -1);
    return;
  }
  for (int32_t line = range->first; line <= range->second; ++line) {
    bank->DrawFrame(g, x, y, res->img, o[AppData::GOBJP_FRAME], line);
  }
}

}  // namespace

void AppDataScene::InitZLists() {
  gameObjects_ = Array<DrawRecords>(ZLIST_END);
  for (int32_t l = 0; l < ZLIST_END; ++l) gameObjects_[l] = DrawRecords(ZLIST_START);
}

void AppDataScene::ClearZSortObjects(int32_t listId) {
  gameObjectSize_[listId] = 0;
  ZExtension::Clear(listId);
  auto& arguments = gameObjectArguments_[listId];
  if (!arguments) arguments = std::make_shared<orvel::FastVector<sys::ObjectPtr>>();
  for (int32_t i = 0; i < arguments->elementCount; ++i) arguments->SetElementAt(nullptr, i);
  arguments->RemoveAllElementsKeep();
}

void AppDataScene::ClearZSortObjects() {
  for (int32_t l = 0; l < ZLIST_END; ++l) ClearZSortObjects(l);
}

int32_t AppDataScene::InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                                  int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                                  float rotate, int32_t localX, int32_t localY, int32_t alpha, int32_t blendColor) {
  const int32_t n = gameObjectSize_[zlist];
  DrawRecords& list = gameObjects_[zlist];
  if (n >= list.Length()) list.Resize(list.Length() + ZLIST_GROWTH);
  const DrawRecords::Row o = list[n];
  o[GOBJP_TYPE] = type;
  o[GOBJP_ID] = id;
  o[GOBJP_DEPTH] = depth;
  o[GOBJP_SEB] = seb;
  o[GOBJP_FRAME] = frame;
  o[GOBJP_X] = x;
  o[GOBJP_Y] = y;
  o[GOBJP_FLAG] = flag;
  o[GOBJP_LAYER] = layer;
  o[GOBJP_ANGLE] = sys::ToInt(rotate * 100);
  o[GOBJP_SCALE_X] = scaleX;
  o[GOBJP_SCALE_Y] = scaleY;
  o[GOBJP_LOCAL_X] = localX;
  o[GOBJP_LOCAL_Y] = localY;
  o[GOBJP_ALPHA] = alpha;
  o[GOBJP_BLEND] = blendColor;
  gameObjectSize_[zlist] = n + 1;
  return n;
}

namespace {

// Keys of a bucket up to this many are left to the closing insertion sort.
constexpr int32_t SMALL_BUCKET = 16;

// Spreads the keys of src[0, n), whose high words run from lo to hi (lo <
// hi), into dst in bucket order: about n buckets of equal spans of high
// words, and so on into every bucket of more than SMALL_BUCKET keys and
// more than one high word. Afterwards a key is out of order only within a
// small bucket; src is left as scratch. counts is a stack of bucket bounds,
// this call's from base.
void Spread(uint64_t* src, uint64_t* dst, int32_t n, uint32_t lo, uint32_t hi, std::vector<int32_t>& counts,
            size_t base) {
  const auto bits = static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(n)));
  const size_t buckets = size_t{1} << bits;
  const int32_t shift = std::max(0, static_cast<int32_t>(std::bit_width(hi - lo)) - bits);
  if (counts.size() < base + buckets + 1) counts.resize(base + buckets + 1);
  int32_t* c = counts.data() + base;
  std::fill(c, c + buckets + 1, 0);
  const auto bucket = [lo, shift](uint64_t k) { return ((static_cast<uint32_t>(k >> 32) - lo) >> shift) + 1; };
  for (int32_t i = 0; i < n; ++i) ++c[bucket(src[i])];
  bool big = false;
  for (size_t b = 1; b <= buckets; ++b) {
    big = big || c[b] > SMALL_BUCKET;
    c[b] += c[b - 1];
  }
  // c[b] starts bucket b and ends it once its keys are placed.
  for (int32_t i = 0; i < n; ++i) dst[c[bucket(src[i]) - 1]++] = src[i];
  if (!big) return;
  int32_t start = 0;
  for (size_t b = 0; b < buckets; ++b) {
    const int32_t end = counts[base + b];
    if (end - start > SMALL_BUCKET) {
      uint32_t low = UINT32_MAX, high = 0;
      for (int32_t i = start; i < end; ++i) {
        low = std::min(low, static_cast<uint32_t>(dst[i] >> 32));
        high = std::max(high, static_cast<uint32_t>(dst[i] >> 32));
      }
      if (low != high) {
        Spread(dst + start, src + start, end - start, low, high, counts, base + buckets + 1);
        std::copy(src + start, src + end, dst + start);
      }
    }
    start = end;
  }
}

// The sort of the keys by their high words, the low words breaking ties
// (the keys are unique): a spread into buckets, then an insertion sort that
// has only the keys of each small bucket to move. The high words run from
// lo to hi (lo < hi); the sorted keys are in scratch, keys left as scratch.
void SortKeys(uint64_t* keys, uint64_t* scratch, int32_t n, uint32_t lo, uint32_t hi, std::vector<int32_t>& counts) {
  Spread(keys, scratch, n, lo, hi, counts, 0);
  for (int32_t i = 1; i < n; ++i) {
    const uint64_t k = scratch[i];
    int32_t j = i;
    for (; j > 0 && scratch[j - 1] > k; --j) scratch[j] = scratch[j - 1];
    scratch[j] = k;
  }
}

}  // namespace

void AppDataScene::Zsort(int32_t zlist, int32_t offsetDepth) {
  const int32_t n = gameObjectSize_[zlist];
  if (n == 0) return;
  DrawRecords& list = gameObjects_[zlist];
  // The resolver rewrites the depths from the registered outlines, and the
  // children of linked records move just in front of their parents.
  if (ZExtension::IsEnable()) {
    ZExtension::Execute(zlist, offsetDepth, list, n);
    ZHierarchy::Execute(zlist, list, n);
  }
  if (gameObjectDepth_.Length() < n) {
    gameObjectDepth_ = LongArray(n);
    gameObjectDepthSwap_ = LongArray(n);
  }
  // The depth in the high word (its sign flipped, so unsigned order is the
  // depths' order), the position in the low: sorted by the high word,
  // stably, equal depths keep their insertion order. A list already in
  // order stays as it is.
  auto* keys = reinterpret_cast<uint64_t*>(gameObjectDepth_.Data());
  auto* sorted = reinterpret_cast<uint64_t*>(gameObjectDepthSwap_.Data());
  const int32_t* depth = list.Data() + GOBJP_DEPTH;
  uint32_t lo = UINT32_MAX, hi = 0, previous = 0;
  bool ordered = true;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t d = static_cast<uint32_t>(depth[static_cast<size_t>(i) * DrawRecords::WIDTH]) ^ 0x80000000u;
    ordered = ordered && d >= previous;
    previous = d;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    keys[i] = (uint64_t{d} << 32) | static_cast<uint32_t>(i);
  }
  if (ordered) return;
  SortKeys(keys, sorted, n, lo, hi, gameObjectBuckets_);
  list.Gather(n, [sorted](int32_t k) { return static_cast<int32_t>(sorted[k] & 0xFFFFFFFF); });
}

std::shared_ptr<orvel::ResourceManager> AppDataScene::GetResource(int32_t objType) const {
  switch (objType) {
    case GOBJTYPE_CHARA: return resBody_;
    case GOBJTYPE_GAME: return resGame_;
    case GOBJTYPE_COM: return resCom_;
    case GOBJTYPE_BATTLE: return resBattle_;
    case GOBJTYPE_FIELD: return resField_;
    case GOBJTYPE_STAGE:
    case GOBJTYPE_SKY: return resStage_;
    case GOBJTYPE_RUNWAY: return resRunway_;
    case GOBJTYPE_PLANE: return resAirplane_;
    case GOBJTYPE_PARTS: return resParts_;
    case GOBJTYPE_BULLET: return resBullet_;
    case GOBJTYPE_EFFECT: return resEffect_;
    case GOBJTYPE_PUB: return resPub_;
    case GOBJTYPE_HANGAR: return resHangar_;
    default: return nullptr;
  }
}

void AppDataScene::DrawZSortObjects(Graphics& g, int32_t zlist, int32_t typeBits, bool useDepth) {
  const bool modeSet = g.GetRenderModeOperator() != 0 || g.GetRenderModeSrcRatio() != 255;
  orvel::MeshManager* meshes = g.GetMeshManager();
  const int32_t n = gameObjectSize_[zlist];
  const DrawRecords& list = gameObjects_[zlist];
  drawZList_ = zlist;
  for (int32_t i = 0; i < n; ++i) {
    const DrawRecords::ConstRow o = list[i];
    const int32_t type = o[GOBJP_TYPE];
    if ((typeBits & (1 << (type & 31))) == 0) continue;
    const int32_t flag = o[GOBJP_FLAG];
    if ((flag & GOBJPFLAG_NIGHT) != 0 && modeSet) continue;
    if ((flag & GOBJPFLAG_NOTRANS) != 0 && g.GetRenderModeOperator() == 1 && g.GetRenderModeSrcRatio() < 255) continue;

    bool renderPushed = true;
    const int32_t alpha = o[GOBJP_ALPHA];
    if ((flag & GOBJPFLAG_NIGHT) != 0) {
      g.PushRenderMode(0, 96, 0);
    } else if (alpha == 255) {
      renderPushed = false;
    } else if (alpha >= -999 && alpha <= 999) {
      g.PushRenderMode(1, alpha, 255 - alpha);
    } else if (alpha >= 1000 && alpha <= 1999) {
      g.PushRenderMode(0, alpha - 1000, 0);
    } else if (alpha >= 2000 && alpha <= 2999) {
      g.PushRenderMode(1, alpha - 2000, 255);
    } else {
      renderPushed = false;
    }
    const bool matrixPushed = o[GOBJP_ANGLE] != 0 || o[GOBJP_SCALE_X] != 100 || o[GOBJP_SCALE_Y] != 100 ||
                              o[GOBJP_LOCAL_X] != 0 || o[GOBJP_LOCAL_Y] != 0;
    if (matrixPushed) {
      orvel::Matrix m;
      m.PostTranslate(F(o[GOBJP_LOCAL_X]), F(o[GOBJP_LOCAL_Y]));
      m.PostScale(F(o[GOBJP_SCALE_X]) / 100.0f, F(o[GOBJP_SCALE_Y]) / 100.0f, 0, 0);
      m.PostRotate(F(o[GOBJP_ANGLE]) / 100.0f, 0, 0);
      g.PushMatrix(m);
    }
    const bool blendPushed = o[GOBJP_BLEND] != 0;
    if (blendPushed) g.PushBlendMode(1, o[GOBJP_BLEND]);
    try {
      if (useDepth && meshes != nullptr) meshes->SetDepth(o[GOBJP_DEPTH], false);
      DrawZSortObject(g, o);
    } catch (const std::exception& e) {
      orvel::Log::Info(&e);
    }
    if (blendPushed) g.PopBlendMode();
    if (matrixPushed) g.PopMatrix();
    if (renderPushed) g.PopRenderMode();
  }
}

void AppDataScene::DrawZSortObject(Graphics& g, DrawRecords::ConstRow o) {
  const int32_t x = o[GOBJP_X], y = o[GOBJP_Y], seb = o[GOBJP_SEB], frame = o[GOBJP_FRAME];
  switch (const int32_t type = o[GOBJP_TYPE]) {
    // People, balloons, fighters and emblems (game/presentation).
    case GOBJTYPE_FUKIDASHI:
      App().DrawFukidashi(g, F(x), F(y), frame, o[GOBJP_LAYER], false);
      break;
    case GOBJTYPE_CHARA:
      DrawHuman(g, x, y, seb, frame, o[GOBJP_ID], o[GOBJP_FLAG], 0, o[GOBJP_LAYER]);
      break;
    case GOBJTYPE_RESIDENT:
    {
      // A record may outlive the character it names (a slot emptied between
      // the insertion and the draw): the record is refused like any other
      // failed draw, logged, and the list goes on.
      const std::shared_ptr<Character>& chara = characters_[o[GOBJP_ID]];
      if (!chara) throw sys::NullReferenceException();
      DrawResident(g, x, y, seb, frame, *chara, o[GOBJP_LAYER]);
      break;
    }
    case GOBJTYPE_FIGHTER: {
      const auto range = GetLayerRange(o[GOBJP_LAYER]);
      const auto& fighter = fighters_.at(static_cast<size_t>(o[GOBJP_ID]));
      DrawFighter(g, x, y, *fighter, frame, 0, range ? (*range)[0] : 0, range ? (*range)[1] : 100);
      break;
    }
    case GOBJTYPE_EMBLEM: {
      const auto image = GetEmblemImage(o[GOBJP_ID], (seb >> 8) & 255, seb & 255,
                                        DebugForm::SURFACE_ENABLE ? (frame >> 16) & 255 : 0,
                                        (frame >> 8) & 255, frame & 255);
      if (!image) break;
      const bool plain = g.GetRenderModeOperator() == 0 && g.GetRenderModeSrcRatio() == 255;
      if (plain) g.PushRenderMode(1, 220, 35);
      g.DrawImage(image, F(x), F(y));
      if (plain) g.PopRenderMode();
      break;
    }
    // Shadows, carts, laboratory records, part icons, enchantment tickers
    // and construction signs (game/presentation/AppDataSceneRecords.cpp).
    case GOBJTYPE_FIGHTER_SHADOW:
    case GOBJTYPE_PARTS_CART:
    case GOBJTYPE_LABO_PROGRESS:
    case GOBJTYPE_LABO_SHUTTER:
    case GOBJTYPE_LABO_PARTS:
    case GOBJTYPE_PARTS_ICON:
    case GOBJTYPE_ENCHANT:
    case GOBJTYPE_BUILD_INFO:
      DrawZSortSceneObject(g, o);
      break;
    case GOBJTYPE_COM:
      // The whole miss mark is a text in simplified Chinese.
      if (seb == RESCOM_MISS && o[GOBJP_LAYER] == -1 && orvel::Language::GetLanguageCode() == String(u"zh-CN")) {
        g.PushFont(8);
        const sys::ScopeGuard font([&g] { g.PopFont(); });
        g.SetColor(252, 224, 154);
        g.DrawStringBold(String(u"失误"), F(x), F(y), Graphics::MAROON);
      } else {
        DrawLayered(g, resCom_, o);
      }
      break;
    case GOBJTYPE_GAME:
    case GOBJTYPE_BATTLE:
    case GOBJTYPE_FIELD:
    case GOBJTYPE_STAGE:
    case GOBJTYPE_RUNWAY:
    case GOBJTYPE_PLANE:
    case GOBJTYPE_PUB:
    case GOBJTYPE_HANGAR:
      DrawLayered(g, GetResource(type), o);
      break;
    case GOBJTYPE_MAPCHIP:
      DrawLayered(g, resMapChip_, o);
      break;
    case GOBJTYPE_PARTS:
    case GOBJTYPE_BULLET:
    case GOBJTYPE_EFFECT: {
      const auto& res = GetResource(type);
      Bank(res, seb);
      res->DrawSeb(g, F(x), F(y), seb, frame);
      break;
    }
    case GOBJTYPE_VAPOUR: {
      const int32_t a = orvel::Graph::Easing(200, 0, 30, frame, 60);
      const auto x2 = static_cast<int16_t>(static_cast<uint32_t>(seb) >> 16);
      const auto y2 = static_cast<int16_t>(seb & 0xFFFF);
      g.PushRenderMode(1, a, 255 - a);
      g.SetColor(255, 255, 255);
      g.DrawLine(F(x), F(y), F(x2), F(y2), 1.0f);
      g.PopRenderMode();
      break;
    }
    case GOBJTYPE_AFTERBURNER: {
      Bank(resCom_, seb);
      const int32_t e = orvel::Graph::Easing(0, 80, 40, frame, -50);
      const int32_t b = orvel::Graph::Easing(0, 200, 80, frame % 80, 0);
      const int32_t c = b < 101 ? b : 200 - b;
      const int32_t w = e + (frame % 2) * 20;
      const int32_t s1 = c * w / 100;
      g.PushRenderMode(1, s1, 255 - s1 * 75 / 100);
      resCom_->DrawSeb(g, F(x), F(y), seb, 0);
      g.PopRenderMode();
      const int32_t s2 = (100 - c) * w / 100;
      g.PushRenderMode(1, s2, 255 - s2 * 75 / 100);
      resCom_->DrawSeb(g, F(x), F(y), seb, 1);
      g.PopRenderMode();
      break;
    }
    case GOBJTYPE_DAMAGE: {
      const int32_t kind = seb & 255;
      const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(seb) >> 16);
      int32_t font = RESCOM_NUM_DMG1;
      if (kind == 1) {
        Bank(resBattle_, RESBATTLE_CRITICAL);
        resBattle_->DrawSebAnchor(g, F(x), F(y - 1), RESBATTLE_CRITICAL, 0, 66);
        font = RESCOM_NUM_DMG2;
      }
      Bank(resCom_, font);
      App().DrawNumImage(g, font, value, F(x), F(y), 0, 2);
      break;
    }
    case GOBJTYPE_NUMBER: {
      Bank(resCom_, seb);
      const auto id = static_cast<uint32_t>(o[GOBJP_ID]);
      const String header(static_cast<char16_t>(id >> 16), 1);
      const String footer(static_cast<char16_t>(id & 0xFFFF), 1);
      App().DrawNumImage(g, seb, header, frame, footer, F(x), F(y), 0, o[GOBJP_LAYER]);
      break;
    }
    case GOBJTYPE_GAUGE:
      g.SetColor(0, 22, 41);
      g.FillRect(F(x - 8), F(y - 3), 16, 8);
      g.SetColor(255, 255, 255);
      g.FillRect(F(x - 7), F(y - 2), 14, 6);
      g.SetColor(35, 94, 146);
      g.FillRect(F(x - 6), F(y - 1), 12, 4);
      g.SetColor(154, 255, 17);
      g.FillRect(F(x - 5), F(y), F(frame * 10 / 100), 2);
      break;
    case GOBJTYPE_EFFECT_OBJECT: {
      const int32_t index = o[GOBJP_ID];
      if (index < 0 || index >= static_cast<int32_t>(effectObjectBuffer_.size())) break;
      const EffectPtr& effect = effectObjectBuffer_[static_cast<size_t>(index)];
      if (!effect || effect->image_.IsNull()) break;
      int32_t f = frame;
      const IntArray& image = effect->image_;
      if (!effect->Check(EffectData::FLAG_LOOP) && image[0] == EffectData::IMGTYPE_SEB && image.Length() > 1 &&
          resEffect_ && !resEffect_->seb.IsNull() && image[1] >= 0 && image[1] < resEffect_->seb.Length() &&
          resEffect_->seb[image[1]]) {
        f = std::min(f, resEffect_->seb[image[1]]->GetMaxFrame() - 1);
      }
      DrawEffect(g, effect->view_, x, y, effect.get(), image, f);
      break;
    }
    case GOBJTYPE_SKY: {
      const auto& bank = Bank(resStage_, seb);
      bank->DrawRect(g, F(x), F(y), F(bank->GetBRect(frame).Width), F(o[GOBJP_LAYER]), frame,
                     orvel::Seb::WrapModes::Repeat, orvel::Seb::WrapModes::Clamp);
      break;
    }
    default:
      // Types 1, 19, 20 and those above 35 draw nothing.
      break;
  }
}

IntArray AppDataScene::DrawLayout(int32_t zlist, const std::shared_ptr<orvel::ResourceManager>& res, int32_t x, int32_t y,
                             int32_t depth, int32_t seb, int32_t frame) {
  static const Array<IntArray> results = [] {
    Array<IntArray> table(LAYOUT_RUNS_MAX + 1);
    for (int32_t k = 0; k <= LAYOUT_RUNS_MAX; ++k) table[k] = IntArray(k);
    return table;
  }();
  const auto runs = Bank(res, seb)->GetDepthInfo(frame, 200, 0);
  const int32_t type = res == resGame_ ? GOBJTYPE_GAME : GOBJTYPE_COM;
  // The shared tables serve the usual frames; a frame of more runs gets an
  // array of its own, so every run is drawn.
  const IntArray result = runs.Length() > LAYOUT_RUNS_MAX ? IntArray(runs.Length()) : results[runs.Length()];
  for (int32_t i = 0; i < runs.Length(); ++i) {
    const auto& run = runs[i];
    result[i] = InsertGameObject(zlist, type, -1, depth + run->depth, seb, frame, x, y, 0,
                                 (run->start << 16) | (run->GetLast() << 8), 100, 100, 0, 0, 0, 255, 0);
  }
  return result;
}

}  // namespace game
