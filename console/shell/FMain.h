#pragma once

// The console's main window (its menus, views and tool bars come with the main window's own work).

#include <QMainWindow>

class TforMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TforMain(QWidget* parent = nullptr);
};
