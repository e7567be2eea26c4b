#pragma once

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <functional>

// Options kept with the group box; the drawing does not use CaptionSpaces,
// ShowBorder and CaptionFont.
class TGroupBoxOptions {
public:
    bool CaptionSpaces() const { return captionSpaces_; }
    void SetCaptionSpaces(bool value);
    bool ShowBorder() const { return showBorder_; }
    void SetShowBorder(bool value);
    const QFont& CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const QFont& font);
    const QImage& Bitmap() const { return bitmap_; }
    // A copy, stretched to 13 by 13 unless one side already has that length.
    void SetBitmap(const QImage& bitmap);

    std::function<void()> OnChange;

private:
    void Changed();

    bool captionSpaces_ = true;
    bool showBorder_ = true;
    QFont captionFont_;
    QImage bitmap_;
};

// The check box drawn in the caption line.
class TCheckBoxOptions {
public:
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    // Whether the check box is shown and active.
    bool Activate() const { return activate_; }
    void SetActivate(bool value);

    std::function<void()> OnChange; // every assignment of Activate
    std::function<void()> OnCheck; // Checked changed

private:
    bool checked_ = false;
    bool activate_ = false;
};

// A group box whose caption may follow a small picture and a check box.
// Ticking the box fires OnCheckBoxChange; enabling or disabling the group
// passes the state to its direct children.
class TCustomGroupBoxEx : public QGroupBox {
public:
    explicit TCustomGroupBoxEx(QWidget* parent = nullptr);

    TGroupBoxOptions& Advanced() { return advanced_; }
    TCheckBoxOptions& CheckBox() { return checkBox_; }

    // Asked for each direct child when the group is enabled or disabled;
    // setting handled leaves that child alone.
    std::function<void(QObject* sender, QWidget* control, bool enabled, bool& handled)> OnEnableDisableQuery;
    std::function<void(QObject* sender, QPainter* canvas, QRect rect, bool& handled)> OnPaintCaptionBackground;
    std::function<void(QObject* sender)> OnCheckBoxChange;

    // The caption line's parts as the drawing places them.
    struct TCaptionLayout {
        QRect caption, captionBackground, clickArea, checkBox, picture;
    };
    TCaptionLayout CaptionLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool CheckBoxLive() const { return isEnabled() && checkBox_.Activate(); }
    void PassEnabledToChildren();

    TGroupBoxOptions advanced_;
    TCheckBoxOptions checkBox_;
    bool pressed_ = false;
    bool inside_ = false;
};

class TGroupBoxEx : public TCustomGroupBoxEx {
public:
    using TCustomGroupBoxEx::TCustomGroupBoxEx;
};
