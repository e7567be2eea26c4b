#pragma once

// A panel that paints a tiled background picture, a title strip, a logo and
// a caption of several lines ("|" starts a new line), inside the usual
// panel bevels; it holds child controls like any panel.

#include "compo/ReliefLabel.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

enum TLogoHorizAlign { haLeft, haCenter, haRight };
enum TLogoVertAlign { vaTop, vaCenter, vaBottom };

class TBitmapPanel : public QWidget {
public:
    using TDrawPanelEvent = std::function<void(TBitmapPanel& sender, QPainter& canvas)>;
    using TNotifyEvent = std::function<void(TBitmapPanel& sender)>;

    explicit TBitmapPanel(QWidget* parent = nullptr);

    // Each setter stores the value and repaints; pictures are copied.
    void SetBitmap(const QPixmap& value);
    void SetLogo(const QPixmap& value);
    void SetLogoHorizAlign(TLogoHorizAlign value);
    void SetLogoVertAlign(TLogoVertAlign value);
    void SetTitle(const QString& value);
    void SetTitlePaperColor(const QColor& value);
    void SetTitleInkColor(const QColor& value);
    void SetTransparent(bool value);
    void SetOwnerDraw(bool value);
    void SetOnDrawPanel(TDrawPanelEvent handler);
    void SetOnMouseLeave(TNotifyEvent handler) { onMouseLeave_ = std::move(handler); }

    // What every panel has.
    void SetColor(const QColor& value);
    void SetCaption(const QString& value);
    void SetAlignment(Qt::Alignment horizontal);
    void SetBevelOuter(TBevelCut value);
    void SetBevelInner(TBevelCut value);
    void SetBevelWidth(int value);
    void SetBorderWidth(int value);

    const QPixmap& Bitmap() const { return bitmap_; }
    const QPixmap& Logo() const { return logo_; }
    const QString& Title() const { return title_; }
    bool Transparent() const { return transparent_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut) const;
    void DrawCaption(QPainter& painter) const;

    QPixmap bitmap_, logo_;
    TLogoHorizAlign logoHorizAlign_ = haCenter;
    TLogoVertAlign logoVertAlign_ = vaCenter;
    QString title_, caption_;
    QColor titlePaperColor_ = QColor(0, 0, 128); // navy
    QColor titleInkColor_ = Qt::white;
    QColor color_;
    bool transparent_ = false;
    bool ownerDraw_ = false;
    TDrawPanelEvent onDrawPanel_;
    TNotifyEvent onMouseLeave_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
    int bevelWidth_ = 1, borderWidth_ = 0;
};
