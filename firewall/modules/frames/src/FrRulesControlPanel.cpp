/*
 * Draws and places a column of tool buttons and turns their clicks into calls on the rules frame
 * given to Setup. The rule and separator buttons share one wrapper that checks for an editable
 * frame at the moment of the click. The mode runs both ways: a click goes through SetMode to the
 * frame, and a change in the frame comes back through its OnModeChanged hook to SyncMode, where
 * the hidden state of the two mode buttons tells whether anything is left to do.
 */
#include "firewall/modules/frames/src/FrRulesControlPanel.h"

#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "compo/Translator.h"

#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A button's picture: a glyph in the colour of its kind; the disabled form
// comes from the style.
QIcon Picture(const QString& glyph, QColor colour, QSize size)
{
    // Drawn at twice the size for high-density screens, with coordinates still in logical units: a
    // 40 x 18 picture has 80 x 36 pixels, and the text rectangle below stays 40 x 18.
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(size.height() - 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QToolButton* Button(QWidget* parent, const char* name, const char* hint, const QRect& place, const QIcon& picture)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setGeometry(place);
    button->setIcon(picture);
    // Leaves 3 pixels on each side, then caps each dimension: a 55 x 25 button gives 49 x 19, cut
    // to 40 x 18; a 25 x 25 one gives 19 x 19, cut to 19 x 18.
    button->setIconSize(QSize(place.width() - 6, place.height() - 6).boundedTo(QSize(40, 18)));
    button->setAutoRaise(false);
    return button;
}

QFrame* BottomLine(QWidget* parent, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setFixedSize(67, height);
    return panel;
}

} // namespace

// Members are initialised in the order the class declares them, and each button takes its panel as
// parent, so a panel must stay declared before its buttons. The two mode buttons share one
// rectangle, which is why one of them has to be hidden.
TfrmRulesControlPanel::TfrmRulesControlPanel(QWidget* parent)
    : QWidget(parent)
    , panMode(Panel(this, "panMode", 41))
    , bNormalMode(Button(panMode, "bNormalMode", "Normal mode", { 6, 0, 55, 25 },
          Picture(QString::fromUtf8("\xe2\x96\xb6\xe2\x97\x80"), QColor(0x1565C0), { 40, 18 })))
    , bExpandedMode(Button(panMode, "bExpandedMode", "Expanded mode", { 6, 0, 55, 25 },
          Picture(QString::fromUtf8("\xe2\x97\x80\xe2\x96\xb6"), QColor(0x1565C0), { 40, 18 })))
    , panMain(Panel(this, "panMain", 64))
    , bUp(Button(panMain, "bUp", "Up a rule", { 6, 0, 25, 25 },
          Picture(QString::fromUtf8("\xe2\x96\xb2"), QColor(0x2E7D32), { 18, 18 })))
    , bInsertAfter(Button(panMain, "bInsertAfter", "Insert a rule", { 36, 0, 25, 25 },
          Picture("+", QColor(0x1565C0), { 18, 18 })))
    , bDown(Button(panMain, "bDown", "Down a rule", { 5, 30, 25, 25 },
          Picture(QString::fromUtf8("\xe2\x96\xbc"), QColor(0x2E7D32), { 18, 18 })))
    , bDelete(Button(panMain, "bDelete", "Remove selected rules", { 36, 30, 25, 25 },
          Picture(QString::fromUtf8("\xe2\x9c\x95"), QColor(0xC62828), { 18, 18 })))
    , panSeparator(Panel(this, "panSeparator", 46))
    , bAddSep(Button(panSeparator, "bAddSep", "Insert a separator", { 6, 11, 55, 25 },
          Picture(QString::fromUtf8("\xe2\x80\x94\xe2\x80\x94"), QColor(0x757575), { 40, 18 })))
{
    setObjectName("frmRulesControlPanel");
    BottomLine(panMode, { 6, 30, 55, 4 })->setObjectName("BevelButtons1");
    BottomLine(panSeparator, { 6, 0, 55, 4 })->setObjectName("Bevel1");
    bNormalMode->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* panel : { panMode, panMain, panSeparator })
        layout->addWidget(panel);
    layout->addStretch(1);

    connect(bExpandedMode, &QToolButton::clicked, this, [this] { SetMode(true); });
    connect(bNormalMode, &QToolButton::clicked, this, [this] { SetMode(false); });
    // The frame refuses what it cannot do; the buttons stay enabled.
    const auto onFrame = [this](void (*run)(TfrmRulesEdition&)) {
        // run is a plain function pointer, so the lambdas passed in cannot capture. frame_ is read
        // at each click, which lets the connections be made before Setup.
        return [this, run] {
            if (frame_ && frame_->Editable())
                run(*frame_);
        };
    };
    connect(bUp, &QToolButton::clicked, this, onFrame([](TfrmRulesEdition& f) { f.MoveSelectionUp(); }));
    connect(bInsertAfter, &QToolButton::clicked, this, onFrame([](TfrmRulesEdition& f) { f.AddRowAfter(false); }));
    connect(bDown, &QToolButton::clicked, this, onFrame([](TfrmRulesEdition& f) { f.MoveSelectionDown(); }));
    connect(bDelete, &QToolButton::clicked, this, onFrame([](TfrmRulesEdition& f) { f.DeleteSelection(true); }));
    connect(bAddSep, &QToolButton::clicked, this, onFrame([](TfrmRulesEdition& f) { f.NewSeparator(); }));
    AttachTranslator(this, "Translator");
}

void TfrmRulesControlPanel::Setup(TfrmRulesEdition* frame, bool showModePanel, bool showSeparatorPanel)
{
    frame_ = frame;
    panMode->setVisible(showModePanel);
    panSeparator->setVisible(showSeparatorPanel);
    // Keeps the handler already installed and calls it first, so that it still hears of the
    // change. The hook captures this panel, which must therefore exist for as long as the frame
    // may call it.
    const auto previous = frame->OnModeChanged;
    frame->OnModeChanged = [this, previous](QObject* sender) {
        if (previous)
            previous(sender);
        SyncMode(frame_->IsExpandedMode());
    };
    SyncMode(frame->IsExpandedMode());
}

void TfrmRulesControlPanel::SyncMode(bool expanded)
{
    // Hidden buttons count by their own state, so that a hidden mode panel stays consistent.
    if (expanded && !bExpandedMode->isHidden())
        bExpandedMode->click();
    else if (!expanded && !bNormalMode->isHidden())
        bNormalMode->click();
}

// The buttons switch before the frame is told. If SetExpandedMode(true) reports back through
// OnModeChanged, SyncMode(true) finds bExpandedMode already hidden and stops; in the other order
// it would click again and recurse.
void TfrmRulesControlPanel::SetMode(bool expanded)
{
    bExpandedMode->setHidden(expanded);
    bNormalMode->setHidden(!expanded);
    if (frame_)
        frame_->SetExpandedMode(expanded);
}
