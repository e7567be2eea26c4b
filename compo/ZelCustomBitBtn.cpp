/*
 * A push button is painted here from a glyph strip and a caption that is shortened to fit.
 * paintEvent picks the state, draws background and frame, then hands over to TButtonGlyph::Draw,
 * which places both parts through FitCaption and CalcButtonLayout and takes the picture from a
 * cache with one image per state. Changing the strip or its frame count empties that cache and
 * calls OnChange, which the button uses to repaint itself. ShownCaption repeats the same fitting
 * without painting.
 */
#include "compo/ZelCustomBitBtn.h"

#include "compo/Frame3D.h"
#include "compo/IRes.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

QString EllipsizeText(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QString kept = text;
    // One character goes per round, and the dots are measured with the rest. If even the dots are
    // too wide, they are returned alone, so the result can exceed the width.
    while (!kept.isEmpty()) {
        kept.chop(1);
        if (metrics.horizontalAdvance(kept + QStringLiteral("...")) <= width)
            break;
    }
    return kept + QStringLiteral("...");
}

TGlyphLayout CalcButtonLayout(const QRect& area, QSize glyphSize, QSize captionSize, TButtonLayout layout, int margin,
    int spacing, bool rightToLeft)
{
    if (rightToLeft && (layout == blGlyphLeft || layout == blGlyphRight))
        layout = layout == blGlyphLeft ? blGlyphRight : blGlyphLeft;
    const int w = area.width(), h = area.height();
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    TGlyphLayout result;
    QPoint glyph, caption;
    if (across) {
        glyph.setY((h - glyphSize.height() + 1) / 2);
        caption.setY((h - captionSize.height() + 1) / 2);
    } else {
        glyph.setX((w - glyphSize.width() + 1) / 2);
        caption.setX((w - captionSize.width() + 1) / 2);
    }
    // Without a glyph or a caption there is nothing to keep apart; a spacing left in would push
    // the remaining part off centre.
    if (captionSize.width() == 0 || glyphSize.width() == 0)
        spacing = 0;
    const int free
        = across ? w - (glyphSize.width() + captionSize.width()) : h - (glyphSize.height() + captionSize.height());
    // A value of -1 asks for a computed one. With width 100, glyph 16 and caption 54, free is 30,
    // so margin and spacing both become 10.
    if (margin == -1 && spacing == -1) {
        margin = spacing = free / 3;
    } else if (margin == -1) {
        // The same sizes with spacing 4 give (30 - 4 + 1) / 2 = 13: the glyph starts at 13, the
        // caption runs from 33 to 87, and 13 remain on the right. When the parts are too wide, the
        // margin turns negative.
        margin = (free - spacing + 1) / 2;
    } else if (spacing == -1) {
        spacing = across ? (w - margin - glyphSize.width() - captionSize.width()) / 2
                         : (h - margin - glyphSize.height() - captionSize.height()) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        glyph.setX(margin);
        caption.setX(margin + glyphSize.width() + spacing);
        break;
    case blGlyphRight:
        glyph.setX(w - margin - glyphSize.width());
        caption.setX(glyph.x() - spacing - captionSize.width());
        break;
    case blGlyphTop:
        glyph.setY(margin);
        caption.setY(margin + glyphSize.height() + spacing);
        break;
    case blGlyphBottom:
        glyph.setY(h - margin - glyphSize.height());
        caption.setY(glyph.y() - spacing - captionSize.height());
        break;
    }
    result.glyph = glyph + area.topLeft();
    result.caption = QRect(caption + area.topLeft(), captionSize);
    // The computed values replace any -1 here, because FitCaption needs them to work out the width
    // left for the caption.
    result.margin = margin;
    result.spacing = spacing;
    return result;
}

TButtonGlyph::TButtonGlyph() = default;

void TButtonGlyph::Invalidate()
{
    for (QImage& image : images_)
        image = QImage();
    if (OnChange)
        OnChange();
}

void TButtonGlyph::SetGlyph(const QImage& glyph)
{
    glyph_ = glyph;
    // This overwrites TransparentColor, so a fixed colour must be assigned after the glyph.
    // Assigning it does not empty the cache, so it must also precede the first drawing.
    if (!glyph.isNull())
        TransparentColor = RgbToColor(glyph.pixel(0, glyph.height() - 1));
    Invalidate();
}

void TButtonGlyph::SetNumGlyphs(int value)
{
    if (value <= 0 || value == numGlyphs_)
        return;
    numGlyphs_ = std::min(value, 4);
    Invalidate();
}

