#pragma once

// The picture of the splash window and the about box.

#include <QImage>

QImage LogdeskPicture();
