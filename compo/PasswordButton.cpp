/*
 * Runs the password entry on a click and reports through two callbacks.
 */
#include "compo/PasswordButton.h"

#include "compo/FPassword.h"
#include "compo/ProgramGlyphs.h"

TZELPasswordButton::TZELPasswordButton(QWidget* parent)
    : TCustomZELButton(parent)
{
    resize(25, 25);
    SetNoCaption(true);
    SetGlyph(ProgramGlyph("TZELPASSWORDBUTTONRES"), 2);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TZELPasswordButton::Click()
{
    // The handler runs before the fields are read, so it can still set Title, Password or
    // Repository for this entry.
    if (OnClick)
        OnClick(this);
    accepted_ = ShowPasswordDialog(Title, Password, DoubleInput, Repository, PasswordLength, HelpToDisplay);
    if (accepted_ && OnChange)
        OnChange(this);
}
