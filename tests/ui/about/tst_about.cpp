// The About window: its layout and looks, the hover-lit links, opening links, closing, modality.
// Mouse events go through the window system layer so that grabs, enter/leave and modal blocking
// behave as they do for a real pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include "about/About.h"
#include "about/LinkLabel.h"
#include "AppFonts.h"
#include "ChildLookup.h"
#include "ExpectedVersion.h"
#include "InvalidCastError.h"
#include "PageRecorder.h"

#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtEndian>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

// The link colours these tests expect: a link rests navy and turns blue while the pointer is over
// it or a press on it is held. Black is the caption colour that looks_data gives the bold and
// italic labels.
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);

// The pages the two links must hand to the https handler. The click and press tests compare
// m_browser.pages against these, so the URLs are checked exactly, trailing slash included.
const QUrl fendalPage(u"https://www.example.org/ksaron"_qs);
const QUrl corvimPage(u"https://corvim.example.com/"_qs);

// The window must be exactly this size: windowProperties also requires the minimum and maximum
// sizes to equal it, so the window cannot be resized.
constexpr QSize clientSize(361, 264);
// The bitmap's own width and height. logoFile checks the same 125 and 110 in the file header, and
// framesAndLogo compares the drawn logo against a region of this size.
constexpr QSize logoSize(125, 110);
// 54 header bytes plus 41360 pixel bytes give 41414, as logoFile_data's "pixel offset" and "pixel
// bytes" rows show.
constexpr int logoFileSize = 41414;

// How a component's size comes about: as designed, or from its text keeping one edge.
enum class Sizing
{
    // The geometry must equal the designed rectangle exactly, position and size.
    Fixed,
    // The top-left corner stays where it was designed, and the size becomes the widget's sizeHint,
    // so the right edge moves with the text.
    ToTextFromLeft,
    // The top-right corner stays where it was designed, and the size becomes the sizeHint, so the
    // left edge moves. For lbNumVersion the right edge stays at x 63 (9 + 55 − 1).
    ToTextFromRight
};

using ChildLookup::child;

// The centre is in the widget's own coordinates, which is what the QTest mouse functions below
// take as their position.
QPoint centreOf(const QWidget *widget)
{
    return widget->rect().center();
}

// The pointer comes in over the window's own background, outside every component, and the
// window system tells the window so.
void enterWindow(QWidget *window)
{
    // The point (1, 1) inside the window is mapped to screen coordinates. Because
    // QTEST_QPA_MOUSE_HANDLING is defined, moving the real cursor reaches the window system, which
    // then reports an enter to the window.
    QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
    // This lets the enter event be delivered before the caller checks any hover state. Without it,
    // the first test move could be taken as the entry into the window.
    QCoreApplication::processEvents();
}

// A link's lit or unlit state is judged only by this palette role. Colour set in any other way
// would not be seen by these checks.
QColor textColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// Each slot creates its own About window, either directly or through openWindow. The slots share
// only the URL recorder and the registered https handler.
class AboutTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void components_data();
    void components();
    void looks_data();
    void looks();
    void windowProperties();
    void framesAndLogo();
    void logoFile_data();
    void logoFile();

    void hoverLightsOnlyTheLinkUnderThePointer_data();
    void hoverLightsOnlyTheLinkUnderThePointer();
    void pressHeldOffTheLinkKeepsItLit();
    void inactiveProgramLeavesLinksNavy();
    void enablingUnderThePointerLightsTheLink();

    void linkClickOpensItsPage_data();
    void linkClickOpensItsPage();
    void closing_data();
    void closing();
    void showModalBlocksOwnerAndStartsAfresh();
    void invalidSender();
    void okButtonHint();

private:
    // A shown, active About window.
    std::unique_ptr<TfmAbout> openWindow();

    // This is registered in init as the https handler, so every URL that QDesktopServices::openUrl
    // opens is appended to its pages list instead of going to a browser.
    PageRecorder m_browser;
};

void AboutTest::init()
{
    // With the slot name "open", an https openUrl call invokes m_browser's open slot. Tests can
    // then count pages without a real browser starting.
    QDesktopServices::setUrlHandler(u"https"_qs, &m_browser, "open");
    // The recorder lives for the whole run, so its list is emptied before each test. Each count is
    // then that test's own.
    m_browser.pages.clear();
}

