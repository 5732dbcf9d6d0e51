// Stands in for the browser: records the pages that would have been opened.
#include "PageRecorder.h"

void PageRecorder::open(const QUrl &page)
{
    pages.append(page);
}
