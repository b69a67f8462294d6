#pragma once
// Inside the POSIX layer: the view of the host files that a preview works
// on (platform/preview.h). Outside a preview each call is the system call
// it stands for. In a preview a file that the run creates or writes is
// held in memory (a memfd while the run has it open, else its bytes), one
// it renames keeps pointing at the host file until it is written, and a
// name erased or renamed away is hidden; every open, close, status,
// rename, erase and listing of the layer goes through here, so the run
// sees its own changes and the host sees none. What the host
// would refuse (a link, a directory, a file or directory it may not write)
// is refused alike, and a write past the file size limit fails as it
// would; a full disk is not foreseen.
#include <sys/stat.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/posix/directory_cache.h"

namespace tarvex::posix {

// The bytes of a file that the view holds itself. A memfd holds them while
// the run has the file open (so its descriptors read and write them as a
// host file's), and a string in between: a run writes thousands of lists,
// more than a process may keep descriptors open.
struct ViewedContent {
    int memory = -1;       // the memfd, while `openCount` is more than 0
    int openCount = 0;     // the run's descriptors open on it
    std::string parked;    // the bytes while none is open
};

// A file as the view shows it.
struct ViewedFile {
    std::shared_ptr<ViewedContent> content;  // its own bytes, or nullptr:
    std::string original;                    // they are still those of this host file
};

// What the view changes in one host directory, by entry name.
struct ViewedDirectory {
    std::map<std::string, ViewedFile> files;  // made, written or renamed here
    std::set<std::string> hidden;             // erased or renamed away
};

// Kept in the layer's state record.
struct PreviewView {
    bool active = false;
    std::unordered_map<std::string, ViewedDirectory> directories;  // by host path
    std::unordered_map<int, std::shared_ptr<ViewedContent>> openDescriptors;  // the run's, on the view's files
};

bool previewing();

// Drops the view, and with it the preview (startPlatform).
void endPreviewView();

// open(2) of `hostPath` (mode 0666): a descriptor, or -1 with errno set.
int openInView(const std::string& hostPath, int flags);

// close(2) of a descriptor that openInView gave: 0, or -1 with errno set.
int closeInView(int fd);

// lstat(2): 0, or -1 with errno set.
int lstatInView(const std::string& hostPath, struct stat& info);

// Renames without replacing (rename_no_replace.h); 0 or the errno.
int renameInView(const std::string& from, const std::string& to);

// unlink(2); 0 or the errno.
int unlinkInView(const std::string& hostPath);

// A listing of `hostDirectory` as the host gave it, in its order, made
// what the view shows: hidden names left out, files the view holds added.
void applyViewToListing(const std::string& hostDirectory, std::vector<ListedEntry>& entries);

// faccessat(2) with AT_EACCESS: 0, or -1 with errno set. A file the run
// made or wrote can be read and written, as its own new file can.
int accessInView(const std::string& hostPath, int mode);

}  // namespace tarvex::posix
