// ".plist" sprite sheets: any text gives frames or none, for a small picture, never a crash; frames that reach
// past the picture are the sheet's fault and are taken as written.
#include "Engine/Base/Ref.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(true);
    {
        engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithImage(engine::Image::createBlank(64, 64, engine::Color4B(0, 0, 0, 255)));
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
        cache.addSpriteFramesWithData(std::string(reinterpret_cast<const char*>(data), size), texture.get(),
                                      "fuzz.plist");
        cache.removeSpriteFrames();
    }
    fuzz::stepFrames(1);
    return 0;
}
