// The version block and the icon "MAINICON" as Windows reads them from the built program: the
// file properties a user sees. The suite is built beside the program, which it opens as data.
#include "ExpectedVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <windows.h>

#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The translation pair and the 0419 at the head of the StringFileInfo key used by stringValue must
// agree, or the strings are looked up under a block that does not exist.
constexpr WORD russianLanguage = 0x0419;
constexpr WORD codePage1251 = 1251;
// Every one of the six VS_FF_ flag bits, from 0x01 to 0x20, is declared meaningful, so the zero in
// dwFileFlags below really says the build is not a debug, prerelease, patched, private or special
// build.
constexpr DWORD allFileFlags = 0x3F;
// Used both as the size the group entry must state and as the size LoadImageW is asked for.
constexpr int iconSide = 32;
constexpr WORD iconBitsPerPixel = 8;

// The program must sit in the same directory as this test binary; native separators because the
// path goes to Win32 calls.
QString programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u"/hirelings.exe"_s);
}

// Relies on wchar_t being 16-bit UTF-16 on Windows; the pointer lives only as long as text, and
// each caller here passes a temporary that lasts to the end of its statement.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The icon group resource, as the resource format lays it out.
#pragma pack(push, 2)
struct GroupIconEntry
{
    // Packing to two bytes keeps the entry at the 14 stored bytes with id right after
    // bytesInResource; default alignment would pad it to 16 and shift every read.
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
// Six bytes that precede the entries; type is 1 for icons.
struct GroupIconHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

} // namespace

class ExecutableVersionTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedPart();
    void translation();
    void strings_data();
    void strings();
    void mainIcon();

private:
    // Returns "<missing>" when the key is absent, so a row expecting an empty string fails visibly
    // instead of passing on a lookup miss.
    [[nodiscard]] QString stringValue(const QString &name) const;

    // The whole version resource, read once by initTestCase; every other slot queries this copy.
    std::vector<char> m_block;
};

// If this fails, Qt Test skips the other slots, so none of them reads an empty block.
void ExecutableVersionTest::initTestCase()
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide(programPath()), &ignored);
    QVERIFY2(size > 0, qPrintable(u"%1 has no version block"_s.arg(programPath())));
    // The buffer must be as large as GetFileVersionInfoSizeW reports, or GetFileVersionInfoW
    // fails.
    m_block.resize(size);
    QVERIFY(GetFileVersionInfoW(wide(programPath()), 0, size, m_block.data()));
}

void ExecutableVersionTest::fixedPart()
{
    void *value = nullptr;
    UINT length = 0;
    // The root key yields the fixed VS_FIXEDFILEINFO part of the block.
    QVERIFY(VerQueryValueW(m_block.data(), L"\\", &value, &length));
    QCOMPARE(length, UINT(sizeof(VS_FIXEDFILEINFO)));
    VS_FIXEDFILEINFO info{};
    // Copied out rather than read through the pointer, so no alignment of the returned address is
    // assumed.
    std::memcpy(&info, value, sizeof(info));
    QCOMPARE(info.dwSignature, DWORD(0xFEEF04BD));
    const DWORD high = MAKELONG(ExpectedVersion::minorNumber, ExpectedVersion::majorNumber);
    const DWORD low = MAKELONG(ExpectedVersion::tweakNumber, ExpectedVersion::patchNumber);
    QCOMPARE(info.dwFileVersionMS, high);
    QCOMPARE(info.dwFileVersionLS, low);
    QCOMPARE(info.dwProductVersionMS, high);
    QCOMPARE(info.dwProductVersionLS, low);
    QCOMPARE(info.dwFileFlagsMask, allFileFlags);
    QCOMPARE(info.dwFileFlags, DWORD(0));
    // Program built for 32-bit Windows and typed as an application, not a DLL or driver.
    QCOMPARE(info.dwFileOS, DWORD(VOS__WINDOWS32));
    QCOMPARE(info.dwFileType, DWORD(VFT_APP));
    QCOMPARE(info.dwFileSubtype, DWORD(VFT2_UNKNOWN));
    // Zero date halves mean no file date is stamped in the block.
    QCOMPARE(info.dwFileDateMS, DWORD(0));
    QCOMPARE(info.dwFileDateLS, DWORD(0));
}

