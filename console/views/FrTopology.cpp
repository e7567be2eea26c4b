/*
 * Shows a topology's entities as movable boxes joined by links, and keeps that drawing in step
 * with the model. The view turns mouse, key and drop events into calls on the frame, which changes
 * the model first or alongside the drawing, marks the project modified and notifies its listeners.
 * Objects and links point at each other through their Links lists, so a link has to be deleted
 * before the objects at its ends. A layout is read when a topology is shown, reconciled with the
 * model, and written back when another topology replaces it or StoreLayout is called. A nesting
 * counter, inhibit_, keeps loading and refreshing from counting as changes by the user.
 */
#include "console/views/FrTopology.h"
#include "console/views/USelectionActions.h"

#include "console/views/FChooseFirewall.h"
#include "console/dialogs/FDiagramPictures.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/views/FFlatView.h"
#include "console/views/FIndicateurHint.h"
#include "console/views/FLinkStyle.h"
#include "console/views/OFlatGridModel.h"

#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/shell/FViewForm.h"
#include "console/shell/OViewContext.h"
#include "firewall/modules/src/OSessionPool.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/FlowLayout.h"
#include "compo/GX_Outlook.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSlot = 14;           // an icon slot at the top-left
constexpr int kFrameWidth = 3;
// The trailing note gives the same colour with its bytes in blue, green, red order.
const QColor kNoteBackground(0xFF, 0xFF, 0xD0);   // $D0FFFF

// Kinds listed here get none of the small state pictures that paint() puts in the top-left slots.
bool IsAnnotation(int kind)
{
    return kind == kKindNote || kind == kKindTopology || kind == kKindCollector || kind == kKindDatabase ||
           kind == kKindAutoreport;
}

// The point where the segment from the centre towards target leaves the rectangle.
QPointF BorderPoint(const QRectF& rect, QPointF target)
{
    // Scales the vector from the centre until it meets the nearer pair of sides. For a 60 by 60
    // box centred on (30, 30) and a target at (130, 30), d is (100, 0), sx is 0.3, sy is 1e9, and
    // the result is (60, 30). The cap of 1.0 returns the target itself when it lies inside the
    // box.
    const QPointF centre = rect.center();
    const QPointF d = target - centre;
    if (qFuzzyIsNull(d.x()) && qFuzzyIsNull(d.y()))
        return centre;
    // A zero component would divide by zero; the huge factor takes that axis out of the minimum.
    const double sx = qFuzzyIsNull(d.x()) ? 1e9 : (rect.width() / 2) / std::abs(d.x());
    const double sy = qFuzzyIsNull(d.y()) ? 1e9 : (rect.height() / 2) / std::abs(d.y());
    const double s = std::min({sx, sy, 1.0});
    return centre + d * s;
}

// The arrow head is a triangle with its point at tip and two sides 10 long, opened by pi/7 (about
// 26 degrees) on either side of the line back to from. The brush stays set on the painter
// afterwards.
void DrawArrow(QPainter& painter, QPointF tip, QPointF from)
{
    const QLineF line(tip, from);
    if (line.length() < 1)
        return;
    // Scene y grows downwards, so dy is negated for the angle and the sines are subtracted again
    // below; both signs have to change together.
    const double angle = std::atan2(-line.dy(), line.dx());
    const double size = 10;
    const QPointF a = tip + QPointF(std::cos(angle + M_PI / 7) * size, -std::sin(angle + M_PI / 7) * size);
    const QPointF b = tip + QPointF(std::cos(angle - M_PI / 7) * size, -std::sin(angle - M_PI / 7) * size);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(QPolygonF({tip, a, b}));
}

} // namespace

// An indicator of 0 gives the unacknowledged totals, 1 the new alarms, and 2 both. The order
// matters to paint(), which stacks the badges upwards from the bottom, so totals end up below new
// alarms.
std::vector<TAlarmBadge> AlarmBadges(const TClient& client, int alarmIndicator)
{
    const TClientStatus& status = client.Status;
    std::vector<TAlarmBadge> badges;
    const bool cumulated = alarmIndicator == 0, both = alarmIndicator == 2;
    auto cumul = [&](int64_t count, int64_t current, QColor fill) {
        // With both kinds shown, a total equal to the new count would repeat the same number, so
        // it is left out. Five unacknowledged and two new minor alarms give badges 5 and 2; two
        // and two give a single badge 2.
        if ((cumulated && count >= 1) || (both && count > 0 && count != current))
            badges.push_back({count, fill});
    };
    cumul(status.UnackedMinorAlarms(), status.NewMinorAlarms(), QColor(0xFF, 0xFF, 0xD5));
    cumul(status.UnackedMajorAlarms(), status.NewMajorAlarms(), QColor(0xFF, 0xD5, 0xD5));
    if (alarmIndicator == 1 || both) {
        if (status.NewMinorAlarms() > 0)
            badges.push_back({status.NewMinorAlarms(), Qt::yellow});
        if (status.NewMajorAlarms() > 0)
            badges.push_back({status.NewMajorAlarms(), Qt::red});
    }
    return badges;
}

// The result never exceeds 20 characters: a name of 21 becomes its first 17 and three dots.
// AutoSize() and paint() both cut through here, so the box is measured for the text that is drawn.
QString CutObjectText(const QString& text)
{
    return text.size() > 20 ? text.left(17) + "..." : text;
}

// ---- Objects

TDiagramObject::TDiagramObject(TfrmTopology& frame, TEntity* entity, const QRectF& rect)
    : Entity(entity)
    , EntityID(entity ? entity->ID : -1)
    , frame_(frame)
    , size_(rect.size())
{
    // The position is set before ItemSendsGeometryChanges is switched on, so the initial placement
    // does not reach ObjectMoved() and cannot mark the project modified.
    setPos(rect.topLeft());
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

QRectF TDiagramObject::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void TDiagramObject::SetSize(QSizeF size)
{
    if (size == size_)
        return;
    // Qt must be told before boundingRect() changes, or the scene's index keeps the old area and
    // leaves traces of it on screen.
    prepareGeometryChange();
    size_ = size;
    // Link ends sit on the border of the box, so a new size moves them even though the object's
    // position is unchanged.
    for (TDiagramLink* link : Links)
        link->UpdatePath();
}

QString TDiagramObject::Text() const
{
    if (!Entity)
        return {};
    if (Entity->ObjectType() == kKindTopology) {
        // The linked topology is looked up by its ID at each call, so a changed path shows on the
        // next paint and a topology that is gone gives message 1243 instead.
        const auto* placeholder = static_cast<const TTopologyEntity*>(Entity);
        const TTopology* linked = frame_.Project().FindTopology(placeholder->TopologyID);
        return linked ? AnsiToQString(linked->GetPath())
                      : AnsiToQString(GlobalTranslationContainer().GetMessage(1243));
    }
    return AnsiToQString(Entity->Name());
}

QSizeF TDiagramObject::AutoSize() const
{
    // The font, the bold face for clients and the cut text must match those in paint(); otherwise
    // the measured box would not fit what is drawn in it.
    QFont font = QApplication::font();
    const bool client = dynamic_cast<const TClient*>(Entity) != nullptr;
    font.setBold(client);
    const QFontMetrics metrics(font);
    const QString text = CutObjectText(Text());
    const bool picture = Entity && Entity->ObjectType() != kKindNote;
    const int pictureSize = picture ? kKindPictureSize : 0;
    QString measured = text;
    // Spaces are measured as underscores, which also means the measured string offers no blanks;
    // the 16 added below is room for the frame and margins.
    measured.replace(' ', '_');
    double width = std::max(metrics.horizontalAdvance(measured) + 16, 6 + pictureSize + 1);
    double height = metrics.height() + 12 + pictureSize + 6;
    if (client) {
        const auto* c = static_cast<const TClient*>(Entity);
        const TClientStatus& status = c->Status;
        const int64_t counts[] = {status.NewMajorAlarms(), status.UnackedMajorAlarms(), status.NewMinorAlarms(),
                                  status.UnackedMinorAlarms()};
        // Adds up the column of badges: 14 for a badge plus its gap, or just 4 when there is no
        // new major alarm. With 3 new and 5 unacknowledged major alarms and no minor ones, the
        // stack is 19 + 15 = 34 and the box is at least 52 high.
        double stack = status.NewMajorAlarms() >= 1 ? 14 + 5 : 4;
        for (int i = 1; i < 4; ++i)
            if (counts[i] > 0)
                stack += 14 + 1;
        height = std::max(height, stack + 12 + 6);
        const int64_t largest = *std::max_element(std::begin(counts), std::end(counts));
        // Twice the widest number is added because the picture is centred: room gained for the
        // badges on the left is matched on the right. Without badges, 14 is added for a gauge
        // whose level is above zero.
        if (largest > 0 && frame_.ShowAlarms())
            width += 2 * metrics.horizontalAdvance(QString::number(largest)) + 24;
        else
            width += (status.SystemLevel() > 0 ? 14 : 0) + (status.SecurityLevel() > 0 ? 14 : 0);
    }
    return {width, height};
}

QVariant TDiagramObject::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // This notification comes after the move, so SceneRect() already gives the new place when
    // ObjectMoved() recomputes the link ends.
    if (change == ItemPositionHasChanged)
        frame_.ObjectMoved(this);
    return QGraphicsItem::itemChange(change, value);
}

