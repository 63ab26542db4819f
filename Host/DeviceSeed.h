// Each start of the game on this desktop draws other boards, refills, rolls and picks: the shared random engine
// takes its seed from the device. The driver, the bench and the tests seed it themselves, so their runs repeat.
#pragma once

// Seeds the engine's shared random engine from the device's randomness.
void seedRandomFromDevice();
