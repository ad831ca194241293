// The precompiled header of the test executables of game code: the framework
// tests' one and the framework headers the game's sources and its test world
// (tests/support/game/GameWorld.h) include.
#pragma once

#include "cmake/pch/FrameworkTests.h"
#include "cmake/pch/Game.h"

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
