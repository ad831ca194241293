#include "framework/platform/DisplayMetrics.h"

#include <atomic>

namespace orvel {

namespace {
constexpr float kOffDeviceDensity = 1.6f;
// Filled with the off-device default at first use, as Update would.
std::atomic<float> g_density{kOffDeviceDensity};
}  // namespace

float DisplayMetrics::Density() { return g_density.load(); }

void DisplayMetrics::SetDensity(float density) { g_density.store(density); }

void DisplayMetrics::Update() { g_density.store(kOffDeviceDensity); }

}  // namespace orvel
