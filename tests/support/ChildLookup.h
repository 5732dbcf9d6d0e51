// Finding a window's parts by their object names, as the GUI tests do.
#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QString>

class QWidget;

namespace ChildLookup {

// The descendant of `parent` of type T with that object name. A missing part ends the test run
// at once: every later check would only repeat that the window is not as designed.
template <typename T = QWidget> T *child(const QObject &parent, QAnyStringView name)
{
    const QString objectName = name.toString();
    auto *found = parent.findChild<T *>(objectName);
    if (found == nullptr)
        qFatal("no child %s", qPrintable(objectName));
    return found;
}

} // namespace ChildLookup
