// The talk window: the typed text in its box, the speaker's name under it
// and the speaker's figure at the right, as its talk type shows it.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "game/model/LobbyPlayer.h"

namespace game {

namespace {
namespace drawtalk {

// Speakers from this index on are creatures (index - kTalkCreatureBase).
constexpr int32_t kTalkCreatureBase = 10000;
// Where the speaker stands, and the second character of a staff talk.
constexpr int32_t kFigureX = 186;
constexpr int32_t kFigureY = 179;
constexpr int32_t kStaffChara = 21;
constexpr int32_t kStaffX = 206;
// The row of helpers and partners.
constexpr int32_t kRowX = 180;
constexpr int32_t kRowY = 182;
constexpr int32_t kRowStep = 16;
// The creature whose figure stands further aside.
constexpr int32_t kWideCreature = 30;

bool HasBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb) { return FindBank(set, seb) != nullptr; }

// Draws one frame of a bank of the common set, or nothing when HasBank does not find the bank, so
// callers name a bank without testing for it first.
void DrawCom(orvel::Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame) {
  AppData& app = AppData::GetInstance();
  if (HasBank(app.resCom_, seb)) app.resCom_->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), seb, frame);
}

// The co-op partner of a lobby screen on the stack, else the one the game
// state keeps.
std::shared_ptr<LobbyPlayer> CoopPartner() {
  // The forms are searched from index 0 up and the first SubForm holding a lobbyCoop_ wins. Forms
  // of another class fail the cast and are passed over. With no hit the result is challengeCoop_,
  // which may be null, so both callers test it.
  FormManager& forms = FormManager::GetInstance();
  for (int32_t i = 0; i < forms.GetFormsNum(); ++i) {
    const auto* screen = dynamic_cast<const SubForm*>(forms.GetForm(i).get());
    if (screen && screen->lobbyCoop_) return screen->lobbyCoop_;
  }
  return AppData::GetInstance().challengeCoop_;
}

// The opposing team's unit: the leader facing the player in an arena
// battle, else the contacted team's unit.
std::shared_ptr<Fighter> OtherTeamFighter() {
  AppData& app = AppData::GetInstance();
  if (app.battleArenaTeam_) {
    if (const auto* battle = dynamic_cast<const BattleForm*>(app.frmBattle_.get())) {
      // The first group that is not TYPE_MY decides the result. If it has no leader the answer is
      // null at once, without trying the contacted team. The contact below is reached when there
      // is no arena team, no battle form or no opposing group.
      for (const auto& group : battle->groups_) {
        if (!group || group->type_ == FieldGroup::TYPE_MY) continue;
        const auto leader = group->GetLeader();
        return leader ? leader->fighter_ : nullptr;
      }
    }
  }
  if (app.challengeContact_ && app.challengeContact_->unit_) return app.challengeContact_->unit_->fighter_;
  return nullptr;
}

// Another player's name, drawn as it was typed: never read as markup.
String OtherTeamName() {
  AppData& app = AppData::GetInstance();
  if (app.battleArenaTeam_) return SubForm::Consorts::PlainTeamName(app.battleArenaTeam_->teamName_);
  const auto& contact = app.challengeContact_;
  // The contact's teamName_ is an array and its first entry is the name, so both a null and an
  // empty array must be ruled out before index 0 is read.
  if (contact && !contact->teamName_.IsNull() && contact->teamName_.Length() >= 1) {
    return SubForm::Consorts::PlainTeamName(contact->teamName_[0]);
  }
  return String();
}

}  // namespace drawtalk
}  // namespace

