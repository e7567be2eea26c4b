#pragma once

// The indicator hint: the detailed state of the appliance under the mouse on
// the topology diagram (system and security levels with their parts, alarm
// counts, the last information fetch).

#include <QFrame>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TClient;

class TforIndicateurHint : public QFrame {
    Q_OBJECT
public:
    explicit TforIndicateurHint(QWidget* parent = nullptr);

    // The client shown; none hides nothing but leaves the window as it was.
    TClient* Client = nullptr;
    // Fills the window from the client.
    void ShowClient();

    QLabel* imaInfo;
    QLabel* labFwInfos;
    QPushButton* butHide;
    QGroupBox *gbSystemStatus, *gbSecurityStatus, *gbAlarmStatus;
    QLabel *imaSystem, *imaSecurity;
    QLabel *labCPUValue, *labLogValue, *labEthernetValue, *labHaValue, *labDaemonValue;
    QProgressBar *gauCPUValue, *gauLogValue, *gauEthernetValue, *gauHaValue, *gauDeamonValue;
    QLabel *labMinorAlarmValue, *labZelMemoryValue, *labMajorAlarmValue;
    QProgressBar *gauMinorAlarmValue, *gauZelMemoryValue, *gauMajorAlarmValue;
    QLabel *labAlarmMajorCount, *labAlarmMinorCount, *labAlarmMajorCumulValue, *labAlarmMinorCumulValue;
    QLabel* labLastGetInfosDate;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The bar of a level in percent: white, framed, filled from the left.
QPixmap LevelBar(int level, const QColor& fill, QSize size);
