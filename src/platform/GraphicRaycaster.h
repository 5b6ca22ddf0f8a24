#pragma once
// The pointer switch of a canvas: while this component is present and
// disabled, nothing under its canvas receives pointer events or counts as
// being under the pointer. A canvas without one receives pointer events.

#include "platform/Component.h"

namespace lp {

class GraphicRaycaster : public Component {
public:
    std::string TypeName() const override { return "GraphicRaycaster"; }
};

}  // namespace lp
