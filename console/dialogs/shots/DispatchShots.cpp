// Draws the deployment forms over a project of a dozen appliances in three
// topologies into PNG files for a person to look at:
// cockpit-dispatch-shots FOLDER.
#include "console/dialogs/FGeneralSelection.h"
#include "console/dialogs/FGenericDispatch.h"
#include "console/dialogs/FGenericTransfer.h"
#include "console/dialogs/FQosDispatch.h"
#include "console/dialogs/FSlotDispatch.h"
#include "console/dialogs/FWizardSlotFilterV9Dispatch.h"
#include "console/dialogs/FZelDispatch.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"

#include "commonlib/AnsiText.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include <map>
#include <string>

namespace {

// Fills a project with sample appliances in three topologies, then draws the deployment dialogs,
// the selection window, the option forms and the transfer window over it. Most dispatch dialogs
// share one job and one list of destinations: the job is loaded first, then the destinations are
// added, then the picture is taken. The slot filter wizard takes its source from the project's own
// dispatching instead, so that is set before the wizard is built. Each window lives in a block of
// its own and is destroyed before the next block starts, while the project and the shared job last
// until the end.
void Fill(TProject& project)
{
    struct TSite {
        const char* topology;
        const char* name;
        const char* version;
        const char* firmware;
        bool enabled;
    };
    const TSite sites[] = {
        {"Paris headquarters", "paris-core-01", "9", "9.1.4", true}, {"Paris headquarters", "paris-core-02", "9", "9.1.4", true},
        {"Paris headquarters", "paris-dmz-01", "9", "9.1.4", true},  {"Paris headquarters", "paris-lab", "9", "9.1.4", false},
        {"Lyon branch", "lyon-edge-01", "9", "9.1.4", true},         {"Lyon branch", "lyon-edge-02", "9", "9.1.4", true},
        {"Lyon branch", "lyon-old-dc", "1", "5.0.2", true},          {"Remote sites", "brest-store", "9", "9.1.2", true},
        {"Remote sites", "nice-store", "9", "9.1.2", true},          {"Remote sites", "lille-store", "6", "8.0.3", true},
        {"Remote sites", "nantes-store", "9", "9.1.4", true},        {"Remote sites", "rennes-store", "9", "9.1.4", true},
        {"Remote sites", "Besançon - entrepôt frigorifique nord, quai n°14", "9", "9.1.4", true},
    };
    int n = 1;
    std::map<std::string, TTopology*> topologies;
    for (const TSite& site : sites) {
        // The reference points into the map, where a new key starts as a null pointer. The first
        // site of a topology therefore creates it and stores it for the sites that follow.
        // Topologies are created in table order: Paris, Lyon, then the remote sites.
        TTopology*& topology = topologies[site.topology];
        if (!topology)
            topology = project.AddTopology(project.Root(), site.topology);
        // The names are held in the project's code page, as typed in the console.
        auto client = std::make_unique<TClient>(QStringToAnsi(QString::fromUtf8(site.name)));
        client->SetObjectType(KindFromStoredName("TVU250"));
        client->SetAddress("10.20." + std::to_string(n / 4) + "." + std::to_string(n));
        client->Description = std::string("Firewall of ") + site.name;
        client->Enabled = site.enabled;
        // The version and firmware set the appliances apart, as all of them have the same kind.
        // Most are at version 9, lille-store is at 6 and lyon-old-dc at 1.
        client->Attributs().SetValue("CommandVersion", site.version);
        client->Attributs().SetValue("Firmware", site.firmware);
        // The project owns the client, and the topology lists the same object through the pointer
        // that AddClient returns.
        topology->Entities().Add(project.AddClient(std::move(client)));
        ++n;
    }
    project.Root().Topologies().GetTopology(0)->Description = "Head office and data centre";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    TProject project;
    Fill(project);
    bool ok = true;

    TDispatching job;
    // The source is looked up by name, so it must match an entry of the table in Fill.
    job.SetSource(project.Clients().FindByName("paris-core-01", false));
    TClientList destinations;
    // Names go through the same conversion as in Fill, without which the accented one would not
    // match. The list mixes firmware 9.1.4, 9.1.2 and 8.0.3, so the dialogs have unlike
    // destinations to show.
    for (const char* name : {"lyon-edge-01", "lyon-edge-02", "brest-store", "nice-store", "lille-store",
                             "Besançon - entrepôt frigorifique nord, quai n°14"})
        destinations.Add(project.Clients().FindByName(QStringToAnsi(QString::fromUtf8(name)), false));
    {
        TforObjectsBaseDispatch dialog(project, job);
        dialog.LoadFromJob();
        // The destinations the user adds are listed even when they cannot take the deployment (shown in red).
        dialog.frmClientList->AddClients(destinations);
        ok &= ShowAndShoot(dialog, folder + "/objects-dispatch.png");
    }
    {
        TforGeneralSelection selection(project, kSelectTopologies | kSelectClients, true, false, {});
        // Page 1 holds the tree and page 0 the flat list. Both pictures come from the same dialog,
        // so the boxes ticked here are set before either is taken.
        selection.pcMain->setCurrentIndex(1);
        // Topologies appear in the order Fill created them, which puts Lyon at index 1. The test
        // skips the tick when the tree has no such item.
        if (QTreeWidgetItem* lyon = selection.tvTopology->topLevelItem(1))
            lyon->setCheckState(0, Qt::Checked);
        // Only one appliance of Paris is ticked, against the whole of Lyon. The count is tested
        // first because child(1) is null when there are fewer than two children.
        if (QTreeWidgetItem* paris = selection.tvTopology->topLevelItem(0); paris && paris->childCount() > 1)
            paris->child(1)->setCheckState(0, Qt::Checked);
        ok &= ShowAndShoot(selection, folder + "/general-selection-tree.png");
        selection.pcMain->setCurrentIndex(0);
        ok &= ShowAndShoot(selection, folder + "/general-selection-flat.png");
    }
    {
        TfrmObjectDispatchOptions options;
        options.cbCopyObjects->setChecked(true);
        options.cbCleanCopy->setChecked(true);
        options.cbMerge->setChecked(true);
        // The width is fixed, and the height comes from the size hint once the boxes are ticked.
        options.resize(460, options.sizeHint().height());
        ok &= ShowAndShoot(options, folder + "/object-dispatch-options.png");
    }
    {
        TforQosDispatch dialog(project, job);
        dialog.LoadFromJob();
        dialog.frmClientList->AddClients(destinations);
        ok &= ShowAndShoot(dialog, folder + "/qos-dispatch.png");
    }
    {
        TforSlotDispatch dialog(project, job, 1, false);
        dialog.LoadFromJob();
        dialog.frmClientList->AddClients(destinations);
        ok &= ShowAndShoot(dialog, folder + "/slot-dispatch.png");
    }
    {
        TforZelDispatch dialog(project, job);
        dialog.LoadFromJob();
        dialog.frmClientList->AddClients(destinations);
        ok &= ShowAndShoot(dialog, folder + "/zel-dispatch.png");
        // A job of its own carries the older source, so the shared job keeps paris-core-01 for the
        // script dialog that follows. This source has command version 1 and firmware 5.0.2, and no
        // destinations are added.
        TDispatching older;
        older.SetSource(project.Clients().FindByName("lyon-old-dc", false));
        TforZelDispatch olderDialog(project, older);
        olderDialog.LoadFromJob();
        ok &= ShowAndShoot(olderDialog, folder + "/zel-dispatch-older.png");
    }
    {
        // The script is a property of the project, not of the job, and is set before the dialog is
        // built.
        project.ScriptFileName = "/home/admin/scripts/night-maintenance.script";
        TforScriptDispatch dialog(project, job);
        dialog.LoadFromJob();
        dialog.frmClientList->AddClients(destinations);
        ok &= ShowAndShoot(dialog, folder + "/script-dispatch.png");
    }
    {
        for (const char* name : {"brest-store", "nice-store"})
            project.Clients().FindByName(name, false)->Attributs().SetValue("Firmware", "9.1.2");
        // The wizard's constructor takes no job, so source and slot are set in the project's own
        // dispatching beforehand.
        project.Dispatching.SetSource(project.Clients().FindByName("brest-store", false));
        project.Dispatching.DestinationSlotNumber = 3;
        TforWizardSlotFilterV9Dispatch wizard(project, nullptr, nullptr, false);
        wizard.setWindowTitle("Filtering slot deployment");
        wizard.show();
        wizard.frmClientList->AddClients(destinations);
        // Pages count from 0 and file names from 1, so page 0 becomes slot-filter-wizard-1.png.
        for (int page = 0; page < wizard.PageCount(); ++page) {
            wizard.ShowPage(page);
            ok &= ShowAndShoot(wizard, folder + QString("/slot-filter-wizard-%1.png").arg(page + 1));
        }
    }
    {
        // The wizard block left brest-store as the source. It is set back to paris-core-01, the
        // appliance named in the window title below.
        project.Dispatching.SetSource(project.Clients().FindByName("paris-core-01", false));
        // Declared before the window that receives it, so it is destroyed after that window.
        TTransferUi ui;
        TforGenericTransfer transfer(project, nullptr, ui);
        transfer.setWindowTitle("Objects base transfer - paris-core-01 [10.20.0.1]");
        // The status text and the 40 on the bar are written by hand to give the look of a transfer
        // under way.
        transfer.panStatus->setText("Getting objects database...");
        transfer.pbProgress->setValue(40);
        ok &= ShowAndShoot(transfer, folder + "/objects-transfer.png");
    }
    {
        TforSlotDispatchOptions options(true);
        ok &= ShowAndShoot(options, folder + "/slot-dispatch-options.png");
    }
    return ok ? 0 : 1;
}
