/*
 * Turns the controls of the find bar into one call of OnSearch and shows its outcome in colour.
 * Typing in the edit, both buttons, the check box and TypeCharacter all end in Search, which
 * builds the flags, asks the owner and recolours the edit. The direction lives in flags_ between
 * calls, so it holds until the other button is pressed.
 */
#include "console/dialogs/FrFind.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "LogReader"));
}

} // namespace

TfraSearch::TfraSearch(QWidget* parent)
    : QWidget(parent)
    , ediFind_(new QLineEdit(this))
    , cbMatchCase_(new QCheckBox(Tr("Match case"), this))
    , butFindNext_(new QPushButton(Tr("Find next"), this))
    , butFindPrevious_(new QPushButton(Tr("Find previous"), this))
    , butHighLight_(new QPushButton(Tr("HighLight"), this))
    , panInfo_(new QLabel(Tr("Search again to start from beginning"), this))
    , hide_(new QTimer(this))
{
    setObjectName("fraSearch");
    ediFind_->setObjectName("ediFind");
    cbMatchCase_->setObjectName("cbMatchCase");
    butFindNext_->setObjectName("butFindNext");
    butFindPrevious_->setObjectName("butFindPrevious");
    butHighLight_->setObjectName("butHighLight");
    butHighLight_->setCheckable(true);
    butHighLight_->hide();
    panInfo_->setObjectName("panInfo");
    panInfo_->setAutoFillBackground(true);
    QPalette info = panInfo_->palette();
    info.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));   // sky blue
    info.setColor(QPalette::WindowText, Qt::black);
    panInfo_->setPalette(info);
    panInfo_->setContentsMargins(6, 0, 6, 0);
    panInfo_->hide();
    ediFind_->setMinimumWidth(200);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(Tr("Find:"), this));
    layout->addWidget(ediFind_);
    layout->addWidget(butFindNext_);
    layout->addWidget(butFindPrevious_);
    layout->addWidget(cbMatchCase_);
    layout->addWidget(butHighLight_);
    layout->addWidget(panInfo_);
    layout->addStretch(1);

    hide_->setSingleShot(true);
    hide_->setInterval(5000);
    connect(hide_, &QTimer::timeout, this, &QWidget::hide);
    // Runs from construction; the first Search stops it for good, as nothing starts it again.
    hide_->start();
    // textEdited reports only the user's own edits, so the setText in TypeCharacter does not start
    // a second search.
    connect(ediFind_, &QLineEdit::textEdited, this, &TfraSearch::Search);
    connect(butFindNext_, &QPushButton::clicked, this, [this] {
        flags_ &= ~SearchFlag::Backwards;
        Search();
    });
    connect(butFindPrevious_, &QPushButton::clicked, this, [this] {
        flags_ |= SearchFlag::Backwards;
        Search();
    });
    connect(cbMatchCase_, &QCheckBox::toggled, this, &TfraSearch::Search);
}

void TfraSearch::Search()
{
    hide_->stop();
    // The direction and FromBeginning are carried over, the rest is read afresh from the controls:
    // Backwards (1) with "Match case" checked gives 3.
    flags_ = (flags_ & (SearchFlag::Backwards | SearchFlag::FromBeginning)) |
             (cbMatchCase_->isChecked() ? SearchFlag::MatchCase : 0) |
             (butHighLight_->isChecked() ? SearchFlag::HighLight : 0);
    const QString text = ediFind_->text();
    int result = 0;
    if (OnSearch)
        OnSearch(text, flags_, result);
    // FromBeginning holds for one search only; kept, it would find the first match again and
    // again.
    flags_ &= ~SearchFlag::FromBeginning;
    // An empty text counts as found, so clearing the edit also clears the red.
    const bool found = result == 1 || text.isEmpty();
    QPalette palette = ediFind_->palette();
    // The normal colours come from the bar's own palette, because the edit's may still hold the
    // red and white of a failed search.
    palette.setColor(QPalette::Base, found ? QWidget::palette().color(QPalette::Base) : QColor(Qt::red));
    palette.setColor(QPalette::Text, found ? QWidget::palette().color(QPalette::Text) : QColor(Qt::white));
    ediFind_->setPalette(palette);
    panInfo_->setVisible(!found);
}

void TfraSearch::TypeCharacter(QChar c)
{
    QString text = ediFind_->text();
    // Chopping an empty text leaves it empty, so backspace needs no check.
    if (c == '\b')
        text.chop(1);
    else if (c.isPrint())
        text += c;
    else
        return;
    ediFind_->setText(text);
    // The bar may have been hidden by its timer or by the user.
    show();
    Search();
}
