#include <iostream>
#include <string>
#include <vector>

#include "engine/sys/ProcessStart.h"
#include "tools/recordtool/RecordTool.h"

int main(int argc, char** argv) {
  sys::PrepareProcess();
  std::vector<std::string> args(argv + 1, argv + argc);
  return recordtool::Run(args, std::cout, std::cerr);
}
