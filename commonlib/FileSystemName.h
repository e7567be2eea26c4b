#pragma once

#include <QString>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// A path of this suite is the file system's name: the disk's bytes (UTF-8 on
// every desktop), from where it is made (a standard location, a file dialog,
// the command line, the environment) to the file call. TPath holds it: made
// from the disk's bytes, it has no way back into a text but the helpers below,
// so a path never goes raw into a message, a cell or a log line. These helpers
// are its only crossings: to and from Qt's file objects, to the 8-bit text
// (Windows-1252) that shows it, and from a path that arrives as 8-bit text.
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
    friend std::strong_ordering operator<=>(const TPath&, const TPath&) = default;

private:
    std::string bytes_;
};

template <>
struct std::hash<TPath> {
    size_t operator()(const TPath& path) const noexcept { return std::hash<std::string>()(path.Bytes()); }
};

QString PathToQString(const TPath& path);
TPath QStringToPath(const QString& path);

// The path in 8-bit text, for a message, cell, caption or log line: the letters the page
// lacks between the marks of ShiftedText.h, so that the text shows it whole at the Qt boundary.
std::string PathToAnsi(const TPath& path);
// True when every letter of the path has its place in the 8-bit page, so that
// it may travel in a peer's 8-bit field.
bool PathFitsAnsi(const TPath& path);
// The peers whose 8-bit fields carry local file names.
enum class TAnsiPeer { Appliance, LogCollector };
// A local file's name, or the part of it that the field carries (its name
// without the folder), as the peer's 8-bit field carries it. Raises
// std::invalid_argument when a letter of it has no place in the page, naming
// file (name itself when file is empty) as 8-bit text shows a path: a name is
// refused there, never sent with "?" in its place.
std::string PathToAnsiField(const TPath& name, TAnsiPeer peer, const TPath& file = {});
// A path a peer's 8-bit field or an 8-bit file carries.
TPath AnsiToPath(std::string_view text);
// A path in a file of our own that holds 8-bit text: the 8-bit text where the
// page holds every letter (as files were always written), the file system's
// name otherwise.
std::string PathToStored(const TPath& path);
// A path read from a file of our own: new files hold it as the file system's
// name, files written before hold it as 8-bit text; bytes that are no UTF-8
// are taken as the 8-bit page.
TPath StoredPathToPath(std::string_view text);
// True when the name is UTF-8, as Qt's file objects read every name: a name
// that is none (a byte left by an older system) would lead them to another
// file, so the suite refuses it with a message naming it.
bool IsUtf8Path(const TPath& path);
