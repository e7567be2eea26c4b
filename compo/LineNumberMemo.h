#pragma once

// A plain-text memo with the line numbers in a gutter on its left, as the
// script editor and the log reader show their files.

#include "commonlib/FileSystemName.h"

#include <QPlainTextEdit>

#include <string>

class TLineNumberMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TLineNumberMemo(QWidget* parent = nullptr);

    // Wide enough for the highest line number.
    int GutterWidth() const;
    // The caret's column and line, from 1.
    QPoint CaretPosition() const;
    // The look of a file view: a fixed-pitch font on the tool-tip background.
    void UseFileLook();
    // Writes the lines as 8-bit text with CR LF line ends through a temporary
    // file renamed over the old one; false with the reason in error.
    bool SaveLinesTo(const TPath& fileName, std::string& error) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TLineNumberGutter;
    void PaintGutter(QPaintEvent* event);
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* gutter_;
};
