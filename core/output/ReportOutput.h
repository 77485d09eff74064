#pragma once
// Where a report goes: a file that is replaced whole only when the report is complete,
// or an open descriptor (standard output). Writes are buffered, and every "\n" reaches
// the output as CR LF, the line end of the report formats.

#include <atomic>
#include <string>
#include <string_view>

namespace vel {

class ReportOutput {
public:
    ReportOutput() = default;
    ~ReportOutput(); // an uncommitted report file is removed; the target stays as it was
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    // Prepares to replace `path`: a regular file (or a new one) is written to a fresh
    // file in the same folder and renamed over the target by commit(), with the mode of
    // the file it replaces; a device or a pipe (/dev/null, /dev/stdout) is written to
    // directly. False when it cannot be created (nothing exists then), with the
    // system's reason in error(). A file that the user may not write is refused, as a
    // shell redirection refuses it, although the folder would allow the rename.
    bool openFile(const std::string& path);
    // What openFile would refuse, without creating anything: 0 when `path` can be
    // written, else the errno of the reason (EACCES, EISDIR, ENOENT, ...). When the
    // folder that must take the new file is what refuses, `refusingFolder` (if given)
    // gets its path.
    static int CheckTarget(const std::string& path, std::string* refusingFolder = nullptr);
    // The errno of the last failure of openFile or commit (0 when none is known).
    int error() const { return error_; }
    // The folder that refused the last openFile, or "" when it was not the folder.
    const std::string& refusingFolder() const { return refusingFolder_; }
    // Writes to an open descriptor that stays open (standard output).
    void attach(int fd);
    // Writing stops, and commit() fails, once the flag is set (an abort request).
    void setCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }

    void write(std::string_view text);
    // Writes the bytes as they are, without the line-end translation (a PDF).
    void writeRaw(std::string_view bytes);
    // False once a write failed or the cancel flag was seen; later writes are dropped.
    bool ok() const { return ok_; }
    // Flushes and, for a replaced file, puts it in place. False (and the target left as
    // it was) when anything failed.
    bool commit();

private:
    bool flush();
    // Writes the bytes to the output, unbuffered; a failure or the cancel flag ends it
    // and clears ok().
    void send(std::string_view bytes);
    void discard();

    std::string buffer_;
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool ownsFd_ = false;
    bool ok_ = true;
    int error_ = 0;
    std::string refusingFolder_;
    const std::atomic<bool>* cancel_ = nullptr;
};

// Opens `path`, runs write(out) (which commits) and gives its result; false at once
// when the file cannot be created.
template <class Write>
bool SaveReport(const std::string& path, const std::atomic<bool>* cancel, Write write) {
    ReportOutput out;
    if (!out.openFile(path))
        return false;
    out.setCancelFlag(cancel);
    return write(out);
}

// Takes for TakeInOrder: each part written to `out` while it can be written, its "\n"
// made CR LF (WriteParts) or as it stands (WriteRawParts).
inline auto WriteParts(ReportOutput& out) {
    return [&out](const std::string& part) {
        out.write(part);
        return out.ok();
    };
}
inline auto WriteRawParts(ReportOutput& out) {
    return [&out](const std::string& part) {
        out.writeRaw(part);
        return out.ok();
    };
}

} // namespace vel
