#include "securechannel/crc32.h"

#include <zlib.h>

extern "C" {

uint32_t compute_crc32(const void* data, size_t length)
{
    return update_crc32(data, length, 0xFFFFFFFFu);
}

uint32_t update_crc32(const void* data, size_t length, uint32_t crc)
{
    if (!data || length == 0)
        return crc;
    // zlib keeps the register inverted on both sides of the call.
    return ~static_cast<uint32_t>(crc32_z(~crc, static_cast<const Bytef*>(data), length));
}

} // extern "C"
