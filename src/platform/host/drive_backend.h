#pragma once
// Inside the platform layer: what a kind of drive provides. setUpDrives
// gives every drive one backend, chosen by what the drive is set to (a
// host directory, a CD image, a drive of the system); the layer then asks
// the drive's backend for everything it does on that drive, and nothing
// above it knows which kind serves it. What is not per drive (the lock,
// the console, the process, the run's end) stays with the host.
//
// A new kind of drive derives from DriveBackend<Host> of its host and
// implements every member of it and of Drive; its host's setUpDrives
// chooses it. The host gives the types (`Host`): `Path`, where a DOS path
// leads (host/host_paths.h: its `failure` 0 or a failure number with
// `dosPath`, which begins with the drive letter, `hostPath` and `reason`
// for the message), `File`, a file being opened (`path` resolved, its
// handle set on success), `Creation`, how a file is created, and `Error`,
// the host's error code (0: none).
//
// Every change the run makes to a drive goes through its backend (create,
// rename, erase; the writes go to the handle that create opened), so that
// a backend wrapped around another one sees them all. Only the undo of an
// abnormal end takes its recorded steps back by host path, and the syncs
// and the lock are the host's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/host/drives.h"
#include "platform/host/host_paths.h"
#include "platform/host/search_results.h"

namespace tarvex::host {

// What a drive answers in the DOS view's own terms, which the portable
// layer asks directly (host/drives.h).
class Drive {
public:
    Drive() = default;
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;
    virtual ~Drive() = default;

    // The drive can be used now.
    virtual bool isThere() = 0;
    // Why it cannot, in words, with what to do about it.
    virtual std::string missingReason() = 0;

    // The entries of the drive's current directory (`dosDirectory`, its
    // DOS form) that `wanted` may select, with their attribute bits; the
    // search then selects them by their bits and orders them (a backend
    // may leave out early what `wanted` does not select). Nothing when the
    // directory cannot be listed: the failure is then pending, or named as
    // passed over.
    virtual std::optional<std::vector<FoundEntry>> listCurrentDirectory(const std::string& dosDirectory,
                                                                        const SearchedEntries& wanted) = 0;
    // True when listCurrentDirectory leaves out every entry that `wanted`
    // does not select, so that the search only orders them.
    virtual bool listsSelectedOnly() const { return false; }

    // The volume label as DOS shows it (up to 11 characters), empty for none.
    virtual std::string label() = 0;
};

// The rest, in the host's terms.
template <typename Host>
class DriveBackend : public Drive {
public:
    using Path = typename Host::Path;
    using File = typename Host::File;
    using Creation = typename Host::Creation;
    using Error = typename Host::Error;

    // The backend of `drive` (A..Z), and of the drive that the resolved
    // `path` is on: every drive of a build is served by its host's kind.
    static DriveBackend& of(int drive) { return static_cast<DriveBackend&>(*driveServing(drive)); }
    static DriveBackend& of(const Path& path) { return of(path.dosPath.front() - 'A'); }

    // Where the DOS components below the drive's root lead (".." and "."
    // resolved by the caller): the entry, or the failure (2, 3, ...).
    // Lookup::forCreate lets the last component be missing.
    virtual Path resolve(const std::vector<std::string>& components, Lookup lookup) = 0;
    // 0 when the resolved `path` is a directory that can be entered, else
    // why not; `lookup` says whether it is about to be entered.
    virtual Error enterError(const Path& path, Lookup lookup) = 0;
    // What the resolved `path` is; a failure to tell is left pending.
    virtual EntryKind entryKind(const Path& path) = 0;
    // Why the resolved `path` may not be replaced by a new file (it is a
    // link, a directory, ...), in words; empty when it may.
    virtual std::string replaceRefusal(const Path& path) = 0;

    // Opens the resolved file for reading (`file.path` set); a failure is
    // left pending.
    virtual void openForReading(File& file, const char* operation) = 0;
    // Creates the resolved file (Lookup::forCreate) and opens it for
    // writing as `creation` says: it replaces the entry found by its DOS
    // name, or is made under the upper-cased name. A failure is left
    // pending.
    virtual void create(File& file, const Creation& creation, const char* operation) = 0;
    // Renames the resolved `source` to the resolved `target`, a name no
    // entry has (else the host's "exists" error), recording the step for
    // an undo when `onAbnormalEnd` asks for it.
    virtual Error renameNoReplace(const Path& source, const Path& target, OnAbnormalEnd onAbnormalEnd) = 0;
    // Erases the resolved file.
    virtual Error erase(const Path& path) = 0;
};

}  // namespace tarvex::host
