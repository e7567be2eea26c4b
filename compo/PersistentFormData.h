#pragma once

// Keeps a window's position and size between runs: one section per window
// class in the program's layout file ("<program>.lay" in the user's data
// folder), with the keys "Top", "Left", "Width" and "Height" (and
// "WindowState" when stored). A missing or non-numeric value keeps the
// window's own; with coordinate correction a window that would stand outside
// the screen is moved, then shrunk, back inside.

#include <string>

class QWidget;

class TPersistentFormData {
public:
    // section: the window's class name when empty.
    explicit TPersistentFormData(QWidget* form, std::string fileName = DefaultFileName(), std::string section = {});

    void Restore();
    void Store() const;
    static std::string DefaultFileName();

    bool SaveOnClose = true;
    bool CoordCorrection = true;

private:
    QWidget* form_;
    std::string fileName_;
    std::string section_;
};
