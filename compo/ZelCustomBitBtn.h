#pragma once

#include "commonlib/ZelColors.h"
#include "compo/ZELSpeedPanel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <functional>

class QAction;

enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// The text cut from the end, with "..." appended, until it fits the width
// (possibly "..." alone); unchanged when it fits already.
QString EllipsizeText(const QString& text, const QFontMetrics& metrics, int width);

// Where glyph and caption stand inside an area.
struct TGlyphLayout {
    QPoint glyph;
    QRect caption;
    int margin = 0, spacing = 0;
};
TGlyphLayout CalcButtonLayout(const QRect& area, QSize glyphSize, QSize captionSize, TButtonLayout layout, int margin,
    int spacing, bool rightToLeft);

// The glyph engine: a strip of one to four glyphs (up, disabled, down,
// exclusive) and the image of each button state, built on first use.
class TButtonGlyph {
public:
    TButtonGlyph();

    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    // 1 to 4; 0 is ignored.
    void SetNumGlyphs(int value);
    // With Transparent, the picture's transparent colour is its own bottom-left
    // pixel; otherwise TransparentColor (fixed) is masked.
    bool AutoTransparent = true;
    TColor TransparentColor = 0x008080;
    QSize GlyphSize() const;
    // The image drawn for a state (null without picture).
    const QImage& StateImage(TButtonState state);
    // Places glyph and caption in the area, shortening the caption with "..."
    // until the layout fits.
    TGlyphLayout FitCaption(const QRect& area, QString& caption, TButtonLayout layout, int margin, int spacing,
        bool rightToLeft, const QFontMetrics& metrics) const;
    // Glyph and caption in the area, the caption shortened to fit.
    void Draw(QPainter& painter, const QRect& area, const QString& caption, TButtonLayout layout, int margin,
        int spacing, TButtonState state, bool rightToLeft, const QPalette& palette, const QFont& font);

    std::function<void()> OnChange;

private:
    void Invalidate();
    QImage BuildStateImage(TButtonState state) const;

    QImage glyph_;
    int numGlyphs_ = 1;
    std::array<QImage, 4> images_;
};

// The library's own bitmap push button: owner-drawn in the classic style, a
// glyph beside its caption, the caption cut with "..." when both do not fit.
class TZelCustomBitBtn : public QPushButton {
public:
    explicit TZelCustomBitBtn(QWidget* parent = nullptr);

    TButtonGlyph& GlyphEngine() { return glyph_; }
    void SetGlyph(const QImage& bitmap);
    void SetNumGlyphs(int value);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return margin_; }
    // Values below -1 are refused.
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle value);
    // An action whose icon becomes the glyph while the glyph is empty.
    void SetAction(QAction* action);

    // The state the button is drawn in.
    TButtonState DrawState() const;
    // The caption as drawn in the button's area now.
    QString ShownCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool Active() const;
    QRect ContentArea() const;

    TButtonGlyph glyph_;
    TButtonStyle style_ = bsAutoDetect;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
    QPointer<QAction> action_;
};
