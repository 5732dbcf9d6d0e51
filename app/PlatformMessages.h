// What the program says of, and filters from, the messages of the platform it runs on.
#pragma once

#include <QString>
#include <QtGlobal>

// One source file per platform: linux/PlatformMessages.cpp, windows/PlatformMessages.cpp.
namespace PlatformMessages {

// Tells the user that no window can be opened, in words for the platform and for what its
// environment names (for example the X display). The process ends right after.
void reportWindowSystemFailure();

// Whether a message of Qt's reports on another program's behaviour rather than on this one's,
// and stays off stderr.
[[nodiscard]] bool isAboutAnotherProgram(QtMsgType type, const QString &message);

} // namespace PlatformMessages
