// What a Linux desktop session needs of the program: no bus of its own, every screen reader heard.
#include "DesktopSession.h"

#include "ScreenReaderListeners.h"
#include "SessionBusAddress.h"

// Qt itself delivers the locale's changes where the session announces them; what is left is the
// accessibility bridge's view of the screen readers.
struct DesktopSession::Members
{
    ScreenReaderListeners screenReaderListeners;
};

void DesktopSession::prepareEnvironment()
{
    SessionBusAddress::preventAutolaunch();
}

DesktopSession::DesktopSession() : m_members(std::make_unique<Members>()) {}

DesktopSession::~DesktopSession() = default;
