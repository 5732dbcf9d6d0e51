// What a Windows session needs of the program: money texts that follow changed regional settings.
#include "DesktopSession.h"

#include "RegionalSettingsFilter.h"

#include <QCoreApplication>

// Screen readers reach the program in-process through UI Automation, and there is no session
// bus: only the regional settings need watching.
struct DesktopSession::Members
{
    RegionalSettingsFilter regionalSettings;
};

void DesktopSession::prepareEnvironment() {}

DesktopSession::DesktopSession() : m_members(std::make_unique<Members>())
{
    QCoreApplication::instance()->installNativeEventFilter(&m_members->regionalSettings);
}

DesktopSession::~DesktopSession()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(&m_members->regionalSettings);
}
