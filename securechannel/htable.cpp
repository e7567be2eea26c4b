/*
 * Keeps caller-owned item pointers in a fixed array of singly linked chains and tracks changes of
 * a text through its MD5 digest. Searching and removing share one helper that yields the link
 * pointing at a node, so a removal needs no second walk. The bucket is the hash modulo the bucket
 * count, so an item must be sought with the hash it was added with. A table starts with
 * htable_init and ends with htable_free, which frees nodes and array but not the items.
 */
#include "securechannel/htable.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool usable(const htable_t* table)
{
    return table && table->count > 0 && table->buckets;
}

// The link that points at the node of the first matching item, or null.
htable_node_t** findLink(const htable_t* table, const void* key, uint32_t hash, htable_match_fn match)
{
    if (!usable(table) || !key || !match)
        return nullptr;
    // Walking links instead of nodes lets htable_remove unlink the head and an inner node with the
    // same assignment. With 4 buckets, hash 10 walks bucket 2.
    for (htable_node_t** link = &table->buckets[hash % table->count]; *link; link = &(*link)->next)
        if (match((*link)->item, key, hash))
            return link;
    return nullptr;
}

} // namespace

extern "C" {

int htable_init(htable_t* table, uint32_t count)
{
    if (!table)
        return 0;
    // Emptied first, so that after a failure the other calls see an unusable table and do nothing.
    // An array already held is not released here; a table in use goes through htable_free before
    // it is set up again.
    table->count = 0;
    table->buckets = nullptr;
    if (count == 0)
        return 0;
    table->buckets = static_cast<htable_node_t**>(std::calloc(count, sizeof(htable_node_t*)));
    if (!table->buckets)
        return 0;
    table->count = count;
    return 1;
}

htable_node_t* htable_add(htable_t* table, void* item, uint32_t hash)
{
    if (!usable(table))
        return nullptr;
    auto* node = static_cast<htable_node_t*>(std::malloc(sizeof(htable_node_t)));
    if (!node)
        return nullptr;
    // New nodes go to the front and duplicates are not looked for: a search meets the newest of
    // two equal items, and removing that one uncovers the older.
    htable_node_t*& head = table->buckets[hash % table->count];
    node->item = item;
    node->next = head;
    head = node;
    return node;
}

void* htable_find(const htable_t* table, const void* key, uint32_t hash, htable_match_fn match)
{
    htable_node_t** link = findLink(table, key, hash, match);
    return link ? (*link)->item : nullptr;
}

void* htable_find_generic(const htable_t* table, const void* key, uint32_t hash, htable_match_fn match)
{
    return htable_find(table, key, hash, match);
}

void* htable_remove(htable_t* table, const void* key, uint32_t hash, htable_match_fn match)
{
    htable_node_t** link = findLink(table, key, hash, match);
    if (!link)
        return nullptr;
    htable_node_t* node = *link;
    void* item = node->item;
    *link = node->next;
    std::free(node);
    return item;
}

void* htable_remove_generic(htable_t* table, const void* key, uint32_t hash, htable_match_fn match)
{
    return htable_remove(table, key, hash, match);
}

htable_node_t** htable_remove_all(htable_t* table, htable_release_fn release)
{
    if (!usable(table))
        return nullptr;
    for (uint32_t i = 0; i < table->count; ++i) {
        while (htable_node_t* node = table->buckets[i]) {
            // Unlinked before the callback runs, so a release function that looks into the table
            // no longer finds this item.
            table->buckets[i] = node->next;
            if (release)
                release(node->item);
            std::free(node);
        }
    }
    // The bucket array stays allocated and the table can be filled again.
    return table->buckets;
}

void htable_free(htable_t* table)
{
    if (!table)
        return;
    htable_remove_all(table, nullptr);
    std::free(table->buckets);
    table->buckets = nullptr;
    table->count = 0;
}

int htable_get_count(const htable_t* table)
{
    if (!usable(table))
        return 0;
    // No running total is kept, so each call walks the chains; table->count is the number of
    // buckets, not of items.
    int n = 0;
    for (uint32_t i = 0; i < table->count; ++i)
        for (const htable_node_t* node = table->buckets[i]; node; node = node->next)
            ++n;
    return n;
}

void htable_print(const htable_t* table, htable_print_fn print)
{
    std::fputs("*** printing htable list ***\n", stderr);
    if (usable(table)) {
        for (uint32_t i = 0; i < table->count; ++i) {
            if (!table->buckets[i])
                continue;
            std::fprintf(stderr, "list %d is not empty\n", static_cast<int>(i));
            for (const htable_node_t* node = table->buckets[i]; node && print; node = node->next)
                print(node->item);
        }
    }
    std::fputs("*** printing done ***\n", stderr);
}

void confhash_init(confhash_t* digest)
{
    if (digest)
        std::memset(digest->bytes, 0, sizeof digest->bytes);
}

int confhash_update(confhash_t* digest, const void* data, size_t length)
{
    if (!digest || (!data && length > 0))
        return 0;
    confhash_t fresh;
    unsigned int size = 0;
    if (!EVP_Digest(data ? data : "", length, fresh.bytes, &size, EVP_md5(), nullptr) || size != sizeof fresh.bytes)
        return 0;
    // 1 means the digest changed and was stored. Unchanged data and a failed digest both give 0
    // and leave the old value.
    if (std::memcmp(fresh.bytes, digest->bytes, sizeof fresh.bytes) == 0)
        return 0;
    *digest = fresh;
    return 1;
}

int confhash_cmp(const confhash_t* a, const confhash_t* b)
{
    if (!a || !b)
        return 0;
    int r = std::memcmp(a->bytes, b->bytes, sizeof a->bytes);
    // memcmp promises only a sign, which this reduces to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

confhash_t* confhash_cpy(confhash_t* destination, const confhash_t* source)
{
    if (!destination || !source)
        return nullptr;
    *destination = *source;
    return destination;
}

} // extern "C"
