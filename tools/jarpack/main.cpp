#include <iostream>
#include <string>
#include <vector>

#include "engine/sys/ProcessStart.h"
#include "tools/jarpack/JarPack.h"

int main(int argc, char** argv) {
  sys::PrepareProcess();
  std::vector<std::string> args(argv + 1, argv + argc);
  return jarpack::Run(args, std::cout, std::cerr);
}
