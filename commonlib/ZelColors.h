#pragma once

#include <cstdint>
#include <functional>

// A colour as the console family stores it: red in the low byte, then green,
// then blue; a value with the top byte 0xFF names a system colour by its index
// in the low byte.
using TColor = int32_t;

// The no-colour value.
constexpr TColor clNone = 0x1FFFFFFF;

// The current RGB value of a system colour index; installed by the component
// library from the widget palette.
using TSysColorResolver = std::function<TColor(int index)>;
void SetSysColorResolver(TSysColorResolver resolver);

// The RGB value of a colour, system colours resolved. A system colour with no
// resolver installed raises std::logic_error.
TColor ColorToRGB(TColor color);

// Each channel changed by its delta and clamped to 0..255; the top byte of the
// resolved value is kept.
TColor AdjustColor(TColor color, int redDelta, int greenDelta, int blueDelta);
