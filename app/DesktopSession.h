// What the desktop session needs of the program around its application object.
#pragma once

#include <QtGlobal>

#include <memory>

// One source file per platform: linux/DesktopSession.cpp, windows/DesktopSession.cpp.
class DesktopSession final
{
    Q_DISABLE_COPY_MOVE(DesktopSession)

public:
    // Before the application object is made: settles what the platform's libraries would
    // otherwise decide on their own when they start.
    static void prepareEnvironment();

    // Made right after the application object and kept as long as it lives: the program keeps
    // in step with the session (screen readers, regional settings).
    DesktopSession();
    ~DesktopSession();

private:
    struct Members;
    std::unique_ptr<Members> m_members;
};
