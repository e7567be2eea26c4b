#pragma once

// The closing buttons of the suite's small dialogs.

#include <utility>

class QDialog;
class QHBoxLayout;
class QPushButton;

// Puts "&OK", the dialog's default button, and "&Cancel", which rejects the
// dialog, at the right end of row and gives them in that order; the caller
// connects OK. The buttons are named okName and "btCancel".
std::pair<QPushButton*, QPushButton*> AddOkCancelButtons(QDialog* dialog, QHBoxLayout* row,
                                                         const char* okName = "btOK");
