#pragma once

// The CRC-32 register of the protocol's file formats and of the cipher
// formats: reflected polynomial 0xEDB88320, initial register all ones and no
// final inversion, so the register is the complement of the usual CRC-32
// ("abc" gives 0xCADBBE3D where the usual value is 0x352441C2).

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t compute_crc32(const void* data, size_t length);
uint32_t update_crc32(const void* data, size_t length, uint32_t crc);

#ifdef __cplusplus
}
#endif
