// Three widgets the last link's screens share: the equipment information
// bar under the item list of the equip screen, the small field viewport
// that shows the display fighter flying over the field's landscape, and
// one team card of the co-operative lobby.
#include <cstdint>
#include <array>
#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/EmblemData.h"
#include "game/core/GameText.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"

namespace game {

namespace {

using orvel::Graphics;

float VpF(int32_t v) { return static_cast<float>(v); }

constexpr float kVpSmall = 0.67f;
constexpr int32_t kVpComFriend = 99;
constexpr int32_t kVpComLevel = 10;
constexpr int32_t kVpGameRank = 10;
constexpr int32_t kVpRankFont = 83;
constexpr int32_t kVpLevelFont = 88;
constexpr int32_t kVpMemberBody = 2;

int32_t VpLightBlue() { return Graphics::GetColorOfRGB(60, 100, 200); }
int32_t VpBlack() { return Graphics::GetColorOfRGB(30, 30, 30); }

// Turns a null string into an empty one, so the layout call always gets a real string.
String VpText(const String& text) { return text.IsNull() ? String(u"") : text; }

// An emblem image one of the emblem table's emblems offers.
bool OfferedEmblem(const AppData& app, int32_t image) {
  // Compares image numbers, not table positions. A null table ends the loop at once, and a missing
  // entry is replaced by a default array instead of being dereferenced.
  const auto& emblems = app.emblemData_;
  for (int32_t i = 0; !emblems.IsNull() && i < emblems.Length(); ++i) {
    const auto& images = emblems[i] ? emblems[i]->images_ : IntArray();
    for (int32_t k = 0; !images.IsNull() && k < images.Length(); ++k) {
      if (images[k] == image) return true;
    }
  }
  return false;
}

}  // namespace

// Fills the bottom 21 points of the window's box. The two ruled lines come first, so an item that
// cannot be shown still leaves an empty bar; after them come the category, one cell per status and
// last the special text.
void SubFormDrawing::DrawEquipInfo(Graphics& g, const MyFormBase::WindowLayout& wnd, const std::shared_ptr<Item>& item,
                                   const std::shared_ptr<Character>& chara, int32_t equipIndex) {
  const SubForm& s = self();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t y0 = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  g.DrawLine(VpF(L + 2), VpF(y0 - 21), VpF(R - 3), VpF(y0 - 21), 1, AppData::COLOR_RULED_LINE);
  g.DrawLine(VpF(L + 40), VpF(y0 - 21), VpF(L + 40), VpF(y0 - 3), 1, AppData::COLOR_RULED_LINE);
  const auto model = item ? item->GetData() : nullptr;
  const int32_t slot = model ? model->GetEquipId() : -1;
  static_cast<void>(equipIndex);
  // A missing model gives slot -1 and ends here too, which keeps the EQUIP_TO_CATEGORY lookup
  // below within its range.
  if (!model || slot < 0 || slot >= static_cast<int32_t>(Character::EQUIP_TO_CATEGORY.size())) return;
  const int32_t category = Character::EQUIP_TO_CATEGORY[static_cast<size_t>(slot)];
  // The at() call throws for a category without a name, so EQUIP_TO_CATEGORY and CATEGORYNAMES
  // must be kept in step.
  orvel::TextLayout::Draw(g, GameText::LT(ItemData::CATEGORYNAMES.at(static_cast<size_t>(category))), VpF(L + 5),
                          VpF(y0 - 17), 34, 12, VpLightBlue(), 0, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE,
                          false);
  const IntTable& rows = model->equipStatus_;
  const int32_t statuses = rows.IsNull() ? 0 : rows.Length();
  const bool special = !model->equipPotentText_.IsNull() && model->equipPotentText_.Length() > 0;
  const int32_t entries = statuses + (special ? 1 : 0);
  if (entries == 0) return;
  // A lone status keeps half the width.
  const int32_t cells = entries == 1 && statuses == 1 ? 2 : entries;
  // The comparison is with the item in the slot arg1_ names, not the slot of the item's own model.
  // With no character or an index outside equips_, worn stays null and EquipTest is given that
  // null.
  const std::shared_ptr<Item> worn =
      chara && s.arg1_ >= 0 && s.arg1_ < chara->equips_.Length() ? chara->equips_[s.arg1_] : nullptr;
  for (int32_t i = 0; i < statuses; ++i) {
    const IntArray& row = rows[i];
    // A row that is too short is skipped, but its cell stays blank because i still counts it; the
    // other statuses do not shift.
    if (row.IsNull() || row.Length() < 3) continue;
    const int32_t id = row[0], percent = row[1], v = row[2];
    const int32_t l = AppData::GetEvenlyDivisionArea(L + 54, R - 15, 0, i, cells)[0];
    const String name = id >= 0 && static_cast<size_t>(id) < Character::STATUSNAME.size()
                            ? GameText::LT(Character::STATUSNAME[static_cast<size_t>(id)])
                            : String(u"");
    g.SetColor(VpLightBlue());
    g.DrawString(name, VpF(l), VpF(y0 - 17));
    int32_t color = v < 0 ? Graphics::GetColorOfRGB(200, 0, 0) : VpBlack();
    // With a character, the result of EquipTest replaces the colour chosen by sign, so a positive
    // number can be red and a negative one blue. Without one, negative is red and the rest black.
    if (chara) {
      const int32_t test = ItemData::EquipTest(worn, item, id, percent == 1);
      color = test < 0 ? Graphics::GetColorOfRGB(200, 0, 0) : test > 0 ? Graphics::GetColorOfRGB(0, 0, 200) : VpBlack();
    }
    // Only positive values need a sign added: 5 with the percent flag reads "+5%", -3 without it
    // reads "-3", and 0 has no sign.
    String number = String(v > 0 ? u"+" : u"") + orvel::JInteger::ToString(v);
    if (percent != 0) number = number + u"%";
    g.SetColor(color);
    g.DrawString(number, VpF(l + g.StringWidth(name) + 1), VpF(y0 - 17));
  }
  if (special) {
    // The special text takes the cell after the last status: after 2 statuses that is index 2 of
    // 3.
    const auto cell = AppData::GetEvenlyDivisionArea(L + 54, R - 15, 0, statuses, cells);
    orvel::TextLayout::Draw(g, model->equipPotentText_, VpF(cell[0]), VpF(y0 - 17), VpF(cell[1] - cell[0]), 12,
                            VpBlack(), 0, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE, false);
  }
}

void SubFormDrawing::DrawEquipInfo(Graphics& g, const MyFormBase::WindowLayout& wnd,
                                   const std::shared_ptr<ItemData>& item, const std::shared_ptr<Character>& chara,
                                   int32_t equipIndex) {
  // The player's first stack of the item; without one the bar shows no
  // item.
  const auto& table = AppData::GetInstance().itemTable_;
  std::shared_ptr<Item> stack;
  if (item && !table.IsNull() && item->id_ >= 0 && item->id_ < table.Length()) {
    const auto& stacks = table[item->id_];
    if (!stacks.IsNull() && stacks.Length() > 0) stack = stacks[0];
  }
  // A null stack is passed on deliberately, since the other overload still draws the ruled lines
  // for it.
  DrawEquipInfo(g, wnd, stack, chara, equipIndex);
}

// Collects the landscape and the fighter in the z-sort list that AppData holds, then sorts and
// draws them within the given rectangle. Without a viewport nothing is drawn and the list is left
// alone.
void SubFormDrawing::DrawViewport(Graphics& g, int32_t bx, int32_t by, int32_t bw, int32_t bh, bool drawFigter) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (!s.viewport_) return;
  Viewport& view = *s.viewport_;
  // The rectangle must be set before the view rectangle and camera are read, or the offsets would
  // be worked out from the previous placement.
  view.SetViewportRect(bx, by, bw, bh);
  const auto r = view.GetViewRect();
  const auto c = view.GetCamera();
  // The offset brings the camera's position to the middle of the view. With a left edge of 10, a
  // width of 100 and CAM_X at 500 it is 10 + 50 - 500 = -440, so x 500 lands on 60. The vertical
  // one also adds CAM_H, so a greater height moves the scene down.
  const int32_t ofsX = sys::ToInt(VpF(r[0]) + VpF(r[2] / 2) - c[Viewport::CAM_X]);
  const int32_t ofsY = sys::ToInt(c[Viewport::CAM_H] + VpF(r[1]) + VpF(r[3] / 2) - c[Viewport::CAM_Y]);
  g.SetClip(VpF(bx), VpF(by), VpF(bw), VpF(bh));
  // The list is shared through AppData, so leftovers from other drawing would otherwise appear in
  // this view. Anything queued earlier and still wanted must be drawn before this call.
  app.ClearZSortObjects();
  if (app.field_) app.RenderZBackGround(view, *app.field_, s.loopCounter_);
  // The display unit's own fighter: a unit made for the view has no map
  // token.
  if (drawFigter && s.fighter_ && s.unit_ && s.unit_->fighter_) {
    s.unit_->fighter_->Render(ofsX, ofsY);
    app.RenderVapour(&view, ofsX, ofsY);
  }
  app.Zsort(0);
  // The render calls above are not given g; the list reaches it here, so the clip must stay set
  // until this is done.
  app.DrawZSortObjects(g, 0, false);
  g.ClearClip();
}

