#pragma once

#include <vector>

class QWidget;

// The program's main form (none until the program names it).
QWidget* MainForm();
void SetMainForm(QWidget* form);

// The program's forms (its top-level windows, menus and tool tips left out),
// the most recently active first.
std::vector<QWidget*> ScreenForms();
