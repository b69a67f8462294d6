#pragma once
// Inside the POSIX layer: the view of the host files that a preview works
// on (platform/preview.h). Outside a preview each call is the system call
// it stands for. In a preview a file that the run creates or writes is
// held in memory (a memfd), one it renames keeps pointing at the host file
// until it is written, and a name erased or renamed away is hidden; every
// open, status, rename, erase and listing of the layer goes through here,
// so the run sees its own changes and the host sees none. What the host
// would refuse (a link, a directory, a file or directory it may not write)
// is refused alike; a full disk is not foreseen.
#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/posix/directory_cache.h"

namespace tarvex::posix {

// A file as the view shows it.
struct ViewedFile {
    int memory = -1;        // the memfd that holds its content, or -1:
    std::string original;   // its content is still that of this host file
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
};

bool previewing();

// Drops the view, and with it the preview (startPlatform).
void endPreviewView();

// open(2) of `hostPath` (mode 0666): a descriptor, or -1 with errno set.
int openInView(const std::string& hostPath, int flags);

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
