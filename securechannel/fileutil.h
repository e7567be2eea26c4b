#pragma once

// Small file-system and process utilities: folders with their parents, file
// tests, sizes and change stamps, whole-file reading, copying, appending,
// moving, copying from an offset, CR LF to LF, and running a command with its
// output collected.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Last-write time of a file as is_file_update last saw it; all zero: not seen yet.
typedef struct file_stamp {
    uint32_t high;
    uint32_t reserved;
    uint32_t low;
} file_stamp_t;

int checkdirectory(const char* path, const char* base);
int direxist(const char* path);
int fileexist(const char* path);
int fileexist_and_regular(const char* path);
int64_t filesize(const char* path);
int is_file_update(const char* path, file_stamp_t* stamp);
char* get_file_content(const char* path);
int filetouch(const char* path);
int filecopy(const char* source, const char* destination);
int filecat(const char* source, const char* destination);
int filehardlink(const char* source, const char* destination);
int filemove(const char* from, const char* to);
int copy_file_from_starting_offset(const char* source, const char* destination, int64_t offset);
int truncate_start_of_file_to_file(const char* source, const char* destination, int64_t offset);
int crlf_to_lf(const char* path);

// Runs a fixed command line through the shell. Never build the line from
// outside input: pass such values with the argument-vector forms below.
int runcommand(const char* command, char** output, size_t* length, int* status);
int runcommand2(const char* command, char** output, int* status);
// The same for argv (null-terminated; argv[0] looked up on PATH when it holds
// no '/'), started with no shell between: every argument reaches the program
// as it is.
int runcommand_argv(const char* const* argv, char** output, size_t* length, int* status);
int runcommand2_argv(const char* const* argv, char** output, int* status);

void* REALLOC(void* block, size_t size);

#ifdef __cplusplus
}
#endif
