/*
 * Turns the text of a configuration file into a list of mounts and a list of problems, line by
 * line. Each line is cut into words, and a mount or imgmount line inside [autoexec] is then split
 * into options and plain words, checked, and added to the caller's EmulatorConfig. A line that
 * fails a check adds a problem and no mount, and reading goes on. Because the config is shared
 * between calls, a mount from an earlier call still blocks its drive letter until an unmount line
 * removes it.
 */
#include "platform/emulator_config.h"

#include <cctype>
#include <optional>
#include <utility>

namespace tarvex {

namespace {

std::string lowerCased(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 can be where char is signed.
    for (char& character : text) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

// The carriage return counts as blank so that lines ending in CR LF leave none on their last word.
bool isBlank(char character) { return character == ' ' || character == '\t' || character == '\r'; }

// The words of a line; double quotes group blanks into a word and are
// dropped.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char character : line) {
        if (character == '"') {
            quoted = !quoted;
            // Set by the quote itself, so that "" yields an empty word instead of none.
            inWord = true;
        } else if (!quoted && isBlank(character)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            word.clear();
            inWord = false;
        } else {
            word += character;
            inWord = true;
        }
    }
    // The last word has no blank after it. An unclosed quote also ends here, having taken in the
    // rest of the line.
    if (inWord) words.push_back(std::move(word));
    return words;
}

// A line's words split into its options (-name, lower-cased, with the word
// after it where the option takes one) and the rest, in order.
struct MountLine {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> rest;
    std::string badOption;  // an option it does not know, or one without its value
};

bool takesValue(const std::string& option) {
    return option == "-t" || option == "-label" || option == "-freesize" || option == "-size" || option == "-fs" ||
           option == "-usecd";
}

bool isFlag(const std::string& option) {
    return option == "-u" || option == "-ioctl" || option == "-noioctl" || option == "-aspi" ||
           option == "-ioctl_dio" || option == "-ioctl_dx" || option == "-ioctl_mci" || option == "-cd";
}

// Starts at index 1 because word 0 is the command. For `mount c /dos -T cdrom` the options are
// {-t, cdrom} and the rest is {c, /dos}; values keep their case.
MountLine splitOptions(const std::vector<std::string>& words) {
    MountLine line;
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::string& word = words[index];
        if (word.size() < 2 || word[0] != '-') {
            line.rest.push_back(word);
            continue;
        }
        const std::string option = lowerCased(word);
        if (isFlag(option)) {
            line.options.emplace_back(option, "");
        } else if (takesValue(option) && index + 1 < words.size()) {
            // The next word is taken as the value whatever it looks like, even with a leading
            // dash, and the increment keeps the loop from reading it again.
            line.options.emplace_back(option, words[++index]);
        } else if (line.badOption.empty()) {
            // Only the first bad option is kept, as written, for the message.
            line.badOption = word;
        }
    }
    return line;
}

// The first of repeated options wins. A flag that is present gives an empty string, not nullopt,
// so the result also serves as a test for presence.
std::optional<std::string> optionValue(const MountLine& line, const std::string& option) {
    for (const auto& [name, value] : line.options) {
        if (name == option) return value;
    }
    return std::nullopt;
}

// Takes "d" or "D:" and gives 'D'; anything longer, such as "d:\", is refused.
std::optional<char> driveLetterOf(const std::string& word) {
    const bool letterAndColon = word.size() == 2 && word[1] == ':';
    if (word.size() != 1 && !letterAndColon) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return letter;
}

// Reads the lines of one file in order, remembering whether it is inside [autoexec]. It holds
// references to its constructor's arguments, so they must outlive it.
class ConfigReader {
public:
    ConfigReader(const std::string& fileDirectory, const std::string& home, EmulatorConfig& config)
        : fileDirectory_(fileDirectory), home_(home), config_(config) {}

    void readLine(const std::string& line, int number) {
        // Set before anything else, since both problems and mounts take their line number from
        // here.
        line_ = number;
        const std::vector<std::string> words = wordsOf(line);
        // The second test guards the front() calls below against a line that starts with "".
        if (words.empty() || words[0].empty()) return;
        if (words[0].front() == '[') {
            // Any other section header switches reading off again, and a later [autoexec] switches
            // it back on.
            inAutoexec_ = lowerCased(words[0]) == "[autoexec]";
            return;
        }
        if (!inAutoexec_ || words[0].front() == '#' || words[0].front() == '%') return;
        const std::string command = lowerCased(words[0]);
        if (command == "mount") readMount(words, false);
        if (command == "imgmount") readMount(words, true);
    }

private:
    void problem(const std::string& what) { config_.problems.push_back({line_, what}); }

