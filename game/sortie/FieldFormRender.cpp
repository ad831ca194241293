// The field map's map layer: its layout, its static content (the land and
// roads of the whole field, drawn once and moved with the camera), its
// dynamic content over the visible cells, the frame's composition with the
// units and balloons over the layer's picture, the walking-distance map the
// reach markers and the radar read, and a unit's map scale.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Graph;

constexpr int32_t kUnreached = -1;
constexpr int32_t kNoOrigin = 2147483647;

// The frame count of a bank of the set, 1 for a bank the set lacks.
int32_t FrameCount(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  if (!set || set->seb.IsNull() || bank < 0 || bank >= set->seb.Length() || !set->seb[bank]) return 1;
  return std::max(set->seb[bank]->GetMaxFrame(), 1);
}

// The head of the step queue when it runs the operation, else null.
const FieldForm::ScriptEntry* HeadStep(const FieldForm& form, int32_t op) {
  if (form.script_.empty() || !form.script_.front()) return nullptr;
  const auto& entry = *form.script_.front();
  if (entry.script.IsNull() || entry.script.Length() < 2 || entry.script[0] != op) return nullptr;
  return &entry;
}

// An element of a step record, 0 past its end.
int32_t StepArg(const FieldForm::ScriptEntry& entry, int32_t index) {
  return index < entry.script.Length() ? entry.script[index] : 0;
}

// The map event a chip shows while it still counts: any event that is not
// finished, and a finished chest (it stays, open).
std::shared_ptr<MapEventData> LiveEvent(const FieldChip& chip) {
  auto event = FieldChip::GetMapEvent(chip.GetEventId());
  if (!event) return nullptr;
  if (event->state_ == MapEventData::STATE_FINISH && event->type_ != MapEventData::TYPE_CASKET) return nullptr;
  return event;
}

// The fog's alpha over what stands on a chip: 255 open, 0 hidden.
int32_t FogAlpha(const FieldChip& chip) { return Graph::Easing(255, 0, 100, chip.blind_, 0); }

// The master record of a part or an item held by a pack is rare.
bool IsRare(const DataPack* element) {
  if (element == nullptr) return false;
  if (const auto parts = element->GetPartsData(true)) return parts->rare_ > 0;
  if (const auto item = element->GetItemData(true)) return item->rare_ > 0;
  return false;
}

// A person of the character table standing on a cell: a resident when the
// character has a sheet of its own, else a figure.
void InsertPerson(AppData& app, int32_t chara, int32_t depth, int32_t x, int32_t y, int32_t alpha, int32_t loop) {
  const auto& table = app.characters_;
  if (table.IsNull() || chara < 0 || chara >= table.Length() || !table[chara]) return;
  const bool resident = table[chara]->talk_ != -1;
  app.InsertGameObject(AppData::ZLIST_NORMAL, resident ? AppData::GOBJTYPE_RESIDENT : AppData::GOBJTYPE_CHARA, chara,
                       depth, resident ? 0 : 3, loop / 11 % 2, x, y, 0, -1, 75, 75, 0, 0, 0, alpha, 0);
}

void InsertBalloon(AppData& app, int32_t balloon, int32_t depth, int32_t x, int32_t y) {
  app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FUKIDASHI, 0, depth, 0, balloon, x, y);
}

// The sway of a map event's character and its challenger: a half turn of
// eight counts out and eight back.
int32_t Sway(int32_t loop, int32_t reach) {
  const int32_t o = sys::Mod(loop, 16);
  return o < 8 ? Graph::Easing(0, reach, 8, o, -80) : Graph::Easing(reach, 0, 8, o - 8, 80);
}

}  // namespace

// --- the layer's layout and static content ---

