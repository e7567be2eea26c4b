#pragma once

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <vector>

// A list of pictures of one size, shared by the controls that draw them; a
// control holding one learns of its end through QObject::destroyed.
class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Count() const { return int(images_.size()); }
    // The picture, scaled to the list's size when it has another one.
    void Add(const QPixmap& picture);
    // A null picture outside the list.
    QPixmap Picture(int index) const;
    void Clear();

signals:
    void changed();

private:
    QSize size_;
    std::vector<QPixmap> images_;
};
