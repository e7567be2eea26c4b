/*
 * Exercises the topology diagram from its stored bytes up to mouse input on the screen. Plain
 * tests check the layout stream, the alarm badges, the text cutting and the link, hint and client
 * choice dialogs on their own. The DiagramTest fixture builds a project in a main window, focuses
 * one topology and drives the frame that draws it. Its tests then compare several records of the
 * same change: the scene items, the topology's entities, the links between entities, the tree
 * model and the project's modified flag. The layout reaches the topology's Diagram bytes only when
 * it is stored, so tests that read those bytes store first.
 */
#include "console/views/FChooseFirewall.h"
#include "console/views/FIndicateurHint.h"
#include "console/views/FLinkStyle.h"
#include "console/views/FTopoView.h"
#include "console/views/FrTopology.h"
#include "console/views/ODiagramLayout.h"
#include "console/views/OFlatGridModel.h"
#include "console/views/OTopoTreeModel.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/dialogs/FMultiParameters.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include "compo/GX_Outlook.h"
#include "compo/GroupBoxEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(DiagramLayoutTest, WrittenLayoutReadsBackWhole)
{
    TDiagramLayout layout;
    layout.Objects = {{4, QRectF(10, 20, 90, 80)}, {7, QRectF(300.5, 40, 120, 95)}};
    TDiagramLinkLayout link;
    link.SourceID = 4;
    link.DestID = 7;
    link.Points = {{150, 30}, {200, 90}};
    link.Label = "fibre é";
    link.Color = QColor(0x12, 0x34, 0x56);
    link.PenStyle = Qt::DashLine;
    link.Width = 4;
    link.Picture = 3;
    link.DestArrow = true;
    layout.Links = {link};
    TDiagramLayout read;
    ASSERT_TRUE(read.Read(layout.Write()));
    ASSERT_EQ(read.Objects.size(), 2u);
    EXPECT_EQ(read.Objects[1].EntityID, 7);
    EXPECT_EQ(read.Objects[1].Rect, QRectF(300.5, 40, 120, 95));
    ASSERT_EQ(read.Links.size(), 1u);
    const TDiagramLinkLayout& back = read.Links[0];
    EXPECT_EQ(back.Points, link.Points);
    EXPECT_EQ(back.Label, link.Label);
    EXPECT_EQ(back.Color, link.Color);
    EXPECT_EQ(back.PenStyle, link.PenStyle);
    EXPECT_EQ(back.Width, 4);
    EXPECT_EQ(back.Picture, 3);
    EXPECT_FALSE(back.SourceArrow);
    EXPECT_TRUE(back.DestArrow);
}

// A refused stream must also leave nothing behind. The cases are a foreign header, a stream cut
// three bytes short, another version, an oversized value, one trailing byte too many and a stream
// of only two bytes.
TEST(DiagramLayoutTest, StreamsNotOfOursAreRefused)
{
    TDiagramLayout layout;
    layout.Objects = {{4, QRectF(10, 20, 90, 80)}};
    const QByteArray good = layout.Write();
    QByteArray newer = good;
    newer[5] = 9;   // version 9
    // Keeps the first six bytes, up to and including the version byte changed above, then puts a
    // very large number where the content starts. Nothing follows it, so the reader has to fail
    // instead of relying on that number.
    QByteArray huge = good.left(6);
    huge.append(QByteArray::fromHex("7fffffff"));
    const QByteArray cases[] = {QByteArray("TPF0\x0bTdxFlowChart", 17), good.left(good.size() - 3), newer, huge,
                                good + QByteArray("x"), QByteArray("TV")};
    for (const QByteArray& bytes : cases) {
        TDiagramLayout read;
        // Starts with one object in place, so the empty list checked below shows that a failed
        // Read clears earlier content and does not merely leave it untouched.
        read.Objects = {{1, {}}};
        EXPECT_FALSE(read.Read(bytes)) << bytes.toHex().toStdString();
        EXPECT_TRUE(read.Objects.empty());
    }
}

TEST(DiagramLayoutTest, AlarmBadgesFollowTheIndicator)
{
    // 3 new major alarms, 3 cumulated; 3 new minor alarms, 4 cumulated.
    TClient client("fw");
    client.Status.BootDate = 1;
    // Counts come from differences between identifiers. Major goes from 10 to 13, so both the new
    // and the cumulated count are 3. Minor goes 5, 6, 9: the last step gives 9 - 6 = 3 new alarms,
    // and the whole span gives 9 - 5 = 4 cumulated.
    for (int64_t id : {10, 13})
        client.Status.SetCurrentMajorId(id);
    for (int64_t id : {5, 6, 9})
        client.Status.SetCurrentMinorId(id);
    const QColor cumulMinor(0xFF, 0xFF, 0xD5), cumulMajor(0xFF, 0xD5, 0xD5), minor(Qt::yellow), major(Qt::red);
    struct Case {
        int indicator;
        std::vector<std::pair<int64_t, QColor>> badges;
    };
    // Indicator 0 gives the cumulated counts, 1 the new ones and 2 both. The order matters too, as
    // the vectors are compared element by element: minor comes before major, and the cumulated
    // minor badge before the new one.
    const Case cases[] = {{0, {{4, cumulMinor}, {3, cumulMajor}}},
                          {1, {{3, minor}, {3, major}}},
                          {2, {{4, cumulMinor}, {3, minor}, {3, major}}}};   // cumulated major = current: not twice
    for (const Case& c : cases) {
        std::vector<std::pair<int64_t, QColor>> badges;
        for (const TAlarmBadge& badge : AlarmBadges(client, c.indicator))
            badges.emplace_back(badge.Count, badge.Fill);
        EXPECT_EQ(badges, c.badges) << c.indicator;
    }
}

