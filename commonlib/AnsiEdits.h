#pragma once

#include <string>

class QWidget;

// The check of a window's edits where the user confirms: the text of an edit
// goes into 8-bit text (an appliance's command, the shared address book,
// config.xml, a project), so a letter the page lacks is refused there with a
// message naming the field, before anything is sent or saved. The bases of
// the windows run it at OK (compo's TforBasic, the monitor's BasicDialog).

// Marks an edit whose text is the file system's name (a path, a tool's
// options): it keeps every letter and is left out of the check.
void SetEditHoldsPath(QWidget* edit);
bool EditHoldsPath(const QWidget* edit);

struct TAnsiEditRefusal {
    QWidget* Edit = nullptr; // null: every edit fits the page
    std::string Message;
};
// The first edit of the window, in the order of its focus chain, that the user
// can type into and whose text holds a letter the page lacks. A masked edit's
// letters are not named.
TAnsiEditRefusal FindEditOutsideAnsi(QWidget* window);
// Brings the edit forward (the tab or page that holds it) and focuses it.
void ShowRefusedEdit(QWidget* edit);
