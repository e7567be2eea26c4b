#pragma once

// The cipher family (one calling form for AES, DES, triple DES, Blowfish and
// no cipher, in several modes and both directions), random bytes, and the
// encipherment of whole buffers and files with a member of the family.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Codes of the family and of cipher_*.
enum {
    FWCRYPTO_CIPHER_OK = 0,
    FWCRYPTO_CIPHER_ERROR = -1,        // missing argument, cipher, file or memory failure
    FWCRYPTO_CIPHER_ROOM = -2,         // output room too small: the length holds the room needed
    FWCRYPTO_CIPHER_KEY_LONG = -3,
    FWCRYPTO_CIPHER_IV_LONG = -4,
    FWCRYPTO_CIPHER_CRC = -9,          // CRC trailer mismatch
    FWCRYPTO_CIPHER_NOT_MEMBER = -10,  // not a member with a cipher
    FWCRYPTO_CIPHER_CRC_MODE = -11,
    FWCRYPTO_CIPHER_KIND = -13,        // not offered before fw_libcrypto_init
};

// CRC trailer modes of cipher_*.
enum { CIPHER_CRC_NONE = 0, CIPHER_CRC_APPEND = 1, CIPHER_CRC_CHECK = 2 };

// A member of the family: (input, input length, output, output length in/out,
// key, key length, IV or null, IV length) -> 0 or a negative code.
typedef int (*fwcrypto_cipher_fn)(const unsigned char* in, size_t in_len, unsigned char* out, size_t* out_len,
                                  const unsigned char* key, size_t key_len, const unsigned char* iv,
                                  size_t iv_len);

#define FWCRYPTO_CIPHER_MEMBER(name)                                                                    \
    int name(const unsigned char* in, size_t in_len, unsigned char* out, size_t* out_len,              \
             const unsigned char* key, size_t key_len, const unsigned char* iv, size_t iv_len)

FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_encrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_decrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_encrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_decrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_encrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_decrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_encrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_decrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_encrypt_cfb8);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_aes_decrypt_cfb8);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_encrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_decrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_encrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_decrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_encrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_decrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_encrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_decrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_encrypt_cfb8);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_des_decrypt_cfb8);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_encrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_decrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_encrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_decrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_encrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_decrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_encrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_3des_decrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_encrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_decrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_encrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_decrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_encrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_decrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_encrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_bf_decrypt_ofb);
// The eight no-cipher names are one function: it copies the input.
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_encrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_decrypt_ecb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_encrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_decrypt_cbc);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_encrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_decrypt_cfb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_encrypt_ofb);
FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_decrypt_ofb);

// Random bytes: 1, or 0 when the fill fails (or buf is null).
int fwcrypto_fillrand(unsigned char* buf, size_t n);
// 32 or 64 random bits; 0 when the fill fails.
uint32_t fwcrypto_fillrand_32(void);
uint64_t fwcrypto_fillrand_64(void);

// Whole buffers and files through one cipher context of member, with an
// optional CRC-32 trailer (crc_mode CIPHER_CRC_*). reserved is not read.
int cipher_bufftobuff(const unsigned char* in, size_t in_len, unsigned char* out, size_t* out_len,
                      const unsigned char* key, size_t key_len, const unsigned char* iv, size_t iv_len,
                      int reserved, int crc_mode, fwcrypto_cipher_fn member);
int cipher_filetofile(const char* in_path, const char* out_path, const unsigned char* key, size_t key_len,
                      const unsigned char* iv, size_t iv_len, int reserved, int crc_mode,
                      fwcrypto_cipher_fn member);
int cipher_filetobuff(const char* in_path, unsigned char* out, size_t* out_len, const unsigned char* key,
                      size_t key_len, const unsigned char* iv, size_t iv_len, int reserved, int crc_mode,
                      fwcrypto_cipher_fn member);
int cipher_bufftofile(const unsigned char* in, size_t in_len, const char* out_path, const unsigned char* key,
                      size_t key_len, const unsigned char* iv, size_t iv_len, int reserved, int crc_mode,
                      fwcrypto_cipher_fn member);

#ifdef __cplusplus
}
#endif
