#include "compo/ImageList.h"

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent),
      size_(width, height)
{
}

void TImageList::Add(const QPixmap& picture)
{
    images_.push_back(picture.size() == size_ || picture.isNull()
                          ? picture
                          : picture.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit changed();
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    return images_[size_t(index)];
}

void TImageList::Clear()
{
    images_.clear();
    emit changed();
}
