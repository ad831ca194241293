// Aircraft on the screen: the body lines of a fighter with its pilot, tyres,
// propellers and coloured model images; single aircraft drawn through
// fighters kept in a per-frame cache; emblem images cut from the emblem
// sheet and kept in a small most-recently-used buffer.

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;
using orvel::Seb;
using presentation::Piece;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// Null stands for a missing resource set, an id out of range or an empty slot alike; DrawFighter
// skips a line whose image ends up null.
std::shared_ptr<orvel::Image> ImageOf(const std::shared_ptr<orvel::ResourceManager>& res, int32_t id) {
  if (!res || res->img.IsNull() || id < 0 || id >= res->img.Length()) return nullptr;
  return res->img[id];
}

// Copies the pointers of the arms row, so the fighter cache can later tell by identity whether an
// arm was swapped. An aircraft without that row gives an empty list, which still compares equal to
// another empty list.
std::vector<std::shared_ptr<Parts>> ArmsOf(const Airplane& plane) {
  std::vector<std::shared_ptr<Parts>> arms;
  if (plane.parts_.IsNull() || plane.parts_.Length() <= Airplane::PARTS_ARMS) return arms;
  const auto& row = plane.parts_[Airplane::PARTS_ARMS];
  for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) arms.push_back(row[i]);
  return arms;
}

// The pilot's aura is hidden while the battle itself runs.
bool InBattle(const AppData& app) {
  const auto current = FormManager::GetInstance().GetCurrentForm();
  // Being on the battle form is not enough: in its states other than STATE_BATTLE the aura still
  // shows.
  if (!current || current != app.frmBattle_) return false;
  const auto* battle = dynamic_cast<const BattleForm*>(current.get());
  return battle != nullptr && battle->state_ == BattleForm::STATE_BATTLE;
}

}  // namespace

// ---- fighters ------------------------------------------------------------------------

