/*
 * Lets a run change files without touching the host, by keeping its changes in platform.preview
 * and consulting them before the host. A path is split into directory and name, and the lookup has
 * three outcomes: the view holds a file there, has hidden the name, or knows nothing of it, in
 * which case the host answers. Opening for writing moves a file's bytes into a ViewedContent,
 * which sits in a memfd while descriptors are open on it and in a string after the last
 * closeInView. Descriptors from openInView must therefore be closed through closeInView, and
 * endPreviewView drops everything at once.
 */
#include "platform/posix/preview_view.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/posix/platform_state.h"
#include "platform/posix/rename_no_replace.h"
#include "platform/preview.h"

namespace tarvex {

void startPreview() { posix::platform.preview.active = true; }

namespace posix {

namespace {

PreviewView& view() { return platform.preview; }

struct NameInView {
    std::string directory;
    std::string name;
};

// "/c/x/LIST" gives "/c/x" and "LIST", "/LIST" gives "/" and "LIST", and a bare "LIST" gives "."
// and "LIST". The directory part is the key into the view, compared as text, so two spellings of
// one directory would be two entries.
NameInView split(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {".", hostPath};
    return {slash == 0 ? "/" : hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

// The file the view holds at `hostPath`, else nullptr; `hidden` tells
// whether the view has taken the name away.
ViewedFile* viewedFile(const std::string& hostPath, bool& hidden) {
    const NameInView path = split(hostPath);
    hidden = false;
    const auto directory = view().directories.find(path.directory);
    if (directory == view().directories.end()) return nullptr;
    const auto file = directory->second.files.find(path.name);
    if (file != directory->second.files.end()) return &file->second;
    // Reached only when no file is held under the name, so a non-null result leaves `hidden`
    // false.
    hidden = directory->second.hidden.count(path.name) != 0;
    return nullptr;
}

ViewedFile& putInView(const std::string& hostPath, ViewedFile file) {
    const NameInView path = split(hostPath);
    ViewedDirectory& directory = view().directories[path.directory];
    // A name is either held or hidden, never both: this line and hideInView each undo the other's
    // mark. A file erased and then created again thus shows up once more.
    directory.hidden.erase(path.name);
    return directory.files[path.name] = std::move(file);
}

// The bytes go with the name unless the run still has the file open.
void hideInView(const std::string& hostPath) {
    const NameInView path = split(hostPath);
    ViewedDirectory& directory = view().directories[path.directory];
    directory.files.erase(path.name);
    directory.hidden.insert(path.name);
}

int failedWith(int error) {
    errno = error;
    return -1;
}

// 0, or the errno of a host that would refuse to change the entries of the
// directory of `hostPath` (no write right, a read-only mount).
int directoryRefusesChange(const std::string& hostPath) {
    const std::string directory = split(hostPath).directory;
    return ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        // An interrupted write is repeated, and a short one goes on with the rest: 4096 of 10000
        // bytes put leaves 5904 for the next round.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// The bytes of the host file `original` (none when it is gone meanwhile).
std::string bytesOf(const std::string& original) {
    std::string bytes;
    const int source = ::open(original.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return bytes;
    std::array<char, 65536> block;
    ssize_t got = 0;
    while ((got = ::read(source, block.data(), block.size())) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) bytes.append(block.data(), static_cast<std::size_t>(got));
    }
    ::close(source);
    return bytes;
}

// Puts the bytes into a memfd for a descriptor of the run to open; false
// (errno set) when none can be made.
bool bringIntoMemory(ViewedContent& content) {
    if (content.memory >= 0) return true;
    const int memory = ::memfd_create("tarvex-preview", MFD_CLOEXEC);
    if (memory < 0) return false;
    if (!writeAll(memory, content.parked.data(), content.parked.size())) {
        // close may change errno, and the caller is to see why the write failed.
        const int error = errno;
        ::close(memory);
        errno = error;
        return false;
    }
    content.memory = memory;
    content.parked = std::string();
    return true;
}

// The bytes go back into the string once the run has closed the file.
void park(ViewedContent& content) {
    struct stat info {};
    if (::fstat(content.memory, &info) == 0) {
        content.parked.resize(static_cast<std::size_t>(info.st_size));
        // Reads from offset 0 whatever the descriptor's own position, which writeAll may have left
        // at the end of the bytes.
        const ssize_t got = ::pread(content.memory, content.parked.data(), content.parked.size(), 0);
        content.parked.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(content.memory);
    content.memory = -1;
}

// A descriptor of its own (with its own position) on the file's memfd.
int openContent(const std::shared_ptr<ViewedContent>& content, int flags) {
    if (!bringIntoMemory(*content)) return -1;
    const std::string path = "/proc/self/fd/" + std::to_string(content->memory);
    // The path is a link to an existing file, so O_NOFOLLOW or O_CREAT with O_EXCL would make the
    // open fail. The callers have dealt with those flags by now; O_TRUNC stays and empties the
    // memfd.
    const int fd = ::open(path.c_str(), flags & ~(O_NOFOLLOW | O_CREAT | O_EXCL), 0666);
    if (fd < 0) return -1;
    ++content->openCount;
    view().openDescriptors[fd] = content;
    return fd;
}

// Creating or truncating counts as writing even with O_RDONLY, since either could change the host.
bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0; }

int openViewed(ViewedFile& file, int flags) {
    // A file only renamed so far is read straight from the host. Its descriptor is not entered in
    // openDescriptors, so closeInView treats it as a plain one.
    if (!file.content && !writes(flags)) return ::open(file.original.c_str(), flags, 0666);
    if (!file.content) {
        file.content = std::make_shared<ViewedContent>();
        // The first write copies the host's bytes, unless they are to be cut anyway. From here on
        // `content` is set and `original` is no longer used.
        if ((flags & O_TRUNC) == 0) file.content->parked = bytesOf(file.original);
        file.original.clear();
    }
    return openContent(file.content, flags);
}

ViewedFile newFile() { return {std::make_shared<ViewedContent>(), {}}; }

// A host file opened for writing: what the host would refuse is refused,
// else its bytes (or none) go into the view.
int openHostFileForWriting(const std::string& hostPath, int flags) {
    struct stat info {};
    if (::lstat(hostPath.c_str(), &info) != 0) {
        if (errno != ENOENT || (flags & O_CREAT) == 0) return -1;
        if (const int refused = directoryRefusesChange(hostPath)) return failedWith(refused);
        return openViewed(putInView(hostPath, newFile()), flags);
    }
    // The checks give the errno that open would give: an existing name refuses an exclusive create
    // before its kind or its rights matter.
    if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) return failedWith(EEXIST);
    if (S_ISLNK(info.st_mode) && (flags & O_NOFOLLOW) != 0) return failedWith(ELOOP);
    if (S_ISDIR(info.st_mode)) return failedWith(EISDIR);
    if (::faccessat(AT_FDCWD, hostPath.c_str(), W_OK, AT_EACCESS) != 0) return -1;
    return openViewed(putInView(hostPath, {nullptr, S_ISREG(info.st_mode) ? hostPath : std::string()}), flags);
}

}  // namespace

bool previewing() { return view().active; }

void endPreviewView() {
    // A memfd is open only while the run has a descriptor open on it.
    for (auto& [fd, content] : view().openDescriptors) {
        ::close(fd);
        // Several descriptors may share one content; setting `memory` to -1 keeps the second from
        // closing the same number again, which might by then belong to another file.
        if (content->memory >= 0) ::close(std::exchange(content->memory, -1));
    }
    // Also clears `active`, so later calls go to the host.
    view() = {};
}

int openInView(const std::string& hostPath, int flags) {
    if (!previewing()) return ::open(hostPath.c_str(), flags, 0666);
    bool hidden = false;
    if (ViewedFile* file = viewedFile(hostPath, hidden)) {
        if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) return failedWith(EEXIST);
        return openViewed(*file, flags);
    }
    if (hidden) {
        if ((flags & O_CREAT) == 0) return failedWith(ENOENT);
        // An erased name starts as an empty file, even though the host still has the old one with
        // its bytes.
        return openViewed(putInView(hostPath, newFile()), flags);
    }
    if (!writes(flags)) return ::open(hostPath.c_str(), flags, 0666);
    return openHostFileForWriting(hostPath, flags);
}

int closeInView(int fd) {
    const auto found = previewing() ? view().openDescriptors.find(fd) : view().openDescriptors.end();
    if (found == view().openDescriptors.end()) return ::close(fd);
    // Keeps the content alive past the erase below: when the run has unlinked the open file, this
    // may be the last reference to it.
    const std::shared_ptr<ViewedContent> content = std::move(found->second);
    view().openDescriptors.erase(found);
    const int result = ::close(fd);
    if (--content->openCount == 0) park(*content);
    return result;
}

int lstatInView(const std::string& hostPath, struct stat& info) {
    if (!previewing()) return ::lstat(hostPath.c_str(), &info);
    bool hidden = false;
    if (const ViewedFile* file = viewedFile(hostPath, hidden)) {
        if (!file->content) return ::stat(file->original.c_str(), &info);
        if (file->content->memory >= 0) return ::fstat(file->content->memory, &info);
        // Parked bytes have no inode to ask, so only type, mode and size are filled in; the times
        // and the other fields stay zero.
        info = {};
        info.st_mode = S_IFREG | 0644;
        info.st_size = static_cast<off_t>(file->content->parked.size());
        return 0;
    }
    if (hidden) return failedWith(ENOENT);
    return ::lstat(hostPath.c_str(), &info);
}

int renameInView(const std::string& from, const std::string& to) {
    if (!previewing()) return renameNoReplace(from.c_str(), to.c_str());
    struct stat info {};
    // Asked of the view, not the host: a target the run has erased is free, one it has created is
    // taken.
    if (lstatInView(to, info) == 0) return EEXIST;
    if (lstatInView(from, info) != 0) return errno;
    if (const int refused = directoryRefusesChange(from)) return refused;
    bool hidden = false;
    ViewedFile* file = viewedFile(from, hidden);
    // The entry is moved out before hideInView erases it. A file not yet in the view points at its
    // host name, and keeps it through further renames: after A to B to C, the entry C still has A
    // as `original`.
    ViewedFile moved = file != nullptr ? std::move(*file) : ViewedFile{nullptr, from};
    hideInView(from);
    putInView(to, std::move(moved));
    return 0;
}

int unlinkInView(const std::string& hostPath) {
    if (!previewing()) return ::unlink(hostPath.c_str()) == 0 ? 0 : errno;
    struct stat info {};
    if (lstatInView(hostPath, info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (const int refused = directoryRefusesChange(hostPath)) return refused;
    hideInView(hostPath);
    return 0;
}

void applyViewToListing(const std::string& hostDirectory, std::vector<ListedEntry>& entries) {
    if (!previewing()) return;
    const auto found = view().directories.find(hostDirectory);
    if (found == view().directories.end()) return;
    const ViewedDirectory& directory = found->second;
    // If the host lists A, B, C and the run has erased B, written C and created D, the result is
    // A, C, D.
    std::erase_if(entries, [&](const ListedEntry& entry) { return directory.hidden.count(entry.hostName) != 0; });
    // A file written over keeps its place; a new one comes last.
    std::set<std::string> listed;
    for (ListedEntry& entry : entries) {
        if (directory.files.count(entry.hostName) == 0) continue;
        entry.type = DT_REG;
        listed.insert(entry.hostName);
    }
    // Names the host did not list are added in the map's order, sorted by name, not in the order
    // of their creation.
    for (const auto& [name, file] : directory.files) {
        if (listed.count(name) == 0) entries.push_back({name, {}, DT_REG, false});
    }
}

int accessInView(const std::string& hostPath, int mode) {
    bool hidden = false;
    // Outside a preview the lookup is skipped and `hidden` stays false, so the host is asked.
    if (const ViewedFile* file = previewing() ? viewedFile(hostPath, hidden) : nullptr) {
        return file->content ? 0 : ::faccessat(AT_FDCWD, file->original.c_str(), mode, AT_EACCESS);
    }
    if (hidden) return failedWith(ENOENT);
    return ::faccessat(AT_FDCWD, hostPath.c_str(), mode, AT_EACCESS);
}

}  // namespace posix

}  // namespace tarvex
