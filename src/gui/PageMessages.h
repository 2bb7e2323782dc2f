#pragma once
// The messages that pages post to one another instead of calling each other's
// long work, so that each piece of work runs after the handler that asked for
// it has returned. Their numbers are kept (the user base 1024 + 17 ... + 25).
#include <QCoreApplication>
#include <QEvent>

namespace zolen {

enum class PageMessage {
    ShowWorkbookPage = 1041, // main window: show the "Excel" tab, build the newest month
    SaveWorkbook = 1042,     // main window: ask for a file name and save the workbook
    BuildWorkbook = 1044,    // workbook page: 0 = newest month of a fresh list, 1 = chosen month
    RefreshAbout = 1045,     // main window: the about tab's caption, then show it
    Scan = 1046,             // import page: look for the card; journal page: list the journals
    StartImport = 1047,      // import page: start the import
    ShowImportPage = 1048,   // main window: show the "Fichiers" tab; 1 = in its warning state
    OptionsChanged = 1049,   // main window: the journals tab follows its option
};

// One event type per message number, carrying its single argument (0 unless stated).
class PageMessageEvent : public QEvent {
public:
    explicit PageMessageEvent(PageMessage message, int argument = 0)
        : QEvent(typeOf(message)), pageMessage(message), messageArgument(argument)
    {
    }
    static QEvent::Type typeOf(PageMessage message)
    {
        return static_cast<QEvent::Type>(QEvent::User + static_cast<int>(message));
    }
    PageMessage message() const { return pageMessage; }
    int argument() const { return messageArgument; }

private:
    PageMessage pageMessage;
    int messageArgument;
};

inline void postPageMessage(QObject *receiver, PageMessage message, int argument = 0)
{
    QCoreApplication::postEvent(receiver, new PageMessageEvent(message, argument));
}

} // namespace zolen
