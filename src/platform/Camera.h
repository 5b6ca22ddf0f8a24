#pragma once
// The orthographic camera. The main camera is the first active camera whose
// object is tagged "MainCamera" (or else the first active camera).

#include "platform/Component.h"
#include "platform/Math.h"

namespace lp {

class Camera : public Component {
public:
    /// Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x1b2440);

    static Camera* main();
    /// Width over height of the screen.
    float aspect() const;
    /// World height and width of the view.
    float viewHeight() const { return orthographicSize * 2; }
    float viewWidth() const { return viewHeight() * aspect(); }

    /// Screen pixels (origin bottom left) to world; z is added to the camera's z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Viewport point ((0,0) bottom left, (1,1) top right) to world.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    std::string TypeName() const override { return "Camera"; }
};

}  // namespace lp