void AboutTest::cleanup()
{
    // The handler points at this object. It is removed so that nothing opened after the test still
    // calls into it.
    QDesktopServices::unsetUrlHandler(u"https"_qs);
    // Leave the pointer where no test window will be.
    QCursor::setPos(QPoint(0, 0));
}

std::unique_ptr<TfmAbout> AboutTest::openWindow()
{
    // A helper that returns a value cannot use QVERIFY, because that macro expands to a bare
    // return. A window that never becomes active therefore aborts the whole run with qFatal.
    auto about = std::make_unique<TfmAbout>();
    about->show();
    if (!QTest::qWaitForWindowActive(about.get()))
        qFatal("the About window did not become active");
    // Each test then starts with the pointer over the window background, with neither link lit and
    // no component entered.
    enterWindow(about.get());
    return about;
}

void AboutTest::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<Sizing>("sizing");
    QTest::addColumn<QString>("text");

    const QString panel = u"Panel1"_qs;
    const QString window = u"fmAbout"_qs;
    // The row's tag doubles as the object name that components looks up with child().
    const auto row = [](const char *name, const QString &parentName, QRect designed, Sizing sizing,
                        const QString &text) {
        QTest::newRow(name) << QString::fromLatin1(name) << parentName << designed << sizing
                            << text;
    };
    // In creation order, which is also the drawing order.
    row("Panel1", window, {8, 8, 345, 209}, Sizing::Fixed, {});
    row("lbComment", panel, {8, 40, 193, 17}, Sizing::Fixed, u"Наемники ZOLT и KREV"_qs);
    row("lbCopyright", panel, {8, 168, 329, 17}, Sizing::Fixed,
        u"© 2004 Кирилл Волохов, составитель базы"_qs);
    row("Bevel1", panel, {16, 160, 313, 9}, Sizing::Fixed, {});
    // The version text is built from ExpectedVersion::majorMinor. The label is right-aligned in
    // looks_data, so it grows leftwards from its designed right edge.
    row("lbNumVersion", panel, {9, 8, 55, 13}, Sizing::ToTextFromRight,
        u"Версия %1"_qs.arg(ExpectedVersion::majorMinor));
    row("Logo", panel, {210, 2, 130, 111}, Sizing::Fixed, {});
    row("Label1", panel, {8, 56, 193, 17}, Sizing::Fixed, u"\"Ксарон\"  (KS3)"_qs);
    // lbFendal keeps its designed corner (128, 112) and is sized to its caption, which must still
    // fit within the designed 124 px.
    row("lbFendal", panel, {128, 112, 124, 13}, Sizing::ToTextFromLeft,
        u"www.example.org/ksaron"_qs);
    row("lbCorvim", panel, {64, 128, 98, 13}, Sizing::ToTextFromLeft, u"corvim.example.com"_qs);
    row("Label2", panel, {8, 96, 196, 13}, Sizing::ToTextFromLeft,
        u"Были использованы материалы:"_qs);
    row("Label3", panel, {16, 112, 109, 13}, Sizing::ToTextFromLeft, u"Летопись Фендала:"_qs);
    row("Label4", panel, {16, 128, 45, 13}, Sizing::ToTextFromLeft, u"Корвим: "_qs);
    row("Label5", panel, {168, 128, 88, 13}, Sizing::ToTextFromLeft, u"(данные Ларцева)"_qs);
    row("Label6", panel, {16, 144, 213, 13}, Sizing::ToTextFromLeft,
        u"Спецвыпуск журнала \"Мир Стратегий\""_qs);
    row("Label7", panel, {224, 144, 95, 13}, Sizing::ToTextFromLeft, u"(журнал \"МС\")"_qs);
    row("Label8", panel, {8, 184, 329, 17}, Sizing::Fixed,
        u"прошу сообщать о допущенных ошибках и опечатках"_qs);
    // OKButton's parent is the window, not the panel, so its sibling list is just Panel1 and
    // OKButton.
    row("OKButton", window, {143, 228, 75, 25}, Sizing::Fixed, u"OK"_qs);
}