void AppDataScene::DrawFighter(Graphics& g, int32_t x, int32_t y, Fighter& fighter, int32_t frame, int32_t shadow,
                          int32_t beginLayer, int32_t lastLayer) {
  // A creature takes its own path, which receives no shadow flag and so applies no subduction_.
  if (fighter.creature_) {
    DrawCreatureFighter(g, x, y, fighter, frame, beginLayer, lastLayer);
    return;
  }
  if (!fighter.airplane_) return;
  const auto bank = fighter.airplane_->GetSeb();
  if (!bank) return;
  const auto& sprites = bank->GetSprites(frame);
  lastLayer = std::min(lastLayer, sprites.Length() - 1);
  if (lastLayer < beginLayer) return;
  const int32_t c = fighter.airplane_->color_;
  const auto& pilot = fighter.pilot_;
  for (int32_t line = std::max(beginLayer, 0); line <= lastLayer; ++line) {
    if (sprites[line].IsNull()) continue;
    Piece p(sprites[line]);
    const int32_t t = p.tex;
    if (t < 0) continue;
    // Ids up to 99 start with the shared aircraft image; the branches below may replace it or
    // change the piece's rectangle. Ids without a branch, such as 5 or 30, are drawn with it
    // unchanged.
    std::shared_ptr<orvel::Image> image = t <= 99 ? ImageOf(resAirplane_, t) : nullptr;
    int32_t aura = -1;
    if (t == 1) {
      if (!pilot || !fighter.pilotVisible_) continue;
      image = ImageOf(resBody_, pilot->GetBody(0) + 10);
      // The line is laid out for cells of 30 pixels, the body sheet has cells of 50. Dividing
      // first picks the cell: u 60 is cell 2 and becomes 100. The larger cell is then moved 5 left
      // and 20 up.
      p.u = p.u / 30 * 50;
      p.v = p.v / 30 * 50;
      p.w = 50;
      p.h = 50;
      p.tx -= 5;
      p.ty -= 20;
    } else if (t == 0) {
      if (!pilot || !fighter.pilotVisible_) continue;
      // When the head picture is not there, the shared image 0 chosen above stays in use and the
      // pilot is logged.
      if (auto head = ImageOf(resHead_, pilot->head_)) {
        image = std::move(head);
      } else {
        orvel::Log::Info(u"name: " + orvel::JString::ValueOf(pilot->id_) + u":" + pilot->name_, nullptr);
      }
      if (pilot->auraLevel_ != -1 && !InBattle(App())) {
        // Two frames per level, changing every second loop count: level 0 alternates between 40
        // and 41, level 1 between 42 and 43. A level of -1 means no aura.
        aura = 40 + 2 * pilot->auraLevel_ + (FormManager::GetInstance().loopCounter_ / 2) % 2;
      }
    } else if (t >= 10 && t <= 19) {
      if (p.h < 2 || fighter.tireDownRaio_ == 0) continue;
      // The tyre slides out of the body from its bottom edge.
      const int32_t cut = orvel::Graph::Easing(p.h, 0, 100, fighter.tireDownRaio_, 0);
      // The cut rows come off the height here and are added to v below, while ty stays: with a
      // height of 12 and a cut of 5, 7 rows are drawn, starting 5 rows further down the picture.
      p.h -= cut;
      if (p.h < 1) continue;
      // An odd tireRoll_ takes the second tyre picture, 15 rows lower in the sheet, which makes
      // the wheel appear to turn.
      p.v += cut + (fighter.tireRoll_ % 2 != 0 ? 15 : 0);
    } else if (t >= 20 && t <= 29) {
      const auto& res = resAirplane_;
      // The texture id also serves as the index of the propeller's bank. Its frame propeller_
      // replaces only the source rectangle, so the line keeps its place on the body; without a
      // bank or sprite the line's own rectangle is used.
      if (res && !res->seb.IsNull() && t < res->seb.Length() && res->seb[t]) {
        const IntArray prop = res->seb[t]->GetSpriteLocal(fighter.propeller_, 0);
        if (!prop.IsNull()) {
          p.u = prop[Seb::SP_U];
          p.v = prop[Seb::SP_V];
          p.w = prop[Seb::SP_W];
          p.h = prop[Seb::SP_H];
        }
      }
    } else if (t >= 100) {
      image = ModelImage(t, c);
    }
    // The body sinks by subduction_ while the tyres keep their place. With the shadow bit set
    // nothing is shifted.
    if ((t < 10 || t > 19) && (shadow & 1) == 0) p.ty += fighter.subduction_;
    // Comes before the aura on purpose of order: a head line without an image draws no aura
    // either.
    if (!image) continue;
    // Only a head line sets aura, and it is drawn before the head so that it lies behind it.
    if (aura != -1) {
      const presentation::FlipScope flip(g, p);
      // With a local matrix active, the aura's offset goes in as a further translation and the
      // image is drawn at x, y; without one, DrawSeb gets the summed position. Both centre on the
      // piece: tx 10 and width 50 give an offset of 35.
      if (g.CheckLocalMatrix()) {
        Seb& auraBank = presentation::BankAt(resCom_, RESCOM_AURA);
        const IntArray a = auraBank.GetSpriteLocal(aura, 0);
        if (!a.IsNull()) {
          g.PushMatrix(orvel::Matrix::Translate(F(p.tx + p.w / 2 + a[Seb::SP_TRANS_X]),
                                                F(p.ty + a[Seb::SP_TRANS_Y] + 20)));
          const sys::ScopeGuard pop([&] { g.PopMatrix(); });
          if (auto auraImage = auraBank.GetImage(resCom_->img, a[Seb::SP_TEX_ID])) {
            g.DrawImage(auraImage, F(x), F(y), a[Seb::SP_U], a[Seb::SP_V], a[Seb::SP_W], a[Seb::SP_H]);
          }
        }
      } else {
        presentation::BankAt(resCom_, RESCOM_AURA);
        resCom_->DrawSeb(g, F(x + p.tx + p.w / 2), F(y + p.ty + 20), RESCOM_AURA, aura);
      }
    }
    presentation::PutLocal(g, image, nullptr, F(x), F(y), p);
  }
}