void FieldForm::GetLayoutField(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const {
  GameView& view = GameView::GetInstance();
  width = view.GetGameWidth();
  height = view.GetGameHeight();
  format = static_cast<int32_t>(orvel::Image::Format::RGB24);
  filterMode = 0;
}

bool FieldForm::StaticRenderField(orvel::Graphics& g, orvel::Offscreen&) {
  AppData& app = AppData::GetInstance();
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  if (field_) {
    for (int32_t xi = 0; xi < field_->GetWidth(); ++xi) {
      for (int32_t yi = 0; yi < field_->GetHeight(); ++yi) {
        const auto chip = field_->GetMapChip(xi, yi);
        if (!chip) continue;
        const int32_t a = chip->y_ * 200;
        if (chip->land_ != -1) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_MAPCHIP, 0, chip->landBack_ ? a - 200000 : a,
                               RESMAPCHIP_LAND, chip->land_, chip->x_, chip->y_);
        }
        if (chip->route_ != -1) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_MAPCHIP, 0, a - 90, RESMAPCHIP_ROUTE,
                               chip->route_, chip->x_, chip->y_);
        }
      }
    }
  }
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, true);
  return true;
}

// --- the distance map ---

void FieldForm::UpdateDistMap(int32_t xi, int32_t yi) {
  if (xi == distMapBeginX_ && yi == distMapBeginY_) return;
  distMapBeginX_ = xi;
  distMapBeginY_ = yi;
  const int32_t w = field_ ? field_->GetWidth() : 0;
  const int32_t h = field_ ? field_->GetHeight() : 0;
  distMap_.assign(static_cast<size_t>(h), std::vector<int32_t>(static_cast<size_t>(w), kUnreached));
  // An origin off the grid reaches nothing.
  if (xi < 0 || yi < 0 || xi >= w || yi >= h) return;
  distMap_[yi][xi] = 0;
  std::deque<std::array<int32_t, 2>> queue{{xi, yi}};
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    const int32_t here = distMap_[y][x];
    for (int32_t d = 0; d < AppData::DIRECT1.Length(); ++d) {
      const int32_t nx = x + AppData::DIRECT1[d][0];
      const int32_t ny = y + AppData::DIRECT1[d][1];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || distMap_[ny][nx] != kUnreached) continue;
      const auto chip = field_->GetMapChip(nx, ny);
      if (!chip || !(chip->IsCell() || chip->IsWay())) continue;
      // Ways join cells and cost nothing.
      distMap_[ny][nx] = here + (chip->IsCell() ? 1 : 0);
      queue.push_back({nx, ny});
    }
  }
}

