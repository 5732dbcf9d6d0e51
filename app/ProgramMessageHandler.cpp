// The program's one handler of Qt's messages, for the whole run.
#include "ProgramMessageHandler.h"

#include "PlatformMessages.h"

#include <cstdlib>

namespace {

constexpr int exitCodeStartupFailure = 1;

// Qt's handlers are plain functions: they reach the handler object through this.
ProgramMessageHandler *installedHandler = nullptr;

} // namespace

ProgramMessageHandler::ProgramMessageHandler()
{
    Q_ASSERT(installedHandler == nullptr);
    installedHandler = this;
    m_previous = qInstallMessageHandler(&ProgramMessageHandler::handle);
}

ProgramMessageHandler::~ProgramMessageHandler()
{
    qInstallMessageHandler(m_previous);
    installedHandler = nullptr;
}

void ProgramMessageHandler::handle(QtMsgType type, const QMessageLogContext &context,
                                   const QString &message)
{
    const ProgramMessageHandler *self = installedHandler;
    if (self == nullptr) {
        qt_message_output(type, context, message);
        return;
    }
    if (PlatformMessages::isAboutAnotherProgram(type, message))
        return;
    self->passOn(type, context, message);
    if (type != QtFatalMsg || !self->m_windowSystemStarting)
        return;
    PlatformMessages::reportWindowSystemFailure();
    // Qt would abort once this handler returns; nothing of the program exists yet to clean up.
    std::_Exit(exitCodeStartupFailure);
}

void ProgramMessageHandler::passOn(QtMsgType type, const QMessageLogContext &context,
                                   const QString &message) const
{
    if (m_previous != nullptr)
        m_previous(type, context, message);
    else
        qt_message_output(type, context, message);
}
