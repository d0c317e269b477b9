// A second process for the settings tests: reads or writes one number.
#include "settings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("read")) {
        std::printf("%d\n", quadrel::ReadSetting(args[2], -999));
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("write")) {
        quadrel::WriteSetting(args[2], args[3].toInt());
        return 0;
    }
    return 2;
}
