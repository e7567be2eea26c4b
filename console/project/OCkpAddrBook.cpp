#include "console/project/OCkpAddrBook.h"

#include "console/project/OProjectSettings.h"
#include "commonlib/ProjectArchive.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/network/OAddress.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// By category: the section of the document and the element of one item.
constexpr std::array<std::string_view, kABItemCategoryCount> SectionNames{"Clients", "LogdeskClients",
                                                                          "LogdeskClients", "LogdeskClients"};
constexpr std::array<std::string_view, kABItemCategoryCount> ItemTags{"Client", "Collector", "Database", "Autoreport"};
constexpr std::array<int, kABItemCategoryCount> ObjectTypes{1, 40, 41, 42};

void WriteItem(TZelXmlNode& element, const TABItem& item)
{
    const TABItemCategory category = item.GetCategory();
    element.WriteString("Name", item.GetText(abfName));
    element.WriteString("Address", item.GetText(abfAddress));
    element.WriteLines("Comment", "line", item.GetText(abfComment));
    element.WriteInteger("Enabled", 1);
    if (!element.FindChild("Id"))
        element.WriteInteger("Id", TAddressBookV2Ckp::ItemId(item));
    if (category != acAutoreport) {
        element.WriteString("Login", item.GetText(abfLogin));
        element.WriteString("Password", item.GetText(abfPassword));
    }
    if (category == acFirewall) {
        TZelXmlNode& attributs = *element.FindChild("Attributs", true);
        std::vector<TZelXmlNode*> list;
        attributs.GetChildren("Attribut", list);
        TZelXmlNode* serial = nullptr;
        for (TZelXmlNode* attribut : list)
            if (attribut->ReadString("Name", std::string()) == "Serial")
                serial = attribut;
        if (!serial)
            serial = attributs.AddChild("Attribut");
        serial->WriteString("Name", "Serial");
        serial->WriteString("Value", item.GetText(abfSerial));
        return;
    }
    element.WriteInteger("ObjectType", ObjectTypes[category]);
    if (category == acCollector || category == acDatabase)
        element.WriteInteger("Port", item.GetInteger(abfPort));
}

} // namespace

TAddressBookV2Ckp::TAddressBookV2Ckp(bool autoManaged, const std::string& projectFileName)
    : TAddressBookV2(autoManaged)
    , ProjectFileName(projectFileName)
{
    DefaultNameKind = 2;
    CurrentFileName = QStringToAnsi(QFileInfo(AnsiToQString(GetDefaultFileName())).absoluteFilePath());
    FileFormatVersion = ReadFileFormatVersion();
}

int32_t TAddressBookV2Ckp::ReadFileFormatVersion() const
{
    const TZelXmlNode* general = XmlFiller.Root()->FindChild("General");
    return general ? general->ReadInteger("FileFormatVersion", -1) : -1;
}

int32_t TAddressBookV2Ckp::ItemId(const TABItem& item)
{
    const std::string text = item.GetText(abfName) + item.GetText(abfAddress) + item.GetText(abfComment)
                             + item.GetText(abfSerial) + item.GetText(abfLogin) + item.GetText(abfPassword)
                             + std::to_string(item.GetInteger(abfPort)) + std::to_string(item.GetCategory());
    return static_cast<int32_t>(StringCRC32(text));
}

bool TAddressBookV2Ckp::SaveAs(const std::string& fileName, const std::string& passPhrase)
{
    CurrentFileName = fileName.empty() ? GetDefaultFileName() : fileName;
    CurrentPassPhrase = passPhrase;
    return SaveCurrent();
}

void TAddressBookV2Ckp::WriteBook(TZelXmlFiller& filler) const
{
    TZelXmlNode& root = *filler.Root();
    TZelXmlNode& general = *root.FindChild("General", true);
    general.WriteString("Name", "AddressBook");
    general.WriteInteger("FileFormatVersion", 2);
    TZelXmlNode& topology = *root.FindChild("Topology", true);
    topology.WriteString("Name", "Root");
    topology.WriteInteger("Id", 0);
    for (int c = 0; c < kABItemCategoryCount; ++c) {
        const auto category = static_cast<TABItemCategory>(c);
        TZelXmlNode& section = *root.FindChild(std::string(SectionNames[c]), true);
        std::vector<TZelXmlNode*> elements;
        section.GetChildren(std::string(ItemTags[c]), elements);
        std::vector<std::string> written;
        for (TZelXmlNode* element : elements) {
            const std::string name = element->ReadString("Name", std::string());
            const TABItem* item = FindByName(name);
            if (item && item->GetCategory() == category) {
                WriteItem(*element, *item);
                written.push_back(UpperCaseStr(name));
            } else {
                section.RemoveChild(element);
            }
        }
        for (int i = 0; i < Count(); ++i) {
            const TABItem& item = *GetItem(i);
            const std::string upper = UpperCaseStr(item.GetText(abfName));
            if (item.GetCategory() != category || std::find(written.begin(), written.end(), upper) != written.end())
                continue;
            WriteItem(*section.AddChild(std::string(ItemTags[c])), item);
            written.push_back(upper);
        }
    }
}

bool TAddressBookV2Ckp::SaveToProjectFile(const std::string& fileName, const std::string& passPhrase)
{
    if (AutoManaged) {
        CurrentFileName = !fileName.empty() ? fileName : !ProjectFileName.empty() ? ProjectFileName : GetDefaultFileName();
        CurrentPassPhrase = passPhrase;
        CurrentEncrypted = true;
    }
    const std::string archiveName = AutoManaged ? CurrentFileName : (fileName.empty() ? GetDefaultFileName() : fileName);
    const std::string phrase = AutoManaged ? CurrentPassPhrase : passPhrase;
    try {
        const QString archivePath = AnsiToQString(archiveName);
        TProjectArchive archive;
        if (QFile::exists(archivePath)) {
            if (!CopyFileChecked(archiveName, archiveName + ".bak"))
                throw std::runtime_error("Cannot copy " + archiveName + " to its .bak file");
            if (!archive.Read(archiveName))
                throw std::runtime_error(archiveName + " is no project archive");
        }
        TScratchFolder dir;
        const std::string documentName = QStringToAnsi(QFileInfo(archivePath).completeBaseName()) + ".rly";
        TZelXmlFiller& filler = XmlFiller;
        filler.SetFilename(QStringToAnsi(dir.filePath(AnsiToQString(documentName))));
        WriteBook(filler);
        archive.Put(documentName, XmlDocumentBytes(filler, phrase));
        archive.Write(archiveName);
        return true;
    } catch (const std::exception& e) {
        DebugTrace(std::string("TAddressBookV2Ckp.SaveToProjectFile: ") + e.what(), 0, false);
        return false;
    }
}
