#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define TOV_HAVE_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace tov::files {

namespace {

fs::file_type linkStatusType(const std::string& path)
{
    if (path.empty())
        return fs::file_type::not_found;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(fs::path(path), ec);
    if (ec)
        return fs::file_type::not_found;
    return st.type();
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Temporary files of the atomic writer are named ".tovrena-save-", sixteen
// lower-case hex digits and ".tmp": a hidden name of a fixed shape that no
// file the program keeps has (those end in their own extensions) and that a
// user's file would only have on purpose.
constexpr std::string_view kTempPrefix = ".tovrena-save-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempDigits = 16;

// A name for a temporary file that no other writer (in this or another
// process) picks at the same moment; the file is opened exclusively anyway.
std::string temporaryName()
{
    static std::atomic<unsigned long long> counter{0};
    static const unsigned long long seed = [] {
        std::random_device rd;
        return (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    }();
    const unsigned long long n =
        seed ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL) ^
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::ostringstream s;
    s << kTempPrefix << std::hex << std::setw(static_cast<int>(kTempDigits)) << std::setfill('0') << n
      << kTempSuffix;
    return s.str();
}

// The temporary files this process is writing now. Whoever clears stale
// temporary files leaves these alone; writers in other processes are told
// apart by the lock they hold on their file (see writeFileAtomic).
std::mutex g_writingMutex;
std::set<std::string>& writingNow()
{
    static std::set<std::string> paths;
    return paths;
}

struct WritingMark {
    std::string path;
    explicit WritingMark(std::string p) : path(std::move(p))
    {
        const std::lock_guard<std::mutex> lock(g_writingMutex);
        writingNow().insert(path);
    }
    ~WritingMark()
    {
        const std::lock_guard<std::mutex> lock(g_writingMutex);
        writingNow().erase(path);
    }
    WritingMark(const WritingMark&) = delete;
    WritingMark& operator=(const WritingMark&) = delete;
};

bool beingWrittenHere(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(g_writingMutex);
    return writingNow().count(path) != 0;
}

#ifdef TOV_HAVE_FSYNC
void syncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself has already happened
        ::close(fd);
    }
}
#endif

}  // namespace

bool fileExists(const std::string& path)
{
    return linkStatusType(path) == fs::file_type::regular;
}

bool directoryExists(const std::string& path)
{
    return linkStatusType(path) == fs::file_type::directory;
}

bool forceDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    try {
        std::error_code ec;
        fs::create_directories(fs::path(path), ec);
        return fs::is_directory(fs::path(path), ec);
    } catch (...) {
        return false;
    }
}

bool deleteFile(const std::string& path)
{
    if (linkStatusType(path) != fs::file_type::regular)
        return false;
    std::error_code ec;
    return fs::remove(fs::path(path), ec) && !ec;
}

std::vector<std::string> listFiles(const std::string& dir, const std::string& extension, bool recursive)
{
    std::vector<std::string> result;
    if (dir.empty())
        return result;
    try {
        std::vector<std::string> pending{dir};
        while (!pending.empty()) {
            std::string folder = std::move(pending.back());
            pending.pop_back();
            const std::string prefix = folder.back() == '/' ? folder : folder + "/";

            std::error_code ec;
            fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
            if (ec)
                continue;  // unreadable or missing folder: no entries
            for (; it != fs::directory_iterator(); it.increment(ec)) {
                if (ec)
                    break;
                std::error_code sec;
                const fs::file_type type = it->symlink_status(sec).type();
                if (sec)
                    continue;
                const std::string full = prefix + it->path().filename().string();
                if (type == fs::file_type::directory) {
                    if (recursive)
                        pending.push_back(full);
                } else if (type == fs::file_type::regular) {
                    if (extension.empty() || extractFileExt(full) == extension)
                        result.push_back(full);
                }
                // Links, devices, pipes and sockets are not program files.
            }
        }
    } catch (...) {
        // Out of memory or an unexpected library error: report what was found.
    }
    std::sort(result.begin(), result.end());
    return result;
}

bool isOwnTemporaryName(const std::string& name)
{
    if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size())
        return false;
    if (name.compare(0, kTempPrefix.size(), kTempPrefix) != 0 ||
        name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) != 0)
        return false;
    for (std::size_t i = kTempPrefix.size(); i < kTempPrefix.size() + kTempDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

namespace {

// Earlier builds named their temporary files ".tovtmp-" and up to sixteen
// lower-case hex digits, and took no lock while writing; such a file an
// hour old is a leftover too.
bool isEarlierLeftover(const std::string& name, const fs::directory_entry& entry)
{
    constexpr std::string_view prefix = ".tovtmp-";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + kTempDigits ||
        name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    std::error_code ec;
    const fs::file_time_type written = entry.last_write_time(ec);
    return !ec && written < fs::file_time_type::clock::now() - std::chrono::hours(1);
}

}  // namespace

int removeStaleTemporaryFiles(const std::string& dir)
{
    if (dir.empty())
        return 0;
    int removed = 0;
    try {
        const std::string prefix = dir.back() == '/' ? dir : dir + "/";
        std::error_code ec;
        fs::directory_iterator it(fs::path(dir), fs::directory_options::skip_permission_denied, ec);
        if (ec)
            return 0;
        std::vector<std::string> candidates;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec)
                break;
            const std::string name = it->path().filename().string();
            if (isOwnTemporaryName(name) || isEarlierLeftover(name, *it))
                candidates.push_back(prefix + name);
        }
        for (const std::string& path : candidates) {
            if (beingWrittenHere(path))
                continue;
#ifdef TOV_HAVE_FSYNC
            // Opened without following a link: a link or a folder of that
            // name is not one of ours and stays.
            const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat held {};
            struct stat now {};
            // A writer holds its lock until its file has its final name, so a
            // file that can be locked is one no save is writing.
            if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                ::lstat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino &&
                ::unlink(path.c_str()) == 0)
                ++removed;
            ::close(fd);
#else
            if (linkStatusType(path) == fs::file_type::regular && fs::remove(fs::path(path), ec) && !ec)
                ++removed;
            ec.clear();
#endif
        }
    } catch (...) {
        // Out of memory or an unexpected library error: the files stay.
    }
    return removed;
}

