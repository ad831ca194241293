// The command box's picture: its frame, then by mode the command column or
// the pilot panel, the skill header, the hand with its hints and combo
// marks, the battle prompt, the message lines or the target list. While it
// draws it collects the icons that go over everything drawn after it and
// the touch areas of its rows, cards and targets.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// Colours are alpha, red, green, blue from the top byte down. The values do not fit a signed 32
// bit literal, hence the unsigned literal and the cast.
constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kGrey = static_cast<int32_t>(0xFF808080u);
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000u);
constexpr int32_t kLabel = static_cast<int32_t>(0xFF3C64C8u);  // (60, 100, 200)
constexpr int32_t kRule = static_cast<int32_t>(0xFFE7AA8Bu);   // (231, 170, 139)
constexpr int32_t kAsk = static_cast<int32_t>(0xFF1E1E1Eu);    // (30, 30, 30)
constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentre = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// The area filled black at half strength over what is there.
void HalfBlack(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Black adds nothing of its own, so what shows is the old picture at about half weight. The mode
  // is shared by later drawing, so it has to be put back to plain replacing afterwards.
  g.SetRenderMode(Graphics::OP_ADD, 128, 128);
  g.SetColor(0, 0, 0);
  g.FillRect(F(x), F(y), F(w), F(h));
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
}

// Frame `frame` of a looping bank: the frame counter taken round its count.
void DrawLooped(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t counter,
                int32_t x, int32_t y, int32_t anchor = -1) {
  // The counter may run on without limit: 13 in a bank of 5 frames shows frame 3. A count of 0
  // draws nothing and keeps the remainder from dividing by zero.
  const int32_t frames = BankFrames(set, bank);
  if (frames > 0) DrawFoundBank(g, set, bank, sys::Mod(counter, frames), x, y, anchor);
}

// The level the pilot has in the skill; fallback without a pilot or a
// level of record.
int32_t PilotLevel(const std::shared_ptr<Character>& pilot, const std::shared_ptr<SkillData>& skill, int32_t fallback) {
  if (!pilot || !skill || pilot->skillLevel_.IsNull()) return fallback;
  // The skill's id is the index into the pilot's levels, so an id outside the array gets the
  // fallback.
  if (skill->id_ < 0 || skill->id_ >= pilot->skillLevel_.Length()) return fallback;
  return pilot->skillLevel_[skill->id_];
}

// Any missing link, unit, fighter or pilot, gives null, so callers have one pointer to test.
std::shared_ptr<Character> PilotOf(const std::shared_ptr<FieldUnit>& unit) {
  return unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
}

// The battle screen's active unit, none off the battle.
std::shared_ptr<FieldUnit> BattleActiveUnit() {
  // The cast gives null both for no form and for a form of another kind, so a box in the battle
  // scene can still be without a unit.
  const auto* battle = dynamic_cast<const BattleForm*>(AppData::GetInstance().frmBattle_.get());
  return battle ? battle->activeUnit_ : nullptr;
}

// One draw of the box: the box, where and how it draws, and the hand.
struct BoxDraw {
  // Lives for a single CommandBox::Draw and borrows the box, the graphics and the app by
  // reference. Draw fills it by position, so the order of these fields must match the list there.
  CommandBox& box;
  Graphics& g;
  AppData& app;
  int32_t x;
  int32_t y;
  CommandBox::DrawTop top;
  // True when the box is active and no script is waiting; cursors, hints and most touch areas
  // depend on it.
  bool idle;
  bool battle;
  std::shared_ptr<FieldUnit> unit;

