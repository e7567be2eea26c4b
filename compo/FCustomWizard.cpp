/*
 * Runs a dialog that steps through stacked pages with Next, Previous and Cancel below them. Clicks
 * on Next and Previous go through MoveTo, where PageChanging can refuse the move, while ShowPage
 * jumps without asking. The way back is kept in history_, a stack of the pages left behind, so
 * Previous returns to the page the user came from and not simply to the index before.
 * UpdateButtons derives captions, enabled state and step label from the current page, the history
 * and the finish settings, so code that changes one of these calls it afterwards.
 */
#include "compo/FCustomWizard.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "compo/Translator.h"
#include "compo/TypedTextCheck.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

} // namespace

TforCustomWizard::TforCustomWizard(QWidget* owner) : QDialog(owner)
{
    setObjectName("forCustomWizard");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* body = new QHBoxLayout();
    imgWizard = new QLabel(this);
    imgWizard->setObjectName("imgWizard");
    imgWizard->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    imgWizard->hide();
    body->addWidget(imgWizard);
    pcWizard = new QStackedWidget(this);
    pcWizard->setObjectName("pcWizard");
    body->addWidget(pcWizard, 1);
    layout->addLayout(body, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout();
    lblStep = new QLabel(this);
    lblStep->setObjectName("lblStep");
    buttons->addWidget(lblStep, 1);
    bPrevious = new QPushButton("< &Previous", this);
    bPrevious->setObjectName("bPrevious");
    bNext = new QPushButton("&Next >", this);
    bNext->setObjectName("bNext");
    bNext->setDefault(true);
    bCancel = new QPushButton("&Cancel", this);
    bCancel->setObjectName("bCancel");
    bCancel->setAutoDefault(false);
    bPrevious->setAutoDefault(false);
    for (QPushButton* button : {bPrevious, bNext, bCancel}) {
        button->setMinimumWidth(89);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(bNext, &QPushButton::clicked, this, [this] { bNextClick(); });
    connect(bPrevious, &QPushButton::clicked, this, [this] { bPreviousClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // With no pages, PageIndex is -1 and PageCount 0, so IsLastPage holds and Next starts with the
    // finish caption; AddPage corrects it once a second page exists.
    UpdateButtons();
}

TforCustomWizard::~TforCustomWizard() = default;

int TforCustomWizard::AddPage(QWidget* page, const std::string& name)
{
    page->setObjectName(Q(name));
    const int index = pcWizard->addWidget(page);
    UpdateButtons();
    return index;
}

int TforCustomWizard::PageCount() const
{
    return pcWizard->count();
}

int TforCustomWizard::PageIndex() const
{
    return pcWizard->currentIndex();
}

QWidget* TforCustomWizard::Page(int index) const
{
    return pcWizard->widget(index);
}

// With pages 0 and 1 in the history and page 2 shown, ShowPage(0) empties the history, whereas
// ShowPage(3) appends 2 to it.
void TforCustomWizard::ShowPage(int index)
{
    if (index < 0 || index >= PageCount() || index == PageIndex())
        return;
    // A page visited on the way here is gone back to: the pages after it leave the way.
    if (const auto visited = std::find(history_.begin(), history_.end(), index); visited != history_.end())
        history_.erase(visited, history_.end());
    else
        history_.push_back(PageIndex());
    pcWizard->setCurrentIndex(index);
    PageChanged(index);
    UpdateButtons();
}

void TforCustomWizard::ShowPageOf(const QWidget* control)
{
    // isAncestorOf is false for the widget itself, hence the separate test for the page being the
    // control.
    for (int i = 0; i < PageCount(); ++i)
        if (Page(i) == control || Page(i)->isAncestorOf(control)) {
            ShowPage(i);
            return;
        }
}

void TforCustomWizard::SetFinishCaption(const std::string& caption)
{
    finishCaption_ = caption;
    UpdateButtons();
}

void TforCustomWizard::SetNextFinishes(bool finish)
{
    nextFinishes_ = finish;
    UpdateButtons();
}

void TforCustomWizard::SetPicture(const QImage& picture)
{
    imgWizard->setPixmap(QPixmap::fromImage(picture));
    imgWizard->setVisible(!picture.isNull());
}

bool TforCustomWizard::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        TranslateOnFirstShow(*this);
        // While Next reads the finish caption its text must not be stored, or the other pages
        // would show that caption too.
        if (!NextFinishes())
            nextCaption_ = bNext->text();
    }
    return handled;
}

bool TforCustomWizard::PageChanging(int, int)
{
    return true;
}

void TforCustomWizard::PageChanged(int) {}

void TforCustomWizard::NextClicked(bool) {}

// Leaves history_ alone: the callers change it only when this returns true, so a refused move
// keeps the way back intact.
bool TforCustomWizard::MoveTo(int index)
{
    if (!PageChanging(PageIndex(), index))
        return false;
    pcWizard->setCurrentIndex(index);
    PageChanged(index);
    return true;
}

void TforCustomWizard::bNextClick()
{
    // Taken before the move: with three pages, Next on page 1 leads to page 2, where IsLastPage
    // would already be true although the click was no finish.
    const bool finish = IsLastPage();
    // The wizard commits at its finish: the typed text of every page is
    // checked first, and a refused edit's page shown as Previous knows it.
    if (NextFinishes() && !WindowTextFitsAnsi(this, [this](QWidget* edit) { ShowPageOf(edit); }))
        return;
    if (!finish) {
        const int from = PageIndex();
        if (MoveTo(from + 1))
            history_.push_back(from);
    }
    UpdateButtons();
    NextClicked(finish);
}

void TforCustomWizard::bPreviousClick()
{
    if (history_.empty())
        return;
    // Set around the whole move, so PageChanged can read GoingBack too.
    goingBack_ = true;
    if (MoveTo(history_.back()))
        history_.pop_back();
    goingBack_ = false;
    UpdateButtons();
}

void TforCustomWizard::UpdateButtons()
{
    bPrevious->setEnabled(!history_.empty());
    bNext->setText(NextFinishes() ? Q(TranslateResourceString(finishCaption_)) : nextCaption_);
    // "Step %d of %d" in the program's language, its two numbers put in turn.
    QString step = Q(TranslateResourceString("Step %d of %d"));
    // Each pass replaces the first "%d" still left: page index 1 of 4 gives "Step 2 of 4". A
    // translation without placeholders stays as it is.
    for (const int number : {PageIndex() + 1, PageCount()})
        if (const qsizetype at = step.indexOf("%d"); at >= 0)
            step.replace(at, 2, QString::number(number));
    lblStep->setText(PageCount() > 1 ? step : QString());
}
