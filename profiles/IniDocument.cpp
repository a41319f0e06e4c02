// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniDocument.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The UTF-8 byte order mark; Parse strips it and Serialise writes it back, so a file keeps it or
// stays without it.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A carriage return counts as blank, so one that Parse leaves inside a line, e.g. on a last line
// without a line feed, is trimmed off names and values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare like the Windows profile functions: ASCII letters without case,
// every other byte (umlauts in UTF-8 too) exactly.
bool SameName(std::string_view a, std::string_view b)
{
    // Folding never changes a length, so names of different lengths cannot match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// "[name]" with optional blanks; the name is what lies between the brackets.
bool SectionHeader(std::string_view line, std::string_view* name)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    line.remove_prefix(1);
    // Without a closing bracket, find returns npos and substr takes the rest, so "[Name" still
    // counts as header "Name"; text after "]" is ignored.
    const std::size_t close = line.find(']');
    *name = Trim(line.substr(0, close));
    return true;
}

// "key = value": the key and the offset in line where the value starts (after
// the blanks that follow "=").  Comment lines (";" or "#") hold no key.
bool KeyLine(std::string_view line, std::string_view* key, std::size_t* valueStart)
{
    const std::string_view trimmed = Trim(line);
    // Lines starting with "[" are headers, so a header holding "=" is never read as a key.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#' || trimmed.front() == '[')
        return false;
    // The "=" is searched in the untrimmed line so valueStart is an offset into the stored text;
    // e.g. "  Rate = 44100" gives key "Rate" and valueStart 9.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    *key = Trim(line.substr(0, eq));
    if (key->empty())
        return false;
    std::size_t start = eq + 1;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    *valueStart = start;
    return true;
}

bool Fits(std::string_view name, std::string_view forbidden)
{
    return name.find_first_of(forbidden) == std::string_view::npos;
}

bool WriteAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so the loop resumes at done; EINTR retries, and a
        // result of 0 counts as failure so the loop cannot spin.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void IniDocument::Parse(std::string_view text)
{
    // Each line keeps its own ending ("\r\n", "\n" or "" for a last line without one), so
    // Serialise returns the input byte for byte while nothing is Set.
    m_aLines.clear();
    m_bBom = text.substr(0, kBom.size()) == kBom;
    if (m_bBom)
        text.remove_prefix(kBom.size());
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            m_aLines.push_back({std::string(text), ""});
            break;
        }
        // Only a carriage return right before the line feed belongs to the ending; e.g. "a\r\nb"
        // gives "a" ending "\r\n" and "b" ending "".
        const bool crlf = nl > 0 && text[nl - 1] == '\r';
        m_aLines.push_back({std::string(text.substr(0, crlf ? nl - 1 : nl)), crlf ? "\r\n" : "\n"});
        text.remove_prefix(nl + 1);
    }
}

std::string IniDocument::Serialise() const
{
    std::string out = m_bBom ? std::string(kBom) : std::string();
    for (const Line& line : m_aLines)
        out += line.strText + line.strEnd;
    return out;
}

std::size_t IniDocument::FindSection(std::string_view section) const
{
    // The first matching header wins, so Get and Set never look into a later section of the same
    // name.
    const std::string_view wanted = Trim(section);
    for (std::size_t i = 0; i < m_aLines.size(); ++i) {
        std::string_view name;
        if (SectionHeader(m_aLines[i].strText, &name) && SameName(name, wanted))
            return i;
    }
    return std::string::npos;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    const std::string_view wantedKey = Trim(key);
    const std::size_t header = FindSection(section);
    if (header == std::string::npos || wantedKey.empty())
        return std::nullopt;
    // The scan stops at the next header; the first matching key wins, its value trimmed at both
    // ends, and an empty key finds nothing.
    for (std::size_t i = header + 1; i < m_aLines.size(); ++i) {
        const std::string_view text = m_aLines[i].strText;
        std::string_view name;
        if (SectionHeader(text, &name))
            break;
        std::size_t valueStart = 0;
        if (KeyLine(text, &name, &valueStart) && SameName(name, wantedKey))
            return std::string(Trim(text.substr(valueStart)));
    }
    return std::nullopt;
}

