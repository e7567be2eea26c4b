#include "crosspgui/common/LinkLabel.h"

LinkLabel::LinkLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
}

LinkLabel::~LinkLabel() = default;

void LinkLabel::setOverPixmap(const QPixmap& pixmap)
{
    hoverPixmap = std::make_unique<QPixmap>(pixmap);
}

void LinkLabel::mousePressEvent(QMouseEvent*)
{
    emit pressed();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent*)
{
    emit released();
}

void LinkLabel::setTextColour(QPalette::ColorRole role)
{
    QPalette colours = palette();
    colours.setBrush(QPalette::WindowText, QBrush(colours.color(role)));
    setPalette(colours);
}

void LinkLabel::enterEvent(QEnterEvent*)
{
    setTextColour(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
    if (hoverPixmap) {
        const QPixmap present = pixmap();
        normalPixmap = present.isNull() ? nullptr : std::make_unique<QPixmap>(present);
        setPixmap(*hoverPixmap);
    }
}

void LinkLabel::leaveEvent(QEvent*)
{
    setTextColour(QPalette::Text);
    setCursor(Qt::ArrowCursor);
    if (hoverPixmap)
        setPixmap(normalPixmap ? *normalPixmap : QPixmap());
}
