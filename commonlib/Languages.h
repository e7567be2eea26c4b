#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

// What the family knows about languages: the locales it supports, which give the
// user's language its three-letter translation file extension, and the table of
// language codes that decides which extensions are translation files.

// One supported locale.
struct TLangRec {
    std::string FName; // e.g. "English (United States)"
    int32_t FLCID;     // locale identifier: language and sublanguage
    std::string FExt;  // three-letter abbreviation, the translation file extension (ENU, FRA, DEU)
};

// The supported locales, in the order of their identifiers.
const std::vector<TLangRec>& LocaleList();
// Position of the first locale with that identifier, or -1.
int IndexOfLocale(int32_t lcid);
// FExt of the locale at that position; "ENG" for a position outside the list.
std::string LocaleExtAt(int position);
// The locale of a translation file's extension ("FRA": French, France), letter
// case ignored; English (United Kingdom), the built-in language, for another one.
QLocale LocaleOfLanguageExt(const std::string& ext);
// The identifier of the user's locale (from the system's locale settings); 0 when it is not in the list.
int32_t UserDefaultLCID();

// One row of the language table.
struct TLanguage {
    std::string_view Code; // up to three lower-case letters
    std::string_view Name; // English name
};
constexpr int kLanguageCount = 429;
// Row index of the table; an index outside 1..428 gives row 0.
TLanguage GetLanguageRecord(int index);

// The translation files beside a program (fileName, or the running program when
// empty): files of the same base name whose extension is a language code, with
// their folder; empty when there is none.
std::vector<TPath> ListTranslationFiles(const TPath& fileName);

// The items of a language choice list and the one selected (-1 for none), for a combo box.
struct TLanguageCombo {
    TStringList Items;
    int ItemIndex = -1;
};
// Fills the choice with firstItem (when given) and "<language> (<file>)" per translation
// file, selecting the last item that contains current (letter case aside), else the first.
bool FillLanguageCombo(TLanguageCombo& combo, const std::string& firstItem, const TPath& fileName,
                       const std::string& current);

// The code of the first row whose name begins text (letter case aside), or empty.
std::string LanguageExtFromName(const std::string& text);
// The name of the first row whose code is the last three characters of text, or empty.
std::string LanguageNameFromExt(const std::string& text);

// Position of text in a list: with byPrefix the first line that begins with it,
// else the first equal to it without regard to case; -1 (also for no list).
int IndexOfText(const TStringList* list, const std::string& text, bool byPrefix);
