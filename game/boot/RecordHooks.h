#pragma once
// What the master-data records ask of the layers above them, installed
// where the game starts (the boot screen's constructor): a promotion
// campaign's line-up of the maker's games comes from the online line-up
// service, and its install offer is the menus' install dialog pushed on the
// form stack; the menu screens' worker operations take their online bodies
// and screens from here.

namespace game {

void InstallRecordHooks();
// The bodies and screens of the menu screens' worker operations that use
// the online layer (the team registration, the friend request, the
// ranking after a score registration); part of InstallRecordHooks.
void InstallScreenWorkerHooks();

}  // namespace game
