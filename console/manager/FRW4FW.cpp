/*
 * Shows and drives the wait for an appliance that restarts, in a panel with a picture, the elapsed
 * time and a help text. Start resets the state and arms the timer; a Tick then either lets one
 * step of the countdown pass or calls ProbeAppliance, which talks to the administration port.
 * Finish is the common exit for an answer, the button and an empty host, and reports to OnFinished
 * at most once per Start. As Tick runs a nested event loop, it stops the timer while it works and
 * looks at finished_ again afterwards.
 */
#include "console/manager/FRW4FW.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/ProgramGlyphs.h"
#include "compo/ZelInfoZone.h"
#include "securechannel/netaddr.h"
#include "securechannel/tcpc.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <arpa/inet.h>

#include <cstdlib>
#include <memory>

namespace {

// Divided by 1000 these become ticks: 30 before the first probe, 15 between later ones. Tick also
// pauses for half an interval with the timer stopped, so at the default IntervalMs a countdown
// tick lasts about 1.5 s and the first 30 about 45 s.
constexpr int kFirstWaitMs = 30000, kNextWaitMs = 15000;
constexpr int kProbeTimeOutSeconds = 5;
const QColor kFrameColour(111, 145, 166);   // 10916207
const QColor kBorderColour(75, 120, 145);   // 9533515

// The appliance drawn in blue while a tick works, in silver while idle.
QPixmap AppliancePicture(bool working)
{
    QPixmap picture(76, 32);
    picture.fill(Qt::transparent);
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing);
    const QColor body = working ? QColor(40, 90, 170) : QColor(170, 175, 182);
    canvas.setBrush(body);
    canvas.setPen(body.darker(140));
    canvas.drawRoundedRect(QRectF(2, 6, 72, 22), 4, 4);
    canvas.setBrush(working ? QColor(120, 230, 120) : QColor(120, 120, 120));
    // The lamps start at x = 8, 17, 26 and 35 and are 5 wide, so the row stays inside the 72-wide
    // body.
    for (int led = 0; led < 4; ++led)
        canvas.drawEllipse(QRectF(8 + led * 9, 14, 5, 5));
    return picture;
}

// Lets a unique_ptr release the connection, so the early returns of ProbeAppliance need no cleanup
// of their own.
struct TTcpcFree {
    void operator()(tcpc_t* conn) const { tcpc_free(conn); }
};

} // namespace

