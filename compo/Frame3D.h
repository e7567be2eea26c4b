#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// A one-pixel three-dimensional frame on the edge of rect: topLeft on the top
// and left lines, bottomRight on the bottom and right ones.
void DrawFrame3D(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);
