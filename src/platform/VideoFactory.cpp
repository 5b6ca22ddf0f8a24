#include "platform/VideoFactory.h"

namespace lp {

std::unique_ptr<IVideoBackend> CreateVideoBackend(VideoMode mode, int, int, std::string& error) {
    if (mode == VideoMode::Null) return std::make_unique<NullVideoBackend>();
    error = "this build has no window or software renderer yet";
    return nullptr;
}

}  // namespace lp
