#pragma once

#include <QString>

// A caption of a window's code that no designed control's name carries (a
// form row's label, a group's title), in the program's language: looked up
// as a text of the window's code, as TTranslator::TranslateText does.
QString TranslatedCaption(const char* english);
