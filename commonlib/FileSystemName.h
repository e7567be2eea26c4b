#pragma once

#include "platform/Path.h"

#include <QString>
#include <string>
#include <string_view>

// The crossings of a path (platform/Path.h): to and from Qt's file objects, to
// the 8-bit text (Windows-1252) that shows it, and from a path that arrives as
// 8-bit text. Those that take a path take a TPath alone: a text handed to them
// does not compile, as it would show or send an 8-bit text as if it were the
// disk's bytes.
QString PathToQString(const TPath& path);
QString PathToQString(const std::string&) = delete;
QString PathToQString(std::string_view) = delete;
TPath QStringToPath(const QString& path);

// The path in 8-bit text, for a message, cell, caption or log line: the letters the page
// lacks between the marks of ShiftedText.h, so that the text shows it whole at the Qt boundary.
std::string PathToAnsi(const TPath& path);
std::string PathToAnsi(const std::string&) = delete;
std::string PathToAnsi(std::string_view) = delete;
// True when every letter of the path has its place in the 8-bit page, so that
// it may travel in a peer's 8-bit field.
bool PathFitsAnsi(const TPath& path);
bool PathFitsAnsi(const std::string&) = delete;
bool PathFitsAnsi(std::string_view) = delete;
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
