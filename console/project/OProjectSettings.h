#pragma once

// A settings document kept as an entry of a project archive (".vie" for the
// open views, ".dsk" for the desktop), enciphered under the project password
// when there is one. Descendants fill and read the document.

#include "commonlib/FileSystemName.h"

#include <QByteArray>

#include <string>

class TZelXmlFiller;

class TProjectSettings {
public:
    explicit TProjectSettings(std::string extension) : extension_(std::move(extension)) {}
    // 0 ".vie", 1 ".dsk".
    explicit TProjectSettings(int kind) : extension_(kind == 0 ? ".vie" : ".dsk") {}
    virtual ~TProjectSettings() = default;

    const std::string& Extension() const { return extension_; }

    virtual void ReadFromXml(TZelXmlFiller& xml) {}
    virtual void WriteToXml(TZelXmlFiller& xml) const {}
    virtual void Clear() {}

    // The archive has an entry with the settings extension.
    bool Exists(const TPath& projectFile) const;
    // False (settings cleared) when the entry is missing, the password is wrong or the archive unreadable.
    bool Load(const TPath& projectFile, const std::string& password);
    // Replaces the entry; false on any error (the archive then stays as it was).
    bool Save(const TPath& projectFile, const std::string& password) const;
    // True at once for equal passwords; false when the entry is missing or the old password fails.
    bool ChangePassword(const TPath& projectFile, const std::string& oldPassword,
                        const std::string& newPassword) const;

private:
    std::string extension_;
};

// The project file's name without its folder, with the extension replaced, as an archive entry names it (UTF-8).
std::string SettingsFileName(const TPath& projectFile, const std::string& extension);
