#include "firewall/modules/frames/src/MFEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <map>

void PaintUnderline(QWidget* control, TLineStyle style)
{
    QPainter painter(control);
    const QPalette& palette = control->palette();
    const QColor top = palette.color(style == lsRaised ? QPalette::Light : QPalette::Dark);
    const QColor bottom = palette.color(style == lsRaised ? QPalette::Dark : QPalette::Light);
    painter.setPen(top);
    painter.drawLine(0, control->height() - 2, control->width() - 1, control->height() - 2);
    painter.setPen(bottom);
    painter.drawLine(0, control->height() - 1, control->width() - 1, control->height() - 1);
}

namespace {

// The next (or previous) control of the window that takes the focus by Tab.
void MoveFocus(QWidget* control, bool next)
{
    QWidget* w = control;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != control
        && !(w->window() == control->window() && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()));
    if (w != control)
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

bool MoveFocusByKey(QWidget* control, int key, TKeySets keys)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (keys & ksReturn)) {
        MoveFocus(control, true);
        return true;
    }
    if (key == Qt::Key_Escape && (keys & ksEscape)) {
        MoveFocus(control, false);
        return true;
    }
    return false;
}

TMFColorRules::TMFColorRules(QWidget* control)
    : control_(control)
    , focused_(control->palette().color(QPalette::Base))
    , normal_(control->palette().color(QPalette::Base))
{
    control_->setAutoFillBackground(true);
}

QColor TMFColorRules::NormalColor() const
{
    if (style_ == esUnderline && control_->parentWidget())
        return control_->parentWidget()->palette().color(QPalette::Window);
    return normal_;
}

QColor TMFColorRules::Background() const
{
    return control_->palette().color(QPalette::Base);
}

void TMFColorRules::Show(const QColor& color)
{
    QPalette palette = control_->palette();
    palette.setColor(QPalette::Base, color);
    control_->setPalette(palette);
}

void TMFColorRules::SetRequired(bool value, bool empty)
{
    required_ = value;
    if (required_ && empty)
        Show(requiredColor_);
    else if (!required_)
        Show(control_->hasFocus() ? focused_ : NormalColor());
}

void TMFColorRules::SetFocusedColor(const QColor& value)
{
    focused_ = value;
    if (control_->hasFocus())
        Show(focused_);
}

void TMFColorRules::SetRequiredColor(const QColor& value, bool empty)
{
    requiredColor_ = value;
    if (required_ && empty)
        Show(requiredColor_);
}

void TMFColorRules::SetEditStyle(TEditStyle value)
{
    style_ = value;
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(control_))
        edit->setFrame(style_ != esUnderline);
    Show(NormalColor());
}

void TMFColorRules::FocusIn()
{
    if (Background() != requiredColor_)
        normal_ = Background();
    if (focused_ != Background() && Background() != requiredColor_)
        Show(focused_);
}

void TMFColorRules::FocusOut(bool empty)
{
    Show(required_ && empty ? requiredColor_ : NormalColor());
}

void TMFColorRules::TextChanged(bool empty)
{
    if (!required_)
        return;
    if (empty)
        Show(requiredColor_);
    else
        Show(control_->hasFocus() ? focused_ : NormalColor());
}

// ---- Edit

TMFEdit::TMFEdit(QWidget* parent)
    : QLineEdit(parent)
    , colors_(this)
{
    resize(101, 21);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { colors_.TextChanged(text.isEmpty()); });
}

void TMFEdit::focusInEvent(QFocusEvent* event)
{
    colors_.FocusIn();
    QLineEdit::focusInEvent(event);
}

void TMFEdit::focusOutEvent(QFocusEvent* event)
{
    colors_.FocusOut(text().isEmpty());
    QLineEdit::focusOutEvent(event);
}

void TMFEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (colors_.EditStyle() == esUnderline)
        PaintUnderline(this, LineStyle);
}