// The limit includes the dots. Twenty characters pass unchanged, while twenty-one become the first
// 17 plus three dots, which is 20 again.
TEST(DiagramLayoutTest, ObjectTextsAreCutAtTwentyCharacters)
{
    EXPECT_EQ(CutObjectText("paris-core-01").toStdString(), "paris-core-01");
    EXPECT_EQ(CutObjectText("12345678901234567890").toStdString(), "12345678901234567890");
    EXPECT_EQ(CutObjectText("123456789012345678901").toStdString(), "12345678901234567...");
}

// Sites (fw-1, fw-2, a note) and Branch (br-1); four clients outside any topology.
class DiagramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // The registration is shared by every TforMain, so it is emptied before the real view is
        // registered, and TearDown empties it again. Both calls come before the window is built
        // and the view displayed.
        TforMain::RegisterViewWindow(vtTopological, {});
        RegisterTopologicalView();
        main = std::make_unique<TforMain>(true);
        TProject& project = main->Project();
        sites = project.AddTopology(project.Root(), "Sites");
        branch = project.AddTopology(project.Root(), "Branch");
        for (const char* name : {"fw-1", "fw-2", "br-1", "spare-1", "spare-2", "spare-3", "spare-4", "spare-5"}) {
            auto client = std::make_unique<TClient>(name);
            client->SetObjectType(KindFromStoredName("TVU250"));
            // The project takes over the client, and the raw pointer kept here is valid only as
            // long as the project is. The order of the names fixes the indexes the tests use.
            clients.push_back(project.AddClient(std::move(client)));
        }
        sites->Entities().Add(clients[0]);
        sites->Entities().Add(clients[1]);
        branch->Entities().Add(clients[2]);
        note = new TEntity(kKindNote, "Cabinet B");
        // The note does not go through AddClient, so it is given a free identifier by hand. Stored
        // layouts refer to entities by that number, so it has to be unique in the project.
        note->ID = project.NextFreeEntityID();
        sites->Entities().Add(note);
        // Building the project counts as changing it. Clearing the flag here lets a test read
        // Modified() as the effect of its own actions.
        project.SetModified(false);
        main->DisplayView(vtTopological, true);
        view = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use view and
        // frame without checking them again.
        ASSERT_NE(view, nullptr);
        view->FocusTopology(sites);
        ASSERT_NE(view->Frame, nullptr);
        frame = view->Frame;
        // Replaces the dialog for a new link, which would otherwise wait for a user. It counts its
        // calls and sets values that differ from those of a plain link, so tests can tell whether
        // it was asked.
        frame->EditNewLink = [this](TDiagramLinkLayout& link) {
            ++dialogs;
            link.Label = "uplink";
            link.Width = 4;
            return true;
        };
        frame->Ask = [](const std::string&) { return true; };
    }
    void TearDown() override { TforMain::RegisterViewWindow(vtTopological, {}); }

    std::unique_ptr<TforMain> main;
    // Neither view nor frame is owned here. Both belong to the window held by main and must not be
    // used once it is gone.
    TforTopologicalView* view = nullptr;
    TfrmTopology* frame = nullptr;
    TTopology *sites, *branch;
    // Index 0 is fw-1, 1 is fw-2 and 2 is br-1. Indexes 3 to 7 are spare-1 to spare-5, which SetUp
    // adds to no topology.
    std::vector<TClient*> clients;
    TEntity* note = nullptr;
    int dialogs = 0;
};

// Sites gives three objects, two appliances and the note, and Branch gives one. The same frame is
// reused when the focus changes, and drawing alone must not mark the project as modified.
TEST_F(DiagramTest, FocusedTopologyIsDrawnWithAnObjectPerEntity)
{
    EXPECT_EQ(frame->Topology(), sites);
    EXPECT_EQ(frame->Objects().size(), 3u);
    view->FocusTopology(branch);
    EXPECT_EQ(frame->Topology(), branch);
    ASSERT_EQ(frame->Objects().size(), 1u);
    EXPECT_EQ(frame->Objects()[0]->Entity, clients[2]);
    EXPECT_FALSE(main->Project().Modified());
}