namespace {

// The cell the distance map is counted from: none while the squad flies
// in, the cell the move began on while it is chosen, else the marker's.
std::optional<std::array<int32_t, 2>> DistMapOrigin(const FieldForm& form) {
  if (form.state_ == FieldForm::STATE_START) return std::nullopt;
  if (form.state_ == FieldForm::STATE_MOVE_SELECT) {
    return std::array<int32_t, 2>{form.moveBeginPosition_[FieldForm::MOVEPOS_XI],
                                  form.moveBeginPosition_[FieldForm::MOVEPOS_YI]};
  }
  return Field::GetCellLocation(form.unitX_, form.unitPosY_);
}

// The grid cells the view shows, with a margin of 20 left, right and
// below: {first column, first row, last column, last row}.
std::array<int32_t, 4> VisibleRange(const FieldForm& form, const Field& field) {
  const int32_t below = form.GetCmdBox().IsVisible() ? FieldForm::VIEW_H + 20
                                                : GameView::GetInstance().GetGameHeight() - FieldForm::VIEW_Y + 20;
  const auto from = Field::GetCellLocation(form.camX_ - 20, form.camY_);
  const auto to = Field::GetCellLocation(form.camX_ + FieldForm::VIEW_W + 20, form.camY_ + below);
  const int32_t lastX = std::max(field.GetWidth() - 1, 0);
  const int32_t lastY = std::max(field.GetHeight() - 1, 0);
  return {std::clamp(from[0], 0, lastX), std::clamp(from[1], 0, lastY), std::clamp(to[0], 0, lastX),
          std::clamp(to[1], 0, lastY)};
}

// The map view's size from the game view's.
void UpdateViewSize() {
  GameView& view = GameView::GetInstance();
  FieldForm::VIEW_W = view.GetGameWidth() - FieldForm::VIEW_X;
  FieldForm::VIEW_H = view.GetGameHeight() - FieldForm::VIEW_Y - FieldForm::CMDBOX_HEIGHT;
}

// The reach of the card the markers show, none when no card is considered:
// the card chosen in the box while the map waits for a command (a card, or
// a move skill being aimed, with the box's own steps done), the move's card
// while the route is chosen. A move skill scales the card as the move does,
// to at least one cell.
std::optional<int32_t> MarkerReach(const FieldForm& form) {
  const CommandBox& box = form.GetCmdBox();
  std::shared_ptr<Card> card;
  if (form.state_ == FieldForm::STATE_COMMAND && (box.mode_ == CommandBox::MODE_CARD || form.AimsMoveSkill()) &&
      box.IsEmptyScript()) {
    const auto& hand = AppData::GetInstance().cards_;
    if (box.cardSelect_ >= 0 && static_cast<size_t>(box.cardSelect_) < hand.size()) card = hand[box.cardSelect_];
  } else if (form.state_ == FieldForm::STATE_MOVE_SELECT) {
    card = form.card_;
  }
  if (!card) return std::nullopt;
  if (form.AimsMoveSkill()) return std::max(card->value_ * box.skill_->movementPer_ / 100, 1);
  return card->value_;
}

bool HasRoute(const FieldForm& form, int32_t xi, int32_t yi) {
  if (yi < 0 || static_cast<size_t>(yi) >= form.routeMap_.size()) return false;
  const auto& row = form.routeMap_[yi];
  return xi >= 0 && static_cast<size_t>(xi) < row.size() && !row[xi].empty();
}

// The box on a chip, its rising item while the head step takes it.
void InsertCasket(FieldForm& form, AppData& app, const FieldChip& chip, int32_t ofsX, int32_t ofsY) {
  const int32_t alpha = FogAlpha(chip);
  if (alpha <= 0) return;
  const auto event = LiveEvent(chip);
  const bool chest = event && event->type_ == MapEventData::TYPE_CASKET;
  if (!chest && !chip.fieldDropItem_) return;
  bool locked = false;
  bool rare = false;
  int32_t frame = 1;
  std::shared_ptr<DataPack> element;
  if (chest) {
    locked = event->dice_ != -1;
    element = app.UnpackElements(event->item_);
    frame = event->state_ == MapEventData::STATE_FINISH ? 2 : 1;
    rare = event->Check(MapEventData::FLAG_LUXURIOUS);
  } else {
    // A drop's options: {count, x, y, dice terms, available}.
    const auto& opt = chip.fieldDropItem_->opt_;
    locked = opt.size() > 3 && opt[3] != -1;
    element = chip.fieldDropItem_;
    frame = opt.size() > 4 && opt[4] == 0 ? 2 : 1;
  }
  rare = rare || IsRare(element.get());
  const int32_t seb = rare ? (locked ? FieldForm::RESCOM_CASKET_RARE_LOCK : FieldForm::RESCOM_CASKET_RARE)
                           : (locked ? FieldForm::RESCOM_CASKET_LOCK : FieldForm::RESCOM_CASKET);
  const auto centre = Field::GetCellCenter(chip.xi_, chip.yi_);
  const int32_t cx = centre[0], cy = centre[1];
  const int32_t m = (cy - 2) * 200;
  const auto* take = HeadStep(form, FieldForm::SCR_GETITEM);
  if (take != nullptr && take->refs.chip.get() == &chip) {
    const int32_t r = StepArg(*take, 1);
    const int32_t t = r < 9 ? Graph::Easing(15, 40, 9, r, 80) : Graph::Easing(40, 15, 9, r - 9, -80);
    if (r <= 9) {
      if (element && element->type_ == DataPack::TYPE_PARTS) {
        if (const auto parts = element->GetParts()) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_PARTS_ICON, parts->modelId_, m + 10,
                               parts->quality_, parts->attribute_, ofsX + cx - 7, ofsY + cy - t - 3, 0, -1, 100, 100, 0,
                               0, 0, alpha, 0);
        }
      } else if (element && element->type_ == DataPack::TYPE_ITEM) {
        if (const auto item = element->GetItem()) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, 0, m + 10, AppData::RESCOM_ICON,
                               item->GetIcon(), ofsX + cx - 6, ofsY + cy - t - 3, 0, -1, 100, 100, 0, 0, 0, alpha, 0);
        }
      }
      app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, 0, m + 20, seb, 3, ofsX + cx + 1,
                           ofsY + cy - 3);
    }
    frame = 2;
  }
  app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, 0, m, seb, frame, ofsX + cx + 1, ofsY + cy - 3, 0,
                       -1, 100, 100, 0, 0, 0, alpha, 0);
}

