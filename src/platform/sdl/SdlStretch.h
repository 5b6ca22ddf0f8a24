#pragma once
// Large quads drawn straight into a software surface: a region of a texture
// stretched (bilinear, or nearest for textures that are not smooth) over an
// output rectangle, tinted and blended, clipped. Each pixel's value depends
// only on its own place, never on the clip, so redrawing part of the screen
// gives exactly what drawing all of it gives; and nothing is cached, so a
// screen-sized background costs no memory beyond its texture.

#include <SDL.h>

#include "platform/Render.h"

namespace lp {

/// Whether StretchQuad can draw into surface (32-bit RGB with red in bits 16..23).
bool CanStretchInto(const SDL_Surface* surface);

/// Draws region src (texture pixels) of tex over dst (output pixels), mirrored
/// by flip (SDL_RendererFlip bits), modulated by color, grey when grayscale,
/// alpha-blended or added, into surface within clip. Returns false (drawing
/// nothing) when the texture or region is empty.
bool StretchQuad(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, const Rect& src,
                 const SDL_FRect& dst, int flip, Color color, BlendMode blend, bool grayscale);

}  // namespace lp