// Follows a layout through its whole life: changed on the diagram, stored in the topology, saved
// to a file, loaded into a second project and drawn again there.
TEST_F(DiagramTest, PlacedLinkedAndMovedObjectsComeBackAfterSaveAndLoad)
{
    frame->AddClientObject(clients[3], QPointF(400, 300));
    TDiagramLink* link = frame->LinkObjects(frame->ObjectOf(clients[0]), frame->ObjectOf(clients[3]));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(dialogs, 1);
    frame->ObjectOf(clients[0])->setPos(250, 60);
    EXPECT_TRUE(main->Project().Modified());
    EXPECT_TRUE(clients[0]->IsLinked(clients[3]));
    // Placing a client on the diagram also moves it in the tree: its node now hangs under the
    // topology it was placed in.
    EXPECT_EQ(view->model->IndexOfClient(clients[3]).parent(), view->model->IndexOfTopology(sites));

    QTemporaryDir dir;
    const std::string file = QStringToPath(dir.filePath("sites.tpj")).Bytes();
    // The open view holds the current layout, so it has to hand it over before the project is
    // saved. Otherwise the file would carry the Diagram bytes from before the changes.
    main->Views().NotifyStoreState();
    ASSERT_TRUE(main->Project().Save(file, ""));
    TProject loaded;
    ASSERT_EQ(loaded.Load(file, ""), psLoaded);
    TTopology* again = loaded.Root().Topologies().GetTopology(0);
    TDiagramLayout layout;
    ASSERT_TRUE(layout.Read(again->Diagram));
    ASSERT_EQ(layout.Objects.size(), 4u);
    // Objects are found by entity identifier because their order in the layout is not part of the
    // contract, and the loaded project has entities of its own at other addresses.
    auto placed = [&](int32_t id) {
        return std::find_if(layout.Objects.begin(), layout.Objects.end(),
                            [id](const TDiagramObjectLayout& o) { return o.EntityID == id; });
    };
    ASSERT_NE(placed(clients[0]->ID), layout.Objects.end());
    EXPECT_EQ(placed(clients[0]->ID)->Rect.topLeft(), QPointF(250, 60));
    EXPECT_EQ(placed(clients[3]->ID)->Rect.topLeft(), QPointF(400, 300));
    ASSERT_EQ(layout.Links.size(), 1u);
    EXPECT_EQ(layout.Links[0].Label, "uplink");
    EXPECT_EQ(layout.Links[0].Width, 4);

    // The same layout drawn again from the loaded topology.
    TViewContext views;
    views.Project = &loaded;
    // A frame without a parent view is enough to draw a topology. It shows that the picture
    // depends only on the loaded project and not on anything left in the first window.
    TfrmTopology shown(views, nullptr, {});
    shown.ShowTopology(again);
    ASSERT_EQ(shown.Objects().size(), 4u);
    EXPECT_EQ(shown.ObjectOf(loaded.GetClientByID(clients[0]->ID))->pos(), QPointF(250, 60));
    ASSERT_EQ(shown.DiagramLinks().size(), 1u);
    EXPECT_EQ(shown.DiagramLinks()[0]->Style.Label, "uplink");
    EXPECT_FALSE(loaded.Modified());
}

// A layout that cannot be read must cost neither entities nor their links, and its bytes must stay
// as they are until the user changes something.
TEST_F(DiagramTest, UnreadableLayoutKeepsEveryEntityAndTheStream)
{
    clients[0]->Link(clients[1]);
    // The literal is split because F is a hexadecimal digit: written in one piece, the escape
    // would swallow the first letter of FlowMain. The explicit length of 26 is 4 + 1 + 12 + 1 + 8
    // bytes.
    const QByteArray old("TPF0\x0bTdxFlowChart\x07" "FlowMain", 26);
    branch->Diagram = old;
    branch->Entities().Add(clients[0]);
    branch->Entities().Add(clients[1]);
    view->FocusTopology(branch);
    ASSERT_EQ(frame->Topology(), branch);
    EXPECT_TRUE(frame->LayoutUnread());
    EXPECT_EQ(branch->Entities().Count(), 3);
    EXPECT_EQ(frame->Objects().size(), 3u);
    // With no layout to draw from, the link is still shown, because fw-1 and fw-2 are linked as
    // entities.
    EXPECT_EQ(frame->DiagramLinks().size(), 1u);
    EXPECT_TRUE(clients[0]->IsLinked(clients[1]));
    EXPECT_FALSE(main->Project().Modified());
    // Nothing has been edited yet, so storing must not replace the unread bytes with a newly made
    // layout.
    frame->StoreLayout();
    EXPECT_EQ(branch->Diagram, old);
    // Once the user changes the diagram, it is written in our form.
    frame->ObjectOf(clients[2])->setPos(500, 500);
    frame->StoreLayout();
    TDiagramLayout layout;
    EXPECT_TRUE(layout.Read(branch->Diagram));
    EXPECT_EQ(layout.Objects.size(), 3u);
}

