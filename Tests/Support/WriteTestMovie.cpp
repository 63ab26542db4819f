// Writes the small movie that the movie library tests open, from a program that links the movie libraries
// where those tests do not. Writes nothing when this machine cannot encode one; the tests then skip.
#include <cstdio>

#include "Engine/UI/MovieFiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MOVIE\n", argv[0]);
        return 2;
    }
    if (!testing_support::writeMovie(argv[1], 32, 18, 10, 10)) std::fprintf(stderr, "no MPEG-4 encoder\n");
    return 0;
}
