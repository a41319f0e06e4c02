// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "IniDocument.h"
#include "ProgramPaths.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// Used for the default file name, "Tonaro.ini" in the program folder, and as the section that an
// empty section name falls back to.
const QString kApplicationName = QStringLiteral("Tonaro");

// These are the six characters that isspace accepts in the C locale; ToInt skips them before the
// sign, so " \t-7" reads as -7.
bool IsCSpace(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Profiles are UTF-8; a value that is not (a profile saved in the Windows
// code page, "Kl\xE4nge") is taken as Latin-1 rather than shown with
// replacement characters.
QString DecodeValue(const std::string& bytes)
{
    // Any invalid byte sequence sets hasError, and then the whole value is read as Latin-1, not
    // only the bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (utf8.hasError())
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

locale_t CLocale()
{
    static const locale_t s_locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}

} // namespace

CIniFile::CIniFile(const QString& fileName, const QString& section, bool useModuleFolder)
    : m_bUseModuleFolder(useModuleFolder)
{
    // An absolute name is kept as it is. A relative one such as "Profile/A.ini" becomes
    // "<folder>/Profile/A.ini"; trailing slashes are dropped from the folder first so no "//"
    // appears.
    QString name = ProgramPaths::NormalisedPath(fileName);
    if (name.isEmpty()) {
        name = ProgramPaths::ProgramFolder() + "/" + kApplicationName + ".ini";
    } else if (!QDir::isAbsolutePath(name)) {
        QString folder = m_bUseModuleFolder ? ProgramPaths::ProgramFolder() : QDir::currentPath();
        while (folder.endsWith('/'))
            folder.chop(1);
        name = folder + "/" + name;
    }
    m_strFile = name;
    SetSection(section);
}

// The copy takes the file, section and folder choice but not the held document, so it reads and
// writes the file directly until its own HoldInMemory.
CIniFile::CIniFile(const CIniFile& other)
    : m_bUseModuleFolder(other.m_bUseModuleFolder), m_strFile(other.m_strFile),
      m_strSection(other.m_strSection)
{
}

CIniFile::~CIniFile() = default;

void CIniFile::HoldInMemory()
{
    m_pHeld = std::make_unique<IniDocument>();
    // A missing file counts as readable: the document stays empty and Save later creates the file.
    // Only an existing file that could not be read blocks Save.
    m_bHeldUnreadable = m_pHeld->Load(m_strFile.toStdString()) == IniDocument::LoadResult::Unreadable;
}

bool CIniFile::Save()
{
    // A file that exists but cannot be read is left alone rather than replaced
    // by a file holding only what was written.
    return m_pHeld && !m_bHeldUnreadable && m_pHeld->Save(m_strFile.toStdString());
}

CIniFile& CIniFile::operator=(const CIniFile& other)
{
    m_bUseModuleFolder = other.m_bUseModuleFolder;
    m_strFile = other.m_strFile;
    m_strSection = other.m_strSection;
    m_szValue[0] = QChar();
    return *this;
}

void CIniFile::SetSection(const QString& section)
{
    m_strSection = section.isEmpty() ? kApplicationName : section;
}

void CIniFile::UseSection(const QString& section)
{
    // Unlike SetSection, an empty argument keeps the current section, so every Get and Write can
    // take an optional section and leave the current one alone when none is given.
    if (!section.isEmpty())
        m_strSection = section;
}

QString CIniFile::ReadValue(const QString& key, const QString& def)
{
    std::optional<std::string> value;
    // When held, the in-memory copy answers. Otherwise the file is loaded for this one key, and a
    // missing or unreadable file gives def, just as a missing key does.
    if (m_pHeld) {
        value = m_pHeld->Get(m_strSection.toStdString(), key.toStdString());
    } else {
        IniDocument doc;
        if (doc.Load(m_strFile.toStdString()) == IniDocument::LoadResult::Loaded)
            value = doc.Get(m_strSection.toStdString(), key.toStdString());
    }
    QString text = value ? DecodeValue(*value) : def;
    // The value buffer holds kValueChars - 1 characters; a character made of two
    // UTF-16 units is not cut in half.
    qsizetype length = std::min<qsizetype>(text.size(), kValueChars - 1);
    // With kValueChars 256, a 300-unit value keeps 255 units. If unit 255 is the first half of a
    // surrogate pair, it is dropped as well and 254 remain.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    std::copy(text.constBegin(), text.constBegin() + length, m_szValue);
    m_szValue[length] = QChar();
    return QString(m_szValue, length);
}

void CIniFile::WriteValue(const QString& key, const QString& value)
{
    if (m_pHeld) {
        // While held, the change stays in memory until Save.
        m_pHeld->Set(m_strSection.toStdString(), key.toStdString(), value.toStdString());
        return;
    }
    const std::string path = m_strFile.toStdString();
    IniDocument doc;
    // A file that exists but cannot be read is left alone rather than replaced
    // by a file holding only this key.
    if (doc.Load(path) == IniDocument::LoadResult::Unreadable)
        return;
    // The file is rewritten only when Set changed something. A missing file is created holding
    // just this section and key.
    if (doc.Set(m_strSection.toStdString(), key.toStdString(), value.toStdString()))
        doc.Save(path);
}

QString CIniFile::GetString(const QString& key, const QString& def, const QString& section)
{
    UseSection(section);
    return ReadValue(key, def);
}

int CIniFile::GetInt(const QString& key, int def, const QString& section)
{
    UseSection(section);
    // The default goes through the same text conversion as a stored value, so def 42 becomes "42"
    // and comes back as 42.
    return ToInt(ReadValue(key, QString::number(def)));
}

float CIniFile::GetFloat(const QString& key, float def, const QString& section)
{
    UseSection(section);
    // Float and double defaults also travel as text, so they come back with six significant
    // digits: a def of 3.14159265 reads as 3.14159 when the key is missing.
    return static_cast<float>(ToDouble(ReadValue(key, FormatDouble(def))));
}

double CIniFile::GetDouble(const QString& key, double def, const QString& section)
{
    UseSection(section);
    return ToDouble(ReadValue(key, FormatDouble(def)));
}

void CIniFile::WriteString(const QString& key, const QString& value, const QString& section)
{
    UseSection(section);
    WriteValue(key, value);
}

void CIniFile::WriteInt(const QString& key, int value, const QString& section)
{
    UseSection(section);
    WriteValue(key, QString::number(value));
}

void CIniFile::WriteFloat(const QString& key, float value, const QString& section)
{
    UseSection(section);
    WriteValue(key, FormatDouble(value));
}

void CIniFile::WriteDouble(const QString& key, double value, const QString& section)
{
    UseSection(section);
    WriteValue(key, FormatDouble(value));
}

void CIniFile::Exchange(int direction, QString* value, const QString& key, const QString& def,
                        const QString& section)
{
    // A null pointer makes the call do nothing. Any direction other than kWrite reads, not only
    // kRead.
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteString(key, *value, section);
    else
        *value = GetString(key, def, section);
}

void CIniFile::Exchange(int direction, double* value, const QString& key, double def,
                        const QString& section)
{
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteDouble(key, *value, section);
    else
        *value = GetDouble(key, def, section);
}

void CIniFile::Exchange(int direction, float* value, const QString& key, float def,
                        const QString& section)
{
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteFloat(key, *value, section);
    else
        *value = GetFloat(key, def, section);
}

void CIniFile::Exchange(int direction, int* value, const QString& key, int def, const QString& section)
{
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteInt(key, *value, section);
    else
        *value = GetInt(key, def, section);
}

// The unsigned and long kinds travel through the same 32-bit text as int: a
// colour 0x00FFFFFF is "16777215", 0xFFFFFFFF is "-1" and reads back as 0xFFFFFFFF.
void CIniFile::Exchange(int direction, unsigned int* value, const QString& key, unsigned int def,
                        const QString& section)
{
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteInt(key, static_cast<int>(*value), section);
    else
        *value = static_cast<unsigned int>(GetInt(key, static_cast<int>(def), section));
}

void CIniFile::Exchange(int direction, long* value, const QString& key, long def, const QString& section)
{
    // The value is written through int. On read, a stored "4294967295" gives -1, because ToInt
    // returns the 32-bit pattern as int.
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteInt(key, static_cast<int>(*value), section);
    else
        *value = GetInt(key, static_cast<int>(def), section);
}

void CIniFile::Exchange(int direction, unsigned long* value, const QString& key, unsigned long def,
                        const QString& section)
{
    // Only the low 32 bits are kept: 0xFFFFFFFF is written as "-1" and read back through
    // std::uint32_t as 4294967295, not sign-extended.
    if (value == nullptr)
        return;
    if (direction == kWrite)
        WriteInt(key, static_cast<int>(static_cast<std::uint32_t>(*value)), section);
    else
        *value = static_cast<std::uint32_t>(GetInt(key, static_cast<int>(static_cast<std::uint32_t>(def)), section));
}

int CIniFile::ToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+'))
        negative = text.at(i++) == '-';
    // Accumulated with saturation; 64 bits hold any 32-bit value with either sign.
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    // kCap (2^40) lies above every 32-bit value, so capping there changes no result below. It also
    // keeps v * 10 far from int64 overflow however many digits follow: "99999999999999999999"
    // stops at 2^40 and yields INT_MAX.
    std::int64_t v = 0;
    // Only ASCII 0 to 9 count, and the first other character, even a second sign or a blank, ends
    // the number.
    for (; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9'; ++i)
        v = std::min(kCap, v * 10 + (text.at(i).unicode() - '0'));
    if (negative)
        v = -v;
    // Text of any 32-bit value, signed or unsigned, gives its bit pattern
    // ("4294967295" is -1); beyond that the C library's clamping applies.
    if (v > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    // For example, "-5" passes through 4294967291 and comes back as -5, and "3000000000" becomes
    // -1294967296.
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

double CIniFile::ToDouble(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const locale_t c = CLocale();
    // In the C locale, "1.5" reads as 1.5 even where the user's locale uses a decimal comma. If
    // newlocale failed, plain strtod in the current locale is used instead. Text without a number
    // gives 0.
    return c != static_cast<locale_t>(nullptr) ? ::strtod_l(bytes.constData(), nullptr, c)
                                               : std::strtod(bytes.constData(), nullptr);
}

QString CIniFile::FormatDouble(double value)
{
    char buf[64];
    // General format with precision 6 matches "%g" without touching the locale: 0.1f widened to
    // double prints "0.1", and 1234567 prints "1.23457e+06". 64 bytes exceed the longest such
    // text.
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return QString::fromLatin1(buf, r.ptr - buf);
}
