#pragma once

// The picture of a grid printed on one landscape page under its title,
// after the print dialog.

class QPrinter;
class QString;
class QWidget;

void PrintGridPicture(QWidget* grid, const QString& title, QWidget* parent);
// The same page on printer, without the dialog.
void PaintGridPicture(QPrinter& printer, QWidget* grid, const QString& title);
