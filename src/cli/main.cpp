#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    out << "zolen-cli [--home DIR] [--model N] [--set KEY=VALUE]... COMMAND\n";
    return 0;
}
