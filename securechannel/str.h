#pragma once

// Byte-string toolbox: hexadecimal and base64, escaping and quoting, building
// and searching, trimming, splitting, matching and small code tables.
// Strings are 8-bit and NUL-terminated; a returned new string is released by
// the caller with free(). Character classes are the ASCII ones, whatever the
// locale. strndup and memmem are the C library's own (strndup(s, 0) gives
// an empty string).

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// One pair of a code table; a table ends with a pair whose text is null, and
// that pair's code is the default of str_str2i.
typedef struct str_code {
    int code;
    const char* text;
} str_code_t;

// Hexadecimal (lower-case digits out, either case in).
char* str_tohex(char* out, const void* data, size_t len);
char* str_tohex_t(char* out, const void* data, size_t len);
int str_fromhex(unsigned char* out, const char* hex);
int str_fromhex_t(unsigned char* out, const char* hex);
int str_hexdump(char* out, size_t outsize, const void* data, size_t len);

// Base64 (RFC 4648 alphabet, '=' fill, no line breaks).
int str_b64_ntop(const void* data, size_t len, char* out, size_t outsize);
// Decodes base64 text (blanks ignored) into out: the number of bytes, or -1
// when the text is no base64 or out is too small (out may then hold part of
// the bytes). With out null, only the number of bytes.
int str_b64_pton(const char* text, unsigned char* out, size_t outsize);
// The same over len characters of text, in one pass.
int str_b64_decode(const char* text, size_t len, unsigned char* out, size_t outsize);
int str_is_b64(const char* text);
int pemtoder(const char* pem, size_t pemlen, unsigned char* der, size_t* derlen);
int dertopem(const unsigned char* der, size_t derlen, char* pem, size_t* pemlen);

// Escaping and quoting; each returns a new string.
char* url_encode(const char* text, int mask);
int url_decode(char* text);
int non_printable_ascii_encode(const char* text, char** out);
char* str_protectchars(const char* text, const char* chars, char escape);
char* str_protectspace(const char* text);

// Building and searching.
char* astrcat(char* text, const char* more);
char* expand_string(const char* text, const char* pattern, const char* replacement);
char* str_replace_first(const char* text, const char* pattern, const char* replacement);
int str_replace_chr(char* text, char from, char to);
const char* strncasestr(const char* text, const char* pattern, size_t textlen, size_t patlen);
int str_chr_occurences(const char* text, char c);

// Trimming, in place; each returns text.
char* trim(char* text);
char* str_trim_left(char* text, const char* chars);
char* str_trim_right(char* text, const char* chars);
char* str_trim(char* text, const char* chars);

// Splitting.
int exsplitline_withesc_seplist(char* line, char** fields, int max, const char* separators, char quote, char escape);
int exsplitline_withesc(char* line, char** fields, int max, char separator, char quote, char escape);
int exsplitline(char* line, char** fields, int max, char separator, char quote);
int token_splitnext(char** text, char** next, char separator);
int string_splitnext(char** text, char** next, char separator);
int64_t tokvalue(const char* text, char c);

// Matching and comparing.
int wildcardfit(const char* pattern, const char* text, int flags);
int str_start_with(const char* text, const char* prefix);
int str_case_start_with(const char* text, const char* prefix);
int str_end_with(const char* text, const char* suffix);
int str_case_end_with(const char* text, const char* suffix);
int str_is_built_from(const char* text, const char* chars);
uint32_t str_hash_get(const char* text);
const char* str_i2str(const str_code_t* table, int code, const char* def);
int str_str2i(const str_code_t* table, const char* text);

#ifdef __cplusplus
}
#endif
