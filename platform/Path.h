#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// A path of this suite is the file system's name: the disk's bytes (UTF-8 on
// every desktop), from where it is made (a standard location, a file dialog,
// the command line, the environment) to the file call. TPath holds it: made
// from the disk's bytes, it has no way back into a text but the helpers of
// commonlib/FileSystemName.h, so a path never goes raw into a message, a cell
// or a log line.
class TPath {
public:
    TPath() = default;
    // The disk's bytes of a name.
    TPath(std::string bytes) : bytes_(std::move(bytes)) {}
    TPath(std::string_view bytes) : bytes_(bytes) {}
    TPath(const char* bytes) : bytes_(bytes) {}

    // The disk's bytes, for the system's file calls and for the file objects of the standard library.
    const std::string& Bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.c_str(); }
    bool empty() const { return bytes_.empty(); }

    // The folder that holds the last name of the path, with its trailing "/"
    // ("/a/b/c" and "/a/b/c/" give "/a/b/"); empty when it holds no "/".
    TPath Folder() const
    {
        const size_t last = bytes_.find_last_not_of('/');
        const size_t slash = last == std::string::npos ? last : bytes_.rfind('/', last);
        return slash == std::string::npos ? TPath() : TPath(bytes_.substr(0, slash + 1));
    }
    // The last name of the path, after its last "/" ("/a/b/c" gives "c"; empty when it ends with "/").
    TPath Name() const { return TPath(bytes_.substr(bytes_.rfind('/') + 1)); }
    // The same name with text put at its end ("book.ckp" and ".lock" give "book.ckp.lock").
    TPath WithSuffix(std::string_view suffix) const { return TPath(bytes_ + std::string(suffix)); }

    // The name inside this folder: one separator between them, none added
    // when the folder is empty or already ends with one.
    friend TPath operator/(const TPath& folder, const TPath& name)
    {
        if (folder.bytes_.empty() || folder.bytes_.back() == '/')
            return TPath(folder.bytes_ + name.bytes_);
        return TPath(folder.bytes_ + '/' + name.bytes_);
    }

    friend bool operator==(const TPath&, const TPath&) = default;
    friend bool operator<(const TPath& a, const TPath& b) { return a.bytes_ < b.bytes_; }

private:
    std::string bytes_;
};

template <>
struct std::hash<TPath> {
    size_t operator()(const TPath& path) const noexcept { return std::hash<std::string>()(path.Bytes()); }
};
