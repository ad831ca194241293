// Linked into every test executable. CTest runs each test case as its own
// process, many at a time; a test that does not choose its own folders would
// otherwise read and write the one default data folder (and the preference
// file in it) together with every other test process. Each process gets a
// folder of its own instead, removed when the process ends.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

class ProcessDataFolder {
 public:
  ProcessDataFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("skybase-data-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    setenv("SKYBASE_DATA_DIR", path_.c_str(), 1);
  }
  ~ProcessDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ProcessDataFolder(const ProcessDataFolder&) = delete;
  ProcessDataFolder& operator=(const ProcessDataFolder&) = delete;

 private:
  std::filesystem::path path_;
};

const ProcessDataFolder folder;

}  // namespace