TEST_F(DiagramTest, FiveDroppedClientsMakeRowsOfThreeAndTwo)
{
    // Six clients are passed but fw-1 already has an object, so it is skipped and five are laid
    // out.
    frame->PlaceClients({clients[3], clients[4], clients[5], clients[6], clients[7], clients[0]}, QPointF(100, 400));
    std::vector<QRectF> rects;
    for (int i = 3; i < 8; ++i)
        rects.push_back(frame->ObjectOf(clients[size_t(i)])->SceneRect());
    EXPECT_EQ(rects[0].topLeft(), QPointF(100, 400));
    EXPECT_EQ(rects[1].left(), rects[0].right() + 2);
    EXPECT_EQ(rects[2].left(), rects[1].right() + 2);
    EXPECT_EQ(rects[1].top(), 400);
    EXPECT_EQ(rects[2].top(), 400);
    // The second row starts 2 below the tallest object of the first. Heights of 80, 95 and 80
    // would put it at 400 + 95 + 2 = 497.
    const double tallest = std::max({rects[0].height(), rects[1].height(), rects[2].height()});
    EXPECT_EQ(rects[3].topLeft(), QPointF(100, 400 + tallest + 2));
    EXPECT_EQ(rects[4].left(), rects[3].right() + 2);
    EXPECT_EQ(rects[4].top(), rects[3].top());
    EXPECT_EQ(sites->Entities().Count(), 3 + 5);   // fw-1 was there already
    EXPECT_TRUE(frame->scene->selectedItems().isEmpty());
    // The topology now holds eight entities but its node has seven rows, because the note has no
    // row in the tree.
    EXPECT_EQ(view->model->rowCount(view->model->IndexOfTopology(sites)), 7);
}

TEST_F(DiagramTest, GridRowsDroppedOnTheDiagramArePlacedWhereTheyFall)
{
    // The rows as the flat grid drags them: their clients' identifiers.
    QByteArray ids;
    QDataStream out(&ids, QIODevice::WriteOnly);
    for (TClient* client : {clients[3], clients[4], clients[0]})
        out << qint32(client->ID);
    QMimeData data;
    data.setData(kClientsMimeType, ids);
    // In a scroll area, mouse and drop events arrive at the viewport, so they are sent there and
    // their positions are viewport coordinates.
    QWidget* viewport = frame->FlowMain->viewport();
    const QPoint at(200, 150);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    ASSERT_NE(frame->ObjectOf(clients[3]), nullptr);
    // The first client lands exactly on the drop point once that is mapped to the scene. The next
    // one is placed relative to it, so only its presence is checked.
    EXPECT_EQ(frame->ObjectOf(clients[3])->pos(), frame->FlowMain->mapToScene(at));
    EXPECT_NE(frame->ObjectOf(clients[4]), nullptr);
    EXPECT_EQ(sites->Entities().Count(), 3 + 2);   // fw-1 was there already
}

TEST_F(DiagramTest, LinksToNotesArePlainAndPairsAreLinkedOnce)
{
    // A link with a note at one end is made without asking, so the dialog count stays at 0 and the
    // label and width set by the fixture do not appear.
    TDiagramLink* plain = frame->LinkObjects(frame->ObjectOf(note), frame->ObjectOf(clients[0]));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(plain->Style.Width, 1);
    EXPECT_FALSE(plain->Style.SourceArrow || plain->Style.DestArrow);
    frame->LinkObjects(frame->ObjectOf(clients[0]), frame->ObjectOf(clients[1]));
    // The reverse direction asks again and draws a second line, but the two clients are already
    // linked and stay linked once. That is why fw-2 counts one link while the diagram ends with
    // three.
    frame->LinkObjects(frame->ObjectOf(clients[1]), frame->ObjectOf(clients[0]));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(clients[0]->Links().Count(), 2);   // the note and fw-2
    EXPECT_EQ(clients[1]->Links().Count(), 1);
    // A cancelled dialog gives no link and adds nothing to the diagram.
    frame->EditNewLink = [](TDiagramLinkLayout&) { return false; };
    EXPECT_EQ(frame->LinkObjects(frame->ObjectOf(clients[1]), frame->ObjectOf(clients[0])), nullptr);
    EXPECT_EQ(frame->DiagramLinks().size(), 3u);
}