void TMFEdit::keyPressEvent(QKeyEvent* event)
{
    if (MoveFocusByKey(this, event->key(), Keys))
        return;
    if (FirstCharUpperCase && text().isEmpty() && !event->text().isEmpty() && event->text()[0].isLetter()) {
        insert(event->text().toUpper());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- Button edit

TMFButtonEdit::TMFButtonEdit(QWidget* parent)
    : TMFEdit(parent)
    , button_(new QToolButton(this))
{
    button_->setObjectName("Button");
    button_->setText("...");
    button_->setCursor(Qt::ArrowCursor);
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, [this] {
        if (!OnButtonClick)
            return;
        inClick_ = true;
        OnButtonClick();
        inClick_ = false;
    });
}

void TMFButtonEdit::SetGlyphStyle(TGlyphStyle style)
{
    glyphStyle_ = style;
    if (style == gsCustom)
        return;
    // The style's own pictures stand for the glyphs of each kind.
    static const std::map<TGlyphStyle, QStyle::StandardPixmap> pictures = {
        {gsCheck, QStyle::SP_DialogApplyButton}, {gsDate, QStyle::SP_FileDialogDetailedView},
        {gsDirectory, QStyle::SP_DirIcon}, {gsDropDown, QStyle::SP_ArrowDown},
        {gsFile, QStyle::SP_FileIcon}, {gsHelp, QStyle::SP_DialogHelpButton}, {gsHome, QStyle::SP_DirHomeIcon},
        {gsMail, QStyle::SP_MessageBoxInformation}, {gsOpen, QStyle::SP_DialogOpenButton},
        {gsSave, QStyle::SP_DialogSaveButton}, {gsSearch, QStyle::SP_FileDialogContentsView},
        {gsTime, QStyle::SP_BrowserReload},
    };
    const auto picture = pictures.find(style);
    button_->setIcon(picture == pictures.end() ? QIcon() : button_->style()->standardIcon(picture->second));
}

void TMFButtonEdit::resizeEvent(QResizeEvent* event)
{
    TMFEdit::resizeEvent(event);
    const int side = height() - 1;
    button_->setGeometry(width() - side, 0, side, height());
    setTextMargins(0, 0, side, 0);
}

// ---- Combo

TMFComboEdit::TMFComboEdit(QWidget* parent)
    : QComboBox(parent)
    , colors_(this)
{
    setMaxVisibleItems(16);
    connect(this, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { colors_.TextChanged(text.isEmpty()); });
}

void TMFComboEdit::SetValueText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    setCurrentIndex(findText(text));
}

void TMFComboEdit::showPopup()
{
    dropped_ = true;
    QComboBox::showPopup();
}

void TMFComboEdit::hidePopup()
{
    QComboBox::hidePopup();
    dropped_ = false;
}

void TMFComboEdit::keyPressEvent(QKeyEvent* event)
{
    if (!dropped_ && MoveFocusByKey(this, event->key(), Keys))
        return;
    QComboBox::keyPressEvent(event);
}

void TMFComboEdit::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (colors_.EditStyle() == esUnderline)
        PaintUnderline(this, LineStyle);
}

void TMFComboEdit::focusInEvent(QFocusEvent* event)
{
    colors_.FocusIn();
    QComboBox::focusInEvent(event);
}

void TMFComboEdit::focusOutEvent(QFocusEvent* event)
{
    colors_.FocusOut(currentText().isEmpty());
    QComboBox::focusOutEvent(event);
}

// ---- Date and time

TMFDateTimeEdit::TMFDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
    , colors_(this)
{
}

void TMFDateTimeEdit::focusInEvent(QFocusEvent* event)
{
    colors_.FocusIn();
    QDateTimeEdit::focusInEvent(event);
}

void TMFDateTimeEdit::focusOutEvent(QFocusEvent* event)
{
    colors_.FocusOut(false);
    QDateTimeEdit::focusOutEvent(event);
}
