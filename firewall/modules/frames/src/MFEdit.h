#pragma once

// Edit controls for the in-place editing of grid cells, with one behaviour:
// a background of their own while focused, a "required" colour while a
// required text is empty, and an underline style for forms.

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

enum TEditStyle { esUnderline, esCtl2D, esCtl3D };
enum TLineStyle { lsLowered, lsRaised };
// Keys that move the focus: Return to the next control, Escape to the previous one.
enum TKeySet : uint8_t { ksReturn = 1, ksEscape = 2 };
// The picture of a button edit's button.
enum TGlyphStyle {
    gsCustom, gsDefault, gsCheck, gsDate, gsDirectory, gsDropDown, gsEllipsis, gsFile, gsHelp, gsHome, gsMail,
    gsOpen, gsSave, gsSearch, gsTime
};
using TKeySets = uint8_t;

// The two lines across the bottom of a control in the underline style.
void PaintUnderline(QWidget* control, TLineStyle style);
// With the key in keys: the focus moves and true (the key is taken).
bool MoveFocusByKey(QWidget* control, int key, TKeySets keys);

// The colour rules every control of this unit follows.
class TMFColorRules {
public:
    explicit TMFColorRules(QWidget* control);

    bool Required() const { return required_; }
    void SetRequired(bool value, bool empty);
    QColor FocusedColor() const { return focused_; }
    void SetFocusedColor(const QColor& value);
    QColor RequiredColor() const { return requiredColor_; }
    void SetRequiredColor(const QColor& value, bool empty);
    TEditStyle EditStyle() const { return style_; }
    void SetEditStyle(TEditStyle value);
    // The background the control shows now.
    QColor Background() const;

    void FocusIn();
    void FocusOut(bool empty);
    void TextChanged(bool empty);

private:
    void Show(const QColor& color);
    QColor NormalColor() const;

    QWidget* control_;
    bool required_ = false;
    QColor focused_;
    QColor requiredColor_ = QColor(255, 255, 0);
    QColor normal_;
    TEditStyle style_ = esCtl3D;
};

class TMFEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMFEdit(QWidget* parent = nullptr);
    TMFColorRules& Colors() { return colors_; }
    bool Required() const { return colors_.Required(); }
    void SetRequired(bool value) { colors_.SetRequired(value, text().isEmpty()); }
    // The first character typed into an empty edit is upper-cased.
    bool FirstCharUpperCase = false;
    TKeySets Keys = 0;
    TLineStyle LineStyle = lsRaised;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TMFColorRules colors_;
};

// An edit with a button inside its right end; the text never runs under it.
class TMFButtonEdit : public TMFEdit {
    Q_OBJECT
public:
    explicit TMFButtonEdit(QWidget* parent = nullptr);
    QToolButton* Button() const { return button_; }
    // Set while the button's handler runs (the edit keeps its edit then).
    bool InButtonClick() const { return inClick_; }
    std::function<void()> OnButtonClick;
    // gsCustom keeps the button's picture, gsDefault clears it (the button
    // shows "..."); the others show the picture of their kind.
    TGlyphStyle GlyphStyle() const { return glyphStyle_; }
    void SetGlyphStyle(TGlyphStyle style);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button_;
    bool inClick_ = false;
    TGlyphStyle glyphStyle_ = gsDefault;
};

class TMFComboEdit : public QComboBox {
    Q_OBJECT
public:
    explicit TMFComboEdit(QWidget* parent = nullptr);
    TMFColorRules& Colors() { return colors_; }
    bool Required() const { return colors_.Required(); }
    void SetRequired(bool value) { colors_.SetRequired(value, currentText().isEmpty()); }
    // The item of that text selected (none when absent) in a list-only combo,
    // else the text.
    void SetValueText(const QString& text);
    bool IsDroppedDown() const { return dropped_; }

    void showPopup() override;
    void hidePopup() override;
    TKeySets Keys = 0;
    TLineStyle LineStyle = lsRaised;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TMFColorRules colors_;
    bool dropped_ = false;
};

class TMFDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TMFDateTimeEdit(QWidget* parent = nullptr);
    TMFColorRules& Colors() { return colors_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TMFColorRules colors_;
};
