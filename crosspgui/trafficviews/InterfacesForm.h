/*
 * Declares the form as a plain set of pointers that setupUi() fills. The widgets belong to their
 * Qt parents, not to the form, so the pointers are usable only while the widget passed to
 * setupUi() lives.
 */
#pragma once

#include <initializer_list>
#include <vector>

class FilterWidget;
class QFrame;
class QGroupBox;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TreeView;

// The widgets of the interfaces view, built in code, each named as the
// view's code and its saved settings know it.
struct InterfacesForm {
    // The tabs under the counters, by index.
    enum Tab { BandwidthTab = 0, ConnectionsTab = 1, InConnectionsTab = 2, OutConnectionsTab = 3, ThroughputTab = 4 };

    // Has to run before any of the pointers below is used; until then they are null.
    void setupUi(QWidget* widget);
    // Needs the widgets of setupUi(), which calls it once itself; call it again after a change of
    // language.
    void retranslateUi();

    // Holds pageInterface and pageNoInterface, of which one is visible at a time.
    QStackedWidget* stackedWidgetInterface = nullptr;
    QWidget* pageInterface = nullptr;
    FilterWidget* filterWidget = nullptr;
    QSplitter* splitter = nullptr;
    TreeView* treeView = nullptr;
    QToolButton* toolButtonFrame = nullptr;
    QFrame* bottomFrame = nullptr;
    QGroupBox* groupBoxTCP = nullptr;
    QGroupBox* groupBoxUDP = nullptr;
    QGroupBox* groupBoxICMP = nullptr;
    QGroupBox* groupBoxPackets = nullptr;
    QLabel* labelTCPPackets = nullptr;
    QLabel* labelTCPBytesIn = nullptr;
    QLabel* labelTCPBytesOut = nullptr;
    QLabel* labelTCPConnections = nullptr;
    QLabel* labelUDPPackets = nullptr;
    QLabel* labelUDPBytesIn = nullptr;
    QLabel* labelUDPBytesOut = nullptr;
    QLabel* labelUDPConnections = nullptr;
    QLabel* labelICMPPackets = nullptr;
    QLabel* labelICMPBytesIn = nullptr;
    QLabel* labelICMPBytesOut = nullptr;
    QLabel* labelPacketsAccepted = nullptr;
    QLabel* labelPacketsBlocked = nullptr;
    QLabel* labelPacketsFragmented = nullptr;
    QTabWidget* tabWidgetStats = nullptr;
    QWidget* tabBandwidth = nullptr;
    QWidget* tabConnections = nullptr;
    QWidget* tabInConnections = nullptr;
    FilterWidget* fwIncomingConn = nullptr;
    TreeView* tvIncomingConnections = nullptr;
    QWidget* tabOutConnections = nullptr;
    FilterWidget* fwOutgoingConn = nullptr;
    TreeView* tvOutgoingConnections = nullptr;
    QWidget* tabThroughput = nullptr;
    QWidget* pageNoInterface = nullptr;
    QLabel* labImgNoLevel = nullptr;
    QLabel* labNoLevel = nullptr;

private:
    // A caption label with its untranslated text. The text is kept as a bare pointer, so it has to
    // outlive the form, as a string literal does.
    struct Caption {
        QLabel* caption;
        const char* text;
    };
    QGroupBox* counterBox(const char* name, std::initializer_list<QLabel**> values,
                          std::initializer_list<const char*> valueNames, std::initializer_list<const char*> captions);
    std::vector<Caption> captions;
};
