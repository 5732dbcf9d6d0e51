// The program's one handler of Qt's messages, for the whole run.
#pragma once

#include <QString>
#include <QtGlobal>

// Installed before the application object is made and kept until the end. It does two jobs:
// - while the window system starts, a fatal message (the one Qt gives when no platform plugin can
//   be started) ends the process with exit code 1 and a line saying what is missing, instead of
//   an abort and a core; once the window system runs, fatal messages keep Qt's own handling;
// - a message that reports on another program rather than on this one (see PlatformMessages)
//   is dropped; every other message goes on to the handler installed before.
class ProgramMessageHandler final
{
    Q_DISABLE_COPY_MOVE(ProgramMessageHandler)

public:
    ProgramMessageHandler();
    ~ProgramMessageHandler();

    // Called once the application object exists.
    void windowSystemStarted() { m_windowSystemStarting = false; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void passOn(QtMsgType type, const QMessageLogContext &context, const QString &message) const;

    QtMessageHandler m_previous = nullptr;
    bool m_windowSystemStarting = true;
};
