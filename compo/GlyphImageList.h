#pragma once

#include <cstdint>
#include <span>

class TImageList;

// Empties the list, then adds the numbered pictures of the resource library in
// the given order and size (1 32 x 32, 2 24 x 24, 3 16 x 16); transparent: the
// colour of each picture's bottom-left pixel becomes see-through. A picture
// that cannot be loaded adds an empty one, so the positions stay those of the
// numbers.
void FillGlyphImageList(TImageList& list, std::span<const uint16_t> glyphs, bool transparent, int sizeIndex);
