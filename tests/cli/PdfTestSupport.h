#pragma once
// Reading a PDF the way a user sees it, with poppler's tools: the text of each page
// (pdftotext), the words with their boxes (pdftotext -bbox), and a page rendered to
// pixels (pdftoppm) in which rules and grid lines can be found.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vel::test {

// Standard output of a shell command (arguments quoted by the caller).
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

inline std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The text of every page, in layout mode.
inline std::vector<std::string> PdfPageTexts(const std::string& pdf) {
    std::string all = CommandOutput("pdftotext -layout " + Quoted(pdf) + " - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0, ff;
    while ((ff = all.find('\f', start)) != std::string::npos) {
        pages.push_back(all.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

// A word of a page and its box, in points from the top-left corner.
struct PdfWord {
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

inline double AttributeOf(const std::string& tag, const std::string& name) {
    std::size_t at = tag.find(name + "=\"");
    return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + name.size() + 2);
}

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
    std::string html = CommandOutput("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
    std::vector<PdfWord> words;
    int page = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t pageTag = html.find("<page ", pos);
        std::size_t wordTag = html.find("<word ", pos);
        if (wordTag == std::string::npos)
            break;
        if (pageTag < wordTag) {
            ++page;
            pos = pageTag + 1;
            continue;
        }
        std::size_t close = html.find('>', wordTag);
        std::size_t end = html.find("</word>", close);
        std::string tag = html.substr(wordTag, close - wordTag);
        PdfWord w;
        w.page = page;
        w.xMin = AttributeOf(tag, "xMin");
        w.yMin = AttributeOf(tag, "yMin");
        w.xMax = AttributeOf(tag, "xMax");
        w.yMax = AttributeOf(tag, "yMax");
        w.text = html.substr(close + 1, end - close - 1);
        words.push_back(w);
        pos = end;
    }
    return words;
}

// The first word of `page` with this text, or null.
inline const PdfWord* FindWord(const std::vector<PdfWord>& words, int page,
                               const std::string& text) {
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            return &w;
    return nullptr;
}

// One page rendered without anti-aliasing, `dpi` pixels per inch, RGB.
struct RenderedPage {
    int width = 0, height = 0, dpi = 0;
    std::vector<unsigned char> pixels;

    const unsigned char* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Black or any dark colour.
    bool Dark(int x, int y) const {
        if (!Inside(x, y))
            return false;
        const unsigned char* p = At(x, y);
        return p[0] * 299 + p[1] * 587 + p[2] * 114 < 128 * 1000;
    }
    // Dark and clearly blue (the colour of the numbers and the grid).
    bool Blue(int x, int y) const {
        return Dark(x, y) && At(x, y)[2] > 80 && At(x, y)[0] < 60 && At(x, y)[1] < 60;
    }
    int Px(double points) const { return static_cast<int>(points * dpi / 72.0 + 0.5); }
    // Dark pixels of column x between rows y0 and y1 (inclusive).
    int DarkInColumn(int x, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += Dark(x, y) ? 1 : 0;
        return n;
    }
    // The longest run of dark pixels in row y: its first and last column.
    std::pair<int, int> LongestRun(int y) const {
        std::pair<int, int> best{0, -1};
        for (int x = 0, start = -1; x <= width; ++x) {
            if (x < width && Dark(x, y)) {
                if (start < 0)
                    start = x;
            } else if (start >= 0) {
                if (x - 1 - start > best.second - best.first)
                    best = {start, x - 1};
                start = -1;
            }
        }
        return best;
    }
    // Groups of adjacent columns in [x0, x1] that are dark in at least `share` of the
    // rows y0..y1: the lines crossing that band.
    int LinesCrossing(int x0, int x1, int y0, int y1, double share, bool blue = false) const {
        int lines = 0;
        bool inLine = false;
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int y = y0; y <= y1; ++y)
                n += (blue ? Blue(x, y) : Dark(x, y)) ? 1 : 0;
            bool line = n >= share * (y1 - y0 + 1);
            if (line && !inLine)
                ++lines;
            inLine = line;
        }
        return lines;
    }
};

inline RenderedPage RenderPage(const std::string& pdf, int page, int dpi) {
    RenderedPage g;
    g.dpi = dpi;
    const std::string base = pdf + ".page";
    CommandOutput("pdftoppm -aaVector no -aa no -singlefile -r " + std::to_string(dpi) + " -f " +
                  std::to_string(page) + " -l " + std::to_string(page) + " " + Quoted(pdf) + " " +
                  Quoted(base));
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> g.width >> g.height >> maxValue;
    in.get();
    if (magic != "P6" || g.width <= 0 || g.height <= 0)
        return RenderedPage();
    g.pixels.resize(static_cast<std::size_t>(g.width) * g.height * 3);
    in.read(reinterpret_cast<char*>(g.pixels.data()),
            static_cast<std::streamsize>(g.pixels.size()));
    std::remove((base + ".ppm").c_str());
    return g;
}

} // namespace vel::test
