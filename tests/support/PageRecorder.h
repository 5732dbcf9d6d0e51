// Stands in for the browser: records the pages that would have been opened.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Install it with QDesktopServices::setUrlHandler(scheme, &recorder, "open"); that interface
// names the slot by its text, so the slot keeps the name "open".
class PageRecorder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageRecorder)

public:
    PageRecorder() = default;
    ~PageRecorder() override = default;

    QList<QUrl> pages;

public slots:
    void open(const QUrl &page);
};
