#pragma once

#include "compo/IRes.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <functional>

// Where a bound label stands beside its owner control.
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// The caption label of an edit or button: a sub-label named "SubLabel" whose
// caption starts as its owner's name and whose focus control is its owner. The
// owner places it (Left and Top are not the label's to set); it follows the
// owner's parent, visibility, enabled state and reading direction.
class TZELBoundLabel : public QLabel {
public:
    explicit TZELBoundLabel(QWidget* owner);

    QWidget* Owner() const { return owner_; }
    // The label takes the size of its caption (as it does at creation).
    bool AutoSize = true;
    // Sets the caption and places the label again.
    void SetCaption(const QString& caption);
    TLabelPosition LabelPosition() const { return position_; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return spacing_; }
    void SetLabelSpacing(int spacing);
    // Puts the label at its place beside the owner's bounds.
    void Place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowParent();

    QWidget* owner_;
    TLabelPosition position_ = lpAbove;
    int spacing_ = 3;
};

// The top-left corner of a label of the given size beside the owner's bounds.
QPoint BoundLabelTopLeft(const QRect& owner, QSize label, TLabelPosition position, int spacing);

// A bitmap button whose glyph is a picture of the resource library, chosen by
// its enumeration value, with a caption label beside it.
class TZELBitBtn : public QPushButton {
public:
    explicit TZELBitBtn(QWidget* parent = nullptr);

    TZELBoundLabel* EditLabel() const { return label_; }
    TTavrikRes ZELResource() const { return resource_; }
    void SetZELResource(TTavrikRes value);
    TResourcesSize ZELResourceSize() const { return size_; }
    void SetZELResourceSize(TResourcesSize value);
    bool ZELTransparent() const { return transparent_; }
    void SetZELTransparent(bool value);
    TLabelPosition LabelPosition() const { return label_->LabelPosition(); }
    void SetLabelPosition(TLabelPosition value) { label_->SetLabelPosition(value); }
    int LabelSpacing() const { return label_->LabelSpacing(); }
    void SetLabelSpacing(int value) { label_->SetLabelSpacing(value); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    // The glyph strip the button shows: its first glyph when enabled, the
    // second (when there is one) when disabled.
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    // Loads the glyph from the resource library again.
    void UpdateGlyph();

    std::function<void(QObject* sender)> OnMouseLeave;

protected:
    void leaveEvent(QEvent* event) override;

private:
    void ShowGlyphOfState();

    TZELBoundLabel* label_;
    QImage working_;
    QImage glyph_;
    TTavrikRes resource_ = nrNone;
    TResourcesSize size_ = rs32x32;
    bool transparent_ = false;
    int numGlyphs_ = 2;
};

// One glyph of a horizontal strip of count glyphs (an empty picture when the
// strip has no such glyph).
QImage GlyphOfStrip(const QImage& strip, int count, int index);