  std::shared_ptr<Card> SelectedCard() const {
    const auto& cards = app.cards_;
    const int32_t s = box.cardSelect_;
    // The selection is an index kept apart from the hand, so -1 or an index past the end gives
    // null, as does an empty slot.
    return s >= 0 && static_cast<size_t>(s) < cards.size() ? cards[static_cast<size_t>(s)] : nullptr;
  }
  bool CardMode() const {
    return box.mode_ == CommandBox::MODE_CARD || box.mode_ == CommandBox::MODE_CARD_SKILL;
  }
  // Queued icons are drawn by DrawDelay in the order they were added here.
  void Icon(CommandBox::DelayIcon icon) { box.delayRenderBuffer_.push_back(std::move(icon)); }
  // The position already includes the box's x and y; the x and y given to CommandBox::AddTouch are
  // added on top of it.
  void Area(int32_t id, int32_t ax, int32_t ay, int32_t w, int32_t h, int32_t value) {
    box.touchBuffer_.push_back({id, false, ax, ay, w, h, value, false, {}, 0});
  }
  // The extra arguments and the flag set the option mark, which makes CommandBox::AddTouch create
  // a TouchOption from them.
  void Area(int32_t id, int32_t ax, int32_t ay, int32_t w, int32_t h, int32_t value, std::vector<int32_t> args,
            int32_t flag) {
    box.touchBuffer_.push_back({id, false, ax, ay, w, h, value, true, std::move(args), flag});
  }

  void Frame();
  void Column();
  void PilotPanel(Character& pilot);
  void SkillHeader();
  void Hand();
  void Hints(const Card& card);
  void ComboBonus(const Card& card);
  void Prompt();
  void Messages();
  void Targets();
  void TargetHeader(const BattleTarget& shown);
};

void BoxDraw::Frame() {
  const bool tall = box.mode_ == CommandBox::MODE_CARD_SKILL;
  // The skill mode lifts the top edge by 17 to make room for the skill header, while the bottom
  // piece stays at y + 56.
  const int32_t frameTop = tall ? y - 17 : y;
  DrawFoundBank(g, app.resField_, AppData::RESFIELD_CAARDWINDOW, 0, 0, frameTop);
  DrawFoundBank(g, app.resField_, AppData::RESFIELD_CAARDWINDOW, 1, 0, y + 56);
  if (orvel::Seb* seb = FindBank(app.resField_, AppData::RESFIELD_CAARDWINDOW)) {
    // The middle piece is stretched to meet the bottom one: from y + 4 a height of 52 ends at y +
    // 56, and from y - 13 a height of 69 ends there too.
    if (seb->GetMaxFrame() > 2) app.DrawSebScale(g, 0, frameTop + 4, *seb, 2, 240, tall ? 69 : 52);
  }
}

void BoxDraw::PilotPanel(Character& pilot) {
  app.DrawHuman(g, x + 19, y + 18, 1, 2, pilot, 0, 0, -1);
  g.SetColor(kLabel);
  if (!pilot.omit_.IsNull()) g.DrawText(pilot.omit_, F(x + 32), F(y + 8), 32.0f, kLeftTop);
  DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_COMBO_CARDBOX, 0, x + 35, y + 33, kCentre);
  const auto card = SelectedCard();
  if (!card) return;
  const auto combo = app.GetCardComboLevel(card->type_, card->value_);
  // The higher of the two combo levels sets the number of marks, each 17 further left than the
  // last.
  const int32_t k = std::max(combo[0], combo[1]);
  for (int32_t i = 0; i < k; ++i) {
    DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_COMBO_FRAME, 0, x + 45 - 17 * i, y + 32);
    DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_COMBO_STR, 0, x + 53 - 17 * i, y + 31,
                  Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
  }
  const auto log = app.GetCardLog();
  for (size_t i = 0; i < log.size(); ++i) {
    // Log entries use the same step of 17, so entry i lies over mark i. A type of -1 is an empty
    // place: it is skipped, but the entries after it keep their positions.
    if (log[i][0] == -1) continue;
    app.DrawCardMini(g, x + 47 - 17 * static_cast<int32_t>(i), y + 37, log[i][0], log[i][1]);
  }
}