// The squad's marker. While a route is chosen away from the cell it began
// on, the squad waits there and the marker shows as a shadow and a cursor,
// which bobs once nothing is queued and the route is complete or stops on
// the boss or the goal. While it flies in, the wingmen close up on it.
void DrawSquad(FieldForm& form, AppData& app, int32_t ofsX, int32_t ofsY) {
  if (!form.unitVisible_ || !form.unit_) return;
  if (!form.unit_->IsExistFront() && form.myGroup_) {
    if (auto main = form.myGroup_->GetMainUnit()) form.unit_ = std::move(main);
  }
  const auto unit = form.unit_;
  const int32_t bob = unit->token_ ? unit->token_->upDownAngle_ / 10 % 2 : 0;
  const int32_t loop = form.loopCounter_;
  const auto& begin = form.moveBeginPosition_;
  const auto at = Field::GetCellLocation(form.unitX_, form.unitPosY_);
  const bool away = at[0] != begin[FieldForm::MOVEPOS_XI] || at[1] != begin[FieldForm::MOVEPOS_YI];
  if (form.state_ == FieldForm::STATE_MOVE_SELECT && away) {
    FieldForm::RenderUnit(ofsX, ofsY, *unit, static_cast<float>(begin[FieldForm::MOVEPOS_X]),
                          static_cast<float>(begin[FieldForm::MOVEPOS_Y]), static_cast<float>(form.unitH_ + bob),
                          begin[FieldForm::MOVEPOS_DIR], 255);
    app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, form.unitPosY_ * 200 - 1400,
                         FieldForm::RESFIELD_CURSOR_SHADOW, 0, ofsX + form.unitX_, ofsY + form.unitPosY_ - 6, 0, -1,
                         100, 100, 0, 0, 0, 128, 0);
    const auto chip = form.field_ ? form.field_->GetMapChip(at[0], at[1]) : nullptr;
    const int32_t id = chip ? chip->GetEventId() : -1;
    const bool complete = static_cast<int32_t>(form.moveRoute_.size()) == form.moveDist_ ||
                          id == FieldChip::EVENT_BOSS || id == FieldChip::EVENT_GOAL;
    int32_t c = 0;
    if (form.script_.empty() && complete) {
      constexpr double kDegree = 3.14159265358979323846 / 180.0;
      c = sys::ToInt(4.0 * std::sin(loop * 35.0 * kDegree));
    }
    const int32_t frames = FrameCount(app.resField_, FieldForm::RESFIELD_CURSOR);
    app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, form.unitPosY_ * 200 + 200,
                         FieldForm::RESFIELD_CURSOR, sys::Mod(loop / 3, frames), ofsX + form.unitX_,
                         ofsY + form.unitPosY_ + c - 11);
  } else {
    FieldForm::RenderUnit(ofsX, ofsY, *unit, static_cast<float>(form.unitX_), static_cast<float>(form.unitPosY_),
                          static_cast<float>(form.unitH_ + bob), form.unitDir_, 255);
  }
  if (form.state_ != FieldForm::STATE_START || !form.myGroup_) return;
  const int32_t b = form.frame_ <= 50 ? 100 : Graph::Easing(100, 0, 16, form.frame_ - 50, -80);
  if (b < 11) return;
  static constexpr std::array<std::array<int32_t, 2>, 3> kWing{{{-20, -15}, {-20, 15}, {-40, -30}}};
  size_t k = 0;
  for (const auto& wingman : form.myGroup_->units_) {
    if (!wingman || wingman == unit) continue;
    const std::array<int32_t, 2> offset = k < kWing.size() ? kWing[k] : std::array<int32_t, 2>{};
    FieldForm::RenderUnit(ofsX, ofsY, *wingman, static_cast<float>(form.unitX_ + offset[0] * b / 100),
                          static_cast<float>(form.unitPosY_ + offset[1] * b / 100),
                          static_cast<float>(form.unitH_ + 2 * bob), form.unitDir_, 255);
    ++k;
  }
}

