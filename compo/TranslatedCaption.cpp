/*
 * Looks up an English caption as program text and returns Qt's string.
 */
#include "compo/TranslatedCaption.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

QString TranslatedCaption(const char* english)
{
    return AnsiToQString(TranslateResourceString(english));
}
