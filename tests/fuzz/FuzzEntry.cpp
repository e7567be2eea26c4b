// The libFuzzer entry of a fuzz program (scripts/fuzz.sh).

#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TheFuzzTarget()(data, size);
    return 0;
}