    void readMount(const std::vector<std::string>& words, bool image) {
        const MountLine line = splitOptions(words);
        if (!line.badOption.empty()) return problem("an option tarvex does not know, or without its value: " +
                                                    line.badOption);
        // Tested before the word count, because an unmount line names a drive and no path.
        if (optionValue(line, "-u")) return unmount(line);
        if (line.rest.size() != 2) return problem("not a drive letter and one path");
        const std::optional<char> drive = driveLetterOf(line.rest[0]);
        if (!drive) return problem("not a drive letter: " + line.rest[0]);
        // DOSBox 0.74-3 mounts nothing from an imgmount line with -label
        // ("The image must be on a host or local drive."), so the drive is
        // not there for the BBS either.
        if (image && optionValue(line, "-label")) {
            return problem("DOSBox mounts no image from a line with -label; the drive stays unmounted");
        }
        std::optional<MountKind> kind = image ? imageKind(line) : directoryKind(line);
        // The function that chose the kind has already recorded the problem.
        if (!kind) return;
        // Comes before the new mount is stored, so the first one stays and its line can be named
        // in the message.
        if (const EmulatorMount* earlier = mountOf(*drive)) {
            return problem(std::string("drive ") + *drive + ": is already mounted by line " +
                           std::to_string(earlier->line));
        }
        EmulatorMount mount;
        mount.drive = *drive;
        mount.kind = *kind;
        mount.line = line_;
        setPath(mount, line.rest[1]);
        if (const std::optional<std::string> label = optionValue(line, "-label")) {
            mount.labelGiven = true;
            mount.label = *label;
        }
        config_.mounts.push_back(std::move(mount));
    }

    std::optional<MountKind> directoryKind(const MountLine& line) {
        const std::string type = lowerCased(optionValue(line, "-t").value_or("dir"));
        if (type == "dir") return MountKind::directory;
        if (type == "cdrom") return MountKind::cdrom;
        if (type == "floppy") return MountKind::floppy;
        problem("a mount type tarvex does not know: " + type);
        return std::nullopt;
    }

    // Both options default to "iso", so a bare imgmount line passes, as does `-t cdrom` alone; `-t
    // floppy` or `-fs fat` is refused.
    std::optional<MountKind> imageKind(const MountLine& line) {
        const std::string type = lowerCased(optionValue(line, "-t").value_or("iso"));
        const std::string fileSystem = lowerCased(optionValue(line, "-fs").value_or("iso"));
        if ((type == "iso" || type == "cdrom") && fileSystem == "iso") return MountKind::image;
        problem("not a CD image (tarvex reads ISO 9660 images only): -t " + type + " -fs " + fileSystem);
        return std::nullopt;
    }

    // Frees the letter, so that a later line may mount it again. A drive that is not mounted is
    // passed over without a problem, and words after the letter are ignored.
    void unmount(const MountLine& line) {
        const std::optional<char> drive = line.rest.empty() ? std::nullopt : driveLetterOf(line.rest[0]);
        if (!drive) return problem("not a drive letter to unmount");
        std::erase_if(config_.mounts, [&](const EmulatorMount& mount) { return mount.drive == *drive; });
    }

    // The pointer leads into the vector and is good only until mounts are next added or removed.
    const EmulatorMount* mountOf(char drive) const {
        for (const EmulatorMount& mount : config_.mounts) {
            if (mount.drive == drive) return &mount;
        }
        return nullptr;
    }

    void setPath(EmulatorMount& mount, const std::string& written) {
        // Only "~" alone or before a slash means home: with home /home/u, "~/dos" becomes
        // /home/u/dos, while "~dos" is treated as a relative path.
        if (written == "~" || written.rfind("~/", 0) == 0) {
            mount.hostPath = home_ + written.substr(1);
        } else if (written.front() != '/' && !fileDirectory_.empty()) {
            mount.hostPath = fileDirectory_ + "/" + written;
            mount.relativePath = true;
        } else {
            mount.hostPath = written;
        }
    }

    const std::string& fileDirectory_;
    const std::string& home_;
    EmulatorConfig& config_;
    bool inAutoexec_ = false;
    int line_ = 0;
};

}  // namespace

void readEmulatorConfig(const std::string& text, const std::string& fileDirectory, const std::string& home,
                        EmulatorConfig& config) {
    ConfigReader reader(fileDirectory, home, config);
    int number = 0;
    std::size_t start = 0;
    // The test is <= so that the step past the end, to size + 1, is what ends the loop. Text
    // ending in a newline gives one more, empty line, which readLine skips.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        reader.readLine(text.substr(start, end - start), ++number);
        start = end + 1;
    }
}

std::string labelOfMount(const EmulatorMount& mount) {
    // An image never shows a label, so this comes before labelGiven is looked at. For `-label
    // Game` a CD-ROM mount gives "Game" and a directory or floppy mount "GAME".
    if (mount.kind == MountKind::image) return "";
    if (mount.kind == MountKind::cdrom) return mount.labelGiven ? mount.label : "";
    if (!mount.labelGiven) return std::string(1, mount.drive) + "_DRIVE";
    std::string label = mount.label;
    for (char& character : label) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return label;
}

}  // namespace tarvex
