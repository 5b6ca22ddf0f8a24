#pragma once
// Pictures named by the configuration documents: downloaded within the
// picture bounds, checked to be a PNG or JPEG of a sane size before any
// decoding, then decoded into a texture. Nothing is written to disk.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lp {
class Texture;
class WebRequest;
struct Sprite;
}  // namespace lp

namespace RemotePicture {

/// The widest and tallest picture accepted, in pixels.
inline constexpr int kMaxSide = 4096;

/// Called once with the texture, or with null and what went wrong.
using Done = std::function<void(std::shared_ptr<lp::Texture> texture, const std::string& error)>;

/// Starts downloading url after RemoteUrl::CheckPicture. A refused address
/// calls nothing and returns null after logging with what. The request
/// can be cancelled; done is then never called.
std::shared_ptr<lp::WebRequest> Download(const std::string& url, std::string_view what, Done done);

/// Checks the bytes are a PNG or JPEG whose header gives a size within
/// kMaxSide, and only then decodes them. Null with error otherwise.
std::shared_ptr<lp::Texture> DecodeChecked(const std::string& bytes, std::string& error);

/// A sprite of the whole texture with its pivot at the centre, 100 pixels a unit.
std::shared_ptr<lp::Sprite> WholeSprite(std::shared_ptr<lp::Texture> texture, std::string name);

}  // namespace RemotePicture
