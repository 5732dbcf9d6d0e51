// Turns Windows' announcement of changed regional settings into Qt's locale-change event.
#pragma once

#include <QAbstractNativeEventFilter>

// Windows tells every top-level window of a change of the regional settings with
// WM_SETTINGCHANGE and the section name "intl". Qt's Windows platform passes the message on to
// native event filters but raises no event of its own for it, so this filter posts
// QEvent::LocaleChange to the application, which reads the number format again.
class RegionalSettingsFilter final : public QAbstractNativeEventFilter
{
    Q_DISABLE_COPY_MOVE(RegionalSettingsFilter)

public:
    RegionalSettingsFilter() = default;
    ~RegionalSettingsFilter() override = default;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