// A link's label is drawn above the objects, also where it is wider than the
// gap between them; it follows the link and leaves with it.
TEST_F(DiagramTest, ALinksLabelStaysAboveTheObjectsAndFollowsTheLink)
{
    frame->EditNewLink = [](TDiagramLinkLayout& link) {
        link.Label = "uplink to the core switch";
        return true;
    };
    TDiagramObject* a = frame->ObjectOf(clients[0]);
    TDiagramObject* b = frame->AddClientObject(clients[3], QPointF(0, 0));
    a->setPos(100, 100);
    // The gap of 40 is narrower than the label, so the centred text reaches over both objects.
    b->setPos(a->SceneRect().right() + 40, 100);
    TDiagramLink* link = frame->LinkObjects(a, b);
    ASSERT_NE(link, nullptr);
    const auto labels = [this] {
        std::vector<QGraphicsItem*> found;
        for (QGraphicsItem* item : frame->scene->items())
            if (item->type() == TDiagramLinkLabel::Type)
                found.push_back(item);
        return found;
    };
    ASSERT_EQ(labels().size(), 1u);
    QGraphicsItem* label = labels().front();
    const QRectF shown = label->sceneBoundingRect();
    // A point 2 inside the right-hand object at the label's height. The assertion below confirms
    // that the label really covers it; without that overlap the stacking check would prove
    // nothing.
    const QPointF overObject(b->SceneRect().left() + 2, shown.center().y());
    ASSERT_TRUE(shown.contains(overObject));
    // The scene lists the items at a point from top to bottom, so the first one is what the user
    // sees.
    EXPECT_EQ(frame->scene->items(overObject).front(), label);

    b->setPos(b->pos() + QPointF(200, 100));
    EXPECT_EQ(label->sceneBoundingRect().center(), link->path().pointAtPercent(0.5));
    // Deleting a graphics item takes it out of its scene. The label has to go with it, or it would
    // stay behind pointing at nothing.
    delete link;
    EXPECT_TRUE(labels().empty());
}

TEST_F(DiagramTest, ItemsArePlacedAndEditedThroughTheParametersEditor)
{
    // Both start as true, so the false values expected later also prove that the timer callbacks
    // ran.
    bool applianceOffered = true, barShown = true;
    // Queued before the call that opens the modal editor. The timer fires inside the editor's own
    // event loop, fills in the fields and closes it; set afterwards, it would never be reached.
    QTimer::singleShot(0, frame, [&] {
        auto* editor = qobject_cast<TforMultiParameters*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        applianceOffered = editor->ClickKind(11);
        editor->ClickKind(26);
        editor->Fields[ppNetwork].edName->setText("Core router");
        editor->bOK->click();
    });
    frame->PlaceKind(26, QPointF(300, 300));
    EXPECT_FALSE(applianceOffered);   // appliances come through the client commands
    // The editor creates the entity itself, so it is looked up by the name typed in. Exactly one
    // match shows that it was added once.
    const TEntityVector placed = [&] {
        TEntityVector found;
        for (TEntity* entity : sites->Entities().Items())
            if (entity->Name() == "Core router")
                found.push_back(entity);
        return found;
    }();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.front()->ObjectType(), 26);
    EXPECT_NE(frame->ObjectOf(placed.front()), nullptr);

    frame->scene->clearSelection();
    frame->ObjectOf(note)->setSelected(true);
    QTimer::singleShot(0, frame, [&] {
        auto* editor = qobject_cast<TforMultiParameters*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // Editing an existing item hides the bar of kinds, unlike placing a new one.
        barShown = editor->obKinds->isVisible();
        editor->memNote->setPlainText("Cabinet B, second row");
        editor->bOK->click();
    });
    frame->ConfigureSelection();
    EXPECT_FALSE(barShown);
    EXPECT_EQ(note->Description, "Cabinet B, second row");
    // The note is changed in place: the same object is still in the topology and only its
    // description is new.
    EXPECT_GE(sites->Entities().IndexOf(note), 0);
}

// Removing from the diagram takes the entity out of the topology, its tree node and its links, but
// a client stays in the project's own list. Only fw-2 is left of the three entities.
TEST_F(DiagramTest, RemovedObjectsLeaveTheTopologyClientsStayInTheProject)
{
    frame->LinkObjects(frame->ObjectOf(clients[0]), frame->ObjectOf(clients[1]));
    frame->scene->clearSelection();
    frame->ObjectOf(clients[0])->setSelected(true);
    frame->ObjectOf(note)->setSelected(true);
    frame->RemoveSelection();
    EXPECT_EQ(sites->Entities().Count(), 1);
    EXPECT_EQ(sites->Entities().GetItem(0), clients[1]);
    EXPECT_EQ(main->Project().Clients().IndexOf(clients[0]), 0);
    EXPECT_FALSE(clients[1]->IsLinked(clients[0]));
    EXPECT_TRUE(frame->DiagramLinks().empty());
    EXPECT_FALSE(view->model->IndexOfClient(clients[0]).isValid());
    EXPECT_TRUE(main->Project().Modified());
}

// A mouse button pressed, moved with it held and released on the diagram, in diagram coordinates.
void DragOnDiagram(TfrmTopology& frame, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* viewport = frame.FlowMain->viewport();
    const QPoint a = frame.FlowMain->mapFromScene(from), b = frame.FlowMain->mapFromScene(to);
    QMouseEvent press(QEvent::MouseButtonPress, a, viewport->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &press);
    // Moves in four equal steps, as a real drag does, instead of jumping. A drag of 100 pixels
    // passes 25, 50 and 75 and ends at 100, exactly where the button is released.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = a + (b - a) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, b, viewport->mapToGlobal(b), Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport, &release);
}

