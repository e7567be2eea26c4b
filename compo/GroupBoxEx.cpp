/*
 * Paints a group box with an etched frame and a caption line that can hold a picture and a check
 * box. CaptionLayout computes the rectangles that both the painting and the mouse handlers use, so
 * the drawn parts and the clickable area stay in step. A press and its release are tied together
 * by pressed_ and inside_; a completed click flips the check box options, whose callbacks lead
 * back to the group for the repaint and the notification. A change of the enabled state is handed
 * on to the direct children.
 */
#include "compo/GroupBoxEx.h"

#include "compo/IRes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QTextEdit>

void TGroupBoxOptions::Changed()
{
    if (OnChange)
        OnChange();
}

void TGroupBoxOptions::SetCaptionSpaces(bool value)
{
    captionSpaces_ = value;
    Changed();
}

void TGroupBoxOptions::SetShowBorder(bool value)
{
    if (showBorder_ == value)
        return;
    showBorder_ = value;
    Changed();
}

void TGroupBoxOptions::SetCaptionFont(const QFont& font)
{
    captionFont_ = font;
    Changed();
}

void TGroupBoxOptions::SetBitmap(const QImage& bitmap)
{
    bitmap_ = bitmap;
    if (!bitmap_.isNull())
        ResizeBitmap(bitmap_, 13, 13, true);
}

void TCheckBoxOptions::SetChecked(bool value)
{
    // Setting the same value again fires nothing, so a handler that writes the current state back
    // does not recurse.
    if (checked_ == value)
        return;
    checked_ = value;
    if (OnCheck)
        OnCheck();
}

void TCheckBoxOptions::SetActivate(bool value)
{
    activate_ = value;
    if (OnChange)
        OnChange();
}

TCustomGroupBoxEx::TCustomGroupBoxEx(QWidget* parent)
    : QGroupBox(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The group owns these two callbacks. Assigning another OnCheck or OnChange through CheckBox()
    // would cut off the repaint, OnCheckBoxChange and the focus policy.
    checkBox_.OnCheck = [this] {
        if (OnCheckBoxChange)
            OnCheckBoxChange(this);
        update();
    };
    checkBox_.OnChange = [this] {
        setFocusPolicy(checkBox_.Activate() ? Qt::StrongFocus : Qt::NoFocus);
        update();
    };
}

// Starts with the caption at x 10, then moves it right for the picture and the check box while
// widening the background and click area. Left to right, with a 50 wide title, a 13 wide picture
// and an active box: picture at 10, box at 27, caption at 42, click area from 10 and 86 wide,
// background from 8 and 86 wide.
TCustomGroupBoxEx::TCaptionLayout TCustomGroupBoxEx::CaptionLayout() const
{
    TCaptionLayout layout;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const bool active = checkBox_.Activate();
    if (!title().isEmpty()) {
        const QSize size = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, title());
        layout.caption = QRect(rtl ? width() - 10 - size.width() : 10, 0, size.width(), size.height());
    } else {
        layout.caption = QRect(10, 0, 0, 0);
    }
    if (active)
        layout.clickArea = title().isEmpty() ? QRect(10, 0, 2, 13) : layout.caption;
    layout.captionBackground = layout.caption.adjusted(-2, 0, 2, 0);
    const QImage& picture = advanced_.Bitmap();
    const int pictureSpace = picture.isNull() ? 0 : picture.width() + 4;
    if (!picture.isNull()) {
        layout.picture = QRect(rtl ? width() - picture.width() - 10 : 10, 0, picture.width(), picture.height());
        layout.caption.translate(pictureSpace, 0);
        layout.captionBackground.adjust(0, 0, pictureSpace, 0);
        if (active)
            layout.clickArea.adjust(0, 0, pictureSpace, 0);
    }
    if (active) {
        layout.clickArea.adjust(0, 0, 17, 0);
        layout.checkBox = QRect(rtl ? width() - 23 : 10, 0, 13, 13);
        if (!picture.isNull()) {
            layout.checkBox.translate(pictureSpace, 0);
            layout.clickArea.adjust(0, 0, 2, 0);
        }
        layout.caption.translate(15, 0);
        layout.captionBackground.adjust(0, 0, 15, 0);
    }
    return layout;
}

