/*
 * Builds the frame around a text view and feeds it from the reader. SetFileName creates the
 * TLogReader on first use; its notifications arrive in OnReaderNotify, which fills the status
 * panels and hands the event on to the descendant's Append. The find bar calls back through
 * OnSearch into DoSearch, and TfraFileSynMemo turns keys pressed in the memo into search text.
 * Searching, caret moves and clearing share searchPosition_, the offset in the memo's text from
 * which the next search is measured.
 */
#include "console/dialogs/FrFile.h"

#include "console/dialogs/FrFind.h"
#include "console/dialogs/OLogReaderSyn.h"

#include "compo/LineNumberMemo.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelDateTime.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "LogReader"));
}

// The file name panel: drawn cut in the middle when the bar is narrower than
// the text, the whole text in its tooltip, so that a long path never makes
// the window wider than the screen.
class TFileNamePanel : public QLabel {
public:
    using QLabel::QLabel;

    void Show(const QString& text)
    {
        setText(text);
        setToolTip(text);
    }
    // A width hint of zero lets the layout make the panel narrower than its text; the height still
    // comes from QLabel.
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = contentsRect().adjusted(margin(), 0, -margin(), 0);
        // The cut is worked out at every paint, so text() stays whole and a wider bar shows more
        // of it.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

// The cast is unchecked: panel must be the one created as a TFileNamePanel, which is panels_[3].
// Show keeps the tooltip in step with the text, which a plain setText would not.
void ShowFileName(QLabel* panel, const QString& text)
{
    static_cast<TFileNamePanel*>(panel)->Show(text);
}

} // namespace

TfraFile::TfraFile(QWidget* parent)
    : QWidget(parent), tools_(new QToolBar(this)), fraSearch_(new TfraSearch(this))
{
    tools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* close = tools_->addAction(Tr("Close"));
    close->setObjectName("tbClose");
    QAction* clear = tools_->addAction(Tr("Clear"));
    clear->setObjectName("tbClear");
    clear->setToolTip(Tr("Empties the view; the file stays as it is"));
    scanState_ = tools_->addAction(QString());
    scanState_->setObjectName("tbScanState");
    scanState_->setCheckable(true);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    // A width of 0 marks the panel that takes the remaining room and is made as a TFileNamePanel.
    // ShowFileName relies on that for index 3.
    const int widths[] = {130, 80, 75, 0};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = widths[i] ? new QLabel(this) : new TFileNamePanel(this);
        if (widths[i]) {
            panels_[i]->setFixedWidth(widths[i]);
            panels_[i]->setAlignment(i == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            bar->addWidget(panels_[i]);
        } else {
            bar->addWidget(panels_[i], 1);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools_);
    layout->addWidget(fraSearch_);
    layout->addWidget(bar);

    // DoSearch is virtual and runs only when a search is made, so it reaches the descendant
    // although it is bound before the descendant is constructed.
    fraSearch_->OnSearch = [this](const QString& text, int flags, int& result) { DoSearch(text, flags, result); };
    connect(close, &QAction::triggered, this, [this] {
        if (OnClose)
            OnClose();
    });
    connect(clear, &QAction::triggered, this, [this] { ClearView(); });
    connect(scanState_, &QAction::toggled, this, &TfraFile::SetScanning);
    UpdateScanState();
}

// Destroying reader_ joins its thread while the QObject base is still alive; notifications still
// queued for this widget are dropped with that base.
TfraFile::~TfraFile() = default;

void TfraFile::SetMainControl(QWidget* control)
{
    // The layout already holds the tool bar at 0 and the find bar at 1, so index 1 puts the view
    // between them. The stretch of 1 gives it the spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, control, 1);
}

void TfraFile::SetFileName(const TPath& fileName)
{
    // An existing reader keeps its scanning state when it moves to another file, while a new one
    // starts out scanning.
    if (reader_) {
        reader_->SetFileName(fileName);
    } else {
        reader_ = std::make_unique<TLogReader>(
            fileName,
            [this](int event, const std::string& text, int64_t size, TDateTime lastWrite) {
                OnReaderNotify(event, text, size, lastWrite);
            },
            this);
    }
    ShowFileName(panels_[3], PathToQString(fileName));
    UpdateScanState();
}

TPath TfraFile::FileName() const
{
    return reader_ ? reader_->GetFileName() : TPath();
}

void TfraFile::SetScanning(bool scanning)
{
    // Without a reader there is nothing to switch, and UpdateScanState takes back the check mark
    // that the click has just set.
    if (reader_)
        reader_->SetScanning(scanning);
    UpdateScanState();
}

bool TfraFile::IsScanning() const
{
    return reader_ && reader_->IsScanning();
}

void TfraFile::UpdateScanState()
{
    const bool scanning = IsScanning();
    // setChecked would otherwise emit toggled and call SetScanning again from inside the update.
    const QSignalBlocker blocker(scanState_);
    scanState_->setChecked(scanning);
    scanState_->setText(scanning ? Tr("Scanning...") : Tr("Ready to scan"));
    scanState_->setToolTip(scanState_->text());
}

void TfraFile::UpdateCaret()
{
    const QPoint caret = Caret();
    panels_[2]->setText(AnsiToQString(Format("%dx%d", {caret.x(), caret.y()})));
}

void TfraFile::OnReaderNotify(int event, const std::string& text, int64_t size, TDateTime lastWrite)
{
    panels_[0]->setText(lastWrite == 0 ? QString() : AnsiToQString(DefaultDateTimeText(lastWrite)));
    // The traditional format counts in steps of 1024, so 1536 bytes show as 1.5 kB.
    panels_[1]->setText(QLocale::c().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat));
    const QString name = PathToQString(FileName());
    ShowFileName(panels_[3], event == LogReaderEvent::Missing ? name + " (" + Tr("the file does not exist") + ")" : name);
    Append(event, text);
    // Comes after Append, which may have moved the caret or emptied the view.
    UpdateCaret();
}