// A rubber band from empty space toggles what lies inside it; without Shift the
// selection is cleared first.
TEST_F(DiagramTest, TheRubberBandTogglesWhatLiesInsideIt)
{
    frame->ObjectOf(clients[0])->setPos(40, 40);
    frame->ObjectOf(clients[1])->setPos(240, 40);
    frame->ObjectOf(note)->setPos(40, 300);
    TDiagramLink* link = frame->LinkObjects(frame->ObjectOf(clients[0]), frame->ObjectOf(clients[1]));
    ASSERT_NE(link, nullptr);
    // Reports the selection in a fixed order: fw-1, fw-2, note, link. The scene's own order is not
    // specified, so comparing vectors would otherwise be unreliable.
    auto selected = [&] {
        std::vector<QGraphicsItem*> items;
        for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(frame->ObjectOf(clients[0])),
                                    static_cast<QGraphicsItem*>(frame->ObjectOf(clients[1])),
                                    static_cast<QGraphicsItem*>(frame->ObjectOf(note)), static_cast<QGraphicsItem*>(link)})
            if (item->isSelected())
                items.push_back(item);
        return items;
    };
    const QRectF around = frame->ObjectOf(clients[0])->SceneRect().united(frame->ObjectOf(clients[1])->SceneRect());
    // Starts 10 outside the objects, so the press falls on empty space and begins a band instead
    // of moving an object.
    const QPointF from = around.topLeft() - QPointF(10, 10), to = around.bottomRight() + QPointF(10, 10);

    // The note lies outside the band, so it can only lose its selection through the clearing that
    // a drag without Shift does first.
    frame->ObjectOf(note)->setSelected(true);
    DragOnDiagram(*frame, from, to);
    EXPECT_EQ(selected(), (std::vector<QGraphicsItem*>{frame->ObjectOf(clients[0]), frame->ObjectOf(clients[1]), link}));

    // With Shift the selection stays and the band toggles: the two appliances and their link go out, the note comes in.
    frame->scene->clearSelection();
    frame->ObjectOf(clients[0])->setSelected(true);
    const QRectF both = around.united(frame->ObjectOf(note)->SceneRect()).adjusted(-10, -10, 10, 10);
    DragOnDiagram(*frame, both.topLeft(), both.bottomRight(), Qt::ShiftModifier);
    // Only fw-1 was selected before the band, so it alone goes out, while fw-2, the note and the
    // link come in.
    EXPECT_EQ(selected(), (std::vector<QGraphicsItem*>{frame->ObjectOf(clients[1]), frame->ObjectOf(note), link}));

    // An object only partly inside keeps its state; nothing is dropped or moved.
    frame->scene->clearSelection();
    const QRectF half = frame->ObjectOf(clients[0])->SceneRect();
    DragOnDiagram(*frame, half.topLeft() - QPointF(10, 10), half.center());
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(frame->ObjectOf(clients[0])->pos(), QPointF(40, 40));
    EXPECT_EQ(sites->Entities().Count(), 3);
}

