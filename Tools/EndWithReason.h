// How the command-line programs end on a fault that their own checks do not catch: the program's name and the
// reason on stderr, and exit code 1.
#pragma once

#include <cstdio>
#include <exception>

template <typename Run>
int endWithReason(const char* program, Run&& run) {
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}