void AboutTest::components()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, designed);
    QFETCH(Sizing, sizing);
    QFETCH(QString, text);

    const TfmAbout about;
    const QWidget *widget = child(about, name);
    // This checks that each component sits on the designed parent: the panel for everything except
    // the panel itself and the OK button.
    QCOMPARE(widget->parentWidget()->objectName(), parentName);

    // The components stand in their creation order; the button comes after the panel.
    const QWidget *parent = widget->parentWidget();
    QStringList siblings;
    // children() lists objects in insertion order. Children that are not widgets are skipped, so
    // only the widgets' order is compared.
    for (const QObject *child : parent->children())
        if (child->isWidgetType())
            siblings.append(child->objectName());
    QStringList expectedOrder;
    // Filtering the full list by the names present keeps only this parent's widgets, in the
    // expected order. Any extra widget child would appear in siblings but not in expectedOrder, so
    // the comparison below fails on both a wrong order and an unexpected child.
    for (const QString &candidate :
         {u"Panel1"_qs, u"lbComment"_qs, u"lbCopyright"_qs, u"Bevel1"_qs, u"lbNumVersion"_qs,
          u"Logo"_qs, u"Label1"_qs, u"lbFendal"_qs, u"lbCorvim"_qs, u"Label2"_qs, u"Label3"_qs,
          u"Label4"_qs, u"Label5"_qs, u"Label6"_qs, u"Label7"_qs, u"Label8"_qs, u"OKButton"_qs})
        if (siblings.contains(candidate))
            expectedOrder.append(candidate);
    QCOMPARE(siblings, expectedOrder);

    const QRect geometry = widget->geometry();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        const QFontMetrics metrics = label->fontMetrics();
        // Every caption shows whole, on one line, inside the room it was designed for.
        QVERIFY2(metrics.horizontalAdvance(text) <= geometry.width(),
                 qPrintable(u"%1 px of text in %2 px"_qs.arg(metrics.horizontalAdvance(text))
                                .arg(geometry.width())));
        // Sizing to text may make a label narrower than designed but never wider. For example,
        // lbCorvim's sizeHint width must be at most 98.
        QVERIFY2(geometry.width() <= designed.width(),
                 qPrintable(u"%1 px wide, designed for %2 px (text %3 px)"_qs.arg(geometry.width())
                                .arg(designed.width())
                                .arg(metrics.horizontalAdvance(text))));
        // Only fixed labels are checked for height. The text-sized ones take their height from
        // sizeHint in the switch below.
        if (sizing == Sizing::Fixed)
            QVERIFY(metrics.height() <= geometry.height());
    } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
    }

    // Fixed compares the whole rectangle. The text-sized cases pin only one corner and require the
    // size to be exactly the sizeHint, so a caption change moves the free edge without breaking
    // the test.
    switch (sizing) {
    case Sizing::Fixed:
        QCOMPARE(geometry, designed);
        break;
    case Sizing::ToTextFromLeft:
        QCOMPARE(geometry.topLeft(), designed.topLeft());
        QCOMPARE(geometry.size(), widget->sizeHint());
        break;
    case Sizing::ToTextFromRight:
        QCOMPARE(geometry.topRight(), designed.topRight());
        QCOMPARE(geometry.size(), widget->sizeHint());
        break;
    }
}

void AboutTest::looks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // An invalid colour stands for the window-text colour of the palette.
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("wordWrap");

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    // A default-constructed QColor is invalid. looks() takes it to mean the label must inherit the
    // window's own WindowText colour.
    const QColor windowText;
    const auto row = [](const char *name, int pixels, bool bold, bool italic, const QColor &colour,
                        Qt::Alignment alignment, bool wordWrap) {
        QTest::newRow(name) << QString::fromLatin1(name) << pixels << bold << italic << colour
                            << alignment << wordWrap;
    };
    // The two 13 px bold captions are centred and word-wrapped. Every other label is 11 px and
    // stays on one line.
    row("lbComment", 13, true, false, black, centred, true);
    row("lbCopyright", 11, false, false, windowText, centred, false);
    row("lbNumVersion", 11, false, false, windowText, right, false);
    row("Label1", 13, true, false, black, centred, true);
    // The links are bold, navy and left-aligned, with no underline: looks() checks that no label,
    // link or not, is underlined.
    row("lbFendal", 11, true, false, navy, left, false);
    row("lbCorvim", 11, true, false, navy, left, false);
    row("Label2", 11, true, false, black, left, false);
    row("Label3", 11, true, false, black, left, false);
    row("Label4", 11, true, false, black, left, false);
    // The two notes in brackets are italic and not bold.
    row("Label5", 11, false, true, black, left, false);
    row("Label6", 11, true, false, black, left, false);
    row("Label7", 11, false, true, black, left, false);
    row("Label8", 11, false, false, windowText, centred, false);
}

