#pragma once

// Keys typed into an edit pass through a character filter: the filter gives
// the character to insert, or 0 to drop the key with a beep. Control keys
// (TAB moves the focus) are not typed text and pass as they are.

#include <functional>

class QLineEdit;

void InstallKeyFilter(QLineEdit* edit, std::function<char(char)> filter);