// ---- TfraFileSynMemo

TfraFileSynMemo::TfraFileSynMemo(QWidget* parent) : TfraFile(parent), memo_(new TLineNumberMemo(this))
{
    setObjectName("fraFileSynMemo");
    memo_->setObjectName("Memo");
    memo_->setReadOnly(true);
    memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo_->UseFileLook();
    highlighter_ = CreateLogReaderSyn(memo_->document());
    memo_->installEventFilter(this);
    // Mouse events of a scrolling text view go to its viewport, key events to the memo itself, so
    // both need the filter.
    memo_->viewport()->installEventFilter(this);
    SetMainControl(memo_);

    QAction* exportTo = Tools()->addAction(Tr("Export to file"));
    exportTo->setObjectName("tbSaveAs");
    connect(exportTo, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, Tr("Export to file"), QString(), Tr("All files (*)"));
        std::string error;
        // An empty name means that the dialog was cancelled. A failure text stands in the file
        // name panel until the next notification writes the name again.
        if (!file.isEmpty() && !ExportTo(QStringToPath(file), error))
            ShowFileName(Panel(3), AnsiToQString(error));
    });
}

bool TfraFileSynMemo::ExportTo(const TPath& fileName, std::string& error) const
{
    return memo_->SaveLinesTo(fileName.Bytes(), error);
}

