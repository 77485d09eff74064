#include "core/output/HtmlPage.h"

#include "core/output/HtmlText.h"
#include "core/output/ReportOutput.h"
#include "core/settings/Settings.h"

namespace vel {

bool FinishHtmlPage(ReportOutput& out, bool whole) {
    out.writeRaw("</tbody>\n</table>\n</body>\n</html>\n");
    return out.commit() && whole;
}

void AppendHtmlPathCells(const PerSide<std::string>& paths, int columns, std::string& out) {
    for (const std::string& path : paths) {
        out += "<th colspan=\"" + std::to_string(columns) + "\">";
        AppendHtmlText(path, out);
        out += "</th>";
    }
}

const char* OnOff(int flag) {
    return flag != 0 ? "on" : "off";
}

namespace {

std::string BaseStyle(const VelSettings& s) {
    std::string css =
        "body{margin:0;font:13px/1.4 sans-serif;background:#f2f2f2;color:#111}\n"
        "div.head{padding:8px 12px 10px;background:#fff;border-bottom:1px solid "
        "#aaa}\n"
        "h1{font-size:15px;margin:0 0 6px}\n"
        "table.h{border-collapse:collapse;margin:4px 0}\n"
        "table.h th{text-align:left;font-weight:600;padding:1px 12px 1px 0;"
        "vertical-align:top;white-space:nowrap}\n"
        "table.h td{padding:1px 0;word-break:break-all}\n"
        "table.d{border-collapse:collapse;width:100%;table-layout:fixed;"
        "font:13px/1.35 \"Noto Sans Mono\",\"DejaVu Sans Mono\",monospace;background:";
    css += CssColor(s.Back);
    css += "}\ntable.d td,table.d th{padding:0 6px;vertical-align:top;color:";
    css += CssColor(s.Text);
    css += "}\ntable.d thead th{background:#e4e4e4;color:#111;text-align:left;font:600 13px "
           "sans-serif;padding:3px 6px;border-bottom:1px solid #999;word-break:break-all}\n"
           ".cc{border:1px solid currentColor;border-radius:2px;font-size:75%;padding:0 1px;"
           "margin:0 1px}\n.s0{background:";
    const std::pair<const char*, std::uint32_t> states[] = {{".s1{background:", s.Def1},
                                                            {".s2{background:", s.Def2},
                                                            {".sf{background:", s.None},
                                                            {".sg{background:", s.Move}};
    css += CssColor(s.Same) + "}\n";
    for (const auto& st : states)
        css += std::string(st.first) + CssColor(st.second) + "}\n";
    return css;
}

void AppendPairs(const char* caption, const std::vector<std::pair<std::string, std::string>>& pairs,
                 std::string& out) {
    out += "<table class=\"h\" aria-label=\"";
    out += caption;
    out += "\">\n";
    for (const auto& p : pairs) {
        out += "<tr><th>";
        AppendHtmlText(p.first, out);
        out += "</th><td>";
        AppendHtmlText(p.second, out);
        out += "</td></tr>\n";
    }
    out += "</table>\n";
}

} // namespace

void AppendHtmlPageStart(const VelSettings& s, const HtmlPageHead& head, const std::string& css,
                         std::string& out) {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           // Whatever a text holds, the page fetches nothing and runs nothing.
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"generator\" content=\"Vel\">\n<title>";
    AppendHtmlText(head.kind + ": " + head.paths[Side::Left] + " - " + head.paths[Side::Right], out,
                   false);
    out += "</title>\n<style>\n";
    out += BaseStyle(s);
    out += css;
    out += "</style>\n</head>\n<body>\n<div class=\"head\">\n<h1>";
    AppendHtmlText(head.kind, out);
    out += "</h1>\n";
    AppendPairs("Paths", {{"[1]", head.paths[Side::Left]}, {"[2]", head.paths[Side::Right]}}, out);
    AppendPairs("Options", head.options, out);
    AppendPairs("Counts", head.counts, out);
    out += "</div>\n";
}

} // namespace vel
