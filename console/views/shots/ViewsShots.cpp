// Draws the flat view over a project of two dozen appliances in three
// topologies, in their various states, flat and grouped by model, with its
// context menu and the icon legend, and the topological view of the same
// project with one topology's diagram, its hint and its dialogs, into PNG
// files for a person to look at:
// cockpit-views-shots FOLDER.
#include "console/views/FChooseFirewall.h"
#include "console/views/FFilterBuilder.h"
#include "console/views/FFlatView.h"
#include "console/views/FIndicateurHint.h"
#include "console/views/FLinkStyle.h"
#include "console/views/FrTopology.h"
#include "console/views/FTopoView.h"
#include "console/views/OFlatGridModel.h"
#include "console/views/OTopoTreeModel.h"

#include "console/project/OClientDataSource.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/ZelGridStyles.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

namespace {

// One pass of the event loop can post further events, such as a layout change that asks for a
// repaint, so several passes run before a picture is taken. The count is fixed, so the wait ends
// even while something keeps posting events.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// One appliance of the sample project. The text fields must not be null. An empty firmware means
// that no version, serial number or status is filled in.
struct TSite {
    // Both the topology the appliance is put in and the text of its Location, which the filter
    // shot compares.
    const char* topology;
    const char* name;
    const char* address;
    const char* model;
    const char* firmware;
    TReachableObjectState reach;
    int ha;   // 0 none, 1 active, 2 error
    bool enabled, monitored;
};

// The order of the rows matters. The first row to name a topology creates it, and later code
// reaches the three by index: 0 for Paris, 1 for Lyon, 2 for the remote sites. A row's position
// also fixes its serial, from which passwords, contracts, levels and alarms are derived, so a row
// put in the middle changes the pictures of those after it.
const TSite kSites[] = {
    {"Paris headquarters", "paris-core-01", "10.10.0.1", "TVU1100", "9.1.4", osReachable, 1, true, true},
    {"Paris headquarters", "paris-core-02", "10.10.0.2", "TVU1100", "9.1.4", osReachable, 1, true, true},
    {"Paris headquarters", "paris-dmz-01", "10.10.1.1", "TVU800", "9.1.4", osReachable, 0, true, true},
    {"Paris headquarters", "paris-lab", "10.10.9.10", "TVU70", "8.0.3", osUnreachable, 0, true, true},
    {"Paris headquarters", "paris-vpn", "10.10.2.1", "TVU450", "9.1.2", osReachable, 2, true, true},
    {"Paris headquarters", "paris-wifi-guest", "10.10.9.9", "TVU70 W", "9.0.1", osReachable, 0, true, false},
    {"Paris headquarters", "paris-backup", "10.10.0.100", "TVU800", "9.1.4", osWorking, 0, true, true},
    {"Lyon branch", "lyon-edge-01", "10.20.0.1", "TVU250", "9.1.4", osReachable, 1, true, true},
    {"Lyon branch", "lyon-edge-02", "10.20.0.2", "TVU250", "9.1.4", osReachable, 1, true, true},
    {"Lyon branch", "lyon-warehouse", "10.20.5.1", "TVU120", "8.1.0", osUnreachable, 0, true, true},
    {"Lyon branch", "lyon-office-2", "10.20.3.1", "TVU120 W", "9.0.1", osReachable, 0, true, true},
    {"Lyon branch", "lyon-old-dc", "10.20.9.1", "TV1000", "", osNone, 0, false, false},
    {"Lyon branch", "lyon-shop-01", "10.20.10.1", "TVU70", "9.1.2", osReachable, 0, true, true},
    {"Remote sites", "brest-store", "192.168.14.1", "TVU70", "9.1.4", osReachable, 0, true, true},
    {"Remote sites", "nice-store", "192.168.16.1", "TVU70", "9.1.4", osReachable, 0, true, true},
    {"Remote sites", "lille-store", "192.168.12.1", "TVU70", "9.0.1", osUnreachable, 0, true, true},
    {"Remote sites", "nantes-store", "192.168.13.1", "TVU70 W", "9.1.4", osReachable, 0, true, true},
    {"Remote sites", "rennes-store", "192.168.15.1", "TVU70", "", osNone, 0, true, true},
    {"Remote sites", "toulouse-store", "192.168.9.1", "TVU120", "9.1.2", osReachable, 0, true, true},
    {"Remote sites", "bordeaux-store", "192.168.10.1", "TVU120", "8.0.3", osReachable, 0, true, false},
    {"Remote sites", "strasbourg-kiosk", "192.168.11.1", "TV30", "", osNone, 0, false, true},
    {"Remote sites", "grenoble-store", "192.168.17.1", "TVU70", "9.1.4", osWorking, 0, true, true},
};

// Fills the project directly and tells no view about it, so a view that is to show the data is
// opened afterwards. Each row becomes a client owned by the project and listed in its topology;
// some clients are then moved to sub-topologies.
void FillProject(TProject& project)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    project.SuperviceConfigState = true;
    // Counts up by one for each row, 117 for paris-core-01 to 138 for grenoble-store. The
    // remainders taken of it below vary the rows without any randomness, so each run gives the
    // same data.
    int serial = 117;
    for (const TSite& site : kSites) {
        // Stays null when no topology directly under the root bears the name yet; the row then
        // creates it.
        TTopology* topology = nullptr;
        for (int i = 0; i < project.Root().Topologies().Count(); ++i)
            if (project.Root().Topologies().GetTopology(i)->Name == site.topology)
                topology = project.Root().Topologies().GetTopology(i);
        if (!topology)
            topology = project.AddTopology(project.Root(), site.topology);
        auto client = std::make_unique<TClient>(site.name);
        client->SetObjectType(KindFromStoredName(site.model));
        client->SetAddress(site.address);
        client->SetLogin("admin");
        // Leaves four appliances without a password: serials 120, 125, 130 and 135, which are
        // paris-lab, lyon-edge-02, brest-store and toulouse-store.
        if (serial % 5 != 0)
            client->SetPassword("not shown");
        client->ReachableState = site.reach;
        client->Enabled = site.enabled;
        client->MonitoringOn = site.monitored;
        client->Company = "Example Retail";
        client->Location = site.topology;
        client->Description = std::string("Firewall of ") + site.name;
        client->Custom[0] = serial % 3 == 0 ? "contract 2027" : "contract 2026";
        if (*site.firmware) {
            client->Attributs().SetValue("Firmware", site.firmware);
            client->Attributs().SetValue("CommandVersion", site.firmware[0] == '9' ? "9" : "6");
            client->Attributs().SetValue("OtherPartitionVersion", serial % 4 == 0 ? "" : "9.0.1");
            // Drops the first two characters of the model, so TVU1100 with serial 117 gives
            // VU1100A1206000117. A model shorter than two characters would make substr throw.
            client->SetSerial("V" + std::string(site.model).substr(2) + "A1206000" + std::to_string(serial));
        }
        // With ha at 0 neither attribute is set. The texts are taken from the message table by
        // number, not written out here.
        if (site.ha) {
            client->Attributs().SetValue("HA", messages.GetMessage(1473));
            client->Attributs().SetValue("HA Status", messages.GetMessage(site.ha == 1 ? 1483 : 2265));
        }
        // Holds for serials 118, 121, 124 and so on up to 136. The even ones among them, 118, 124,
        // 130 and 136, also get a modified file, so both cases appear in the grid.
        if (serial % 3 == 1) {
            client->SuperviseFirewallCheckDate = 46000.0;
            if (serial % 2 == 0)
                client->ModifiedFiles.Add("Filter/05");
        }
        // An appliance without firmware or out of reach gets no status at all, so the views also
        // have rows with nothing measured.
        if (*site.firmware && site.reach != osUnreachable) {
            // Spreads neighbouring rows apart. For serial 117 the seed is 4329: 4329 % 83 + 3
            // gives a system status of 16/100, and 4329 % 47 + 2 a security status of 7/100. The
            // remainders keep the first within 3 to 85 and the second within 2 to 48.
            const int seed = serial * 37;
            client->Status.SetSystemStatus(std::to_string(seed % 83 + 3) + "/100");
            client->Status.SetSecurityStatus(std::to_string(seed % 47 + 2) + "/100");
            client->Status.BootDate = 46000.0;
            for (size_t part = 0; part < client->Status.SystemDetails.size(); ++part) {
                // Each part is shifted by 29, so the levels of one appliance differ. For seed 4329
                // part 0 gets 69 and part 1 gets 27; the level stays within 0 to 70.
                const int32_t level = int32_t((seed + 29 * part) % 71);
                client->Status.SystemDetails[part] = {level, level};
            }
            for (size_t part = 0; part < client->Status.SecurityDetails.size(); ++part) {
                const int32_t level = int32_t((seed + 13 * part) % 43);
                client->Status.SecurityDetails[part] = {level, level};
            }
            // Both identifiers are set twice, first to a value common to all appliances, then to
            // one that may be higher. Serial 124 goes from 1000 to 1005 (124 % 7 is 5) and from
            // 5000 to 5012 (124 % 5 * 3). Serial 125 stays at 1000 and 5000.
            client->Status.SetCurrentMajorId(1000);
            client->Status.SetCurrentMinorId(5000);
            client->Status.SetCurrentMajorId(1000 + (serial % 4 == 0 ? serial % 7 : 0));
            client->Status.SetCurrentMinorId(5000 + serial % 5 * 3);
        }
        ++serial;
        // The project takes ownership and client is empty from here on. The topology is given the
        // plain pointer that AddClient returns.
        TClient* added = project.AddClient(std::move(client));
        topology->Entities().Add(added);
    }
    // Sub-topologies: the Paris data centre and the western stores.
    TTopology& paris = *project.Root().Topologies().GetTopology(0);
    TTopology* centre = project.AddTopology(paris, "Data centre");
    for (int i = 0; i < 2; ++i) {
        // Item 0 is taken both times: once the first core is removed, the second has moved up to
        // its place. An index that followed i would skip it.
        TEntity* core = paris.Entities().GetItem(0);
        paris.Entities().Remove(core);
        centre->Entities().Add(core);
    }
    TTopology& remote = *project.Root().Topologies().GetTopology(2);
    TTopology* west = project.AddTopology(remote, "West");
    for (const char* name : {"brest-store", "nantes-store", "rennes-store"}) {
        // The result is used without a check, so each name in the list must be that of a row in
        // kSites. The store is removed from the old topology before it is added to the new one;
        // its Location still reads "Remote sites".
        TEntity* store = project.Clients().FindByName(name, false);
        remote.Entities().Remove(store);
        west->Entities().Add(store);
    }
    project.Root().Topologies().GetTopology(0)->Description = "Head office, two floors and the data centre";
    project.AlarmIndicator = 2;
    // Comes last, after the changes above, so that the filled project counts as unmodified.
    project.SetModified(false);
}

