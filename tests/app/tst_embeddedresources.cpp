// What the program carries inside it: the packet, the pictures, and no font, for the window face
// is the system's, found through fontconfig.
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// The first four bytes of each font format: TrueType, Apple's TrueType, OpenType with CFF
// outlines, font collections, and the two web formats.
const QList<QByteArray> fontSignatures = {
    QByteArray("\x00\x01\x00\x00", 4), QByteArrayLiteral("true"), QByteArrayLiteral("OTTO"),
    QByteArrayLiteral("ttcf"),         QByteArrayLiteral("wOFF"), QByteArrayLiteral("wOF2")};

} // namespace

class EmbeddedResourcesTest final : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheCarriedFacesAreFonts();
};

// On Linux the window face comes from the system's fonts (a package dependency) and nothing is
// carried; no Windows has PT Sans, so the Windows build carries its four faces and nothing else.
const QStringList &carriedFaces()
{
#ifdef Q_OS_WIN
    static const QStringList faces = {u":/fonts/PTS55F.ttf"_qs, u":/fonts/PTS56F.ttf"_qs,
                                      u":/fonts/PTS75F.ttf"_qs, u":/fonts/PTS76F.ttf"_qs};
#else
    static const QStringList faces;
#endif
    return faces;
}

void EmbeddedResourcesTest::onlyTheCarriedFacesAreFonts()
{
    QStringList walked;
    QStringList fonts;
    QDirIterator resources(u":/"_qs, QDir::Files, QDirIterator::Subdirectories);
    while (resources.hasNext()) {
        const QString path = resources.next();
        QFile resource(path);
        QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray head = resource.read(4);
        if (fontSignatures.contains(head)) {
            QVERIFY2(carriedFaces().contains(path), qPrintable(path + u" is a font"_qs));
            fonts.append(path);
        }
        walked.append(path);
    }
    fonts.sort();
    QCOMPARE(fonts, carriedFaces());
    // The walk saw the program's own resources, so it looked where a font would have been.
    for (const QString &own :
         {u":/data/hirelings.packet"_qs, u":/about/logo.bmp"_qs, u":/icons/hirelings.png"_qs})
        QVERIFY2(walked.contains(own), qPrintable(own + u" was not found"_qs));
}

QTEST_MAIN(EmbeddedResourcesTest)
#include "tst_embeddedresources.moc"
