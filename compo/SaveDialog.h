#pragma once

// The save dialog that asks again while the chosen file cannot be written.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// A file that does not exist yet, or an existing one that opens for writing
// and takes an exclusive lock (no other program holds it).
bool IsWritableTarget(const TPath& file);

// Runs choose (a save dialog; empty when cancelled) again while the chosen
// file is read-only or locked, each time showing the numbered message
// formatted with the file's name; the usable file, or empty when cancelled.
TPath ExecuteSaveDialog(const std::function<TPath()>& choose, int32_t message);

// The save dialog with an overwrite prompt: filter in the form "Kind
// (*.a;*.b)|*.a;*.b|...", the default extension that of defaultPath; the
// chosen file, or empty when cancelled.
TPath ChooseSaveFileName(QWidget* parent, const std::string& title, const TPath& defaultPath,
                         const std::string& filter);