void TfraFileSynMemo::Append(int event, const std::string& text)
{
    // Missing and Restarted both mean that the shown text no longer matches the file, so the view
    // starts empty again.
    if (event != LogReaderEvent::Text) {
        ClearView();
        return;
    }
    QString added = AnsiToQString(text);
    added.remove('\r');
    QTextCursor end(memo_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
    // Moves the caret to the end, which scrolls the new text into view and drops a selection.
    memo_->setTextCursor(end);
}

void TfraFileSynMemo::ClearView()
{
    memo_->clear();
    // An offset into the removed text would make the next search start past the new, shorter one.
    searchPosition_ = 0;
}

QPoint TfraFileSynMemo::Caret() const
{
    return memo_->CaretPosition();
}

// Selects the next match and sets result to 1; otherwise result keeps the caller's value. An empty
// text only drops the selection.
void TfraFileSynMemo::DoSearch(const QString& text, int flags, int& result)
{
    QTextCursor cursor = memo_->textCursor();
    if (text.isEmpty()) {
        cursor.clearSelection();
        memo_->setTextCursor(cursor);
        searchPosition_ = std::max(0, cursor.position() - 1);
        return;
    }
    const Qt::CaseSensitivity cs = (flags & SearchFlag::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString all = memo_->toPlainText();
    const QString selected = cursor.selectedText();
    if (flags & SearchFlag::FromBeginning)
        searchPosition_ = 0;
    qsizetype found = -1;
    if (!(flags & SearchFlag::Backwards)) {
        // The search text is being extended or shortened, so the match may grow in place: with
        // "ab" found at 5, typing "abc" searches from 5 again, while "Find next" for "ab" goes on
        // from 7. An empty selection counts as typing too, since every text contains it.
        const bool typing = (selected.contains(text, cs) || text.contains(selected, cs)) &&
                            selected.compare(text, cs) != 0;
        // After a search that found nothing the next one starts at the top itself.
        const qsizetype start = typing || wrapped_ ? searchPosition_ : searchPosition_ + text.size();
        found = start <= all.size() ? all.indexOf(text, start, cs) : -1;
    } else {
        const qsizetype start =
            selected.isEmpty() || selected.compare(text, cs) == 0 ? searchPosition_ : cursor.selectionStart();
        // The match must end at or before start: from 9, "ab" is looked for at 7 and below. The
        // check is needed because lastIndexOf takes a negative position as counted from the end.
        found = start - text.size() >= 0 ? all.lastIndexOf(text, start - text.size(), cs) : -1;
    }
    wrapped_ = found < 0;
    if (found < 0) {
        // The next search in the same direction wraps round, from the end when going backwards and
        // from the top otherwise.
        searchPosition_ = (flags & SearchFlag::Backwards) ? static_cast<int>(all.size()) : 0;
        return;
    }
    searchPosition_ = static_cast<int>(found);
    // The anchor goes to the start of the match and the caret to its end, so the match becomes the
    // selection that the next call compares with.
    cursor.setPosition(searchPosition_);
    cursor.setPosition(searchPosition_ + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
    // Takes the focus from the find bar; further typing still reaches the search text through
    // eventFilter.
    memo_->setFocus();
    UpdateCaret();
    result = 1;
}

bool TfraFileSynMemo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            Search()->setVisible(!Search()->isVisible());
            return true;
        }
        // Shift is not tested, so capitals count as typing. Keys with Ctrl, Alt or Meta go on to
        // the memo, which leaves shortcuts such as copying to it.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && key->key() == Qt::Key_Backspace) {
            Search()->TypeCharacter('\b');
            return true;
        }
        if (plain && !key->text().isEmpty() && key->text()[0].isPrint()) {
            Search()->TypeCharacter(key->text()[0]);
            return true;
        }
    }
    auto caretKey = [](QEvent* e) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        return key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right ||
               key == Qt::Key_Up || key == Qt::Key_Down;
    };
    // The release is watched rather than the press because the caret has moved by then.
    const bool moved = (watched == memo_ && event->type() == QEvent::KeyRelease && caretKey(event)) ||
                       (watched == memo_->viewport() && event->type() == QEvent::MouseButtonRelease);
    if (moved) {
        searchPosition_ = std::max(0, memo_->textCursor().position() - 1);
        UpdateCaret();
    }
    return TfraFile::eventFilter(watched, event);
}