// Gives a wholly written temporary file the target's name, with the access
// rights the user gave the earlier file. A temporary file not wholly
// written, or that cannot be renamed, goes.
static bool putInPlace(bool written, const std::string& tmp, const std::string& path, fs::file_type targetType)
{
    std::error_code ec;
    if (!written) {
        fs::remove(fs::path(tmp), ec);
        return false;
    }
    if (targetType == fs::file_type::regular) {
        const fs::perms old = fs::status(fs::path(path), ec).permissions();
        if (!ec)
            fs::permissions(fs::path(tmp), old, ec);
        ec.clear();
    }
    fs::rename(fs::path(tmp), fs::path(path), ec);
    if (!ec)
        return true;
    std::error_code ignore;
    fs::remove(fs::path(tmp), ignore);
    return false;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes)
{
    if (path.empty() || path.back() == '/')
        return false;
    const std::string folder = parentOf(path);
    // What interrupted saves left in this folder goes first; on a full disk
    // that may be what makes room for this one.
    removeStaleTemporaryFiles(folder);

    const fs::file_type targetType = linkStatusType(path);
    if (targetType == fs::file_type::directory)
        return false;

    std::string tmp;
    std::optional<WritingMark> mark;
#ifdef TOV_HAVE_FSYNC
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = (folder == "/" ? std::string() : folder) + "/" + temporaryName();
        mark.emplace(tmp);
        // Exclusive: never reuses someone's file, nor follows a link.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return false;  // folder missing, not a folder, or not writable
            continue;
        }
        // The lock marks the file as being written until it has its final
        // name. Another process clearing stale files may have removed it
        // between its creation and the lock: then it is written anew. A
        // file system without locks takes the file unmarked (the clearing
        // only removes files it can lock, so it leaves it alone as well);
        // a file that could not be locked otherwise is removed, never left.
        int locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR) locked = ::flock(fd, LOCK_EX);
        const bool noLocks = locked != 0 && (errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOLCK);
        struct stat st {};
        if (locked != 0 && !noLocks) {
            ::unlink(tmp.c_str());
            ::close(fd);
            fd = -1;
        } else if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return false;

    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;

    ok = putInPlace(ok, tmp, path, targetType);
    ::close(fd);  // releases the lock, after the file has its final name
    if (!ok)
        return false;
    syncDirectory(folder);
    return true;
#else
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 8 && !f; ++attempt) {
        tmp = (folder == "/" ? std::string() : folder) + "/" + temporaryName();
        mark.emplace(tmp);
        f = std::fopen(tmp.c_str(), "wbx");  // exclusive: never reuses someone's file
        if (!f && errno != EEXIST)
            return false;  // folder missing, not a folder, or not writable
    }
    if (!f)
        return false;

    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;

    return putInPlace(ok, tmp, path, targetType);
#endif
}

std::optional<std::string> readFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    try {
        if (linkStatusType(path) != fs::file_type::regular)
            return std::nullopt;
#ifdef TOV_HAVE_FSYNC
        // Opened without following a link, in case one replaced the file since
        // the test above; a pipe put there instead must not block the read.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        struct stat st {};
        std::string content;
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (ok && st.st_size > 0)
            content.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[65536];
        while (ok) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ok = false;
            } else {
                content.append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(fd);
        if (!ok)
            return std::nullopt;
        return content;
#else
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return std::nullopt;
        return content;
#endif
    } catch (...) {
        return std::nullopt;
    }
}

bool isSafeRelativeName(const std::string& name, bool allowSubfolders)
{
    if (name.empty() || name.front() == '/')
        return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '\\')
            return false;
        if (c == '/' && !allowSubfolders)
            return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        const std::string_view segment(name.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

std::optional<std::string> pathInside(const std::string& dir, const std::string& name, const std::string& ext,
                                      bool allowSubfolders)
{
    if (!isSafeRelativeName(name, allowSubfolders))
        return std::nullopt;
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const fs::file_type type = linkStatusType(dir + "/" + name.substr(0, slash));
        if (type == fs::file_type::not_found)
            break;  // nothing below a missing folder exists either
        if (type != fs::file_type::directory)
            return std::nullopt;
    }
    return dir + "/" + name + ext;
}

bool linkExists(const std::string& path)
{
    return linkStatusType(path) == fs::file_type::symlink;
}

std::string extractFileName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// Position of the extension's '.' in `path`, or npos.
std::size_t extensionDot(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return std::string::npos;
    return dot;
}

}  // namespace

std::string changeFileExt(const std::string& path, const std::string& ext)
{
    const auto dot = extensionDot(path);
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ext;
}

std::string extractFileExt(const std::string& path)
{
    const auto dot = extensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

}  // namespace tov::files
