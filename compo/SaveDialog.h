#pragma once

// The save dialog that asks again while the chosen file cannot be written.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// A file that does not exist yet, or an existing one that opens for writing
// and takes an exclusive lock (no other program holds it).
bool IsWritableTarget(const std::string& file);

// Runs choose (a save dialog; empty when cancelled) again while the chosen
// file is read-only or locked, each time showing the numbered message
// formatted with the file's name; the usable file, or empty when cancelled.
std::string ExecuteSaveDialog(const std::function<std::string()>& choose, int32_t message);

// The save dialog with an overwrite prompt: filter in the form "Kind
// (*.a;*.b)|*.a;*.b|...", the default extension that of defaultPath; the
// chosen file, or empty when cancelled.
std::string ChooseSaveFileName(QWidget* parent, const std::string& title, const std::string& defaultPath,
                               const std::string& filter);