// Finds or adds the entry for one way of drawing an aircraft, keyed either by data or by plane.
// The returned reference holds only until the cache changes, so callers copy the shared pointer
// out before they go on to anything that may look up or drop entries.
AppData::FighterCache& AppDataScene::GetFighterCache(const std::shared_ptr<AirplaneData>& data,
                                                const std::shared_ptr<Airplane>& plane, int32_t coordType,
                                                int32_t color, int32_t pattern,
                                                const std::shared_ptr<Character>& pilot, int32_t scale, bool shadow,
                                                int32_t dir, bool renderArms) {
  const int32_t now = orvel::IApplication::TotalFrames();
  // Position, height and propeller are not part of the key, because drawAirplane sets them again
  // for each drawing.
  const auto same = [&](const FighterCache& e) {
    return e.CoordType == coordType && e.Color == color && e.Pattern == pattern && e.Pilot == pilot &&
           e.Scale == scale && e.Shadow == shadow && e.Dir == dir && e.RenderArms == renderArms;
  };
  std::optional<std::vector<std::shared_ptr<Parts>>> arms;
  // Entries keyed by data keep no arms list. Since a lookup by plane demands one on both sides, it
  // cannot match a data entry, even after that entry's Airplane has been filled in.
  if (!data && plane) arms = ArmsOf(*plane);
  for (FighterCache& e : fighterCache_) {
    // The arms are compared pointer by pointer, so fitting another arm misses the old entry and a
    // new fighter gets built. A change inside the same Parts object is not noticed here.
    const bool hit = data ? e.Data == data && same(e)
                          : e.Airplane == plane && same(e) && e.Arms.has_value() && arms.has_value() && *e.Arms == *arms;
    if (hit) {
      e.LastAccess = now;
      return e;
    }
  }
  FighterCache entry;
  entry.Data = data;
  entry.Airplane = plane;
  entry.CoordType = coordType;
  entry.Color = color;
  entry.Pattern = pattern;
  entry.Pilot = pilot;
  entry.Scale = scale;
  entry.Shadow = shadow;
  entry.Dir = dir;
  entry.RenderArms = renderArms;
  entry.Arms = std::move(arms);
  entry.LastAccess = now;
  fighterCache_.push_back(std::move(entry));
  return fighterCache_.back();
}

void AppDataScene::UpdateFighterCache() {
  const int32_t now = orvel::IApplication::TotalFrames();
  // Runs backwards, so an erase does not shift entries still to be visited.
  for (size_t i = fighterCache_.size(); i-- > 0;) {
    // An entry survives if it was used in this frame or the one before: at frame 10 a last access
    // of 9 stays and 8 goes. Aircraft drawn in each frame thus keep their fighter.
    if (now - fighterCache_[i].LastAccess > 1) fighterCache_.erase(fighterCache_.begin() + static_cast<ptrdiff_t>(i));
  }
}

void AppDataScene::DrawAirplane(Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                           const std::shared_ptr<AirplaneData>& data, int32_t color, int32_t pattern,
                           const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                           int32_t dir, bool renderArms) {
  std::shared_ptr<Airplane> plane;
  {
    // This entry serves only to keep the Airplane built from data. The fighter lives in a second
    // entry, keyed by that aircraft, which the call at the end looks up or adds; this block
    // therefore ends before that call.
    FighterCache& entry =
        GetFighterCache(data, nullptr, coordType, color, pattern, pilot, scale, (shadow & 1) != 0, dir, renderArms);
    if (!entry.Airplane) {
      entry.Airplane = std::make_shared<Airplane>();
      entry.Airplane->Init(data, color);
    }
    plane = entry.Airplane;
  }
  DrawAirplane(g, x, y, h, coordType, plane, pattern, pilot, propeller, scale, shadow, dir, renderArms);
}

void AppDataScene::DrawAirplane(Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                           const std::shared_ptr<Airplane>& airplane, int32_t pattern,
                           const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                           int32_t dir, bool renderArms) {
  // Without emblems the fighter's emblemPreview_ stays empty during the drawing.
  drawAirplane(g, x, y, h, coordType, airplane, pattern, pilot, propeller, scale, shadow, dir, renderArms, std::nullopt);
}

void AppDataScene::DrawAirplane(Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                           const std::shared_ptr<Airplane>& airplane, int32_t pattern,
                           const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                           int32_t dir, bool renderArms, const std::array<int32_t, 2>& emblems) {
  drawAirplane(g, x, y, h, coordType, airplane, pattern, pilot, propeller, scale, shadow, dir, renderArms, emblems);
}

