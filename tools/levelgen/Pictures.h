#pragma once
// Pictures a player recognises, drawn on the hex grid: a heart, a star, a
// lantern, a cat's face and so on. Each one is a few rows of text, top row
// first; even rows hold twelve cells, odd rows eleven (written indented by one
// space, which is only for the eye). '.' is an empty cell, '#' a bubble the
// level's colour scheme paints, and 'a' to 'd' are detail cells (eyes, a
// window, a stripe) that take one colour of their own.

#include <string>

#include "Field.h"

namespace levelgen {

namespace Pictures {
int Count();
const char* Name(int picture);
/// Rows of the picture as drawn.
int Height(int picture);
/// Draws the picture into the bottom of `field` (the rows above it become a
/// ceiling it hangs from) and marks detail cells with their letter in `detail`
/// (one entry per field cell, 0 where the scheme paints). Returns the rows
/// of ceiling above the picture.
int Draw(Field& field, int picture, std::string& detail);
}  // namespace Pictures

}  // namespace levelgen
