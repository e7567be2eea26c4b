#pragma once

// A balloon hint: a short text shown next to a control (or at a point of the
// screen) for a while, then hidden again.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

class TZELControlInfo : public QObject {
public:
    explicit TZELControlInfo(QObject* owner = nullptr);
    ~TZELControlInfo() override;

    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control) { control_ = control; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    // Below the control, for displayMs milliseconds (0: until hidden).
    void ShowInfo(int displayMs = 5000);
    // At a point of the screen.
    void ShowInfoAt(const QPoint& screenPoint, int displayMs = 5000);
    void HideInfo();
    bool IsShown() const;

private:
    QPointer<QWidget> control_;
    QString caption_;
    QLabel* balloon_;
    QTimer* timer_;
};
