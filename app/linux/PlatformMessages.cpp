// What the program says of, and filters from, Qt's messages on Linux (X11, Wayland, AT-SPI).
#include "PlatformMessages.h"

#include <cstdio>

namespace {

const QString x11Platform = u"xcb"_qs;

// What the user is told, from the platform Qt was asked for (empty: the default, X11) and the
// X display named in the environment.
QString failureText(const QString &platform, const QString &display)
{
    // QT_QPA_PLATFORM may list options after a colon, for example "xcb:foo=bar".
    const QString name = platform.section(u':', 0, 0).trimmed();
    QString reason;
    if (!name.isEmpty() && name != x11Platform)
        reason = u"графическая платформа «%1» недоступна"_qs.arg(name);
    else if (display.isEmpty())
        reason = u"X-дисплей не задан (переменная DISPLAY пуста)"_qs;
    else
        reason = u"X-сервер «%1» не отвечает"_qs.arg(display);
    return u"Наемники: не удалось открыть окно: %1."_qs.arg(reason);
}

} // namespace

namespace PlatformMessages {

void reportWindowSystemFailure()
{
    const QString text =
        failureText(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Qt's AT-SPI bridge offers every key to the screen readers first and waits 100 ms for their
// answer; a reader that is still speaking answers later, and Qt then delivers the key itself, as
// it should, and writes "QSpiApplication::keyEventError" with the D-Bus error NoReply. That is a
// report on the reader's timing, not on the program, and a normal session with a busy reader
// would fill stderr with it. Other D-Bus errors (no registry, a refused call) still say something
// worth reading.
bool isAboutAnotherProgram(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && message.startsWith(u"QSpiApplication::keyEventError") &&
           message.contains(u"org.freedesktop.DBus.Error.NoReply");
}

} // namespace PlatformMessages
