#pragma once

#include "commonlib/OCkpAddrBook.h"

#include <cstdint>
#include <string>

class TLogdeskConfiguration;

// The log analyser's address book: the console family's book in project form,
// at the configured location (the default book when none is configured).
class TLogdeskAddressBook : public TAddressBookV2Ckp {
public:
    // location: the setting ADDRESSBOOKFILEPATH; empty for the default book.
    explicit TLogdeskAddressBook(const TPath& location);

    const TPath& FileName() const { return location_; }
    bool FileExists() const;

    // Reads the book with the pass phrase; true when it opened. A book of a
    // format version above 2 is refused, and so is a damaged one; with
    // warnings the user is told why (messages 1233, 1369).
    bool Open(const std::string& passPhrase, bool warnings);
    // Whether the last Open found a format version this program reads
    // (at most 2): false only for a book that is too recent.
    bool HasSupportedVersion() const;
    // Whether the last Open was refused for its pass phrase.
    bool PassPhraseRefused() const;

    // Writes the book under the pass phrase (empty: not enciphered) into the
    // document read last, in place of the former file at once; a new file
    // only the user may read.
    bool SaveWith(const std::string& passPhrase);

    // One entry of each server kind the book has none of: "Local Collector",
    // "Local Database", "Local Autoreport" on 127.0.0.1 with the login
    // "logdesk" and the default passwords of the settings; the collector on
    // its default port.
    void AddDefaultEntries(const TLogdeskConfiguration& configuration);

private:
    TPath location_;
    int32_t lastStatus_;
};
