/*
 * Thin handle functions over the secure channel library's protected stream, plus the check of a
 * login signature. Most of the stream functions pass their arguments straight to one pstream call
 * and return its result. Opening a record and checking a signature hold logic of their own, mainly
 * about where output goes and what is left in the caller's buffers after a refusal.
 */
#include "sealib/sealib.h"

#include "securechannel/str.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {

pstreamh_t pstreamh_pstream_init(const unsigned char* session_key, const unsigned char* salt, size_t salt_len,
                                 int version)
{
    return pstream_new(session_key, salt, salt_len, 0, version);
}

int pstreamh_pstream_client_negociation(unsigned char* buf, size_t size)
{
    return pstream_proposal(buf, size);
}

int pstreamh_pstream_setblocksize(pstreamh_t handle, uint32_t size)
{
    return pstream_set_record_size(handle, size);
}

int pstreamh_pstream_setsetting(pstreamh_t handle, const unsigned char* record, size_t len)
{
    return pstream_setsetting(handle, record, len);
}

void pstreamh_pstream_free(pstreamh_t handle)
{
    pstream_free(handle);
}

uint32_t pstreamh_pstream_blocklen(pstreamh_t handle)
{
    return pstream_block_size(handle);
}

uint32_t pstreamh_pstream_recordsize(pstreamh_t handle)
{
    return pstream_record_size(handle);
}

uint32_t pstreamh_pstream_maclen(pstreamh_t handle)
{
    return pstream_mac_length(handle);
}

// On entry *out_len is the room in out, on success the length of the wire record.
int cipherh_encrypt_buf(pstreamh_t handle, const unsigned char* in, size_t len, unsigned char* out, size_t* out_len)
{
    return pstream_seal_record(handle, in, len, out, out_len);
}

int cipherh_decrypt_buf(pstreamh_t handle, const unsigned char* in, size_t len, unsigned char* out, size_t* out_len)
{
    // Room for the whole wire record: the record is opened there, without a copy.
    if (!handle || !in || !out || !out_len || *out_len < len)
        return pstream_open_record(handle, in, len, out, out_len);
    // Reached only with non-null pointers and room for len bytes. On refusal *out_len keeps the
    // caller's value, so the return code alone tells whether out holds a plaintext.
    if (!pstream_open_record_in(handle, in, len, out, *out_len))
        return 0;
    *out_len = pstream_record_size(handle);
    return 1;
}

int VerifySignData(const unsigned char* sig, size_t sig_len, char* serial, size_t serial_size, unsigned char* content,
                   size_t content_size, int der)
{
    // Cleared before any check, so each early return leaves empty strings. The serial is optional,
    // the content buffer is not.
    if (serial && serial_size > 0)
        memset(serial, 0, serial_size);
    if (content && content_size > 0)
        memset(content, 0, content_size);
    if (!sig || !content || content_size == 0)
        return FWCRYPTO_ERR_UNREADABLE;
    std::vector<unsigned char> bytes;
    if (der) {
        bytes.assign(sig, sig + sig_len);
    } else {
        // The base64 text may end at a zero byte or at sig_len, whichever comes first, so sig
        // needs no terminator.
        std::string text(reinterpret_cast<const char*>(sig), strnlen(reinterpret_cast<const char*>(sig), sig_len));
        // Decoding shrinks the text (4 characters give at most 3 bytes), so its own length is room
        // enough.
        bytes.resize(text.size() + 1);
        int n = str_b64_pton(text.c_str(), bytes.data(), bytes.size());
        if (n <= 0)
            return FWCRYPTO_ERR_UNREADABLE;
        bytes.resize(static_cast<size_t>(n));
    }
    unsigned char* signedContent = nullptr;
    size_t signedLen = 0;
    int rc = fwcrypto_verify_der(bytes.data(), bytes.size(), serial, serial_size, &signedContent, &signedLen);
    if (rc == FWCRYPTO_OK) {
        // A longer text cut to the buffer could pass for the nonce: refused whole.
        if (signedLen >= content_size) {
            rc = SEALIB_ERR_CONTENT_ROOM;
            // The verification may already have filled in the signer's name, so it is wiped along
            // with the refusal.
            if (serial && serial_size > 0)
                memset(serial, 0, serial_size);
        } else {
            memcpy(content, signedContent, signedLen);
        }
    }
    if (signedContent) {
        OPENSSL_cleanse(signedContent, signedLen);
        free(signedContent);
    }
    return rc;
}

} // extern "C"
