#pragma once

#include <QLabel>
#include <QPixmap>

#include <memory>

// A label that behaves like a web link: under the mouse it takes the link
// colour and the pointing-hand cursor, and shows its hover picture when it
// has one; presses and releases are signalled.
class LinkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QPixmap overPixmap READ overPixmap WRITE setOverPixmap)
public:
    explicit LinkLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~LinkLabel() override;

    QPixmap overPixmap() const { return hoverPixmap ? *hoverPixmap : QPixmap(); }

public slots:
    void setOverPixmap(const QPixmap& pixmap);

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setTextColour(QPalette::ColorRole role);

    std::unique_ptr<QPixmap> normalPixmap;
    std::unique_ptr<QPixmap> hoverPixmap;
};
