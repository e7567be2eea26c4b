/*
 * Builds a small frameless hint window once, in the constructor, and refills its widgets from a
 * client whenever the window is shown. The owner sets Client first; showing the window leads
 * through showEvent to ShowClient, which copies the status values into labels, gauges and painted
 * level bars. The widgets hold copies, so a status that changes while the hint is open appears
 * only after another ShowClient. The helpers at the top keep the status lines alike in layout and
 * in the way they limit values.
 */
#include "console/views/FIndicateurHint.h"

#include "console/dialogs/FDiagramPictures.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One pixel of frame on each side leaves 218 by 8 pixels for the fill of LevelBar.
constexpr QSize kBarSize(220, 10);

QString Message(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

// One ":Name  value  gauge" line of a status group.
void AddLine(QGridLayout* grid, const char* caption, QLabel*& value, QProgressBar*& gauge, QWidget* parent)
{
    // rowCount is the first row after those in use, so the order of the AddLine calls is the order
    // on screen. An empty QGridLayout already counts one row, and the level bar sits in row 0, so
    // the first line lands in row 1 in either case.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, parent), row, 0);
    value = new QLabel(parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(40);
    value->setToolTip(Message(1609));
    grid->addWidget(value, row, 1);
    gauge = new QProgressBar(parent);
    gauge->setRange(0, 100);
    gauge->setTextVisible(false);
    gauge->setFixedHeight(10);
    gauge->setToolTip(Message(1608));
    grid->addWidget(gauge, row, 2);
}

// The label shows the raw figure as it comes, while the gauge takes the separate percentage.
// QProgressBar ignores a value outside its range and would keep the previous client's position, so
// 130 is cut to 100 and -5 to 0 first.
void ShowDetail(QLabel* value, QProgressBar* gauge, const TStatusDetail& detail)
{
    value->setText(QString("%1%").arg(detail.Raw));
    gauge->setValue(std::clamp(detail.Percent, 0, 100));
}

std::string DateTimeText(TDateTime value, bool timeOnly)
{
    // In these formats "nn" stands for minutes, because "mm" is the month.
    return FormatDateTime(timeOnly ? "hh:nn:ss" : "dd/mm/yyyy hh:nn:ss", value);
}

} // namespace

QPixmap LevelBar(int level, const QColor& fill, QSize size)
{
    QPixmap bar(size);
    bar.fill(Qt::white);
    QPainter painter(&bar);
    painter.setPen(QColor(0xF0, 0xF0, 0xF0));
    // drawRect with a one pixel pen paints one pixel beyond the rectangle's width and height, so
    // the rectangle is shrunk by one to keep the right and bottom edges inside the pixmap.
    painter.drawRect(bar.rect().adjusted(0, 0, -1, -1));
    // The multiplication comes before the integer division to keep the precision. For a width of
    // 220, level 50 gives 218 * 50 / 100 = 109 pixels; level 150 is cut to 100 and fills 218,
    // which still leaves the frame visible.
    painter.fillRect(QRect(1, 1, (size.width() - 2) * std::clamp(level, 0, 100) / 100, size.height() - 2), fill);
    return bar;
}

TforIndicateurHint::TforIndicateurHint(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName("forIndicateurHint");
    setWindowTitle("Indicator hint");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* header = new QHBoxLayout;
    imaInfo = new QLabel(this);
    imaInfo->setFixedSize(kKindPictureSize, kKindPictureSize);
    labFwInfos = new QLabel(this);
    QFont bold = labFwInfos->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    labFwInfos->setFont(bold);
    butHide = new QPushButton("\u00d7", this);
    butHide->setObjectName("butHide");
    butHide->setFixedSize(20, 20);
    butHide->setFlat(true);
    // The button only hides the hint; the object and its widgets stay for the next show.
    connect(butHide, &QPushButton::clicked, this, &QWidget::hide);
    header->addWidget(imaInfo);
    header->addWidget(labFwInfos, 1);
    header->addWidget(butHide, 0, Qt::AlignTop);
    layout->addLayout(header);

    // Adds a titled box to the window and returns its grid. With a bar pointer, a label spanning
    // all three columns of an AddLine row is put on top; with nullptr the grid starts empty. The
    // boxes get their titles in ShowClient.
    auto group = [this, layout](QGroupBox*& box, QLabel** bar) {
        box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        // Column 2 holds the gauges, so they take the spare width and the captions and values stay
        // narrow.
        grid->setColumnStretch(2, 1);
        if (bar) {
            *bar = new QLabel(box);
            grid->addWidget(*bar, 0, 0, 1, 3);
        }
        layout->addWidget(box);
        return grid;
    };
    QGridLayout* system = group(gbSystemStatus, &imaSystem);
    AddLine(system, ":CPU", labCPUValue, gauCPUValue, gbSystemStatus);
    AddLine(system, ":Log", labLogValue, gauLogValue, gbSystemStatus);
    AddLine(system, ":Ethernet", labEthernetValue, gauEthernetValue, gbSystemStatus);
    AddLine(system, ":HA", labHaValue, gauHaValue, gbSystemStatus);
    AddLine(system, ":Daemon", labDaemonValue, gauDeamonValue, gbSystemStatus);
    QGridLayout* security = group(gbSecurityStatus, &imaSecurity);
    AddLine(security, ":Minor alarm", labMinorAlarmValue, gauMinorAlarmValue, gbSecurityStatus);
    AddLine(security, ":Zel memory", labZelMemoryValue, gauZelMemoryValue, gbSecurityStatus);
    AddLine(security, ":Major alarm", labMajorAlarmValue, gauMajorAlarmValue, gbSecurityStatus);
    QGridLayout* alarms = group(gbAlarmStatus, nullptr);
    // Places a caption and, in the next column, its value, so each pair needs two columns: the
    // pair at column 2 has its number in column 3.
    auto count = [&](int row, int column, const char* caption, QLabel*& value) {
        alarms->addWidget(new QLabel(caption, gbAlarmStatus), row, column);
        value = new QLabel(gbAlarmStatus);
        value->setMinimumWidth(50);
        alarms->addWidget(value, row, column + 1);
    };
    count(0, 0, "Major:", labAlarmMajorCount);
    count(0, 2, "Cumulated:", labAlarmMajorCumulValue);
    count(1, 0, "Minor:", labAlarmMinorCount);
    count(1, 2, "Cumulated:", labAlarmMinorCumulValue);
    labLastGetInfosDate = new QLabel(this);
    layout->addWidget(labLastGetInfosDate);
    hide();
}

// Without a client it returns before touching any widget, so the earlier content stays. Client is
// a plain pointer that is not deleted here; it has to be valid or null whenever the window is
// shown.
void TforIndicateurHint::ShowClient()
{
    if (!Client)
        return;
    const TClient& client = *Client;
    const TClientStatus& status = client.Status;
    QPixmap picture = KindPicture(client.ObjectType(), kKindPictureSize);
    // A disabled client keeps the picture of its kind, but greyed.
    if (!client.Enabled)
        picture = GreyedPicture(picture);
    imaInfo->setPixmap(picture);
    labFwInfos->setText(AnsiToQString(client.Name()));

    TGlobalTranslationContainer& texts = GlobalTranslationContainer();
    gbSystemStatus->setTitle(AnsiToQString(texts.GetMessageFmt(1352, {status.SystemLevel()})));
    imaSystem->setPixmap(LevelBar(status.SystemLevel(), Qt::blue, kBarSize));
    using S = TClientStatus;
    ShowDetail(labCPUValue, gauCPUValue, status.SystemDetails[S::sdCPU]);
    ShowDetail(labLogValue, gauLogValue, status.SystemDetails[S::sdLog]);
    ShowDetail(labEthernetValue, gauEthernetValue, status.SystemDetails[S::sdEthernet]);
    ShowDetail(labHaValue, gauHaValue, status.SystemDetails[S::sdHA]);
    ShowDetail(labDaemonValue, gauDeamonValue, status.SystemDetails[S::sdDaemon]);
    gbSecurityStatus->setTitle(AnsiToQString(texts.GetMessageFmt(1353, {status.SecurityLevel()})));
    imaSecurity->setPixmap(LevelBar(status.SecurityLevel(), QColor(0, 128, 0), kBarSize));
    ShowDetail(labMinorAlarmValue, gauMinorAlarmValue, status.SecurityDetails[S::sdMinorAlarm]);
    ShowDetail(labZelMemoryValue, gauZelMemoryValue, status.SecurityDetails[S::sdZELMemory]);
    ShowDetail(labMajorAlarmValue, gauMajorAlarmValue, status.SecurityDetails[S::sdMajorAlarm]);

    // A boot date of 0 means that none is known, and the title then comes from a message that
    // takes no date.
    gbAlarmStatus->setTitle(status.BootDate == 0
                                ? Message(1535)
                                : AnsiToQString(texts.GetMessageFmt(1536, {DateTimeText(status.BootDate, false)})));
    labAlarmMajorCount->setText(QString::number(status.NewMajorAlarms()));
    labAlarmMinorCount->setText(QString::number(status.NewMinorAlarms()));
    labAlarmMajorCumulValue->setText(QString::number(status.UnackedMajorAlarms()));
    labAlarmMinorCumulValue->setText(QString::number(status.UnackedMinorAlarms()));

    const QString last = Message(1592);
    // A date of 0 means that no information was ever fetched: a red dash takes the place of the
    // date.
    if (client.LastGetInfosDate == 0) {
        labLastGetInfosDate->setText(last + "-");
        labLastGetInfosDate->setStyleSheet("color: red");
    } else {
        // The whole part of a TDateTime counts days and the fraction is the time of day. 45000.25
        // and 45000.90 both floor to 45000, the same day, so only the time is shown; any other day
        // gets the full date.
        const bool today = std::floor(client.LastGetInfosDate) == std::floor(Now());
        labLastGetInfosDate->setText(last + AnsiToQString(DateTimeText(client.LastGetInfosDate, today)));
        // The same label may still be red from a client without a date, so the style is cleared
        // here.
        labLastGetInfosDate->setStyleSheet({});
    }
    // Names, titles and dates differ in length from client to client, so the window is fitted
    // again after the texts are set.
    adjustSize();
}

// Refilling here means that a caller only needs to set Client and show the window.
void TforIndicateurHint::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    ShowClient();
}

void TforIndicateurHint::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}
