// The consort's choice before a sortie: one row per guest pilot with its
// aircraft parked in a small hangar, the pilot, the friend mark, job, team,
// level, name and equipped skills; the footer shows the selected guest's
// aircraft and its weapons.
//
// Team and pilot names come from other players through the online service,
// so they are drawn as plain text: tabs and control characters dropped and
// "<" written as "＜", filled into the translated line after translation.
// Only the emblem pictures the game itself puts before a team's name stay
// pictures.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/data/WappenData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float ConsortF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kConsortRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kConsortRowStep = 33;
constexpr int32_t kConsortRowHeight = 29;
constexpr float kConsortSmall = 0.67f;
constexpr float kConsortLabel = 0.84f;
constexpr int32_t kConsortSkillStep = 13;
constexpr int32_t kConsortSkillFont = 10;
// Levels from here on take a third digit.
constexpr int32_t kConsortWideLevel = 100;

}  // namespace

// Works on single UTF-16 units. Surrogates lie above the dropped ranges and pass through
// unchanged, and a null name becomes an empty one, so callers need no check of their own.
String SubForm::Consorts::PlainName(const String& name) {
  if (name.IsNull()) return String(u"");
  std::u16string out;
  for (const char16_t c : name.View()) {
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0)) continue;
    out.push_back(c == u'<' ? u'＜' : c);
    // Stops one unit past the cap on purpose: the extra unit shows that the name was too long, and
    // the surrogate test below needs to look at it.
    if (out.size() > static_cast<size_t>(NAME_SHOWN_MAX)) break;
  }
  // Past the cap the name is cut, never inside a surrogate pair.
  if (out.size() > static_cast<size_t>(NAME_SHOWN_MAX)) {
    size_t cut = static_cast<size_t>(NAME_SHOWN_MAX);
    // If the unit at the cap is the second half of a pair and the one before it the first half,
    // the cut moves back by one. The name then ends one unit short of the cap rather than with
    // half a character.
    if (out[cut] >= 0xdc00 && out[cut] <= 0xdfff && out[cut - 1] >= 0xd800 && out[cut - 1] <= 0xdbff) --cut;
    out.resize(cut);
  }
  return String(out);
}

// Takes the emblem codes off the front of the name and passes only the remainder to PlainName. A
// code that turns up after the first ordinary character is therefore treated as plain text, and
// the codes do not count towards the length cap.
String SubForm::Consorts::PlainTeamName(const String& team) {
  if (team.IsNull()) return String(u"");
  const auto& wappens = AppData::GetInstance().wappenData_;
  std::u16string codes;
  int32_t at = 0;
  // Passes over the table repeat until none finds a code at the current position, so several
  // emblems in a row are accepted in any order.
  for (bool found = true; found;) {
    found = false;
    for (int32_t i = 0; !wappens.IsNull() && i < wappens.Length(); ++i) {
      if (!wappens[i]) continue;
      const String code = wappens[i]->GetPhotoGraphCode();
      // The match must begin exactly at the current position. Empty codes are skipped because they
      // would match without moving forward, and the outer loop would never end.
      if (code.IsNull() || code.Length() == 0 || team.IndexOf(code, at) != at) continue;
      codes += code.View();
      at += code.Length();
      found = true;
    }
  }
  return String(codes) + PlainName(team.Substring(at));
}

