/*
 * Makes a focusable panel and the tool button filling it act as one control. The panel keeps the
 * properties and PassToButton copies them to the button. Mouse events on the button come back
 * through its callbacks, those on attached labels through eventFilter, and keys reach the panel
 * itself; these routes meet in Press, Click and Release. Press and Release work as a pair guarded
 * by pressed_, which keeps the one-pixel shift of the panel's other children balanced.
 */
#include "compo/ZELSpeedPanel.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>

THiddenSpeedButton::THiddenSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    // The panel takes the focus and handles the keys; a focusable button would draw them away from
    // it.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void THiddenSpeedButton::SetButtonState(TButtonState state)
{
    state_ = state;
    // Both bsDown and bsExclusive look sunken; bsUp and bsDisabled look raised. The repaint is
    // immediate, so the look changes even if a long click handler follows.
    setDown(state == bsDown || state == bsExclusive);
    repaint();
}

void THiddenSpeedButton::SetHot(bool hot)
{
    hot_ = hot;
    // Qt styles take the hover look from this attribute, so setting it lights the button while the
    // pointer is over a label or the panel merely has the focus.
    setAttribute(Qt::WA_UnderMouse, hot);
    update();
}

void THiddenSpeedButton::enterEvent(QEnterEvent* event)
{
    if (OnMouseEnter)
        OnMouseEnter(this);
    QToolButton::enterEvent(event);
    hot_ = true;
}

void THiddenSpeedButton::leaveEvent(QEvent* event)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    QToolButton::leaveEvent(event);
    hot_ = false;
}

void THiddenSpeedButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(this, event->button());
}

void THiddenSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class emits clicked in here, so the panel's OnClick runs before OnMouseUp lets the
    // panel spring back.
    QToolButton::mouseReleaseEvent(event);
    if (OnMouseUp)
        OnMouseUp(this, event->button());
}

TZELSpeedPanel::TZELSpeedPanel(QWidget* parent)
    : QFrame(parent)
    , button_(new THiddenSpeedButton(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, [this] { Click(); });
    button_->OnMouseEnter = [this](QObject*) { PointerEnters(); };
    button_->OnMouseDown = [this](QObject*, Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            Press();
    };
    button_->OnMouseUp = [this](QObject*, Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            Release();
    };
    PassToButton();
}

// Copies the whole state each time, so a setter needs no knowledge of which button properties
// depend on its value.
void TZELSpeedPanel::PassToButton()
{
    button_->setText(caption_);
    button_->setAutoRaise(flat_);
    // Index 0 gives a plain push button; another value makes it checkable, and Down and SetDown
    // then work on the checked state.
    button_->setCheckable(groupIndex_ != 0);
    button_->setAutoExclusive(groupIndex_ != 0 && !allowAllUp_);
    if (!glyph_.isNull()) {
        // Takes the strip as square pictures side by side: 48 by 16 gives 3 and shows the first 16
        // by 16. A picture narrower than high would give 0, so the count is at least 1.
        const int glyphs = glyph_.height() > 0 ? qMax(1, glyph_.width() / glyph_.height()) : 1;
        const QImage first = glyph_.copy(0, 0, glyph_.width() / glyphs, glyph_.height());
        button_->setIcon(QIcon(QPixmap::fromImage(first)));
        button_->setIconSize(first.size());
    } else {
        button_->setIcon(QIcon());
    }
    switch (layout_) {
    case blGlyphLeft:
    case blGlyphRight:
        button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    case blGlyphTop:
    case blGlyphBottom:
        button_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    }
    // Right-to-left direction is what puts the icon to the right of the text, as Qt has no button
    // style for that.
    button_->setLayoutDirection(layout_ == blGlyphRight ? Qt::RightToLeft : layoutDirection());
    button_->setAttribute(Qt::WA_TranslucentBackground, transparent_);
    button_->setEnabled(isEnabled());
}

void TZELSpeedPanel::SetAllowAllUp(bool value)
{
    allowAllUp_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetCaption(const QString& value)
{
    caption_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetFlat(bool value)
{
    flat_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetGlyph(const QImage& value)
{
    glyph_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetGroupIndex(int value)
{
    groupIndex_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetLayout(TButtonLayout value)
{
    layout_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetMargin(int value)
{
    margin_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetSpacing(int value)
{
    spacing_ = value;
    PassToButton();
}

void TZELSpeedPanel::SetTransparent(bool value)
{
    transparent_ = value;
    PassToButton();
}

bool TZELSpeedPanel::Down() const
{
    return button_->isCheckable() ? button_->isChecked() : button_->isDown();
}

void TZELSpeedPanel::SetDown(bool value)
{
    if (button_->isCheckable())
        button_->setChecked(value);
    else
        button_->setDown(value);
}

void TZELSpeedPanel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // PassToButton disables the button explicitly, and Qt does not re-enable such a child together
    // with its parent. Passing the state on here brings the button back when the panel is enabled.
    if (event->type() == QEvent::EnabledChange)
        PassToButton();
}

void TZELSpeedPanel::Click()
{
    if (OnClick)
        OnClick(this);
}

void TZELSpeedPanel::Press()
{
    // A second press without a release would shift the children again, while Release takes back
    // one pixel only. A label at (10, 5) goes to (11, 6) and returns to (10, 5).
    if (pressed_)
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != button_)
            child->move(child->pos() + QPoint(1, 1));
    button_->SetButtonState(bsDown);
    pressed_ = true;
}

void TZELSpeedPanel::Release()
{
    if (!pressed_)
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != button_)
            child->move(child->pos() - QPoint(1, 1));
    button_->SetButtonState(bsUp);
    pressed_ = false;
}

void TZELSpeedPanel::AttachLabel(QWidget* label)
{
    // The label should already be a direct child of the panel, since Press moves just those.
    // Raising it keeps it above the button, which covers the whole panel.
    label->installEventFilter(this);
    label->raise();
}

bool TZELSpeedPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        // The button received a leave event when the pointer moved onto the label, so its hover
        // look is put back here.
        button_->SetHot(true);
        break;
    case QEvent::Leave:
        button_->SetHot(false);
        break;
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so without this case the second of two
    // quick clicks would be lost.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Press();
        Click();
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Release();
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TZELSpeedPanel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // A held key repeats its press event; the repeats are swallowed, so OnClick runs once per
        // keystroke. The panel stays pressed until the key is released.
        if (!event->isAutoRepeat()) {
            Press();
            Click();
        }
        return;
    }
    QFrame::keyPressEvent(event);
}

void TZELSpeedPanel::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Releases made by auto-repeat are left out, or the panel would spring up while the key is
    // still held.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat()) {
        Release();
        return;
    }
    QFrame::keyReleaseEvent(event);
}

void TZELSpeedPanel::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    button_->SetHot(true);
}

void TZELSpeedPanel::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    button_->SetHot(false);
}

void TZELSpeedPanel::PointerEnters()
{
    // Hovering is enough to take the focus, and focusInEvent then lights the button. Setting the
    // policy to Qt::NoFocus turns this off.
    if (focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TZELSpeedPanel::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    PointerEnters();
}

void TZELSpeedPanel::leaveEvent(QEvent* event)
{
    // Crossing between the button and a label stays inside the panel, so Qt sends no leave event
    // here and OnMouseLeave waits until the pointer is really outside.
    QFrame::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
