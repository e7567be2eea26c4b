#include "firewall/modules/frames/src/GridPrint.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

void PrintGridPicture(QWidget* grid, const QString& title, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PaintGridPicture(printer, grid, title);
}

void PaintGridPicture(QPrinter& printer, QWidget* grid, const QString& title)
{
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    painter.drawText(QRect(0, 0, page.width(), page.height() / 20), Qt::AlignCenter, title);
    const QPixmap picture = grid->grab();
    const double scale
        = std::min(double(page.width()) / picture.width(), double(page.height() * 0.9) / picture.height());
    painter.translate(0, page.height() / 20.0);
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, picture);
}
