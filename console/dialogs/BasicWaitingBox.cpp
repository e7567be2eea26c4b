/*
 * Builds and runs a small modal box whose picture moves on with the progress bar's value, or on a
 * timer once no picture has been drawn for a while. Two timers share the work: one checks how old
 * the last drawing is and switches to idle mode, the other draws the pictures. Drawing stamps the
 * time that this check reads, so a caller that reports progress and draws keeps the box out of
 * idle mode. Showing, hiding or a change of activation ends idle mode, and the check may start it
 * again later.
 */
#include "console/dialogs/BasicWaitingBox.h"

#include "compo/Translator.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The drawing coordinates below, such as the centre at 16, are written for a 32 pixel picture and
// do not follow kPictureSize.
constexpr int kPictureSize = 32, kDrawMs = 1500, kActivityMs = 3000;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Eight dots on a circle, the lit one moving on; the last picture an exclamation mark.
std::vector<QPixmap> ActivityPictures()
{
    std::vector<QPixmap> pictures;
    // The bound is inclusive: eight animation pictures and then picture 8, so an index into the
    // list equals its picture number.
    for (int frame = 0; frame <= TforBasicWaitingBox::kFrames; ++frame) {
        QPixmap picture(kPictureSize, kPictureSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (frame == TforBasicWaitingBox::kFinishedPicture) {   // the run ended without success
            painter.setBrush(QColor(230, 150, 20));
            painter.drawEllipse(QRectF(3, 3, 26, 26));
            painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(16, 9), QPointF(16, 18));
            painter.drawPoint(QPointF(16, 24));
        } else {
            for (int dot = 0; dot < TforBasicWaitingBox::kFrames; ++dot) {
                const double angle = dot * 2 * M_PI / TforBasicWaitingBox::kFrames;
                // Age counts the steps since a dot was lit, and older dots are fainter. In frame
                // 2, dot 2 has age 0 and alpha 255, dot 1 age 1 and alpha 227, and dot 3 wraps
                // round to age 7 and alpha 59.
                const int age = (frame - dot + TforBasicWaitingBox::kFrames) % TforBasicWaitingBox::kFrames;
                painter.setBrush(QColor(30, 90, 170, 255 - age * 28));
                painter.drawEllipse(QPointF(16 + 11 * std::cos(angle), 16 + 11 * std::sin(angle)), 3, 3);
            }
        }
        pictures.push_back(picture);
    }
    return pictures;
}

} // namespace

