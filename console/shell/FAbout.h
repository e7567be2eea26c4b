#pragma once

// The console's about box.

#include "compo/ABOUTFORM.h"

class TforAbout : public TforAboutBox {
    Q_OBJECT
public:
    explicit TforAbout(QWidget* owner = nullptr);
};

// Prepares the box with the program's picture, version and web site, and shows it modally.
void PrepareAboutBox(TforAboutBox& box);
void ShowAboutBox(QWidget* owner);