void SubForm::Consorts::draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  // The rows are pictures of the common set: a bench without it draws none.
  if (!app.resCom_) return;
  const auto wnd = s.DrawWindow(g, 234, 230, GameText::LT(u"お手伝いの選択"), 4, 24, 21, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t HY = GetBoxHeaderY(T), FY = GetBoxFooterY(wnd[WNDRET_BOX_BOTTOM]);

  if (!app.characters_.IsNull() && app.characters_.Length() > 0 && app.characters_[0]) {
    app.DrawResident(g, L + 8, HY + 16, 1, 1, *app.characters_[0]);
  }
  app.DrawSideFukidashi(g, L + 20, HY - 3, (R - L) - 20);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  g.DrawString(GameText::LT(u"誰に手伝ってもらいますか？"), ConsortF(L + 28), ConsortF(HY));

  const auto count = static_cast<int32_t>(s.consortList_.size());
  // The list does not scroll: each guest gets a row at a fixed 33-pixel pitch, so the window's
  // height limits how many can be seen.
  for (int32_t m = 0; m < count; ++m) {
    const std::shared_ptr<Character>& chara = s.consortList_[static_cast<size_t>(m)];
    if (chara) drawRow(g, wnd, m, *chara);
  }

  // The footer comes last because these early returns leave it empty when nobody is selected or
  // the guest has no aircraft.
  if (s.select_ < 0 || s.select_ >= count) return;
  const std::shared_ptr<Character>& chosen = s.consortList_[static_cast<size_t>(s.select_)];
  if (!chosen || !chosen->plane_) return;
  const Airplane& plane = *chosen->plane_;
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(GameText::LT(u"乗機"), ConsortF(L), ConsortF(FY));
  DrawBankSeb(g, app.resCom_, ConsortF(L + 34), ConsortF(FY - 1), RESCOM_AIRPLANE_ICON, plane.GetPlaneType());
  g.SetColor(AppData::COLOR_FONT_BLACK);
  g.DrawText(PlainName(plane.name_), ConsortF(L + 52), ConsortF(FY), 95, 0);
  // The weapons are row 1 of parts_, so both the outer length and the row itself are checked
  // before use.
  if (!plane.parts_.IsNull() && plane.parts_.Length() > 1 && !plane.parts_[1].IsNull()) {
    const auto& weapons = plane.parts_[1];
    for (int32_t k = 0; k < weapons.Length(); ++k) {
      app.DrawIconMagazine(g, R - 65 + 22 * k, FY - 2, weapons[k], true, true, true, nullptr);
    }
  }
}