void ExecutableVersionTest::translation()
{
    void *value = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Exactly one language and code-page pair, so no second language block can shadow the Russian
    // one.
    QCOMPARE(length, UINT(2 * sizeof(WORD)));
    WORD pair[2] = {};
    std::memcpy(pair, value, sizeof(pair));
    QCOMPARE(pair[0], russianLanguage);
    QCOMPARE(pair[1], codePage1251);
}

QString ExecutableVersionTest::stringValue(const QString &name) const
{
    void *value = nullptr;
    UINT length = 0;
    // 0419 is the language and 04E3 is 1251 in hexadecimal (4 × 256 + 227), matching the
    // translation pair checked above.
    const QString path = u"\\StringFileInfo\\041904E3\\"_s + name;
    // VerQueryValueW takes a non-const block pointer though this method is const.
    auto *block = const_cast<char *>(m_block.data());
    if (!VerQueryValueW(block, wide(path), &value, &length))
        return u"<missing>"_s;
    // Present but empty: returns a null QString, which compares equal to the QString() expected in
    // the rows.
    if (length == 0)
        return {};
    // Scans to the terminating zero instead of trusting length, which for strings may count that
    // terminator.
    return QString::fromWCharArray(static_cast<const wchar_t *>(value),
                                   static_cast<qsizetype>(std::wcslen(static_cast<const wchar_t *>(value))));
}

void ExecutableVersionTest::strings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("FileDescription") << u"FileDescription"_s << u"Список наемников ZOLT и KREV"_s;
    QTest::newRow("FileVersion") << u"FileVersion"_s << ExpectedVersion::full.toString();
    // ProductVersion holds only the major number, unlike FileVersion.
    QTest::newRow("ProductVersion")
        << u"ProductVersion"_s << QString::number(ExpectedVersion::majorNumber);
    QTest::newRow("Comments") << u"Comments"_s << u"База данных по наемникам для игры Ксарон"_s;
    // These two keys must exist with empty values; an absent key would give "<missing>".
    QTest::newRow("InternalName") << u"InternalName"_s << QString();
    QTest::newRow("ProductName") << u"ProductName"_s << QString();
    QTest::newRow("OriginalFilename") << u"OriginalFilename"_s << u"hirelings.exe"_s;
}

void ExecutableVersionTest::strings()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(stringValue(name), expected);
}

void ExecutableVersionTest::mainIcon()
{
    // Mapped as data and image resource only, so no code of the program runs while its resources
    // are read.
    HMODULE program = LoadLibraryExW(wide(programPath()), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(program != nullptr);
    // 14 is the numeric resource type of icon groups.
    HRSRC group = FindResourceW(program, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    QVERIFY2(group != nullptr, "the program has no icon group MAINICON");
    // Ensures the header and the first entry both lie inside the resource before they are copied
    // out.
    QVERIFY(SizeofResource(program, group) >= sizeof(GroupIconHeader) + sizeof(GroupIconEntry));
    const auto *bytes = static_cast<const char *>(LockResource(LoadResource(program, group)));
    GroupIconHeader header{};
    std::memcpy(&header, bytes, sizeof(header));
    GroupIconEntry entry{};
    std::memcpy(&entry, bytes + sizeof(header), sizeof(entry));
    QCOMPARE(header.type, WORD(1));
    // A single image in the group, so the one entry read is the only one.
    QCOMPARE(header.count, WORD(1));
    QCOMPARE(int(entry.width), iconSide);
    QCOMPARE(int(entry.height), iconSide);
    QCOMPARE(entry.bitCount, iconBitsPerPixel);

    // Windows itself makes an icon of it, as for the title bar and the taskbar.
    HICON icon = static_cast<HICON>(
        LoadImageW(program, L"MAINICON", IMAGE_ICON, iconSide, iconSide, LR_DEFAULTCOLOR));
    // Windows picks the image from the group; a null result means the group or its RT_ICON image
    // is unusable.
    QVERIFY(icon != nullptr);
    DestroyIcon(icon);
    FreeLibrary(program);
}

// A QCoreApplication is needed for applicationDirPath; no GUI is required.
QTEST_GUILESS_MAIN(ExecutableVersionTest)
#include "tst_executableversion.moc"
