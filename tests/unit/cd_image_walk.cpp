/*
 * Turns an opened image into lines of text, so that two views of it can be compared as lists.
 * walkOf starts a recursion at the root that lists each directory, descends into it and reads
 * every file piece by piece for its digest. One CdWalk is passed down by reference, and a failure
 * in it ends the walk at every level.
 */
#include "cd_image_walk.h"

#include <cstdint>
#include <cstdio>

namespace tarvex::testing {

namespace {

constexpr int deepest = 8;

std::string contentOf(posix::CdImage& image, const posix::CdEntry& file, std::size_t piece, std::string& failure) {
    std::string content;
    std::string buffer(piece, '\0');
    for (;;) {
        // The bytes gathered so far give the next offset, so a short read leaves no gap.
        const posix::CdBytesRead got = image.read(file, content.size(), buffer);
        if (!got.failure.empty()) failure = got.failure;
        if (got.count == 0) return content;
        content.append(buffer, 0, got.count);
    }
}

void walk(posix::CdImage& image, const posix::CdEntry& directory, const std::string& path, std::size_t piece,
          int depth, CdWalk& seen) {
    // The root has depth 0. Stopping here is no failure, and it ends the walk of a directory that
    // leads back to its ancestor.
    if (depth > deepest) return;
    const posix::CdListing listing = image.list(directory);
    if (!listing.failure.empty()) {
        seen.failure = listing.failure;
        return;
    }
    for (const posix::CdEntry& entry : listing.entries) {
        const std::string entryPath = path + "\\" + entry.dosName;
        if (entry.isDirectory) {
            seen.lines.push_back(entryPath + "\\");
            walk(image, entry, entryPath, piece, depth + 1, seen);
        } else {
            const std::string content = contentOf(image, entry, piece, seen.failure);
            seen.lines.push_back(entryPath + " " + std::to_string(entry.size) + " " + digestOf(content));
        }
        // A file whose read failed still has its line, with the digest of the bytes that came.
        if (!seen.failure.empty()) return;
    }
}

}  // namespace

std::string digestOf(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

CdWalk walkOf(posix::CdImage& image, std::size_t piece) {
    CdWalk seen;
    walk(image, image.root(), "", piece, 0, seen);
    return seen;
}

}  // namespace tarvex::testing