// The end of a selected link dragged onto another object moves the link and its
// entity link there; dropped on nothing or on the link's own objects, it stays.
TEST_F(DiagramTest, ALinkEndDraggedToAnotherObjectJoinsIt)
{
    frame->AddClientObject(clients[3], QPointF(240, 240));
    frame->ObjectOf(clients[0])->setPos(40, 40);
    frame->ObjectOf(clients[1])->setPos(240, 40);
    frame->ObjectOf(note)->setPos(40, 400);
    TDiagramObject* fw1 = frame->ObjectOf(clients[0]);
    TDiagramObject* fw2 = frame->ObjectOf(clients[1]);
    TDiagramObject* spare = frame->ObjectOf(clients[3]);
    TDiagramLink* link = frame->LinkObjects(fw1, fw2);
    ASSERT_NE(link, nullptr);
    // Adding and linking have marked the project as modified. Starting clean shows which drag
    // changes it.
    main->Project().SetModified(false);
    struct Case {
        const char* what;
        TDiagramObject* onto;   // none: empty space
        TDiagramObject *source, *dest;
    };
    // The cases share one link and run in this order. The first three must leave it between fw-1
    // and fw-2, so the one that really moves it comes last.
    const Case cases[] = {
        {"on empty space", nullptr, fw1, fw2},
        {"on its own object", fw2, fw1, fw2},
        {"on the other end's object", fw1, fw1, fw2},
        {"on another appliance", spare, fw1, spare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->scene->clearSelection();
        link->setSelected(true);
        const QPointF to = c.onto ? c.onto->SceneRect().center() : QPointF(600, 600);
        DragOnDiagram(*frame, link->DestPoint(), to);
        EXPECT_EQ(link->Source, c.source);
        EXPECT_EQ(link->Dest, c.dest);
        // Just the last case moves the link. The entity links, the modified flag and the selection
        // must then all change together, and in the other cases none of them may.
        const bool moved = c.dest == spare;
        EXPECT_EQ(clients[0]->IsLinked(clients[1]), !moved);
        EXPECT_EQ(clients[0]->IsLinked(clients[3]), moved);
        EXPECT_EQ(main->Project().Modified(), moved);
        EXPECT_EQ(link->isSelected(), !moved);
        EXPECT_EQ(fw1->pos(), QPointF(40, 40));   // no object was dragged along
        EXPECT_EQ(spare->pos(), QPointF(240, 240));
    }
    // The objects keep their own lists of links. The link has to be in the new object's list once
    // and gone from the old one, or later moves would redraw it from the wrong end.
    EXPECT_EQ(std::count(spare->Links.begin(), spare->Links.end(), link), 1);
    EXPECT_TRUE(fw2->Links.empty());
    // The moved link is kept with the layout.
    frame->StoreLayout();
    TDiagramLayout layout;
    ASSERT_TRUE(layout.Read(sites->Diagram));
    ASSERT_EQ(layout.Links.size(), 1u);
    EXPECT_EQ(layout.Links[0].DestID, clients[3]->ID);
}

TEST_F(DiagramTest, ZoomStopsAtItsBounds)
{
    struct Case {
        int from;
        // A pointer to member lets the table name a button of the frame; it is combined with the
        // fixture's frame when clicked.
        QPushButton* TfrmTopology::*button;
        int to;
    };
    // One click changes the zoom by 10 and it stays between 10 and 190: from 180 it goes to 190,
    // and from 190 it does not move. The default button returns to 100 from anywhere.
    const Case cases[] = {{180, &TfrmTopology::butZoomIn, 190}, {190, &TfrmTopology::butZoomIn, 190},
                          {20, &TfrmTopology::butZoomOut, 10},  {10, &TfrmTopology::butZoomOut, 10},
                          {70, &TfrmTopology::butDefaultZoom, 100}};
    for (const Case& c : cases) {
        frame->SetZoom(c.from);
        (frame->*c.button)->click();
        EXPECT_EQ(frame->Zoom(), c.to) << c.from;
        EXPECT_DOUBLE_EQ(frame->FlowMain->transform().m11(), c.to / 100.0);
    }
}

TEST_F(DiagramTest, ExportedPicturesReadBackAtTheShownSize)
{
    QTemporaryDir dir;
    frame->SetZoom(150);
    const QSize shown = frame->Picture().size();
    // The picture covers the items plus a margin of 10 on each side, scaled by the zoom. Items of
    // 180 by 80 become 200 by 100 with the margin, and 300 by 150 at 150 percent.
    const QRectF items = frame->scene->itemsBoundingRect().adjusted(-10, -10, 10, 10);
    EXPECT_EQ(shown, (items.size() * 1.5).toSize());
    for (const char* name : {"sites.jpg", "sites.bmp"}) {
        const QString file = dir.filePath(name);
        ASSERT_TRUE(frame->ExportPicture(file));
        QImageReader reader(file);
        // The file's format follows from the extension in its name, and Qt reports a jpg file as
        // jpeg.
        EXPECT_EQ(reader.format(), QByteArray(name).endsWith("jpg") ? "jpeg" : "bmp");
        EXPECT_EQ(reader.read().size(), shown) << name;
    }
}

TEST_F(DiagramTest, RemovingTheShownTopologyLeavesTheDiagramEmpty)
{
    view->Ask = [](const std::string&) { return true; };
    view->RemoveNode(view->model->IndexOfTopology(sites));
    // The frame is read from the view again after each removal. It becomes null with the last
    // topology, and the fixture's own pointer would not show that.
    ASSERT_NE(view->Frame, nullptr);
    EXPECT_EQ(view->Frame->Topology(), branch);
    view->RemoveNode(view->model->IndexOfTopology(branch));
    EXPECT_EQ(view->Frame, nullptr);
    // Asks whether the label would be visible if the view were, so the check does not depend on
    // the window being shown on screen.
    EXPECT_TRUE(view->labNoTopology->isVisibleTo(view));
}

TEST_F(DiagramTest, ClientNodeSelectsItsObject)
{
    // Choosing a node in the tree selects the matching object in the diagram, and nothing else
    // stays selected.
    view->tvMain->setCurrentIndex(view->model->IndexOfClient(clients[1]));
    const QList<QGraphicsItem*> selected = frame->scene->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], frame->ObjectOf(clients[1]));
}

