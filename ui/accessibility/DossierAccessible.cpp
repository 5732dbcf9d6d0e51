// What assistive technology sees of the dossier: read-only text it can read, select and search.
#include "accessibility/DossierAccessible.h"

#include "tabula/DossierView.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

DossierAccessible::DossierAccessible(DossierView *view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{}

DossierView *DossierAccessible::view() const
{
    return static_cast<DossierView *>(widget());
}

int DossierAccessible::inRange(int offset) const
{
    const int count = characterCount();
    // Any negative offset means the end. With 10 characters, -1 gives 10, 3 stays 3 and 25 gives
    // 10, so the end itself (10) is a valid offset but holds no character.
    return offset < 0 ? count : std::min(offset, count);
}

QString DossierAccessible::text(QAccessible::Text kind) const
{
    // The value is the whole text, its paragraphs joined by line feeds.
    if (kind == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(kind);
}

QAccessible::State DossierAccessible::state() const
{
    QAccessible::State viewState = QAccessibleWidget::state();
    // These flags are set on top of the widget's own, so the text is read-only even though the
    // role is editable text.
    viewState.readOnly = true;
    viewState.multiLine = true;
    viewState.selectableText = true;
    return viewState;
}

void *DossierAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Handing out the text interface is what lets readers reach the selection, caret and line
    // methods below.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void DossierAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = view()->textCursor();
    // Only index 0 is a selection, and only when the cursor holds one; otherwise both offsets are
    // 0. The start is the lower offset, whichever way the selection was made.
    const bool selected = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = selected ? cursor.selectionStart() : 0;
    *endOffset = selected ? cursor.selectionEnd() : 0;
}

int DossierAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void DossierAccessible::addSelection(int startOffset, int endOffset)
{
    // The view holds one selection: a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void DossierAccessible::removeSelection(int selectionIndex)
{
    // The view has no second selection, so any other index is ignored.
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void DossierAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    // The anchor goes to the start and the caret to the end, so setSelection(0, 8, 3) selects 3 to
    // 8 with the caret at 3. Both offsets are clamped first, so -1 reaches the end.
    cursor.setPosition(inRange(startOffset));
    cursor.setPosition(inRange(endOffset), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int DossierAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void DossierAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = view()->textCursor();
    // Moving without keeping the anchor drops any selection.
    cursor.setPosition(inRange(position));
    view()->setTextCursor(cursor);
}

QString DossierAccessible::text(int startOffset, int endOffset) const
{
    // Plain text has one character for each position of the document: paragraph ends are line
    // feeds.
    const int start = inRange(startOffset);
    const int end = inRange(endOffset);
    // With the text a, b, line feed, c, d, text(1, 4) gives b, line feed, c. Reversed or equal
    // offsets give an empty string, never a negative length.
    return start < end ? view()->toPlainText().mid(start, end - start) : QString();
}

bool DossierAccessible::shownLine(int offset, int *startOffset, int *endOffset) const
{
    const int count = characterCount();
    // An empty text has no line at all, so the line methods return nothing.
    if (count == 0)
        return false;
    // The end offset holds no character, so it is read as the last character. With 5 characters,
    // offset 5 or -1 looks at 4 and finds the last line.
    const int at = std::min(inRange(offset), count - 1);
    const QTextBlock block = view()->document()->findBlock(at);
    const QTextLayout *layout = block.layout();
    const QTextLine line =
        layout != nullptr ? layout->lineForTextPosition(at - block.position()) : QTextLine();
    // Without a laid-out line, the whole paragraph stands as one line, its closing line feed left
    // out. A paragraph at 3 of length 3 gives 3 to 5.
    if (!line.isValid()) {
        *startOffset = block.position();
        *endOffset = std::min(count, block.position() + block.length() - 1);
        return true;
    }
    // A paragraph's end belongs to its last line but is not read with it.
    *startOffset = block.position() + line.textStart();
    *endOffset = std::min(count, *startOffset + line.textLength());
    return true;
}

QString DossierAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    // Other units keep the base implementation, given an offset that is already clamped.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(inRange(offset), boundaryType, startOffset,
                                                      endOffset);
    *startOffset = *endOffset = -1;
    // An offset past the end is refused here rather than clamped. An offset of -1 still reaches
    // the last line through shownLine.
    if (offset > characterCount() || !shownLine(offset, startOffset, endOffset))
        return {};
    return text(*startOffset, *endOffset);
}

QString DossierAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(inRange(offset), boundaryType,
                                                          startOffset, endOffset);
    *startOffset = *endOffset = -1;
    int lineStart = 0;
    int lineEnd = 0;
    // A line starting at 0 is the first, with nothing before it.
    if (!shownLine(offset, &lineStart, &lineEnd) || lineStart == 0)
        return {};
    // The position just before the line's start is the previous line's last character or its
    // paragraph's line feed, which the document places in that paragraph. The text is not empty
    // here, so shownLine cannot fail.
    static_cast<void>(shownLine(lineStart - 1, startOffset, endOffset));
    return text(*startOffset, *endOffset);
}

