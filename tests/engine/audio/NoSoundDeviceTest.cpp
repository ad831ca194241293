// A machine without a sound device: the backend falls back to silence and
// says so in one line, without the sound libraries' own messages. The suite
// runs in a process of its own, so the environment below is what OpenAL Soft
// and ALSA read at their first call: ALSA with an empty configuration is the
// only driver, so no device opens on any machine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(NoSoundDevice, OpeningFallsBackToSilenceAndSaysSoOnce) {
  const fs::path config = fs::temp_directory_path() / ("empty_alsa_" + std::to_string(getpid()) + ".conf");
  std::ofstream(config).close();
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  unsetenv("ALSOFT_LOGLEVEL");
  unsetenv(AUDIO_BACKEND_ENV);

  Audio::ResetForTest();
  testing::internal::CaptureStderr();
  const auto first = OpenAudioBackend(AudioBackendKind::Auto);
  const auto second = OpenAudioBackend(AudioBackendKind::OpenAl);
  const std::string err = testing::internal::GetCapturedStderr();
  fs::remove(config);
  Audio::ResetForTest();

  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetName(), u"silent");
  EXPECT_EQ(second->GetName(), u"silent");
  EXPECT_EQ(err, std::string(NO_SOUND_DEVICE_TEXT) + "\n");
}

}  // namespace
}  // namespace engine
