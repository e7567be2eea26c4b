#pragma once

// The pictures of the topology diagram: one per entity kind, drawn on its
// category's colour, and the grey form of any picture.

#include <QColor>
#include <QPixmap>

#include <cstdint>

constexpr int kKindPictureSize = 48;

// The frame colour of a kind's category on the diagram.
QColor CategoryFrameColor(int kind);
// The picture of a kind at the size (square).
QPixmap KindPicture(int kind, int size);
// Every pixel as the average of its red, green and blue.
QImage GreyedImage(const QImage& image);
QPixmap GreyedPicture(const QPixmap& picture);
