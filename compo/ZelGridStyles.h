#pragma once

class QAbstractItemView;
class QWidget;

// Gives a grid the user's row colours: the first row and every second one
// after it the odd-row colour and text colour of the settings, the others
// the even-row ones, and selected rows the selection colours.
void ApplyGridStyles(QAbstractItemView* view);

// Gives a control the user's grid look: a grid (a table, or a list whose rows
// have no branches) its row colours and a row height to match the grid font;
// then every grid and tree of the control the grid font. The control keeps
// the look: ReapplyGridStyles gives it the settings again.
void ApplyGridStyle(QWidget* control);
// Every control still open that took the grid look takes the settings again,
// as they are now (after the preferences changed the font or a colour); the
// columns the user sizes widen or narrow with the width of the font's
// characters.
void ReapplyGridStyles();