void AboutTest::looks()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, wordWrap);

    const TfmAbout about;
    const auto *label = child<QLabel>(about, name);
    const QFont font = label->font();
    // Every label uses the application's window font family, compared against AppFonts::windowFont
    // rather than a fixed name.
    QCOMPARE(font.family(), AppFonts::windowFont().family());
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QVERIFY(!font.underline());
    // An invalid colour in the row resolves to the window's WindowText, so the label must not
    // override it.
    QCOMPARE(textColour(label), colour.isValid() ? colour : textColour(&about));
    QCOMPARE(label->alignment(), alignment);
    QCOMPARE(label->wordWrap(), wordWrap);
    // Each label, the links included, shows the arrow cursor, so hovering is shown only by colour.
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
}

void AboutTest::windowProperties()
{
    // The window is shown and active here because focus and frame geometry are only meaningful for
    // a shown window.
    const auto about = openWindow();
    QCOMPARE(about->objectName(), u"fmAbout"_qs);
    QCOMPARE(about->windowTitle(), u"  О программе"_qs);
    QCOMPARE(about->size(), clientSize);
    QCOMPARE(about->minimumSize(), clientSize);
    QCOMPARE(about->maximumSize(), clientSize);
    QCOMPARE(about->font().pixelSize(), AppFonts::windowFont().pixelSize());

    const Qt::WindowFlags flags = about->windowFlags();
    // Masking with WindowType_Mask takes out the window type. It must be exactly Qt::Dialog,
    // whatever hint flags are set.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // ApplicationModal blocks input to every other window of the program.
    // showModalBlocksOwnerAndStartsAfresh relies on this.
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);

    // The tolerance of one pixel in Manhattan distance allows for integer rounding of the centre.
    // For example, the width of 361 is odd, so QRect::center rounds.
    const QPoint screenCentre = about->screen()->geometry().center();
    QVERIFY2((about->frameGeometry().center() - screenCentre).manhattanLength() <= 1,
             "the window is not centred on the screen");

    // The OK button has the focus and is the only control that can take it.
    auto *ok = child<QPushButton>(*about, u"OKButton"_qs);
    QCOMPARE(QApplication::focusWidget(), ok);
    // As the default button, OK is what Enter and Return trigger in the closing test.
    QVERIFY(ok->isDefault());
    QList<QWidget *> focusable;
    // findChildren searches recursively. Any widget at any depth, other than OK, whose focus
    // policy is not NoFocus makes the list differ.
    for (QWidget *widget : about->findChildren<QWidget *>())
        if (widget->focusPolicy() != Qt::NoFocus)
            focusable.append(widget);
    QCOMPARE(focusable, QList<QWidget *>{ok});

    // The logo is disabled. framesAndLogo checks that it is still drawn in its own colours.
    QVERIFY(!child(*about, u"Logo"_qs)->isEnabled());
}

