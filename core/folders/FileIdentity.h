#pragma once
// The byte identity test of two files, shared by the folder comparison and the file
// comparison job. Paths are in the internal code page (the bytes the file system
// takes). Open and read failures are told to the caller's message sink.

#include <string>

namespace vel {

class MessageSink;

// 1 when the two files hold identical bytes, else 0. `blockBytes` is the read block
// size (ReadBlockBytes); a value below 1 is taken as 1. Equal paths, or two paths
// naming the same file (device and inode), are identical without being read. A file
// that cannot be opened or read is told to `messages` (may be null) and gives 0.
int IsSameFileContents(const std::string& path1, const std::string& path2, int blockBytes,
                       MessageSink* messages);

// True when both paths exist and name the same file system object.
bool IsSameFileObject(const std::string& path1, const std::string& path2);

} // namespace vel