void BoxDraw::Column() {
  orvel::Font::PushLocalizeSetting(false);
  // The setting must be popped on every way out, including the early return after the pilot panel,
  // so a guard does it.
  const sys::ScopeGuard pop([] { orvel::Font::PopLocalizeSetting(); });
  // In battle the pilot panel takes the place of the commands while a card is chosen; without a
  // pilot the column is drawn as usual.
  if (battle && CardMode() && unit) {
    if (const auto pilot = PilotOf(unit)) {
      PilotPanel(*pilot);
      return;
    }
  }
  std::array<int32_t, 2> cursor{};
  bool hasCursor = false;
  if (!box.commandTable_.empty()) {
    const auto& row = box.commandTable_.back();
    const size_t rowIndex = box.commandTable_.size() - 1;
    const int32_t rowSelect = rowIndex < box.commandSelect_.size() ? box.commandSelect_[rowIndex] : 0;
    const bool command = box.mode_ == CommandBox::MODE_COMMAND;
    // Outside the command mode the first command stands alone as a heading in the label colour,
    // wherever the command cursor was left.
    const int32_t selected = command ? rowSelect : 0;
    for (int32_t i = 0; static_cast<size_t>(i) < row.size(); ++i) {
      const int32_t lineTop = y + 7 + 17 * i;
      int32_t color = top.active ? kBlack : kGrey;
      if (command && idle) {
        if (i == selected) {
          g.SetColor(AppData::COLOR_COMMAND_BG);
          g.FillRect(F(x + 18), F(lineTop), 38.0f, 14.0f);
          color = AppData::COLOR_COMMAND_TEXT;
          cursor = {x + 9, lineTop + 7};
          hasCursor = true;
        }
        // The row index is joined to the select value, so the touch tells which row was hit. Rows
        // are 17 apart and 14 high, which leaves a gap of 3 between areas.
        Area(GameView::ID_DLGSEL, x + 18, lineTop, 38, 14, GameView::VALUE_SELECT | i);
      }
      if (!command) {
        if (i != selected) continue;
        color = kLabel;
      }
      const int32_t id = row[static_cast<size_t>(i)];
      // The id indexes the text table, so an id outside it leaves its row without text.
      if (id < 0 || static_cast<size_t>(id) >= CommandBox::COMMANDTEXT.size()) continue;
      g.SetColor(color);
      g.DrawString(GameText::LT(CommandBox::COMMANDTEXT[static_cast<size_t>(id)]), F(x + 19),
                   F(y + CommandBox::GetLineOffset(i)), kLeftTop);
    }
  }
  if (!battle && CardMode()) {
    if (const auto card = SelectedCard()) {
      int32_t distance = card->value_;
      if (box.mode_ == CommandBox::MODE_CARD_SKILL && box.skill_ && box.skill_->movementPer_ != -1) {
        // A percentage in whole numbers, rounded down: a card of 3 at 150 gives 4. A movementPer_
        // of -1 leaves the card's value as it is.
        distance = card->value_ * box.skill_->movementPer_ / 100;
      }
      g.SetColor(kBlack);
      g.DrawString(GameText::LT(u"<0> マス", distance), F(x + 37), F(y + 42),
                   Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    }
  }
  // Drawn after the loop so that no row's bar or text covers it.
  if (hasCursor) DrawLooped(g, app.resCom_, AppData::RESCOM_FINGER_R, box.drawFrame_, cursor[0], cursor[1]);
}

void BoxDraw::SkillHeader() {
  HalfBlack(g, x + 3, y - 14, 234, 18);
  // An item takes the icon's place even when a skill is set as well; the caption below still comes
  // from the skill.
  if (box.item_) {
    Icon({CommandBox::DELAY_ITEM, x + 4, y - 12, box.item_, nullptr, nullptr, 1, true, true});
  } else if (box.skill_) {
    const int32_t level = box.skillUnit_ ? PilotLevel(PilotOf(box.skillUnit_), box.skill_, 1) : 1;
    Icon({CommandBox::DELAY_SKILL, x + 4, y - 12, nullptr, box.skill_, nullptr, level, false, true});
  }
  if (!box.skill_) return;
  const auto& skill = *box.skill_;
  // The skill's own comment is the caption if it has one; otherwise a general question with the
  // skill's name is built.
  const sys::String caption = !skill.comment_.IsNull() && skill.comment_.Length() > 0
                                  ? skill.comment_
                                  : GameText::LT(u"どのカードを<co=255,255,0><0></co>しますか？", skill.name_);
  orvel::TextLayout::Draw(g, caption, F(x + 22), F(y - 11), kWhite, kLeftTop, false);
}

void BoxDraw::Hints(const Card& card) {
  const int32_t bank = AppData::RESBATTLE_CARD_FUKIDASHI;
  orvel::Seb* seb = FindBank(app.resBattle_, bank);
  if (!seb) return;
  const auto bounds = Util::GetBoundingRect(*seb, card.type_);
  const int32_t left = bounds[0];
  const int32_t width = bounds[2];
  // The balloon is drawn at h + 16 and follows the card as long as its right edge is at most 240.
  // Otherwise it is pushed back to end there: with left 0, width 60, x 0 and a card at 120 the
  // edge would be 262, so h becomes 164 and the balloon spans 180 to 240.
  const int32_t h = left + x + card.x_ + width + 82 < 241 ? x + card.x_ + 66 : 224 - left - width;
  DrawFoundBank(g, app.resBattle_, bank, card.type_, h + 16, y - 8);
  // Without a fighter the balloon stays, but empty of icons.
  if (!unit || !unit->fighter_) return;
  const Fighter& fighter = *unit->fighter_;
  std::vector<CommandBox::DelayIcon> icons;
  if (card.type_ == Card::TYPE_ATTACK && fighter.airplane_) {
    const auto& rows = fighter.airplane_->parts_;
    if (!rows.IsNull() && rows.Length() > 1 && !rows[1].IsNull()) {
      for (const auto& arms : rows[1]) {
        // The x of 0 is filled in below, once the number of icons is known.
        if (arms) icons.push_back({CommandBox::DELAY_PARTS, 0, y - 30, nullptr, nullptr, arms, 1, true, arms->useNum_ > 0});
      }
    }
  } else if (card.type_ == Card::TYPE_SKILL && fighter.pilot_) {
    const auto& pilot = fighter.pilot_;
    const auto& table = app.skillData_;
    for (const int16_t id : pilot->equipSkill_) {
      // The equipped ids index the skill table; negative ids, ids past its end and empty entries
      // are passed over and take no place in the row.
      if (id < 0 || table.IsNull() || id >= table.Length() || !table[id]) continue;
      const auto& skill = table[id];
      const bool usable = fighter.CheckUsableSkill(skill.get(), false, &card, nullptr);
      icons.push_back({CommandBox::DELAY_SKILL, 0, y - 29, nullptr, skill, nullptr, PilotLevel(pilot, skill, 1), false,
                       usable});
    }
  }
  const int32_t n = static_cast<int32_t>(icons.size());
  // Centres the row of icons on h + 9: one icon starts there, three start at h - 8, h + 9 and h +
  // 26.
  const int32_t first = h - (17 * n - 17) / 2 + 9;
  for (int32_t k = 0; k < n; ++k) {
    auto icon = icons[static_cast<size_t>(k)];
    icon.x = first + 17 * k - (icon.kind == CommandBox::DELAY_PARTS ? 1 : 0);
    Icon(std::move(icon));
  }
}

void BoxDraw::ComboBonus(const Card& card) {
  // The second combo level alone counts here, the same one that gives a card its pulse and arrow
  // in Hand.
  const int32_t v = app.GetCardComboLevel(card.type_, card.value_)[1];
  if (v < 1) return;
  if (card.type_ == Card::TYPE_HEAL || card.type_ == Card::TYPE_TROUBLE) {
    DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_COMBO_POWER, 0, x + 66 + card.x_ + 16, y + 45, kCentre);
    return;
  }
  const int32_t r = AppData::GetCardComboDamageRatio(v);
  const bool tens = r % 10 == 0;
  // A ratio that ends in 0 has no last digit, so it moves 4 to the right and may go further. Both
  // limits put the final digit at 230: 194 + 36 without the last digit, 186 + 44 with it.
  const int32_t p = std::min(x + card.x_ + 56 + (tens ? 4 : 0), tens ? 194 : 186);
  const auto& set = app.resBattle_;
  const int32_t digits = AppData::RESBATTLE_NUM_COMBO;
  DrawFoundBank(g, set, AppData::RESBATTLE_COMBO_DAMAGE, 0, p, y + 45);
  // A ratio of 125 is drawn as frames 1, 10, 2 and 5, and 150 as 1, 10 and 5. The hundreds are
  // used directly as a digit frame, so the ratio has to stay below 1000.
  DrawFoundBank(g, set, digits, r / 100, p + 25, y + 46);
  DrawFoundBank(g, set, digits, 10, p + 30, y + 46);
  DrawFoundBank(g, set, digits, r / 10 % 10, p + 36, y + 46);
  if (!tens) DrawFoundBank(g, set, digits, r % 10, p + 44, y + 46);
}

