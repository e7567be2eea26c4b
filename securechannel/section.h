#pragma once

// Section files: INI-like texts of named sections "[name]", each holding
// key=value entries or bare tokens, one a line, with optional trailing
// "# comments". Sections are loaded from files or memory, queried and changed
// in memory, and written back in place: everything of the file outside the
// section stays byte for byte as it was.

#include "securechannel/htable.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// Load options (stored in the section).
#define SECTION_TOKENS 0x1u // every content line is one token
#define SECTION_UPPER 0x2u // keys, values and tokens upper-cased when read
#define SECTION_LOWER 0x4u // lower-cased when read (wins over SECTION_UPPER)
#define SECTION_MERGE 0x8u // section_load keeps the entries already present
#define SECTION_EMPTY_LINES 0x10u // token sections keep empty and comment-only lines
#define SECTION_NO_COMMENTS 0x40u // '#' is ordinary text
#define SECTION_UNIQUE 0x80u // token sections: a token present is not added again on load
#define SECTION_RAW_TOKENS 0x100u // tokens are written exactly as stored
#define SECTION_ALL_LINES (1u << 23) // single-section load: every non-header line belongs to it
// State of the last load.
#define SECTION_FOUND (1u << 20) // a header of this name was met
#define SECTION_INSIDE (1u << 21) // the lines being read belong to this section

// Entry flag: the value or the comment was replaced.
#define SECTION_ENTRY_CHANGED 0x10000u

// Mode bits of section_write_elem and section_write_elem_at_pos.
#define SECTION_ELEM_REPLACE 0x1u // an existing key (or token) may be replaced
#define SECTION_ELEM_MUST_EXIST 0x2u // the section must exist already

typedef struct section section_t;

// One line of a section; the section owns it and its texts.
typedef struct section_entry {
    uint32_t flags;
    char* key; // the key (key=value sections) or token; null for a kept empty line
    char* value; // key=value sections only
    char* comment; // may be null
    uint32_t keyhash;
    struct section_entry* next;
} section_entry_t;

section_t* section_new(const char* name);
void section_free(section_t* section);
void section_freeall(section_t** sections, int count);

int section_load(section_t* section, const char* path, uint32_t flags);
int section_loadnew(section_t** section, const char* path, const char* name, uint32_t flags);
int section_loadfrommemory(section_t* section, const char* buffer, size_t size, uint32_t flags);
int section_exist(const char* name, const char* path);
int section_loadall(section_t** sections, int* n, const char* path, uint32_t flags);
int section_loadallfrommemory(section_t** sections, int* n, const char* buffer, size_t size, uint32_t flags);

const char* section_getstr(const section_t* section, const char* key, const char** comment, const char* def);
const char* section_getstr2(const section_t* section, const char* key, const char** comment, const char* def);
int section_getint(const section_t* section, const char* key, const char** comment, int def);
uint64_t section_getuint64(const section_t* section, const char* key, const char** comment, uint64_t def);
section_entry_t* section_find_token(const section_t* section, const char* key, int* position);
const char* section_getstratpos(const section_t* section, int position, const char** comment, const char* def);
int section_compare_token(const void* entry, const void* key, uint32_t hash);

int section_addstr(section_t* section, const char* key, const char* value, const char* comment);
int section_addint(section_t* section, const char* key, int value, const char* comment);
int section_adduint64(section_t* section, const char* key, uint64_t value, const char* comment);
int section_addvalue(section_t* section, const char* token, const char* comment, int position);

int section_deltoken(section_t* section, const char* key, const char* value);
int section_delvalue(section_t* section, const char* text);
int section_delvalue_ifmatch(section_t* section, const char* pattern, int mode);
int section_delvalue_wildcardfit(section_t* section, const char* pattern, int mode, int wildcard_flags);
int section_delatpos(section_t* section, int position);

int section_vartoken_get_maxindex(const section_t* section, const char* base);
int section_vartoken_get_index(const section_t* section, const char* prefix, const char* value);
int section_vartoken_del_index(section_t* section, const char* const* bases, int index);

int section_write(const section_t* section, const char* path);
int section_quick_append(const section_t* section, FILE* file);
int section_overwrite_all(section_t** sections, const char* path, int count, int free_after);
int section_clear(const char* name, const char* path);
int section_rename(const char* old_name, const char* new_name, const char* path);
int section_get_count(const char* filter, const char* path);
int section_getnames(int* n, char** names, char** comments, const char* filter, const char* path);
int section_getnamesfrommemory(
    int* n, char** names, char** comments, const char* filter, const char* buffer, size_t size);
int section_getnames2(char** names, char** comments, int capacity, int skip, const char* filter, const char* path);
int section_getnamesfrommemory2(
    char** names, char** comments, int capacity, int skip, const char* filter, const char* buffer, size_t size);
int section_gethash(const section_t* section, confhash_t* digest, int with_comments);

int section_write_elem_at_pos(const char* path, const char* name, const char* key, const char* value,
    const char* comment, uint32_t mode, int position);
int section_write_elem(
    const char* path, const char* name, const char* key, const char* value, const char* comment, uint32_t mode);
int section_remove_elem(const char* path, const char* name, const char* key, const char* value, uint32_t flags);
int writestrtosection(const char* name, const char* key, const char* value, const char* path);
int writeinttosection(const char* name, const char* key, int number, const char* path);
int removestrfromsection(const char* name, const char* key, const char* value, const char* path);

#ifdef __cplusplus
}
#endif
