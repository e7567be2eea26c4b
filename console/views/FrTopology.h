#pragma once

// The diagram of one topology: an object per entity placed in it (appliances
// with their states, gauges and alarm badges; hosts, network and hardware
// objects, notes, links to other topologies) and a styled link per link
// between two entities. Objects are placed, moved, linked and removed here;
// the layout is kept in the topology's diagram stream.

#include "console/views/ODiagramLayout.h"

#include "console/shell/UContextSelection.h"

#include <QGraphicsItem>
#include <QGraphicsPathItem>
#include <QGraphicsView>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class TClient;
class TDiagramLink;
class TEntity;
class TProject;
class TTopology;
class TViewContext;
class TdmContextMenus;
class QMdiSubWindow;
class TforIndicateurHint;
class TfrmTopoToolbar;
class TfrmTopology;
struct TView;

// What the diagram tells the tree: an entity left it (0), joined it (1), changed (2).
enum TFrameChange { fcRemoved = 0, fcAdded = 1, fcChanged = 2 };

// The alarm badges of a client, bottom first: count and fill colour, as the
// project's alarm indicator (0 cumulated, 1 real time, 2 both) asks.
struct TAlarmBadge {
    int64_t Count;
    QColor Fill;
};
std::vector<TAlarmBadge> AlarmBadges(const TClient& client, int alarmIndicator);
// The text an object shows: at most 20 characters, the last three "..." when cut.
QString CutObjectText(const QString& text);

class TDiagramObject : public QGraphicsItem {
public:
    TDiagramObject(TfrmTopology& frame, TEntity* entity, const QRectF& rect);
    enum { Type = UserType + 1 };
    int type() const override { return Type; }

    TEntity* Entity;
    int32_t EntityID;
    std::vector<TDiagramLink*> Links;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The rectangle in diagram coordinates.
    QRectF SceneRect() const { return sceneBoundingRect(); }
    void SetSize(QSizeF size);
    // The object's text: the note's text, the linked topology's path, else the name.
    QString Text() const;
    // Width and height the text, picture, icons and badges need.
    QSizeF AutoSize() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    TfrmTopology& frame_;
    QSizeF size_;
};

class TDiagramLinkLabel;

class TDiagramLink : public QGraphicsPathItem {
public:
    TDiagramLink(TDiagramObject* source, TDiagramObject* dest, const TDiagramLinkLayout& style);
    ~TDiagramLink() override;
    enum { Type = UserType + 2 };
    int type() const override { return Type; }

    TDiagramObject *Source, *Dest;
    TDiagramLinkLayout Style;
    // Ends where the line between the two centres leaves each object; curved through the points.
    // The label follows.
    void UpdatePath();
    // The link between two other objects, its points kept.
    void Reattach(TDiagramObject* source, TDiagramObject* dest);
    QPointF SourcePoint() const { return sourcePoint_; }
    QPointF DestPoint() const { return destPoint_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QRectF boundingRect() const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class TDiagramLinkLabel;
    QPointF sourcePoint_, destPoint_;
    // In the link's scene, above the objects; it tells the link when the scene frees it first.
    TDiagramLinkLabel* label_;
};

// The label of a link, drawn above the objects so that none hides it: in the
// middle of the link, below its picture when it has one. It takes no click.
class TDiagramLinkLabel : public QGraphicsItem {
public:
    explicit TDiagramLinkLabel(TDiagramLink& link);
    ~TDiagramLinkLabel() override;
    enum { Type = UserType + 3 };
    int type() const override { return Type; }
    // Takes the link's label and middle again.
    void Place();
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TDiagramLink* link_;
    QRectF rect_;
};

// The graphics view of the diagram: link drawing with the right button,
// drops from the grid and the item selector, the hint under the mouse.
class TDiagramView : public QGraphicsView {
public:
    TDiagramView(TfrmTopology& frame, QGraphicsScene* scene, QWidget* parent);
    // Scrolls to the diagram's top-left corner.
    void ShowTopLeft();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TfrmTopology& frame_;
    TDiagramObject* linkSource_ = nullptr;
    QGraphicsLineItem* linkLine_ = nullptr;
    // A left press on empty space: the dotted rectangle from where it began.
    QGraphicsRectItem* band_ = nullptr;
    QPointF bandStart_;
    // A left press on an end of a selected link: that end follows the mouse.
    TDiagramLink* endLink_ = nullptr;
    bool endIsSource_ = false;
    bool shown_ = false;
};

class TfrmTopology : public QWidget {
    Q_OBJECT
public:
    using TFrameNotify = std::function<void(TTopology* topology, TEntity* entity, TFrameChange change)>;
    TfrmTopology(TViewContext& views, TView* view, TFrameNotify notify, QWidget* parent = nullptr);
    ~TfrmTopology() override;

