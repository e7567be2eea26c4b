/*
 * Shows a splash window while the program starts and keeps it painted between blocking steps.
 * ShowSplash fills in the version, sets up or hides the gauge, centres the window and may fade it
 * in; Step then advances the gauge and changes the text. Everything runs on the calling thread,
 * which pumps events by hand, so each call returns only after its wait is over. ShowSplash comes
 * before the steps, since it sets the gauge's range.
 */
#include "console/shell/Flaunch.h"

#include "TavrikVersion.h"
#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "compo/Translator.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/ISystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what makes this one visible elsewhere.
const char* const CockpitTitle = "Tavrik Cockpit";

namespace {

// The splash picture: the product's name on the maker's colours.
QPixmap SplashPicture()
{
    QPixmap picture(460, 220);
    picture.fill(QColor(18, 52, 86));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(240, 180, 40));
    painter.setBrush(QColor(240, 180, 40));
    // With radius 44 around (80, 110) the disc spans 36 to 124 across and sits at half the
    // picture's height, clear of the text that starts at 140.
    painter.drawEllipse(QPoint(80, 110), 44, 44);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(26);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(140, 60, 310, 50), Qt::AlignLeft | Qt::AlignVCenter, "Tavrik");
    title.setPointSize(18);
    title.setBold(false);
    // The painter holds its own copy of the font, so the changed size and weight must be set
    // again.
    painter.setFont(title);
    painter.drawText(QRect(140, 110, 310, 40), Qt::AlignLeft | Qt::AlignVCenter, "Cockpit");
    return picture;
}

void Wait(int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) {
        // Painting and timers go on during the wait, while mouse and keyboard events stay queued
        // for a later pass.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Keeps the loop from taking a whole processor core; the wait can overrun by about this
        // much.
        QThread::msleep(20);
    }
}

} // namespace

TdlgLaunch::TdlgLaunch(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("dlgLaunch");
    setAutoFillBackground(true);
    // Fixed colours, so that the window and its labels don't follow a dark desktop theme.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panLaunch = new QWidget(this);
    panLaunch->setObjectName("panLaunch");
    auto* layout = new QVBoxLayout(panLaunch);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    imaSplash = new QLabel(panLaunch);
    imaSplash->setObjectName("imaSplash");
    imaSplash->setPixmap(SplashPicture());
    layout->addWidget(imaSplash);
    lblVersion = new QLabel(panLaunch);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblVersion);
    panLoadInfo = new QWidget(panLaunch);
    panLoadInfo->setObjectName("panLoadInfo");
    auto* info = new QVBoxLayout(panLoadInfo);
    info->setContentsMargins(6, 2, 6, 6);
    labInfo = new QLabel(panLoadInfo);
    labInfo->setObjectName("labInfo");
    info->addWidget(labInfo);
    // The bar has a panel of its own, which ShowSplash can hide as a whole.
    panGauge = new QWidget(panLoadInfo);
    panGauge->setObjectName("panGauge");
    auto* gauge = new QVBoxLayout(panGauge);
    gauge->setContentsMargins(0, 0, 0, 0);
    pbMain = new QProgressBar(panGauge);
    pbMain->setObjectName("pbMain");
    pbMain->setTextVisible(false);
    pbMain->setFixedHeight(10);
    gauge->addWidget(pbMain);
    info->addWidget(panGauge);
    layout->addWidget(panLoadInfo);
    outer->addWidget(panLaunch);
}

void TdlgLaunch::ShowSplash(int waitSeconds, int gaugeMin, int gaugeMax, bool fadeIn)
{
    // Must come before show(), or the window would flash up opaque ahead of the fade.
    if (fadeIn)
        setWindowOpacity(0);
    const std::string version = std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR)
                                + "." + std::to_string(TAVRIK_VERSION_PATCH);
    lblVersion->setText(AnsiToQString(std::string(CockpitTitle) + " " + TranslateResourceString("Version") + " "
                                      + version + " "));
    // Only 0 and 0 means no gauge. Qt would draw that range as a busy indicator, so the panel is
    // hidden instead.
    if (gaugeMin != gaugeMax || gaugeMin != 0) {
        pbMain->setRange(gaugeMin, gaugeMax);
        pbMain->setValue(gaugeMin);
    } else {
        panGauge->hide();
    }
    // The size must be final before centring, so this follows the version text and the gauge's
    // hiding.
    adjustSize();
    // Half the window is taken off the screen's centre: with the centre at x 959 and a window 462
    // wide, the left edge is 959 - 230 = 729.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    QApplication::processEvents();
    if (fadeIn) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 500) {
            // Runs from 75 to 255 in half a second: at 250 ms it is 75 + 90 = 165, an opacity of
            // about 0.65.
            setWindowOpacity((75 + timer.elapsed() * 180 / 500) / 255.0);
            QApplication::processEvents();
            QThread::msleep(10);
        }
        // The last pass may stop short of full opacity, at 490 ms for example with 251 of 255.
        setWindowOpacity(1);
        QApplication::processEvents();
    }
    if (waitSeconds > 0)
        Wait(waitSeconds);
}

void TdlgLaunch::Step(const std::string& text, int waitSeconds)
{
    // Qt ignores a value beyond the maximum, so with a range of 0 to 2 a third step changes the
    // text but not the bar.
    pbMain->setValue(pbMain->value() + 1);
    labInfo->setText(AnsiToQString(text));
    // Painted at once, because the work that follows a step may not return to the event loop for a
    // while.
    repaint();
    QApplication::processEvents();
    if (waitSeconds > 0)
        Wait(waitSeconds);
}

void TdlgLaunch::LoadCoreModules()
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    // Each step comes before its load, so the text names the module being loaded. Together they
    // use two steps of the gauge's range.
    Step(messages.GetMessageFmt(953, {"System"}), 0);
    ISystem::Binding().LoadOptional(ApplicationRepository());
    Step(messages.GetMessageFmt(953, {"HA"}), 0);
    IHA::Binding().LoadOptional(ApplicationRepository());
}
