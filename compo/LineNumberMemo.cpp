/*
 * Shows line numbers in a child widget beside the text and writes the text to a file. The gutter
 * widget keeps nothing but a pointer to the memo and hands its painting and its width question
 * back to it. GutterWidth supplies both the viewport's left margin and the gutter's own width. A
 * changed block count resets the margin, resizing places the gutter, and the text's update
 * requests scroll or repaint it.
 */
#include "compo/LineNumberMemo.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QPainter>
#include <QSaveFile>
#include <QTextBlock>

class TLineNumberGutter : public QWidget {
public:
    explicit TLineNumberGutter(TLineNumberMemo* memo) : QWidget(memo), memo_(memo) {}
    QSize sizeHint() const override { return {memo_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { memo_->PaintGutter(event); }

private:
    TLineNumberMemo* memo_;
};

TLineNumberMemo::TLineNumberMemo(QWidget* parent) : QPlainTextEdit(parent), gutter_(new TLineNumberGutter(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TLineNumberMemo::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TLineNumberMemo::UpdateGutter);
    UpdateGutterWidth();
}

int TLineNumberMemo::GutterWidth() const
{
    const int digits = QString::number(std::max(1, blockCount())).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

QPoint TLineNumberMemo::CaretPosition() const
{
    // x is the column and y the line. Both count within text blocks, so a wrapped line stays one
    // line and its column runs on through the wrapped rows.
    const QTextCursor cursor = textCursor();
    return {cursor.positionInBlock() + 1, cursor.blockNumber() + 1};
}

void TLineNumberMemo::UseFileLook()
{
    QPalette look = palette();
    look.setColor(QPalette::Base, look.color(QPalette::ToolTipBase));
    look.setColor(QPalette::Text, look.color(QPalette::ToolTipText));
    setPalette(look);
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    setFont(fixed);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

bool TLineNumberMemo::SaveLinesTo(const TPath& fileName, std::string& error) const
{
    QString text = toPlainText();
    // toPlainText separates lines with a bare LF, so each end is widened once. The lines a and b
    // become "a CR LF b CR LF", while an empty memo gives an empty file.
    text.replace('\n', QStringLiteral("\r\n"));
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += QStringLiteral("\r\n");
    const std::string bytes = QStringToAnsi(text);
    // Only commit replaces the old file. If opening or writing fails, the chain stops before it
    // and the old contents stay.
    QSaveFile file(PathToQString(fileName));
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit())
        return true;
    error = PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString());
    return false;
}

void TLineNumberMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The gutter is a child of the memo, not of the viewport, so it fills the strip that the
    // viewport margin leaves free.
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void TLineNumberMemo::UpdateGutterWidth()
{
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

void TLineNumberMemo::UpdateGutter(const QRect& rect, int dy)
{
    // A nonzero dy means the text was scrolled, so the gutter's pixels move along; otherwise just
    // the band beside the changed text is repainted.
    if (dy)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        UpdateGutterWidth();
}

void TLineNumberMemo::PaintGutter(QPaintEvent* event)
{
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // contentOffset turns the block's place in the document into viewport coordinates, which the
    // gutter shares vertically because the top margin is 0.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // A wrapped block is several rows high but gets one number, at its first row; blocks above
        // the repainted area are stepped over without drawing.
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}