void BoxDraw::Hand() {
  const int32_t mode = box.mode_;
  const bool cardMode = mode == CommandBox::MODE_CARD;
  const auto selected = SelectedCard();
  // The balloon comes before the cards so that they are drawn over it; the combo bonus comes after
  // them to lie on top.
  if (battle && cardMode && top.own && idle && selected) Hints(*selected);
  // Cards take touches in the command mode too, not just while the hand has the cursor.
  const bool areas = (mode == CommandBox::MODE_COMMAND || CardMode()) && idle && top.cards;
  std::array<int32_t, 2> cursor{};
  bool hasCursor = false;
  const auto& cards = app.cards_;
  for (int32_t i = 0; static_cast<size_t>(i) < cards.size(); ++i) {
    const auto& card = cards[static_cast<size_t>(i)];
    if (!card) continue;
    int32_t rowY = y + 6;
    // The selected card stands 4 higher, but drops back while a script is waiting. The card being
    // used with a skill is found by identity and stays raised.
    if (CardMode() && i == box.cardSelect_ && box.scripts_.empty()) rowY = y + 2;
    if (mode == CommandBox::MODE_CARD_SKILL && card == box.skillCard_) rowY = y + 2;
    const auto combo = app.GetCardComboLevel(card->type_, card->value_);
    const int32_t cx = card->x_;
    const int32_t cy = card->y_;
    // Painted before the card and starting one pixel up and left of it, so the card covers the
    // inside of the green area.
    if (battle && cardMode && card->visible_ && combo[0] >= 1) {
      g.SetColor(0, 255, 0);
      g.FillRect(F(cx + x + 65), F(rowY + cy - 1), 35.0f, 52.0f);
    }
    card->Draw(g, x + 66, rowY, unit);
    if (areas) {
      // The value is the card's index in the hand. The arguments carry the origin without the
      // card's own offset, which is added in the area itself.
      Area(GameView::ID_CARD, cx + x + 66, rowY + cy, Card::WIDTH, Card::HEIGHT, i, {x + 66, rowY}, 0);
    }
    if (battle && cardMode && card->visible_ && combo[1] >= 1) {
      // The strength of the yellow runs through a cycle of 20 draws. Replacing is restored before
      // the arrow, which would otherwise be blended in the same way.
      g.SetRenderMode(Graphics::OP_ADD, Util::Easing2(0, 64, 20, sys::Mod(box.drawFrame_, 20), 0), 255);
      g.SetColor(255, 255, 0);
      g.FillRect(F(cx + x + 66), F(rowY + cy), F(Card::WIDTH), F(Card::HEIGHT));
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
      // Half the draw counter makes the arrow change frame on every second draw.
      DrawLooped(g, app.resBattle_, AppData::RESBATTLE_COMBO_ARROW, box.drawFrame_ / 2, x + cx + 82, rowY + cy + 28,
                 kCentre);
    }
    if (mode == CommandBox::MODE_CARD_SKILL && card == box.skillCard_) {
      HalfBlack(g, cx + x + 66, rowY + cy, Card::WIDTH, Card::HEIGHT);
    }
    if (idle && CardMode() && i == box.cardSelect_) {
      // Kept until the loop ends so that later cards do not cover the finger. It follows the
      // raised row but not the card's own y offset.
      cursor = {cx + x + 83, rowY + 4};
      hasCursor = true;
    }
  }
  if (hasCursor) DrawLooped(g, app.resCom_, AppData::RESCOM_FINGER_D, box.drawFrame_, cursor[0], cursor[1]);
  if (battle && cardMode && idle && selected) ComboBonus(*selected);
}