// The line break new lines get: the file's first one, "\n" in a new file.
std::string IniDocument::DefaultLineEnd() const
{
    // E.g. a file whose first line ends in "\r\n" gets "\r\n" on every line Set adds.
    for (const Line& line : m_aLines)
        if (!line.strEnd.empty())
            return line.strEnd;
    return "\n";
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    // A key or section holding these would be read back as something else.
    if (keyName.empty() || !Fits(keyName, "=\r\n") || keyName.front() == ';' || keyName.front() == '#'
        || keyName.front() == '[' || !Fits(sectionName, "]\r\n"))
        return false;
    // Line breaks in the value become spaces so it stays on one line; e.g. "a\nb" is stored as "a
    // b".
    std::string cleanValue(value);
    for (char& c : cleanValue)
        if (c == '\r' || c == '\n')
            c = ' ';

    const std::string lineEnd = DefaultLineEnd();
    const std::size_t header = FindSection(sectionName);
    // A new section is appended at the end: the last line gets a break if it had none, and a blank
    // line separates it unless the last line is already blank.
    if (header == std::string::npos) {
        if (!m_aLines.empty()) {
            if (m_aLines.back().strEnd.empty())
                m_aLines.back().strEnd = lineEnd;
            if (!Trim(m_aLines.back().strText).empty())
                m_aLines.push_back({"", lineEnd});
        }
        // Section and key are written trimmed, with no blanks around "=".
        m_aLines.push_back({"[" + std::string(sectionName) + "]", lineEnd});
        m_aLines.push_back({std::string(keyName) + "=" + cleanValue, lineEnd});
        return true;
    }

    // insertAfter follows the last key line of the section, so a new key goes after it and before
    // trailing comments or blank lines; with no keys it goes right after the header.
    std::size_t insertAfter = header;
    for (std::size_t i = header + 1; i < m_aLines.size(); ++i) {
        std::string& text = m_aLines[i].strText;
        std::string_view name;
        if (SectionHeader(text, &name))
            break;
        std::size_t valueStart = 0;
        if (!KeyLine(text, &name, &valueStart))
            continue;
        if (SameName(name, keyName)) {
            // Only the text from valueStart on is replaced, so the key's spelling and case and the
            // blanks around "=" stay as they were.
            text.replace(valueStart, std::string::npos, cleanValue);
            return true;
        }
        insertAfter = i;
    }
    // The line may be the file's last one without a break; without this the new key would be
    // joined onto it.
    if (m_aLines[insertAfter].strEnd.empty())
        m_aLines[insertAfter].strEnd = lineEnd;
    m_aLines.insert(m_aLines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1,
                    Line{std::string(keyName) + "=" + cleanValue, lineEnd});
    return true;
}

IniDocument::LoadResult IniDocument::Load(const std::string& path)
{
    // Emptied first, so after Missing or Unreadable the document holds no lines and no byte order
    // mark.
    Parse({});
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing file or folder counts as Missing; any other open error, e.g. no permission,
    // is Unreadable.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
    struct stat st {};
    // Folders, devices and files above kMaxFileSize are refused before anything is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        ::close(fd);
        return LoadResult::Unreadable;
    }
    std::string text;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // The size is checked again while reading because the file may grow after fstat; a read of
        // 0 ends the loop.
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
            ::close(fd);
            return LoadResult::Unreadable;
        }
        if (n == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    Parse(text);
    return LoadResult::Loaded;
}

bool IniDocument::Save(const std::string& path) const
{
    if (path.empty())
        return false;
    // A profile reached through a symbolic link is replaced where it really lies.
    std::string target = path;
    // realpath fails for a file that does not yet exist; then the path is used as given.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    static std::atomic<unsigned> s_nCounter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary name holds the process ID and a counter and lies beside the target, so the
        // rename stays within one file system; an existing name (EEXIST) moves on to the next of
        // up to 100 tries, any other error fails at once.
        temp = target + ".~tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_nCounter++);
        // 0666 less the umask, like any new file of the user.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = WriteAll(fd, Serialise());
    // An existing target's permission bits are copied to the temporary file; a new file keeps the
    // mode it was opened with.
    if (ok && ::stat(target.c_str(), &st) == 0)
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    // close is checked too, as a write error may only be reported there.
    ok = (::close(fd) == 0) && ok;
    // rename replaces the target in one step, so a reader sees either the old file or the new one,
    // never a partly written file.
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
