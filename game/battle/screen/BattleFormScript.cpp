// The battle's flow script: adding entries and running the queue's head.

#include <algorithm>
#include <utility>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JString.h"
#include "game/battle/screen/BattleForm.h"

namespace game {

void BattleForm::AddScript(std::vector<int32_t> script, std::vector<std::shared_ptr<void>> arg) {
  if (script.size() < 2) throw sys::ArgumentException(u"a battle script entry needs its command and run counter");
  ScriptEntry entry{std::move(script), std::move(arg)};
  if (insertScriptIndex_ == -1) {
    script_.push_back(std::move(entry));
    return;
  }
  insertScriptIndex_ = std::min(insertScriptIndex_, static_cast<int32_t>(script_.size()));
  script_.insert(script_.begin() + insertScriptIndex_, std::move(entry));
  ++insertScriptIndex_;
}

void BattleForm::AddScriptTurnObjectWait() { AddScript({SCR_TURNOBJ_WAIT, 0}, {}); }

void BattleForm::ExecFieldScript() {
  while (!script_.empty()) {
    insertScriptIndex_ = 1;
    // Every run, ended or failed, leaves additions to the end again.
    const auto reset = sys::ScopeGuard([this] { insertScriptIndex_ = -1; });
    auto& items = script_.front().items;
    const int32_t command = items[0];
    ++items[1];
    switch (command) {
      case SCR_TURNOBJ_WAIT:
        if (CheckTurnObjectUpdating()) return;
        script_.erase(script_.begin());
        break;
      default:
        throw sys::NotSupportedException(orvel::String(u"battle script command ") +
                                         orvel::JString::ValueOf(command));
    }
  }
}

}  // namespace game
