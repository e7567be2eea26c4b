#pragma once

#include <string>

class QWidget;

// Row height of grid rows for a font size in points on a screen of dpi dots per inch
// (size x 1.75 x dpi / 72, halves rounded to even).
int GridRowHeight(int fontSize, int dpi);
// Gives every tree and table view in control (control included) the grid font of the
// settings, and tables a matching row height.
void ApplyGridFontSettings(QWidget* control);
// The same with a given font.
void ApplyGridFont(QWidget* control, const std::string& fontName, int fontSize);

class QHeaderView;

// The column layout of a grid (order, widths, hidden columns, sorting), kept
// under "\Software\Tavrik\Manager\grids\<name>" of the user's settings.
// Restoring changes nothing when the key holds no layout; false then.
bool LoadTreeListLayout(QHeaderView* header, const std::string& name);
void SaveTreeListLayout(const QHeaderView* header, const std::string& name);
