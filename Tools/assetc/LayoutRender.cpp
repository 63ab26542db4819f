/*
 * Settles the request to one frame index, registers the project under the caller's key, then has a
 * player draw that frame into an offscreen target whose picture is returned. The motion, label,
 * frame and size are checked before a device is asked for, so a bad request is reported as such
 * even without a display.
 */
#include "Tools/assetc/LayoutRender.h"

#include <stdexcept>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/RenderDevice.h"

namespace assetc {

using namespace engine;

RefPtr<Image> renderLayout(const AnimeProjectPtr& project, const std::string& dataKey,
                           const LayoutRenderRequest& request) {
    const AnimeMotion* motion = project ? project->motion(request.motion) : nullptr;
    if (!motion) throw std::runtime_error("the layout has no motion '" + request.motion + "'");
    int frame = request.frame;
    // A label takes the place of request.frame, and its frame still goes through the range check
    // below.
    if (!request.label.empty()) {
        frame = motion->labelFrame(request.label);
        if (frame < 0) throw std::runtime_error("motion '" + request.motion + "' has no label '" + request.label + "'");
    }
    if (frame < 0 || frame >= motion->frameCount) {
        throw std::runtime_error("motion '" + request.motion + "' has frames 0 to " +
                                 std::to_string(motion->frameCount - 1));
    }
    // The size sets the picture's extent and the player's centre point; nothing is scaled to fit
    // it. A 200x100 picture puts the player at 100,50.
    Size size = request.size.empty() ? motion->canvas : request.size;
    if (size.empty()) throw std::runtime_error("motion '" + request.motion + "' has no canvas; give a size");

    RenderDevice* device = RenderDevice::shared();
    if (!device) throw std::runtime_error("no display to draw with");
    AnimeDataStore::getInstance().addProject(dataKey, project);
    RefPtr<AnimePlayer> player = AnimePlayer::create(dataKey);
    player->play(request.motion, 1, frame);
    player->update(0);
    player->setPosition(size.width / 2, size.height / 2);

    Renderer& renderer = device->getRenderer();
    if (!renderer.beginOffscreen(size, request.background)) throw std::runtime_error("cannot draw offscreen");
    player->visit(renderer, AffineTransform::identity(), 255);
    RefPtr<Image> image = renderer.endOffscreen();
    if (!image) throw std::runtime_error("cannot read the picture back");
    return image;
}

}  // namespace assetc
