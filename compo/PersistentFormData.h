#pragma once

// Remembers where a form was: its position, size and window state are read
// back when the form is created and kept when it is destroyed, in the
// program's layout file (the user data folder of the program, followed by
// the program's name with ".lay"), one section per form class.

#include "commonlib/FileSystemName.h"

#include <QObject>
#include <QSize>

#include <string>

class QWidget;

// A form's place on the screen.
struct TFormPlacement {
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TFormPlacement&) const = default;
};

// The placement moved (and for a sizeable form shrunk) so that it stays on a
// screen of that size.
TFormPlacement KeptOnScreen(TFormPlacement placement, QSize screen, bool sizeable);

class TPersistentFormData : public QObject {
    Q_OBJECT
public:
    // Created in the form (or in one of its controls): restores the form's
    // layout at once.
    explicit TPersistentFormData(QWidget* owner);
    // Keeps the layout when SaveOnClose is set.
    ~TPersistentFormData() override;

    bool CoordCorrection = true; // keeps a restored form on the screen
    bool SaveOnClose = true;

    // "<user data folder><program name>.lay".
    const TPath& FileName() const { return fileName_; }
    // The form's section exists and holds at least one key.
    bool ReadLayout();
    void RestoreLayout();
    void SaveLayout();

private:
    QWidget* form_;
    std::string section_; // the form's class name
    TPath fileName_;
};
