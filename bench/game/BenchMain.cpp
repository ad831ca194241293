/*
 * Runs the registered benchmarks; an unrecognized argument ends it first with status 1.
 */
#include "bench/game/BenchMain.h"

int main(int argc, char** argv) { return benchkit::RunBenchmarks(argc, argv); }