// The one path by which the aircraft overloads draw: it takes a fighter from the cache, sets what
// varies per drawing, lets it render into ZLIST_NORMAL and then sorts and draws that list.
// airplane must not be null, since its colour is read for the cache key.
void AppDataScene::drawAirplane(Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                           const std::shared_ptr<Airplane>& airplane, int32_t pattern,
                           const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                           int32_t dir, bool renderArms, const std::optional<std::array<int32_t, 2>>& emblems) {
  std::shared_ptr<Fighter> fighter;
  {
    FighterCache& entry = GetFighterCache(nullptr, airplane, coordType, airplane->color_, pattern, pilot, scale,
                                          (shadow & 1) != 0, dir, renderArms);
    if (!entry.Fighter) {
      entry.Fighter = std::make_shared<Fighter>();
      entry.Fighter->Init(coordType, airplane, pattern, pilot, 0, 0, scale, (shadow & 1) != 0,
                          static_cast<Fighter::Direction>(dir));
      // Done only when the fighter is built; this holds later because renderArms and the arms
      // themselves are part of the cache key.
      if (renderArms) entry.Fighter->SetShapeParts();
    }
    fighter = entry.Fighter;
  }
  // Set on a cache hit too, or the fighter would show the propeller and place of its previous
  // drawing.
  fighter->propeller_ = propeller;
  fighter->SetPosition(F(x), F(y), F(h));
  // Pattern 0 is shown with its tyres out; at a ratio of 0 DrawFighter would skip them.
  if (pattern == 0) fighter->tireDownRaio_ = 100;
  fighters_.push_back(fighter);
  // The fighter is in fighters_ only while it is drawn. The guards undo in reverse order, first
  // the preview and then this entry, also when rendering throws.
  const sys::ScopeGuard remove([&] { fighters_.pop_back(); });
  // The cached fighter is shared: the preview lasts for this drawing only.
  fighter->emblemPreview_ = emblems;
  const sys::ScopeGuard preview([&] { fighter->emblemPreview_.reset(); });
  // The list is cleared, filled and drawn within this call, so anything a caller wants from
  // ZLIST_NORMAL has to be drawn before it.
  ClearZSortObjects(ZLIST_NORMAL);
  fighter->Render(0, 0);
  Zsort(ZLIST_NORMAL, 0);
  DrawZSortObjects(g, ZLIST_NORMAL, GOBJTYPEBITS_ALL, false);
}

// ---- model images ------------------------------------------------------------------------

namespace {

// Tells whether the table has a place for the picture, not whether it is loaded: an empty slot
// counts as well.
bool HasSlot(const sys::Array<AppData::ImageTable>& images, int32_t t, int32_t c) {
  return t >= 0 && t < images.Length() && !images[t].IsNull() && c >= 0 && c < images[t].Length();
}

void Mark(std::vector<std::vector<bool>>& marks, int32_t t, int32_t c) {
  // Refused before the casts below, which would turn a negative index into a huge size.
  if (t < 0 || c < 0) throw sys::ArgumentOutOfRangeException(u"image");
  if (static_cast<size_t>(t) >= marks.size()) marks.resize(static_cast<size_t>(t) + 1);
  auto& row = marks[static_cast<size_t>(t)];
  if (static_cast<size_t>(c) >= row.size()) row.resize(static_cast<size_t>(c) + 1, false);
  row[static_cast<size_t>(c)] = true;
}

// Indices beyond the marks count as unmarked, and so do negative ones, which the cast makes larger
// than the size.
bool Marked(const std::vector<std::vector<bool>>& marks, int32_t t, int32_t c) {
  return static_cast<size_t>(t) < marks.size() && static_cast<size_t>(c) < marks[static_cast<size_t>(t)].size() &&
         marks[static_cast<size_t>(t)][static_cast<size_t>(c)];
}

void LogFailure(const std::exception& e) {
  if (orvel::Config::DEBUG) orvel::Log::Info(&e);
}

}  // namespace

// Loads the picture when it is first drawn. A null result, for no slot or a failed load, makes
// DrawFighter skip the line.
std::shared_ptr<orvel::Image> AppDataScene::ModelImage(int32_t t, int32_t c) {
  if (!HasSlot(airplaneImages_, t, c)) return nullptr;
  if (!airplaneImages_[t][c] && !Marked(airplaneImageFailed_, t, c)) {
    try {
      LoadAirplaneImage(t, c);
    } catch (const std::exception&) {
      // Skipped until UpdateAirplaneImages asks again, not on every draw.
      Mark(airplaneImageFailed_, t, c);
    }
  }
  return airplaneImages_[t][c];
}