void TDiagramObject::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!Entity)
        return;
    const int kind = Entity->ObjectType();
    auto* client = dynamic_cast<TClient*>(Entity);
    const QRect box = boundingRect().toAlignedRect();
    // The box is drawn on an image of its own first, so that the whole of it, pictures and text
    // included, can be greyed in one step at the end.
    QImage canvas(box.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    QColor frameColor = CategoryFrameColor(kind);
    int frameWidth = kFrameWidth;
    if (!Entity->Enabled) {
        frameColor = QColor(0xC0, 0xC0, 0xC0);
        frameWidth = 1;
    }
    const bool note = kind == kKindNote, placeholder = kind == kKindTopology;
    p.setPen(QPen(frameColor, frameWidth));
    p.setBrush(note || placeholder ? kNoteBackground : QColor(Qt::white));
    // A pen is centred on the line it draws, so the rectangle shrinks by half the frame width to
    // keep the frame inside the canvas.
    const QRectF inner = QRectF(box).adjusted(frameWidth / 2.0, frameWidth / 2.0, -frameWidth / 2.0, -frameWidth / 2.0);
    p.drawRoundedRect(inner, 4, 4);

    QFont font = QApplication::font();
    font.setBold(client != nullptr);
    const QFontMetrics metrics(font);
    const QString text = CutObjectText(Text());
    if (!note) {
        const QPixmap picture = KindPicture(kind, kKindPictureSize);
        const int top = placeholder ? box.height() - kKindPictureSize - 6 : 6 + (kind != kKindNote ? 6 : 0);
        p.drawPixmap((box.width() - kKindPictureSize) / 2, top, picture);
    }
    if (!IsAnnotation(kind)) {
        int used = 0;
        // Fills the top-left row from left to right; used counts the pictures so far. With a frame
        // of 3, the first slot starts at x = 4 and the second at 4 + 15 = 19.
        auto slot = [&](TStatePicture picture) {
            const QRect place(frameWidth + 1 + used * (kSlot + 1), frameWidth + 1, kSlot, kSlot);
            DrawStatePicture(p, place, picture);
            ++used;
        };
        if (Entity->ReachableState != osNone && box.width() > 11 && box.height() > 11)
            slot(Entity->ReachableState == osReachable     ? spConnectionOk
                 : Entity->ReachableState == osUnreachable ? spConnectionFailed
                                                           : spConnectionWorking);
        if (client) {
            // An empty firmware version gives the never-fetched picture. It needs a box 24 wide if
            // the reachability picture already holds the first slot, otherwise 12.
            if (client->GetFirmwareVersion().IsEmpty() && box.width() >= (used ? 24 : 12))
                slot(spNeverFetched);
            const uint8_t ha = client->GetHAState();
            if (box.width() >= 12 * (used + 1) && box.height() > 11) {
                // When both flags are set, hsOn wins and the problem picture is not drawn.
                if (ha & hsOn)
                    slot(spHAActive);
                else if (ha & hsError)
                    slot(spHAProblem);
            }
            // Shown only while supervision is on and for command versions above 4. A negative
            // check date means unknown; otherwise the list of modified files decides between valid
            // and changed.
            if (frame_.SuperviseOn() && client->GetCommandVersion() > 4)
                slot(client->SuperviseFirewallCheckDate < 0 ? spSuperviseUnknown
                     : client->ModifiedFilesEmpty()         ? spSuperviseValid
                                                            : spSuperviseChanged);
        }
    }
    if (client) {
        // The gauges at the right edge: security, then system.
        int right = box.width() - frameWidth - 1;
        const int gaugeTop = frameWidth + 2, gaugeHeight = box.height() - 2 * frameWidth - metrics.height() - 6;
        for (auto [level, colour] : {std::pair{client->Status.SecurityLevel(), QColor(0, 128, 0)},
                                     std::pair{client->Status.SystemLevel(), QColor(Qt::blue)}}) {
            if (level <= 0)
                continue;
            const QRect gauge(right - 7, gaugeTop, 7, gaugeHeight);
            p.setPen(QColor(0xF0, 0xF0, 0xF0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(gauge);
            // The bar grows from the bottom: a gauge 40 high at level 50 is filled over its lower
            // 20 rows. Clamping keeps a level above 100 inside the outline.
            const int filled = gauge.height() * std::clamp(level, 0, 100) / 100;
            p.fillRect(QRect(gauge.left() + 1, gauge.bottom() - filled + 1, 6, filled), colour);
            right -= 8;
        }
        if (frame_.ShowAlarms()) {
            const std::vector<TAlarmBadge> badges = AlarmBadges(*client, frame_.AlarmIndicator());
            QFont badgeFont = QApplication::font();
            const QFontMetrics badgeMetrics(badgeFont);
            // All badges of a client take the width of the widest number, which keeps the column
            // even.
            int widest = 0;
            for (const TAlarmBadge& badge : badges)
                widest = std::max(widest, badgeMetrics.horizontalAdvance(QString::number(badge.Count)));
            int bottom = box.height() - frameWidth - metrics.height() - 4;
            p.setFont(badgeFont);
            for (const TAlarmBadge& badge : badges) {
                const QRect place(frameWidth + 1, bottom - 14, widest + 12, 14);
                p.setPen(QColor(0xA0, 0xA0, 0xA0));
                p.setBrush(badge.Fill);
                p.drawRoundedRect(place, 5, 5);
                p.setPen(badge.Fill == QColor(Qt::red) ? Qt::white : Qt::black);
                p.drawText(place, Qt::AlignCenter, QString::number(badge.Count));
                // The next badge goes 15 higher: its height of 14 and a gap of 1.
                bottom -= 15;
            }
        }
    }
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect textBox = box.adjusted(frameWidth + 2, frameWidth, -frameWidth - 2, -frameWidth - 1);
    p.drawText(textBox, (note ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignBottom) | Qt::TextWordWrap,
               text);
    // Painting on the canvas has to end before the image is read for greying and drawing.
    p.end();
    // A client whose monitoring is off is greyed like a disabled entity, but keeps its coloured,
    // thicker frame as the basis.
    const bool grey = !Entity->Enabled || (client && !client->MonitoringOn);
    painter->drawImage(box.topLeft(), grey ? GreyedImage(canvas) : canvas);
    // The selection frame goes straight to the view's painter, after the image, so greying does
    // not touch it. The half-pixel inset puts the thin line on pixel centres.
    if (isSelected()) {
        painter->setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// ---- Links

TDiagramLink::TDiagramLink(TDiagramObject* source, TDiagramObject* dest, const TDiagramLinkLayout& style)
    : Source(source)
    , Dest(dest)
    , Style(style)
    , label_(new TDiagramLinkLabel(*this))
{
    setFlags(ItemIsSelectable);
    // Below the objects, which stay at the default level, so a line never covers a box.
    setZValue(-1);
    // Both ends have to know the link, as they use these lists to redraw it when they move or
    // change size. The destructor and Reattach() take it out again.
    Source->Links.push_back(this);
    Dest->Links.push_back(this);
    UpdatePath();
}

TDiagramLink::~TDiagramLink()
{
    // The label's destructor clears label_ here. Both end objects must still exist at this point,
    // since their lists are edited next; anyone walking an object's Links while deleting must walk
    // a copy.
    delete label_;
    for (TDiagramObject* end : {Source, Dest})
        std::erase(end->Links, this);
}

QVariant TDiagramLink::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The label is a scene item of its own, not a child, because it lies above the objects while
    // its link lies below them. It therefore has to be added to and removed from the scene along
    // with the link.
    if (change == ItemSceneHasChanged && label_ && label_->scene() != scene()) {
        if (label_->scene())
            label_->scene()->removeItem(label_);
        if (scene()) {
            scene()->addItem(label_);
            // Placed again now that the scene is known, because Place() measures with the scene's
            // font.
            label_->Place();
        }
    }
    return QGraphicsPathItem::itemChange(change, value);
}

void TDiagramLink::Reattach(TDiagramObject* source, TDiagramObject* dest)
{
    // Leaves both old lists before joining the new ones, so an end that stays the same holds the
    // link once and not twice.
    for (TDiagramObject* end : {Source, Dest})
        std::erase(end->Links, this);
    Source = source;
    Dest = dest;
    Source->Links.push_back(this);
    Dest->Links.push_back(this);
    UpdatePath();
}

void TDiagramLink::UpdatePath()
{
    // An end leaves its box towards the nearest intermediate point, or towards the centre of the
    // other box when there is none.
    const QRectF from = Source->SceneRect(), to = Dest->SceneRect();
    sourcePoint_ = BorderPoint(from, Style.Points.empty() ? to.center() : Style.Points.front());
    destPoint_ = BorderPoint(to, Style.Points.empty() ? from.center() : Style.Points.back());
    QPainterPath path(sourcePoint_);
    // Curved through the intermediate points: each a control point, the curve through the midpoints.
    std::vector<QPointF> points{sourcePoint_};
    points.insert(points.end(), Style.Points.begin(), Style.Points.end());
    points.push_back(destPoint_);
    // With ends S and D and points P1 and P2, the first curve bends at P1 and stops midway between
    // P1 and P2, and the second bends at P2 and stops at D. Meeting at midpoints makes the joint
    // smooth. With a single point there is one curve from S to D.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        path.quadTo(points[i], i + 2 == points.size() ? points[i + 1] : (points[i] + points[i + 1]) / 2);
    // Without intermediate points the loop above does nothing, and the path is a straight line.
    if (points.size() == 2)
        path.lineTo(destPoint_);
    setPath(path);
    if (label_)
        label_->Place();
}

QRectF TDiagramLink::boundingRect() const
{
    // Arrow heads, a wide pen and the middle picture reach beyond the bare path. Without this
    // margin Qt would clip them or leave parts behind when the link moves.
    return QGraphicsPathItem::boundingRect().adjusted(-40, -20, 40, 20);
}

void TDiagramLink::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(Style.Color, Style.Width, Qt::PenStyle(Style.PenStyle));
    if (isSelected())
        pen.setColor(QColor(0, 120, 215));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path());
    painter->setPen(QPen(pen.color(), 1));
    const QPainterPath& curve = path();
    if (Style.SourceArrow)
        DrawArrow(*painter, sourcePoint_, curve.pointAtPercent(0.08));
    if (Style.DestArrow)
        DrawArrow(*painter, destPoint_, curve.pointAtPercent(0.92));
    const QPointF middle = curve.pointAtPercent(0.5);
    // A negative Picture means none; the white square keeps the line from showing through.
    if (Style.Picture >= 0) {
        const QRect place(int(middle.x()) - 7, int(middle.y()) - 7, 14, 14);
        painter->fillRect(place, Qt::white);
        DrawStatePicture(*painter, place, spPasswordSet);
    }
}

TDiagramLinkLabel::TDiagramLinkLabel(TDiagramLink& link)
    : link_(&link)
{
    setZValue(5);
    // Presses pass through the label to whatever lies below it.
    setAcceptedMouseButtons(Qt::NoButton);
}

TDiagramLinkLabel::~TDiagramLinkLabel()
{
    // Whoever deletes the label, the link must not keep a pointer to it, or it would be deleted
    // twice.
    if (link_)
        link_->label_ = nullptr;
}

void TDiagramLinkLabel::Place()
{
    // The rectangle doubles as the item's extent, so the scene is told before it changes. An empty
    // label leaves it empty, and paint() then draws nothing.
    prepareGeometryChange();
    rect_ = QRectF();
    if (link_->Style.Label.isEmpty())
        return;
    const QFontMetrics metrics(scene() ? scene()->font() : QFont());
    rect_ = QRectF(0, 0, metrics.horizontalAdvance(link_->Style.Label) + 6, metrics.height() + 2);
    // Centred on the middle of the path, or 16 lower when a picture 14 high already sits there.
    rect_.moveCenter(link_->path().pointAtPercent(0.5) + QPointF(0, link_->Style.Picture >= 0 ? 16 : 0));
}

void TDiagramLinkLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (rect_.isEmpty())
        return;
    painter->fillRect(rect_, QColor(255, 255, 255, 220));
    painter->setPen(Qt::black);
    painter->drawText(rect_, Qt::AlignCenter, link_->Style.Label);
}

