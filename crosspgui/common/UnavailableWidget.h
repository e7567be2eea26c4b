#pragma once

#include <QWidget>

class QLabel;

// The page a view shows in place of its content when it cannot show it.
class UnavailableWidget : public QWidget {
    Q_OBJECT
public:
    explicit UnavailableWidget(QWidget* parent = nullptr);

    void setMessage(const QString& text);

private:
    QLabel* labelMessage;
};
