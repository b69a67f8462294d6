#pragma once
// Inside the Windows layer: the view of the host files that a preview
// works on (platform/preview.h). Outside a preview each call is the system
// call it stands for. In a preview a file that the run creates is a
// temporary file of the system's (in the TEMP directory, opened to be
// erased when the process ends), one it renames keeps pointing at the host
// file, and a name erased or renamed away is hidden; every open, attribute
// test, rename, erase and listing of the layer goes through here, so the
// run sees its own changes and its drives see none. Names are compared
// whatever their case, as Windows compares them. A read-only file under a
// name the run writes is refused as the host refuses it; a full disk is
// not foreseen.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

// A file as the view shows it.
struct ViewedFile {
    std::wstring name;          // as spelled when it was made
    std::wstring temporary;     // its own content in this temporary file, or empty:
    std::wstring original;      // its content is still that of this host file
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;  // of its own content
};

// What the view changes in one host directory, by name upper-cased.
struct ViewedDirectory {
    std::map<std::wstring, ViewedFile> files;  // made or renamed here
    std::set<std::wstring> hidden;             // erased or renamed away
};

// Kept in the layer's state record.
struct PreviewView {
    bool active = false;
    std::unordered_map<std::wstring, ViewedDirectory> directories;  // by host path upper-cased
    std::vector<HANDLE> keptTemporaries;  // open until the process ends, which erases them
};

bool previewing();

// Drops the view, and with it the preview (startPlatform).
void endPreviewView();

// An entry of a directory listing.
struct ListedName {
    std::wstring name;
    DWORD attributes = 0;
};

// CreateFileW of `hostPath` with the layer's sharing and no template.
HANDLE openInView(const std::wstring& hostPath, DWORD access, DWORD disposition, DWORD flags);

// GetFileAttributesW: INVALID_FILE_ATTRIBUTES with the last error set when
// nothing has that name.
DWORD attributesInView(const std::wstring& hostPath);

// MoveFileExW without replacing, and DeleteFileW: 0 or the error.
DWORD moveInView(const std::wstring& from, const std::wstring& to);
DWORD deleteInView(const std::wstring& hostPath);

// The listing of `hostDirectory` as the host gave it, made what the view
// shows: hidden names left out, files of the view added.
void applyViewToListing(const std::wstring& hostDirectory, std::vector<ListedName>& entries);

// A file of the view's own under `hostPath` with `attributes` (the lock
// file that a run keeps in the system directory).
void addToView(const std::wstring& hostPath, DWORD attributes);

}  // namespace tarvex::win32