// The arrows out of the marker's cell while a route is chosen and nothing
// is queued: every linked direction while the route may grow, else only the
// way back.
void DrawMoveArrows(const FieldForm& form, AppData& app, int32_t ofsX, int32_t ofsY) {
  if (form.state_ != FieldForm::STATE_MOVE_SELECT || !form.script_.empty() || !form.field_) return;
  const auto chip = form.field_->GetMapChipFromPosition(form.unitX_, form.unitPosY_);
  if (!chip) return;
  const bool grows = static_cast<int32_t>(form.moveRoute_.size()) < form.moveDist_;
  for (const int32_t d : chip->link_) {
    if (d < 0 || d > 3) continue;
    const bool back = !form.moveRoute_.empty() && (d + 2) % 4 == form.moveRoute_.back();
    if (!grows && !back) continue;
    const int32_t step = form.frame_ / 8 % 2 + (d == 0 ? 9 : 5);
    const auto& offset = FieldForm::ARROW_OFFSET[static_cast<size_t>(d)];
    const int32_t y = form.unitPosY_ + offset[1] * step;
    app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, y * 200 + (d == 2 ? 5000 : 0),
                         FieldForm::RESFIELD_ARROW, d, ofsX + form.unitX_ + offset[0] * step,
                         ofsY + y - 4 - (d == 1 || d == 3 ? 5 : 0));
  }
}

}  // namespace

void FieldForm::UpdateDistMapForOrigin() {
  if (const auto origin = DistMapOrigin(*this)) UpdateDistMap((*origin)[0], (*origin)[1]);
}

// --- the layer's dynamic content ---

bool FieldForm::DynamicRenderField(orvel::Graphics& g, orvel::Offscreen& offscreen) {
  // A menu over the map keeps the last picture, but for a move skill being
  // aimed from a menu, which shows its reach as it is chosen.
  if (!offscreen.IsEmpty() && !Active() && !AimsMoveSkill()) return false;
  AppData& app = AppData::GetInstance();
  UpdateViewSize();
  offscreen.Clear(0, 0, 0, 0);
  UpdateDistMapForOrigin();
  const int32_t ofsX = VIEW_X - camX_;
  const int32_t ofsY = VIEW_Y - camY_;
  offscreen.SetStaticsTransform(static_cast<float>(ofsX), static_cast<float>(ofsY), 0, 1, 1);
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  if (field_) {
    const auto range = VisibleRange(*this, *field_);
    const auto reach = MarkerReach(*this);
    const auto origin = DistMapOrigin(*this);
    const int32_t fogOpenFrames = FrameCount(app.resField_, RESFIELD_FOG_OPEN);
    const auto town = field_->GetTown();
    for (int32_t xi = range[0]; xi <= range[2]; ++xi) {
      for (int32_t yi = range[1]; yi <= range[3]; ++yi) {
        const auto chip = field_->GetMapChip(xi, yi);
        if (!chip) continue;
        const int32_t x = ofsX + chip->x_;
        const int32_t y = ofsY + chip->y_;
        const int32_t a = chip->y_ * 200;
        const int32_t id = chip->GetEventId();
        const auto event = FieldChip::GetMapEvent(id);
        // The cell's plate.
        if (id == FieldChip::EVENT_TOWN && town) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_MAPCHIP, 0, a - 100, town->mapchip_,
                               town->GetRenderFrame(), x, y);
        } else if (event && event->type_ == MapEventData::TYPE_CHECKPOINT) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_MAPCHIP, 0, a - 100, RESMAPCHIP_CHECKPOINT,
                               event->state_ == MapEventData::STATE_FINISH ? 1 : 0, x, y);
        } else if (const int32_t plate = chip->GetCellFrame(); plate != -1) {
          app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_MAPCHIP, 0, a - 100, RESMAPCHIP_CELL, plate, x,
                               y);
          // The quest's mark over the boss and the goal; nothing without a
          // quest.
          const int32_t mark = field_->quest_ && field_->quest_->data_ ? field_->quest_->data_->cell_ : -1;
          if ((id == FieldChip::EVENT_BOSS || id == FieldChip::EVENT_GOAL) && mark >= 0) {
            app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_MAPCHIP, 0, a - 95, RESMAPCHIP_CELL, mark, x,
                                 y);
          }
        }
        // The cells the card reaches; never a way.
        if (reach && chip->IsCell() && static_cast<size_t>(yi) < distMap_.size() &&
            static_cast<size_t>(xi) < distMap_[yi].size()) {
          const int32_t dist = distMap_[yi][xi];
          if (dist != kUnreached && dist <= *reach) {
            const int32_t depth = chip->blind_ == FieldChip::BLIND_CLOSED ? a + 10 : a - 80;
            if (HasRoute(*this, xi, yi)) {
              app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, depth, RESFIELD_ROUTE_CELL,
                                   loopCounter_ / 10 % 2, x, y);
            } else {
              const bool atOrigin = origin && (*origin)[0] == xi && (*origin)[1] == yi;
              app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, depth, RESFIELD_REACH,
                                   atOrigin ? 1 : 0, x, y);
            }
          }
        }
        // The fog over a cell, thinning as it lifts.
        if (chip->IsCell()) {
          if (chip->blind_ >= FieldChip::BLIND_CLOSED) {
            app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, a, RESFIELD_FOG,
                                 loopCounter_ / 8 % 2, x, y);
          } else if (chip->blind_ >= 1) {
            const int32_t frame =
                std::clamp(Graph::Easing(fogOpenFrames, 0, 100, chip->blind_, 0), 0, fogOpenFrames - 1);
            app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, a, RESFIELD_FOG_OPEN, frame, x, y);
          }
        }
        if (id != -1) InsertCasket(*this, app, *chip, ofsX, ofsY);
        // The mark over the cell of an event that springs a surprise.
        if (chip == eventChip_) {
          if (const auto* step = HeadStep(*this, SCR_EVENTSURPRISE)) {
            const auto centre = Field::GetCellCenter(xi, yi);
            const int32_t c = Graph::Easing(0, 10, 5, StepArg(*step, 1), 80);
            app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, 0, centre[1] * 200 - 390,
                                 RESCOM_SURPRISE, 0, ofsX + centre[0] + 1, ofsY + centre[1] - c - 26);
          }
        }
      }
    }
  }
  app.DrawEffect3D(nullptr, ofsX, ofsY);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, true);
  return true;
}