void BoxDraw::Prompt() {
  const auto pilot = PilotOf(unit);
  if (!pilot) return;
  // The width shrinks as x grows, which holds the right edge at 238; the text below ends at 236 in
  // the same way.
  HalfBlack(g, x + 64, y + 30, 174 - x, 18);
  app.DrawHuman(g, x + 76, y + 47, 1, 2, *pilot, 0, 0, -1);
  g.SetColor(kWhite);
  g.DrawText(GameText::LT(u"<0>はどうする？", pilot->name_), F(x + 88), F(y + 33), F(148 - x), kLeftTop);
}

void BoxDraw::Messages() {
  for (size_t i = 0; i < box.messageLines_.size(); ++i) {
    const auto& line = box.messageLines_[i];
    // A blank line draws nothing but still takes its 17 pixels, since the position comes from the
    // index.
    if (line.text.IsNull() || line.text.Length() == 0) continue;
    // Bit 0x4 is tested first and wins over 0x1; with neither set the line is centred.
    const int32_t anchor = (line.flags & 0x4) != 0   ? Graphics::ANCHOR_RIGHT
                           : (line.flags & 0x1) != 0 ? Graphics::ANCHOR_LEFT
                                                     : Graphics::ANCHOR_CENTER;
    orvel::TextLayout::Draw(g, line.text, F(x + 8), F(y + 8 + 17 * static_cast<int32_t>(i)), 224.0f, 12.0f, kBlack, 0,
                            anchor, false);
  }
  if (top.active && box.GetFirstScriptId() == CommandBox::SCR_MSGPUSH) {
    const auto* head = box.GetFirstScript();
    // The script's own second value drives the animation, with 0 for a script too short to have
    // one.
    DrawLooped(g, app.resCom_, AppData::RESCOM_PUSH, head->size() > 1 ? (*head)[1] : 0, x + 230, y + 52);
  }
  // The whole mark makes CommandBox::AddTouch register the id without a rectangle, so the zeros
  // here are not used.
  box.touchBuffer_.push_back({GameView::ID_DLGCMD, true, 0, 0, 0, 0, 0, false, {}, 0});
}

