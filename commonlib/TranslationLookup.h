#pragma once

#include "commonlib/StringList.h"

#include <map>
#include <stdexcept>
#include <string>

// The process-wide translation pairs and their lookup. The pair list is read
// two lines at a time: a key line "<context>=<escaped English text>", then its
// translation line (the escaped translation, optionally behind a marks block
// "#MARKS{...}SKRAM#"). Lookups may come from any thread (tasks name their steps on
// their own); they are serialised with each other and with the index rebuilds.

class ETranslatorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cell through which every user reaches the pair list the repository holds now.
struct TTranslationHolder {
    TStringList* List = nullptr;
};

// Key lines with the position of each in the pair list; the first of equal keys stays.
using TTranslationIndex = std::map<std::string, int>;

// The holder that lookups use; empty (texts come back unchanged) until a repository sets one.
TTranslationHolder* CurrentTranslationHolder();
// Installs the holder and rebuilds the index over its list.
void SetCurrentTranslationHolder(TTranslationHolder* holder);

// TAB, CR LF, LF CR, LF and CR as "\t", "\n", "\n", "\n", "\r"; marks, when given, in front.
std::string EscapeTranslation(const std::string& marks, const std::string& text);
// The marks block split off a translation line (both empty for an unclosed block).
void SplitTranslationMarks(const std::string& line, std::string& marks, std::string& text);
// The text of a translation line: marks removed, "\t", "\n", "\r" back as TAB, CR LF, CR.
std::string UnescapeTranslation(const std::string& line, std::string& marks);

bool FindTranslationKey(const TTranslationIndex& index, const std::string& key, int& position);
// Position of the first line exactly equal to line, or -1.
int FindTranslationLine(const TStringList& list, const std::string& line);

// Rebuilds the index and the list of known translations from the pair list; clears the modified flag.
void RebuildTranslationIndex();
// Whether a lookup appended a pair since the index was last rebuilt.
bool IsTranslationModified();

// The translation of text in context. When it is missing, result is text itself and,
// with addNew, the pair (text as its own translation) is appended unless text is
// empty or already the translation of a pair in that context. Raises
// ETranslatorException "Translation file is corrupted." for a position outside the list.
void LookupTranslation(const std::string& text, const std::string& context, bool addNew, std::string& result,
                       bool& added);

// A built-in text under "Application::ResourceString::<context>" ("Message" when the
// context is empty or blank); a missing text is always appended.
std::string TranslateResourceString(const std::string& text, const std::string& context = std::string());