void TCustomGroupBoxEx::paintEvent(QPaintEvent*)
{
    // Set again at each paint, so a policy assigned from outside lasts only until the next
    // repaint.
    setFocusPolicy(checkBox_.Activate() ? Qt::StrongFocus : Qt::NoFocus);
    QPainter painter(this);
    painter.setFont(font());
    const QColor colour = palette().color(backgroundRole());
    const int h = fontMetrics().height();
    // The frame's top line runs through the middle of the caption: a font height of 16 puts it at
    // y 7.
    const QRect frame(0, h / 2 - 1, width(), height() - (h / 2 - 1));
    painter.setPen(palette().color(QPalette::Light));
    // The light rectangle lies one pixel right of and below the dark one, which gives the etched
    // look. The dark one is drawn second and wins where they cross.
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -2, -2));

    const TCaptionLayout layout = CaptionLayout();
    // Must follow the frame, because it wipes the top line behind the caption.
    painter.fillRect(layout.captionBackground, colour);
    if (checkBox_.Activate()) {
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = layout.checkBox;
        box.state = (checkBox_.Checked() ? QStyle::State_On : QStyle::State_Off)
            | (isEnabled() ? QStyle::State_Enabled : QStyle::State_None)
            | (pressed_ && inside_ ? QStyle::State_Sunken : QStyle::State_None);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    }
    if (!advanced_.Bitmap().isNull()) {
        // Works on a copy, so the stored picture keeps its corner colour and a later palette
        // change can be matched again.
        QImage picture = advanced_.Bitmap();
        ReplaceColor(&picture, RgbToColor(picture.pixel(0, 0)), RgbToColor(colour.rgb()));
        painter.drawImage(layout.picture.topLeft(), picture);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(layout.caption, Qt::TextSingleLine | Qt::TextShowMnemonic, title());
    if (hasFocus() && !title().isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = layout.caption.adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TCustomGroupBoxEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGroupBox::mousePressEvent(event);
        return;
    }
    if (!CheckBoxLive())
        return;
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        if (focusPolicy() == Qt::NoFocus)
            return; // cannot take the focus: the press is ignored
    }
    // A press outside the click area leaves pressed_ false, so dragging into the caption and
    // releasing there does not toggle the box.
    inside_ = CaptionLayout().clickArea.contains(event->position().toPoint());
    pressed_ = inside_;
    update();
}

void TCustomGroupBoxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click. Treating it as a press lets
    // two fast clicks toggle the box twice.
    mousePressEvent(event);
}

void TCustomGroupBoxEx::mouseMoveEvent(QMouseEvent* event)
{
    if (CheckBoxLive() && pressed_) {
        const bool inside = CaptionLayout().clickArea.contains(event->position().toPoint());
        // Repaints only when the pointer crosses the edge of the click area, as the box then
        // changes between sunken and raised.
        if (inside != inside_) {
            inside_ = inside;
            update();
        }
    }
    QGroupBox::mouseMoveEvent(event);
}

void TCustomGroupBoxEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGroupBox::mouseReleaseEvent(event);
        return;
    }
    if (!CheckBoxLive())
        return;
    const bool inside = CaptionLayout().clickArea.contains(event->position().toPoint());
    const bool wasPressed = pressed_;
    // Cleared before SetChecked, so a repaint started by an OnCheckBoxChange handler no longer
    // shows the box sunken.
    pressed_ = false;
    inside_ = inside;
    if (inside && wasPressed)
        checkBox_.SetChecked(!checkBox_.Checked());
    update();
}

void TCustomGroupBoxEx::enterEvent(QEnterEvent* event)
{
    QGroupBox::enterEvent(event);
    inside_ = true;
}

void TCustomGroupBoxEx::leaveEvent(QEvent* event)
{
    QGroupBox::leaveEvent(event);
    inside_ = false;
}

void TCustomGroupBoxEx::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        PassEnabledToChildren();
    else if (event->type() == QEvent::FocusAboutToChange)
        update();
}

void TCustomGroupBoxEx::PassEnabledToChildren()
{
    update();
    const bool enabled = isEnabled();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bool handled = false;
        // The query runs before anything is changed; a handled child keeps both its enabled state
        // and its colours.
        if (OnEnableDisableQuery)
            OnEnableDisableQuery(this, child, enabled, handled);
        if (handled)
            continue;
        // Enabling the group also enables children that had been disabled on their own, unless the
        // query handles them.
        child->setEnabled(enabled);
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractItemView*>(child)
            || qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractSpinBox*>(child)
            || qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child)) {
            // Input fields take the group's button colour as background while disabled and its
            // base colour when enabled again. This overwrites a base colour set on the child
            // itself.
            QPalette colours = child->palette();
            colours.setColor(QPalette::Base, palette().color(enabled ? QPalette::Base : QPalette::Button));
            child->setPalette(colours);
        }
    }
}
