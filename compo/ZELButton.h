#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

enum TTransColorPos { tcUpperLeft, tcUpperRight, tcLowerRight, tcLowerLeft };

// A picture-only button drawn from three pictures (up, hover, down); with
// Transparent, the colour at the TransparentPoint corner is see-through and
// the window takes the shape of the up picture.
class TZELButton : public QWidget {
public:
    enum TState { Down = 0, Hover = 1, Up = 2 };

    explicit TZELButton(QWidget* parent = nullptr);

    const QImage& BitmapUp() const { return up_; }
    void SetBitmapUp(const QImage& bitmap);
    const QImage& BitmapOver() const { return over_; }
    void SetBitmapOver(const QImage& bitmap);
    const QImage& BitmapDown() const { return down_; }
    void SetBitmapDown(const QImage& bitmap);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TTransColorPos TransparentPoint() const { return point_; }
    void SetTransparentPoint(TTransColorPos value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // Stored only, never drawn.
    QString Caption;

    TState State() const { return state_; }
    // The picture the current state shows (null when it shows none).
    const QImage* ShownBitmap() const;

    std::function<void(QObject* sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRgb CornerColor(const QImage& bitmap) const;
    // The picture as drawn: with Transparent, its corner colour see-through.
    QImage Drawn(const QImage& bitmap) const;
    void PointerEnters();
    void PointerLeaves();
    void ApplyAutoSize();

    QImage over_, down_, up_;
    TState state_ = Up;
    bool released_ = true;
    bool inside_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    TTransColorPos point_ = tcLowerLeft;
};
