// Draws the "Ping" window after a run over emulated appliances (some of them
// stopped) and other items on loopback, and the list of empty fields of an
// external tool, into PNG files for a person to look at:
// cockpit-ping-shots FOLDER.
#include "console/dialogs/FEmptyFields.h"
#include "console/dialogs/FPing.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/OConnectClient.h"

#include "tests/appliance/ApplianceFarm.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;

    appliance::ApplianceFarm farm;
    TTCPClientList threads;
    std::vector<std::unique_ptr<TEntity>> owned;
    std::vector<TEntity*> items;
    const char* sites[] = {"Paris HQ", "Lyon", "Marseille port", "Lille", "Nantes", "Bordeaux"};
    for (int index = 0; index < 6; ++index) {
        if (index != 2 && index != 5)   // two sites do not answer
            farm.add(index);
        auto client = std::make_unique<TClient>(sites[index]);
        client->SetAddress(appliance::ApplianceFarm::address(index));
        items.push_back(client.get());
        owned.push_back(std::move(client));
    }
    const char* others[][2] = {{"Core router", "127.0.0.1"}, {"Backup link", "192.0.2.77"},
                               {"Mail relay", "mail.example.invalid"}};
    for (const auto& other : others) {
        auto item = std::make_unique<TEntity>(25, other[0]);
        item->SetAddress(other[1]);
        items.push_back(item.get());
        owned.push_back(std::move(item));
    }

    TforPingCenter ping(&threads, 4);
    ping.Setup(items);
    QEventLoop loop;
    QObject::connect(&ping, &TforPingCenter::PingEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    ping.show();
    if (!ping.bExport->isEnabled())
        loop.exec();
    ok &= SaveShot(ping.grab(), folder + "/ping.png");
    ping.hide();
    threads.AbortAll();

    TforEmptyFields empty;
    empty.Fill({"Paris HQ", "Marseille port", "Nantes"}, {"$CUSTOM1$", "$CUSTOM1$ $EMAIL$", "$SERIAL$"});
    ok &= ShowAndShoot(empty, folder + "/empty-fields.png");
    return ok ? 0 : 1;
}
