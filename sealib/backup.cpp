/*
 * Deciphers a backup file held whole in memory and stores the archive found in it. Control runs
 * one way, through arguments, reading, opening, writing and renaming, and the first failure ends
 * it with a code and a text. codeOf turns the inner result numbers into those of the C interface,
 * and report fills the caller's buffer and hands the code back, so that a failing step is a single
 * return.
 */
#include "sealib/backup.h"

#include "securechannel/backupfile.h"

#include <openssl/crypto.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

int report(char* error, int code, const std::string& text)
{
    // snprintf cuts a longer text to 1024 characters and ends it with a zero byte.
    if (error)
        std::snprintf(error, BACKUP_ERROR_SIZE, "%s", text.c_str());
    return code;
}

int codeOf(int result)
{
    namespace b = securechannel::backup;
    switch (result) {
    case b::kNotABackup:
        return BACKUP_ERR_NOT_BACKUP;
    case b::kUnsupportedVersion:
        return BACKUP_ERR_VERSION;
    case b::kWrongPassword:
        return BACKUP_ERR_PASSWORD;
    case b::kDamaged:
        return BACKUP_ERR_DAMAGED;
    default:
        return BACKUP_ERR_CIPHER;
    }
}

} // namespace

extern "C" int DecryptVerifyBackupFile(const char* backup, const char* output, const char* password, char* error)
{
    if (!error)
        return BACKUP_ERR_ARGUMENT;
    error[0] = '\0';
    if (!backup || !output || !password)
        return report(error, BACKUP_ERR_ARGUMENT, "A backup file, an output file and a password are needed.");
    std::ifstream in(backup, std::ios::binary);
    std::string file(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad())
        return report(error, BACKUP_ERR_READ, std::string("Cannot read the backup file ") + backup + ".");
    std::string archive, why;
    int result = securechannel::backup::open(file, password, archive, why);
    if (result != securechannel::backup::kOpened)
        return report(error, codeOf(result), why);

    // Written beside the output, then renamed over it: never a partial file.
    std::string partial = std::string(output) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
        // Closing flushes the last buffered bytes, so a full disk may show only here; the stream
        // keeps the failure for the test below.
        out.close();
        // Wipes the deciphered archive from memory before that test, so that the failing return is
        // covered too.
        OPENSSL_cleanse(archive.data(), archive.size());
        if (!out) {
            ::unlink(partial.c_str());
            return report(error, BACKUP_ERR_WRITE, std::string("Cannot write ") + output + ".");
        }
    }
    // With an error_code rename does not throw; its failure becomes a return code like the others.
    std::error_code ec;
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        ::unlink(partial.c_str());
        return report(error, BACKUP_ERR_WRITE, std::string("Cannot write ") + output + ".");
    }
    return BACKUP_OK;
}
