#pragma once

#include <string>
#include <string_view>

namespace platform {

// A file of a folder that has no name until it is complete, readable and
// writable by its owner only from its creation: a program killed while
// writing it leaves nothing behind, and no other user ever sees its bytes.
// Needs a file system with unnamed files (ext4, xfs, btrfs, tmpfs); isOpen
// is false elsewhere.
class UnnamedFile {
public:
    explicit UnnamedFile(const std::string& folder);
    ~UnnamedFile();
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // Another path to the same file, for writers that open a path.
    std::string path() const;
    // Appends all bytes; false when they could not all be written.
    bool write(std::string_view bytes);
    // Names the file beside target, then renames it over target (the old
    // file stays whole until then); false when either step fails. The names
    // that killed processes left beside target are removed first.
    bool replace(const std::string& target) const;

private:
    int descriptor_;
};

} // namespace platform
