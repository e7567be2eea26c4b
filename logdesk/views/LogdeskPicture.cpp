#include "logdesk/views/LogdeskPicture.h"

#include "logdesk/views/LogdeskProduct.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage LogdeskPicture()
{
    QImage picture(480, 260, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(18, 44, 84));
    sky.setColorAt(1, QColor(40, 96, 150));
    painter.fillRect(picture.rect(), sky);
    // A log curve over a grid.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = 0; x < picture.width(); x += 32)
        painter.drawLine(x, 150, x, picture.height());
    for (int y = 150; y < picture.height(); y += 22)
        painter.drawLine(0, y, picture.width(), y);
    QPainterPath curve;
    const int values[] = {70, 55, 80, 40, 62, 30, 48, 22, 58, 35, 44, 26, 52, 38, 60, 45};
    curve.moveTo(0, 150 + values[0]);
    for (int i = 1; i < int(std::size(values)); ++i)
        curve.lineTo(i * picture.width() / (int(std::size(values)) - 1), 150 + values[i]);
    painter.setPen(QPen(QColor(120, 210, 255), 2.5));
    painter.drawPath(curve);
    QFont title = painter.font();
    title.setPixelSize(38);
    title.setBold(true);
    painter.setPen(Qt::white);
    painter.setFont(title);
    painter.drawText(QRect(28, 52, picture.width() - 56, 50), Qt::AlignLeft | Qt::AlignVCenter, kProductDisplayName);
    QFont subtitle = title;
    subtitle.setPixelSize(17);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(200, 225, 245));
    painter.drawText(QRect(30, 100, picture.width() - 60, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     "Log analyser of the appliances");
    return picture;
}
