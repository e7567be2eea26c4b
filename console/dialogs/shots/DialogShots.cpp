// Draws the console's dialogs, filled with realistic data, into PNG files for
// a person to look at: cockpit-dialog-shots FOLDER.
#include "console/dialogs/FTopoName.h"

#include "commonlib/TransConsts.h"
#include "compo/TavrikEdit.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Shows the window, lets it lay itself out, then grabs it.
bool Shoot(QWidget& window, const QString& file)
{
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const bool saved = window.grab().save(file);
    window.close();
    std::printf("%s%s\n", qPrintable(file), saved ? "" : " (not written)");
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TranslateCommonConsts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    bool ok = true;

    TforTopoName topology;
    topology.edMain->setText("Paris - data centre");
    ok &= Shoot(topology, folder + "/topology-name.png");

    return ok ? 0 : 1;
}
