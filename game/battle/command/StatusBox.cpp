#include "game/battle/command/StatusBox.h"

#include <array>
#include <cstdint>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"

namespace game {

const std::array<std::array<int32_t, 3>, 4> StatusBox::STATUSSEB = {{
    {AppData::RESFIELD_HP, AppData::RESCOM_NUM_SB_HP1, AppData::RESCOM_NUM_SB_HP2},
    {AppData::RESFIELD_FUEL, AppData::RESCOM_NUM_SB_HP1, AppData::RESCOM_NUM_SB_HP2},
    {AppData::RESFIELD_STEALTH, AppData::RESCOM_NUM_SB_STEALTH1, AppData::RESCOM_NUM_SB_STEALTH2},
    {-1, AppData::RESCOM_NUM_SB_HP1, AppData::RESCOM_NUM_SB_HP2},
}};

void StatusBox::DrawStatusBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t max, int32_t limit,
                              int32_t statusId) {
  AppData& app = AppData::GetInstance();
  orvel::Seb* bar = FindBank(app.resField_, AppData::RESFIELD_STATUSBAR);
  if (bar == nullptr) return;
  const auto& imgs = app.resField_->img;
  app.DrawSeb(&g, x, y, *bar, imgs, 0, 1000, 1000);
  if (limit <= 0) return;
  // Shares in per mille, computed wide so that a large value cannot wrap.
  const auto share = [limit](int32_t v) {
    return static_cast<int32_t>(sys::Div(static_cast<int64_t>(v) * 1000, static_cast<int64_t>(limit)));
  };
  app.DrawSeb(&g, x + 1, y + 1, *bar, imgs, 2, share(max), 1000);
  app.DrawSeb(&g, x + 1, y + 1, *bar, imgs, statusId == -1 ? 3 : 1, share(value), 1000);
}

}  // namespace game