void SubFormDrawing::drawTalk(orvel::Graphics& g) {
  // Passing null makes DrawTalkWindow look the speaker up from humanCharaIndex_.
  DrawTalkWindow(g, nullptr);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// Draws back to front: window, text box, typed text, name and then the figure, which therefore
// lies over the rest. A chara given by the caller takes precedence over humanCharaIndex_; the
// creature is then not looked up, so a creature talk called that way shows no figure.
void SubFormDrawing::DrawTalkWindow(orvel::Graphics& g, const std::shared_ptr<Character>& chara) {
  using namespace drawtalk;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  std::shared_ptr<Character> speaker = chara;
  std::shared_ptr<CreatureData> creature;
  if (!speaker) {
    const int32_t index = s.humanCharaIndex_;
    // One index covers two tables. 5 is characters_[5], while 10030 is creatureData_[30]. A
    // negative or too large index leaves both pointers null, and the window is then drawn without
    // a name from them.
    if (index >= kTalkCreatureBase) {
      const int32_t id = index - kTalkCreatureBase;
      if (!app.creatureData_.IsNull() && id < app.creatureData_.Length()) creature = app.creatureData_[id];
    } else if (index >= 0 && !app.characters_.IsNull() && index < app.characters_.Length()) {
      speaker = app.characters_[index];
    }
  }
  if (app.resCom_) {
    app.DrawWindow(g, 204, 132, 0, SubForm::LT(u"会話ウィンドウ"));
    app.DrawTalkBox(g, 26, 81, 213, 158);
  }
  DrawCom(g, 162, 158, 6, 0);
  if (s.textLay_) {
    s.textLay_->Draw(g, 35, 90);
    // The page-end marker: the page typed out and ready to turn.
    if (s.textLay_->IsEnd() && s.mode_ == 0) DrawCom(g, 201, 151, 42, 0);
  }
  String name;
  int32_t nameX = 104;
  switch (s.talkType_) {
    case SubForm::TALKTYPE_OTHER_TEAM: name = OtherTeamName(); break;
    case SubForm::TALKTYPE_COOP: {
      const auto partner = CoopPartner();
      if (partner) name = partner->teamName_;
      break;
    }
    case SubForm::TALKTYPE_CONSORT:
      name = SubForm::LT(u"お手伝い希望者");
      nameX = 74;
      break;
    default:
      // At most one of the two is set here, because the lookup fills either the creature or the
      // speaker and is skipped when the caller gave a speaker.
      if (creature) {
        name = creature->name_;
      } else if (speaker) {
        name = speaker->name_;
      }
      break;
  }
  if (!String::IsNullOrEmpty(name)) {
    g.SetColor(7, 7, 7);
    g.DrawString(name, static_cast<float>(nameX), 166.0f, orvel::Graphics::ANCHOR_CENTER);
  }
  drawTalkFigure(g, speaker, creature);
}

// Picks the figure by talk type. Creature, co-op and consort talks finish inside the switch;
// human, staff and other-team talks go on below, where a Fighter is shown if there is one and the
// plain character otherwise.
void SubFormDrawing::drawTalkFigure(orvel::Graphics& g, const std::shared_ptr<Character>& chara,
                                    const std::shared_ptr<CreatureData>& creature) {
  using namespace drawtalk;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // A two-step animation that changes every 11 counts: loopCounter_ 0 to 10 gives 0, 11 to 21
  // gives 1, and 22 gives 0 again.
  const int32_t f = (s.loopCounter_ / 11) % 2;
  switch (s.talkType_) {
    case SubForm::TALKTYPE_CREATURE:
      if (creature) drawTalkCreature(g, creature, s.humanCharaIndex_ - kTalkCreatureBase);
      return;
    case SubForm::TALKTYPE_COOP: {
      const auto partner = CoopPartner();
      if (!partner || partner->members_.IsNull()) return;
      for (int32_t k = 0; k < partner->members_.Length(); ++k) {
        const auto& member = partner->members_[k];
        // The place comes from k, not from a count of drawn members, so a null member leaves a
        // gap: members 0 and 2 stand at x 180 and 212. The consort row below closes such gaps.
        if (!member) continue;
        app.DrawHuman(g, kRowX + kRowStep * k, kRowY, 3, app.GetBodyFrame(3, s.loopCounter_), *member, 0, 0, -1);
      }
      return;
    }
    case SubForm::TALKTYPE_CONSORT: {
      const auto& list = app.consortList_;
      if (list.IsNull()) return;
      const auto c = static_cast<int32_t>(std::count_if(list.begin(), list.end(), [](const auto& m) { return !!m; }));
      // Up to two helpers start at 180. From three on the start moves left so that the last one
      // stays at 208: three start at 176, four at 160. The count c must leave out null entries, or
      // the row would start too far left.
      const int32_t x0 = c <= 2 ? kRowX : 224 - kRowStep * c;
      int32_t b = 0;
      // Walking backwards puts the last entry leftmost and draws entry 0 last, at the right end
      // and over its neighbour where they overlap.
      for (int32_t i = list.Length() - 1; i >= 0; --i) {
        if (!list[i]) continue;
        app.DrawHuman(g, x0 + kRowStep * b, kRowY, 3, f, *list[i], 0, 0, -1);
        ++b;
      }
      return;
    }
    case SubForm::TALKTYPE_HUMAN:
    case SubForm::TALKTYPE_STAFF:
    case SubForm::TALKTYPE_OTHER_TEAM: break;
    default: return;
  }
  const std::shared_ptr<Fighter> unit = s.talkType_ == SubForm::TALKTYPE_OTHER_TEAM ? OtherTeamFighter() : s.fighter_;
  if (!unit) {
    if (!chara) return;
    // A talk_ of -1 selects the ordinary body drawing; another value selects the resident drawing.
    // The escort test further down uses the same rule.
    if (chara->talk_ == -1) {
      app.DrawHuman(g, kFigureX, kFigureY, 3, f, *chara, 0, 0, -1);
    } else {
      app.DrawResident(g, kFigureX, kFigureY, 1, f, *chara);
    }
    if (s.talkType_ == SubForm::TALKTYPE_STAFF && !app.characters_.IsNull() && kStaffChara < app.characters_.Length() &&
        app.characters_[kStaffChara]) {
      app.DrawResident(g, kStaffX, kFigureY, 1, f, *app.characters_[kStaffChara]);
    }
    return;
  }
  // unit_ is a weak reference, so it is locked once and may come back null. The escort case stands
  // before the crash test, so an escort whose pilot has a talk_ value keeps that figure even when
  // its state is crashed or dead.
  const auto place = unit->unit_.lock();
  const auto& pilot = unit->pilot_;
  if (place && place->IsEscort() && pilot && pilot->talk_ != -1) {
    app.DrawResident(g, kFigureX, kFigureY, 1, f, *pilot);
    return;
  }
  if (unit->state_ == Fighter::STATE_CRASH || unit->state_ == Fighter::STATE_DEAD) {
    // A crashed or dead unit shows its pilot without the airplane, moving between y 182 and 183
    // with f.
    if (pilot) app.DrawHuman(g, kFigureX, 182 + f, 4, 1, *pilot, 0, 0, -1);
    return;
  }
  if (!unit->airplane_) return;
  // The airplane is cut to a band 36 high from y 150, so a large one does not spread over the
  // text. The guard pops the clip on leaving the scope, also by an exception.
  g.PushClip(0, 150, 240, 36);
  const sys::ScopeGuard unclipped([&] { g.PopClip(); });
  const int32_t dir = s.talkType_ == SubForm::TALKTYPE_OTHER_TEAM ? Fighter::DIR_LEFT : Fighter::DIR_RIGHT;
  app.DrawAirplane(g, kFigureX, 182, 17 + f, Fighter::COORDTYPE_FACE, unit->airplane_, 1, pilot, s.loopCounter_ % 3,
                   67, 0, dir, false);
}

void SubFormDrawing::drawTalkCreature(orvel::Graphics& g, const std::shared_ptr<CreatureData>& creature,
                                      int32_t creatureId) {
  using namespace drawtalk;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // The Fighter is built on the first draw and kept in talkFighter_. While it is held, the
  // creature and creatureId passed in have no effect, so another creature shows up only after
  // talkFighter_ has been reset.
  if (!s.talkFighter_) {
    auto fighter = std::make_shared<Fighter>();
    fighter->Init(Fighter::COORDTYPE_CENTER, creature, 1, 100, false, Fighter::DIR_LEFT);
    fighter->SetPosition(kFigureX, kFigureY, 0);
    const auto r = fighter->GetRenderRect();
    if (fighter->GetArea() != FieldUnit::AREA_MARINE) fighter->y_ -= static_cast<float>(r[1] + r[2]);
    // The render rectangle is relative to the position, so this keeps the left edge at 172 or
    // more. With r[0] at -30 the edge would be at 156, and x becomes 202. The next line does the
    // same for the top edge and 145.
    if (fighter->x_ + static_cast<float>(r[0]) < 172) fighter->x_ = static_cast<float>(172 - r[0]);
    if (fighter->y_ + static_cast<float>(r[1]) < 145) fighter->y_ = static_cast<float>(145 - r[1]);
    // This shift comes after the two limits on purpose of order: applied earlier, the limits could
    // push the figure back.
    if (creatureId == kWideCreature) {
      fighter->x_ -= 40;
      fighter->y_ -= 5;
    }
    s.talkFighter_ = std::move(fighter);
  }
  const auto fighter = s.talkFighter_;
  // The fighter joins the game's own list just for this draw. The guard takes it out again and
  // clears sort layer 0 on every way out, so a talking creature does not stay among the real
  // fighters.
  app.fighters_.push_back(fighter);
  const sys::ScopeGuard removed([&] {
    app.ClearZSortObjects(0);
    auto& list = app.fighters_;
    list.erase(std::remove(list.begin(), list.end(), fighter), list.end());
  });
  fighter->Update();
  // Layer 0 is emptied first so that the creature is not drawn together with leftovers. Render
  // takes no Graphics: it has to run before Zsort, and the picture appears in DrawZSortObjects,
  // inside the clip.
  app.ClearZSortObjects(0);
  fighter->Render(0, 0, 0);
  app.Zsort(0);
  g.PushClip(0, 0, 222, 186);
  const sys::ScopeGuard unclipped([&] { g.PopClip(); });
  app.DrawZSortObjects(g, 0, false);
}

}  // namespace game
