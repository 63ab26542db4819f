// One finger on the screen, in design points (origin bottom left), with where it started and where it
// was at the previous event.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;
    // Starts a new touch at a point.
    void setTouchInfo(int id, const Vec2& location);
    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
