#pragma once

// A path shown in 8-bit text (PathToAnsi of commonlib/FileSystemName.h) keeps
// its letters: those the page has as the page's bytes, each run of the others
// as UTF-8 between these two marks ("shift out", "shift in"). The crossings to
// Qt and to the terminal (AnsiToQString, AnsiToLocal of commonlib/AnsiText.h)
// put those runs in whole; a run that is no UTF-8 reads byte for byte.
constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';
