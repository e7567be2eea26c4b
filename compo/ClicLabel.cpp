/*
 * Makes a label act as a link: a left button released inside it runs OnClick first and then opens
 * the trimmed LinkedAddress.
 */
#include "compo/ClicLabel.h"

#include "commonlib/ZelString.h"
#include "compo/ZelProcess.h"

#include <QMouseEvent>

namespace {

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

} // namespace

TCustomClicLabel::TCustomClicLabel(QWidget* parent)
    : QLabel(parent)
{
    SetTextColour(this, QColor(0, 0, 128));
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TCustomClicLabel::Click()
{
    if (OnClick)
        OnClick(this);
    const std::string address = Trim(LinkedAddress);
    if (!address.empty())
        ShellExecuteAndWait(window(), address, "", 0);
}

void TCustomClicLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void TCustomClicLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    // The colour is read at each entry and not once in the constructor, so a colour set while the
    // pointer was away comes back when it leaves.
    remembered_ = palette().color(QPalette::WindowText);
    SetTextColour(this, HighlightColor);
}

void TCustomClicLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    SetTextColour(this, remembered_);
}
