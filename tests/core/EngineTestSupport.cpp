#include "EngineTestSupport.h"

#include <cstdint>

namespace vel::enginetest {

LineList MakeList(const std::vector<std::string>& lines) {
    LineList list;
    for (const std::string& line : lines) {
        std::string text = line;
        int brk = 3;
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
            text.resize(text.size() - 2);
            brk = 1;
        } else if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            brk = 2;
        }
        list.appendLine(text, brk);
    }
    return list;
}

LineList MakeBytes(const std::string& bytes, int binSize) {
    LineList list;
    list.bytes().setMatchSize(binSize);
    for (char c : bytes)
        list.bytes().append(static_cast<unsigned char>(c));
    return list;
}

VelSettings EngineDefaults() {
    return DefaultSettings();
}

CompareJobIo MemoryFiles::io() {
    CompareJobIo io;
    io.setLineBreakMode = [](int) {};
    io.load = [this](const std::string& path, int mode, bool binary, std::uint64_t& size,
                     int lastLine, LineList& out, const JobContext& job) {
        out.clear();
        if (job.aborted())
            return LoadOutcome::Aborted;
        if (path == "unreadable")
            return LoadOutcome::ReadError;
        if (binary) {
            auto it = bytes.find(path);
            if (it == bytes.end())
                return LoadOutcome::CannotOpen;
            size = it->second.size();
            out = MakeBytes(it->second, mode);
            return LoadOutcome::Ok;
        }
        auto it = text.find(path);
        if (it == text.end())
            return LoadOutcome::CannotOpen;
        std::vector<std::string> lines = it->second;
        if (lastLine > 0 && lines.size() > static_cast<std::size_t>(lastLine))
            lines.resize(static_cast<std::size_t>(lastLine));
        size = 0;
        for (const std::string& l : it->second)
            size += l.size() + 1;
        out = MakeList(lines);
        return LoadOutcome::Ok;
    };
    io.sameContents = [this](const std::string& a, const std::string& b, int, MessageSink*) {
        if (bytes.count(a) && bytes.count(b))
            return bytes[a] == bytes[b] ? 1 : 0;
        return text.count(a) && text.count(b) && text[a] == text[b] ? 1 : 0;
    };
    return io;
}

namespace {
std::string Side(const ResultRow& r) {
    std::string text = r.text ? std::string(r.text, static_cast<std::size_t>(r.length)) : "~";
    return std::to_string(r.status) + " " + std::to_string(r.lineNo) + " " + text;
}
} // namespace

std::vector<std::string> RowPicture(const FileComparison& doc) {
    std::vector<std::string> rows;
    const RowSource source(doc.result);
    RowText left, right;
    for (int i = 0; i < doc.rowCount(); ++i)
        rows.push_back(Side(source.row(vel::Side::Left, i, left)) + " | " +
                       Side(source.row(vel::Side::Right, i, right)));
    return rows;
}

ResultRow RowOf(const FileComparison& doc, vel::Side side, int i) {
    return RowSource(doc.result).rowWithoutText(side, i);
}

std::string RowTextOf(const FileComparison& doc, vel::Side side, int i) {
    RowText text;
    return std::string(RowSource(doc.result).row(side, i, text).view());
}

JobEnd CompareTexts(FileComparison& doc, const VelSettings& s, const std::vector<std::string>& a,
                    const std::vector<std::string>& b, const JobContext& job) {
    MemoryFiles files;
    files.text["a"] = a;
    files.text["b"] = b;
    return RunFileCompareJob(doc, s, "a", "b", job, files.io());
}

namespace {

class Random {
public:
    explicit Random(unsigned seed) : state_(seed) {}
    unsigned next(unsigned bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    unsigned state_;
};

} // namespace

GeneratedPair Generate(int lines, unsigned seed) {
    Random rnd(seed);
    GeneratedPair p;
    for (int i = 0; i < lines; ++i) {
        unsigned k = rnd.next(10);
        p.a.push_back(k < 2   ? ""
                      : k < 3 ? "}"
                      : k < 4
                          ? "    return 0;"
                          : "line " + std::to_string(i) + " v" + std::to_string(rnd.next(1000)));
    }
    for (std::size_t i = 0; i < p.a.size(); ++i) {
        unsigned k = rnd.next(25);
        if (k == 0)
            p.b.push_back("changed " + std::to_string(i));
        else if (k == 1)
            p.b.insert(p.b.end(), {p.a[i], "inserted " + std::to_string(i)});
        else if (k != 2)
            p.b.push_back(p.a[i]);
    }
    std::size_t from = p.b.size() / 5, count = 30;
    std::vector<std::string> block(p.b.begin() + static_cast<long>(from),
                                   p.b.begin() + static_cast<long>(from + count));
    p.b.erase(p.b.begin() + static_cast<long>(from), p.b.begin() + static_cast<long>(from + count));
    p.b.insert(p.b.end() - static_cast<long>(p.b.size() / 10), block.begin(), block.end());
    return p;
}

} // namespace vel::enginetest
