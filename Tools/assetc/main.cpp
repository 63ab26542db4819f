// mipomipo-assets: one executable whose subcommands build each kind of asset (see Command.h).
#include "Tools/assetc/Command.h"

int main(int argc, char** argv) {
    return assetc::runMain(argc, argv);
}