// --- the frame's composition ---

void FieldForm::DrawField(orvel::Graphics& g, int32_t, int32_t) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  UpdateViewSize();
  if (offField_ && !offField_->IsEmpty() && offField_->Image()) {
    g.DrawImage(offField_->Image(), 0.0f, 0.0f, 0, 0, view.GetGameWidth(), view.GetGameHeight());
  }
  if (!field_) return;
  UpdateDistMapForOrigin();
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  const int32_t ofsX = VIEW_X - camX_;
  const int32_t ofsY = VIEW_Y - camY_;
  const int32_t loop = loopCounter_;
  const int32_t bob = loop / 10 % 2;
  const auto surprise = HeadStep(*this, SCR_EVENTSURPRISE);
  const auto range = VisibleRange(*this, *field_);
  for (int32_t xi = range[0]; xi <= range[2]; ++xi) {
    for (int32_t yi = range[1]; yi <= range[3]; ++yi) {
      const auto chip = field_->GetMapChip(xi, yi);
      if (!chip) continue;
      const int32_t id = chip->GetEventId();
      if (id == -1) continue;
      const auto centre = Field::GetCellCenter(xi, yi);
      const int32_t cx = centre[0], cy = centre[1];
      const int32_t alpha = FogAlpha(*chip);
      const int32_t m = (cy - 2) * 200;
      const int32_t l = ofsX + cx + 1;
      const bool balloons = fukidashiVisibleFrame_ >= 2 && (state_ != STATE_EVENT || chip == eventChip_);
      const auto event = LiveEvent(*chip);
      const bool named = event && event->chara_ != -1;
      if (alpha > 0) {
        // The group standing on the cell; beside a map event's character it
        // stands aside and sways.
        const auto group = chip->group_.lock();
        const auto unit = group ? group->GetMainUnit() : nullptr;
        if (unit) {
          const bool flies = unit->token_ && unit->token_->IsFlying();
          int32_t ux = flies ? cx + 1 : cx;
          int32_t uy = flies ? cy - 2 : cy;
          if (named) {
            ux += 10 + Sway(loop, -5);
            uy -= 4;
          }
          RenderUnit(ofsX, ofsY, *unit, static_cast<float>(ux), static_cast<float>(uy),
                     static_cast<float>(flies ? bob + 22 : 4), 1, alpha);
        }
        if (named) {
          if (const auto chara = chip->charaUnit_.lock()) {
            RenderUnit(ofsX, ofsY, *chara, static_cast<float>(cx + Sway(loop, 5) - 9), static_cast<float>(cy - 4),
                       static_cast<float>(bob + 18), 0, alpha);
          } else {
            InsertPerson(app, event->chara_, m, l, ofsY + cy - 6, alpha, loop);
          }
        }
        if (id == FieldChip::EVENT_RESQUE && chip->quest_ && chip->quest_->GetChara() != -1) {
          InsertPerson(app, chip->quest_->GetChara(), m, l, ofsY + cy - 6, alpha, loop);
          if (balloons) InsertBalloon(app, AppData::FUKIDASHI_HELP, m + 10, l, ofsY + cy - 31 - bob);
        }
      }
      if (surprise != nullptr && chip == eventChip_) continue;
      if (id == FieldChip::EVENT_GOAL) {
        if (balloons) InsertBalloon(app, AppData::FUKIDASHI_GOAL, m + 10, l, ofsY + cy - 11 - bob);
      } else if (id == FieldChip::EVENT_BOSS) {
        const auto group = chip->group_.lock();
        const auto unit = group ? group->GetMainUnit() : nullptr;
        const int32_t rise = bob + 24 + (unit && unit->token_ && unit->token_->IsFlying() ? 20 : 0);
        int32_t f = cy - 2;
        if (field_->quest_ && field_->quest_->GetChara() != -1) {
          const int32_t chara = field_->quest_->GetChara();
          const auto& table = app.characters_;
          if (!table.IsNull() && chara >= 0 && chara < table.Length() && table[chara]) {
            app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_RESIDENT, chara, cy * 200 + 1000, 0,
                                 loop / 11 % 2, ofsX + cx + 3, ofsY + cy + 1, 0, -1, 75, 75, 0, 0, 0, alpha, 0);
          }
          f = cy - 3;
        }
        if (balloons) InsertBalloon(app, AppData::FUKIDASHI_GOAL, f * 200 + 10, l, ofsY + f - rise);
      }
    }
  }
  // A raid flies in.
  if (const auto* raid = HeadStep(*this, SCR_RAID_ENEMY)) {
    const int32_t n = StepArg(*raid, 1);
    const auto unit = n > 0 && raid->refs.group ? raid->refs.group->GetMainUnit() : nullptr;
    if (unit) {
      const int32_t x = Graph::Easing(StepArg(*raid, 2), StepArg(*raid, 4), 5, n - 15, 0);
      const int32_t y = Graph::Easing(StepArg(*raid, 3), StepArg(*raid, 5), 5, n - 15, 0);
      const auto& body = unit->fighter_ ? unit->fighter_ : unit->token_;
      const int32_t height = body && body->IsFlying() ? 30 : 0;
      RenderUnit(ofsX, ofsY, *unit, static_cast<float>(x), static_cast<float>(y), static_cast<float>(height),
                 StepArg(*raid, 6), Graph::Easing(0, 255, 5, n, 0));
      if (n <= 9) {
        const int32_t j = Graph::Easing(0, 10, 5, n, 80);
        app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, 0, y * 200 + 10, RESCOM_SURPRISE, 0,
                             ofsX + x, ofsY + y - height - j - 20);
      }
    }
  }
  DrawOtherTeams(ofsX, ofsY);
  DrawSquad(*this, app, ofsX, ofsY);
  DrawMoveArrows(*this, app, ofsX, ofsY);
  app.DrawEffect3D(nullptr, ofsX, ofsY);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
}

// --- a unit's map scale ---

int32_t FieldForm::GetUnitScale(const FieldUnit& unit) { return unit.token_ ? GetUnitScale(*unit.token_) : 0; }

}  // namespace game
