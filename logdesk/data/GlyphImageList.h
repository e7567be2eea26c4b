#pragma once

#include <cstdint>
#include <span>

class TImageList;

// Adds the numbered pictures of the resource library to the list, in the
// given size (1 32 x 32, 2 24 x 24, 3 16 x 16); a picture that cannot be
// loaded adds an empty one, so the positions stay those of the numbers.
void FillGlyphImageList(TImageList& list, std::span<const uint16_t> glyphs, int sizeIndex);
