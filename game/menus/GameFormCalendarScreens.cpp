// The screens the base's calendar opens: the daily login bonus and the
// recruit list once recruiting has run its time. They stand with the menus
// because they make SubForms.

#include "game/base/GameForm.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

constexpr int32_t TYPE_RECRUIT_LIST = 86;
constexpr int32_t TYPE_LOGIN_BONUS = 140;

}  // namespace

bool GameForm::pushDailyLoginBonus() { return Push(std::make_shared<SubForm>(TYPE_LOGIN_BONUS)); }

bool GameForm::pushRecruitList() { return Push(std::make_shared<SubForm>(TYPE_RECRUIT_LIST)); }

}  // namespace game