// Lets the window finish its layout and painting before the grab. Callers join the result with &=,
// which still runs the call after an earlier failure, so one picture that can't be written does
// not stop the others.
bool Save(QWidget& window, const QString& file)
{
    Settle();
    return SaveShot(window.grab(), file);
}

} // namespace

// Returns 0 when no picture failed to save, 1 when one did, and 2 when a view or the diagram frame
// the steps need is not there. The steps build on one another: each leaves the window in the state
// the next one starts from.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;
    // The views are registered before DisplayView asks for them by type.
    RegisterFlatView();
    RegisterTopologicalView();
    TforMain main(true);
    main.resize(1280, 760);
    main.show();
    FillProject(main.Project());
    main.DisplayView(vtFlat, true);
    auto* view = qobject_cast<TforFlatView*>(main.Views().FindViewForm(vtFlat));
    if (!view)
        return 2;
    ok &= Save(main, folder + "/flat-view.png");

    view->grid->sortByColumn(TClientDataSource::cnAddress, Qt::AscendingOrder);
    view->GroupBy(TClientDataSource::cnModel);
    ok &= Save(main, folder + "/flat-view-grouped.png");

    // The grids font and a row colour changed in the settings, taken by the open grid.
    {
        TTavrikConfiguration settings;
        // The three values are read before they are overwritten and written back at the end of the
        // block. A return added in between would leave the changed settings behind.
        const std::string fontName = settings.GetGridsFontName();
        const int fontSize = settings.GetGridsFontSize();
        const TColor odd = settings.GetColorOdd();
        settings.SetGridsFontName("DejaVu Serif");
        settings.SetGridsFontSize(11);
        settings.WriteInteger("ColorOdd", 0xD0F0FF);
        ReapplyGridStyles();
        ok &= Save(main, folder + "/flat-view-grouped-grid-font.png");
        settings.SetGridsFontName(fontName);
        settings.SetGridsFontSize(fontSize);
        settings.WriteInteger("ColorOdd", odd);
        // Puts the open grid back to its former look, or the pictures that follow would keep the
        // serif font and the row colour.
        ReapplyGridStyles();
    }

    // Minus one stands for no column, so the rows are flat again and row 2 below is an appliance.
    view->GroupBy(-1);
    {
        TforFilterBuilder builder(FlatFilterColumns(), FlatFilterCaptions(), &main);
        builder.AddCondition({TClientDataSource::cnLocation, foEquals, "Remote sites"});
        builder.AddCondition({TClientDataSource::cnAddress, foGreaterOrEqual, "192.168.12.1"});
        // The underscore matches any one character, so both "contract 2026" and "contract 2027"
        // pass.
        builder.AddCondition({TClientDataSource::cnCustom1, foLike, "contract 202_"});
        builder.show();
        ok &= Save(builder, folder + "/filter-builder.png");
        view->ApplyFilter(builder.Filter());
        ok &= Save(main, folder + "/flat-view-filtered.png");
        // An empty filter brings all the rows back before one is picked by its position.
        view->ApplyFilter({});
    }
    view->grid->selectionModel()->select(view->model->index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Set before the menu is asked for, because a menu that runs its own event loop returns only
    // once it is closed. The timer fires inside that loop, takes the picture and closes the menu.
    // When no menu is up it does nothing, and ok is left as it was.
    QTimer::singleShot(300, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ok &= SaveShot(menu->grab(), folder + "/flat-view-menu.png");
            menu->close();
        }
    });
    view->grid->customContextMenuRequested(view->grid->visualRect(view->model->index(2, 3)).center());

    // The same order as for the menu: the timer has to be running before the modal legend opens,
    // and it accepts the legend so that ShowLegend can return.
    QTimer::singleShot(300, [&] {
        if (auto* legend = qobject_cast<TforLegend*>(QApplication::activeModalWidget())) {
            ok &= SaveShot(legend->grab(), folder + "/icon-legend.png");
            legend->accept();
        }
    });
    ShowLegend(view);

    main.DisplayView(vtFlat, false);
    main.DisplayView(vtTopological, true);
    auto* topo = qobject_cast<TforTopologicalView*>(main.Views().FindViewForm(vtTopological));
    if (!topo)
        return 2;
    TTopology* lyon = main.Project().Root().Topologies().GetTopology(1);
    topo->FocusTopology(lyon);
    ok &= Save(main, folder + "/topological-view.png");

    // The Lyon diagram laid out by hand: a switch in the middle, a note, a link to the stores.
    TfrmTopology* frame = topo->Frame;
    if (!frame)
        return 2;
    // Answers in place of the user when PlaceKind needs a new entity. The kind chooses the name: a
    // note gets its text, 24 "Internet", and other kinds, here 27, "core-switch". A topology link
    // also needs the ID of the topology it leads to.
    frame->EditNewEntity = [&](uint8_t kind) -> std::unique_ptr<TEntity> {
        if (kind == kKindTopology) {
            auto link = std::make_unique<TTopologyEntity>("Remote sites");
            link->TopologyID = main.Project().Root().Topologies().GetTopology(2)->ID;
            return link;
        }
        return std::make_unique<TEntity>(kind, kind == kKindNote ? "Racks B3/B4, 2nd floor"
                                               : kind == 24      ? "Internet"
                                                                 : "core-switch");
    };
    frame->PlaceKind(27, QPointF(250, 170));
    frame->PlaceKind(24, QPointF(250, 15));
    frame->PlaceKind(kKindNote, QPointF(420, 420));
    frame->PlaceKind(kKindTopology, QPointF(430, 15));
    // One place for each of the six Lyon appliances, given out in the order in which the frame
    // lists them.
    const QPointF places[] = {{20, 15}, {20, 170}, {20, 330}, {250, 330}, {450, 210}, {140, 440}};
    std::vector<TDiagramObject*> objects;
    for (TDiagramObject* object : frame->Objects())
        if (dynamic_cast<TClient*>(object->Entity))
            objects.push_back(object);
    for (size_t i = 0; i < objects.size() && i < std::size(places); ++i)
        objects[i]->setPos(places[i]);
    // Finds the first object whose entity bears the name, or null; the callers check for null
    // before they use it.
    auto objectNamed = [&](const std::string& name) -> TDiagramObject* {
        for (TDiagramObject* object : frame->Objects())
            if (object->Entity && object->Entity->Name() == name)
                return object;
        return nullptr;
    };
    struct TShownLink {
        // Entity names, which must match those in the diagram exactly; a link whose end is not
        // found is skipped.
        const char *from, *to;
        int type;
        const char* label;
        // Both are narrowed when copied to the link, width to 0 to 255 and picture to a signed
        // byte, so that -1, for no picture, survives.
        int width, picture;
        bool arrow;
    };
    const TShownLink links[] = {{"core-switch", "lyon-edge-01", 0, "", 4, -1, false},
                                {"core-switch", "lyon-edge-02", 0, "", 4, -1, false},
                                {"lyon-edge-01", "lyon-edge-02", 0, "HA sync", 1, -1, false},
                                {"core-switch", "lyon-warehouse", 2, "ISDN backup", 1, -1, true},
                                {"core-switch", "lyon-office-2", 1, "wifi bridge", 1, 3, false},
                                {"core-switch", "lyon-old-dc", 0, "", 1, -1, false},
                                {"lyon-edge-01", "Internet", 4, "VPN to Paris", 4, 4, true},
                                {"Racks B3/B4, 2nd floor", "lyon-office-2", 0, "", 1, -1, false}};
    for (const TShownLink& shown : links) {
        // Replaced for each link before LinkObjects is called, since that call takes only the two
        // ends and the style has to come from here. Type 4 has its own colour; the others take
        // theirs from LinkTypeColor.
        frame->EditNewLink = [&](TDiagramLinkLayout& link) {
            link.Color = shown.type == 4 ? QColor(0xC0, 0x40, 0x90) : LinkTypeColor(shown.type);
            link.PenStyle = uint8_t(LinkPenStyle(shown.type));
            link.Label = shown.label;
            link.Width = uint8_t(shown.width);
            link.Picture = int8_t(shown.picture);
            link.DestArrow = shown.arrow;
            return true;
        };
        TDiagramObject* from = objectNamed(shown.from);
        TDiagramObject* to = objectNamed(shown.to);
        if (from && to)
            frame->LinkObjects(from, to);
    }
    frame->scene->clearSelection();
    ok &= Save(main, folder + "/topology-diagram.png");

    // A rubber band being drawn around the two edge appliances, and the end of a
    // selected link being dragged from the old data centre to the shop.
    QWidget* viewport = frame->FlowMain->viewport();
    // Sends one left-button event at a point of the scene, turned into viewport pixels, so it
    // still lands right when the view is scrolled. A move names no button of its own and shows the
    // pressed one through held; a release passes NoButton there. sendEvent returns after the event
    // is handled, so the next step sees its effect.
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        const QPoint point = frame->FlowMain->mapFromScene(at);
        QMouseEvent event(type, point, viewport->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    if (TDiagramObject* edge = objectNamed("lyon-edge-01")) {
        // Starts 12 to the left of the appliance and 8 above it, on empty ground, because a press
        // on the object itself would not start a band.
        const QPointF from = edge->SceneRect().topLeft() - QPointF(12, 8);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + QPointF(200, 260), Qt::LeftButton);
        // Taken between the move and the release, while the band is still on screen.
        ok &= Save(main, folder + "/topology-rubber-band.png");
        mouse(QEvent::MouseButtonRelease, from + QPointF(200, 260), Qt::NoButton);
        ok &= Save(main, folder + "/topology-rubber-band-selected.png");
    }
    TDiagramObject* oldDc = objectNamed("lyon-old-dc");
    TDiagramObject* shop = objectNamed("lyon-shop-01");
    // The conditional yields a copy of the links, or an empty list when either object is missing.
    // The copy keeps the loop valid while the release below moves a link away from this appliance.
    for (TDiagramLink* link : oldDc && shop ? oldDc->Links : std::vector<TDiagramLink*>{}) {
        frame->scene->clearSelection();
        link->setSelected(true);
        // The grabbed end is the one at the old data centre, whichever way the link was drawn.
        // Here the link runs from core-switch to lyon-old-dc, so it is the destination end.
        const QPointF end = link->Dest == oldDc ? link->DestPoint() : link->SourcePoint();
        mouse(QEvent::MouseButtonPress, end, Qt::LeftButton);
        // Stops halfway to the shop, so the picture shows the end in mid-drag.
        mouse(QEvent::MouseMove, (end + shop->SceneRect().center()) / 2, Qt::LeftButton);
        ok &= Save(main, folder + "/topology-link-end-drag.png");
        mouse(QEvent::MouseButtonRelease, shop->SceneRect().center(), Qt::NoButton);
        ok &= Save(main, folder + "/topology-link-end-moved.png");
        break;
    }

    frame->SetZoom(60);
    ok &= Save(main, folder + "/topology-diagram-zoom60.png");
    // Back to full size before the export and the hint.
    frame->SetZoom(100);
    ok &= frame->ExportPicture(folder + "/topology-export.jpg");

    // The hint over the first edge appliance, the link style and client choice dialogs.
    if (TDiagramObject* edge = objectNamed("lyon-edge-01")) {
        // The hint wants a screen position, so the centre of the object goes from scene to
        // viewport to global coordinates.
        frame->ShowHintFor(edge, frame->FlowMain->viewport()->mapToGlobal(
                                     frame->FlowMain->mapFromScene(edge->SceneRect().center())));
        ok &= SaveShot(frame->Hint->grab(), folder + "/indicator-hint.png");
        frame->HideHint();
    }
    {
        TforLinkStyle dialog(&main);
        dialog.RemoveVpnEntry();
        // The same style as the "wifi bridge" link of the diagram, type 1 with picture 3, but with
        // an arrow. It is loaded after the VPN entry has been removed from the dialog.
        TDiagramLinkLayout link;
        link.Color = LinkTypeColor(1);
        link.Label = "wifi bridge";
        link.Picture = 3;
        link.DestArrow = true;
        dialog.LoadLink(link);
        dialog.show();
        ok &= Save(dialog, folder + "/link-style.png");
    }
    {
        TforChooseFirewall dialog({}, 0, [](uint8_t) { return nullptr; }, &main);
        dialog.show();
        ok &= Save(dialog, folder + "/choose-client.png");
    }
    return ok ? 0 : 1;
}
