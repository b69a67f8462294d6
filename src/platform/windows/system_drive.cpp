// The drives of the system: a backend that forwards to the operations of
// a system drive (system_drive.h).
#include "platform/windows/system_drive.h"

#include "platform/windows/drive_backends.h"

namespace tarvex::win32 {

namespace {

// Adapts one system drive to the `DriveBackend` interface. Each override passes its call to a free
// function of the layer and returns that function's result unchanged. The drive number is the only
// state, and it goes along only where the function cannot take the drive from a resolved path.
class SystemDrive final : public DriveBackend {
public:
    explicit SystemDrive(int drive) : drive_(drive) {}

    bool isThere() override { return systemDriveIsThere(drive_); }
    std::string missingReason() override { return systemDriveMissingReason(drive_); }

    HostPath resolve(const std::vector<std::string>& components, Lookup lookup) override {
        return resolveOnSystemDrive(drive_, components, lookup);
    }
    // The lookup kind plays no part here: whether a directory can be entered is judged from its
    // host path alone.
    unsigned long enterError(const HostPath& path, Lookup) override { return systemEnterError(path.hostPath); }
    EntryKind entryKind(const HostPath& path) override { return systemEntryKind(path); }
    std::string replaceRefusal(const HostPath& path) override { return systemReplaceRefusal(path); }

    // No drive number is passed, since the function lists the current directory of the current
    // drive, whichever drive this object stands for. Of `wanted` only the pattern and the mask go
    // on.
    std::optional<std::vector<FoundEntry>> listCurrentDirectory(const std::string& dosDirectory,
                                                                const SearchedEntries& wanted) override {
        return listCurrentSystemDirectory(dosDirectory, wanted.pattern, wanted.mask);
    }

    void openForReading(OpenedFile& file, const char* operation) override {
        openSystemFileForReading(file, operation);
    }
    // Only the access rights are taken from `creation`.
    void create(OpenedFile& file, const FileCreation& creation, const char* operation) override {
        createSystemFile(file, creation.access, operation);
    }
    unsigned long renameNoReplace(const HostPath& source, const HostPath& target,
                                  OnAbnormalEnd onAbnormalEnd) override {
        return renameSystemEntry(source, target, onAbnormalEnd);
    }
    unsigned long erase(const HostPath& path) override { return eraseSystemFile(path); }

    std::string label() override { return systemDriveLabel(drive_); }

private:
    // Counted from 0 for A, so 2 is C.
    int drive_;
};

}  // namespace

std::unique_ptr<DriveBackend> systemDrive(int drive) { return std::make_unique<SystemDrive>(drive); }

}  // namespace tarvex::win32
