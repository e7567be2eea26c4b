#include "firewall/modules/ObjectsDB/src/KeyFilter.h"

#include "commonlib/AnsiText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TKeyFilter : public QObject {
public:
    TKeyFilter(QLineEdit* edit, std::function<char(char)> filter) : QObject(edit), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const std::string typed = QStringToAnsi(static_cast<QKeyEvent*>(event)->text());
        if (typed.size() != 1 || static_cast<unsigned char>(typed[0]) < 32)
            return false;
        const char result = filter_(typed[0]);
        if (result == typed[0])
            return false;
        if (result == 0)
            QApplication::beep();
        else
            static_cast<QLineEdit*>(watched)->insert(AnsiToQString(std::string(1, result)));
        return true;
    }

private:
    std::function<char(char)> filter_;
};

} // namespace

void InstallKeyFilter(QLineEdit* edit, std::function<char(char)> filter)
{
    edit->installEventFilter(new TKeyFilter(edit, std::move(filter)));
}
