/*
 * Seeds the shared random engine with one draw from std::random_device.
 */
#include "DeviceSeed.h"

#include <random>

#include "Engine/Base/Clock.h"

void seedRandomFromDevice() {
    std::random_device device;
    engine::Random::seed(device());
}