QString DossierAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(inRange(offset), boundaryType, startOffset,
                                                         endOffset);
    *startOffset = *endOffset = -1;
    int lineStart = 0;
    int lineEnd = 0;
    if (!shownLine(offset, &lineStart, &lineEnd))
        return {};
    // A paragraph's last line ends before its line feed, so the next line starts one further on.
    // In a, b, line feed, c, d the first line ends at 2 and the next starts at 3; a wrapped line's
    // end is already the next line's start.
    const int nextLine = text(lineEnd, lineEnd + 1) == u"\n" ? lineEnd + 1 : lineEnd;
    // Past the last line nothing follows, and both offsets stay -1.
    if (nextLine >= characterCount())
        return {};
    static_cast<void>(shownLine(nextLine, startOffset, endOffset));
    return text(*startOffset, *endOffset);
}

int DossierAccessible::characterCount() const
{
    // The document counts the closing paragraph end, which is no character of the text.
    return std::max(0, view()->document()->characterCount() - 1);
}

QRect DossierAccessible::characterRect(int offset) const
{
    // The end offset, like any offset outside the text, has no rectangle.
    if (offset < 0 || offset >= characterCount())
        return {};
    QTextCursor cursor(view()->document());
    cursor.setPosition(offset);
    const QRect caret = view()->cursorRect(cursor);
    // The caret gives the position and the height; the width is the advance of that one character
    // in its own font.
    const QFontMetrics metrics(cursor.charFormat().font());
    const QRect character(
        caret.topLeft(),
        QSize(metrics.horizontalAdvance(text(offset, offset + 1)), caret.height()));
    // The caret rectangle is in viewport coordinates, and readers are given screen ones.
    return {view()->viewport()->mapToGlobal(character.topLeft()), character.size()};
}

int DossierAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inViewport = view()->viewport()->mapFromGlobal(point);
    // Points outside the visible text have no offset.
    if (!view()->viewport()->rect().contains(inViewport))
        return -1;
    return view()->cursorForPosition(inViewport).position();
}

void DossierAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Only the start is brought into view.
    static_cast<void>(endIndex);
    QTextCursor cursor(view()->document());
    cursor.setPosition(inRange(startIndex));
    const QRect target = view()->cursorRect(cursor);
    // Nothing moves when the start's caret already lies wholly in the viewport.
    if (view()->viewport()->rect().contains(target))
        return;
    QScrollBar *scrolling = view()->verticalScrollBar();
    // The caret's top is measured from the viewport's top and is negative above it. Adding it
    // shifts the scroll value up for a start above the view and down for one below.
    scrolling->setValue(scrolling->value() + target.top());
}

QString DossierAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes are told: the whole text is one run.
    static_cast<void>(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
