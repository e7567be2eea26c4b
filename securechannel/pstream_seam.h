#pragma once

// What tests set on a protected stream that no caller sets: a stream starts
// numbering its records at 0, and a test cannot seal four thousand million
// records to see the number wrap.

#include "securechannel/pstream.h"

#ifdef __cplusplus
extern "C" {
#endif

// The sequence number of the next record that ps seals.
void pstream_set_out_number(pstream_t* ps, uint32_t number);

#ifdef __cplusplus
}
#endif