// Builds the widgets, which their Qt parents own, and leaves the timer stopped until Start.
// finished_ begins as true, so a click on the button before that reports nothing.
TfrWaitForFirewall::TfrWaitForFirewall(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("frWaitForFirewall");
    setAutoFillBackground(true);
    QPalette colours = palette();
    // This colour shows through the 4-pixel margins of the outer layout and so forms the border.
    colours.setColor(QPalette::Window, kBorderColour);
    setPalette(colours);
    resize(450, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(0);
    panWaitForFirewallTitle = new QLabel(this);
    panWaitForFirewallTitle->setObjectName("panWaitForFirewallTitle");
    panWaitForFirewallTitle->setFixedHeight(24);
    panWaitForFirewallTitle->setAutoFillBackground(true);
    QPalette title = panWaitForFirewallTitle->palette();
    title.setColor(QPalette::Window, kFrameColour);
    title.setColor(QPalette::WindowText, Qt::white);
    panWaitForFirewallTitle->setPalette(title);
    QFont bold("Arial");
    bold.setPixelSize(13);
    bold.setBold(true);
    panWaitForFirewallTitle->setFont(bold);
    panWaitForFirewallTitle->setContentsMargins(6, 0, 6, 0);
    outer->addWidget(panWaitForFirewallTitle);

    auto* text = new QWidget(this);
    text->setObjectName("panWaitForFirewallText");
    text->setAutoFillBackground(true);
    QPalette tip = text->palette();
    tip.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    text->setPalette(tip);
    auto* inside = new QVBoxLayout(text);
    inside->setContentsMargins(4, 16, 4, 4);
    auto* middle = new QHBoxLayout();
    auto* activity = new QVBoxLayout();
    iBigFirewall = new QLabel(text);
    iBigFirewall->setObjectName("iBigFirewall");
    iBigFirewall->setAlignment(Qt::AlignCenter);
    labElapsedTime = new QLabel(text);
    labElapsedTime->setObjectName("labElapsedTime");
    labElapsedTime->setAlignment(Qt::AlignCenter);
    labElapsedTime->setWordWrap(true);
    // A fixed height keeps the layout still when the wrapped time text gets longer.
    labElapsedTime->setFixedHeight(41);
    QFont small("Arial");
    small.setPixelSize(11);
    labElapsedTime->setFont(small);
    activity->addWidget(iBigFirewall);
    activity->addWidget(labElapsedTime);
    activity->addStretch(1);
    auto* activityPanel = new QWidget(text);
    activityPanel->setObjectName("panWaitForFirewallActivity");
    activityPanel->setFixedWidth(80);
    // setLayout makes the panel the parent of the picture and the time label, which were created
    // on text.
    activityPanel->setLayout(activity);
    middle->addWidget(activityPanel);
    htmlUpdatingHelp = new TZelInfoZone(text);
    htmlUpdatingHelp->setObjectName("htmlUpdatingHelp");
    htmlUpdatingHelp->setFrameShape(QFrame::NoFrame);
    htmlUpdatingHelp->SetBackgroundColor(tip.color(QPalette::Window));
    middle->addWidget(htmlUpdatingHelp, 1);
    inside->addLayout(middle, 1);
    panWaitForFirewallButtons = new QWidget(text);
    panWaitForFirewallButtons->setObjectName("panWaitForFirewallButtons");
    panWaitForFirewallButtons->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(panWaitForFirewallButtons);
    buttons->addStretch(1);
    bStopWait = new QPushButton("Manual connection...", panWaitForFirewallButtons);
    bStopWait->setObjectName("bStopWait");
    bStopWait->setFixedSize(140, 25);
    buttons->addWidget(bStopWait);
    inside->addWidget(panWaitForFirewallButtons);
    outer->addWidget(text, 1);

    timWaitForFirewall = new QTimer(this);
    timWaitForFirewall->setObjectName("timWaitForFirewall");
    connect(timWaitForFirewall, &QTimer::timeout, this, &TfrWaitForFirewall::Tick);
    connect(bStopWait, &QPushButton::clicked, this, [this] { Finish(true); });
}

// May be called again for a new wait, since the counters, the clock and finished_ are all reset.
// An empty host is not refused here but at the first Tick, so the callback never runs from inside
// Start.
void TfrWaitForFirewall::Start(const std::string& host, uint8_t reason, TFinished onFinished)
{
    Host = host;
    OnFinished = std::move(onFinished);
    Reason = reason;
    // Without a callback nobody would learn of a cancellation, so the button is hidden.
    panWaitForFirewallButtons->setVisible(static_cast<bool>(OnFinished));
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    panWaitForFirewallTitle->setText(AnsiToQString(messages.GetMessage(reason == 1 ? 2188 : 2190)));
    htmlUpdatingHelp->SetCaption(messages.GetMessage(reason == 1 ? 2187 : 2189));
    labElapsedTime->clear();
    ShowPicture(false);
    // The elapsed time comes from this clock and not from Ticks, so it includes the time spent in
    // pauses and probes.
    started_.start();
    Ticks = Probes = 0;
    finished_ = false;
    timWaitForFirewall->setInterval(IntervalMs);
    Countdown = kFirstWaitMs / 1000;
    timWaitForFirewall->start();
}

void TfrWaitForFirewall::Finish(bool cancelled)
{
    timWaitForFirewall->stop();
    if (finished_)
        return;
    // Set before the callback, so that a Finish reached from within it returns early and does not
    // report twice.
    finished_ = true;
    if (OnFinished)
        OnFinished(*this, cancelled);
}

// Processes the pending events so that the new picture is painted before a probe holds up the
// thread. User input is left out, so a click on the button cannot be handled in the middle of this
// call.
void TfrWaitForFirewall::ShowPicture(bool working)
{
    iBigFirewall->setPixmap(AppliancePicture(working));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// One step of the wait. The timer is restarted only at the end, so ticks cannot overlap however
// long a probe takes.
void TfrWaitForFirewall::Tick()
{
    timWaitForFirewall->stop();
    if (Host.empty()) {
        Finish(true);
        return;
    }
    ++Ticks;
    ShowPicture(true);
    bool answered = false;
    if (Countdown > 0) {
        --Countdown;
        QEventLoop pause;   // the button stays usable during the pause
        QTimer::singleShot(IntervalMs / 2, &pause, &QEventLoop::quit);
        pause.exec();
    } else {
        // With Countdown starting at 30, ticks 1 to 30 bring it to 0 and tick 31 probes; the 15
        // set below then puts the next probe at tick 47.
        answered = ProbeAppliance();
        Countdown = kNextWaitMs / 1000;
    }
    if (finished_)
        return;   // stopped during the pause
    labElapsedTime->setText(AnsiToQString(ElapsedText(started_.elapsed() / 1000)));
    if (answered) {
        Finish(false);
        return;
    }
    ShowPicture(false);
    timWaitForFirewall->start();
}

// Opens a new connection for each probe and resolves the host again, so a name that changes its
// address during the restart is followed. Any failure just gives false, and Tick tries again after
// the next countdown.
bool TfrWaitForFirewall::ProbeAppliance()
{
    ++Probes;
    const uint32_t address = net_resolve(Host.c_str());
    if (address == 0 || address == INADDR_NONE)
        return false;
    std::unique_ptr<tcpc_t, TTcpcFree> conn(tcpc_new());
    if (!conn)
        return false;
    tcpc_init_t params{};
    params.kind = TCPC_KIND_PLAIN;
    params.remote.sin_family = AF_INET;
    // The port goes in network byte order; the resolved address is stored as it comes.
    params.remote.sin_port = htons(Port);
    params.remote.sin_addr.s_addr = address;
    params.connect_timeout = kProbeTimeOutSeconds;
    if (tcpc_init_bind(conn.get(), &params) != 0 || tcpc_putline(conn.get(), "VERSION\r\n") < 0)
        return false;
    // An appliance that is back announces its protocol; anything else is not an answer.
    bool announced = false;
    // The limit of 32 lines ends the probe even when the other side keeps sending lines without an
    // announcement or a closing dot.
    for (int lines = 0; lines < 32 && !announced; ++lines) {
        char* line = tcpc_getline_tm(conn.get(), kProbeTimeOutSeconds);
        if (line == nullptr)
            break;
        // The line is copied first because the buffer belongs to this caller and is freed at once.
        // The comparison ignores case, so "Protocol=" counts as well.
        const std::string text = Trim(line);
        std::free(line);
        announced = StartsWithStr(LowerCaseStr(text), "protocol=");
        if (text == ".")
            break;
    }
    // Takes leave whether or not the announcement came; the result is not needed, as the
    // connection is freed on return.
    tcpc_putline(conn.get(), "QUIT\r\n");
    return announced;
}

std::string TfrWaitForFirewall::ElapsedText(int64_t seconds)
{
    return GlobalTranslationContainer().GetMessageFmt(2123, {FormatDuration(true, true, true, seconds, true)});
}
