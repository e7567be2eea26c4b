#pragma once

// Controls both antivirus windows build alike.

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QString;
class QVBoxLayout;
class QWidget;

// A check box named name with its explanation below it (name + "Info"),
// indented, added to layout.
QCheckBox* FlagWithInfo(const char* name, const char* caption, const char* info, QVBoxLayout* layout, QWidget* page);
// The flags of the unpacking and the extracting engines, the first two of
// both windows' file pages, added to layout.
struct TArchiveFlags {
    QCheckBox* Packed;
    QCheckBox* Archives;
};
TArchiveFlags ArchiveFlags(const char* packedName, const char* archivesName, QVBoxLayout* layout, QWidget* page);
// A number between low and high, starting at value.
QSpinBox* NumberEdit(int low, int high, int value, QWidget* parent);
// A service's virus message: plain printable ASCII (codes 32 to 127), 1000
// characters at most; with refuseNameChars none of ! " & ( ) * , ; < = > \ | ~
// either (typed, refused with a beep).
QLineEdit* VirusMessageEdit(QWidget* parent, bool refuseNameChars);

// A service's virus message in its group box ("gb" + service), added to
// layout: the error code ("ed" + service + "Code", starting at code; none when
// code is 0) above the message edit ("ed" + service + "Message"), each in a
// named row.
struct TVirusMessageGroup {
    QGroupBox* Box;
    QSpinBox* Code;
    QLineEdit* Message;
};
TVirusMessageGroup VirusMessageGroup(const char* service, const char* title, int code, bool refuseNameChars,
                                     QVBoxLayout* layout, QWidget* page);
