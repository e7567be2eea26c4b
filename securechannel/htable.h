#pragma once

// A fixed-size, separately chained table of item pointers: the caller gives
// the hash value and the match function and keeps ownership of the items.
// The configuration hash is an MD5 digest that tells whether a text changed.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Non-zero when item is the one sought under key and hash.
typedef int (*htable_match_fn)(const void* item, const void* key, uint32_t hash);
typedef void (*htable_release_fn)(void* item);
typedef void (*htable_print_fn)(const void* item);

typedef struct htable_node {
    void* item;
    struct htable_node* next;
} htable_node_t;

typedef struct htable {
    uint32_t count; // number of buckets
    htable_node_t** buckets; // count chains; an item sits in bucket hash % count
} htable_t;

int htable_init(htable_t* table, uint32_t count);
htable_node_t* htable_add(htable_t* table, void* item, uint32_t hash);
void* htable_find(const htable_t* table, const void* key, uint32_t hash, htable_match_fn match);
void* htable_find_generic(const htable_t* table, const void* key, uint32_t hash, htable_match_fn match);
void* htable_remove(htable_t* table, const void* key, uint32_t hash, htable_match_fn match);
void* htable_remove_generic(htable_t* table, const void* key, uint32_t hash, htable_match_fn match);
htable_node_t** htable_remove_all(htable_t* table, htable_release_fn release);
void htable_free(htable_t* table);
int htable_get_count(const htable_t* table);
void htable_print(const htable_t* table, htable_print_fn print);

// 16 bytes of MD5 (RFC 1321); all zero: no digest yet.
typedef struct confhash {
    unsigned char bytes[16];
} confhash_t;

void confhash_init(confhash_t* digest);
int confhash_update(confhash_t* digest, const void* data, size_t length);
int confhash_cmp(const confhash_t* a, const confhash_t* b);
confhash_t* confhash_cpy(confhash_t* destination, const confhash_t* source);

#ifdef __cplusplus
}
#endif
