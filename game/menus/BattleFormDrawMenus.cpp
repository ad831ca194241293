// The parts of the battle screen's drawing that read the menu over it: the
// battle's liveness under the arms, target and card menus, the hit-ratio
// previews over the enemies, the target ranges and the camera button.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// The menu over the battle when it is of the type, else null.
const SubForm* TopMenu(int32_t type) {
  // Only the topmost form is looked at, so a menu covered by another form gives null. The pointer
  // returned does not own the menu and is meant for use within the current call.
  const auto top = FormManager::GetInstance().GetTopForm();
  if (!top || top->GetId() != AppData::FORMID_SUB) return nullptr;
  const auto* menu = dynamic_cast<const SubForm*>(top.get());
  return menu != nullptr && menu->type_ == type ? menu : nullptr;
}

// The id of the skill for which drawTargetPreview draws the photo gauge in place of a hit ratio.
constexpr int32_t kPhotoSkill = 153;

}  // namespace

bool BattleForm::IsActive() const {
  // These three menus belong to giving a command, so the battle still counts as active beneath
  // them; under any other form the answer is that of Active() alone.
  if (Active()) return true;
  return TopMenu(SubForm::TYPE_ARMS_SELECT) != nullptr || TopMenu(SubForm::TYPE_TARGET_SELECT) != nullptr ||
         TopMenu(SubForm::TYPE_CARD_SELECT) != nullptr;
}