// ---- The view

TDiagramView::TDiagramView(TfrmTopology& frame, QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
    , frame_(frame)
{
    setObjectName("FlowMain");
    setDragMode(NoDrag);   // the rubber band toggles, as drawn below
    setRenderHint(QPainter::Antialiasing);
    setAcceptDrops(true);
    // Moves without a button pressed are needed for HintAt().
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::white);
}

void TDiagramView::ShowTopLeft()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void TDiagramView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // Only the first showing scrolls to the corner; later ones keep the place the user scrolled
    // to.
    if (!shown_) {
        shown_ = true;
        ShowTopLeft();
    }
}

// Returns the topmost object under the point. Items come front to back, and labels, links and
// helper lines are skipped by their type.
static TDiagramObject* ObjectAt(QGraphicsView& view, QPoint at)
{
    for (QGraphicsItem* item : view.items(at))
        if (item->type() == TDiagramObject::Type)
            return static_cast<TDiagramObject*>(item);
    return nullptr;
}

// True for an object or a link only. A label alone counts as empty ground, so a rubber band may
// start on it.
static bool DiagramItemAt(QGraphicsView& view, QPoint at)
{
    for (QGraphicsItem* item : view.items(at))
        if (item->type() == TDiagramObject::Type || item->type() == TDiagramLink::Type)
            return true;
    return false;
}

// The selected link with an end within a few pixels of the point, and which end.
static TDiagramLink* SelectedLinkEndAt(QGraphicsScene& scene, QPointF at, bool& sourceEnd)
{
    // Measured in scene units, so the reach on screen follows the zoom: 6 pixels at 100 percent, 3
    // at 50.
    constexpr double kReach = 6;
    for (QGraphicsItem* item : scene.selectedItems()) {
        if (item->type() != TDiagramLink::Type)
            continue;
        auto* link = static_cast<TDiagramLink*>(item);
        for (bool source : {true, false})
            if (QLineF(at, source ? link->SourcePoint() : link->DestPoint()).length() <= kReach) {
                sourceEnd = source;
                return link;
            }
    }
    return nullptr;
}

