// What the programs that make picture libraries at build time share: the
// icons of the installed freedesktop icon theme, the words that choose them,
// the pictures drawn where no icon fits, and the resource list that rcc
// compiles the pictures from.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// The grey the console family's glyphs stand on.
inline const QColor GlyphBackground(0xEF, 0xEF, 0xEF);

// The file of a theme icon at the smallest size of the theme not under `size`
// (or the largest there is); empty when the theme lacks the icon.
QString FindThemeIcon(const QString& icon, int size);
// The theme icon of a word of the picture vocabulary ("add", "refresh", ...);
// empty when the word is not in it or the theme lacks its icon.
QString ThemeIconOfWord(const QString& word, int size);
// The theme icon of the first word of the vocabulary that begins the name or
// one of its "_" parts; empty when none does.
QString ThemeIconInName(const QString& name, int size);
// Draws an icon file centred in `cell`, scaled to the cell's smaller side.
void DrawThemeIcon(QPainter& painter, const QString& iconFile, QSize cell);

// A picture drawn for this project where no theme icon fits: LEDs as discs,
// check boxes, gauge pieces, nothing for "empty", large pictures as titled
// panels and any other as a coloured tile with the name's initial.
void DrawPicture(QPainter& painter, const QString& name, QSize size);
// A panel with a gradient of `colour` and the title written across it.
void DrawTitledPanel(QPainter& painter, const QString& title, QSize size, const QColor& colour);
// The colour the drawn pictures of a name take (the same for all names that
// share their first "_" part).
QColor ColourOf(const QString& name);

struct TPictureFile {
    QString alias; // the picture's path in the resources, below the prefix
    QImage picture;
};

// The main block of a picture maker: with the output folder as its only
// argument, saves each picture that `make` gives under "<folder>/pictures/"
// and writes "<folder>/<listName>.qrc", which lists them under `prefix`.
// Returns the program's exit code (2 for a wrong command line, 1 when a file
// cannot be written, with a message on stderr).
int MakePictureLibrary(int argc, char** argv, const QString& listName, const QString& prefix,
    const std::function<std::vector<TPictureFile>()>& make);
