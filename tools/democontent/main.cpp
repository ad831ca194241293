#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"

int main(int argc, char** argv) {
  // The rasteriser may choose its code paths as it loads, before main: a
  // process started without the pinned setting starts itself again with it,
  // so the pictures are the same on every machine.
  if (!democontent::art::PinRasteriser()) {
    execv("/proc/self/exe", argv);
    std::cerr << "democontent: cannot restart itself with the pinned rasteriser\n";
    return 2;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return democontent::Run(args, std::cerr);
}
