#include "compo/LineNumberMemo.h"

#include <QPainter>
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
    const QTextCursor cursor = textCursor();
    return {cursor.positionInBlock() + 1, cursor.blockNumber() + 1};
}

void TLineNumberMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void TLineNumberMemo::UpdateGutterWidth()
{
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

void TLineNumberMemo::UpdateGutter(const QRect& rect, int dy)
{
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
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}