void AboutTest::framesAndLogo()
{
    const auto about = openWindow();
    // This background colour is what each pixel outside the frames and the bitmap must have.
    const QColor face = about->palette().color(QPalette::Window);

    // The panel: two nested one-pixel sunken edges, dark above and left, light below and right.
    const QImage panel = child(*about, u"Panel1"_qs)->grab().toImage();
    // The edges are sampled at mid-points, away from the corners where the dark and light edges
    // meet.
    const int midX = panel.width() / 2;
    const int midY = panel.height() / 2;
    const QColor dark = panel.pixelColor(midX, 0);
    const QColor light = panel.pixelColor(midX, panel.height() - 1);
    QVERIFY(dark != face && light != face && dark != light);
    QVERIFY(dark.lightness() < light.lightness());
    // Edges 0 and 1 are the two nested one-pixel frames. Both are dark on the top and left and
    // light on the bottom and right, and the third row in (index 2) is already background.
    for (int edge = 0; edge < 2; ++edge) {
        QCOMPARE(panel.pixelColor(midX, edge), dark);
        QCOMPARE(panel.pixelColor(edge, midY), dark);
        QCOMPARE(panel.pixelColor(midX, panel.height() - 1 - edge), light);
        QCOMPARE(panel.pixelColor(panel.width() - 1 - edge, midY), light);
    }
    QCOMPARE(panel.pixelColor(midX, 2), face);

    // The bevel: an etched rule along its top edge, nothing below it.
    const QImage bevel = child(*about, u"Bevel1"_qs)->grab().toImage();
    const int bevelX = bevel.width() / 2;
    QCOMPARE(bevel.pixelColor(bevelX, 0), dark);
    QCOMPARE(bevel.pixelColor(bevelX, 1), light);
    for (int y = 2; y < bevel.height(); ++y)
        QCOMPARE(bevel.pixelColor(bevelX, y), face);

    // The logo: the bitmap once, unscaled and not greyed although disabled, from the top left.
    const QImage logo =
        child(*about, u"Logo"_qs)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The bitmap is read from the Qt resource system, the same file that logoFile checks byte by
    // byte.
    const QImage bitmap = QImage(u":/about/logo.bmp"_qs).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bitmap.size(), logoSize);
    // The grey it is drawn on belongs to the picture.
    QCOMPARE(bitmap.pixel(0, 0), qRgb(192, 192, 192));
    // The top-left 125 × 110 of the grab must equal the bitmap pixel for pixel, so it is neither
    // scaled nor offset.
    QCOMPARE(logo.copy(QRect(QPoint(0, 0), logoSize)), bitmap);
    // The designed logo rectangle is 130 × 111. The bitmap must not be repeated or stretched into
    // the spare area, so x 127 in row 0 and row 110 must both be background.
    QCOMPARE(logo.pixelColor(logoSize.width() + 2, 0), face);
    QCOMPARE(logo.pixelColor(0, logoSize.height()), face);
}

void AboutTest::logoFile_data()
{
    // Each row reads one header field at a byte offset, 2 or 4 bytes wide, in little-endian order.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<qint64>("value");

    QTest::newRow("signature") << 0 << 2 << qint64{0x4D42};
    QTest::newRow("file size") << 2 << 4 << qint64{logoFileSize};
    // 54 is the 14-byte file header plus the 40-byte info header that the next row checks.
    QTest::newRow("pixel offset") << 10 << 4 << qint64{54};
    QTest::newRow("info header size") << 14 << 4 << qint64{40};
    QTest::newRow("width") << 18 << 4 << qint64{125};
    // Positive: the rows run from the bottom up.
    QTest::newRow("height") << 22 << 4 << qint64{110};
    QTest::newRow("planes") << 26 << 2 << qint64{1};
    QTest::newRow("bits per pixel") << 28 << 2 << qint64{24};
    QTest::newRow("compression") << 30 << 4 << qint64{0};
    // 125 pixels × 3 bytes is 375, rows are padded to a multiple of 4, giving 376, and 376 × 110
    // rows is 41360.
    QTest::newRow("pixel bytes") << 34 << 4 << qint64{41360};
    QTest::newRow("horizontal resolution") << 38 << 4 << qint64{2834};
    QTest::newRow("vertical resolution") << 42 << 4 << qint64{2834};
    QTest::newRow("colours used") << 46 << 4 << qint64{0};
}

void AboutTest::logoFile()
{
    QFETCH(int, offset);
    QFETCH(int, bytes);
    QFETCH(qint64, value);

    QFile file(u":/about/logo.bmp"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // If the size is wrong, QCOMPARE returns here, so the reads below only ever index a buffer of
    // the full length.
    QCOMPARE(data.size(), logoFileSize);
    // Two-byte fields are read unsigned. Four-byte fields are read as signed qint32, so a negative
    // (top-down) height would show as negative and fail the height row.
    const qint64 actual = bytes == 2 ? qint64{qFromLittleEndian<quint16>(data.constData() + offset)}
                                     : qint64{qFromLittleEndian<qint32>(data.constData() + offset)};
    QCOMPARE(actual, value);
}

void AboutTest::hoverLightsOnlyTheLinkUnderThePointer_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("other");
    QTest::newRow("lbFendal") << u"lbFendal"_qs << u"lbCorvim"_qs;
    QTest::newRow("lbCorvim") << u"lbCorvim"_qs << u"lbFendal"_qs;
}

