#pragma once

// The address book written in project form: a project archive whose
// document holds the appliance entries as project clients and the servers
// of the log analyser as reporting items.

#include "commonlib/OAddressBookV2.h"

#include "commonlib/ZelXML.h"

#include <cstdint>
#include <string>

class TAddressBookV2Ckp : public TAddressBookV2 {
public:
    TAddressBookV2Ckp(bool autoManaged, const std::string& projectFileName);

    TZelXmlFiller XmlFiller;        // the project document being built
    int32_t FileFormatVersion = -1; // "General/FileFormatVersion" of the document, -1 when none
    std::string ProjectFileName;

    // Always 4: a project-form book is enciphered.
    int GetBookKind(const std::string& fileName) const override { return 4; }

    bool SaveAs(const std::string& fileName, const std::string& passPhrase);
    bool SaveCurrent() { return SaveToProjectFile(CurrentFileName, CurrentPassPhrase); }
    // Copies a former archive to "<archive>.bak", then writes the document into
    // the archive (its other entries stay); false on any error.
    bool SaveToProjectFile(const std::string& fileName, const std::string& passPhrase);
    // Merges the book into the document: elements of items that are gone are
    // removed, the others rewritten, new items appended.
    void WriteBook(TZelXmlFiller& filler) const;
    // The signed CRC-32 of the item's texts, port and category.
    static int32_t ItemId(const TABItem& item);

private:
    int32_t ReadFileFormatVersion() const;
};