void BoxDraw::TargetHeader(const BattleTarget& shown) {
  g.SetColor(kWhite);
  if (shown.item_) {
    Icon({CommandBox::DELAY_ITEM, x + 4, y + 5, shown.item_, nullptr, nullptr, 1, true, true});
    g.DrawString(GameText::LT(shown.item_->name_), F(x + 24), F(y + 6), kLeftTop);
  } else if (shown.skill_) {
    // The level is that of the pilot who uses the skill, taken from the target's from_ unit, not
    // that of the unit aimed at.
    const int32_t level = PilotLevel(PilotOf(shown.from_), shown.skill_, 1);
    Icon({CommandBox::DELAY_SKILL, x + 4, y + 5, nullptr, shown.skill_, nullptr, level, false, true});
    g.DrawString(GameText::LT(shown.skill_->name_), F(x + 24), F(y + 6), kLeftTop);
    DrawFoundBank(g, app.resCom_, AppData::RESCOM_LEVEL, 0, x + 88, y + 9);
    app.DrawSkillLevel(g, F(x + 108), F(y + 7), shown.skill_->id_, level, 1);
  }
  if (!shown.parts_) return;
  const auto& parts = shown.parts_;
  g.SetColor(kWhite);
  // With a skill the left side is already taken by its icon and name, so the part moves to the
  // right as an icon; otherwise its magazine and name fill the left.
  if (shown.skill_) {
    Icon({CommandBox::DELAY_PARTS, x + 182, y + 4, nullptr, nullptr, parts, 1, true, true});
  } else {
    Icon({CommandBox::DELAY_MAGAZINE, x + 4, y + 4, nullptr, nullptr, parts, 1, false, true});
    g.DrawString(parts->GetName(), F(x + 29), F(y + 6), kLeftTop);
  }
  g.SetColor(kWhite);
  g.DrawString(GameText::LT(u"残弾"), F(x + (shown.skill_ ? 180 : 190)), F(y + 6),
               Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_BULLET_BOX, 0, x + 196, y + 4);
  const int32_t need = shown.GetUseNum();
  // The count left changes to the other number images when it is below what this use needs.
  app.DrawNumImage(g, parts->useNum_ < need ? AppData::RESCOM_NUM13 : AppData::RESCOM_NUM3, parts->useNum_,
                   F(x + 201), F(y + 8), 0, kLeftTop);
  app.DrawNumImage(g, AppData::RESCOM_NUM13, u":", need, u"", F(x + 213), F(y + 8), 0.0f, kLeftTop);
}

