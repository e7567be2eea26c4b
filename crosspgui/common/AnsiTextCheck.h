#pragma once

class QWidget;

// The check where the user confirms a monitor window whose edits' texts go to
// an appliance or into the shared address book, both 8-bit text: the first
// edit holding a letter the page lacks is brought forward, named in an error
// box and focused, and the answer is false; true when every edit fits.
bool windowTextFitsAnsi(QWidget* window);
