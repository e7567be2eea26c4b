/*
 * Declares a tool button that reports its mouse events through callbacks, and the panel that wraps
 * it. The panel holds the settings and hands them to the button, while the button's callbacks
 * drive the panel's pressed state. Callers normally use the panel and reach the inner button
 * through Button().
 */
#pragma once

#include <QFrame>
#include <QImage>
#include <QToolButton>
#include <functional>

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// SetButtonState draws bsDown and bsExclusive sunken and the other two raised.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The speed button that fills a speed panel.
class THiddenSpeedButton : public QToolButton {
public:
    explicit THiddenSpeedButton(QWidget* parent);

    // The state last given to SetButtonState; Qt's own press handling does not change it.
    TButtonState ButtonState() const { return state_; }
    // Sets the drawn state and repaints at once.
    void SetButtonState(TButtonState state);
    bool Hot() const { return hot_; }
    void SetHot(bool hot);

    // Each may be left empty. The enter and leave callbacks run before the base class handles the
    // event, the mouse button ones after it.
    std::function<void(QObject*sender)> OnMouseEnter, OnMouseLeave;
    std::function<void(QObject*sender, Qt::MouseButton button)> OnMouseDown, OnMouseUp;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TButtonState state_ = bsUp;
    bool hot_ = false;
};

// A panel that behaves as one big speed button; labels attached to it act as
// part of the button.
class TZELSpeedPanel : public QFrame {
public:
    explicit TZELSpeedPanel(QWidget* parent = nullptr);

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value) { numGlyphs_ = value; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // The checked state while GroupIndex is not 0, otherwise whether the button is held down.
    bool Down() const;
    void SetDown(bool value);

    // Owned by the panel as its Qt child, so callers must not delete it.
    THiddenSpeedButton* Button() const { return button_; }
    bool Pressed() const { return pressed_; }
    // Makes a label inside the panel part of the button.
    void AttachLabel(QWidget* label);

    // OnClick is reached from the button's click, from Return, Enter or Space going down, and from
    // a press on an attached label.
    std::function<void(QObject*sender)> OnClick, OnMouseEnter, OnMouseLeave;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PassToButton();
    void Click();
    void Press();
    void Release();
    void PointerEnters();

    THiddenSpeedButton* button_;
    bool allowAllUp_ = false;
    QString caption_;
    bool flat_ = false;
    // May be a strip of square pictures side by side, of which the button shows the first.
    QImage glyph_;
    int groupIndex_ = 0;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int numGlyphs_ = 1;
    int spacing_ = 4;
    bool transparent_ = false;
    // True between Press and Release, while the other children stand one pixel right and down.
    bool pressed_ = false;
};
