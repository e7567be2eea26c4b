#pragma once

// The slot name edit of the rule editors: typed accented letters become
// plain ones, and characters a slot name cannot hold become "_".

#include <functional>

class QLineEdit;

// changed runs after each typed change (once the text is made valid).
void SanitizeSlotNameTyping(QLineEdit* edit, std::function<void()> changed);
