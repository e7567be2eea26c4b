#pragma once

#include <QString>
#include <string>
#include <string_view>

// Typed text that goes into an 8-bit store or field (an appliance's command,
// the shared address book, config.xml, a project) crosses into Windows-1252
// here: a letter the page lacks is refused with a message naming the field
// and the letters, never stored or sent as "?".

// The refusal's message, empty when the page holds every letter of the text.
// The letters of a secret (a password, a pass phrase) are not named.
std::string AnsiFieldRefusal(const QString& text, const QString& field, bool secret = false);
// The text as 8-bit text; std::invalid_argument with the refusal's message
// when a letter has no place in the page.
std::string QStringToAnsiField(const QString& text, const QString& field, bool secret = false);

// A new pass phrase keys a cipher by its 8-bit text, cut to the key's 16
// bytes and padded with 0xFF ("\xff" in the page): one longer than the key,
// or ending in that letter, would share its key with a shorter phrase. The
// refusal (the letters the page lacks first), empty when the phrase has a key
// of its own. A phrase given to open a file is not checked.
std::string NewPassPhraseRefusal(const QString& phrase, const QString& field);

// A login and its password go to an appliance as the page's bytes in every
// program of the suite. The refusal, the same in all of them, when either
// holds a letter the page lacks (the login's letters named, the password's
// not); empty when both fit.
std::string LoginRefusal(const QString& login, const QString& password);

// A value of the system's text (the command line, the environment, the
// terminal) as 8-bit text. One with a letter the page lacks gives an empty
// text, and its refusal goes into refusal unless that holds one already.
std::string SystemTextToAnsiField(std::string_view text, const QString& field, bool secret, std::string& refusal);