TEST(LinkStyleTest, TypeComesFromTheLinkColour)
{
    // Widgets need an application object, and tests without the fixture have to see to it
    // themselves.
    App();
    struct Case {
        QColor color;
        int type;
        bool colourChoice;
    };
    // With the VPN entry removed, the buttons left are 0, 1, 2 and 4. A colour that matches none
    // of the first three falls to type 4, the only one that lets the user choose the properties,
    // and it must be stored unchanged.
    const Case cases[] = {{LinkTypeColor(0), 0, false},
                          {LinkTypeColor(1), 1, false},
                          {LinkTypeColor(2), 2, false},
                          {LinkTypeColor(3), 4, true},   // "VPN" is not offered
                          {QColor(0x10, 0x99, 0x33), 4, true}};
    for (const Case& c : cases) {
        TforLinkStyle dialog;
        dialog.RemoveVpnEntry();
        EXPECT_EQ(dialog.linkTypes->buttons().size(), 4);
        TDiagramLinkLayout link;
        link.Color = c.color;
        link.Width = 4;
        link.Picture = 4;
        link.SourceArrow = true;
        dialog.LoadLink(link);
        EXPECT_EQ(dialog.GetLinkType(), c.type) << c.color.name().toStdString();
        EXPECT_EQ(dialog.gbProperties->isEnabled(), c.colourChoice);
        // A width of 4 is shown as the ticked box, and the box gives 4 again when the link is
        // stored.
        EXPECT_TRUE(dialog.cbThroughtputHigh->isChecked());
        TDiagramLinkLayout stored;
        dialog.StoreLink(stored);
        EXPECT_EQ(stored.Color, c.color);
        EXPECT_EQ(stored.Width, 4);
        EXPECT_EQ(stored.Picture, 4);
        EXPECT_TRUE(stored.SourceArrow);
        EXPECT_FALSE(stored.DestArrow);
    }
}

TEST(LinkStyleTest, ChoosingATypeSetsItsColourAndPen)
{
    App();
    TforLinkStyle dialog;
    dialog.RemoveVpnEntry();
    dialog.cbEncryptionLevel->setCurrentIndex(2);
    // Choosing a fixed type discards the earlier choice: the encryption level goes from 2 back to
    // 0 and the properties are locked.
    dialog.linkTypes->button(1)->click();
    EXPECT_EQ(dialog.cbEncryptionLevel->currentIndex(), 0);
    EXPECT_FALSE(dialog.gbProperties->isEnabled());
    TDiagramLinkLayout link;
    dialog.cbThroughtputHigh->setChecked(false);
    dialog.StoreLink(link);
    EXPECT_EQ(link.Color, LinkTypeColor(1));
    EXPECT_EQ(link.PenStyle, Qt::DashDotDotLine);
    // With the box cleared the width is 1, and with the encryption level at its first entry the
    // picture is stored as -1.
    EXPECT_EQ(link.Width, 1);
    EXPECT_EQ(link.Picture, -1);
}

TEST(IndicatorHintTest, NeverFetchedClientShowsADashInRed)
{
    App();
    TClient client("lab-fw");
    client.Status.SetSystemStatus("40/100");
    TforIndicateurHint hint;
    hint.Client = &client;
    hint.ShowClient();
    EXPECT_TRUE(hint.labLastGetInfosDate->text().endsWith("-"));
    EXPECT_TRUE(hint.labLastGetInfosDate->styleSheet().contains("red"));
    EXPECT_TRUE(hint.gbSystemStatus->title().contains("40"));
    EXPECT_EQ(hint.labFwInfos->text(), "lab-fw");
    client.LastGetInfosDate = 45000.5;
    // The hint reads the client again on each call. A hint reused for a fetched client must
    // therefore also drop the red style left by the earlier call.
    hint.ShowClient();
    EXPECT_FALSE(hint.labLastGetInfosDate->text().endsWith("-"));
    EXPECT_TRUE(hint.labLastGetInfosDate->styleSheet().isEmpty());
}

TEST(ChooseClientTest, SelectionEndsTheDialog)
{
    App();
    TClient a("a"), b("b");
    // No candidates and no way to create a client: the button for a new one is disabled and
    // selecting ends the dialog with nothing chosen. The handlers are called directly, so no
    // dialog is opened and result() can be read at once.
    TforChooseFirewall none({}, 0, {});
    EXPECT_FALSE(none.bNewClient->isEnabled());
    none.bSelectAClientClick();
    EXPECT_EQ(none.result(), QDialog::Rejected);
    EXPECT_EQ(none.Chosen, nullptr);
    TforChooseFirewall some({&a, &b}, 0, [&](uint8_t) { return &a; });
    // Picks the last candidate, so the expected b cannot come from simply taking the first.
    some.SelectClient = [](const std::vector<TClient*>& candidates) { return candidates.back(); };
    some.bSelectAClientClick();
    EXPECT_EQ(some.result(), QDialog::Accepted);
    EXPECT_EQ(some.Chosen, &b);
    // A new client comes from the callback, and the dialog accepts it without a selection step.
    TforChooseFirewall made({&a}, 0, [&](uint8_t) { return &a; });
    made.bNewClientClick();
    EXPECT_EQ(made.Chosen, &a);
    EXPECT_EQ(made.result(), QDialog::Accepted);
}

} // namespace
