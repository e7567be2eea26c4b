#pragma once

// The picture of a grid printed on one landscape page under its title,
// after the print dialog.

class QString;
class QWidget;

void PrintGridPicture(QWidget* grid, const QString& title, QWidget* parent);
