// An administrator's tool through the program's own start in global mode:
// the tools of config.xml are listed in the flat view's context menu, and
// the entry starts the program file the settings name, in a folder whose
// name holds letters the 8-bit page lacks, with the appliance's fields as
// its arguments.

#include "console/views/FFlatView.h"
#include "console/views/OFlatGridModel.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/views/tests/ProgramStartPlaces.h"

#include "commonlib/FileSystemName.h"
#include "tests/support/LaunchRecords.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tool entries of the flat view's context menu for client alone selected, by caption.
std::vector<QAction*> ToolEntries(TforMain& main, TClient* client, QMenu& menu)
{
    auto* view = qobject_cast<TforFlatView*>(main.Views().FindViewForm(vtFlat));
    if (view == nullptr) {
        ADD_FAILURE() << "no flat view";
        return {};
    }
    for (int row = 0; row < view->model->rowCount(); ++row)
        if (view->model->ClientAt(view->model->index(row, 0)) == client)
            view->grid->selectionModel()->select(view->model->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto* context = view->findChild<TdmContextMenus*>();
    if (context == nullptr) {
        ADD_FAILURE() << "no context menu";
        return {};
    }
    TContextualItems items = context->BuildInto(menu);
    context->Update(view->SelectedClients(), items);
    std::vector<QAction*> entries;
    for (QAction* entry : items.Item(cmtMenuTools)->menu()->actions())
        if (IsExternalToolTag(MenuTag(entry)))
            entries.push_back(entry);
    return entries;
}

TEST(ExternalToolStart, TheMenuEntryStartsTheProgramFileOfTheSettings)
{
    App();
    TProgramStartPlaces places(9, {"-GLOBAL"});
    ASSERT_NE(places.emulator, nullptr);
    const QString folder = QDir::home().filePath(QString::fromUtf8(
        "\xd0\x98\xd0\xbd\xd1\x81\xd1\x82\xd1\x80\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b \xc5\x81\xc3\xb3\x64\xc5\xba \xe7\x8e\x8b"));
    const QString first = folder + "/first", second = folder + QString::fromUtf8("/\xd0\xb2\xd1\x82\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb9");
    for (const QString& program : {first, second})
        WriteRecordingProgram(QFile::encodeName(program).toStdString(), LAUNCH_RECORDER_PROGRAM);
    const std::string record = QFile::encodeName(places.dir.filePath("record.txt")).toStdString();
    qputenv("LAUNCH_RECORD_FILE", record.c_str());
    // The settings file as the other tests of the program find it, put back at the end.
    const QString settings = PathToQString(TGlobalConfig().UserFileName());
    QByteArray before;
    if (QFile file(settings); file.open(QIODevice::ReadOnly))
        before = file.readAll();
    {
        TGlobalConfig config;
        config.ExternalTools = {{"Zfirst", QStringToPath(first), "-a $ADDRESS$"},
                                {"Second", QStringToPath(second), "--name \"$NAME$\" -l $LOGIN$"}};
        config.Save();
    }

    WalkANewProject(places, [&](TforMain& main) {
        auto made = std::make_unique<TClient>("paris 9");
        made->SetAddress("192.0.2.9");
        made->SetLogin("admin");
        TClient* client = main.Project().AddClient(std::move(made));
        main.Views().NotifyClientAdded(client);
        QMenu menu;
        const std::vector<QAction*> entries = ToolEntries(main, client, menu);
        std::vector<QString> captions;
        for (const QAction* entry : entries)
            captions.push_back(entry->text());
        ASSERT_EQ(captions, (std::vector<QString>{"Second", "Zfirst"}));   // by name
        entries[0]->trigger();
        // The recorder names the file it was started as, as the disk names it.
        EXPECT_EQ(TakeLaunchRecords(record, 1),
                  (std::vector<std::string>{"arg:" + QFile::encodeName(second).toStdString(), "arg:--name",
                                            "arg:paris 9", "arg:-l", "arg:admin", "end"}));
        entries[1]->trigger();
        EXPECT_EQ(TakeLaunchRecords(record, 1),
                  (std::vector<std::string>{"arg:" + QFile::encodeName(first).toStdString(), "arg:-a",
                                            "arg:192.0.2.9", "end"}));
    });
    qunsetenv("LAUNCH_RECORD_FILE");
    QFile::remove(settings);
    if (QFile file(settings); !before.isEmpty() && file.open(QIODevice::WriteOnly))
        file.write(before);
}

} // namespace
