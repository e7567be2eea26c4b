#pragma once

// The SRP password file: one line "name:verifier:salt:index" per user, the
// verifier and salt as radix-64 text, index 1 for the built-in group.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { SRP_PWENT_NAME_ROOM = 31, SRP_PWENT_VERIFIER_ROOM = 256, SRP_PWENT_SALT_ROOM = 10 };

// One entry of the file.
typedef struct srp_pwent {
    char name[SRP_PWENT_NAME_ROOM + 1];
    size_t verifier_len;
    unsigned char verifier[SRP_PWENT_VERIFIER_ROOM];
    size_t salt_len;
    unsigned char salt[SRP_PWENT_SALT_ROOM];
    int index;
} srp_pwent_t;

// Adds the user's entry, or replaces the entry of that name, with a new salt
// and the verifier of password. 0; 7 for a missing or unusable argument (a
// name holding ':' or a line end) or no memory for the group; 2 when the
// rewrite fails. The previous file is kept as "<path>.bak".
int srp_local_update_passwd(const char* user, const char* password, const char* path);
// Removes every entry of that name: 0, or 2 when the rewrite fails.
int srp_local_delete_passwd(const char* user, const char* path);
// The first valid entry named user (its first 31 characters): 0, 2 when the
// file cannot be opened, 3 when there is none.
int srp_local_get_pwent(const char* path, const char* user, srp_pwent_t* entry);

#ifdef __cplusplus
}
#endif
