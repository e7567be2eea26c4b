#pragma once

// A plain-text memo with the line numbers in a gutter on its left, as the
// script editor and the log reader show their files.

#include <QPlainTextEdit>

class TLineNumberMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TLineNumberMemo(QWidget* parent = nullptr);

    // Wide enough for the highest line number.
    int GutterWidth() const;
    // The caret's column and line, from 1.
    QPoint CaretPosition() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TLineNumberGutter;
    void PaintGutter(QPaintEvent* event);
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* gutter_;
};