void SubForm::Consorts::drawRow(Graphics& g, const WindowLayout& wnd, int32_t m, Character& chara) {
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t y = T + 6 + kConsortRowStep * m;
  // The skills' first line. Each further one lies 13 lower: the second skill of the second row is
  // at T + 8 + 33 + 13 = T + 54.
  const int32_t top = T + 8 + kConsortRowStep * m;
  const bool selected = m == s.select_;

  if (m > 0) {
    g.DrawLine(ConsortF(L + 2), ConsortF(y - 4), ConsortF(R - 3), ConsortF(y - 4), 1, AppData::COLOR_LINE);
  }
  if (selected) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    g.FillRect(ConsortF(L + 5), ConsortF(y - 2), ConsortF((R - L) - 10), ConsortF(kConsortRowHeight));
  }
  GameView::AddTouch(g, GameView::ID_LIST, L + 6, y - 2, (R - L) - 12, kConsortRowHeight, GameView::VALUE_SELECT | m,
                     orvel::TouchOption::Create(orvel::TouchOption::FLAG_MARKER));
  const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;

  s.DrawHanger(g, L + 7, y, 30, 24, y + 25, kConsortSmall, true);
  // Keeps the aircraft inside its 30-pixel hangar; without the clip, wings would spill over the
  // texts of the row.
  g.PushClip(ConsortF(L + 7), ConsortF(y), 30, 25);
  if (chara.plane_) app.DrawAirplane(g, L + 22, y + 19, 0, 2, chara.plane_, 0, nullptr, 3, 67, 1, 0, false);
  g.PopClip();

  const bool isFriend = app.CheckFriend(chara.belongTeamId_);
  g.PushClip(ConsortF(L + 7), ConsortF(y), 30, 24);
  g.PushMatrix(orvel::Matrix::Scale(kConsortSmall, kConsortSmall, 0, 0));
  // A friend's pilot stands 4 pixels lower, leaving room for the friend mark at the top of the
  // hangar.
  app.DrawHuman(g, L + 22, y + 25 + (isFriend ? 4 : 0), AppData::RESBODY_STAND_D, app.GetBodyFrame(AppData::RESBODY_STAND_D, s.loopCounter_),
                chara, 0, 0, -1);
  g.PopMatrix();
  g.PopClip();
  if (isFriend) {
    g.PushMatrix(orvel::Matrix::Scale(kConsortSmall, kConsortSmall, 0, 0));
    DrawBankSebAnchor(g, app.resCom_, ConsortF(L + 22), ConsortF(y - 1), RESCOM_FRIEND, 0,
                      Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    g.PopMatrix();
  }

  // This scale stays in force for all the texts, the level and the skills up to the matching pop.
  // The finger at the end is drawn outside it, at full size.
  g.PushMatrix(orvel::Matrix::Scale(kConsortLabel, kConsortLabel, 0, 0));
  const std::shared_ptr<JobData> job = chara.GetJob();
  if (job) DrawBankSebAnchor(g, app.resCom_, ConsortF(L + 60), ConsortF(y - 1), RESCOM_ICON_JOB, job->icon_, kConsortRightTop);
  // The names go into the line after its translation: neither is looked up
  // nor read as markup.
  String line = GameText::LT(u"<0>の<1>");
  // The team is filled in first, so its text is scanned again when the job is replaced. PlainName
  // has already changed any opening bracket typed by a player, so such a name cannot pose as the
  // job's placeholder.
  line = GameText::Replace(line, u"<0>", PlainTeamName(chara.GetBelongTeamName()));
  line = GameText::Replace(line, u"<1>", PlainName(job ? job->name_ : String(u"")));
  g.SetColor(selected ? c : AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawText(line, ConsortF(L + 67), ConsortF(y + 1), ConsortF((R - L) - 142), 0);
  // The number is aligned to the right at L + 60 and grows to the left, so its label moves 3
  // pixels aside for a third digit.
  DrawBankSebAnchor(g, app.resCom_, ConsortF(chara.level_ < kConsortWideLevel ? L + 47 : L + 44), ConsortF(y + 24),
                    RESCOM_LEVEL_MINI, 0, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
  app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, chara.level_, ConsortF(L + 60), ConsortF(y + 15), 0, kConsortRightTop);
  g.SetColor(c);
  g.DrawText(PlainName(chara.name_), ConsortF(L + 67), ConsortF(y + 14), 72, 0);
  g.PushFont(kConsortSkillFont);
  for (int32_t k = 0; k < chara.GetEquipSkillMax(); ++k) {
    const int32_t z = top + kConsortSkillStep * k;
    // The loop runs to the number of slots the pilot may have, which can exceed the stored list;
    // the missing entries count as -1.
    const int32_t id = k < chara.equipSkill_.Length() ? chara.equipSkill_[k] : -1;
    const auto& skills = app.skillData_;
    // An id that is negative or outside the skill table gives no skill, and the slot is then drawn
    // with the blank frame and no name.
    const std::shared_ptr<SkillData> skill =
        id >= 0 && !skills.IsNull() && id < skills.Length() ? skills[id] : nullptr;
    if (!skill) {
      DrawBankSeb(g, app.resCom_, ConsortF(R - 70), ConsortF(z - 2), AppData::RESCOM_ICON_BG, 0);
      continue;
    }
    app.DrawIcon(g, R - 70, z - 2, skill, 0, true);
    g.SetColor(c);
    g.DrawString(skill->name_, ConsortF(R - 56), ConsortF(z));
  }
  g.PopFont();
  g.PopMatrix();

  // The finger is left out while another form lies on top, though the selected row keeps its
  // highlight.
  if (selected && AppData::IsTopForm(&s)) DrawBankSeb(g, app.resCom_, ConsortF(L), ConsortF(y + 6), AppData::RESCOM_FINGER_R, 0);
}

}  // namespace game
