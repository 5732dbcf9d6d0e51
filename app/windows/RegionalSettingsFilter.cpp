// Turns Windows' announcement of changed regional settings into Qt's locale-change event.
#include "RegionalSettingsFilter.h"

#include <QCoreApplication>
#include <QEvent>

#include <windows.h>

#include <cwchar>

bool RegionalSettingsFilter::nativeEventFilter(const QByteArray &eventType, void *message,
                                               qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0)
        return false;
    // Every top-level window hears the broadcast: the application hears of it once per window,
    // and reading the format again is cheap and gives the same result each time.
    const auto *section = reinterpret_cast<const wchar_t *>(msg->lParam);
    if (std::wcscmp(section, L"intl") == 0 && QCoreApplication::instance() != nullptr)
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
    // Qt's own handling of the message (its theme, its windows) goes on.
    return false;
}