QSize TButtonGlyph::GlyphSize() const
{
    // numGlyphs_ stays between 1 and 4, so the division is valid. A strip 64 wide with 4 frames
    // gives 16 each.
    return glyph_.isNull() ? QSize(0, 0) : QSize(glyph_.width() / numGlyphs_, glyph_.height());
}

const QImage& TButtonGlyph::StateImage(TButtonState state)
{
    QImage& image = images_[static_cast<size_t>(state)];
    if (image.isNull() && !glyph_.isNull())
        image = BuildStateImage(state);
    return image;
}

QImage TButtonGlyph::BuildStateImage(TButtonState state) const
{
    int index = static_cast<int>(state);
    // A state without a frame of its own uses the first one: with two frames, a pressed button
    // shows the up picture.
    if (index >= numGlyphs_ || (state == bsDown && numGlyphs_ < 3))
        index = 0;
    const QSize size = GlyphSize();
    const QImage source = glyph_.copy(index * size.width(), 0, size.width(), size.height());
    // The pixel comes from this state's frame, not from the whole strip, so frames may have
    // different backgrounds.
    const QRgb clear = AutoTransparent ? source.pixel(0, source.height() - 1) : ColorToRgb(TransparentColor);
    const QPalette colours = QApplication::palette();
    if (state == bsDisabled && numGlyphs_ == 1) {
        // An embossed silhouette of the picture's non-background pixels.
        QImage emboss(size, QImage::Format_ARGB32);
        emboss.fill(Qt::transparent);
        const QRgb light = colours.color(QPalette::Light).rgb(), dark = colours.color(QPalette::Dark).rgb();
        // The light copy, shifted one pixel right and down, is finished before the dark one is
        // drawn. In a single pass a light pixel would overwrite the dark neighbour drawn after it
        // or be lost irregularly. Forcing the alpha bits makes the comparison one of colour alone.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((source.pixel(x, y) | 0xFF000000u) != (clear | 0xFF000000u)) {
                    if (x + 1 < size.width() && y + 1 < size.height())
                        emboss.setPixel(x + 1, y + 1, light);
                }
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((source.pixel(x, y) | 0xFF000000u) != (clear | 0xFF000000u))
                    emboss.setPixel(x, y, dark);
        return emboss;
    }
    QImage image = WithColorSeeThrough(source, clear);
    if (state == bsDisabled) {
        ReplaceColor(&image, RgbToColor(qRgb(255, 255, 255)), RgbToColor(colours.color(QPalette::Light).rgb()));
        ReplaceColor(&image, RgbToColor(qRgb(0x80, 0x80, 0x80)), RgbToColor(colours.color(QPalette::Dark).rgb()));
    }
    return image;
}

TGlyphLayout TButtonGlyph::FitCaption(const QRect& area, QString& caption, TButtonLayout layout, int margin,
    int spacing, bool rightToLeft, const QFontMetrics& metrics) const
{
    const QSize glyphSize = GlyphSize();
    // Each cut changes the computed margin, so fitting takes several rounds. With area 100 from 0,
    // glyph 16, spacing 4, margin -1 and a caption 100 wide, the margin is -9 and 89 is allowed;
    // then -4 and 84, then -1 and 81, and at 81 the margin is 0 and the glyph fits. The loop also
    // ends once shortening changes nothing, at the latest with the dots alone.
    for (;;) {
        const QSize captionSize = caption.isEmpty()
            ? QSize(0, 0)
            : metrics.boundingRect(QRect(0, 0, area.width(), 1000), Qt::TextSingleLine | Qt::TextShowMnemonic, caption)
                  .size();
        const TGlyphLayout placed
            = CalcButtonLayout(area, glyphSize, captionSize, layout, margin, spacing, rightToLeft);
        QString shorter;
        if (layout == blGlyphLeft || layout == blGlyphRight) {
            // QRect's right() is the last column inside the area, hence the + 1.
            if (placed.glyph.x() >= area.left() && placed.glyph.x() + glyphSize.width() <= area.right() + 1)
                return placed;
            shorter
                = EllipsizeText(caption, metrics, area.width() - glyphSize.width() - placed.margin - placed.spacing);
        } else {
            shorter = EllipsizeText(caption, metrics, area.width());
        }
        if (shorter == caption)
            return placed;
        caption = shorter;
    }
}