void BoxDraw::Targets() {
  const auto& table = box.targetTable_;
  auto shown = box.GetSelectTarget();
  // With no cell under the selection the header falls back to the first cell, so it still shows
  // what is being used.
  if (!shown && !table.empty() && !table[0].empty()) shown = table[0][0];
  HalfBlack(g, x + 3, y + 3, 234, 18);
  if (shown) TargetHeader(*shown);
  g.SetColor(kRule);
  g.FillRect(F(x + 3), F(y + 20), 234.0f, 1.0f);
  const auto& first = !table.empty() && !table[0].empty() ? table[0][0] : nullptr;
  // For a target group of one's own, with no skill or one whose target_ is not 0, the question
  // replaces the list, and no target rows or touch areas are made here.
  if (first && first->group_ && first->group_->type_ == FieldGroup::TYPE_MY &&
      (!first->skill_ || first->skill_->target_ != 0)) {
    if (!box.targetDecide_) {
      g.SetColor(kAsk);
      g.DrawString(GameText::LT(u"誰に使いますか？"), F(x + 19), F(y + 25), kLeftTop);
    }
    return;
  }
  std::array<int32_t, 2> cursor{};
  bool hasCursor = false;
  for (int32_t r = 0; static_cast<size_t>(r) < table.size(); ++r) {
    const auto& row = table[static_cast<size_t>(r)];
    const int32_t textTop = y + 25 + 17 * r;
    const int32_t count = static_cast<int32_t>(row.size());
    for (int32_t c = 0; c < count; ++c) {
      // Each row is divided by its own number of cells, so rows of different lengths all fill the
      // width from x + 19 to x + 230.
      const auto area = AppData::GetEvenlyDivisionArea(x + 19, x + 230, 10, c, count);
      const int32_t left = area[0];
      const int32_t right = area[1];
      const bool selected = box.targetSelect_[0] == c && box.targetSelect_[1] == r;
      int32_t color = AppData::COLOR_FONT_BLACK;
      if (selected) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(F(left - 1), F(textTop - 1), F(right - left + 2), 14.0f);
        color = AppData::COLOR_SELECT_TEXT;
        cursor = {left - 10, textTop + 6};
        hasCursor = true;
      }
      // Column and row share one value: column 2, row 1 adds 513. This stays unambiguous for rows
      // below 256. The area is added before the empty test, so empty cells have one too.
      Area(GameView::ID_DLGSEL, left - 1, textTop - 1, right - left + 2, 14, GameView::VALUE_SELECTS + c * 256 + r, {},
           orvel::TouchOption::FLAG_MARKER);
      const auto& cell = row[static_cast<size_t>(c)];
      if (!cell) continue;
      // These colours replace the selection's text colour as well, so a selected target that
      // cannot be used keeps its bar but shows red or grey, with red going first.
      if (cell->ng_) {
        color = kRed;
      } else if (!cell->IsEnable()) {
        color = kGrey;
      }
      int32_t nameX = left;
      if (cell->units_.size() == 1) {
        const auto& one = cell->units_[0];
        const auto& fighter = one ? one->fighter_ : nullptr;
        // The attribute icon is for a cell that stands for one creature under its own long name;
        // the name moves 16 right to make room. Cells with several units or another label go
        // without.
        if (fighter && fighter->creature_ && one->GetNameLong() == cell->name_) {
          DrawFoundBank(g, app.resCom_, AppData::RESCOM_ICON_BODY_ATTRIBUTE, fighter->GetAttribute(), left - 1,
                        textTop - 1);
          nameX += 16;
        }
      }
      g.SetColor(color);
      g.DrawString(cell->name_, F(nameX), F(textTop), kLeftTop);
    }
  }
  // Once the target is decided the finger goes, while the bar on the selected cell stays.
  if (hasCursor && !box.targetDecide_) {
    DrawLooped(g, app.resCom_, AppData::RESCOM_FINGER_R, box.drawFrame_, cursor[0], cursor[1]);
  }
}

}  // namespace

