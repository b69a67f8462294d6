// The drives served by host directories: a backend that forwards to the
// host-directory operations (host_directory_drive.h).
#include "platform/posix/host_directory_drive.h"

#include <fcntl.h>

#include "platform/posix/drive_backends.h"

namespace tarvex::posix {

namespace {

// Keeps only the drive number; whatever is remembered between calls lies in the platform state.
// Operations given a HostPath work from that path and do not consult the number.
class HostDirectoryDrive final : public DriveBackend {
public:
    explicit HostDirectoryDrive(int drive) : drive_(drive) {}

    bool isThere() override { return hostDirectoryIsThere(drive_); }
    std::string missingReason() override { return hostDirectoryMissingReason(drive_); }

    HostPath resolve(const std::vector<std::string>& components, Lookup lookup) override {
        return walkFromDriveRoot(drive_, components, lookup);
    }
    int enterError(const HostPath& path, Lookup lookup) override { return hostEnterError(path.hostPath, lookup); }
    EntryKind entryKind(const HostPath& path) override { return hostEntryKind(path); }
    std::string replaceRefusal(const HostPath& path) override { return hostReplaceRefusal(path); }

    std::optional<std::vector<FoundEntry>> listCurrentDirectory(const std::string& dosDirectory,
                                                                const SearchedEntries& wanted) override {
        // No drive is passed on: the listing is of the current drive's current directory, so this
        // backend has to be the current drive's when it is called.
        return listCurrentHostDirectory(dosDirectory, wanted);
    }
    // Tells the caller that a listing may lack entries outside `wanted`, so it cannot stand for
    // the whole directory.
    bool listsSelectedOnly() const override { return true; }

    void openForReading(OpenedFile& file, const char* operation) override {
        // Lookup::existing also governs the second lookup after a stale listing, so a missing file
        // stays a failure and is not created.
        openHostFile(file, Lookup::existing, O_RDONLY, operation);
    }
    void create(OpenedFile& file, const FileCreation& creation, const char* operation) override {
        createHostFile(file, creation.access, creation.truncation, operation);
    }
    int renameNoReplace(const HostPath& source, const HostPath& target, OnAbnormalEnd onAbnormalEnd) override {
        // renameHostEntry looks for the new name first and answers EEXIST when it is taken.
        return renameHostEntry(source, target, onAbnormalEnd);
    }
    int erase(const HostPath& path) override { return eraseHostFile(path); }

    std::string label() override { return hostDirectoryLabel(drive_); }

private:
    int drive_;
};

}  // namespace

std::unique_ptr<DriveBackend> hostDirectoryDrive(int drive) { return std::make_unique<HostDirectoryDrive>(drive); }

}  // namespace tarvex::posix