TforBasicWaitingBox::TforBasicWaitingBox(QWidget* owner) : QDialog(owner)
{
    setObjectName("forBasicWaitingBox");
    setWindowTitle(tr("Please wait ..."));
    // CustomizeWindowHint drops the default title bar buttons, so only the title itself is asked
    // for.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    mainForm_ = owner ? owner->window() : nullptr;
    ilActivity = ActivityPictures();

    panAllClient = new QWidget(this);
    panAllClient->setObjectName("panAllClient");
    imgActivity = new QLabel(panAllClient);
    imgActivity->setObjectName("imgActivity");
    imgActivity->setFixedSize(kPictureSize + 8, kPictureSize + 8);
    imgActivity->setAlignment(Qt::AlignCenter);
    panMessage = new QWidget(panAllClient);
    panMessage->setObjectName("panMessage");
    // The layout starts empty; callers put their own message widgets into it.
    new QVBoxLayout(panMessage);
    panMessage->layout()->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout(panAllClient);
    top->addWidget(imgActivity, 0, Qt::AlignTop);
    top->addWidget(panMessage, 1);

    panBottom = new QWidget(this);
    panBottom->setObjectName("panBottom");
    panGauge = new QWidget(panBottom);
    panGauge->setObjectName("panGauge");
    pbProgress = new QProgressBar(panGauge);
    pbProgress->setObjectName("pbProgress");
    pbProgress->setToolTip("  0%");
    auto* gauge = new QVBoxLayout(panGauge);
    gauge->setContentsMargins(0, 0, 0, 0);
    gauge->addWidget(pbProgress);
    panCancel = new QWidget(panBottom);
    panCancel->setObjectName("panCancel");
    butCancel = new QPushButton(tr("&Cancel"), panCancel);
    butCancel->setObjectName("butCancel");
    auto* cancel = new QHBoxLayout(panCancel);
    cancel->setContentsMargins(0, 0, 0, 0);
    cancel->addStretch();
    cancel->addWidget(butCancel);
    cancel->addStretch();
    // Hidden explicitly, so showing the box does not bring the button up; a caller has to show
    // panCancel.
    panCancel->hide();
    auto* bottom = new QVBoxLayout(panBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(panGauge);
    bottom->addWidget(panCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panAllClient, 1);
    layout->addWidget(panBottom);
    // Ties the box to its layout's size limits, so it grows when message widgets or the cancel
    // panel need more room.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    timAutoDraw = new QTimer(this);
    timAutoDraw->setInterval(kDrawMs);
    connect(timAutoDraw, &QTimer::timeout, this, [this] {
        DrawNextActivityFrame();
        QApplication::processEvents();
    });
    timAutoActivity = new QTimer(this);
    timAutoActivity->setInterval(kActivityMs);
    connect(timAutoActivity, &QTimer::timeout, this, &TforBasicWaitingBox::AutoActivity);
    timAutoActivity->start();
    connect(butCancel, &QPushButton::clicked, this, &TforBasicWaitingBox::CancelClicked);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->OnTranslateObject = [this](TTranslator&, QObject* component) {
        return component == this || component == butCancel;
    };
}

// The timer must be started before exec(), which returns only when the box closes. The first
// drawing changes nothing while the progress value is still at or below zero, unless the box is
// idle.
int TforBasicWaitingBox::ShowModalWithActivity()
{
    DrawNextActivityFrame();
    QApplication::processEvents();
    timAutoDraw->start(kDrawMs);
    return exec();
}

// Moves on one picture and stamps the time. When not idle it needs a progress value above zero
// that is a multiple of Step: with Step 5, value 10 draws and value 12 does not.
void TforBasicWaitingBox::DrawNextActivityFrame()
{
    if (ilActivity.empty())
        return;
    const int position = pbProgress->value();
    // Turning away a Step of zero here also keeps the remainder below from dividing by zero.
    if (!idle_ && (position <= 0 || Step <= 0))
        return;
    if (!idle_ && Step != 1 && position % Step != 0)
        return;
    // Runs through 0 to 7 and back to 0, so the finished picture never appears in the animation.
    picture_ = (picture_ + 1) % kFrames;
    imgActivity->setPixmap(ilActivity[static_cast<size_t>(picture_)]);
    lastDraw_ = Now();
}

void TforBasicWaitingBox::CenterOnMainForm()
{
    if (!mainForm_)
        return;
    // Centres on the owner's top-level window: with its left edge at 100 and width 800, a box 200
    // wide goes to x = 400.
    const QRect main = mainForm_->frameGeometry();
    move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
}

void TforBasicWaitingBox::SetIdle(bool idle)
{
    // A repeated call changes nothing, so it neither restarts nor stops the drawing timer. This is
    // why showing a box that is not idle keeps the timer started before exec().
    if (idle == idle_)
        return;
    idle_ = idle;
    if (idle) {
        timAutoDraw->start(kDrawMs);
        return;
    }
    timAutoDraw->stop();
    imgActivity->clear();
    // Gives an active box a full waiting time before it can turn idle again; otherwise the older
    // stamp stays in force.
    if (isVisible() && isActiveWindow())
        lastDraw_ = Now();
}

void TforBasicWaitingBox::AutoActivity()
{
    // The test runs every 3000 ms and wants more than 3000 ms since the last drawing, so idle mode
    // can begin almost 6 seconds after it: at 2999 ms the test fails, and the next one comes at
    // 5999 ms. Before anything is drawn the stamp is 0, and the test succeeds at once.
    if (Now() - lastDraw_ > kActivityMs)
        SetIdle(true);
}

void TforBasicWaitingBox::CancelClicked()
{
    // The handler's answer decides only whether the button stays enabled; the box is rejected
    // either way.
    if (OnCancel) {
        bool cancel = true;
        OnCancel(cancel);
        butCancel->setEnabled(!cancel);
    }
    reject();   // the button's modal result
}

void TforBasicWaitingBox::showEvent(QShowEvent* event)
{
    SetIdle(false);
    // Attaching is tried on the first show only, and a failed attempt is not repeated, because
    // shown_ is set regardless.
    if (!shown_ && Translator->AttachToRepository())
        Translator->Translate();
    shown_ = true;
    QDialog::showEvent(event);
    // Comes after the translation, since new texts can change the size that centring uses.
    CenterOnMainForm();
}

void TforBasicWaitingBox::hideEvent(QHideEvent* event)
{
    SetIdle(false);
    QDialog::hideEvent(event);
}

void TforBasicWaitingBox::changeEvent(QEvent* event)
{
    // Arrives both when the box gains and when it loses activation.
    if (event->type() == QEvent::ActivationChange)
        SetIdle(false);
    QDialog::changeEvent(event);
}
