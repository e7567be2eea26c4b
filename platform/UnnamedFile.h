#pragma once

#include "platform/Path.h"

#include <string>
#include <string_view>

namespace platform {

// The new content of a file, readable and writable by its owner only from
// its creation, that takes the file's place only once it is complete: a
// program killed while writing it leaves the former file whole, and no other
// user ever sees its bytes. Where the folder has unnamed files (ext4, xfs,
// btrfs, tmpfs) the new content has no name until then; elsewhere it is a
// named file beside the target ("<target>.~<process>-<random>"), removed
// again when it does not replace the target. isOpen is false when neither
// can be made. Where the file system keeps no rights of owner, group and
// others (FAT), the file has the rights the file system gives all its files.
// A target that is a symbolic link stays one: the new content takes the place
// of the file it leads to (finalPath), beside that file; a copy the program
// makes beside a file (LinkAtTarget::Replaced) replaces a link of its name
// instead, and the file the link led to stays as it is.
enum class LinkAtTarget { Followed, Replaced };

class UnnamedFile {
public:
    explicit UnnamedFile(const TPath& target, LinkAtTarget link = LinkAtTarget::Followed);
    ~UnnamedFile();
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // Whether the content has a name of its own before it replaces the target.
    bool isNamed() const { return !name_.empty(); }
    // A path to the same file, for writers that open a path.
    TPath path() const;
    // Appends all bytes; false when they could not all be written.
    bool write(std::string_view bytes);
    // Puts the file in place of the target (the old file stays whole until
    // then): an unnamed file is named beside the target first; false when a
    // step fails. The names that killed processes left beside the target are
    // removed first. At most once.
    bool replace();
    // The system's error number of the step that failed last (0: none did).
    int error() const { return error_; }

    // For tests: every file made afterwards takes the named form, as in a
    // folder that refuses unnamed files.
    static void refuseUnnamedFiles(bool refuse);
    // For tests: setting the rights of every file made afterwards fails with
    // that error number, as on a file system that keeps none (0: as it comes).
    static void failRightsWith(int error);

private:
    std::string target_;
    std::string name_;   // of a named file until it replaced the target
    int descriptor_ = -1;
    int error_ = 0;
};

// The file a path names once its symbolic links are followed (a link's
// relative target read from the link's folder): the path itself when it is
// no link, the last link's target when that does not exist; the path as
// given after 40 links (a loop).
TPath finalPath(const TPath& path);

} // namespace platform
