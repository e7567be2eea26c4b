#pragma once

// Opening a configuration backup file: its header and enciphered archive
// checked, the archive (a gzip-compressed tar of the appliance's
// configuration files) written to a file of its own.

#ifdef __cplusplus
extern "C" {
#endif

// The error buffer's size: the text and its zero byte.
enum { BACKUP_ERROR_SIZE = 1025 };

enum {
    BACKUP_OK = 0,
    BACKUP_ERR_READ = 1,          // the backup file cannot be read
    BACKUP_ERR_NOT_BACKUP = 2,
    BACKUP_ERR_VERSION = 3,       // a format this library does not know
    BACKUP_ERR_PASSWORD = 4,
    BACKUP_ERR_DAMAGED = 5,       // a changed, missing or added byte
    BACKUP_ERR_CIPHER = 6,
    BACKUP_ERR_WRITE = 7,         // the output file cannot be written
    BACKUP_ERR_ARGUMENT = 8,      // a path, the password or the buffer is missing
};

// Checks and deciphers backup into output with password: for a "PASSWORD"
// backup the password it was made with, for a "GENERIC" one the appliance's
// generic backup key (a setting of the caller). BACKUP_OK, or a code with
// its text in error (BACKUP_ERROR_SIZE bytes, zero-terminated); output is
// only written on success, never left half-written.
int DecryptVerifyBackupFile(const char* backup, const char* output, const char* password, char* error);

#ifdef __cplusplus
}
#endif
