// The 7 x 7 icons of a battle unit's enchantments: the item or skill icon
// shrunk to half size, and for the status changes a letter with an arrow.

#include <array>
#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

// Every piece of the frame with an image, from `first` on.
template <class F>
void ForEachImagePiece(orvel::ResourceManager& set, int32_t seb, int32_t frame, int32_t first, F&& draw) {
  orvel::Seb& bank = presentation::BankAt(set, seb);
  const auto& lines = bank.GetSprites(frame);
  // The index counts raw lines, so a null line or one without a texture still takes up a place
  // when `first` skips pieces.
  for (int32_t i = first; !lines.IsNull() && i < lines.Length(); ++i) {
    if (lines[i].IsNull()) continue;
    const presentation::Piece p(lines[i]);
    if (p.tex < 0) continue;
    const auto img = bank.GetImage(set.img, p.tex);
    if (img) draw(p, img);
  }
}

// The frame's pieces shrunk from 14 x 14 into 7 x 7 at (x, y).
void Shrunk(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t frame, float x, float y) {
  ForEachImagePiece(set, seb, frame, 0, [&](const presentation::Piece& p, const std::shared_ptr<orvel::Image>& img) {
    // The test on u alone moves both source coordinates: a piece at u 28, v 14 is read from (29,
    // 15), one at u 14 from where it stands.
    const int32_t d = p.u > 14 ? 1 : 0;
    g.DrawScaledImage(img, x, y, 7, 7, p.u + d, p.v + d, 14, 14);
  });
}

// Indexed by the skill's icon number minus 10, so the order must match icons 10 to 14.
constexpr std::array<const char16_t*, 5> STATUS_LETTERS = {u"攻", u"速", u"命", u"回", u"防"};

}  // namespace

// An id of -1 means none. An item takes precedence over the skill, which then only decides whether
// the background is drawn.
void AppDataDrawing::DrawEnchantMiniIcon(Graphics& g, int32_t x, int32_t y, int32_t skillId, int32_t itemId) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  const auto skill = skillId == -1 ? nullptr : RecordAt(skillData_, skillId);
  const auto item = itemId == -1 ? nullptr : RecordAt(itemData_, itemId);
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  if (itemId != -1) {
    // The background goes behind an item on its own or one with a bad skill; an item with a good
    // skill, or with a skill whose record is null, is drawn without it.
    if (skillId == -1 || (skill && skill->IsBadEnchant())) {
      presentation::BankAt(com, RESCOM_ICON_BG_MINI);
      com.DrawSeb(g, fx, fy, RESCOM_ICON_BG_MINI, 1);
    }
    if (item) Shrunk(g, com, RESCOM_ICON, item->icon_, fx, fy);
    return;
  }
  if (!skill) return;
  // Only skill ids 10 to 14 go on to the letter and arrow; the rest show their shrunken icon.
  if (skillId < 10 || skillId > 14) {
    Shrunk(g, com, RESCOM_ICON_SKILL, skill->icon_, fx + 6, fy + 2);
    return;
  }
  // A status change: its letter and an up or down arrow.
  const int32_t letter = skill->icon_ - 10;
  const bool english = orvel::Language::GetLanguageCode() == String(u"en-US");
  // A bad enchantment draws from piece 0, the others from piece 1. Letter and arrow are both drawn
  // inside the callback, so a frame with no image shows neither.
  ForEachImagePiece(com, RESCOM_ICON_SKILL, skill->icon_ + 105, skill->IsBadEnchant() ? 0 : 1,
                    [&](const presentation::Piece&, const std::shared_ptr<orvel::Image>& img) {
                      // An icon number outside the table leaves out the letter but still draws the
                      // arrow.
                      if (letter >= 0 && letter < static_cast<int32_t>(STATUS_LETTERS.size())) {
                        g.PushFont(english ? 4 : 9);
                        const sys::ScopeGuard popFont([&g] { g.PopFont(); });
                        g.SetColor(255, 255, 255);
                        Graphics::SetOutlineWidth(0.5f);
                        // The outline width is static state shared by later drawing, so it has to
                        // return to 1.0 even if drawing the string throws. Both guards run before
                        // the arrow is drawn.
                        const sys::ScopeGuard outline([] { Graphics::SetOutlineWidth(1.0f); });
                        g.DrawStringBold(orvel::Language::LT(String(STATUS_LETTERS[static_cast<size_t>(letter)]), String()), fx,
                                         fy, static_cast<int32_t>(0xFF000000u));
                      }
                      // The source rectangle is fixed; the piece only supplies the image.
                      g.DrawImage(img, fx + 6, fy + 2, 62, 140, 5, 6);
                    });
}

}  // namespace game
