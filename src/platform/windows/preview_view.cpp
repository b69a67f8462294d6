/*
 * Lets a preview create, rename and erase files while the user's own stay as they are on the disk.
 * The view keeps, for each directory, the files it holds and the names it hides; opens, attribute
 * queries, moves, deletions and listings consult it first and turn to the disk for names it does
 * not know. Written content goes to temporary files, held by handles that endPreviewView closes.
 * While no preview is active, opens, moves and deletions go straight to Windows.
 */
#include "platform/windows/preview_view.h"

#include <utility>

#include "platform/preview.h"
#include "platform/windows/platform_state.h"

namespace tarvex {

// Must follow startHostLayer, whose call of endPreviewView resets the whole view, this flag
// included.
void startPreview() { win32::platform.preview.active = true; }

namespace win32 {

namespace {

// Files are shared as DOS shares them without a sharing mode: another
// program may read, write, rename and erase them meanwhile.
constexpr DWORD shareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

PreviewView& view() { return platform.preview; }

std::wstring upperCased(std::wstring text) {
    if (!text.empty()) ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

struct NameInView {
    std::wstring directory;  // upper-cased
    std::wstring name;       // as given
};

// C:\Data\Ab.txt gives the directory C:\DATA and the name Ab.txt; callers upper-case the name for
// the key and keep its spelling for listings.
NameInView split(const std::wstring& hostPath) {
    const std::size_t backslash = hostPath.find_last_of(L'\\');
    if (backslash == std::wstring::npos) return {L".", hostPath};
    return {upperCased(hostPath.substr(0, backslash)), hostPath.substr(backslash + 1)};
}

// There are three answers: a pointer for a file the view holds, null with `hidden` set for a name
// that is gone in the view, and null with `hidden` clear for one that the disk must answer for.
// The pointer leads into the view and is no longer valid once the name is hidden.
ViewedFile* viewedFile(const std::wstring& hostPath, bool& hidden) {
    const NameInView path = split(hostPath);
    hidden = false;
    const auto directory = view().directories.find(path.directory);
    if (directory == view().directories.end()) return nullptr;
    const std::wstring key = upperCased(path.name);
    const auto file = directory->second.files.find(key);
    if (file != directory->second.files.end()) return &file->second;
    hidden = directory->second.hidden.count(key) != 0;
    return nullptr;
}

ViewedFile& putInView(const std::wstring& hostPath, ViewedFile file) {
    const NameInView path = split(hostPath);
    ViewedDirectory& directory = view().directories[path.directory];
    const std::wstring key = upperCased(path.name);
    // A name is either held or hidden, not both; hideInView keeps the same rule from the other
    // side.
    directory.hidden.erase(key);
    if (file.name.empty()) file.name = path.name;
    return directory.files[key] = std::move(file);
}

void hideInView(const std::wstring& hostPath) {
    const NameInView path = split(hostPath);
    ViewedDirectory& directory = view().directories[path.directory];
    const std::wstring key = upperCased(path.name);
    directory.files.erase(key);
    directory.hidden.insert(key);
}

HANDLE failedWith(DWORD error) {
    ::SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

HANDLE openHost(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags) {
    return ::CreateFileW(path.c_str(), access, shareEverything, nullptr, disposition, flags, nullptr);
}

// A new temporary file, kept open to the end of the process, which erases
// it; empty (the last error set) when none can be made.
std::wstring newTemporary() {
    wchar_t directory[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (::GetTempPathW(MAX_PATH + 1, directory) == 0 || ::GetTempFileNameW(directory, L"tvx", 0, name) == 0) {
        return {};
    }
    // Closing this handle erases the file. Later opens can succeed beside it only because openHost
    // shares deletion.
    const HANDLE kept = openHost(name, GENERIC_READ, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (kept == INVALID_HANDLE_VALUE) return {};
    view().keptTemporaries.push_back(kept);
    return name;
}

bool writes(DWORD access) { return (access & (GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0; }

// A file made anew (CREATE_ALWAYS, the only way the layer writes one):
// the view gives it a temporary file of its own.
HANDLE createInView(const std::wstring& hostPath, DWORD access, DWORD flags) {
    bool hidden = false;
    ViewedFile* file = viewedFile(hostPath, hidden);
    if (file == nullptr) {
        // A hidden name counts as free, whatever the disk still has under it.
        const DWORD existing = hidden ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(hostPath.c_str());
        if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return failedWith(ERROR_ACCESS_DENIED);
        }
        if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0) {
            return failedWith(ERROR_ACCESS_DENIED);
        }
        file = &putInView(hostPath, {});
    }
    // A file already written in this preview keeps its temporary, which is emptied below; one that
    // was only renamed gets a temporary here, so its original is not written to.
    if (file->temporary.empty()) {
        file->temporary = newTemporary();
        if (file->temporary.empty()) return INVALID_HANDLE_VALUE;
        file->original.clear();
    }
    file->attributes = FILE_ATTRIBUTE_ARCHIVE;
    return openHost(file->temporary, access, TRUNCATE_EXISTING, flags);
}

}  // namespace

bool previewing() { return view().active; }

void endPreviewView() {
    // Comes before the reset, which drops the list of handles; closing them erases the
    // temporaries.
    for (const HANDLE kept : view().keptTemporaries) ::CloseHandle(kept);
    view() = {};
}

HANDLE openInView(const std::wstring& hostPath, DWORD access, DWORD disposition, DWORD flags) {
    if (!previewing()) return openHost(hostPath, access, disposition, flags);
    if (disposition == CREATE_ALWAYS && writes(access)) return createInView(hostPath, access, flags);
    bool hidden = false;
    if (const ViewedFile* file = viewedFile(hostPath, hidden)) {
        return openHost(file->temporary.empty() ? file->original : file->temporary, access, disposition, flags);
    }
    if (hidden) return failedWith(ERROR_FILE_NOT_FOUND);
    return openHost(hostPath, access, disposition, flags);
}

DWORD attributesInView(const std::wstring& hostPath) {
    bool hidden = false;
    if (const ViewedFile* file = previewing() ? viewedFile(hostPath, hidden) : nullptr) {
        return file->temporary.empty() ? ::GetFileAttributesW(file->original.c_str()) : file->attributes;
    }
    // Callers read the last error after a failure, so a hidden name sets the one that a missing
    // file gives.
    if (hidden) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return ::GetFileAttributesW(hostPath.c_str());
}

DWORD moveInView(const std::wstring& from, const std::wstring& to) {
    if (!previewing()) return ::MoveFileExW(from.c_str(), to.c_str(), 0) ? 0 : ::GetLastError();
    if (attributesInView(to) != INVALID_FILE_ATTRIBUTES) return ERROR_ALREADY_EXISTS;
    if (attributesInView(from) == INVALID_FILE_ATTRIBUTES) return ::GetLastError();
    bool hidden = false;
    ViewedFile* file = viewedFile(from, hidden);
    // Moved out first, because hideInView erases the record that `file` points to. A file new to
    // the view is entered by its old path, so that opening the new name reads the file still lying
    // there.
    ViewedFile moved = file != nullptr ? std::move(*file) : ViewedFile{{}, {}, from};
    // Left empty so that putInView takes the name from the new path.
    moved.name.clear();
    hideInView(from);
    putInView(to, std::move(moved));
    return 0;
}

DWORD deleteInView(const std::wstring& hostPath) {
    if (!previewing()) return ::DeleteFileW(hostPath.c_str()) ? 0 : ::GetLastError();
    const DWORD attributes = attributesInView(hostPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError();
    // DeleteFileW refuses directories and read-only files with the same error.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) return ERROR_ACCESS_DENIED;
    hideInView(hostPath);
    return 0;
}

// `hostDirectory` must come without a trailing backslash, as split cuts the keys before it.
void applyViewToListing(const std::wstring& hostDirectory, std::vector<ListedName>& entries) {
    if (!previewing()) return;
    const auto found = view().directories.find(upperCased(hostDirectory));
    if (found == view().directories.end()) return;
    const ViewedDirectory& directory = found->second;
    std::set<std::wstring> listed;
    // Names that the view holds are dropped along with the hidden ones: they are added again below
    // with the view's spelling and attributes, so that a replaced file is not listed twice.
    std::erase_if(entries, [&](const ListedName& entry) {
        const std::wstring key = upperCased(entry.name);
        return directory.hidden.count(key) != 0 || directory.files.count(key) != 0;
    });
    for (const auto& [key, file] : directory.files) {
        const DWORD attributes =
            file.temporary.empty() ? ::GetFileAttributesW(file.original.c_str()) : file.attributes;
        if (attributes != INVALID_FILE_ATTRIBUTES) entries.push_back({file.name, attributes});
    }
}

// The attributes are the caller's and not those of the temporary file behind the entry.
void addToView(const std::wstring& hostPath, DWORD attributes) {
    ViewedFile& file = putInView(hostPath, {});
    file.temporary = newTemporary();
    file.attributes = attributes;
}

}  // namespace win32

}  // namespace tarvex
