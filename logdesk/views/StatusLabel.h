#pragma once

// A status text on one line, cut in its middle ("...") when the panel is
// narrower than the text, which its tooltip then holds whole: the end of a
// long text (what happened after a long path) stays in sight.

#include <QLabel>
#include <QString>

class TStatusLabel : public QLabel {
public:
    explicit TStatusLabel(QWidget* parent = nullptr);

    void SetWhole(const QString& text);
    const QString& Whole() const { return whole_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The shown text and the tooltip for the width the label has.
    void Fit();

    QString whole_;
};
