#pragma once
// What the master-data records ask of the layers above them, installed
// where the game starts (the boot screen's constructor): a promotion
// campaign's line-up of the maker's games comes from the online line-up
// service, and its install offer is the menus' install dialog pushed on the
// form stack.

namespace game {

void InstallRecordHooks();

}  // namespace game