void CommandBox::Draw(Graphics& g, int32_t x, int32_t y, bool active) {
  // Both lists are emptied before the visible test, so a hidden box leaves no icons or touch areas
  // from its last draw.
  delayRenderBuffer_.clear();
  touchBuffer_.clear();
  if (!visible_) return;
  AppData& app = AppData::GetInstance();
  const DrawTop top = GetDrawTop(active);
  // Counts draws of the visible box; the finger, the arrow and the card pulse take their timing
  // from it.
  ++drawFrame_;
  const bool battle = scene_ == SCENE_BATTLE;
  // The unit is looked up for the battle scene alone, so the parts drawn from it stay out on the
  // field map.
  BoxDraw d{*this, g, app, x, y, top, top.active && scripts_.empty(), battle, battle ? BattleActiveUnit() : nullptr};
  d.Frame();
  if (mode_ == MODE_COMMAND || mode_ == MODE_CARD || mode_ == MODE_CARD_SKILL) d.Column();
  if (mode_ == MODE_CARD_SKILL) d.SkillHeader();
  if (mode_ == MODE_SHOWCARD || mode_ == MODE_COMMAND || mode_ == MODE_CARD || mode_ == MODE_CARD_SKILL) d.Hand();
  // Comes after the hand because its dark band lies across the cards.
  if (battle && mode_ == MODE_COMMAND && d.idle && d.unit) d.Prompt();
  if (mode_ == MODE_MESSAGE) d.Messages();
  if (mode_ == MODE_TARGET) d.Targets();
}

void CommandBox::DrawDelay(Graphics& g) {
  AppData& app = AppData::GetInstance();
  // Relies on the list the last Draw left. It is not emptied here, so a second call before the
  // next Draw shows the same icons.
  for (const auto& icon : delayRenderBuffer_) {
    switch (icon.kind) {
      // The kind tells which of the icon's pointers was filled in, so each case reads just its
      // own.
      case DELAY_ITEM:
        app.DrawIcon(g, icon.x, icon.y, icon.item, icon.background);
        break;
      case DELAY_SKILL:
        app.DrawIcon(g, icon.x, icon.y, icon.skill, icon.level, icon.usable);
        break;
      case DELAY_PARTS:
        app.DrawIcon(g, F(icon.x), F(icon.y), icon.parts, icon.background, icon.usable, 1, 1, nullptr);
        break;
      case DELAY_MAGAZINE:
        app.DrawIconMagazine(g, icon.x, icon.y, icon.parts, true, 1, 1, nullptr);
        break;
      default:
        break;
    }
  }
}

void CommandBox::AddTouch(Graphics& g, int32_t x, int32_t y) {
  // Uses the areas of the last Draw, so it has to run after it to match the picture.
  for (const auto& area : touchBuffer_) {
    if (area.whole) {
      GameView::AddTouch(area.id);
      continue;
    }
    // Stays empty for areas without the option mark, which are registered with a null option.
    orvel::TouchOption::Ptr option;
    if (area.option) option = orvel::TouchOption::Create(IntArray::From(area.args), area.flag);
    GameView::AddTouch(g, area.id, area.x + x, area.y + y, area.w, area.h, area.value, option);
  }
}

}  // namespace game
