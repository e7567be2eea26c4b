#include "commonlib/ZelColors.h"

#include <algorithm>
#include <stdexcept>

namespace {
TSysColorResolver& Resolver()
{
    static TSysColorResolver resolver;
    return resolver;
}
} // namespace

void SetSysColorResolver(TSysColorResolver resolver)
{
    Resolver() = std::move(resolver);
}

TColor ColorToRGB(TColor color)
{
    if ((static_cast<uint32_t>(color) >> 24) != 0xFF)
        return color;
    if (!Resolver())
        throw std::logic_error("No resolver for system colours is installed");
    return Resolver()(static_cast<int>(color & 0xFF));
}

TColor AdjustColor(TColor color, int redDelta, int greenDelta, int blueDelta)
{
    auto rgb = static_cast<uint32_t>(ColorToRGB(color));
    auto channel = [&](int shift, int delta) {
        int v = static_cast<int>((rgb >> shift) & 0xFF) + delta;
        return static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
    };
    return static_cast<TColor>((rgb & 0xFF000000u) | channel(0, redDelta) | channel(8, greenDelta) | channel(16, blueDelta));
}
