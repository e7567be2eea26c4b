/*
 * Provides a push button whose picture is cut from a strip of equal-width glyphs, plus a text
 * label that stays attached to one side of its owner widget. The label is a sibling of the owner,
 * so it watches the owner's events and repeats its geometry, parent, visibility and enabled state.
 * On the button, a resource change loads a strip, derives the glyph count from its shape and
 * rebuilds the icon.
 */
#include "compo/ZELBitBtn.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>

QPoint BoundLabelTopLeft(const QRect& owner, QSize label, TLabelPosition position, int spacing)
{
    // Far edges are left + width and top + height because QRect's right() and bottom() lie one
    // pixel short. Side labels are centred vertically: a 13-pixel label beside a 41-pixel owner
    // starts 14 pixels below its top.
    switch (position) {
    case lpAbove:
        return { owner.left(), owner.top() - label.height() - spacing };
    case lpBelow:
        return { owner.left(), owner.top() + owner.height() + spacing };
    case lpLeft:
        return { owner.left() - label.width() - spacing, owner.top() + (owner.height() - label.height()) / 2 };
    case lpRight:
        break;
    }
    return { owner.left() + owner.width() + spacing, owner.top() + (owner.height() - label.height()) / 2 };
}

TZELBoundLabel::TZELBoundLabel(QWidget* owner)
    : QLabel(owner->parentWidget())
    , owner_(owner)
{
    setObjectName(QStringLiteral("SubLabel"));
    // Copied once; renaming the owner later leaves the caption alone.
    setText(owner->objectName());
    setBuddy(owner);
    adjustSize();
    owner->installEventFilter(this);
    // The owner's label goes with it.
    connect(owner, &QObject::destroyed, this, [this] { delete this; });
    FollowParent();
}

void TZELBoundLabel::SetLabelPosition(TLabelPosition position)
{
    position_ = position;
    Place();
}

void TZELBoundLabel::SetLabelSpacing(int spacing)
{
    spacing_ = spacing;
    Place();
}

void TZELBoundLabel::SetCaption(const QString& caption)
{
    setText(caption);
    Place();
}

void TZELBoundLabel::Place()
{
    // The nested call finds the size already equal to the hint, which ends the recursion.
    if (AutoSize && size() != sizeHint())
        resize(sizeHint()); // comes back here through the resize
    move(BoundLabelTopLeft(owner_->geometry(), size(), position_, spacing_));
}

void TZELBoundLabel::FollowParent()
{
    // Reparenting hides a widget in Qt, so visibility has to be set again afterwards.
    if (parentWidget() != owner_->parentWidget())
        setParent(owner_->parentWidget());
    setEnabled(owner_->isEnabled());
    setLayoutDirection(owner_->layoutDirection());
    // Without a parent the label would become a window of its own, so it stays hidden.
    setVisible(owner_->parentWidget() && !owner_->isHidden());
    Place();
}

bool TZELBoundLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            Place();
            break;
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
            FollowParent();
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

void TZELBoundLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Place();
}

QImage GlyphOfStrip(const QImage& strip, int count, int index)
{
    if (strip.isNull() || count < 1 || index >= count)
        return {};
    // Integer division: a 33-pixel strip of 2 gives 16-pixel glyphs, and the last column is
    // dropped.
    const int width = strip.width() / count;
    return strip.copy(index * width, 0, width, strip.height());
}

namespace {

// The platform draws a button glyph with its bottom-left colour see-through.
QPixmap GlyphPixmap(const QImage& glyph)
{
    return QPixmap::fromImage(WithColorSeeThrough(glyph, glyph.pixel(0, glyph.height() - 1)));
}

} // namespace

TZELBitBtn::TZELBitBtn(QWidget* parent)
    : QPushButton(parent)
    , label_(new TZELBoundLabel(this))
{
    resize(123, 41);
}

void TZELBitBtn::SetZELResource(TTavrikRes value)
{
    resource_ = value;
    UpdateGlyph();
}

void TZELBitBtn::SetZELResourceSize(TResourcesSize value)
{
    size_ = value;
    UpdateGlyph();
}

void TZELBitBtn::SetZELTransparent(bool value)
{
    transparent_ = value;
    UpdateGlyph();
}

void TZELBitBtn::SetNumGlyphs(int value)
{
    numGlyphs_ = qBound(1, value, 4);
    ShowGlyphOfState();
}

void TZELBitBtn::SetGlyph(const QImage& glyph)
{
    // The whole strip is kept, so a new glyph count can recut it without reloading.
    glyph_ = glyph;
    ShowGlyphOfState();
}

void TZELBitBtn::UpdateGlyph()
{
    if (resource_ == nrNone) {
        SetGlyph(QImage());
    } else {
        if (numGlyphs_ == 1)
            LoadResBitmap(resource_, &working_, size_, false, transparent_, clNone);
        else if (numGlyphs_ == 2)
            LoadResGlyphPair(resource_, &working_, size_, transparent_, clNone);
        // Glyphs are taken as square: a 32x16 strip counts as 2, a 14x14 one as 1. This replaces a
        // count set earlier.
        if (!working_.isNull() && working_.height() > 0)
            numGlyphs_ = qBound(1, working_.width() / working_.height(), 4);
        SetGlyph(working_);
    }
    // These three resources rewrite the caption on each update, even one caused by a size or
    // transparency change; others leave it untouched.
    if (resource_ == nrAdd_14x14)
        setText(QStringLiteral("&Add"));
    else if (resource_ == nrModify_16x16)
        setText(QStringLiteral("&Modify"));
    else if (resource_ == nrRemove_14x14)
        setText(QStringLiteral("&Remove"));
}

void TZELBitBtn::ShowGlyphOfState()
{
    if (glyph_.isNull()) {
        setIcon(QIcon());
        return;
    }
    const QImage up = GlyphOfStrip(glyph_, numGlyphs_, 0);
    // With a single glyph no disabled picture is added, and Qt derives one from the normal
    // picture.
    const QImage disabled = numGlyphs_ > 1 ? GlyphOfStrip(glyph_, numGlyphs_, 1) : QImage();
    QIcon icon(GlyphPixmap(up));
    if (!disabled.isNull())
        icon.addPixmap(GlyphPixmap(disabled), QIcon::Disabled);
    setIconSize(up.size());
    setIcon(icon);
}

void TZELBitBtn::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
