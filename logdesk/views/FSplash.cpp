/*
 * Runs the splash dialog as a chain of two timers: showEvent starts fade_, whose ticks raise the
 * opacity, and the last tick starts timSplash, whose timeout closes the window. A click, a key and
 * that timeout all end in CloseSplash, which stops both timers and accepts the dialog, so that
 * exec returns in ShowSplash. The steps share closedByUser_: once it is set, neither a show event
 * nor a late tick starts anything again.
 */
#include "logdesk/views/FSplash.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelVersion.h"
#include "compo/ZelInfoZone.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kBorderWidth = 1;
constexpr int kBevelWidth = 0;
// Opacity on a scale of 255: the fade starts at 75 and ends at 75 + 180 = 255, fully opaque.
constexpr double kStartBlend = 75;
constexpr double kBlendRange = 180;

} // namespace

std::string SplashVersionText(const TVersionInfo& info)
{
    std::string text = Format("Version %d.%d.%d", {info.Major, info.Minor, info.Release});
    // Trimmed first, so that a product version of blanks only adds nothing.
    const std::string product = Trim(info.ProductVersion);
    if (!product.empty())
        text += " " + product;
    return text;
}

TforSplash::TforSplash(const QImage& picture, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("forSplash");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Light));
    setPalette(colours);
    panSplash = new QFrame(this);
    panSplash->setObjectName("panSplash");
    panSplash->setFrameShape(QFrame::Box);
    panSplash->setLineWidth(kBorderWidth);
    imaSplash = new QLabel(panSplash);
    imaSplash->setObjectName("imaSplash");
    imaSplash->setPixmap(QPixmap::fromImage(picture));
    imaSplash->setFixedSize(picture.size());
    imaSplash->installEventFilter(this);
    // Over the upper right part of the picture.
    labVersion = new QLabel(imaSplash);
    labVersion->setObjectName("labVersion");
    QFont bold = labVersion->font();
    bold.setBold(true);
    labVersion->setFont(bold);
    labVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    labVersion->setAttribute(Qt::WA_TranslucentBackground);
    // Readable on the dark top of the picture.
    QPalette light = labVersion->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    labVersion->setPalette(light);
    labVersion->installEventFilter(this);
    TVersionInfo version;
    if (ReadFileVersionInfo(GetProgramFileName(), version))
        labVersion->setText(AnsiToQString(SplashVersionText(version)));
    // Placed after the text is set, as the height comes from the size hint. A picture 400 wide
    // gives x 200 and width 188, so the text ends 12 pixels before the right edge.
    labVersion->setGeometry(picture.width() / 2, 8, picture.width() / 2 - 12, labVersion->sizeHint().height());
    ZoneInfo = new TZelInfoZone(this);
    ZoneInfo->setObjectName("ZoneInfo");
    ZoneInfo->hide();

    auto* inner = new QVBoxLayout(panSplash);
    inner->setContentsMargins(kBorderWidth + kBevelWidth, kBorderWidth + kBevelWidth, kBorderWidth + kBevelWidth,
                              kBorderWidth + kBevelWidth);
    inner->addWidget(imaSplash, 0, Qt::AlignTop);
    const int margin = 2 * (kBorderWidth + kBevelWidth);
    panSplash->setFixedSize(picture.width() + margin, picture.height() + margin);
    setFixedSize(panSplash->size());

    timSplash = new QTimer(this);
    timSplash->setObjectName("timSplash");
    timSplash->setInterval(1750);
    timSplash->setSingleShot(true);
    connect(timSplash, &QTimer::timeout, this, [this] { CloseSplash(); });
    fade_ = new QTimer(this);
    fade_->setInterval(10);
    connect(fade_, &QTimer::timeout, this, [this] { FadeStep(); });
    // Transparent until showEvent sets the first blend.
    setWindowOpacity(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TforSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A further show event during the fade or the display time must not start the fade again.
    if (closedByUser_ || fade_->isActive() || timSplash->isActive())
        return;
    setWindowOpacity(kStartBlend / 255);
    fadeStart_.start();
    fade_->start();
}

void TforSplash::FadeStep()
{
    if (closedByUser_) {
        fade_->stop();
        return;
    }
    // Capped at FadeMs, so that a late tick still ends at exactly 255. With 500 ms, a tick at 250
    // gives 75 + 180 * 0.5 = 165, an opacity of about 0.65. The divisor is at least 1, as FadeMs
    // can be set to 0.
    const qint64 elapsed = std::min<qint64>(fadeStart_.elapsed(), FadeMs);
    setWindowOpacity(std::round(kStartBlend + kBlendRange * double(elapsed) / std::max(FadeMs, 1)) / 255);
    if (elapsed >= FadeMs) {
        fade_->stop();
        timSplash->start();
    }
}

void TforSplash::CloseSplash()
{
    // Set on every way through here, the timeout of timSplash included.
    closedByUser_ = true;
    fade_->stop();
    timSplash->stop();
    accept();
}

void TforSplash::keyPressEvent(QKeyEvent*)
{
    // The base class is not called, so Escape accepts the dialog like the other keys instead of
    // rejecting it.
    CloseSplash();
}

bool TforSplash::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == imaSplash || watched == labVersion) && event->type() == QEvent::MouseButtonRelease) {
        CloseSplash();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowSplash(const QImage& picture)
{
    TforSplash splash(picture);
    splash.exec();
}
