#include <iostream>
#include <string>
#include <vector>

#include "tools/democontent/Generator.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return democontent::Run(args, std::cerr);
}
