#pragma once

// The validating and formatting half of the string toolbox: decimal checks
// and range-limited number parsing, host, domain and mail checks, version and
// natural-order comparison, user identifiers, human-readable sizes,
// durations, clock times, and one value of a line of blank-separated
// key=value pairs (the form of appliance answer lines).

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int str_is_strict_num(const char* text);
int str_is_num(const char* text);
int str_toport(const char* text);

// Range-limited parsers: every pointer but text may be null. When out and def
// are both given, out is first set to *def. 1 with *out set on success; 0 when
// the number overflows, holds no digit, is followed by anything, or lies
// outside [*min, *max].
int str_get_uint32(const char* text, uint32_t* out, const uint32_t* min, const uint32_t* max, const uint32_t* def);
int str_get_int(const char* text, int32_t* out, const int32_t* min, const int32_t* max, const int32_t* def);
int str_get_ushort(const char* text, uint16_t* out, const uint16_t* min, const uint16_t* max, const uint16_t* def);
int str_get_uint64(const char* text, uint64_t* out, const uint64_t* min, const uint64_t* max, const uint64_t* def);
int str_get_float(const char* text, float* out, const float* min, const float* max, const float* def);

int str_is_color(const char* text);
int str_is_if_ether(const char* text);
int str_is_hostname(const char* text);
int str_is_fqdn(const char* text, int allow_wildcard, int min_dots);
int str_is_mail(const char* text);
int str_is_mail_pattern(const char* text);

int str_fwversion_cmp(const char* a, const char* b);
int str_nb_cmp(const char* a, const char* b);

int str_format_uid(const char* first, const char* last, const char* format, char* out, size_t outsize);
char* format_to_human(char* buffer, size_t size, uint64_t base, int width, uint64_t value);
int64_t str_totime(const char* text);
int str_check_time(const char* text);

// Key=value lines: 0 found (or replaced), 1 the value does not fit, 2 no such
// key, 3 syntax error (or a missing argument), 4 exhausted memory.
int section_line_get_str(const char* line, const char* key, char* out, size_t outsize);
int section_line_get_int(const char* line, const char* key, int32_t* value);
int section_line_replace_str(char** line, const char* key, const char* value);

#ifdef __cplusplus
}
#endif
