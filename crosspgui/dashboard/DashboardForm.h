/*
 * Declares a plain holder of pointers to the parts of the dashboard page. setupUi builds the parts
 * on a given widget and sets the pointers, which are null before that; retranslateUi then writes
 * the texts and can run again later. The parts belong to the page through Qt's parent ownership,
 * so the pointers dangle once the page is deleted. The Qt classes are only forward declared, so
 * code that works with a member has to include that class's header itself.
 */
#pragma once

#include <QtGlobal>

class LinkLabel;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// The page of the dashboard, built in code with the object names the
// dashboard's code knows: the status line, the system, memory, CPU and
// temperature boxes, the hardware, policy, alarm, vulnerability, tunnel,
// Livefeed, log, service and interface boxes, and the top-five boxes.
class DashboardForm
{
public:
    // Length of the top-five arrays and the limit of the loops that fill them. Index 0 holds the
    // first place.
    static constexpr int TopCount = 5;

    // Has to run before a member is used.
    void setupUi(QWidget* page);
    // Needs the widgets from setupUi; the parameter is not read.
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout = nullptr;
    QFrame* frame = nullptr;
    // Carries the panels inside the frame, whereas gridLayout holds just the frame itself.
    QGridLayout* gridLayout1 = nullptr;
    QLabel* labGlobalStatusImg = nullptr;
    QLabel* labGlobalStatus = nullptr;

    QGroupBox* gbSysInfos = nullptr;
    QLabel* labFwName = nullptr;
    QLabel* labFwNameValue = nullptr;
    QLabel* labActivePartitionFirmware = nullptr;
    QLabel* labActivePartitionFirmwareValue = nullptr;
    QLabel* labActivePartition = nullptr;
    QLabel* labActivePartitionValue = nullptr;
    QLabel* labPassivePartitionFirmware = nullptr;
    QLabel* labPassivePartitionFirmwareValue = nullptr;
    QLabel* labModel = nullptr;
    QLabel* labModelValue = nullptr;
    QLabel* labSerial = nullptr;
    QLabel* labSerialValue = nullptr;
    QLabel* labDateTime = nullptr;
    QLabel* labDateTimeValue = nullptr;
    QLabel* labUptime = nullptr;
    QLabel* labUptimeValue = nullptr;

    QGroupBox* gbMem = nullptr;
    QLabel* labMemHost = nullptr;
    QLabel* labMemHostValue = nullptr;
    QLabel* labFragMem = nullptr;
    QLabel* labFragMemValue = nullptr;
    QLabel* labConnMem = nullptr;
    QLabel* labConnMemValue = nullptr;
    QLabel* labMemICMP = nullptr;
    QLabel* labMemICMPValue = nullptr;
    QLabel* labMemDataTracking = nullptr;
    QLabel* labMemDataTrackingValue = nullptr;
    QLabel* labMemDynamic = nullptr;
    QLabel* labMemDynamicValue = nullptr;

    QGroupBox* gbCPU = nullptr;
    // The three legend labels, this one and those for kernel and interruption, start with neither
    // picture nor text.
    QLabel* labImgUser = nullptr;
    QLabel* labCPUUser = nullptr;
    // The figure shown beside the caption labCPUUser, although the names differ; labCPUSystemValue
    // likewise belongs to labCPUKernel.
    QLabel* labCPUOtherValue = nullptr;
    QLabel* labImgKernel = nullptr;
    QLabel* labCPUKernel = nullptr;
    QLabel* labCPUSystemValue = nullptr;
    QLabel* labImgInterruption = nullptr;
    QLabel* labCPUInterruption = nullptr;
    QLabel* labCPUInterruptValue = nullptr;
    QWidget* widgetCPUGraph = nullptr;

    QGroupBox* gbTemp = nullptr;
    QLabel* labTempCaption = nullptr;
    QLabel* labTempValue = nullptr;
    QWidget* widgetTempGraph = nullptr;

    // Created as an empty box without a layout, like gbInterfaces.
    QGroupBox* gbHardware = nullptr;

    // The box of the active network policies; the icons, captions and values up to labURLRuleValue
    // are its children.
    QGroupBox* groupBox = nullptr;
    QLabel* imgGlobal = nullptr;
    QLabel* labGlobalFilterRule = nullptr;
    QLabel* labGlobalFilterRuleValue = nullptr;
    QLabel* imgFilter = nullptr;
    QLabel* labFilterRule = nullptr;
    QLabel* labFilterRuleValue = nullptr;
    QLabel* imgNat = nullptr;
    QLabel* labNatRule = nullptr;
    QLabel* labNatRuleValue = nullptr;
    QLabel* imgVPNRule = nullptr;
    QLabel* labVPNRule = nullptr;
    QLabel* labVPNRuleValue = nullptr;
    QLabel* imgURL = nullptr;
    QLabel* labURLRule = nullptr;
    QLabel* labURLRuleValue = nullptr;

    // Holds the alarm and vulnerability boxes side by side in one row of the page.
    QGridLayout* gridLayout3 = nullptr;
    QGroupBox* gbAlarm = nullptr;
    QGridLayout* gridLayout5 = nullptr;
    QLabel* imgMajorAlarm = nullptr;
    QLabel* imgMinorAlarm = nullptr;
    QGroupBox* gbPVM = nullptr;
    QGridLayout* gridLayout4 = nullptr;
    QLabel* imgLevel4 = nullptr;
    QLabel* imgLevel3 = nullptr;
    QLabel* imgLevel2 = nullptr;
    QLabel* imgLevel1 = nullptr;

    QGroupBox* gbVPN = nullptr;
    QGridLayout* gridLayout6 = nullptr;
    QLabel* imgVPN = nullptr;

    QGroupBox* gbLivefeed = nullptr;
    QLabel* imgLivefeed = nullptr;
    LinkLabel* m_llLivefeed = nullptr;

    QGroupBox* gbLog = nullptr;
    QGridLayout* gridLayout7 = nullptr;
    QLabel* imgLog = nullptr;
    QGroupBox* gbServices = nullptr;
    QGridLayout* gridLayout8 = nullptr;
    QLabel* imgServices = nullptr;
    QGroupBox* gbInterfaces = nullptr;

    // Holds the two interface boxes side by side; gridLayout13 does the same for the two host
    // boxes.
    QGridLayout* gridLayout9 = nullptr;
    QGroupBox* gbTop5IntfIn = nullptr;
    QGridLayout* gridLayout11 = nullptr;
    // These labels start without a pixmap; updateInterfacePanel sets one for each occupied rank
    // and clears the rest.
    QLabel* imgT5IntfIn[TopCount] = {};
    QLabel* labT5IntfInValue[TopCount] = {};
    QGroupBox* gbTop5IntfOut = nullptr;
    QGridLayout* gridLayout10 = nullptr;
    QLabel* imgT5IntfOut[TopCount] = {};
    QLabel* labT5IntfOutValue[TopCount] = {};

    QGridLayout* gridLayout13 = nullptr;
    QGroupBox* gbTopFiveHostThroughputIn = nullptr;
    QGridLayout* gridLayout15 = nullptr;
    QLabel* labT5HostInValue[TopCount] = {};
    QGroupBox* gbTopFiveHostThroughputOut = nullptr;
    QGridLayout* gridLayout14 = nullptr;
    QLabel* labT5HostOutValue[TopCount] = {};
};
