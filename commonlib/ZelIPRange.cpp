#include "commonlib/ZelIPRange.h"

void TIPRange::Assign(const TIPRange& other)
{
    Low = other.Low;
    High = other.High;
}
