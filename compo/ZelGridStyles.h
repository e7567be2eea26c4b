#pragma once

class QAbstractItemView;

// Gives a grid the user's row colours: the first row and every second one
// after it the odd-row colour and text colour of the settings, the others
// the even-row ones, and selected rows the selection colours.
void ApplyGridStyles(QAbstractItemView* view);
