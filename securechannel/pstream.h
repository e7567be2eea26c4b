#pragma once

// The protected stream's records, without a connection: fixed-size records
// padded with random bytes, numbered, authenticated with an HMAC keyed from
// the session key and enciphered with the negotiated cipher. The TCP line
// client carries them over a socket; the handle forms seal and open them in
// the caller's buffers.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Record types (byte 0 of a record's plaintext).
enum {
    PSTREAM_REC_TEXT = 1,
    PSTREAM_REC_SETTINGS = 2,
    PSTREAM_REC_BLOCKSIZE = 3,
    PSTREAM_REC_DATA = 4,
    PSTREAM_REC_TEXT_LAST = 5,
    PSTREAM_REC_DATA_LAST = 6,
    PSTREAM_REC_PROPOSAL = 129,
};
// Cipher and MAC identifiers.
enum {
    PSTREAM_CIPHER_AES128 = 1,
    PSTREAM_CIPHER_DES = 2,
    PSTREAM_CIPHER_BLOWFISH = 3,
    PSTREAM_CIPHER_NONE = 4,
    PSTREAM_CIPHER_3DES = 5,
    PSTREAM_MAC_HMAC_MD5 = 17,
    PSTREAM_MAC_HMAC_SHA1 = 18,
    PSTREAM_THIRD_ID = 33,
};
enum { PSTREAM_DEFAULT_RECORD = 512, PSTREAM_MAX_RECORD = 16384, PSTREAM_SESSION_KEY_LEN = 40 };

typedef struct pstream pstream_t;

// A stream under the initial settings (no cipher, HMAC-SHA1, 512-byte records)
// from the 40-byte session key and the salt; version 1 to 4. Null on failure.
pstream_t* pstream_new(const unsigned char* session_key, const unsigned char* salt, size_t salt_len, int flag,
                       int version);
// Wipes the keys, then frees; null is ignored.
void pstream_free(pstream_t* ps);

// Current values: record size R, MAC length, cipher block size (0 without a
// cipher), protocol version, and the length of one wire record.
uint32_t pstream_record_size(const pstream_t* ps);
uint32_t pstream_mac_length(const pstream_t* ps);
uint32_t pstream_block_size(const pstream_t* ps);
int pstream_version(const pstream_t* ps);
size_t pstream_wire_length(const pstream_t* ps);
// Sets the record size (at most 16,384, and room for a header and the
// sequence number): 1, or 0 when refused.
int pstream_set_record_size(pstream_t* ps, uint32_t size);
// The largest payload of one record (R less the trailing number or zero byte).
size_t pstream_max_payload(const pstream_t* ps);

// One payload (byte 0 its record type) into one wire record: 1 with *out_len
// the wire length, 0 on failure (room too small, payload too long).
int pstream_seal_record(pstream_t* ps, const unsigned char* payload, size_t len, unsigned char* out,
                        size_t* out_len);
// One wire record into its R plaintext bytes: 1, or 0 when it is refused
// (deciphering, MAC or sequence number). A refused record changes nothing.
int pstream_open_record(pstream_t* ps, const unsigned char* wire, size_t len, unsigned char* out,
                        size_t* out_len);

// As pstream_open_record, working in room (at least the wire length) instead
// of a copy: on 1 its first R bytes are the plaintext, which the caller
// wipes once used; a refused record leaves no plaintext there.
int pstream_open_record_in(pstream_t* ps, const unsigned char* wire, size_t len, unsigned char* room,
                           size_t room_len);

// Applies a control record (settings, block size, proposal): 1, or 0.
int pstream_setsetting(pstream_t* ps, const unsigned char* record, size_t len);
// The initiator's proposal content (11 bytes): its length, 0 when size is too small.
int pstream_proposal(unsigned char* buf, size_t size);
// The responder's settings record (AES-128, HMAC-SHA1) with a fresh IV into buf
// (26 bytes): its length, 0 on failure. pstream_accept_setting then installs
// that choice on the responder's own side.
int pstream_settings_record(unsigned char* buf, size_t size);
int pstream_accept_setting(pstream_t* ps, const unsigned char* record, size_t len);
// After pstream_accept_setting the peer may still send records sealed under
// the settings before it (written before it read ours): their wire length,
// until a record under the new settings arrives; 0 when there is none.
// pstream_open_record takes a record of either length.
size_t pstream_previous_wire_length(const pstream_t* ps);

#ifdef __cplusplus
}
#endif
