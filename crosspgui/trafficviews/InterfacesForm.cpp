/*
 * Builds the widget tree of the interfaces view and sets its texts. setupUi() creates two stacked
 * pages: one holds the filter, the interfaces tree, the counter boxes and the tabs, the other a
 * message. Widgets are created first without visible texts; retranslateUi() then fills in
 * captions, box titles and tab titles, and can be called again whenever the language changes. The
 * list of captions ties the two steps together: counterBox() adds to it and retranslateUi() walks
 * through it.
 */
#include "crosspgui/trafficviews/InterfacesForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

using FormParts::gridOf;
using FormParts::named;

namespace {

// Looks a text up in the translation context "InterfacesForm". InterfacesWidget names the same
// context when it resets the throughput tab's title, so the two have to stay alike.
QString text(const char* source)
{
    return QCoreApplication::translate("InterfacesForm", source);
}

// Builds a tab with a filter above a tree. The filter and the tree are handed back through
// references to pointers, so the form's own members are set by the call. The tab has no parent
// until addTab() takes it over.
QWidget* connectionsTab(const char* name, const char* gridName, FilterWidget*& filter, const char* filterName,
                        TreeView*& tree, const char* treeName)
{
    auto* tab = named(new QWidget, name);
    auto* grid = gridOf(tab, gridName);
    filter = named(new FilterWidget(tab), filterName);
    tree = named(new TreeView(tab), treeName);
    grid->addWidget(filter, 0, 0);
    grid->addWidget(tree, 1, 0);
    return tab;
}

} // namespace