void AboutTest::hoverLightsOnlyTheLinkUnderThePointer()
{
    QFETCH(QString, link);
    QFETCH(QString, other);

    const auto about = openWindow();
    auto *hovered = child<LinkLabel>(*about, link);
    auto *untouched = child<LinkLabel>(*about, other);
    QWidget *panel = child(*about, u"Panel1"_qs);
    // The spies count the link's own enter and leave signals, so repeated signals are caught, not
    // just the final colour.
    QSignalSpy enters(hovered, &LinkLabel::mouseEnter);
    QSignalSpy leaves(hovered, &LinkLabel::mouseLeave);

    // Moving over the panel first gives a known unlit starting state before the link is entered.
    QTest::mouseMove(panel, QPoint(4, 4));
    QCOMPARE(textColour(hovered), navy);

    QTest::mouseMove(hovered, centreOf(hovered));
    QVERIFY(hovered->isMouseInside());
    QCOMPARE(textColour(hovered), blue);
    QCOMPARE(textColour(untouched), navy);
    // Moving within the link raises nothing more.
    QTest::mouseMove(hovered, QPoint(1, 1));
    QCOMPARE(enters.count(), 1);

    // Leaving to the panel must unlight the link, raise exactly one leave, and leave the other
    // link untouched.
    QTest::mouseMove(panel, QPoint(4, 4));
    QVERIFY(!hovered->isMouseInside());
    QCOMPARE(textColour(hovered), navy);
    QCOMPARE(textColour(untouched), navy);
    QCOMPARE(leaves.count(), 1);
    // Hovering alone opens nothing.
    QVERIFY(m_browser.pages.isEmpty());
}

void AboutTest::pressHeldOffTheLinkKeepsItLit()
{
    const auto about = openWindow();
    auto *link = child<LinkLabel>(*about, u"lbFendal"_qs);
    QWidget *panel = child(*about, u"Panel1"_qs);

    QTest::mouseMove(link, centreOf(link));
    // While the button is held, Qt delivers the moves to the pressed link. The link therefore
    // still counts the pointer as inside after it leaves.
    QTest::mousePress(link, Qt::LeftButton, {}, centreOf(link));
    QTest::mouseMove(panel, QPoint(4, 4));
    QVERIFY(link->isMouseInside());
    QCOMPARE(textColour(link), blue);
    // Even a window system that reports the leave at once does not darken it yet.
    QEvent leave(QEvent::Leave);
    // The Leave is sent straight to the link, bypassing the window system, as some platforms would
    // report it during the press.
    QCoreApplication::sendEvent(link, &leave);
    QCOMPARE(textColour(link), blue);

    // The release ends the press away from the link: no click, and the link goes dark.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(!link->isMouseInside());
    QCOMPARE(textColour(link), navy);
    QVERIFY(m_browser.pages.isEmpty());

    // A press that ends back over the link keeps it lit and opens the page.
    QTest::mouseMove(link, centreOf(link));
    QTest::mousePress(link, Qt::LeftButton, {}, centreOf(link));
    QTest::mouseMove(panel, QPoint(4, 4));
    QTest::mouseMove(link, QPoint(2, 2));
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(textColour(link), blue);
    QCOMPARE(m_browser.pages, QList<QUrl>{fendalPage});
}

