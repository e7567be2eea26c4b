#pragma once

// The console's shared resources for the whole run: the translation
// repository and the language chosen at start, the help files of that
// language, the pictures of the entity kinds, and the programs to start once
// the main window has closed.

#include "commonlib/FileSystemName.h"
#include "commonlib/TranslatorRepository.h"

#include <QPixmap>

#include <string>
#include <vector>

class TdmResources {
public:
    // params: the command-line parameters after the program's name; programFile:
    // the program beside which the translation files and the help folder lie;
    // helpFolder: the folder of the help pages, empty: the program's
    // "Documents/Help". The repository becomes the program's.
    TdmResources(const std::vector<std::string>& params, const TPath& programFile,
                 const TPath& helpFolder = TPath());
    ~TdmResources();
    TdmResources(const TdmResources&) = delete;
    TdmResources& operator=(const TdmResources&) = delete;

    TTranslatorRepository trMain;
    // "<help folder>/help_<language>.htm" ("ENG" when that page is missing), and its ".pdf".
    TPath HelpPage;
    TPath HelpDocument;

    // Restart or installer run after the main window has closed.
    bool RestartOnExit = false;
    std::vector<std::string> RestartParams;   // for instance "-MANAGER"
    bool InstallOnExit = false;
    TPath InstallerPath;

    // The help page handed to the browser; a warning with its path when the
    // page is not installed, or when no browser came up.
    void ShowHelp() const;
    // Starts the console again with RestartParams; false when its file is missing or it cannot start.
    bool RestartProgram() const;
    // What the main block does once the message loop has ended.
    void RunExitRequests() const;

    // The picture of a kind in the 48×48 kind pictures; -1 for kind 59.
    static int KindImageIndex(int kind);
    static int CharteImageWidth() { return 48; }
    static int CharteImageHeight() { return 48; }
    // The 16×16 picture of an object state (1 off, 2 working, 6 paused); a
    // null picture for the other numbers.
    static QPixmap ObjectStateImage(int index);

private:
    bool LoadLanguage(const std::string& ext);
    void UpdateHelpPaths();

    TPath programFile_;
    TPath helpFolder_;
};

// Starts the program file in its folder (an argument vector, never a command
// line); false when the path is empty, the file is missing or it cannot start.
bool RunProgramFile(const TPath& path, const std::vector<std::string>& arguments = {});
