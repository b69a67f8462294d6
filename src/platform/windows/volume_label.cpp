// The label of a drive of the system.
#include "platform/short_string.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex::win32 {

namespace {

constexpr std::size_t labelMaximum = 11;

}  // namespace

std::string systemDriveLabel(int drive) {
    // The root needs its trailing backslash for this query: drive 2 gives `C:\`.
    const wchar_t root[] = {static_cast<wchar_t>(L'A' + drive), L':', L'\\', L'\0'};
    wchar_t label[MAX_PATH + 1] = {};
    // A drive without a readable medium ends here too, and looks like one without a label.
    if (!::GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) return {};
    // Cut after the conversion, so the limit counts code page 437 bytes.
    return cutTo(dosNameOf(label), labelMaximum);
}

}  // namespace tarvex::win32
