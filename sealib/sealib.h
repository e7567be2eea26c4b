#pragma once

// sealib: the security library of the console family. It exports the secure
// channel library's own functions under their own names (SRP client,
// fw_libcrypto_*, fwcrypto_fillrand, ...) and adds the handle forms of the
// protected stream, which seal and open records in the caller's buffers, and
// the login signature check on DER bytes.

#include "securechannel/cipher.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/pstream.h"
#include "securechannel/srp.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A stream handle: the protected stream of one session, without a connection.
typedef pstream_t* pstreamh_t;

// VerifySignData's result when the signed content does not fit its buffer.
enum { SEALIB_ERR_CONTENT_ROOM = 30 };

pstreamh_t pstreamh_pstream_init(const unsigned char* session_key, const unsigned char* salt, size_t salt_len,
                                 int version);
// Writes the unsealed proposal content (11 bytes, no zero byte) into buf:
// its length, below 1 on failure.
int pstreamh_pstream_client_negociation(unsigned char* buf, size_t size);
int pstreamh_pstream_setblocksize(pstreamh_t handle, uint32_t size);
// Applies a control record: 1 when applied.
int pstreamh_pstream_setsetting(pstreamh_t handle, const unsigned char* record, size_t len);
// Releases the handle; null is accepted.
void pstreamh_pstream_free(pstreamh_t handle);
// The three current values a reader and writer size their buffers with.
uint32_t pstreamh_pstream_blocklen(pstreamh_t handle);
uint32_t pstreamh_pstream_recordsize(pstreamh_t handle);
uint32_t pstreamh_pstream_maclen(pstreamh_t handle);

// One payload into one wire record (non-zero with a positive *out_len on
// success), and one wire record into its plaintext (1 on success). Where out
// has room for the whole wire record the record is opened there, and a
// refused record leaves no plaintext in it.
int cipherh_encrypt_buf(pstreamh_t handle, const unsigned char* in, size_t len, unsigned char* out, size_t* out_len);
int cipherh_decrypt_buf(pstreamh_t handle, const unsigned char* in, size_t len, unsigned char* out, size_t* out_len);

// The login signature: der non-zero takes sig as the DER bytes of the PKCS#7
// structure, zero as its base64 text. 0 when it verifies against the
// certificate-authority file given to fw_libcrypto_init; serial then holds the
// signer's common name and content the signed text (both zero-terminated and
// zeroed first). Otherwise a code of fwcrypto.h, or SEALIB_ERR_CONTENT_ROOM.
int VerifySignData(const unsigned char* sig, size_t sig_len, char* serial, size_t serial_size, unsigned char* content,
                   size_t content_size, int der);

#ifdef __cplusplus
}
#endif