// Tries the considered attack on each living enemy without carrying it out: both fighters get the
// action's data, the ratio is computed and drawn, and the data is reset. The position and ratio
// also go into hitRatio_.
void BattleForm::drawTargetPreview(Graphics& g) {
  if (!previewsEnemies()) return;
  AppData& app = AppData::GetInstance();
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  if (!enemy || !activeUnit_ || !activeUnit_->fighter_) return;
  const auto attacker = activeUnit_->fighter_;
  // The attack under consideration: the box's chosen target, else the
  // weapon and the skill of the arms menu over the battle.
  std::shared_ptr<BattleTarget> target;
  std::shared_ptr<Parts> parts;
  std::shared_ptr<SkillData> skill;
  sys::Array<int32_t> cact;
  if (cmdBox_ != nullptr && cmdBox_->mode_ == CommandBox::MODE_TARGET) {
    target = cmdBox_->GetSelectTarget();
    // With no target chosen yet, weapon, skill and action stay empty and the preview is that of a
    // plain attack.
    if (target) {
      parts = target->parts_;
      skill = target->skill_;
      cact = target->GetCAction();
    }
  } else if (const SubForm* arms = TopMenu(SubForm::TYPE_ARMS_SELECT)) {
    const auto& rows = arms->qlist1_;
    const int32_t row = arms->select_;
    // The first value of the selected list row is the weapon slot. A selection outside the list
    // gives -1, which leaves parts null.
    const int32_t slot = row >= 0 && static_cast<size_t>(row) < rows.size() && !rows[static_cast<size_t>(row)].IsNull()
                             ? rows[static_cast<size_t>(row)][0]
                             : -1;
    const auto& plane = attacker->airplane_;
    if (slot >= 0 && plane && !plane->parts_.IsNull() && plane->parts_.Length() > Airplane::PARTS_ARMS) {
      const auto& weapons = plane->parts_[Airplane::PARTS_ARMS];
      if (!weapons.IsNull() && slot < weapons.Length()) parts = weapons[slot];
    }
    skill = arms->skill_;
  } else {
    return;
  }
  // Counts every filled slot, including units whose fighter has no durability left; the scope 4
  // ratio below takes this number.
  int32_t occupied = 0;
  for (const auto& u : enemy->units_) occupied += u ? 1 : 0;
  const bool sky = enemy->area_ == FieldUnit::AREA_SKY;
  for (int32_t i = 0; i < 4 && static_cast<size_t>(i) < enemy->units_.size(); ++i) {
    const auto& t = enemy->units_[static_cast<size_t>(i)];
    const auto& d = t ? t->fighter_ : nullptr;
    const auto& token = t ? t->token_ : nullptr;
    if (!d || !token || d->GetDurability() < 1) continue;
    // Reset first, so an enemy the attack turns out not to reach does not keep the values of an
    // earlier draw.
    hitRatio_[static_cast<size_t>(i)] = {-1, -1, -1};
    // A plain attack (no weapon, no skill) reaches every enemy.
    bool c = true;
    int32_t attribute = -1;
    if (parts) {
      const auto data = parts->GetData();
      c = data && (sky ? data->IsAttackToAir() : data->IsAttackToGround());
      attribute = parts->GetAttribute();
      // A weapon without an attribute of its own takes that of its bullet.
      if (attribute == -1 && parts->GetBullet()) attribute = parts->GetBullet()->attribute_;
    } else if (!cact.IsNull()) {
      attribute = Fighter::GetAttackAttribute(nullptr, cact, nullptr);
    }
    if (skill) {
      // Comes after the weapon, because a skill's attribute replaces the weapon's unless it is -1.
      if (skill->attribute_ != -1) attribute = skill->attribute_;
      const int32_t entry = !skill->targetArea_.IsNull() && enemy->area_ >= 0 && enemy->area_ < skill->targetArea_.Length()
                                ? skill->targetArea_[enemy->area_]
                                : -1;
      // An entry of 1 lets the skill reach this area even if the weapon cannot, -1 leaves the
      // weapon's own reach in force, and any other value rules the enemy out.
      if (entry == 1) {
        c = true;
      } else if (entry != -1) {
        continue;
      }
    }
    if (!c) continue;
    const auto r = token->GetRenderRect();
    const int32_t x = static_cast<int32_t>(token->x_) + r[0] + r[2] / 2;
    // The vertical middle of the token, with rects under 26 high treated as 26 and sharing the
    // same bottom edge. Height 40 gives 0 + 20; height 20 gives -6 + 13 = 7.
    const int32_t y = r[1] + static_cast<int32_t>(token->y_ - token->h_) + std::min(r[3] - 26, 0) + std::max(r[3], 26) / 2;
    if (parts || !cact.IsNull() || !skill) {
      const int32_t category = parts ? parts->GetCategoryId() : -1;
      // Both fighters hold this trial action until the calls without arguments further down. No
      // path leaves the loop in between, and an early exit added there would have to reset both as
      // well.
      d->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, 0, attacker, category, 0);
      attacker->SetActionInfo(parts, category, cact, skill, attacker->GetUseAuraLevel(2), d, -1, 0);
      const int32_t a = d->GetAttributAffinity(attribute);
      // Other affinity values draw no mark.
      if (a == 0 || a == 1 || a == 3) {
        DrawFoundBank(g, app.resCom_, AppData::RESCOM_COMPATI, a, x, y, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
      }
      const auto& card = card_;
      // The card is the battle's own object, so the combo level is lent to it for the power
      // calculation only and goes back to 0 right after.
      if (card) card->comboLevel_ = app.GetCardComboLevel(card->type_, card->value_)[1];
      const auto power = attacker->GetHitPower(d.get(), parts.get(), cact, card.get());
      if (card) card->comboLevel_ = 0;
      const auto scope = Fighter::GetAttackScope(attacker.get(), parts.get(), cact, skill.get());
      int32_t h = 0;
      // A target exists only when the command box supplied it. Under the arms menu the scope
      // decides: kind 4 with a second value also passes that value and the number of occupied
      // slots.
      if (target) {
        h = d->GetHitRatio(attacker.get(), power[0], power[1], attribute, target.get());
      } else if (scope[0] == 4 && scope[1] != -1) {
        h = d->GetHitRatio(attacker.get(), power[0], power[1], attribute, scope[1], occupied);
      } else {
        h = d->GetHitRatio(attacker.get(), power[0], power[1], attribute);
      }
      hitRatio_[static_cast<size_t>(i)] = {x, y + 11, h};
      // A ratio of 21 or more uses the one digit set, 20 or less the other.
      app.DrawNumImage(g, h > 20 ? AppData::RESCOM_NUM27 : AppData::RESCOM_NUM26, String(u""), h, String(u";"), F(x),
                       F(y + 11), 0.0f, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
      d->SetActionInfo();
      attacker->SetActionInfo();
    } else if (skill->id_ == kPhotoSkill && d->creature_) {
      // Placed above the token, but never higher than 2 below the top of the view.
      const int32_t gy = std::max(r[1] + static_cast<int32_t>(token->y_ - token->h_) - 8, VIEW_Y + 2);
      const auto& creature = *d->creature_;
      app.DrawPhotoGauge(g, static_cast<int32_t>(token->x_), gy + 8, std::max(r[2], 30), creature.photoPoint_,
                         creature.GetPhotoPointMax(), Graphics::ANCHOR_CENTER);
      if (creature.photoBestRank_ != -1) {
        g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
        DrawFoundBank(g, app.resCom_, AppData::RESCOM_PHOTO_RANK, creature.photoBestRank_,
                      static_cast<int32_t>(token->x_), gy + 6);
        g.PopMatrix();
      }
    }
  }
}

void BattleForm::drawTargetRanges(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const std::vector<std::vector<std::shared_ptr<BattleTarget>>>* table = nullptr;
  // The command box takes precedence over the arms menu. The table is only borrowed from whichever
  // holds it, not copied.
  if (cmdBox_ != nullptr && cmdBox_->mode_ == CommandBox::MODE_TARGET) {
    table = &cmdBox_->targetTable_;
  } else if (const SubForm* arms = TopMenu(SubForm::TYPE_ARMS_SELECT)) {
    table = &arms->battleTargets_;
  }
  if (table == nullptr) return;
  for (size_t yi = 0; yi < table->size(); ++yi) {
    for (size_t xi = 0; xi < (*table)[yi].size(); ++xi) {
      const auto& target = (*table)[yi][xi];
      // The table is stored row first, while the call takes the column before the row.
      if (target) app.DrawTargetRange(g, target, static_cast<int32_t>(xi), static_cast<int32_t>(yi));
    }
  }
}

void BattleForm::drawCameraButton(Graphics& g) {
  AppData& app = AppData::GetInstance();
  if (!SpecialButtonEnable || !shopCamera_ || app.battleArenaTeam_) return;
  // The inventory's camera of the least tool value (the last of equals).
  std::shared_ptr<ItemData> camera;
  int32_t slots = 0;
  const auto& inventory = app.advInventory_;
  for (int32_t i = 0; !inventory.IsNull() && i < inventory.Length(); ++i) {
    const auto& item = inventory[i];
    if (!item || !item->Check(ItemData::FLAG_CAMERA)) continue;
    if (!camera || item->toolValue_ <= camera->toolValue_) camera = item;
  }
  // Without a camera in the inventory, the button shows the shop's.
  if (!camera) camera = shopCamera_;
  // Needs a second pass, because the choice is final only after the first. It compares records by
  // identity, so other kinds of camera are not counted.
  for (int32_t i = 0; !inventory.IsNull() && i < inventory.Length(); ++i) slots += inventory[i] == camera ? 1 : 0;
  const int32_t gw = GameView::GetInstance().GetGameWidth();
  app.DrawItemIcon(g, gw - 16, VIEW_Y + 2, camera);
  if (slots >= 1) {
    app.DrawNumImage(g, AppData::RESCOM_NUM27, slots, F(gw - 2), F(VIEW_Y + 16), 0,
                     Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
  } else {
    // With no slot holding this camera, a half-size medal image takes the place of the count.
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    DrawFoundBank(g, app.resCom_, AppData::RESCOM_MEDAL, 0, gw - 2, VIEW_Y + 16,
                  Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
    g.PopMatrix();
  }
  // The touch area is added by the drawing itself, so when the early return above hides the button
  // there is nothing to press either.
  auto option = orvel::TouchOption::Create(0);
  option->Margin(10, 10, 5, 10).Keys(orvel::Canvas::KEY_USER1);
  GameView::AddTouch(g, GameView::ID_DLGCMD, gw - 16, VIEW_Y + 2, 14, 14, 0, option);
}

}  // namespace game
