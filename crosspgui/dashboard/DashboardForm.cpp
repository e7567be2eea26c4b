/*
 * Builds the dashboard page in code and fills in its translatable texts. Small helpers create
 * named labels, pictures, boxes, grids and spacers with shared settings. setupUi calls them, often
 * from tables that pair the address of a member pointer with an object name, and so stores the new
 * widgets in the form's members. The panels go into one five-column grid on the frame, from the
 * status line in row 0 to the spacer in row 12. At its end setupUi calls retranslateUi, which
 * writes titles and captions through the same members and so needs the widgets in place.
 */
#include "crosspgui/dashboard/DashboardForm.h"

#include "crosspgui/common/LinkLabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>

namespace {

// SmallBold differs from Bold in its base as well: it starts from the application font and sets 8
// points, while Bold takes the label's own font and keeps its size.
enum class Font { Plain, Bold, SmallBold };

// Looks the source text up in the context "DashboardForm". It has to match the context given to
// QT_TRANSLATE_NOOP in retranslateUi; otherwise the lookup finds nothing and the source text is
// shown untranslated.
QString text(const char* source)
{
    return QCoreApplication::translate("DashboardForm", source);
}

// Returns the same pointer with its type kept, so an object can be created, named and assigned in
// one expression. It takes layouts as well as widgets, since all it needs is setObjectName.
template <typename Widget>
Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Passing the widget to the constructor installs the grid on it and makes the widget its owner. A
// negative margin leaves the margins to the style; gbTemp asks for that with -1, the other callers
// take the default of 9 pixels.
QGridLayout* gridOn(QWidget* widget, const char* name, int margins = 9)
{
    auto* grid = named(new QGridLayout(widget), QLatin1String(name));
    grid->setSpacing(6);
    if (margins >= 0)
        grid->setContentsMargins(margins, margins, margins, margins);
    return grid;
}

// Makes a grid without a parent, for two boxes side by side within the frame's grid. It has to be
// handed to addLayout, which gives it an owner. Zero margins keep its boxes flush with the panels
// above and below.
QGridLayout* rowGrid(const char* name)
{
    auto* grid = named(new QGridLayout, QLatin1String(name));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QLabel* label(QWidget* parent, const QString& name, Font font = Font::Plain)
{
    auto* l = named(new QLabel(parent), name);
    // Plain skips this block: no font is set on the label, so it goes on following the font of its
    // parent.
    if (font != Font::Plain) {
        QFont f = font == Font::SmallBold ? QApplication::font() : l->font();
        if (font == Font::SmallBold)
            f.setPointSize(8);
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Without a path the label starts empty, as for imgVPN and the top-five interface icons.
// iconPolicy limits the width to the size hint, so an icon does not take spare room from the text
// beside it; false leaves QLabel's default policy in place.
QLabel* picture(QWidget* parent, const char* name, const char* path = nullptr, bool iconPolicy = true)
{
    QLabel* l = label(parent, QLatin1String(name));
    if (path)
        l->setPixmap(QPixmap(QLatin1String(path)));
    if (iconPolicy)
        l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return l;
}

QGroupBox* group(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* box = named(new QGroupBox(parent), QLatin1String(name));
    box->setAlignment(alignment);
    return box;
}

// Lets a panel shrink but not grow beyond its height hint, so spare height goes to other rows.
// setSizePolicy replaces the whole policy, which is why the height-for-width flag is first copied
// from the old one.
void panelPolicy(QWidget* widget)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

// The counterpart of panelPolicy: the widget claims spare height. It is applied both to a graph
// widget and to the box around it, so that the two grow together.
void chartPolicy(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// Stretches in height only, with the given size as its hint. Placed below the last row of a box,
// it keeps the rows together at the top when the box is taller than its contents.
QSpacerItem* verticalSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// Stretches in width only. To the right of the figures it takes up the spare width, so captions
// and values stay close together.
QSpacerItem* horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Ranks in object names count from 1, so callers pass their index plus one:
// numbered("imgT5IntfIn", 1) gives "imgT5IntfIn1".
QString numbered(const char* stem, int rank)
{
    return QLatin1String(stem) + QString::number(rank);
}

} // namespace

// Runs once for a page: a second call would overwrite the member pointers and try to put another
// layout on a widget that already has one, which Qt refuses. The widgets are created with a
// parent, so they are deleted along with the page and the form itself frees nothing.
void DashboardForm::setupUi(QWidget* page)
{
    // A name the caller has already given the page is kept; this one is the fallback.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("DashboardForm"));
    page->resize(725, 1176);
    gridLayout = gridOn(page, "gridLayout");
    frame = named(new QFrame(page), QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    gridLayout->addWidget(frame, 0, 0);
    gridLayout1 = gridOn(frame, "gridLayout1");

    // This row sets the width of the frame's grid: the icon takes column 0 and the text columns 1
    // to 4. Panels that fill the whole width therefore span five columns.
    labGlobalStatusImg = picture(frame, "labGlobalStatusImg", ":/Resources/16x16/warning.png");
    labGlobalStatus = label(frame, QStringLiteral("labGlobalStatus"));
    gridLayout1->addWidget(labGlobalStatusImg, 0, 0);
    gridLayout1->addWidget(labGlobalStatus, 0, 1, 1, 4);

    // System information: captions and bold values.
    gbSysInfos = group(frame, "gbSysInfos", Qt::AlignHCenter);
    auto* sysGrid = gridOn(gbSysInfos, "gridLayout2");
    // The table holds the addresses of the member pointers, not their values, because the members
    // are not yet set; the loop stores the new labels through them. The value's object name is the
    // caption's name plus "Value", so labModel goes with labModelValue.
    const struct {
        QLabel** caption;
        const char* captionName;
        QLabel** value;
    } system[] = {{&labFwName, "labFwName", &labFwNameValue},
                  {&labActivePartitionFirmware, "labActivePartitionFirmware", &labActivePartitionFirmwareValue},
                  {&labActivePartition, "labActivePartition", &labActivePartitionValue},
                  {&labPassivePartitionFirmware, "labPassivePartitionFirmware", &labPassivePartitionFirmwareValue},
                  {&labModel, "labModel", &labModelValue},
                  {&labSerial, "labSerial", &labSerialValue},
                  {&labDateTime, "labDateTime", &labDateTimeValue},
                  {&labUptime, "labUptime", &labUptimeValue}};
    // Shared by the system, memory and CPU tables; each of the later two loops needs it set back
    // to 0 first.
    int row = 0;
    for (const auto& r : system) {
        *r.caption = label(gbSysInfos, QLatin1String(r.captionName));
        *r.value = label(gbSysInfos, QLatin1String(r.captionName) + QLatin1String("Value"), Font::Bold);
        sysGrid->addWidget(*r.caption, row, 0);
        sysGrid->addWidget(*r.value, row, 1);
        ++row;
    }
    // The eight entries fill rows 0 to 7, so the spacer goes into row 8. A new entry in the table
    // means raising this number as well.
    sysGrid->addItem(verticalSpacer(20, 40), 8, 0, 1, 2);
    // Row 1 is shared by four boxes: this one covers columns 0 and 1, and memory, CPU and
    // temperature follow in columns 2, 3 and 4.
    gridLayout1->addWidget(gbSysInfos, 1, 0, 1, 2);

    // Memory: small bold values written right to left.
    gbMem = group(frame, "gbMem", Qt::AlignHCenter);
    auto* memGrid = gridOn(gbMem, "gridLayout16");
    const struct {
        QLabel** caption;
        const char* captionName;
        QLabel** value;
        const char* valueName;
    } memory[] = {{&labMemHost, "labMemHost", &labMemHostValue, "labMemHostValue"},
                  {&labFragMem, "labFragMem", &labFragMemValue, "labFragMemValue"},
                  {&labConnMem, "labConnMem", &labConnMemValue, "labConnMemValue"},
                  {&labMemICMP, "labMemICMP", &labMemICMPValue, "labMemICMPValue"},
                  {&labMemDataTracking, "labMemDataTracking", &labMemDataTrackingValue, "labMemDataTrackingValue"},
                  {&labMemDynamic, "labMemDynamic", &labMemDynamicValue, "labMemDynamicValue"}};
    row = 0;
    for (const auto& r : memory) {
        *r.caption = label(gbMem, QLatin1String(r.captionName));
        *r.value = label(gbMem, QLatin1String(r.valueName), Font::SmallBold);
        (*r.value)->setLayoutDirection(Qt::RightToLeft);
        memGrid->addWidget(*r.caption, row, 0);
        memGrid->addWidget(*r.value, row, 1);
        ++row;
    }
    // Six entries take rows 0 to 5, which leaves row 6 for the spacer; this number has to follow
    // the table too.
    memGrid->addItem(verticalSpacer(115, 31), 6, 0, 1, 2);
    gridLayout1->addWidget(gbMem, 1, 2);

    // CPU: legend pictures, captions, figures and the chart below.
    gbCPU = group(frame, "gbCPU", Qt::AlignHCenter);
    chartPolicy(gbCPU);
    auto* cpuGrid = gridOn(gbCPU, "gridLayout17");
    // The names of caption and figure do not match here: labCPUUser stands beside labCPUOtherValue
    // and labCPUKernel beside labCPUSystemValue, so the value names are written out. span is the
    // number of columns the caption covers from column 1 on. With 2 it reaches column 2, with 1
    // that column stays free; the figure is in column 3 either way.
    const struct {
        QLabel** legend;
        const char* legendName;
        QLabel** caption;
        const char* captionName;
        int span;
        QLabel** value;
        const char* valueName;
    } cpu[] = {{&labImgUser, "labImgUser", &labCPUUser, "labCPUUser", 1, &labCPUOtherValue, "labCPUOtherValue"},
               {&labImgKernel, "labImgKernel", &labCPUKernel, "labCPUKernel", 2, &labCPUSystemValue,
                "labCPUSystemValue"},
               {&labImgInterruption, "labImgInterruption", &labCPUInterruption, "labCPUInterruption", 2,
                &labCPUInterruptValue, "labCPUInterruptValue"}};
    row = 0;
    // The legend labels get neither picture nor text in this class. The fixed policy holds them at
    // their hinted width, so the legend column does not stretch.
    for (const auto& r : cpu) {
        *r.legend = label(gbCPU, QLatin1String(r.legendName));
        (*r.legend)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        *r.caption = label(gbCPU, QLatin1String(r.captionName));
        *r.value = label(gbCPU, QLatin1String(r.valueName), Font::SmallBold);
        (*r.value)->setLayoutDirection(Qt::RightToLeft);
        (*r.value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cpuGrid->addWidget(*r.legend, row, 0);
        cpuGrid->addWidget(*r.caption, row, 1, 1, r.span);
        cpuGrid->addWidget(*r.value, row, 3);
        ++row;
    }
    // Column 4 takes the spare width, which keeps legends, captions and figures at the left. The
    // graph in row 3 spans all five columns, this one included.
    cpuGrid->addItem(horizontalSpacer(), 1, 4);
    widgetCPUGraph = named(new QWidget(gbCPU), QStringLiteral("widgetCPUGraph"));
    chartPolicy(widgetCPUGraph);
    // Stops the graph at a height of 140 pixels, which its expanding policy would otherwise exceed
    // on a tall page. QWIDGETSIZE_MAX is Qt's default maximum and leaves the width unlimited.
    widgetCPUGraph->setMaximumSize(QWIDGETSIZE_MAX, 140);
    cpuGrid->addWidget(widgetCPUGraph, 3, 0, 1, 5);
    gridLayout1->addWidget(gbCPU, 1, 3);

    gbTemp = group(frame, "gbTemp", Qt::AlignHCenter | Qt::AlignVCenter);
    chartPolicy(gbTemp);
    auto* tempGrid = gridOn(gbTemp, "gridLayout18", -1);
    labTempCaption = label(gbTemp, QStringLiteral("labTempCaption"));
    labTempValue = label(gbTemp, QStringLiteral("labTempValue"), Font::Bold);
    labTempValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tempGrid->addWidget(labTempCaption, 0, 0);
    tempGrid->addWidget(labTempValue, 0, 1);
    tempGrid->addItem(horizontalSpacer(), 0, 2);
    widgetTempGraph = named(new QWidget(gbTemp), QStringLiteral("widgetTempGraph"));
    chartPolicy(widgetTempGraph);
    // Spans the caption, the value and the spacer column, so the graph uses the full width of the
    // box.
    tempGrid->addWidget(widgetTempGraph, 1, 0, 1, 3);
    gridLayout1->addWidget(gbTemp, 1, 4);

    // Only the box is made and placed here; it gets no layout and no children in this function.
    // The same goes for gbInterfaces further down.
    gbHardware = group(frame, "gbHardware");
    gridLayout1->addWidget(gbHardware, 2, 0, 1, 5);

    // Active network policies.
    groupBox = group(frame, "groupBox");
    auto* policyGrid = gridOn(groupBox, "gridLayout12");
    // Each entry carries its place in the grid. column is where the icon goes, and caption and
    // value follow in the next two. So imgNat at column 3 has its caption in 4 and its value in 5,
    // beside the filter entry in columns 0 to 2 of the same row.
    const struct {
        QLabel** image;
        const char* imageName;
        const char* path;
        QLabel** caption;
        const char* captionName;
        QLabel** value;
        const char* valueName;
        int row;
        int column;
    } policies[] = {
        {&imgGlobal, "imgGlobal", ":/Resources/16x16/global.png", &labGlobalFilterRule, "labGlobalFilterRule",
         &labGlobalFilterRuleValue, "labGlobalFilterRuleValue", 0, 0},
        {&imgFilter, "imgFilter", ":/Resources/16x16/filter.png", &labFilterRule, "labFilterRule", &labFilterRuleValue,
         "labFilterRuleValue", 1, 0},
        {&imgNat, "imgNat", ":/Resources/16x16/translation.png", &labNatRule, "labNatRule", &labNatRuleValue,
         "labNatRuleValue", 1, 3},
        {&imgVPNRule, "imgVPNRule", ":/Resources/16x16/vpn.png", &labVPNRule, "labVPNRule", &labVPNRuleValue,
         "labVPNRuleValue", 2, 0},
        {&imgURL, "imgURL", ":/Resources/16x16/url.png", &labURLRule, "labURLRule", &labURLRuleValue,
         "labURLRuleValue", 2, 3}};
    // The last argument of picture is false for imgURL alone, so that icon keeps the default size
    // policy. The entry is recognised by the address of its member, not by its name.
    for (const auto& p : policies) {
        *p.image = picture(groupBox, p.imageName, p.path, p.image != &imgURL);
        *p.caption = label(groupBox, QLatin1String(p.captionName));
        *p.value = label(groupBox, QLatin1String(p.valueName), Font::SmallBold);
        policyGrid->addWidget(*p.image, p.row, p.column);
        policyGrid->addWidget(*p.caption, p.row, p.column + 1);
        // The global rule has row 0 to itself, so its value spans four columns, 2 to 5, and ends
        // where the second entry of the rows below ends.
        policyGrid->addWidget(*p.value, p.row, p.column + 2, 1, p.row == 0 ? 4 : 1);
    }
    gridLayout1->addWidget(groupBox, 3, 0, 1, 5);

    // Has no parent until addLayout puts it into row 4 of the frame's grid. The two boxes are
    // created on the frame itself, so their parent is right from the start.
    gridLayout3 = rowGrid("gridLayout3");
    gbAlarm = group(frame, "gbAlarm");
    panelPolicy(gbAlarm);
    // Kept in a member, so the grid can be reached directly after setupUi. Grids held in local
    // variables, such as sysGrid, can then only be reached through the layout of their box.
    gridLayout5 = gridOn(gbAlarm, "gridLayout5");
    imgMajorAlarm = picture(gbAlarm, "imgMajorAlarm", ":/Resources/16x16/flag_red.png");
    imgMinorAlarm = picture(gbAlarm, "imgMinorAlarm", ":/Resources/16x16/flag_yellow.png");
    gridLayout5->addWidget(imgMajorAlarm, 0, 0);
    gridLayout5->addWidget(imgMinorAlarm, 1, 0);
    gridLayout5->addItem(verticalSpacer(20, 1), 2, 0);
    gbPVM = group(frame, "gbPVM");
    panelPolicy(gbPVM);
    gridLayout4 = gridOn(gbPVM, "gridLayout4");
    // Arranged two by two, from level 4 at the top left to level 1 at the bottom right.
    const struct {
        QLabel** image;
        const char* name;
        const char* path;
        int row;
        int column;
    } levels[] = {{&imgLevel4, "imgLevel4", ":/Resources/12x12/level_4.png", 0, 0},
                  {&imgLevel3, "imgLevel3", ":/Resources/12x12/level_3.png", 0, 1},
                  {&imgLevel2, "imgLevel2", ":/Resources/12x12/level_2.png", 1, 0},
                  {&imgLevel1, "imgLevel1", ":/Resources/12x12/level_1.png", 1, 1}};
    // iconPolicy is false here, as the maximum of 16 by 16 pixels limits the icons instead. Scaled
    // contents fit the picture to whatever size the label gets within that limit.
    for (const auto& l : levels) {
        *l.image = picture(gbPVM, l.name, l.path, false);
        (*l.image)->setMaximumSize(16, 16);
        (*l.image)->setScaledContents(true);
        gridLayout4->addWidget(*l.image, l.row, l.column);
    }
    gridLayout3->addWidget(gbAlarm, 0, 0);
    gridLayout3->addWidget(gbPVM, 0, 1);
    gridLayout1->addLayout(gridLayout3, 4, 0, 1, 5);

    gbVPN = group(frame, "gbVPN");
    gridLayout6 = gridOn(gbVPN, "gridLayout6");
    imgVPN = picture(gbVPN, "imgVPN");
    gridLayout6->addWidget(imgVPN, 0, 0);
    gridLayout1->addWidget(gbVPN, 5, 0, 1, 5);

    gbLivefeed = group(frame, "gbLivefeed");
    panelPolicy(gbLivefeed);
    // A form layout cannot come from gridOn, so the margins of 9 and the spacing of 6 are set by
    // hand to match the other boxes.
    auto* livefeedLayout = named(new QFormLayout(gbLivefeed), QStringLiteral("formLayout"));
    livefeedLayout->setContentsMargins(9, 9, 9, 9);
    livefeedLayout->setHorizontalSpacing(6);
    livefeedLayout->setVerticalSpacing(6);
    imgLivefeed = picture(gbLivefeed, "imgLivefeed", ":/Resources/16x16/warning.png");
    m_llLivefeed = named(new LinkLabel(gbLivefeed), QStringLiteral("m_llLivefeed"));
    livefeedLayout->setWidget(0, QFormLayout::LabelRole, imgLivefeed);
    livefeedLayout->setWidget(0, QFormLayout::FieldRole, m_llLivefeed);
    gridLayout1->addWidget(gbLivefeed, 6, 0, 1, 5);

    gbLog = group(frame, "gbLog");
    panelPolicy(gbLog);
    gridLayout7 = gridOn(gbLog, "gridLayout7");
    imgLog = picture(gbLog, "imgLog", ":/Resources/16x16/warning.png");
    // Column 0 is the only one filled in this function, as in the VPN and services boxes.
    gridLayout7->addWidget(imgLog, 0, 0);
    gridLayout1->addWidget(gbLog, 7, 0, 1, 5);

    gbServices = group(frame, "gbServices");
    panelPolicy(gbServices);
    gridLayout8 = gridOn(gbServices, "gridLayout8");
    imgServices = picture(gbServices, "imgServices", ":/Resources/16x16/warning.png");
    gridLayout8->addWidget(imgServices, 0, 0);
    gridLayout1->addWidget(gbServices, 8, 0, 1, 5);

    gbInterfaces = group(frame, "gbInterfaces");
    panelPolicy(gbInterfaces);
    gridLayout1->addWidget(gbInterfaces, 9, 0, 1, 5);

    // The top-five boxes: ranks 1 to 5 from top to bottom.
    gridLayout9 = rowGrid("gridLayout9");
    // The numbers of the grids run against the order of the boxes: gridLayout11 belongs to the
    // incoming interfaces and gridLayout10 to the outgoing ones, and likewise gridLayout15 and
    // gridLayout14 for the hosts.
    gbTop5IntfIn = group(frame, "gbTop5IntfIn", Qt::AlignHCenter);
    gridLayout11 = gridOn(gbTop5IntfIn, "gridLayout11");
    gbTop5IntfOut = group(frame, "gbTop5IntfOut", Qt::AlignHCenter);
    gridLayout10 = gridOn(gbTop5IntfOut, "gridLayout10");
    gridLayout13 = rowGrid("gridLayout13");
    gbTopFiveHostThroughputIn = group(frame, "gbTopFiveHostThroughputIn", Qt::AlignHCenter);
    panelPolicy(gbTopFiveHostThroughputIn);
    gridLayout15 = gridOn(gbTopFiveHostThroughputIn, "gridLayout15");
    gbTopFiveHostThroughputOut = group(frame, "gbTopFiveHostThroughputOut", Qt::AlignHCenter);
    panelPolicy(gbTopFiveHostThroughputOut);
    gridLayout14 = gridOn(gbTopFiveHostThroughputOut, "gridLayout14");
    // Right alignment lines the figures up under each other. They have no text until
    // updateInterfacePanel and updateHostPanel write one.
    const auto figure = [](QWidget* parent, const QString& name) {
        QLabel* l = label(parent, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // rank counts from 0 and serves as array index and grid row, while the object names use rank +
    // 1. So the first place is index 0, row 0 and the name imgT5IntfIn1.
    for (int rank = 0; rank < TopCount; ++rank) {
        // picture takes a const char*, here pointing into the temporary from toLatin1. That
        // temporary lives until the end of the statement, and the name has been copied into a
        // QString by then.
        imgT5IntfIn[rank] = picture(gbTop5IntfIn, numbered("imgT5IntfIn", rank + 1).toLatin1().constData());
        labT5IntfInValue[rank] = figure(gbTop5IntfIn, numbered("labT5IntfInValue", rank + 1));
        gridLayout11->addWidget(imgT5IntfIn[rank], rank, 0);
        gridLayout11->addWidget(labT5IntfInValue[rank], rank, 1);
        imgT5IntfOut[rank] = picture(gbTop5IntfOut, numbered("imgT5IntfOut", rank + 1).toLatin1().constData());
        labT5IntfOutValue[rank] = figure(gbTop5IntfOut, numbered("labT5IntfOutValue", rank + 1));
        gridLayout10->addWidget(imgT5IntfOut[rank], rank, 0);
        gridLayout10->addWidget(labT5IntfOutValue[rank], rank, 1, 1, 2);
        // The host boxes have no icon labels, so their figures go into column 0 instead of column
        // 1.
        labT5HostInValue[rank] = figure(gbTopFiveHostThroughputIn, numbered("labT5HostInValue", rank + 1));
        gridLayout15->addWidget(labT5HostInValue[rank], rank, 0);
        labT5HostOutValue[rank] = figure(gbTopFiveHostThroughputOut, numbered("labT5HostOutValue", rank + 1));
        gridLayout14->addWidget(labT5HostOutValue[rank], rank, 0);
    }
    gridLayout9->addWidget(gbTop5IntfIn, 0, 0);
    gridLayout9->addWidget(gbTop5IntfOut, 0, 1);
    gridLayout1->addLayout(gridLayout9, 10, 0, 1, 5);
    gridLayout13->addWidget(gbTopFiveHostThroughputIn, 0, 0);
    gridLayout13->addWidget(gbTopFiveHostThroughputOut, 0, 1);
    gridLayout1->addLayout(gridLayout13, 11, 0, 1, 5);
    // Lies below the last panel and can take up spare height, so the panels limited by panelPolicy
    // are not pulled apart on a tall page.
    gridLayout1->addItem(new QSpacerItem(620, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 0, 1, 5);

    // Has to come after the last widget is created: retranslateUi writes through the member
    // pointers without testing them for null.
    retranslateUi(page);
    // Connects slots of the page named in the pattern on_objectName_signalName to the children
    // with those names, so the object names have to be set before this call.
    QMetaObject::connectSlotsByName(page);
}

// Can run again after a change of language, since each call starts from the source texts. It also
// empties the three labels at its end, so their contents have to be set again afterwards; the
// other value labels are left alone.
void DashboardForm::retranslateUi(QWidget*)
{
    // QT_TRANSLATE_NOOP leaves the literal as it is and marks it for lupdate; the translation
    // happens in text() when the loop runs. The table is built anew on each call because it copies
    // the current member pointers.
    const std::pair<QGroupBox*, const char*> titles[] = {
        {gbSysInfos, QT_TRANSLATE_NOOP("DashboardForm", "System information")},
        {gbMem, QT_TRANSLATE_NOOP("DashboardForm", "Memory")},
        {gbCPU, QT_TRANSLATE_NOOP("DashboardForm", "CPU")},
        {gbTemp, QT_TRANSLATE_NOOP("DashboardForm", "Temperature")},
        {gbHardware, QT_TRANSLATE_NOOP("DashboardForm", "Hardware")},
        {groupBox, QT_TRANSLATE_NOOP("DashboardForm", "Active network policies")},
        {gbAlarm, QT_TRANSLATE_NOOP("DashboardForm", "Alarms")},
        {gbPVM, QT_TRANSLATE_NOOP("DashboardForm", "Vulnerabilities")},
        {gbVPN, QT_TRANSLATE_NOOP("DashboardForm", "VPN Tunnels")},
        {gbLivefeed, QT_TRANSLATE_NOOP("DashboardForm", "Livefeed")},
        {gbLog, QT_TRANSLATE_NOOP("DashboardForm", "Log")},
        {gbServices, QT_TRANSLATE_NOOP("DashboardForm", "Services")},
        {gbInterfaces, QT_TRANSLATE_NOOP("DashboardForm", "Interfaces")},
        {gbTop5IntfIn, QT_TRANSLATE_NOOP("DashboardForm", "Top five interface throughput in")},
        {gbTop5IntfOut, QT_TRANSLATE_NOOP("DashboardForm", "Top five interface throughput out")},
        {gbTopFiveHostThroughputIn, QT_TRANSLATE_NOOP("DashboardForm", "Top five host throughput in")},
        {gbTopFiveHostThroughputOut, QT_TRANSLATE_NOOP("DashboardForm", "Top five host throughput out")}};
    for (const auto& [box, title] : titles)
        box->setTitle(text(title));
    // setupUi creates these labels without text, so a new caption needs an entry here to show
    // anything.
    const std::pair<QLabel*, const char*> captions[] = {
        {labFwName, QT_TRANSLATE_NOOP("DashboardForm", "Firewall name:")},
        {labActivePartitionFirmware, QT_TRANSLATE_NOOP("DashboardForm", "Firmware on active partition:")},
        {labActivePartition, QT_TRANSLATE_NOOP("DashboardForm", "Active partition:")},
        {labPassivePartitionFirmware, QT_TRANSLATE_NOOP("DashboardForm", "Firmware on passive partition:")},
        {labModel, QT_TRANSLATE_NOOP("DashboardForm", "Model:")},
        {labSerial, QT_TRANSLATE_NOOP("DashboardForm", "Serial:")},
        {labDateTime, QT_TRANSLATE_NOOP("DashboardForm", "Date time:")},
        {labUptime, QT_TRANSLATE_NOOP("DashboardForm", "Uptime:")},
        {labMemHost, QT_TRANSLATE_NOOP("DashboardForm", "Host:")},
        {labFragMem, QT_TRANSLATE_NOOP("DashboardForm", "Fragmented:")},
        {labConnMem, QT_TRANSLATE_NOOP("DashboardForm", "Connections:")},
        {labMemICMP, QT_TRANSLATE_NOOP("DashboardForm", "ICMP:")},
        {labMemDataTracking, QT_TRANSLATE_NOOP("DashboardForm", "Data tracking:")},
        {labMemDynamic, QT_TRANSLATE_NOOP("DashboardForm", "Dynamic:")},
        {labCPUUser, QT_TRANSLATE_NOOP("DashboardForm", "User:")},
        {labCPUKernel, QT_TRANSLATE_NOOP("DashboardForm", "Kernel:")},
        {labCPUInterruption, QT_TRANSLATE_NOOP("DashboardForm", "Interruption:")},
        {labTempCaption, QT_TRANSLATE_NOOP("DashboardForm", "Temperature:")},
        {labGlobalFilterRule, QT_TRANSLATE_NOOP("DashboardForm", "Global filter rule:")},
        {labFilterRule, QT_TRANSLATE_NOOP("DashboardForm", "Filter rule:")},
        {labNatRule, QT_TRANSLATE_NOOP("DashboardForm", "Nat rule:")},
        {labVPNRule, QT_TRANSLATE_NOOP("DashboardForm", "Vpn rule:")},
        {labURLRule, QT_TRANSLATE_NOOP("DashboardForm", "URL rule:")}};
    for (const auto& [caption, source] : captions)
        caption->setText(text(source));
    // The cast gives the three entries one type. The braced list in a range-based for must deduce
    // a single element type, and a LinkLabel* next to QLabel* would not compile.
    for (QLabel* empty : {labGlobalStatus, labActivePartitionValue, static_cast<QLabel*>(m_llLivefeed)})
        empty->clear();
}