// Draws the card from back to front: bar, friend mark, emblem, rank and team name, then the
// members. Positions come from x, y and the bar's own size, and a null player draws nothing.
void SubFormDrawing::DrawLobbyPlayer(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<LobbyPlayer>& player,
                                     bool focus) {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (!player) return;
  orvel::Seb* card = FindBank(app.resLobby_, SubForm::RESLOBBY_USER_BAR);
  // Without the bar's bank, width and height fall back to 0, so the members are misplaced but
  // nothing is dereferenced.
  const auto box = card ? card->GetBoundingRect() : std::array<int32_t, 4>{};
  const int32_t W = box[2], H = box[3];
  const orvel::Matrix small = orvel::Matrix::Scale(kVpSmall, kVpSmall, 0, 0);
  DrawBankSeb(g, app.resLobby_, VpF(x), VpF(y), SubForm::RESLOBBY_USER_BAR, focus ? 1 : 0);
  if (app.IsConfirmedFriend(player->friendId_)) {
    g.PushMatrix(small);
    DrawBankSeb(g, app.resCom_, VpF(x + 1), VpF(y + 1), kVpComFriend, 0);
    g.PopMatrix();
  }
  // The emblem comes from another player: one the emblem table does not
  // offer leaves its place empty rather than cut the sheet elsewhere.
  if (OfferedEmblem(app, player->emblem_)) {
    app.DrawEmblem(g, x + 5, y + 14, player->emblem_, 0, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  }
  g.PushMatrix(small);
  DrawBankSeb(g, app.resGame_, VpF(x + 26), VpF(y + 4), kVpGameRank, 1);
  app.DrawNumImage(g, kVpRankFont, player->rank_, VpF(x + 42), VpF(y + 4), 0, 0);
  g.PopMatrix();
  // This font lasts until the PopFont after the member loop; the job name pushes its own and pops
  // it again within each pass.
  g.PushFont(10);
  g.SetColor(VpBlack());
  g.DrawText(SubForm::Consorts::PlainTeamName(player->teamName_), VpF(x + 26), VpF(y + 12), 49, 0);
  const auto& members = player->members_;
  for (int32_t m = 0; !members.IsNull() && m < members.Length(); ++m) {
    const auto& member = members[m];
    // A missing member leaves his half of the card empty. The skip stands before the pushes of
    // this pass; placed after one, it would leave the font or matrix stack unbalanced.
    if (!member) continue;
    const int32_t l = AppData::GetEvenlyDivisionArea(x + 85, x + W - 5, 10, m, 2)[0];
    // The common ground line, 3 points above the card's lower edge: the figure, the level mark and
    // the level number are all placed on it.
    const int32_t ybase = y + H - 3;
    g.PushMatrix(small);
    app.DrawHuman(g, l + 5, ybase, kVpMemberBody, app.GetBodyFrame(kVpMemberBody, s.loopCounter_), *member, 0, 0, -1);
    DrawBankSebAnchor(g, app.resCom_, VpF(l + 15), VpF(ybase), kVpComLevel, 0, Graphics::ANCHOR_BOTTOM);
    app.DrawNumImage(g, kVpLevelFont, member->level_, VpF(l + 25), VpF(ybase), 0, Graphics::ANCHOR_BOTTOM);
    g.PopMatrix();
    const auto& jobs = app.jobData_;
    const int32_t job = member->job_;
    // A job number outside the table, or one without data, gives an empty name rather than a bad
    // lookup.
    const String jobName =
        !jobs.IsNull() && job >= 0 && job < jobs.Length() && jobs[job] ? VpText(jobs[job]->name_) : String(u"");
    g.PushFont(6);
    orvel::TextLayout::Draw(g, jobName, VpF(l + 15), VpF(y + H - 18), 44, 6,
                            focus ? AppData::COLOR_SELECT_TEXT : VpLightBlue(), 32, 0, false);
    g.PopFont();
    g.PushMatrix(small);
    for (int32_t i = 0; i < member->GetEquipSkillMax(); ++i) {
      const auto skill = member->GetEquipSkill(i);
      const int32_t id = skill ? skill->id_ : -1;
      // An empty skill slot or an id beyond skillLevel_ gives level 0, and DrawIcon is still
      // called for it, with a null skill if the slot is empty.
      const int32_t level = id >= 0 && id < member->skillLevel_.Length() ? member->skillLevel_[id] : 0;
      // The icons fill columns of two, top to bottom: i = 3 is column 1, row 1, at l + 52 and y +
      // 13.
      app.DrawIcon(g, l + 42 + 10 * (i / 2), y + 3 + 10 * (i % 2), skill, level, true);
    }
    g.PopMatrix();
  }
  g.PopFont();
}

}  // namespace game
