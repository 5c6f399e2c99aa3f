#include "system/profile.h"

#include "system/ansi_text.h"
#include "system/file_reader.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

namespace qen {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string unquoted(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return upperAnsi(a) == upperAnsi(b);
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The regular file in windowsDir whose name equals fileName without regard
// to case: a directory or a FIFO of that name does not hide it. Of several,
// the one spelled as asked, else the first by its bytes.
std::string locateProfile(const std::string& fileName, const std::string& windowsDir)
{
    if (fileName.find('/') != std::string::npos)
        return fileName;
    DIR* dir = ::opendir(windowsDir.c_str());
    if (dir == nullptr)
        return {};
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir))
        if (sameIgnoringCase(entry->d_name, fileName) && isRegularFile(windowsDir + "/" + entry->d_name))
            matches.emplace_back(entry->d_name);
    ::closedir(dir);
    if (matches.empty())
        return {};
    std::sort(matches.begin(), matches.end());
    const auto exact = std::find(matches.begin(), matches.end(), fileName);
    return windowsDir + "/" + (exact != matches.end() ? *exact : matches.front());
}

// The whole lines within the first 64 KiB of the file when it is a regular
// one: a line that the limit cuts would give a value cut short, which names
// another file. A FIFO or a device in its place is no profile, and cannot
// hang or fill the start. A UTF-8 byte order mark at its start is no part of
// the text.
std::optional<std::string> profileText(const std::string& path)
{
    constexpr auto readLimit = static_cast<std::size_t>(profileReadLimit);
    FileReader reader;
    if (reader.open(path) != 0)
        return std::nullopt;
    // One byte more tells whether the file goes on past the limit.
    std::string text(readLimit + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const long got = reader.read(text.data() + filled, text.size() - filled);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    if (filled > readLimit) {
        const std::size_t lastBreak = text.rfind('\n', readLimit - 1);
        text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

// The value of key in section, or nothing.
std::optional<std::string> lookUp(const std::string& path, const std::string& section, const std::string& key)
{
    const std::optional<std::string> text = profileText(path);
    if (!text)
        return std::nullopt;
    std::istringstream in(*text);
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            inSection = close != std::string::npos && sameIgnoringCase(trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        if (sameIgnoringCase(trimmed(line.substr(0, equals)), key))
            return unquoted(trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

} // namespace

std::string windowsDirectory()
{
    if (const char* dir = std::getenv("QEN_WINDIR"); dir != nullptr && *dir != '\0')
        return dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
        return config;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

int getPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                            char* buffer, int size, const std::string& fileName, const std::string& windowsDir)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::string path = locateProfile(fileName, windowsDir);
    std::optional<std::string> value;
    if (!path.empty())
        value = lookUp(path, section, key);
    const std::string text = value ? *value : trimmed(defaultValue);
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

} // namespace qen
