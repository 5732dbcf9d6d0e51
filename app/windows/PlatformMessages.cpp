// What the program says of, and filters from, Qt's messages on Windows.
#include "PlatformMessages.h"

#include <cstdio>

#include <windows.h>

namespace {

const QString windowsPlatform = u"windows"_qs;

} // namespace

namespace PlatformMessages {

void reportWindowSystemFailure()
{
    // QT_QPA_PLATFORM may list options after a colon, for example "windows:darkmode=1".
    QString name = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0).trimmed();
    if (name.isEmpty())
        name = windowsPlatform;
    const QString text =
        u"Наемники: не удалось открыть окно: графическая платформа «%1» недоступна."_qs.arg(name);
    // A program started from a console shows it there; one started from the shell has no
    // console, and only a message box reaches the user.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()), L"Наемники",
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

// Windows has no screen-reader bridge that reports on other programs: every message is the
// program's own.
bool isAboutAnotherProgram(QtMsgType, const QString &)
{
    return false;
}

} // namespace PlatformMessages
