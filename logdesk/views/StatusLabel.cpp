#include "logdesk/views/StatusLabel.h"

#include <algorithm>

TStatusLabel::TStatusLabel(QWidget* parent) : QLabel(parent) {}

void TStatusLabel::SetWhole(const QString& text)
{
    whole_ = text;
    Fit();
}

QSize TStatusLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize TStatusLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(whole_) + 2 * margin(), QLabel::sizeHint().height()};
}

void TStatusLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void TStatusLabel::Fit()
{
    const QString shown =
        fontMetrics().elidedText(whole_, Qt::ElideMiddle, std::max(0, contentsRect().width() - 2 * margin()));
    setText(shown);
    setToolTip(shown == whole_ ? QString() : whole_);
}