void TDiagramView::mousePressEvent(QMouseEvent* event)
{
    frame_.HideHint();
    if (event->button() == Qt::RightButton) {
        // Remembers the object for a possible link drag and selects it, so that the menu on
        // release has something to act on. Unless the object was already selected or Shift is
        // held, the former selection goes.
        linkSource_ = ObjectAt(*this, event->pos());
        if (linkSource_) {
            if (!linkSource_->isSelected() && !(event->modifiers() & Qt::ShiftModifier))
                scene()->clearSelection();
            linkSource_->setSelected(true);
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const QPointF at = mapToScene(event->pos());
        // Tested before the objects, since a link's end lies on the border of a box and the press
        // would otherwise move that box. Only selected links offer their ends.
        if ((endLink_ = SelectedLinkEndAt(*scene(), at, endIsSource_))) {
            const QPointF fixed = endIsSource_ ? endLink_->DestPoint() : endLink_->SourcePoint();
            linkLine_ = scene()->addLine(QLineF(fixed, at), QPen(Qt::gray, 1, Qt::DashLine));
            linkLine_->setZValue(10);
            return;
        }
        // A press on empty ground starts the rubber band, and Shift keeps the current selection.
        // On an object or link, the base class does its own selecting and moving below.
        if (!DiagramItemAt(*this, event->pos())) {
            if (!(event->modifiers() & Qt::ShiftModifier))
                scene()->clearSelection();
            bandStart_ = at;
            band_ = scene()->addRect(QRectF(at, at), QPen(Qt::black, 1, Qt::DotLine));
            band_->setZValue(20);
            return;
        }
    }
    QGraphicsView::mousePressEvent(event);
}

void TDiagramView::mouseMoveEvent(QMouseEvent* event)
{
    if (endLink_ && linkLine_) {
        linkLine_->setLine(QLineF(linkLine_->line().p1(), mapToScene(event->pos())));
        return;
    }
    if (band_) {
        band_->setRect(QRectF(bandStart_, mapToScene(event->pos())).normalized());
        return;
    }
    if (linkSource_ && (event->buttons() & Qt::RightButton)) {
        const QPointF at = mapToScene(event->pos());
        // The line is made on the first move, not on the press: its existence is how the release
        // tells a drag from a plain right click.
        if (!linkLine_) {
            linkLine_ = scene()->addLine(QLineF(linkSource_->SceneRect().center(), at), QPen(Qt::gray, 1, Qt::DashLine));
            linkLine_->setZValue(10);
        }
        linkLine_->setLine(QLineF(linkSource_->SceneRect().center(), at));
        return;
    }
    if (event->buttons() == Qt::NoButton)
        frame_.HintAt(mapToScene(event->pos()), event->globalPosition().toPoint());
    QGraphicsView::mouseMoveEvent(event);
}

void TDiagramView::mouseReleaseEvent(QMouseEvent* event)
{
    // Stored before anything else, as the menu entries read it later to place a new item.
    frame_.LastRelease = mapToScene(event->pos());
    if (event->button() == Qt::RightButton) {
        TDiagramObject* source = linkSource_;
        const bool dragged = linkLine_ != nullptr;
        // The drag state is cleared before the frame is called, because the calls below may run a
        // menu or a dialog with its own event loop, during which new mouse events can arrive.
        linkSource_ = nullptr;
        delete linkLine_;
        linkLine_ = nullptr;
        TDiagramObject* target = ObjectAt(*this, event->pos());
        // A drag that ends on empty ground or on its own source makes no link and falls through to
        // the menu.
        if (dragged && source && target && target != source) {
            frame_.LinkObjects(source, target);
            return;
        }
        if (scene()->selectedItems().isEmpty())
            frame_.ShowMainMenu(event->globalPosition().toPoint(), frame_.LastRelease);
        else
            frame_.ShowObjectMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && endLink_) {
        TDiagramLink* link = endLink_;
        endLink_ = nullptr;
        delete linkLine_;
        linkLine_ = nullptr;
        // The object under the pointer may be null; MoveLinkEnd() then refuses and the link stays
        // as it was.
        frame_.MoveLinkEnd(link, endIsSource_, ObjectAt(*this, event->pos()));
        return;
    }
    if (event->button() == Qt::LeftButton && band_) {
        const QRectF rect = QRectF(bandStart_, frame_.LastRelease).normalized();
        delete band_;
        band_ = nullptr;
        // A click without a drag places the kind chosen in the item selector.
        if (rect.width() < 2 && rect.height() < 2) {
            // Nothing is placed while items are still selected, as after a Shift click. With no
            // kind chosen in the toolbar, PlaceKind() returns at once.
            if (frame_.Toolbar && scene()->selectedItems().isEmpty())
                frame_.PlaceKind(frame_.Toolbar->SelectedKind(), frame_.LastRelease);
            return;
        }
        frame_.ToggleSelectionIn(rect);
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void TDiagramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QGraphicsItem* item = nullptr;
    for (QGraphicsItem* under : items(event->pos()))
        if (under->type() == TDiagramObject::Type || under->type() == TDiagramLink::Type) {
            item = under;
            break;
        }
    frame_.DoubleClicked(item);
}

void TDiagramView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        frame_.RemoveSelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        for (QGraphicsItem* item : scene()->items())
            if (item->flags() & QGraphicsItem::ItemIsSelectable)
                item->setSelected(true);
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        // Ctrl+Space prefers the object under the mouse and falls back to a selected one. In that
        // case (-1, -1) tells ShowHintFor() to place the hint by the object and not by the
        // pointer.
        const QPoint mouse = mapFromGlobal(QCursor::pos());
        TDiagramObject* object = ObjectAt(*this, mouse);
        if (!object)
            for (QGraphicsItem* item : scene()->selectedItems())
                if (item->type() == TDiagramObject::Type) {
                    object = static_cast<TDiagramObject*>(item);
                    break;
                }
        if (object)
            frame_.ShowHintFor(object, object == ObjectAt(*this, mouse) ? QCursor::pos() : QPoint(-1, -1));
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void TDiagramView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Two sources are taken: clients dragged from elsewhere in the console, and a kind dragged
    // from the item bar.
    if (data->hasFormat(kClientsMimeType) || data->hasFormat(TGXCustomOutlookBar::DragFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDiagramView::dragMoveEvent(QDragMoveEvent* event)
{
    // The formats were checked on entering. The base class would ask the items below and refuse
    // the drop over empty ground.
    event->acceptProposedAction();
}

void TDiagramView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QPointF at = mapToScene(event->position().toPoint());
    if (data->hasFormat(kClientsMimeType)) {
        frame_.PlaceClients(DraggedClients(*data, frame_.Project()), at);
    } else {
        int kind = 0;
        // The tag comes from the dragged data, so it is checked against the range of kinds before
        // it is narrowed to a byte.
        if (TGXCustomOutlookBar::DraggedTag(*data, kind) && kind >= 0 && kind < kEntityKindCount)
            frame_.PlaceKind(uint8_t(kind), at);
    }
    event->acceptProposedAction();
}

// ---- The frame

TfrmTopology::TfrmTopology(TViewContext& views, TView* view, TFrameNotify notify, QWidget* parent)
    : QWidget(parent)
    , views_(views)
    , view_(view)
    , notify_(std::move(notify))
{
    setObjectName("frmTopology");
    // Counts up until the end of the constructor, so nothing done while building the frame can
    // reach the project as a change.
    ++inhibit_;
    // The dialogs sit behind replaceable functions; these are the defaults, and the code that
    // calls them goes through the members.
    EditNewLink = [this](TDiagramLinkLayout& link) { return EditNewLinkStyle(link, 0, this); };
    EditLink = [this](TDiagramLinkLayout& link) { return EditLinkStyle(link, this); };
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    ShowError = [](const std::string& message) { ZelShowMessage(message, kMessageError); };
    EditNewEntity = [this](uint8_t kind) -> std::unique_ptr<TEntity> {
        // Appliances are added through the client commands; every other kind may be chosen here.
        const TKindSet kinds = (~TKindSet(0) >> (64 - kEntityKindCount)) & ~CategoryKinds[ecTavrik];
        return EditClientParameters(Project(), false, nullptr, kind, kinds, false, nullptr, this).Created;
    };
    ChooseClient = [this](std::vector<TClient*> candidates) {
        // Left empty when no command for adding a client is installed, and passed on like that.
        std::function<TClient*(uint8_t)> make;
        if (ClientCommands().Add)
            make = [this](uint8_t kind) { return ClientCommands().Add(views_, kind); };
        return ::ChooseClient(std::move(candidates), 0, make, this);
    };

    scene = new QGraphicsScene(this);
    scene->setSceneRect(0, 0, 1600, 1200);
    FlowMain = new TDiagramView(*this, scene, this);
    panButtons = new QWidget(this);
    panButtons->setObjectName("panButtons");
    auto* buttons = new TFlowLayout(panButtons);   // in rows when the window is narrow
    buttons->setContentsMargins(4, 4, 4, 4);
    auto button = [&](QPushButton*& field, const char* name, const char* caption) {
        field = new QPushButton(caption, panButtons);
        field->setObjectName(name);
        buttons->addWidget(field);
    };
    button(butExport, "butExport", "Graphic export...");
    button(bCheckDisponibility, "bCheckDisponibility", "&Disponibility");
    button(butZoomIn, "butZoomIn", "Zoom in");
    button(butZoomOut, "butZoomOut", "Zoom out");
    button(butDefaultZoom, "butDefaultZoom", "Default zoom");
    button(btnShowLegend, "btnShowLegend", "View legend");
    button(bUpdateInfos, "bUpdateInfos", "&Infos");
    // Enabled according to the commands installed at this moment; one installed later does not
    // change the button.
    bCheckDisponibility->setEnabled(static_cast<bool>(ClientCommands().Ping));
    bUpdateInfos->setEnabled(static_cast<bool>(ClientCommands().FetchInfos));
    connect(butExport, &QPushButton::clicked, this, &TfrmTopology::butExportClick);
    connect(bCheckDisponibility, &QPushButton::clicked, this, &TfrmTopology::bCheckDisponibilityClick);
    connect(bUpdateInfos, &QPushButton::clicked, this, &TfrmTopology::bUpdateInfosClick);
    // Steps of 10 between 10 and 190. At either limit the current zoom is simply applied again.
    connect(butZoomIn, &QPushButton::clicked, this, [this] { SetZoom(zoom_ < 190 ? zoom_ + 10 : zoom_); });
    connect(butZoomOut, &QPushButton::clicked, this, [this] { SetZoom(zoom_ > 10 ? zoom_ - 10 : zoom_); });
    connect(butDefaultZoom, &QPushButton::clicked, this, [this] { SetZoom(100); });
    connect(btnShowLegend, &QPushButton::clicked, this, [this] { ShowLegend(this); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FlowMain, 1);
    layout->addWidget(panButtons);

    pmMain = new QMenu(this);
    BuildMainMenu();
    pmObject = new QMenu(this);
    menus_ = new TdmContextMenus(this, [this](TEntityVector& items) { items = SelectedEntities(); },
                                 [this]() -> TEntity* {
                                     const TEntityVector items = SelectedEntities();
                                     return items.size() == 1 ? items.front() : nullptr;
                                 });
    InstallContextActions(*menus_, views_);

    Hint = new TforIndicateurHint(this);
    timHintStart.setInterval(800);
    timHintStart.setSingleShot(true);
    timHintStop.setInterval(60000);
    timHintStop.setSingleShot(true);
    // Fires 800 ms after HintAt() started it. By then the window may have lost focus, in which
    // case the pending hint is dropped and not shown over another window.
    connect(&timHintStart, &QTimer::timeout, this, [this] {
        const QWidget* window = this->window();
        if (!window->isActiveWindow()) {
            HideHint();
            return;
        }
        if (TDiagramObject* object = ObjectOf(hintClient_))
            ShowHintFor(object, hintPoint_);
    });
    connect(&timHintStop, &QTimer::timeout, this, &TfrmTopology::HideHint);
    --inhibit_;
}

TfrmTopology::~TfrmTopology()
{
    // The layout is not written here, so a caller that wants it kept calls StoreLayout() first.
    // The counter stays raised for the rest of the destruction, which keeps Modified() away from
    // the project.
    HideHint();
    ++inhibit_;
    // The items go before the frame's fields they call back into.
    ClearDiagram();
}

void TfrmTopology::ClearDiagram()
{
    // Links first: each lets go of its two objects.
    for (TDiagramLink* link : DiagramLinks())
        delete link;
    scene->clear();
}

void TfrmTopology::BuildMainMenu()
{
    struct TEntry {
        const char* submenu;
        const char* caption;
        uint8_t kind;
    };
    const TEntry entries[] = {{"Host", "Cockpit workstation...", 19},     {"Host", "Server...", 23},
                              {"Host", "Other...", 21},                   {"Network object", "Switch...", 27},
                              {"Network object", "Modem...", 25},         {"Network object", "Other...", 24},
                              {nullptr, "Hardware object...", 29},        {nullptr, "Annotate...", kKindNote},
                              {nullptr, "Topology link...", kKindTopology}};
    pmMain->addAction("Firewall...", this, [this] { PlaceChosenClient(LastRelease); })->setObjectName("miFirewall");
    QMenu* submenu = nullptr;
    for (const TEntry& entry : entries) {
        QMenu* into = pmMain;
        if (entry.submenu) {
            // A new submenu starts when the title differs from the one before, so entries of the
            // same submenu must stand next to each other in the table.
            if (!submenu || submenu->title() != entry.submenu)
                submenu = pmMain->addMenu(entry.submenu);
            into = submenu;
        }
        // Copied for the lambda, which outlives the loop. LastRelease, in contrast, is read when
        // the entry is chosen.
        const uint8_t kind = entry.kind;
        into->addAction(entry.caption, this, [this, kind] { PlaceKind(kind, LastRelease); });
    }
}

TProject& TfrmTopology::Project() const
{
    return *views_.Project;
}

int TfrmTopology::AlarmIndicator() const
{
    return views_.Project ? views_.Project->AlarmIndicator : 0;
}

bool TfrmTopology::ShowAlarms() const
{
    return views_.Project && views_.Project->ShowAlarmsInTopology;
}

bool TfrmTopology::SuperviseOn() const
{
    return views_.Project && views_.Project->SuperviceConfigState;
}

void TfrmTopology::Modified()
{
    // A counter and not a flag, because inhibited sections nest: ShowTopology() calls
    // SyncWithModel(), which raises and lowers it again.
    if (inhibit_ > 0)
        return;
    // Also allows StoreLayout() to replace a stored layout that could not be read.
    changed_ = true;
    Project().SetModified(true);
}

std::vector<TDiagramObject*> TfrmTopology::Objects() const
{
    std::vector<TDiagramObject*> objects;
    // Items come bottom to top. Layout() writes them in this order and LoadLayout() adds them in
    // it, so overlapping boxes keep their stacking. The list is a copy, so callers may delete
    // objects while walking it.
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
        if (item->type() == TDiagramObject::Type)
            objects.push_back(static_cast<TDiagramObject*>(item));
    return objects;
}

std::vector<TDiagramLink*> TfrmTopology::DiagramLinks() const
{
    std::vector<TDiagramLink*> links;
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
        if (item->type() == TDiagramLink::Type)
            links.push_back(static_cast<TDiagramLink*>(item));
    return links;
}

TDiagramObject* TfrmTopology::ObjectOf(const TEntity* entity) const
{
    if (!entity)
        return nullptr;
    // Compares IDs, not pointers, so an entity object that was replaced by another with the same
    // ID still finds its box.
    for (TDiagramObject* object : Objects())
        if (object->EntityID == entity->ID)
            return object;
    return nullptr;
}

TEntityVector TfrmTopology::SelectedEntities() const
{
    TEntityVector entities;
    for (QGraphicsItem* item : scene->selectedItems())
        if (item->type() == TDiagramObject::Type)
            if (TEntity* entity = static_cast<TDiagramObject*>(item)->Entity)
                entities.push_back(entity);
    return entities;
}

// ---- Layout

void TfrmTopology::ShowTopology(TTopology* topology)
{
    // Showing the same topology again does nothing; SyncWithModel() is the way to refresh it.
    if (topology == topology_)
        return;
    // Has to run while topology_ and the drawing still belong together, as it writes the current
    // items into topology_.
    StoreLayout();
    ++inhibit_;
    HideHint();
    ClearDiagram();
    topology_ = topology;
    unread_ = false;
    changed_ = false;
    if (topology_ && !topology_->Diagram.isEmpty()) {
        TDiagramLayout layout;
        // Whatever the layout holds after a failed read is still used; SyncWithModel() then places
        // the entities that have no object.
        unread_ = !layout.Read(topology_->Diagram);
        LoadLayout(layout);
    }
    SyncWithModel();
    FlowMain->ShowTopLeft();
    --inhibit_;
}

void TfrmTopology::LoadLayout(const TDiagramLayout& layout)
{
    for (const TDiagramObjectLayout& stored : layout.Objects) {
        TEntity* entity = topology_->Entities().FindByID(stored.EntityID);
        // Stored objects whose entity has left the topology are skipped, and so is a second entry
        // for the same entity.
        if (!entity || ObjectOf(entity))
            continue;
        auto* object = new TDiagramObject(*this, entity, stored.Rect);
        scene->addItem(object);
    }
    for (const TDiagramLinkLayout& stored : layout.Links) {
        TDiagramObject* source = ObjectOf(topology_->Entities().FindByID(stored.SourceID));
        TDiagramObject* dest = ObjectOf(topology_->Entities().FindByID(stored.DestID));
        // A link needs two different ends that were both restored; otherwise it is dropped from
        // the drawing.
        if (source && dest && source != dest)
            AddLink(source, dest, stored);
    }
}

TDiagramLayout TfrmTopology::Layout() const
{
    TDiagramLayout layout;
    for (const TDiagramObject* object : Objects())
        layout.Objects.push_back({object->EntityID, object->SceneRect()});
    for (const TDiagramLink* link : DiagramLinks()) {
        TDiagramLinkLayout stored = link->Style;
        // The IDs are taken from the current ends, since the ones kept in Style may date from
        // before an end was moved.
        stored.SourceID = link->Source->EntityID;
        stored.DestID = link->Dest->EntityID;
        layout.Links.push_back(std::move(stored));
    }
    return layout;
}

void TfrmTopology::StoreLayout()
{
    // A stream this diagram could not read stays as it was until the diagram is changed.
    if (!topology_ || (unread_ && !changed_))
        return;
    topology_->Diagram = Layout().Write();
}

void TfrmTopology::ClearTopology()
{
    // Unlike ShowTopology() with null, this stores nothing: the former topology is left untouched
    // and only forgotten.
    ++inhibit_;
    HideHint();
    ClearDiagram();
    topology_ = nullptr;
    unread_ = changed_ = false;
    --inhibit_;
}

QPointF TfrmTopology::FreePlace() const
{
    // 20 below the lowest object, or (20, 20) on an empty diagram.
    double bottom = 0;
    for (const TDiagramObject* object : Objects())
        bottom = std::max(bottom, object->SceneRect().bottom());
    return {20, bottom + 20};
}

void TfrmTopology::SyncWithModel()
{
    if (!topology_)
        return;
    ++inhibit_;
    // Objects of entities no longer placed here go; the others show their entity anew.
    for (TDiagramObject* object : Objects()) {
        TEntity* entity = topology_->Entities().FindByID(object->EntityID);
        if (!entity) {
            // Walks a copy, because a deleted link removes itself from object->Links. Plain delete
            // is used here and not DeleteLink(), which would go through the entity pointers and
            // change the model.
            for (TDiagramLink* link : std::vector<TDiagramLink*>(object->Links))
                delete link;
            delete object;
            continue;
        }
        // The entity with this ID may now be another object in memory, so the pointer is renewed
        // before AutoSize() reads it.
        object->Entity = entity;
        object->SetSize(object->AutoSize());
        object->update();
    }
    // Entities without an object (a new or unreadable layout) are laid out in rows below.
    QPointF place = FreePlace();
    double rowHeight = 0;
    for (TEntity* entity : topology_->Entities().Items()) {
        if (ObjectOf(entity))
            continue;
        TDiagramObject* object = CreateObject(entity, place);
        rowHeight = std::max(rowHeight, object->SceneRect().height());
        place.rx() += object->SceneRect().width() + 20;
        // Wraps once the next place lies beyond 700. Boxes 100 wide go to x = 20, 140 and so on up
        // to 620; the next would be 740, so a row holds six. The new row starts 20 below the
        // tallest box of the last.
        if (place.x() > 700) {
            place = {20, place.y() + rowHeight + 20};
            rowHeight = 0;
        }
    }
    // Links of the model drawn, links of the drawing held by the model.
    for (TEntity* entity : topology_->Entities().Items())
        for (int i = 0; i < entity->Links().Count(); ++i) {
            const TObjectConnection* connection = entity->Links().GetItem(i);
            TDiagramObject* source = ObjectOf(connection->ObjectSrc);
            TDiagramObject* dest = ObjectOf(connection->ObjectDst);
            if (!source || !dest || source == dest)
                continue;
            // Direction does not count: a link already drawn from dest to source also serves this
            // connection.
            const bool drawn = std::any_of(source->Links.begin(), source->Links.end(), [&](const TDiagramLink* link) {
                return link->Source == dest || link->Dest == dest;
            });
            if (!drawn)
                AddLink(source, dest, {});
        }
    // Runs after the first loop has renewed the entity pointers, so both ends can be asked safely
    // for their entities.
    for (TDiagramLink* link : DiagramLinks())
        if (!link->Source->Entity->IsLinked(link->Dest->Entity))
            link->Source->Entity->Link(link->Dest->Entity);
    // At least 800 by 600, plus 200 spare to the right and below for dragging. Items reaching 1000
    // by 500 give a scene of 1200 by 800.
    scene->setSceneRect(scene->itemsBoundingRect().united(QRectF(0, 0, 800, 600)).adjusted(0, 0, 200, 200));
    --inhibit_;
}

void TfrmTopology::RefreshClient(const TClient* client)
{
    if (TDiagramObject* object = ObjectOf(client)) {
        ++inhibit_;
        // New alarm counts or gauges can change the size of the box. That is a display matter, so
        // the project is not marked modified.
        object->SetSize(object->AutoSize());
        object->update();
        if (Hint->isVisible() && Hint->Client == client)
            Hint->ShowClient();
        --inhibit_;
    }
}

void TfrmTopology::SelectEntityObject(const TEntity* entity)
{
    // A null or unplaced entity leaves nothing selected, but the diagram still takes the focus.
    scene->clearSelection();
    if (TDiagramObject* object = ObjectOf(entity)) {
        object->setSelected(true);
        FlowMain->ensureVisible(object);
    }
    FlowMain->setFocus();
    HideHint();
}

void TfrmTopology::DeleteEntityObject(const TEntity* entity)
{
    // Removes the drawing only. The entity, its model links and the modified state stay as they
    // are, in contrast to DeleteObject().
    if (TDiagramObject* object = ObjectOf(entity)) {
        for (TDiagramLink* link : std::vector<TDiagramLink*>(object->Links))
            delete link;
        delete object;
    }
}

// ---- Placing

TDiagramObject* TfrmTopology::CreateObject(TEntity* entity, QPointF at)
{
    // The 60 by 60 size is provisional and replaced at once by the measured one. The model is not
    // touched: callers add the entity to the topology themselves.
    auto* object = new TDiagramObject(*this, entity, QRectF(at, QSizeF(60, 60)));
    object->SetSize(object->AutoSize());
    scene->addItem(object);
    return object;
}

TDiagramObject* TfrmTopology::AddClientObject(TClient* client, QPointF at)
{
    // The model gets the client first and the listener is told last, so it finds both the topology
    // and the diagram complete.
    topology_->Entities().Add(client);
    Modified();
    TDiagramObject* object = CreateObject(client, at);
    scene->clearSelection();
    object->setSelected(true);
    if (notify_)
        notify_(topology_, client, fcAdded);
    return object;
}

TDiagramObject* TfrmTopology::AddEntityObject(TEntity* entity, QPointF at)
{
    // From here on the topology holds the entity; DeleteObject() is what frees it later if it is
    // not a client.
    topology_->Entities().Add(entity);
    Modified();
    TDiagramObject* object = CreateObject(entity, at);
    scene->clearSelection();
    object->setSelected(true);
    return object;
}

void TfrmTopology::PlaceKind(uint8_t kind, QPointF at)
{
    if (kind == kKindNone || !topology_)
        return;
    if (Toolbar)
        Toolbar->SelectKind(kKindNone);
    // Appliances are clients and are made by the installed command; the other kinds are created by
    // the editor below.
    if (KindInSet(kind, ManagedApplianceKinds)) {
        if (!ClientCommands().Add)
            return;
        TClient* client = ClientCommands().Add(views_, kind);
        if (!client)
            return;
        AddClientObject(client, at);
        views_.NotifyClientAdded(client, view_);
        return;
    }
    std::unique_ptr<TEntity> entity = EditNewEntity ? EditNewEntity(kind) : nullptr;
    if (!entity || entity->ObjectType() == kKindNone)
        return;
    // Checked before an ID is taken, so a refused entity is simply destroyed by its unique_ptr.
    if (entity->ObjectType() == kKindTopology && static_cast<TTopologyEntity*>(entity.get())->TopologyID == topology_->ID) {
        ShowError("You cannot link a topology to itself");
        return;
    }
    // The ID must be set before the object is made, because TDiagramObject copies it and
    // ObjectOf() searches by it.
    entity->ID = Project().NextFreeEntityID();
    AddEntityObject(entity.release(), at);
}

void TfrmTopology::PlaceChosenClient(QPointF at)
{
    if (!topology_ || !ChooseClient)
        return;
    std::vector<TClient*> candidates;
    // Offers clients that are neither ghosted nor already in this topology.
    for (TClient* client : Project().Clients().Items())
        if (!client->Ghosted && topology_->Entities().IndexOf(client) < 0)
            candidates.push_back(client);
    TClient* chosen = ChooseClient(candidates);
    // Asked again, since the dialog can also return a client created in it that was not among the
    // candidates and may have been placed meanwhile.
    if (!chosen || topology_->Entities().IndexOf(chosen) >= 0)
        return;
    AddClientObject(chosen, at);
    // A client outside the candidate list was created in the dialog, so the other views have to
    // learn of it too.
    if (std::find(candidates.begin(), candidates.end(), chosen) == candidates.end())
        views_.NotifyClientAdded(chosen, view_);
}

void TfrmTopology::PlaceClients(const std::vector<TClient*>& clients, QPointF at)
{
    if (!topology_)
        return;
    // Drops clients already in the topology and repeats within the list. Leaving when none remain
    // happens before the updates are held back, so each Begin below meets its End.
    std::vector<TClient*> fresh;
    for (TClient* client : clients)
        if (topology_->Entities().IndexOf(client) < 0 && std::find(fresh.begin(), fresh.end(), client) == fresh.end())
            fresh.push_back(client);
    if (fresh.empty())
        return;
    // An almost square grid: 5 clients give a root of 2.24, so 3 columns, with 3 in the first row
    // and 2 in the second.
    const int columns = int(std::ceil(std::sqrt(double(fresh.size()))));
    views_.BeginViewsUpdate();
    if (BeginTreeUpdate)
        BeginTreeUpdate();
    FlowMain->setUpdatesEnabled(false);
    QPointF place = at;
    double rowHeight = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (i > 0 && i % size_t(columns) == 0) {
            // Back to the drop column, 2 below the tallest box of the finished row.
            place = {at.x(), place.y() + rowHeight + 2};
            rowHeight = 0;
        }
        TDiagramObject* object = AddClientObject(fresh[i], place);
        place.rx() += object->SceneRect().width() + 2;
        rowHeight = std::max(rowHeight, object->SceneRect().height());
    }
    // AddClientObject() selects what it adds, which would leave the last client selected.
    scene->clearSelection();
    FlowMain->setUpdatesEnabled(true);
    if (EndTreeUpdate)
        EndTreeUpdate();
    views_.EndViewsUpdate();
}

// ---- Links

TDiagramLink* TfrmTopology::AddLink(TDiagramObject* source, TDiagramObject* dest, const TDiagramLinkLayout& style)
{
    // Draws the link only; the model link is up to the caller. Adding it to the scene also brings
    // in its label.
    auto* link = new TDiagramLink(source, dest, style);
    scene->addItem(link);
    return link;
}

TDiagramLink* TfrmTopology::LinkObjects(TDiagramObject* source, TDiagramObject* dest)
{
    if (!source || !dest || source == dest || !source->Entity || !dest->Entity)
        return nullptr;
    TDiagramLinkLayout style;
    // A link to or from a note takes the note colour without asking. Other links go through the
    // style dialog, and cancelling it leaves drawing and model unchanged.
    if (source->Entity->ObjectType() == kKindNote || dest->Entity->ObjectType() == kKindNote) {
        style.Color = CategoryFrameColor(kKindNote);
    } else {
        style.Color = LinkTypeColor(0);
        if (!EditNewLink || !EditNewLink(style))
            return nullptr;
    }
    TDiagramLink* link = AddLink(source, dest, style);
    // Several drawn links may join the same two objects, while the model needs the connection only
    // once.
    if (!source->Entity->IsLinked(dest->Entity))
        source->Entity->Link(dest->Entity);
    Modified();
    scene->clearSelection();
    return link;
}

bool TfrmTopology::MoveLinkEnd(TDiagramLink* link, bool sourceEnd, TDiagramObject* target)
{
    TDiagramObject* former = sourceEnd ? link->Source : link->Dest;
    TDiagramObject* other = sourceEnd ? link->Dest : link->Source;
    // Refuses a drop on empty ground, on the end it already had, and on the link's other end,
    // which would join an object to itself.
    if (!target || target == former || target == other || !target->Entity || !other->Entity)
        return false;
    // Done before the check below, so the former object's list no longer counts this link and
    // shows only what still joins the pair.
    if (sourceEnd)
        link->Reattach(target, other);
    else
        link->Reattach(other, target);
    // The former pair keeps its entity link only while another link of the diagram joins it.
    const bool stillJoined = std::any_of(former->Links.begin(), former->Links.end(), [other](const TDiagramLink* l) {
        return l->Source == other || l->Dest == other;
    });
    if (!stillJoined && former->Entity)
        former->Entity->Unlink(other->Entity);
    if (!target->Entity->IsLinked(other->Entity))
        target->Entity->Link(other->Entity);
    Modified();
    scene->clearSelection();
    return true;
}

void TfrmTopology::ToggleSelectionIn(const QRectF& rect)
{
    for (TDiagramObject* object : Objects())
        if (rect.contains(object->SceneRect()))
            object->setSelected(!object->isSelected());
    // A straight link has a flat bounding box, which QRectF::contains refuses: its corners are asked.
    for (TDiagramLink* link : DiagramLinks()) {
        const QRectF box = link->path().boundingRect();
        if (rect.contains(box.topLeft()) && rect.contains(box.bottomRight()))
            link->setSelected(!link->isSelected());
    }
}

void TfrmTopology::ObjectMoved(TDiagramObject* object)
{
    // Links follow even while changes are inhibited; only marking the project is then suppressed.
    for (TDiagramLink* link : object->Links)
        link->UpdatePath();
    Modified();
}

void TfrmTopology::StraightenSelectedCurves()
{
    for (QGraphicsItem* item : scene->selectedItems())
        if (item->type() == TDiagramLink::Type) {
            auto* link = static_cast<TDiagramLink*>(item);
            // Without intermediate points UpdatePath() draws a straight line between the two
            // boxes.
            link->Style.Points.clear();
            link->UpdatePath();
            Modified();
        }
}

// ---- Removing

void TfrmTopology::DeleteLink(TDiagramLink* link)
{
    // The entities are read first, because the link is gone by the time the model is unlinked.
    TEntity* source = link->Source->Entity;
    TEntity* dest = link->Dest->Entity;
    delete link;
    if (source && dest && source->IsLinked(dest))
        source->Unlink(dest);
    Modified();
}

void TfrmTopology::DeleteObject(TDiagramObject* object)
{
    // Walks a copy, since DeleteLink() shortens the object's own list. It also unlinks the
    // entities in the model, so the entity leaves the topology without connections drawn here.
    for (TDiagramLink* link : std::vector<TDiagramLink*>(object->Links))
        DeleteLink(link);
    TEntity* entity = object->Entity;
    delete object;
    if (!entity || !topology_)
        return;
    topology_->Entities().Remove(entity);
    Modified();
    // A client belongs to the project and lives on, so the listener is only told it was removed.
    // Other entities exist just for the topology and are deleted.
    if (auto* client = dynamic_cast<TClient*>(entity)) {
        if (notify_)
            notify_(topology_, client, fcRemoved);
    } else {
        delete entity;
    }
}

void TfrmTopology::RemoveSelection()
{
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    if (selected.isEmpty() || !Ask("Remove selected Item(s)?"))
        return;
    // Objects are gathered first: deleting one also deletes its links, which may themselves be in
    // the selection. The selected links that survive are then looked up anew, not taken from the
    // old list.
    std::vector<TDiagramObject*> objects;
    for (QGraphicsItem* item : selected)
        if (item->type() == TDiagramObject::Type)
            objects.push_back(static_cast<TDiagramObject*>(item));
    for (TDiagramObject* object : objects)
        DeleteObject(object);
    for (TDiagramLink* link : DiagramLinks())
        if (link->isSelected())
            DeleteLink(link);
}

// ---- Commands

void TfrmTopology::RunCommand(int which, const TEntityVector& entities)
{
    const TClientCommands& commands = ClientCommands();
    // Values other than cmtConfigure and cmtStatus run the ping command; the availability button
    // passes -1 for it. Views are refreshed only if the command reports success.
    const auto& command = which == cmtConfigure ? commands.Configure
                          : which == cmtStatus  ? commands.FetchInfos
                                                : commands.Ping;
    if (command && command(views_, entities))
        views_.NotifyRefresh();
}

void TfrmTopology::bCheckDisponibilityClick()
{
    TEntityVector entities = SelectedEntities();
    // With nothing selected, the check covers the whole topology.
    if (entities.empty() && topology_)
        entities = topology_->Entities().Items();
    RunCommand(-1, entities);
}

void TfrmTopology::bUpdateInfosClick()
{
    TEntityVector entities = SelectedEntities();
    // With nothing selected, only the clients are asked, unlike the availability check, which
    // takes the other entities too.
    if (entities.empty() && topology_)
        for (TEntity* entity : topology_->Entities().Items())
            if (dynamic_cast<TClient*>(entity))
                entities.push_back(entity);
    RunCommand(cmtStatus, entities);
}

void TfrmTopology::ConfigureSelection()
{
    const TEntityVector entities = SelectedEntities();
    if (entities.empty()) {
        // Without a selected entity, the first selected link is edited, and only that one even if
        // several are selected.
        for (TDiagramLink* link : DiagramLinks())
            if (link->isSelected()) {
                // The style is edited in place, so the path and label are recomputed and the link
                // repainted only after the dialog is confirmed.
                if (EditLink && EditLink(link->Style)) {
                    link->UpdatePath();
                    link->update();
                    Modified();
                }
                return;
            }
        return;
    }
    if (entities.size() == 1 && !dynamic_cast<TClient*>(entities.front())) {
        // Its own kind only: another class of item would take its place on the diagram.
        TEntity* entity = entities.front();
        if (EditClientParameters(Project(), false, entity, kKindNone, 0, false, nullptr, this).Entity == entity) {
            Modified();
            // A changed name can need another box size, which the synchronisation measures again.
            SyncWithModel();
        }
        return;
    }
    RunCommand(cmtConfigure, entities);
}

void TfrmTopology::DoubleClicked(QGraphicsItem* item)
{
    if (item && item->type() == TDiagramObject::Type) {
        auto* object = static_cast<TDiagramObject*>(item);
        scene->clearSelection();
        object->setSelected(true);
        if (object->Entity && object->Entity->ObjectType() == kKindTopology) {
            const auto* placeholder = static_cast<const TTopologyEntity*>(object->Entity);
            // Queued, because focusing another topology can clear this diagram and delete the
            // object whose double click is still being handled.
            if (TTopology* linked = Project().FindTopology(placeholder->TopologyID); linked && OnFocusTopology)
                QMetaObject::invokeMethod(this, [this, linked] { OnFocusTopology(linked); }, Qt::QueuedConnection);
            return;
        }
        ConfigureSelection();
        object->setSelected(false);
        return;
    }
    if (item)
        item->setSelected(true);
    ConfigureSelection();
}

void TfrmTopology::ShowMainMenu(QPoint global, QPointF at)
{
    HideHint();
    // Kept for the menu entries, which place their item at LastRelease.
    LastRelease = at;
    pmMain->exec(global);
}

void TfrmTopology::ShowObjectMenu(QPoint global)
{
    HideHint();
    // The menu is rebuilt at each opening, as its entries depend on what is selected.
    pmObject->clear();
    const TEntityVector entities = SelectedEntities();
    int links = 0;
    bool curved = false;
    for (QGraphicsItem* item : scene->selectedItems())
        if (item->type() == TDiagramLink::Type) {
            ++links;
            curved = curved || !static_cast<TDiagramLink*>(item)->Style.Points.empty();
        }
    if (!entities.empty()) {
        TContextualItems items = menus_->BuildInto(*pmObject);
        menus_->Update(entities, items);
        if (QAction* configure = items.Item(cmtConfigure)) {
            configure->setVisible(entities.size() == 1);
            // Items that are not clients are edited by this frame itself; clients need the
            // installed configure command.
            configure->setEnabled(!dynamic_cast<TClient*>(entities.front()) || ClientCommands().Configure);
            pmObject->setDefaultAction(configure);
        }
        if (QAction* status = items.Item(cmtStatus))
            status->setEnabled(static_cast<bool>(ClientCommands().FetchInfos));
        // Entries with these three tags are handled by the frame; false reports any other as not
        // handled here.
        menus_->OnExecute = [this](QAction& entry) {
            switch (MenuTag(&entry)) {
            case cmtConfigure:
                ConfigureSelection();
                return true;
            case cmtRemove:
                RemoveSelection();
                return true;
            case cmtStatus:
                RunCommand(cmtStatus, SelectedEntities());
                return true;
            default:
                return false;
            }
        };
    } else if (links <= 1) {
        QAction* configure = pmObject->addAction("Configure...", this, [this] { ConfigureSelection(); });
        pmObject->setDefaultAction(configure);
        pmObject->addAction("Remove", this, [this] { RemoveSelection(); });
    }
    pmObject->addSeparator();
    miStraightenCurves = pmObject->addAction("Straighten curve(s)", this, [this] { StraightenSelectedCurves(); });
    // Offered when links alone are selected and at least one of them has intermediate points.
    miStraightenCurves->setVisible(entities.empty() && curved);
    pmObject->exec(global);
}

// ---- Hint

void TfrmTopology::HintAt(QPointF at, QPoint global)
{
    TDiagramObject* object = nullptr;
    for (QGraphicsItem* item : scene->items(at))
        if (item->type() == TDiagramObject::Type) {
            object = static_cast<TDiagramObject*>(item);
            break;
        }
    auto* client = object ? dynamic_cast<TClient*>(object->Entity) : nullptr;
    if (client) {
        // A move within the same client does not restart the timer, so the hint comes 800 ms after
        // the pointer arrived, even if it keeps moving. A visible hint stays until the pointer
        // leaves the clients.
        if (Hint->isVisible() || hintClient_ == client)
            return;
        hintClient_ = client;
        hintPoint_ = global;
        timHintStart.start();
        return;
    }
    // An event at the very point where the hint was requested is no real move and does not hide
    // it.
    if (global != hintPoint_)
        HideHint();
}

void TfrmTopology::HideHint()
{
    timHintStart.stop();
    timHintStop.stop();
    // Forgetting the client lets HintAt() start the delay again for the same one.
    hintClient_ = nullptr;
    if (Hint) {
        Hint->hide();
        Hint->Client = nullptr;
    }
}

void TfrmTopology::ShowHintFor(TDiagramObject* object, QPoint global)
{
    auto* client = object ? dynamic_cast<TClient*>(object->Entity) : nullptr;
    if (!client || (views_.Project && views_.Project->HideHint))
        return;
    timHintStart.stop();
    Hint->Client = client;
    Hint->ShowClient();
    const QRect screen = (this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024));
    QPoint at;
    const QSize size = Hint->sizeHint();
    // A non-negative x is a pointer position: the hint goes 12 right of and below it, or to the
    // other side if it would leave the screen. With a right edge of 1919, a pointer at 1900 and a
    // width of 200, it moves to 1688.
    if (global.x() >= 0) {
        at = global + QPoint(12, 12);
        if (at.x() + size.width() > screen.right())
            at.rx() = global.x() - 12 - size.width();
        if (at.y() + size.height() > screen.bottom())
            at.ry() = global.y() - 12 - size.height();
    } else {
        const QRectF rect = object->SceneRect();
        const QPoint corner = FlowMain->viewport()->mapToGlobal(FlowMain->mapFromScene(rect.topLeft()));
        const int third = int(rect.width() / 3), thirdHeight = int(rect.height() / 3);
        // Placed a third of the way into the object. If it would leave the screen, it flips so
        // that its far edge falls at two thirds: an object at 1800, 90 wide, and a hint 200 wide
        // give x = 1660 and a right edge of 1860.
        at = corner + QPoint(third, thirdHeight);
        if (at.x() + size.width() > screen.right())
            at.rx() -= size.width() - third;
        if (at.y() + size.height() > screen.bottom())
            at.ry() -= size.height() - thirdHeight;
    }
    Hint->move(std::max(0, at.x()), std::max(0, at.y()));
    FollowViewWindow();
    Hint->show();
    timHintStop.start();
}

void TfrmTopology::FollowViewWindow()
{
    // Climbs to the enclosing MDI window, if there is one, so the hint can go when that window is
    // no longer active. The loop ends on null or on such a window, which is why the plain cast
    // holds.
    QWidget* ancestor = parentWidget();
    while (ancestor != nullptr && qobject_cast<QMdiSubWindow*>(ancestor) == nullptr)
        ancestor = ancestor->parentWidget();
    auto* window = static_cast<QMdiSubWindow*>(ancestor);
    if (window == nullptr || window == hintWindow_)
        return;
    // The frame may now sit in another window than at the last hint, so the old connection is
    // dropped before the new one is made.
    if (hintWindow_)
        disconnect(hintWindow_, &QMdiSubWindow::windowStateChanged, this, nullptr);
    hintWindow_ = window;
    connect(window, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        if (!now.testFlag(Qt::WindowActive))
            HideHint();
    });
}

void TfrmTopology::hideEvent(QHideEvent* event)
{
    HideHint();
    QWidget::hideEvent(event);
}

// ---- Zoom and export

void TfrmTopology::SetZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 10, 190);
    // Sets the whole transform and does not multiply the current one, so repeated zooming does not
    // accumulate rounding.
    FlowMain->setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
}