void AboutTest::inactiveProgramLeavesLinksNavy()
{
    const auto about = openWindow();
    auto *link = child<LinkLabel>(*about, u"lbCorvim"_qs);
    QWidget *panel = child(*about, u"Panel1"_qs);
    // The pointer is parked over the panel so that the later move onto the link is a genuine
    // entry.
    QTest::mouseMove(panel, QPoint(4, 4));

    // A window that is none of the program's widget windows takes the activation, as another
    // program's window would.
    QWindow elsewhere;
    // A bare QWindow is not a QWidget window. Once it is active, QApplication::activeWindow
    // becomes null, as it would if another program held the focus.
    elsewhere.setGeometry(0, 0, 50, 50);
    elsewhere.show();
    elsewhere.requestActivate();
    // Activation is asynchronous, so QTRY_COMPARE polls until the window system has handed the
    // focus over.
    QTRY_COMPARE(QGuiApplication::focusWindow(), &elsewhere);
    QCOMPARE(QApplication::activeWindow(), nullptr);

    // Entering the link while the program is inactive neither marks the pointer as inside nor
    // lights the link.
    QTest::mouseMove(link, centreOf(link));
    QVERIFY(!link->isMouseInside());
    QCOMPARE(textColour(link), navy);

    // Once the program is active again, a right press on the link finds the pointer over it.
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about.get()));
    // No move follows the reactivation, so the right press itself is what finds the pointer over
    // the link and lights it.
    QTest::mousePress(link, Qt::RightButton, {}, centreOf(link));
    QVERIFY(link->isMouseInside());
    QCOMPARE(textColour(link), blue);
    // After the right release the pointer is still over the link, so it stays lit.
    QTest::mouseRelease(link, Qt::RightButton, {}, centreOf(link));
    QCOMPARE(textColour(link), blue);
}

void AboutTest::enablingUnderThePointerLightsTheLink()
{
    const auto about = openWindow();
    auto *link = child<LinkLabel>(*about, u"lbFendal"_qs);
    // The link is disabled before the pointer is placed over its centre, so no enter is taken
    // while disabled.
    link->setEnabled(false);
    QCursor::setPos(link->mapToGlobal(centreOf(link)));
    // This delivers the pointer move, which the disabled link must ignore.
    QCoreApplication::processEvents();
    QVERIFY(!link->isMouseInside());
    QCOMPARE(textColour(link), navy);

    // Re-enabling alone, with no further move or event processing in between, must light the link
    // when the pointer is already over it.
    link->setEnabled(true);
    QVERIFY(link->isMouseInside());
    QCOMPARE(textColour(link), blue);
}

void AboutTest::linkClickOpensItsPage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QUrl>("page");
    QTest::newRow("lbFendal") << u"lbFendal"_qs << fendalPage;
    QTest::newRow("lbCorvim") << u"lbCorvim"_qs << corvimPage;
}

void AboutTest::linkClickOpensItsPage()
{
    QFETCH(QString, link);
    QFETCH(QUrl, page);

    const auto about = openWindow();
    auto *label = child<LinkLabel>(*about, link);
    // The page is fixed in the handler: a changed caption does not change it.
    label->setText(u"www.example.net"_qs);
    // The pointer first enters the label, as a real pointer would, so the click comes from a
    // hovered link.
    QTest::mouseMove(label, QPoint(1, 1));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(m_browser.pages, QList<QUrl>{page});
    // Opening a page leaves the About window open, and the link stays lit because the pointer has
    // not left it.
    QVERIFY(about->isVisible());
    QCOMPARE(textColour(label), blue);
}

void AboutTest::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << u"click"_qs << int{QDialog::Accepted};
    QTest::newRow("Enter") << u"enter"_qs << int{QDialog::Accepted};
    QTest::newRow("Return") << u"return"_qs << int{QDialog::Accepted};
    // Esc also ends with Accepted and, as closing() counts, one click on OK, so it closes through
    // the button. Only the title-bar close gives Rejected without a click.
    QTest::newRow("Esc") << u"escape"_qs << int{QDialog::Accepted};
    QTest::newRow("title bar close") << u"close"_qs << int{QDialog::Rejected};
}

void AboutTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    const auto about = openWindow();
    auto *ok = child<QPushButton>(*about, u"OKButton"_qs);
    QSignalSpy clicks(ok, &QPushButton::clicked);
    // Keys go to the focus widget, which windowProperties shows is the OK button. The final branch
    // closes the window as the title-bar button would.
    if (how == u"click")
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == u"enter")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    else if (how == u"return")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (how == u"escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QVERIFY(about->close());
    QVERIFY(!about->isVisible());
    QCOMPARE(about->result(), result);
    // The spy shows that every Accepted close passed through one click of the OK button, and the
    // Rejected close through none.
    QCOMPARE(clicks.count(), result == QDialog::Accepted ? 1 : 0);
}

