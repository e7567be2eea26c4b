#pragma once

// A file system of its own that the test makes read-only once it holds its
// files: a small tmpfs mounted on a folder of the test's, in a mount
// namespace of the test program's own (so that nothing of it is seen outside
// the program). Needs the superuser; IsMounted tells whether it could be made.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>

namespace testsupport {

class ReadOnlyFileSystem {
public:
    ReadOnlyFileSystem()
    {
        static const bool ownNamespace
            = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted_ = ownNamespace && folder_.isValid()
                   && ::mount("tavrik-test", Name().constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~ReadOnlyFileSystem()
    {
        if (mounted_)
            ::umount2(Name().constData(), MNT_DETACH);
    }
    ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
    ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;

    bool IsMounted() const { return mounted_; }
    QString Path() const { return folder_.path(); }
    // From now on nothing on it can be written, not even by the superuser.
    bool MakeReadOnly() const
    {
        return mounted_ && ::mount(nullptr, Name().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray Name() const { return QFile::encodeName(folder_.path()); }

    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace testsupport
