#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The log analyser's application object: an exception that escapes an event
// handler is handed to OnException (the main window traces and shows it)
// instead of ending the program; the event counts as not handled.
class TLogdeskApplication : public QApplication {
public:
    TLogdeskApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    std::function<void(const std::exception&)> OnException;

private:
    // To OnException, else (also when OnException fails) to standard error.
    void Report(const std::exception& error);
};
