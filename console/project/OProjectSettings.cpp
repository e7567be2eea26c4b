#include "console/project/OProjectSettings.h"

#include "commonlib/ProjectArchive.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/ZelXML.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <typeinfo>

namespace {

// Reads the entry's document under the password into xml; false when it cannot be read.
bool ReadDocument(const TArchiveEntry& entry, const std::string& password, TZelXmlFiller& xml, const TScratchFolder& dir)
{
    const std::string path = QStringToAnsi(dir.filePath(AnsiToQString(entry.Name)));
    ExtractEntryTo(entry, path);
    xml.SetFilename(path);
    return password.empty() ? xml.Reload() : xml.LoadEncrypted(password) == 0;
}

} // namespace

QByteArray XmlDocumentBytes(const TZelXmlFiller& xml, const std::string& password)
{
    if (password.empty())
        xml.Save();
    else
        xml.SaveEncrypted(password);
    return ReadFileBytes(xml.Filename());
}

std::string SettingsFileName(const std::string& projectFile, const std::string& extension)
{
    return QStringToAnsi(QFileInfo(AnsiToQString(projectFile)).completeBaseName()) + extension;
}

bool TProjectSettings::Exists(const std::string& projectFile) const
{
    TProjectArchive archive;
    return archive.Read(projectFile) && archive.FindByExtension(extension_);
}

bool TProjectSettings::Load(const std::string& projectFile, const std::string& password)
{
    Clear();
    TProjectArchive archive;
    TScratchFolder dir;
    TZelXmlFiller xml;
    const TArchiveEntry* entry = archive.Read(projectFile) ? archive.FindByExtension(extension_) : nullptr;
    if (!entry || !dir.isValid() || !ReadDocument(*entry, password, xml, dir))
        return false;
    ReadFromXml(xml);
    return true;
}

bool TProjectSettings::Save(const std::string& projectFile, const std::string& password) const
{
    try {
        TProjectArchive archive;
        if (!archive.Read(projectFile))
            throw std::runtime_error(projectFile + " is no project archive");
        TScratchFolder dir;
        TZelXmlFiller xml;
        xml.SetFilename(QStringToAnsi(dir.filePath(AnsiToQString(SettingsFileName(projectFile, extension_)))));
        xml.Clear();
        WriteToXml(xml);
        archive.RemoveByExtension(extension_);
        archive.Put(SettingsFileName(projectFile, extension_), XmlDocumentBytes(xml, password));
        archive.Write(projectFile);
        return true;
    } catch (const std::exception& e) {
        DebugTraceFmt("TProjectSettings.Save exception: %s, %s", {typeid(e).name(), e.what()}, 0, false);
        return false;
    }
}

bool TProjectSettings::ChangePassword(const std::string& projectFile, const std::string& oldPassword,
                                      const std::string& newPassword) const
{
    if (oldPassword == newPassword)
        return true;
    try {
        TProjectArchive archive;
        TScratchFolder dir;
        TZelXmlFiller xml;
        TArchiveEntry* entry = archive.Read(projectFile) ? archive.FindByExtension(extension_) : nullptr;
        if (!entry || !ReadDocument(*entry, oldPassword, xml, dir))
            return false;
        entry->Data = XmlDocumentBytes(xml, newPassword);
        archive.Write(projectFile);
        return true;
    } catch (const std::exception& e) {
        DebugTraceFmt("TProjectSettings.ChangePassword exception: %s, %s", {typeid(e).name(), e.what()}, 0, false);
        return false;
    }
}
