/*
 * Keeps one settings document as an entry inside a project archive and loads, replaces or
 * re-enciphers it there. Load and Save pass the XML through the virtual ReadFromXml and
 * WriteToXml, so descendants decide the content while the base class deals with archive, password
 * and scratch folder. Save and ChangePassword hold the project file's save lock from reading the
 * archive to writing it, and turn a standard exception into a trace line and a false result.
 */
#include "console/project/OProjectSettings.h"

#include "commonlib/ProjectArchive.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelXML.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <typeinfo>


std::string SettingsFileName(const TPath& projectFile, const std::string& extension)
{
    // completeBaseName cuts at the last dot, so "net.v2.abc" with ".vie" gives "net.v2.vie".
    return QFileInfo(PathToQString(projectFile)).completeBaseName().toStdString() + extension;
}

bool TProjectSettings::Exists(const TPath& projectFile) const
{
    TProjectArchive archive;
    // Looks for the entry without deciphering it, so true does not mean that Load will accept a
    // given password.
    return archive.Read(projectFile) && archive.FindByExtension(extension_);
}

bool TProjectSettings::Load(const TPath& projectFile, const std::string& password)
{
    // Runs ahead of the checks so that a descendant's Clear has taken effect when the load fails
    // too.
    Clear();
    TProjectArchive archive;
    TScratchFolder dir;
    TZelXmlFiller xml;
    const TArchiveEntry* entry = archive.Read(projectFile) ? archive.FindByExtension(extension_) : nullptr;
    if (!entry || !dir.isValid() || ReadProjectDocument(*entry, password, xml, QStringToPath(dir.path())) != psLoaded)
        return false;
    ReadFromXml(xml);
    return true;
}

bool TProjectSettings::Save(const TPath& projectFile, const std::string& password) const
{
    try {
        // The project's file is also a book other programs save: its save lock, from the read to the rename.
        const TFileSaveLock lock(projectFile);
        if (!lock.IsLocked())
            throw std::runtime_error(lock.Error());
        TProjectArchive archive;
        if (!archive.Read(projectFile))
            throw std::runtime_error(PathToAnsi(projectFile) + " is no project archive");
        TScratchFolder dir;
        TZelXmlFiller xml;
        xml.SetFilename((QStringToPath(dir.path()) / SettingsFileName(projectFile, extension_)).Bytes());
        xml.Clear();
        WriteToXml(xml);
        // Removal goes by extension, not by name: once a project is renamed from a to b, its
        // archive still holds "a.vie", and Put alone would leave that beside the new "b.vie".
        archive.RemoveByExtension(extension_);
        archive.Put(SettingsFileName(projectFile, extension_), XmlDocumentBytes(xml, password));
        archive.Write(projectFile);
        return true;
    } catch (const std::exception& e) {
        DebugTraceFmt("TProjectSettings.Save exception: %s, %s", {typeid(e).name(), e.what()}, 0, false);
        return false;
    }
}

bool TProjectSettings::ChangePassword(const TPath& projectFile, const std::string& oldPassword,
                                      const std::string& newPassword) const
{
    if (oldPassword == newPassword)
        return true;
    try {
        const TFileSaveLock lock(projectFile);   // taken already when the project's save asks
        if (!lock.IsLocked())
            throw std::runtime_error(lock.Error());
        TProjectArchive archive;
        TScratchFolder dir;
        TZelXmlFiller xml;
        TArchiveEntry* entry = archive.Read(projectFile) ? archive.FindByExtension(extension_) : nullptr;
        if (!entry || ReadProjectDocument(*entry, oldPassword, xml, QStringToPath(dir.path())) != psLoaded)
            return false;
        // The entry points into the archive, so the Write below carries the new data out under the
        // entry's old name. ReadFromXml and WriteToXml take no part.
        entry->Data = XmlDocumentBytes(xml, newPassword);
        archive.Write(projectFile);
        return true;
    } catch (const std::exception& e) {
        DebugTraceFmt("TProjectSettings.ChangePassword exception: %s, %s", {typeid(e).name(), e.what()}, 0, false);
        return false;
    }
}
