#pragma once
// Layout families: each draws the occupied cells of a field (kind 0 as a
// placeholder) from a few random parameters. Colours and specials come later.

#include "Field.h"
#include "Rng.h"

namespace levelgen {

namespace Shapes {
int Count();
const char* Name(int family);
/// Fills the cells of one family; the caller prunes what does not hang from the top.
void Draw(Field& field, int family, Rng& rng);
}  // namespace Shapes

}  // namespace levelgen
