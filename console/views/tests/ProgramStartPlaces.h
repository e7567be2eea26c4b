#pragma once

// The places a test gives the program's own start (StartCockpit): an
// appliance of an emulated farm at a command version, whose authority lies in
// the folder the start trusts, and the command line; what the start leaves in
// the process is undone at the end, so that the next tests of the program
// trust their own emulators again.

#include "console/views/CockpitStart.h"
#include "console/views/FFlatView.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelParams.h"
#include "firewall/modules/src/OTrust.h"
#include "firewall/modules/src/SessionUi.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/support/SettingsTrust.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TProgramStartPlaces {
public:
    // areas: files (name, text) that the appliance's store holds beside the shipped state.
    TProgramStartPlaces(int commandVersion, const std::vector<std::string>& commandLine,
                        const std::vector<std::pair<std::string, std::string>>& areas = {})
    {
        namespace fs = std::filesystem;
        std::string state = appliance::ApplianceEmulator::defaultState();
        if (!areas.empty()) {
            const fs::path copy = dir.filePath("state").toStdString();
            fs::copy(state, copy, fs::copy_options::recursive);
            for (const auto& [name, text] : areas)
                std::ofstream(copy / name, std::ios::binary) << text;
            state = copy.string();
        }
        farm_ = std::make_unique<appliance::ApplianceFarm>(state);
        std::string error;
        emulator = farm_->add(0, [commandVersion](appliance::Config& config) { config.commandVersion = commandVersion; },
                              &error);
        EXPECT_NE(emulator, nullptr) << error;
        // The appliances' authority beside the console, as its user puts it there.
        const QString authority = dir.filePath("program");
        EXPECT_TRUE(QDir().mkpath(authority));
        EXPECT_TRUE(InstallTrustInSettings(farm_->root(), QDir(authority).filePath("tavrik.ca")));
        start.AuthorityFolder = QStringToPath(authority);
        // The help installed beside it.
        const QString help = QDir(authority).filePath("Documents/Help");
        EXPECT_TRUE(QDir().mkpath(help));
        std::ofstream(QFile::encodeName(QDir(help).filePath("help_ENG.htm")).toStdString()) << "<html></html>";
        start.HelpFolder = QStringToPath(help);
        SetCommandLineParams(commandLine);
    }
    ~TProgramStartPlaces()
    {
        SetSessionUi(nullptr);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").remove("Trust");
        ConsoleAuthorityFile() = TPath();
        ClientCommands() = {};
        SetCommandLineParams({});
    }
    TProgramStartPlaces(const TProgramStartPlaces&) = delete;
    TProgramStartPlaces& operator=(const TProgramStartPlaces&) = delete;

    QTemporaryDir dir;
    appliance::ApplianceEmulator* emulator = nullptr;
    TCockpitStart start;   // its Run is the test's

private:
    std::unique_ptr<appliance::ApplianceFarm> farm_;
};

// The program's own start in global mode on the places, "New project" chosen
// in the start window; walk gets the main window, which then closes without
// saving the project.
inline void WalkANewProject(TProgramStartPlaces& places, const std::function<void(TforMain& main)>& walk)
{
    std::optional<ModalScript> start;
    start.emplace(std::vector<std::function<void(QWidget*)>>{[](QWidget* window) {
        ASSERT_EQ(window->objectName(), "forBeginChoice") << BoxText(window);
        QTest::keyClick(window->findChild<QWidget*>("spNewProject"), Qt::Key_Return);
    }});
    bool walked = false;
    places.start.Run = [&](TforMain& main) {
        EXPECT_EQ(start->Done(), 1u);
        start.reset();
        walked = true;
        walk(main);
        main.Project().SetModified(false);
        EXPECT_TRUE(main.close());
        return 0;
    };
    EXPECT_EQ(StartCockpit(places.start), 0);
    EXPECT_TRUE(walked);
}
