#include "console/shell/DM.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QCoreApplication>
#include <QImage>
#include <QFileInfo>
#include <QProcess>

#include <array>
#include <map>

namespace {

// The picture of each kind; the older appliance kinds show the generic appliance (3).
constexpr std::array<int8_t, kEntityKindCount> KindImages{
    3,  4,  3,  3,  5,  6,  9,  3,  3,  3,  3,  10, 10, 11, 11, 12, 13, 14, 15, 8,
    16, 7,  17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 20, 28, 29, 29, 3,  30, 30, 30,
    31, 32, 33, 34, 34, 35, 35, 36, 36, 36, 37, 37, 37, 38, 38, 38, 39, 39, 3,  -1,
};

std::string WithoutSwitchPrefix(const std::string& param)
{
    if (StartsWithStr(param, "--"))
        return param.substr(2);
    if (!param.empty() && (param[0] == '-' || param[0] == '/'))
        return param.substr(1);
    return param;
}

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

} // namespace

bool RunProgramFile(const TPath& path, const std::vector<std::string>& arguments)
{
    if (path.empty() || !QFileInfo(PathToQString(path)).isFile())
        return false;
    QStringList list;
    for (const std::string& argument : arguments)
        list << Q(argument);
    return QProcess::startDetached(PathToQString(path), list, QFileInfo(PathToQString(path)).absolutePath());
}

TdmResources::TdmResources(const std::vector<std::string>& params, const TPath& programFile,
                           const TPath& helpFolder)
    : programFile_(programFile)
    , helpFolder_(helpFolder)
{
    SetApplicationRepository(&trMain);
    trMain.OnMessageLoaded = [](TTranslatorRepository&) { TranslateCommonConsts(); };
    // F1 in any translated window, the module windows included.
    trMain.OnDisplayHelp = [this](QObject*, QObject*) { ShowHelp(); };
    std::string wanted;
    for (size_t i = 0; i + 1 < params.size(); ++i)
        if (SameText(WithoutSwitchPrefix(params[i]), "lang"))
            wanted = params[i + 1];
    if (wanted.empty() || !LoadLanguage(wanted)) {
        TTavrikConfiguration registry;
        registry.SetCockpitExePath(programFile_.Bytes());
        const std::string stored = registry.GetLanguageISO();
        const bool loaded = stored.empty() ? trMain.LoadUserLanguage() : LoadLanguage(stored);
        if (!loaded)
            LoadLanguage("ENG");
    }
    UpdateHelpPaths();
}

TdmResources::~TdmResources()
{
    SetApplicationRepository(nullptr);
}

bool TdmResources::LoadLanguage(const std::string& ext)
{
    const QFileInfo program(PathToQString(programFile_));
    return trMain.LoadFromFile(
        QStringToPath(program.absolutePath() + "/" + program.completeBaseName() + "." + Q(LowerCaseStr(ext))));
}

void TdmResources::UpdateHelpPaths()
{
    GlobalTranslationContainer().MessageCount();   // every built-in message reaches the repository
    const QString folder = (helpFolder_.empty() ? QFileInfo(PathToQString(programFile_)).absolutePath() + "/Documents/Help"
                                                : PathToQString(helpFolder_))
                           + "/";
    QString page = folder + "help_" + Q(trMain.GetCurrentLanguageExt()) + ".htm";
    if (!QFileInfo::exists(page))
        page = folder + "help_ENG.htm";
    HelpPage = QStringToPath(page);
    HelpDocument = QStringToPath(page.left(page.size() - 4) + ".pdf");
}

void TdmResources::ShowHelp() const
{
    if (!QFileInfo(PathToQString(HelpPage)).isFile()) {
        ZelShowMessage(Format(TranslateResourceString("The help is not installed: its page %s does not exist."),
                              {PathToAnsi(HelpPage)}),
                       kMessageWarning);
        return;
    }
    HandToBrowser(PathToQString(HelpPage), QCoreApplication::instance(), [page = HelpPage] {
        ZelShowMessage(Format(TranslateResourceString("No web browser could be started to show the help. Open this "
                                                      "file in a web browser: %s"),
                              {PathToAnsi(page)}),
                       kMessageWarning);
    });
}

bool TdmResources::RestartProgram() const
{
    return RunProgramFile(programFile_, RestartParams);
}

void TdmResources::RunExitRequests() const
{
    if (InstallOnExit)
        RunProgramFile(InstallerPath);
    else if (RestartOnExit)
        RestartProgram();
}

int TdmResources::KindImageIndex(int kind)
{
    return kind >= 0 && kind < kEntityKindCount ? KindImages[static_cast<size_t>(kind)] : -1;
}

QPixmap TdmResources::ObjectStateImage(int index)
{
    static const std::map<int, TTavrikRes> pictures{
        {1, nrCancel_16x16}, {2, nrRefresh_16x16}, {6, nrWarning_16x16}};
    static std::map<int, QPixmap> loaded;
    if (const auto it = loaded.find(index); it != loaded.end())
        return it->second;
    const auto picture = pictures.find(index);
    QImage image;
    if (picture == pictures.end() || !LoadResLibrary()
        || !LoadResBitmap(picture->second, &image, rs16x16, false, false, clNone))
        return {};
    return loaded.emplace(index, QPixmap::fromImage(image)).first->second;
}
