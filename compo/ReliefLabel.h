#pragma once

#include <QFont>
#include <QLabel>

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
// Scoped: the outlook bar's frame styles use fsNone too.
enum class TFlatStyle { fsNone, fsTop, fsBottom, fsRight, fsLeft };

// A label drawn in relief, with a second caption aligned the opposite way
// and an optional etched line along one edge (relief and line exclude each
// other).
class TReliefLabel : public QLabel {
public:
    explicit TReliefLabel(QWidget* parent = nullptr);

    TBevelCut Bevel() const { return bevel_; }
    void SetBevel(TBevelCut value);
    TFlatStyle FlatStyle() const { return flatStyle_; }
    void SetFlatStyle(TFlatStyle value);
    QColor FlatLightColor() const { return light_; }
    void SetFlatLightColor(const QColor& value);
    QColor FlatShadowColor() const { return shadow_; }
    // Shows at the next repaint.
    void SetFlatShadowColor(const QColor& value) { shadow_ = value; }
    QString Caption2() const { return caption2_; }
    void SetCaption2(const QString& value);
    const QFont& Caption1Font() const { return caption1Font_; }
    void SetCaption1Font(const QFont& font);
    const QFont& Caption2Font() const { return caption2Font_; }
    void SetCaption2Font(const QFont& font);

    // The area the captions are drawn in: the client area less 3 pixels on
    // the side of the flat line.
    QRect TextRect() const;
    // The alignment of the second caption: left and right swapped.
    Qt::Alignment Caption2Alignment() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCaption(QPainter& painter, const QString& text, const QFont& font, Qt::Alignment alignment);

    TBevelCut bevel_ = bvNone;
    TFlatStyle flatStyle_ = TFlatStyle::fsNone;
    QColor light_, shadow_;
    QString caption2_;
    QFont caption1Font_, caption2Font_;
};