QImage TfrmTopology::Picture() const
{
    const QRectF source = scene->itemsBoundingRect().adjusted(-10, -10, 10, 10);
    // The picture follows the current zoom: an area of 500 by 300 at 150 percent gives 750 by 450
    // pixels. At least one pixel is kept, as an empty image cannot be painted on.
    const QSize size = (source.size() * zoom_ / 100.0).toSize().expandedTo(QSize(1, 1));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The selection is lifted while rendering, so no dashed frames or highlighted links get into
    // the picture, and then restored.
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    for (QGraphicsItem* item : selected)
        item->setSelected(false);
    scene->render(&painter, QRectF(QPointF(0, 0), size), source);
    for (QGraphicsItem* item : selected)
        item->setSelected(true);
    return picture;
}

bool TfrmTopology::ExportPicture(const QString& fileName)
{
    // The suffix picks the format, ignoring case: one that contains jpg is saved as JPEG with
    // quality 85, others as bitmap, where -1 asks for Qt's default.
    const bool jpeg = QFileInfo(fileName).suffix().contains("jpg", Qt::CaseInsensitive);
    return Picture().save(fileName, jpeg ? "JPG" : "BMP", jpeg ? 85 : -1);
}

void TfrmTopology::butExportClick()
{
    const QString title = AnsiToQString(GlobalTranslationContainer().GetMessage(1354));
    const QString fileName =
        QFileDialog::getSaveFileName(this, title, {}, "JPEG (*.jpg);;Bitmap (*.bmp)");
    // Empty when the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    if (!ExportPicture(fileName)) {
        ShowError("The picture could not be written to " + PathToAnsi(QStringToPath(fileName)));
        return;
    }
    ZelShowMessage("File " + PathToAnsi(QStringToPath(fileName)) + " saved !!!", kMessageInformation);
}
