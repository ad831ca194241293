// standin: runs the service stand-in until interrupted.
//   standin --folder DIR [--port N] [--database FILE] [--product N]
//           [--query-key HEX] [--applist FILE] [--lineup FILE] [--version N]
//           [--maintenance] [--clock-offset MS] [--drop none|silent|close]
//           [--post-mark HEX|none] [--seed FILE] [--news DIR] [--langpacks DIR]
// --news and --langpacks name the demo content's news folder and language
// packs, which the news and language-pack requests serve (ServedFiles.h).
// With --seed it loads the other players of a seed file (Seed.h) into the
// database when the database has no players yet. It writes DIR/standin.profile and DIR/standin-ca.pem, then serves on
// 127.0.0.1 until SIGINT or SIGTERM.
//
//   standin support-put --database FILE --data FILE [--clock-offset MS]
// Support's side: stores the data file in the database under a new code
// for the support screen's download (SupportEndpoint.h) and prints the
// code. The file is kept in the database only; the path is read once.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/SeedLoader.h"
#include "tools/standin/Random.h"
#include "tools/standin/Server.h"
#include "tools/standin/SupportEndpoint.h"

namespace {

int Usage() {
  std::cerr << "usage: standin --folder DIR [--port N] [--database FILE] [--product N] [--query-key HEX]\n"
               "               [--applist FILE] [--lineup FILE] [--version N] [--maintenance] [--clock-offset MS]\n"
               "               [--drop none|silent|close] [--post-mark HEX|none] [--seed FILE]\n"
               "               [--news DIR] [--langpacks DIR] [--fixed-clock MS] [--replay-seed N]\n"
               "       standin support-put --database FILE --data FILE [--clock-offset MS]\n";
  return 2;
}

template <class T>
bool Number(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Hex(std::string_view text, uint32_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

int SupportPut(const std::vector<std::string>& args) {
  std::string databasePath;
  std::string dataPath;
  int64_t clockOffset = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& a = args[i];
    const std::string& v = args[++i];
    if (a == "--database") {
      databasePath = v;
    } else if (a == "--data") {
      dataPath = v;
    } else if (a == "--clock-offset") {
      if (!Number(v, clockOffset)) return Usage();
    } else {
      return Usage();
    }
  }
  if (databasePath.empty() || dataPath.empty()) return Usage();
  try {
    std::ifstream in(dataPath, std::ios::binary);
    if (!in) throw std::runtime_error("the data file cannot be read");
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("the data file cannot be read");
    standin::Database db(databasePath);
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count() +
                        clockOffset;
    std::cout << standin::support::PutFile(db, data, now) << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "standin: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "support-put") return SupportPut(args);
  standin::Settings settings;
  std::string seedPath;
  std::optional<uint64_t> replaySeed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--maintenance") {
      settings.maintenance = true;
      continue;
    }
    if (i + 1 >= args.size()) return Usage();
    const std::string& v = args[++i];
    if (a == "--folder") {
      settings.profileFolder = v;
    } else if (a == "--port") {
      if (!Number(v, settings.port) || settings.port < 0 || settings.port > 65535) return Usage();
    } else if (a == "--database") {
      settings.databasePath = v;
    } else if (a == "--product") {
      if (!Number(v, settings.productId)) return Usage();
    } else if (a == "--query-key") {
      settings.queryKeyHex = v;
    } else if (a == "--seed") {
      seedPath = v;
    } else if (a == "--news") {
      settings.content.news = v;
    } else if (a == "--langpacks") {
      settings.content.langPacks = v;
    } else if (a == "--applist") {
      settings.demoAppList = v;
    } else if (a == "--lineup") {
      settings.demoLineup = v;
    } else if (a == "--version") {
      if (!Number(v, settings.announcedVersion)) return Usage();
    } else if (a == "--clock-offset") {
      if (!Number(v, settings.clockOffsetMillis)) return Usage();
    } else if (a == "--fixed-clock") {
      int64_t millis = 0;
      if (!Number(v, millis) || millis < 0) return Usage();
      settings.fixedClockMillis = millis;
    } else if (a == "--replay-seed") {
      uint64_t seed = 0;
      if (!Number(v, seed)) return Usage();
      replaySeed = seed;
    } else if (a == "--post-mark") {
      uint32_t mark = 0;
      if (v == "none") {
        settings.postMark.reset();
      } else if (v.size() == 8 && Hex(v, mark)) {
        settings.postMark = mark;
      } else {
        return Usage();
      }
    } else if (a == "--drop") {
      if (v == "none") {
        settings.drop = standin::Drop::None;
      } else if (v == "silent") {
        settings.drop = standin::Drop::Silent;
      } else if (v == "close") {
        settings.drop = standin::Drop::Close;
      } else {
        return Usage();
      }
    } else {
      return Usage();
    }
  }
  if (settings.profileFolder.empty()) return Usage();
  standin::UseReplaySeed(replaySeed);

  // The signals are waited for here; the server's threads inherit the mask.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    // A seed that does not read stops the start before anything serves.
    std::optional<standin::seed::Seed> seed;
    if (!seedPath.empty()) seed = standin::seed::Read(seedPath);
    standin::Server server(settings, standin::ServiceScripts());
    if (seed && !standin::LoadSeed(*seed, server.GetService(), settings.productId)) {
      std::cerr << "standin: the database has players already; the seed is not loaded" << std::endl;
    }
    std::cout << (settings.profileFolder / standin::kProfileFile).string() << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
  } catch (const std::exception& e) {
    std::cerr << "standin: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