bool AppDataScene::LoadAirplaneImage(orvel::JarInflater& jar, int32_t image, int32_t color) {
  // Both tables are checked, the slot and the file name, since either may be shorter than the
  // other.
  if (!HasSlot(airplaneImages_, image, color) || image >= airplaneImageFiles_.Length() ||
      airplaneImageFiles_[image].IsNull() || color >= airplaneImageFiles_[image].Length() ||
      airplaneImageFiles_[image][color].IsNull()) {
    throw sys::ArgumentOutOfRangeException(u"color");
  }
  const String& name = airplaneImageFiles_[image][color];
  const ByteArray data = jar.GetData(name);
  if (data.IsNull()) throw orvel::IllegalFileException(u"missing aircraft image " + name);
  auto loaded = orvel::Image::Load(data, orvel::Image::Format::Default, orvel::Image::Filter::Default);
  // The companion file has the same name with its last three characters replaced: "a1.png" gives
  // "a1.opt". It is optional and applied only when the archive holds it.
  const String opt = name.Substring(0, std::max(0, name.Length() - 3)) + u"opt";
  if (jar.Exist(opt)) loaded->LoadOptimize(jar.GetData(opt), ImageTable(0));
  // Stored last, so a failure in any step above leaves the slot as it was.
  airplaneImages_[image][color] = std::move(loaded);
  return true;
}

bool AppDataScene::LoadAirplaneImage(int32_t image, int32_t color) {
  // Opens and closes the archive for this single picture; for a batch, UpdateAirplaneImages opens
  // it once and uses the other overload.
  orvel::JarInflater jar(String(u"airplane"));
  const sys::ScopeGuard close([&] { jar.Close(); });
  return LoadAirplaneImage(jar, image, color);
}

