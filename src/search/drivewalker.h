#pragma once

#include "search/foundfile.h"

#include <atomic>
#include <vector>

// Walks one file system from a folder for the files of one type and reads each one's
// artist and title: from its ID3v1 tag, else from its other tags. Plain POSIX calls and
// the tag library, so it runs on any thread.
//
// Order: a folder's sub-folders (each walked whole) before its own files, both in the
// order the file system lists them. The walk stays on the root's device, follows no
// symbolic link, enters no folder twice and skips what it cannot read. Of a matching file
// the last 128 bytes are read, with one pread; only a file without an ID3v1 tag there is
// read further, by the tag library.
class DriveWalker
{
public:
    enum class Root { Opened, Missing, Unreadable };

    struct Result
    {
        Root root = Root::Missing;
        std::vector<FoundFile> files; // in the order of finding
    };

    // `type` is the file type without a dot ("mp3"). `cancel`, when given, is polled once
    // per folder; a cancelled walk returns what it found so far.
    static Result walk(const QString &root, const QString &type, const std::atomic<bool> *cancel = nullptr);
};
