/*
 * Takes XboxManager from creation to Finish() with the editor flag on and then off, and checks
 * that execution is stopped only when it is off.
 */
#include <gtest/gtest.h>

#include "framework/app/Config.h"
#include "framework/app/XboxManager.h"

namespace orvel {

TEST(XboxManagerTest, QuittingStopsTheStoreOnlyOutsideTheEditor) {
  for (const bool editor : {true, false}) {
    SCOPED_TRACE(editor);
    XboxManager::ResetForTest();
    Config::OMBRA_EDITOR = editor;
    XboxManager::Create();
    XboxManager::Update();
    EXPECT_FALSE(XboxManager::IsInitialized());
    XboxManager::Initialize();
    EXPECT_TRUE(XboxManager::IsInitialized());
    XboxManager::Finish();
    EXPECT_EQ(XboxManager::IsStopExecution(), !editor);
  }
  EXPECT_FALSE(SteamManager::Initialized());
  // The flag is static, so the loop's last value, false, must not reach later tests.
  Config::OMBRA_EDITOR = true;
  XboxManager::ResetForTest();
}

}  // namespace orvel