void AboutTest::showModalBlocksOwnerAndStartsAfresh()
{
    // The owner stands away from the middle of the screen; the About window does not follow it.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    // The button covers the whole owner, so any click that reached the owner during the modal run
    // would land on it and be counted.
    auto *ownerButton = new QPushButton(u"x"_qs, &owner);
    ownerButton->setGeometry(0, 0, 200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QSignalSpy ownerClicks(ownerButton, &QPushButton::clicked);

    QPointer<TfmAbout> first;
    QWidget *firstOwner = nullptr;
    QPoint firstCentre;
    bool firstWasActive = false;
    QColor litColour;
    // showModal runs the dialog until it closes, so the checks are made by a zero-timeout timer
    // that fires inside that run. The timer is parented to the owner.
    QTimer::singleShot(0, &owner, [&] {
        first = qobject_cast<TfmAbout *>(QApplication::activeModalWidget());
        // If no About window is modal, the lambda returns, and the default values left behind make
        // the checks after showModal fail.
        if (first == nullptr)
            return;
        firstOwner = first->parentWidget();
        firstCentre = first->frameGeometry().center();
        firstWasActive = QTest::qWaitForWindowActive(first);
        enterWindow(first);
        // This click targets the owner while the About window is modal. Modal blocking must
        // swallow it, so ownerClicks stays 0.
        QTest::mouseClick(ownerButton, Qt::LeftButton);
        auto *link = child<LinkLabel>(*first, u"lbFendal"_qs);
        QTest::mouseMove(link, centreOf(link));
        litColour = textColour(link);
        // Esc closes the dialog while its link is still lit, which ends the first showModal call.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    TfmAbout::showModal(&owner);
    QCOMPARE(firstOwner, &owner);
    QVERIFY((firstCentre - owner.screen()->geometry().center()).manhattanLength() <= 1);
    QVERIFY(firstWasActive);
    QCOMPARE(litColour, blue);
    QCOMPARE(ownerClicks.count(), 0);
    // Destroyed once closed.
    QVERIFY(first.isNull());
    QVERIFY(owner.findChildren<TfmAbout *>().isEmpty());

    bool secondOpened = false;
    QList<QColor> freshColours;
    // The second showModal must build a fresh window: both links start navy even though the first
    // window closed with a link lit.
    QTimer::singleShot(0, &owner, [&] {
        auto *second = qobject_cast<TfmAbout *>(QApplication::activeModalWidget());
        if (second == nullptr)
            return;
        secondOpened = true;
        for (const QString &name : {u"lbFendal"_qs, u"lbCorvim"_qs})
            freshColours.append(textColour(child(*second, name)));
        QTest::mouseClick(child(*second, u"OKButton"_qs), Qt::LeftButton);
    });
    TfmAbout::showModal(&owner);
    QVERIFY(secondOpened);
    QCOMPARE(freshColours, (QList<QColor>{navy, navy}));
    QVERIFY(owner.findChildren<TfmAbout *>().isEmpty());
}

void AboutTest::invalidSender()
{
    TfmAbout about;
    // Called directly there is no sender at all.
    QVERIFY_THROWS_EXCEPTION(InvalidCastError, about.lbFendalMouseLeave());

    // A sender that is a label, but not a link label.
    auto *plain = child<QLabel>(about, u"Label3"_qs);
    // A direct connection runs the handler inside the emit, so its exception leaves through emit
    // and reaches the catch below.
    connect(plain, &QLabel::linkHovered, &about, &TfmAbout::lbFendalMouseLeave);
    try {
        emit plain->linkHovered(QString());
        QFAIL("a plain label was taken for a link");
    } catch (const InvalidCastError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), u"Недопустимое приведение типа"_qs);
    }
    // The handler threw before touching anything, so the plain label keeps its black caption.
    QCOMPARE(textColour(plain), black);
}

void AboutTest::okButtonHint()
{
    const auto about = openWindow();
    auto *ok = child<QPushButton>(*about, u"OKButton"_qs);
    QCOMPARE(ok->toolTip(), u"Закрыть это окно"_qs);

    // Two moves inside the button give Qt an enter followed by a move over the button, as a real
    // pointer would, before waiting for the tip.
    QTest::mouseMove(ok, QPoint(5, 5));
    QTest::mouseMove(ok, centreOf(ok));
    // Tooltips appear after a delay, so QTRY_VERIFY polls until the tip is shown.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Закрыть это окно"_qs);
    // The tip is hidden so it does not remain on screen into the next test.
    QToolTip::hideText();
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
