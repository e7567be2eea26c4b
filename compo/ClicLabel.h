#pragma once

#include <QLabel>
#include <functional>
#include <string>

// A hyperlink-like label: it takes HighlightColor under the pointer and opens
// its linked address when clicked.
class TCustomClicLabel : public QLabel {
public:
    explicit TCustomClicLabel(QWidget* parent = nullptr);

    std::string LinkedAddress;
    QColor HighlightColor = Qt::blue;
    std::function<void(QObject* sender)> OnClick;

    // OnClick, then the linked address opened when it is not blank.
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor remembered_;
};

class TClicLabel : public TCustomClicLabel {
public:
    using TCustomClicLabel::TCustomClicLabel;
};
