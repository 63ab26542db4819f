// Picture files (PNG, JPEG, ...): any bytes give a picture with its pixels in place, or none, never a crash.
#include <cstdlib>

#include "Engine/Base/Ref.h"
#include "Engine/Render/Image.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(true);
    {
        engine::RefPtr<engine::Image> image = engine::Image::createWithData(data, size, "fuzz");
        if (image) {
            size_t pixels = size_t(image->getWidth()) * size_t(image->getHeight());
            if (image->getWidth() <= 0 || image->getHeight() <= 0 || image->getData().size() != pixels * 4)
                std::abort();
        }
    }
    fuzz::stepFrames(1);
    return 0;
}