    // The item selector whose kind clicks and drops place; none: nothing is placed that way.
    TfrmTopoToolbar* Toolbar = nullptr;
    // Asked before a link's end objects are linked: the style of a new link; false cancels.
    std::function<bool(TDiagramLinkLayout& link)> EditNewLink;
    std::function<bool(TDiagramLinkLayout& link)> EditLink;
    // A new entity of a kind that is not an appliance, made by the user; none when cancelled.
    std::function<std::unique_ptr<TEntity>(uint8_t kind)> EditNewEntity;
    // A client for "Firewall...", among the candidates or made new; none when cancelled.
    std::function<TClient*(std::vector<TClient*> candidates)> ChooseClient;
    std::function<bool(const std::string& question)> Ask;
    std::function<void(const std::string& message)> ShowError;
    // Double click on a link to a topology.
    std::function<void(TTopology* topology)> OnFocusTopology;
    // Around bulk additions (the tree suspends its drawing).
    std::function<void()> BeginTreeUpdate, EndTreeUpdate;

    TTopology* Topology() const { return topology_; }
    // The layout of the shown topology is kept, the other one's loaded; a stream
    // that cannot be read is left as it is and every entity laid out anew.
    void ShowTopology(TTopology* topology);
    void StoreLayout();
    void ClearTopology();
    void Resync() { SyncWithModel(); }
    void RefreshClient(const TClient* client);
    void SelectEntityObject(const TEntity* entity);
    void DeleteEntityObject(const TEntity* entity);
    // The shown topology's stream could not be read (left unchanged until the diagram changes).
    bool LayoutUnread() const { return unread_; }

    TDiagramObject* ObjectOf(const TEntity* entity) const;
    std::vector<TDiagramObject*> Objects() const;
    std::vector<TDiagramLink*> DiagramLinks() const;
    TDiagramObject* AddClientObject(TClient* client, QPointF at);
    TDiagramObject* AddEntityObject(TEntity* entity, QPointF at);
    // Places a new entity of the kind at the point (59 does nothing).
    void PlaceKind(uint8_t kind, QPointF at);
    void PlaceChosenClient(QPointF at);
    // The clients not yet in the topology, in a square grid from the point.
    void PlaceClients(const std::vector<TClient*>& clients, QPointF at);
    // A link between two objects: plain to or from a note, else styled by the user.
    TDiagramLink* LinkObjects(TDiagramObject* source, TDiagramObject* dest);
    // The end of a selected link dragged onto target: the link joins target and its
    // other end, the entities' link follows; onto nothing, its own objects or the
    // other end's, the link stays where it was (false).
    bool MoveLinkEnd(TDiagramLink* link, bool sourceEnd, TDiagramObject* target);
    // Every object and link lying inside the rectangle changes its selection.
    void ToggleSelectionIn(const QRectF& rect);
    // Asks, then removes the selected objects with their links and the selected links.
    void RemoveSelection();
    void DeleteObject(TDiagramObject* object);
    void DeleteLink(TDiagramLink* link);
    void StraightenSelectedCurves();
    void ConfigureSelection();
    void DoubleClicked(QGraphicsItem* item);
    TEntityVector SelectedEntities() const;

    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    // The whole diagram at the shown zoom, as JPEG (an extension with "jpg") or bitmap.
    bool ExportPicture(const QString& fileName);
    QImage Picture() const;

    // Called by the items and the view.
    void ObjectMoved(TDiagramObject* object);
    void ShowMainMenu(QPoint global, QPointF at);
    void ShowObjectMenu(QPoint global);
    void HintAt(QPointF at, QPoint global);
    void HideHint();
    void ShowHintFor(TDiagramObject* object, QPoint global);
    TProject& Project() const;
    TViewContext& Views() const { return views_; }
    int AlarmIndicator() const;
    bool ShowAlarms() const;
    bool SuperviseOn() const;
    QPointF LastRelease;

    TDiagramView* FlowMain;
    QGraphicsScene* scene;
    QWidget* panButtons;
    QPushButton *butExport, *bCheckDisponibility, *butZoomIn, *butZoomOut, *butDefaultZoom, *btnShowLegend,
        *bUpdateInfos;
    QMenu *pmMain, *pmObject;
    QAction* miStraightenCurves;
    TforIndicateurHint* Hint;
    QTimer timHintStart, timHintStop;

    void bCheckDisponibilityClick();
    void bUpdateInfosClick();
    void butExportClick();

protected:
    // The hint goes with the frame.
    void hideEvent(QHideEvent* event) override;

private:
    // The hint goes with the view's window too: when another window of the frame becomes the active one.
    void FollowViewWindow();
    void SyncWithModel();
    void ClearDiagram();
    void LoadLayout(const TDiagramLayout& layout);
    TDiagramLayout Layout() const;
    TDiagramObject* CreateObject(TEntity* entity, QPointF at);
    TDiagramLink* AddLink(TDiagramObject* source, TDiagramObject* dest, const TDiagramLinkLayout& style);
    // Where an object of an entity missing from the layout goes: a row below the others.
    QPointF FreePlace() const;
    void Modified();
    void RunCommand(int which, const TEntityVector& entities);
    void BuildMainMenu();

    TViewContext& views_;
    TView* view_;
    TFrameNotify notify_;
    TTopology* topology_ = nullptr;
    int inhibit_ = 0;
    bool unread_ = false;
    bool changed_ = false;
    int zoom_ = 100;
    TdmContextMenus* menus_;
    TClient* hintClient_ = nullptr;
    QPoint hintPoint_;
    QPointer<QMdiSubWindow> hintWindow_;   // the view's window the hint goes with
};