// Builds one box of counters, a row per entry in values, and stores each new value label through
// the pointer given for it. The three lists are walked in step and only the length of values is
// checked, so the other two need at least as many entries, in the same order.
QGroupBox* InterfacesForm::counterBox(const char* name, std::initializer_list<QLabel**> values,
                                      std::initializer_list<const char*> valueNames,
                                      std::initializer_list<const char*> captionTexts)
{
    auto* box = named(new QGroupBox(bottomFrame), name);
    box->setAlignment(Qt::AlignHCenter);
    auto* grid = new QGridLayout(box);
    // Only the active colour group turns blue. A disabled box therefore still draws its numbers in
    // the usual disabled colour, which is how showInterfaceCounters() marks an interface that is
    // not up.
    QPalette blue = box->palette();
    blue.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 255));
    int row = 0;
    auto valueName = valueNames.begin();
    auto captionText = captionTexts.begin();
    for (QLabel** value : values) {
        auto* caption = new QLabel(box);
        // The caption stays blank for now; retranslateUi() sets it from this untranslated text.
        captions.push_back({caption, *captionText++});
        *value = named(new QLabel(QStringLiteral("-"), box), *valueName++);
        (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*value)->setPalette(blue);
        grid->addWidget(caption, row, 0);
        grid->addWidget(*value, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The empty row after the last counter takes the spare height. TCP has rows 0 to 3 and
    // stretches row 4, ICMP has rows 0 to 2 and stretches row 3, so boxes of unequal length both
    // keep their rows at the top.
    grid->setRowStretch(row, 1);
    return box;
}

// Creates the widgets and sets the members that point to them. It is meant to run once per form:
// another call would build a second set and leave the earlier labels in captions.
void InterfacesForm::setupUi(QWidget* widget)
{
    widget->resize(804, 693);
    auto* top = gridOf(widget, "gridLayout", 0);
    top->setContentsMargins(4, 4, 4, 4);
    stackedWidgetInterface = named(new QStackedWidget(widget), "stackedWidgetInterface");
    top->addWidget(stackedWidgetInterface, 0, 0);

    pageInterface = named(new QWidget, "pageInterface");
    auto* pageGrid = gridOf(pageInterface, "gridLayout_2", 0);
    pageGrid->setContentsMargins(0, 0, 0, 0);
    filterWidget = named(new FilterWidget(pageInterface), "filterWidget");
    pageGrid->addWidget(filterWidget, 0, 0);
    splitter = named(new QSplitter(Qt::Vertical, pageInterface), "splitter");
    splitter->setChildrenCollapsible(false);
    pageGrid->addWidget(splitter, 1, 0);
    treeView = named(new TreeView(splitter), "treeView");
    treeView->setItemsExpandable(false);
    // The tree has to be the splitter's first widget and the lower part its second, because
    // InterfacesWidget sets stretch and sizes by these positions.
    splitter->addWidget(treeView);

    auto* layoutWidget = named(new QWidget(splitter), "layoutWidget");
    auto* lowerGrid = gridOf(layoutWidget, "gridLayout1", 6);
    lowerGrid->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QGridLayout;
    inner->setSpacing(6);
    inner->setContentsMargins(0, 0, 0, 0);
    // A flat strip across the full width, 12 pixels high; a click on it shows or hides the
    // counters below.
    toolButtonFrame = named(new QToolButton(layoutWidget), "toolButtonFrame");
    toolButtonFrame->setAutoRaise(true);
    toolButtonFrame->setArrowType(Qt::DownArrow);
    toolButtonFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolButtonFrame->setFixedHeight(12);
    // It must exist before the calls of counterBox(), which make it the parent of their boxes.
    bottomFrame = named(new QFrame(layoutWidget), "bottomFrame");
    bottomFrame->setFrameShape(QFrame::NoFrame);
    bottomFrame->setFrameShadow(QFrame::Raised);
    auto* boxes = new QHBoxLayout(bottomFrame);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(groupBoxTCP = counterBox(
                         "groupBoxTCP", {&labelTCPPackets, &labelTCPBytesIn, &labelTCPBytesOut, &labelTCPConnections},
                         {"labelTCPPackets", "labelTCPBytesIn", "labelTCPBytesOut", "labelTCPConnections"},
                         {"Packets:", "Bytes in:", "Bytes out:", "Connections:"}));
    boxes->addWidget(groupBoxUDP = counterBox(
                         "groupBoxUDP",
                         {&labelUDPPackets, &labelUDPBytesIn, &labelUDPBytesOut, &labelUDPConnections},
                         {"labelUDPPackets", "labelUDPBytesIn", "labelUDPBytesOut", "labelUDPConnections"},
                         {"Packets:", "Bytes in:", "Bytes out:", "Connections:"}));
    boxes->addWidget(groupBoxICMP = counterBox("groupBoxICMP",
                                               {&labelICMPPackets, &labelICMPBytesIn, &labelICMPBytesOut},
                                               {"labelICMPPackets", "labelICMPBytesIn", "labelICMPBytesOut"},
                                               {"Packets:", "Bytes in:", "Bytes out:"}));
    boxes->addWidget(groupBoxPackets = counterBox(
                         "groupBoxPackets",
                         {&labelPacketsAccepted, &labelPacketsBlocked, &labelPacketsFragmented},
                         {"labelPacketsAccepted", "labelPacketsBlocked", "labelPacketsFragmented"},
                         {"Accepted:", "Blocked:", "Fragmented:"}));
    inner->addWidget(toolButtonFrame, 0, 0);
    inner->addWidget(bottomFrame, 1, 0);
    lowerGrid->addLayout(inner, 0, 0);

    tabWidgetStats = named(new QTabWidget(layoutWidget), "tabWidgetStats");
    tabBandwidth = named(new QWidget, "tabBandwidth");
    tabConnections = named(new QWidget, "tabConnections");
    tabInConnections = connectionsTab("tabInConnections", "gridLayout_4", fwIncomingConn, "fwIncomingConn",
                                      tvIncomingConnections, "tvIncomingConnections");
    tabOutConnections = connectionsTab("tabOutConnections", "gridLayout_5", fwOutgoingConn, "fwOutgoingConn",
                                       tvOutgoingConnections, "tvOutgoingConnections");
    tabThroughput = named(new QWidget, "tabThroughput");
    // The order of this list gives the tabs their indexes and has to match the enum Tab.
    for (QWidget* tab : {tabBandwidth, tabConnections, tabInConnections, tabOutConnections, tabThroughput})
        tabWidgetStats->addTab(tab, QString());
    lowerGrid->addWidget(tabWidgetStats, 1, 0);
    // The tabs take the spare height, and also gain the room of the counters when these are
    // hidden.
    lowerGrid->setRowStretch(1, 1);
    splitter->addWidget(layoutWidget);
    stackedWidgetInterface->addWidget(pageInterface);

    pageNoInterface
        = FormParts::messagePage("pageNoInterface", "gridLayout_3", labImgNoLevel, "labImgNoLevel", labNoLevel, "labNoLevel");
    stackedWidgetInterface->addWidget(pageNoInterface);
    // Comes last, since it uses the captions, the boxes and the tabs made above.
    retranslateUi();
}

// Sets the tab titles back to their plain form, without interface name or number of connections. A
// caller that shows those has to set them again afterwards, as InterfacesWidget::changeEvent()
// does.
void InterfacesForm::retranslateUi()
{
    for (const Caption& entry : captions)
        entry.caption->setText(text(entry.text));
    const std::pair<QGroupBox*, const char*> titles[]
        = {{groupBoxTCP, "TCP"}, {groupBoxUDP, "UDP"}, {groupBoxICMP, "ICMP"}, {groupBoxPackets, "Packets"}};
    for (const auto& [group, title] : titles)
        group->setTitle(text(title));
    // Indexed by the enum Tab, so the texts must stand in its order.
    const char* const tabs[] = {"Bandwidth", "Connections", "Incoming connections", "Outgoing connections", "Throughput"};
    for (int tab = BandwidthTab; tab <= ThroughputTab; ++tab)
        tabWidgetStats->setTabText(tab, text(tabs[tab]));
}
