#pragma once

// The log analyser's about box: the suite's about box with the program's
// picture.

#include "compo/ABOUTFORM.h"

class QImage;

class TforLogdeskAboutBox : public TforAboutBox {
    Q_OBJECT
public:
    explicit TforLogdeskAboutBox(QWidget* owner = nullptr);
};

// Shows the about box with the picture modally; it is freed when it closes.
void ShowAboutBox(const QImage& picture, QWidget* owner);