void TButtonGlyph::Draw(QPainter& painter, const QRect& area, const QString& caption, TButtonLayout layout, int margin,
    int spacing, TButtonState state, bool rightToLeft, const QPalette& palette, const QFont& font)
{
    QString shown = caption;
    const TGlyphLayout placed = FitCaption(area, shown, layout, margin, spacing, rightToLeft, QFontMetrics(font));
    if (const QImage& image = StateImage(state); !image.isNull())
        painter.drawImage(placed.glyph, image);
    painter.setFont(font);
    // The light text goes first, one pixel right and down, so that the dark text covers it and
    // looks engraved.
    if (state == bsDisabled) {
        painter.setPen(palette.color(QPalette::Light));
        painter.drawText(placed.caption.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, shown);
        painter.setPen(palette.color(QPalette::Dark));
    } else {
        painter.setPen(palette.color(QPalette::ButtonText));
    }
    painter.drawText(placed.caption, Qt::AlignCenter | Qt::TextShowMnemonic, shown);
}

TZelCustomBitBtn::TZelCustomBitBtn(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    glyph_.OnChange = [this] { update(); };
}

void TZelCustomBitBtn::SetGlyph(const QImage& bitmap)
{
    glyph_.SetGlyph(bitmap);
}

void TZelCustomBitBtn::SetNumGlyphs(int value)
{
    glyph_.SetNumGlyphs(std::min(value, 4));
    update();
}

void TZelCustomBitBtn::SetLayout(TButtonLayout value)
{
    if (layout_ != value) {
        layout_ = value;
        update();
    }
}

void TZelCustomBitBtn::SetMargin(int value)
{
    if (value >= -1 && margin_ != value) {
        margin_ = value;
        update();
    }
}

void TZelCustomBitBtn::SetSpacing(int value)
{
    if (spacing_ != value) {
        spacing_ = value;
        update();
    }
}

void TZelCustomBitBtn::SetStyle(TButtonStyle value)
{
    if (style_ != value) {
        style_ = value;
        update();
    }
}

void TZelCustomBitBtn::SetAction(QAction* action)
{
    // Without this, a click would trigger the former action as well. If that action was destroyed,
    // action_ is null and Qt has already dropped the connection.
    if (action_)
        disconnect(this, &QPushButton::clicked, action_, &QAction::trigger);
    action_ = action;
    if (!action)
        return;
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
    // A glyph already present wins, so a second action does not replace the icon taken from the
    // first.
    if (glyph_.Glyph().isNull() && !action->icon().isNull()) {
        // The action's image on a fuchsia background, fuchsia being see-through.
        const QPixmap icon = action->icon().pixmap(16, 16);
        QImage glyph(icon.size(), QImage::Format_RGB32);
        glyph.fill(QColor(255, 0, 255));
        QPainter painter(&glyph);
        painter.drawPixmap(0, 0, icon);
        painter.end();
        SetGlyph(glyph);
    }
}

bool TZelCustomBitBtn::Active() const
{
    if (hasFocus())
        return true;
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // The default button looks active until another push button takes the focus; focus in an edit
    // field leaves it so.
    return isDefault() && !focused;
}

TButtonState TZelCustomBitBtn::DrawState() const
{
    if (!isEnabled())
        return bsDisabled;
    return isDown() ? bsDown : bsUp;
}

QRect TZelCustomBitBtn::ContentArea() const
{
    QRect area = rect().adjusted(1, 1, -1, -1);
    if (Active())
        area = rect().adjusted(1, 1, -1, -1);
    // The content moves one pixel right and down while pressed, and keeps its size, so the caption
    // is cut the same way.
    return DrawState() == bsDown ? area.translated(1, 1) : area;
}

QString TZelCustomBitBtn::ShownCaption() const
{
    QString caption = text();
    glyph_.FitCaption(
        ContentArea(), caption, layout_, margin_, spacing_, layoutDirection() == Qt::RightToLeft, fontMetrics());
    return caption;
}

void TZelCustomBitBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TButtonState state = DrawState();
    const QPalette& colours = palette();
    QRect area = rect();
    const bool focused = hasFocus();
    if (Active() || focused) {
        painter.setPen(colours.color(QPalette::Shadow));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    painter.fillRect(area, colours.color(QPalette::Button));
    if (state == bsDown) {
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    } else {
        DrawFrame3D(
            painter, area.adjusted(0, 0, -1, -1), colours.color(QPalette::Light), colours.color(QPalette::Shadow));
    }
    glyph_.Draw(painter, ContentArea(), text(), layout_, margin_, spacing_, state, layoutDirection() == Qt::RightToLeft,
        colours, font());
    if (Active() && focused) {
        QStyleOptionFocusRect focus;
        // initFrom also sets the rectangle to the whole widget, so the inset one must be assigned
        // afterwards.
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TZelCustomBitBtn::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event); // a second press: two clicks
}