// Makes the loaded pictures match the given fighters, plus the owned aircraft when hangar is set.
// It collects the pictures wanted, frees the others and then loads what is still missing.
void AppDataScene::UpdateAirplaneImages(const std::vector<std::shared_ptr<Fighter>>& fightersList, bool hangar) {
  // The picture a body shows is its aircraft's: the owned aircraft count
  // by themselves. A body is still built for each owned aircraft whose
  // building reaches further than the unit number and the model's shape.
  std::vector<const Airplane*> considered;
  considered.reserve(fightersList.size() + (hangar ? airplanes_.size() : 0));
  for (const auto& f : fightersList) {
    // The plain pointers stay valid because fightersList and airplanes_ hold the aircraft
    // throughout the call. A fighter without an aircraft adds a null, which the marking loop
    // skips.
    if (f) considered.push_back(f->airplane_.get());
  }
  if (hangar) {
    for (const auto& plane : airplanes_) {
      if (!plane) continue;
      if (Fighter::IsQuietBody(*plane)) {
        Fighter::TakeNumberAndShape(*plane);
      } else {
        std::make_shared<Fighter>()->Init(Fighter::COORDTYPE_LAND, plane, 0, nullptr, 100, 3, 100, true,
                                          Fighter::DIR_RIGHT);
      }
      considered.push_back(plane.get());
    }
  }
  // Cleared even when nothing is to be loaded. A failure in the loading below is logged but not
  // marked, so ModelImage still makes one attempt of its own when the picture is drawn.
  airplaneImageFailed_.clear();
  std::vector<std::vector<bool>> marks;
  std::vector<std::pair<int32_t, int32_t>> load;
  for (const Airplane* plane : considered) {
    if (!plane || !plane->GetData()) continue;
    // Model pictures start at texture id 100, as in DrawFighter: a model with image_ 5 uses row
    // 105.
    const int32_t t = plane->GetData()->image_ + 100, c = plane->color_;
    // Only pictures the table holds are kept or loaded; marking others
    // would only grow the marks.
    if (!HasSlot(airplaneImages_, t, c) || Marked(marks, t, c)) continue;
    // The mark keeps the picture from being freed below and also stops duplicates: two aircraft of
    // the same model and colour ask for one load.
    Mark(marks, t, c);
    if (!airplaneImages_[t][c]) load.emplace_back(t, c);
  }
  for (int32_t t = 0; t < airplaneImages_.Length(); ++t) {
    for (int32_t c = 0; !airplaneImages_[t].IsNull() && c < airplaneImages_[t].Length(); ++c) {
      // This also reaches pictures ModelImage loaded for aircraft not considered here; they are
      // loaded again when next drawn.
      if (!airplaneImages_[t][c] || Marked(marks, t, c)) continue;
      // Frees the picture for anyone else who holds the pointer too, so a picture from ModelImage
      // is not to be kept across this call.
      airplaneImages_[t][c]->Dispose();
      airplaneImages_[t][c].reset();
    }
  }
  if (load.empty()) return;
  try {
    orvel::JarInflater jar(String(u"airplane"));
    const sys::ScopeGuard close([&] { jar.Close(); });
    for (const auto& [t, c] : load) {
      // One try per picture lets the rest load after a failure; the outer one covers an archive
      // that does not open.
      try {
        LoadAirplaneImage(jar, t, c);
      } catch (const std::exception& e) {
        LogFailure(e);
      }
    }
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

void AppDataScene::UpdateAirplaneImages(const std::vector<std::shared_ptr<Airplane>>& planes, bool hangar) {
  std::vector<std::shared_ptr<Fighter>> list;
  for (const auto& plane : planes) {
    if (!plane) continue;
    // The temporary fighters only carry the aircraft into the other overload; list keeps them
    // alive until it returns.
    auto f = std::make_shared<Fighter>();
    f->Init(Fighter::COORDTYPE_CENTER, plane, 1, nullptr, 0, 3, 100, false, Fighter::DIR_RIGHT);
    list.push_back(std::move(f));
  }
  UpdateAirplaneImages(list, hangar);
}

// Names the picture files an aircraft needs in a given colour over all frames of its bank, each
// name once and in the order first met.
std::vector<String> AppDataScene::GetAirplaneResourceFiles(const Airplane& airplane, int32_t color) {
  std::vector<String> names;
  const auto bank = airplane.GetSeb();
  if (!bank) return names;
  for (int32_t frame = 0; frame < bank->GetMaxFrame(); ++frame) {
    const auto& sprites = bank->GetSprites(frame);
    for (int32_t i = 0; i < sprites.Length(); ++i) {
      if (sprites[i].IsNull()) continue;
      const int32_t t = sprites[i][Seb::SP_TEX_ID];
      // Ids up to 99 belong to the shared images and have no file per colour. Rows of length 0
      // must be skipped here, because the clamp below needs at least one entry.
      if (t <= 99 || t >= airplaneImageFiles_.Length() || airplaneImageFiles_[t].IsNull() ||
          airplaneImageFiles_[t].Length() == 0) {
        continue;
      }
      const StringArray& row = airplaneImageFiles_[t];
      // A colour out of range takes the nearest one: in a row of 3, colour 5 uses index 2 and -1
      // uses 0.
      const String& name = row[std::min(std::max(color, 0), row.Length() - 1)];
      if (!name.IsNull() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

std::vector<String> AppDataScene::GetAirplaneResourceFiles(const Airplane& airplane) {
  return GetAirplaneResourceFiles(airplane, airplane.color_);
}

// ---- emblems ---------------------------------------------------------------------------

std::array<int32_t, 2> AppDataScene::GetEmblemSize(int32_t size) {
  return size == 1 ? std::array<int32_t, 2>{9, 6} : std::array<int32_t, 2>{17, 6};
}

void AppDataDrawing::DrawEmblem(orvel::Image& dstImg, int32_t x, int32_t y, int32_t emblem, int32_t size, int32_t scaleX,
                         int32_t scaleY, bool rotate) {
  // Scales are percentages. Zero would also divide by zero in the steps worked out below.
  if (scaleX <= 0 || scaleY <= 0) return;
  Seb& bank = presentation::BankAt(resParts_, RESPARTS_EMBLEM);
  const IntArray sp = bank.GetSpriteLocal(0, 0);
  if (sp.IsNull()) return;
  const auto sheet = bank.GetImage(resParts_->img, sp[Seb::SP_TEX_ID]);
  if (!sheet) return;
  const auto [w, h] = GetEmblemSize(size);
  // The sheet holds ten emblems per row in cells of 17 by 7: emblem 23 is column 3 of row 2, at
  // 51, 14.
  float ox = F(sys::Mod(emblem, 10) * 17), oy = F(emblem / 10 * 7);
  if (size == 1) {
    // The small emblem is 9 wide and sits centred in its cell of 17, hence 4, in the half of the
    // sprite that starts at half its height.
    ox += 4;
    oy += F(sp[Seb::SP_H] / 2);
  }
  // The step in the sheet per target pixel: at 200 percent it is 0.5, so each source pixel spans
  // two.
  const float sx = 100.0f / F(scaleX), sy = 100.0f / F(scaleY);
  if (!rotate) {
    for (int32_t j = 0; j < scaleY * h / 100; ++j) {
      for (int32_t k = 0; k < scaleX * w / 100; ++k) {
        dstImg.SetPixel(x + k, y + j, sheet->GetPixelBilinear(ox + F(k) * sx, oy + F(j) * sy));
      }
    }
    return;
  }
  // The emblem's columns become rows.
  for (int32_t i = 0; i < scaleY * w / 100; ++i) {
    for (int32_t k = 0; k < scaleX * h / 100; ++k) {
      // A quarter turn clockwise: going down the target moves right in the emblem, and going right
      // moves up from its bottom row. The first target pixel reads the emblem's lower left corner.
      // That is why scaleY goes with the width here and scaleX with the height.
      dstImg.SetPixel(x + k, y + i, sheet->GetPixelBilinear(ox + F(i) * sy, oy + F(h - 1) - F(k) * sx));
    }
  }
}

std::shared_ptr<orvel::Image> AppDataScene::SearchEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                         int32_t scaleX, int32_t scaleY) {
  const std::array<int32_t, 6> key{emblem, type, size, surface, scaleX, scaleY};
  for (size_t k = 0; k < emblemBuffer_.size(); ++k) {
    if (emblemBuffer_[k].key != key) continue;
    // A swap, not a shift: finding D in A B C D gives D B C A.
    if (k > 0) std::swap(emblemBuffer_[0], emblemBuffer_[k]);
    return emblemBuffer_[0].image;
  }
  return nullptr;
}

std::shared_ptr<orvel::Image> AppDataScene::MakeEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                       int32_t scaleX, int32_t scaleY) {
  // Searches by itself, so calling it directly does not add a second entry for the same key.
  if (auto found = SearchEmblemImage(emblem, type, size, surface, scaleX, scaleY)) return found;
  const auto [w, h] = GetEmblemSize(size);
  // The sides change places for the turned type 1, and a tiny scale still gives one pixel: 17 at 5
  // percent would round down to 0.
  const int32_t width = std::max(1, scaleX * (type == 1 ? h : w) / 100);
  const int32_t height = std::max(1, scaleY * (type == 1 ? w : h) / 100);
  auto image = orvel::Image::CreateImage(width, height, orvel::Image::Format::ARGB32, orvel::Image::Filter::Point);
  App().DrawEmblem(*image, 0, 0, emblem, size, scaleX, scaleY, type != 0);
  const auto darken = [&](int32_t row, float ratio) {
    // Rows outside the image are ignored, which lets the edge shading below run on images of one
    // or two rows. The factor multiplies what is there, so a row darkened twice gets both; alpha
    // is untouched.
    if (row < 0 || row >= height) return;
    for (int32_t c = 0; c < width; ++c) {
      engine::Color p = image->GetPixel(c, row);
      p.r *= ratio;
      p.g *= ratio;
      p.b *= ratio;
      image->SetPixel(c, row, p);
    }
  };
  if (surface == 1) {
    darken(0, 140.0f / 255);
    darken(height - 1, 140.0f / 255);
    darken(1, 180.0f / 255);
    darken(height - 2, 180.0f / 255);
  } else if (surface == 2) {
    // Brightness rises from the top down: at height 12 row 0 gets 116 / 255 and row 8 gets 250 /
    // 255, while rows 9 to 11 reach the cap of 255 and keep their colour.
    for (int32_t j = 0; j < height; ++j) darken(j, F(std::min(255, 200 * (j + 1) / height + 100)) / 255);
  }
  emblemBuffer_.insert(emblemBuffer_.begin(), EmblemEntry{image, {emblem, type, size, surface, scaleX, scaleY}});
  if (static_cast<int32_t>(emblemBuffer_.size()) > EMBLEM_BUFFER_MAX) {
    // The last entry's image is disposed even if a caller still holds it, so ask for the image
    // again at each use and do not store it.
    if (emblemBuffer_.back().image) emblemBuffer_.back().image->Dispose();
    emblemBuffer_.pop_back();
  }
  return image;
}

std::shared_ptr<orvel::Image> AppDataScene::GetEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                      int32_t scaleX, int32_t scaleY) {
  if (auto found = SearchEmblemImage(emblem, type, size, surface, scaleX, scaleY)) return found;
  return MakeEmblemImage(emblem, type, size, surface, scaleX, scaleY);
}

}  // namespace game
